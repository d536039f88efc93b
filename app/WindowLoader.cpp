#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <system_error>
#include <thread>

#include "app/WindowPart.h"

namespace {

// The folder of the running program, with its trailing '/'.
std::string ProgramDirectory() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "./";
  std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

// The reading below, joined when the program ends so that it never exits
// while the reading is half done.
struct TBackgroundReading {
  std::thread thread;
  ~TBackgroundReading() {
    if (thread.joinable()) thread.join();
  }
};

TBackgroundReading& FontConfigurationReading() {
  static TBackgroundReading reading;
  return reading;
}

// Reading the system's font configuration is the longest single step of a
// window's start, and the window part needs it before it can lay anything
// out. It is started on a thread of its own once the part (and the toolkit
// with it) is loaded, so that it goes on while the toolkit connects to the
// display; the toolkit's first font comes at the end of that. (Started before
// the part, the reading and the loading shared the processors and each took
// the longer.) The toolkit reads the configuration through the same library
// and takes the one already read; if it asks while the reading is still going
// on, it reads it itself, which is what it would have done anyway. Nothing
// depends on this succeeding.
void StartReadingFontConfiguration() {
  // The toolkit has loaded the library already; this only finds it.
  void* fontconfig = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!fontconfig) return;
  using TFcInit = int (*)();
  const auto fcInit = reinterpret_cast<TFcInit>(::dlsym(fontconfig, "FcInit"));
  if (!fcInit) return;
  TBackgroundReading& reading = FontConfigurationReading();
  if (reading.thread.joinable()) return;
  try {
    reading.thread = std::thread([fcInit] { fcInit(); });
  } catch (const std::system_error&) {
    // No thread: the toolkit reads the configuration when it needs it.
  }
}

}  // namespace

void* LoadWindowPartSymbol(const char* name, std::string& reason) {
  static void* module = nullptr;
  if (!module) {
    const std::string directory = ProgramDirectory();
    std::string errors;
    for (const std::string& candidate :
         {directory + WindowPartFileName, directory + "../" KYVO_PARTS_DIR "/" + WindowPartFileName}) {
      if (::access(candidate.c_str(), R_OK) != 0) continue;
      // Lazy binding: the functions of the part are bound when first called,
      // so a start pays only for those it calls.
      module = ::dlopen(candidate.c_str(), RTLD_LAZY | RTLD_LOCAL);
      if (module) break;
      errors = ::dlerror();
    }
    if (!module) {
      reason = errors.empty() ? std::string(WindowPartFileName) + " was not found beside the program" : errors;
      return nullptr;
    }
    StartReadingFontConfiguration();
  }
  void* symbol = ::dlsym(module, name);
  if (!symbol) reason = std::string("no ") + name + " in " + WindowPartFileName;
  return symbol;
}
