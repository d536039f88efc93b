#pragma once

// The precise evaluation of a question: the checks that reject meaningless
// input, then the precise algorithms. EvaluateQuestion calls it for a question
// without classic set.

#include "engine/QuestionTypes.h"

Evaluation EvaluatePreciseQuestion(const Question& question);
