#pragma once

// The one way the program talks to the user: modal message boxes and a query
// for one whole number. Each shows the arrow cursor while it is open and puts
// the application's cursor back as it was afterwards.

#include <QString>
#include <cstdint>

// "Confirm" with "&Yes" and "&No": true only when Yes was pressed.
bool ConfirmMessage(const QString& message);
// "Information", "Warning" and "Error" with "OK": true only when OK was
// pressed (the close box and Escape give false).
bool InformationMessage(const QString& message);
bool WarningMessage(const QString& message);
bool ErrorMessage(const QString& message);

// Asks for a whole number under the title caption with the prompt above the
// entry box, which starts with value (empty when value is 0). OK with a
// non-empty entry stores StrToIntOrZero(entry) in value (so text that is not
// a number gives 0) and returns true; OK with an empty entry and Cancel
// return false and leave value alone.
bool InputInteger(const QString& caption, const QString& prompt, std::int32_t& value);
