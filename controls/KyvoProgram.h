#pragma once

// Program-wide texts set once at start and read by the reports and the help.

#include <QString>

// The folder of the program file, ending in a path separator; the help file
// and the program's text files are looked up in it.
extern QString ProgramFolder;
// The name of the account's owner, printed after "Printed by " in every
// report footer; "(Unknown)" when it cannot be read.
extern QString OwnerName;

// The owner's name as the system knows it: the account's full name from the
// password database, else its login name, else "(Unknown)".
QString ReadOwnerName();
// The folder of the running program with a trailing separator.
QString ReadProgramFolder();
