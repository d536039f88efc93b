#pragma once

// The classic evaluation of a question of the six kinds of the printed
// tables: their conventions for degenerate input and their arithmetic errors.

#include "engine/QuestionTypes.h"

// Raises ArithmeticError from the engine; NothingComputed for a kind without a
// classic algorithm.
Evaluation EvaluateClassicQuestion(const Question& question);
