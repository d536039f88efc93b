#pragma once

// One probability question as the calculator window holds it, and its
// evaluation. The calculator window and the command line both answer through
// EvaluateQuestion, so there is one code path for every answer.

#include "engine/QuestionTypes.h"

// Answers a question with the precise algorithms, or with the classic ones
// when question.classic is set and the kind has them. The precise algorithms
// reject what they cannot answer and never end in an arithmetic error; the
// classic ones keep the conventions and the errors of the printed tables.
Evaluation EvaluateQuestion(const Question& question);
