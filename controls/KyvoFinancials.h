#pragma once

// Amounts of money held as 32-bit counts of cents, as text.

#include <QString>
#include <cstdint>

// Always two decimals; a '-' in front of negatives, the currency symbol (for
// the Money forms) between the sign and the digits. The magnitude of
// -2147483648 has no 32-bit value: it raises the range check error.
QString CentsToText(std::int32_t cents);               // 1234.56
QString CentsToGroupedText(std::int32_t cents);        // 1,234.56
QString CentsToMoneyText(std::int32_t cents);          // $1234.56
QString CentsToGroupedMoneyText(std::int32_t cents);   // $1,234.56

// Reads an amount: digits, one DecimalSeparator (digits after the second
// decimal are ignored), '(' or '-' before any cents make it negative; other
// characters are skipped. Raises the integer overflow error for amounts
// beyond the 32-bit cent range and the range check error for a text longer
// than 255 characters.
std::int32_t TextToCents(const QString& text);
