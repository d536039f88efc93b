#pragma once

// File names as the system has them: bytes, not always UTF-8. A name from the
// command line rides in a QString with each byte that is no part of UTF-8 as
// a lone surrogate U+DC80..U+DCFF (as Python's "surrogateescape"), and goes
// back to the same bytes; names that are UTF-8 read as themselves.

#include <QByteArray>
#include <QString>
#include <string>

QString PathFromNative(const std::string& bytes);
QByteArray NativeFromPath(const QString& path);
// The name as a message shows it: a byte that is no part of UTF-8 as \xNN,
// control characters too, and at most 80 characters.
QString PrintablePath(const QString& path);
