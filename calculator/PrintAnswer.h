#pragma once

// Print Answer of the calculator window: the answer report of the question
// the window shows.

#include "calculator/AnswerReport.h"

// Runs the answer report ("PDF Details") through the report system: setup,
// status, then the preview or the printer; with the graph below the answer
// when one is given.
void RunAnswerReport(const AnswerReportData& data, const AnswerGraph* graph = nullptr);
