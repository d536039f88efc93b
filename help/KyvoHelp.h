#pragma once

// The program's help: a Qt Help collection (the help file) shown in one help
// window, captioned "Kyvo PDF Analysis Help", with the contents, the index and
// the topic. Context numbers are the keyword ids of the collection.
//
// Each Show function opens the help window, or raises it when it is already
// open, and returns true. When the help file is missing or cannot be read it
// says so in a warning box and returns false; no window opens.

#include <QString>

// The application's help file. Setting another file closes a help window that
// shows the old one.
void SetHelpFile(const QString& path);
QString HelpFile();

// The Contents tab and the start page.
bool ShowHelpContents();
// The Index tab, ready for a keyword to be typed.
bool ShowHelpIndex();
// The topic with the context number; the contents for a number the help does
// not know.
bool ShowHelpContext(int context);
