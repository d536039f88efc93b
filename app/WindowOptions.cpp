/*
 * Walks the words left to right against fixed tables of option names; the first that does not fit
 * returns false.
 */
#include "app/WindowOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The toolkit's own options (QGuiApplication, QApplication and the X11
// platform), with one dash or two.
constexpr std::array<std::string_view, 17> ValuedOptions = {
    "style",     "stylesheet", "platform",   "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display",  "geometry",
    "title",     "icon",       "name",       "dialogs",            "fontengine"};
constexpr std::array<std::string_view, 6> FlagOptions = {"reverse", "widgetcount", "nograb",
                                                         "dograb",  "sync",        "testability"};
// Only in the form -option=value.
constexpr std::string_view JoinedOnly = "qmljsdebugger";

template <std::size_t N>
bool Listed(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

bool OnlyWindowOptions(const std::vector<std::string>& args) {
  // No words gives false; main tests argc first, so a bare start still opens the window.
  if (args.empty()) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view word = args[i];
    // Stops a lone "-" before word[1] is read; "--" passes but leaves an empty name that neither
    // table lists.
    if (word.size() < 2 || word[0] != '-') return false;
    word.remove_prefix(word[1] == '-' ? 2 : 1);
    const std::size_t equals = word.find('=');
    if (equals != std::string_view::npos) {
      const std::string_view name = word.substr(0, equals);
      // An empty value ("-style=") or a flag given one ("-reverse=1") makes the whole line a
      // command.
      if (equals + 1 == word.size() || (!Listed(ValuedOptions, name) && name != JoinedOnly)) return false;
      continue;
    }
    if (Listed(FlagOptions, word)) continue;
    // A valued option takes the next word as its value.
    if (!Listed(ValuedOptions, word) || i + 1 >= args.size()) return false;
    // The value is skipped unchecked: in "-title -x" the word "-x" is the title.
    ++i;
  }
  return true;
}
