// Files delivered as the reports and graphs deliver them: any content to any
// name in a folder of the target's own (a name's bytes, UTF-8 or not, as a
// command line gives them), over nothing, over a file, over a read-only file
// or onto a folder. Afterwards the name holds exactly the content where the
// delivery said yes, and what it held before where it said no; no temporary
// file stays behind; a name goes back to the same bytes.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/FuzzInput.h"
#include "reports/NativePath.h"
#include "reports/OutputFile.h"

namespace {

std::string Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/kyvo_fuzz_delivery.XXXXXX";
    return std::string(::mkdtemp(name) ? name : "/tmp");
  }();
  return folder;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

int Entries(const std::string& folder) {
  int count = 0;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      count += name != "." && name != "..";
    }
    ::closedir(dir);
  }
  return count;
}

void Clear(const std::string& folder) {
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "/" + name;
      ::chmod(path.c_str(), 0700);
      if (::rmdir(path.c_str()) != 0) ::unlink(path.c_str());
    }
    ::closedir(dir);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t state = input.Byte() % 4;  // nothing, a file, a read-only file, a folder
  // A name of 1 to 40 bytes, no '/' and no NUL; "." and ".." are folders.
  std::string name;
  for (int n = 1 + input.Byte() % 40; n > 0 && input.Remaining() > 0; --n) {
    const char c = static_cast<char>(input.Byte());
    if (c != '/' && c != '\0') name += c;
  }
  if (name.empty() || name == "." || name == "..") name = "x";
  const std::string content = input.RestBytes();

  const std::string folder = Folder();
  Clear(folder);
  const std::string path = folder + "/" + name;
  const std::string before = "what was there";
  if (state == 1 || state == 2) std::ofstream(path, std::ios::binary) << before;
  if (state == 2) ::chmod(path.c_str(), 0444);
  if (state == 3) ::mkdir(path.c_str(), 0700);

  const QString qpath = PathFromNative(path);
  FUZZ_CHECK(NativeFromPath(qpath) == QByteArray::fromStdString(path), name);
  QString error;
  const bool delivered = DeliverFile(QByteArray::fromStdString(content), qpath, error);
  struct stat after {};
  const bool exists = ::stat(path.c_str(), &after) == 0;
  if (delivered) {
    FUZZ_CHECK(state == 0 || state == 1, name);
    FUZZ_CHECK(exists && S_ISREG(after.st_mode) && ReadAll(path) == content, name);
  } else {
    FUZZ_CHECK(!error.isEmpty(), name);
    if (state == 0) FUZZ_CHECK(!exists, name);
    if (state == 1 || state == 2) FUZZ_CHECK(ReadAll(path) == before, name);
  }
  // Only the name itself is in the folder: no temporary file stayed.
  FUZZ_CHECK(Entries(folder) == ((state == 0 && !delivered) ? 0 : 1), name);
  Clear(folder);
  return 0;
}
