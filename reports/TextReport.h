#pragma once

// Plain text files as the viewer shows and prints them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "reports/PageFrame.h"

class TBaseReport;

// The text of a file's bytes: UTF-8 when they are valid UTF-8, otherwise each
// byte as its Windows-1252 character, so that no byte is lost.
QString DecodeTextBytes(const QByteArray& bytes);

// The lines of a text (line ends LF, CR LF or CR; tabs expanded to stops
// every 8 columns).
QStringList TextLines(const QByteArray& bytes);

// The largest text file the viewer shows and a report prints: memory stays
// bounded whatever the file is (/dev/zero never ends).
inline constexpr qint64 TextFileSizeLimit = 4 * 1024 * 1024;

// The lines of a text file, reading at most one byte past the limit from it.
// False, with a one-line reason naming the file in error, when it cannot be
// read or is larger than the limit.
bool ReadTextFileLines(const QString& path, QStringList& lines, QString& error);

// The longest title a printed text file shows.
inline constexpr int PrintedLineLimit = 255;

// The longest start of text that fits on the current line between the print
// position and the right margin.
QString FittedToLine(TBaseReport& report, const QString& text);

// Prints the lines under the page heading routine's frame; a new page (with
// the frame again) whenever fewer than two lines are left. The title is the
// caption cut to 255 characters. A line wider than the body area goes on over
// the next printed lines (broken after a blank where it can be), each marked
// with a "»" in the left margin: no character of the file is lost.
void PrintTextLines(TBaseReport& report, const QStringList& lines, const QString& caption,
                    TPageHeadingRoutine heading);
