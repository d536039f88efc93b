// The date and time parsers: TextToDate and TextToTime take any text without
// crashing, give whole days and a time of day, and read back what DateToText
// and TimeToText write. The renderers take any value.
//
// Input: one byte of regional settings and text form, eight bytes of a date
// value for the renderers, then the text.

#include <cmath>

#include "controls/KyvoDateTime.h"
#include "fuzz/FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t choice = input.Byte();
  SetFormatSettings(PickFormatSettings(choice));
  const auto value = input.Raw<double>();
  const QString text = RestText(input, choice & 0x80);

  // Any value renders, to empty text where it is no date.
  const QString dateText = DateToText(value);
  FUZZ_CHECK(dateText.isEmpty() == !(value >= 1.0 && value <= 2958465.0), dateText);
  const QString timeText = TimeToText(value);
  FUZZ_CHECK(timeText.isEmpty() == !std::isfinite(value), timeText);

  // 1 January 0001 to 31 December 9999, as whole days.
  const TDateTime date = TextToDate(text);
  FUZZ_CHECK(date == std::trunc(date) && date >= -693593 && date <= 2958465, text);
  if (date >= 1) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    FUZZ_CHECK(EncodeDate(y, m, d) == date, text);
    // Every pattern here is numeric; the two-digit year reads back only
    // within its century window.
    if (ShortDateFormat.contains(QLatin1String("yyyy"))) FUZZ_CHECK(TextToDate(DateToText(date)) == date, text);
  }

  const TDateTime time = TextToTime(text);
  FUZZ_CHECK(time >= 0 && time < 1, text);
  // The time written shows the minute; it reads back as that minute.
  const long long seconds = std::llround(time * 86400);
  FUZZ_CHECK(std::llround(TextToTime(TimeToText(time)) * 86400) == seconds / 60 * 60, text);
  return 0;
}
