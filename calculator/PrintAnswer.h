#pragma once

// Print Answer of the calculator window: the report of what the window shows.

#include "calculator/AnswerReport.h"

class TPDFMainForm;

// The window's distribution, range, fixed end and field texts as they stand.
AnswerReportData AnswerReportDataFrom(const TPDFMainForm& form);

// Runs the answer report ("PDF Details") through the report system: setup,
// status, then the preview or the printer.
void RunAnswerReport(const AnswerReportData& data);
