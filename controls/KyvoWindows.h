#pragma once

// Small window helpers shared by the program's dialogs.

class QWidget;

// Minimises every shown window of the application, as minimising one of the
// program's dialogs is meant to.
void MinimizeApplication();

// Puts a window in the middle of the screen it is (or will be) shown on.
void CentreOnScreen(QWidget* window);
