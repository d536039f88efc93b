// The toolkit's own options open the window as in any Qt program; anything
// else is a command for the command line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/WindowOptions.h"
#include "tests/support/ProgramRun.h"

namespace {

TEST(WindowOptions, TheToolkitsOptionsAloneOpenTheWindow) {
  const struct {
    std::vector<std::string> args;
    bool window;
  } cases[] = {
      {{"-style", "Fusion"}, true},
      {{"-style=Fusion"}, true},
      {{"--style", "Fusion"}, true},
      {{"-reverse"}, true},
      {{"-platform", "xcb"}, true},
      {{"-qwindowgeometry", "600x400+10+10"}, true},
      {{"-style", "Fusion", "-reverse", "-platform", "offscreen", "-qwindowtitle", "Kyvo"}, true},
      {{"-display", ":1", "-geometry", "+0+0", "-sync"}, true},
      {{"-qmljsdebugger=port:1234"}, true},
      {{}, false},
      {{"-style"}, false},             // the value is missing
      {{"-style="}, false},
      {{"-reverse", "calc"}, false},   // a command among them
      {{"calc", "-reverse"}, false},
      {{"--help"}, false},
      {{"--version"}, false},
      {{"-qmljsdebugger", "port:1"}, false},
      {{"--dist", "normal"}, false},
      {{"-"}, false},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + ' ';
    EXPECT_EQ(OnlyWindowOptions(c.args), c.window) << shown;
  }
}

// The program itself: with -platform offscreen -style Fusion -reverse it opens
// its window (and is still running when it is stopped), where it used to say
// "unknown command".
TEST(WindowOptions, TheProgramOpensItsWindow) {
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "kyvo_window_options";
  std::filesystem::create_directories(home);
  const ProgramRun run = RunShell("XDG_CONFIG_HOME='" + home.string() + "' timeout 5 '" KYVOPDF_PATH
                                  "' -platform offscreen -style Fusion -reverse -qwindowgeometry 600x400+10+10");
  std::filesystem::remove_all(home);
  EXPECT_EQ(run.code, 124) << run.err;  // stopped by the timeout: the window was open
  EXPECT_EQ(run.err.find("unknown"), std::string::npos) << run.err;
}

}  // namespace
