#pragma once

// Delivers a finished file (a whole PDF held in memory) to where the user
// asked for it, without ever destroying what is there by mistake:
//  - "-" is standard output;
//  - a target that exists and is not a regular file (a FIFO, a terminal,
//    /dev/stdout, a device) is written through, never renamed over;
//  - an existing regular file is replaced whole (the new content appears only
//    when it is complete and on the disk) and keeps its permissions; a
//    read-only one is refused, also for root, who could write it anyway;
//  - a folder is refused.

#include <QByteArray>
#include <QString>

// The path that stands for standard output.
inline constexpr const char* StandardOutputPath = "-";

// Writes content to path (a name from the command line byte for byte, see
// reports/NativePath.h). False, with a one-line reason naming the target in
// error, when it cannot be written (the system's reason: "No space left on
// device"); nothing is left behind then, and a file replaced stays as it was.
bool DeliverFile(const QByteArray& content, const QString& path, QString& error);

// Whether standard output takes writes. The program, started with it closed,
// keeps its place with a descriptor that takes none (app/main.cpp), so that no
// file opened later becomes standard output by chance.
bool StandardOutputWritable();
