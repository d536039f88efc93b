// The graph's model over any question of any kind: the kind, the range, the
// fixed end and the decimals from the input, each number either a raw 80-bit
// pattern or one of a ladder of magnitudes (1e-4930 to 1e4930, both signs).
// The model is made, or says why not, without an exception and in bounded
// time (run with -timeout: a wait is a finding); a model drawn keeps to its
// own stretches and shades no more probability than there is.

#include <cmath>
#include <limits>

#include "engine/Kinds.h"
#include "fuzz/FuzzInput.h"
#include "plot/GraphModel.h"

namespace {

long double Number(FuzzInput& input) {
  const std::uint8_t how = input.Byte();
  if (how & 1) return input.Raw<long double>();
  // 10^(e/4) for e in -19720..19720 (by steps of a quarter), signed, or a
  // whole number for the discrete kinds' bounds.
  const int e = static_cast<std::int16_t>(input.Raw<std::uint16_t>()) % 19721;
  if (how & 2) return static_cast<long double>(static_cast<std::int32_t>(input.Raw<std::uint32_t>()));
  const long double v = std::pow(10.0L, e / 4.0L);
  return (how & 4) ? -v : v;
}

FieldValue Field(FuzzInput& input) {
  const long double v = Number(input);
  const bool whole = std::isfinite(v) && std::fabs(v) <= 9007199254740992.0L;
  return {v, whole ? static_cast<std::int64_t>(std::trunc(v)) : 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  Question q;
  q.distribution = input.Byte() % static_cast<int>(DistributionRows().size());
  q.range = input.Byte() % RangeTypeCount;
  q.fixType = input.Byte() & 1;
  q.findBound = input.Byte() & 1;
  for (FieldValue& parameter : q.parameters) parameter = Field(input);
  q.a = Field(input);
  q.b = Field(input);
  const int decimals = input.Byte() % 11;
  const Evaluation e = EvaluateQuestion(q);
  const GraphModel m = MakeGraphModel({q, e, decimals});
  if (!m.drawable) {
    FUZZ_CHECK(!m.reason.isEmpty() || e.outcome != Evaluation::Outcome::Answered, std::string("no reason"));
    return 0;
  }
  FUZZ_CHECK(e.outcome == Evaluation::Outcome::Answered, std::string("a graph of no answer"));
  FUZZ_CHECK(!m.panels.empty(), std::string("no stretch"));
  for (const GraphPanel& p : m.panels) {
    FUZZ_CHECK(std::isfinite(p.from) && std::isfinite(p.to) && p.from < p.to, std::string("a stretch out of order"));
    for (const QPointF& point : p.curve) FUZZ_CHECK(point.x() >= p.from && point.x() <= p.to, std::string("a curve off its stretch"));
  }
  FUZZ_CHECK(m.shadedBeyond >= 0 && m.shadedBeyond <= 1 + 1e-9, std::string("shaded beyond"));
  return 0;
}
