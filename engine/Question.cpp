#include "engine/Question.h"

#include "engine/Kinds.h"
#include "engine/classic/ClassicQuestion.h"
#include "engine/precise/PreciseQuestion.h"

Evaluation EvaluateQuestion(const Question& question) {
  Question asked = question;
  asked.distribution = AnsweringKind(question);
  if (asked.distribution != question.distribution) asked.findBound = false;  // the inverse entry asks it
  // A bound asked of a kind whose classic algorithms give only
  // probabilities is found by the precise ones.
  if (!asked.classic || !HasClassicAlgorithm(asked.distribution) || asked.findBound)
    return EvaluatePreciseQuestion(asked);
  Evaluation e;
  try {
    e = EvaluateClassicQuestion(asked);
  } catch (const ArithmeticError& error) {
    e.outcome = Evaluation::Outcome::ArithmeticError;
    e.errorKind = error.kind();
    e.message = error.what();
  }
  e.classic = true;
  return e;
}
