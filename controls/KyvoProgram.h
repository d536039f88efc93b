#pragma once

// Program-wide texts set once at start and read by the reports and the help.

#include <QString>

// The help collection, in ProgramFolder.
inline constexpr const char* HelpFileName = "KyvoPDF.qhc";

// The folder of the program's files (help, text files), ending in a path
// separator: the program's own folder, or share/kyvopdf when installed.
extern QString ProgramFolder;
// The name of the account's owner, printed after "Printed by " in every
// report footer; "(Unknown)" when it cannot be read.
extern QString OwnerName;

// The owner's name as the system knows it: the account's full name from the
// password database, else its login name, else "(Unknown)".
QString ReadOwnerName();
// The folder of the running program with a trailing separator; for an
// installed program whose files lie in ../share/kyvopdf, that folder.
QString ReadProgramFolder();
