#pragma once

// Runs a shell command line and collects what it writes to standard output
// and standard error, and its exit code.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct ProgramRun {
  int code = -1;  // -1: it did not end normally
  std::string out, err;
};

inline ProgramRun RunShell(const std::string& command) {
  const std::string errFile =
      (std::filesystem::temp_directory_path() / ("kyvo_test_err_" + std::to_string(::getpid()))).string();
  ProgramRun run;
  FILE* pipe = ::popen((command + " 2>'" + errFile + "'").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream err;
  err << std::ifstream(errFile).rdbuf();
  run.err = err.str();
  std::filesystem::remove(errFile);
  return run;
}
