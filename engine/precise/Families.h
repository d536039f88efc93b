#pragma once

// The distributions of the precise algorithms as the table of kinds makes
// them: one function per family, from the parameters of a question in the
// order of the kind's row, already accepted by its rules. Each is defined in
// its family's file.

#include <memory>

#include "engine/QuestionTypes.h"
#include "engine/precise/Distribution.h"

std::unique_ptr<Distribution> MakeNormal(const FieldValue* parameters);       // mean, sd
std::unique_ptr<Distribution> MakeBinomial(const FieldValue* parameters);     // p, n
std::unique_ptr<Distribution> MakePoisson(const FieldValue* parameters);      // lambda
std::unique_ptr<Distribution> MakeExponential(const FieldValue* parameters);  // mean
std::unique_ptr<Distribution> MakeStudentT(const FieldValue* parameters);     // nu
std::unique_ptr<Distribution> MakeChiSquare(const FieldValue* parameters);    // nu
std::unique_ptr<Distribution> MakeFisherF(const FieldValue* parameters);      // nu1, nu2
std::unique_ptr<Distribution> MakeUniform(const FieldValue* parameters);           // L, U
std::unique_ptr<Distribution> MakeLogNormal(const FieldValue* parameters);         // mu, sigma of ln X
std::unique_ptr<Distribution> MakeGamma(const FieldValue* parameters);             // shape, scale
std::unique_ptr<Distribution> MakeBeta(const FieldValue* parameters);              // alpha, beta
std::unique_ptr<Distribution> MakeWeibull(const FieldValue* parameters);           // shape, scale
std::unique_ptr<Distribution> MakeLogistic(const FieldValue* parameters);          // location, scale
std::unique_ptr<Distribution> MakeCauchy(const FieldValue* parameters);            // location, scale
std::unique_ptr<Distribution> MakeGeometric(const FieldValue* parameters);         // p
std::unique_ptr<Distribution> MakeNegativeBinomial(const FieldValue* parameters);  // r, p
std::unique_ptr<Distribution> MakeHypergeometric(const FieldValue* parameters);    // N, K, n
