#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "calculator/WindowPart.h"

namespace {

// The folder of the running program, with its trailing '/'.
std::string ProgramDirectory() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "./";
  std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

}  // namespace

void* LoadWindowPartSymbol(const char* name, std::string& reason) {
  static void* module = nullptr;
  if (!module) {
    const std::string directory = ProgramDirectory();
    std::string errors;
    for (const std::string& candidate :
         {directory + WindowPartFileName, directory + "../lib/kyvopdf/" + WindowPartFileName}) {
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
  }
  void* symbol = ::dlsym(module, name);
  if (!symbol) reason = std::string("no ") + name + " in " + WindowPartFileName;
  return symbol;
}
