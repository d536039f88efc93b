#pragma once

// The error policy of every Boost.Math call of the precise algorithms: Boost
// reports nothing, neither by exception nor by errno. Every input reaching it
// has been checked, so the policy only decides what an underflowing result is
// (0) and what an overflowing one is (infinity, which the callers test for).

#include <boost/math/policies/policy.hpp>

namespace precise_math {

namespace policies = boost::math::policies;
using Policy = policies::policy<
    policies::domain_error<policies::ignore_error>, policies::pole_error<policies::ignore_error>,
    policies::overflow_error<policies::ignore_error>, policies::underflow_error<policies::ignore_error>,
    policies::denorm_error<policies::ignore_error>, policies::evaluation_error<policies::ignore_error>,
    policies::rounding_error<policies::ignore_error>, policies::indeterminate_result_error<policies::ignore_error>>;
inline constexpr Policy policy{};

}  // namespace precise_math
