#pragma once

// Print Answer of the calculator window: the answer report of the question
// the window shows.

#include "calculator/AnswerReport.h"

// Runs the answer report ("PDF Details") through the report system: setup,
// status, then the preview or the printer.
void RunAnswerReport(const AnswerReportData& data);
