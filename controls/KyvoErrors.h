#pragma once

// The application's default error report: an error that escapes a command is
// shown in an error box with its own text, and the program goes on.

#include <exception>
#include <functional>

#include <QString>

// Shows the error's text in the error box (or hands it to the reporter set
// for tests).
void ReportApplicationError(const QString& text);
void ReportApplicationError(const std::exception& error);

// Replaces the error box, e.g. to collect the reports in tests; an empty
// function restores the error box.
void SetApplicationErrorReporter(std::function<void(const QString&)> reporter);

// Runs a command; an error escaping it goes to the default error report.
// Every handler that can raise runs through here, so that no error crosses
// the toolkit's own frames.
template <class Command>
void RunCommand(Command&& command) {
  try {
    command();
  } catch (const std::exception& error) {
    ReportApplicationError(error);
  }
}
