#pragma once

// A timestamped trace of the start, for finding where its time goes: with
// KYVO_STARTUP_TRACE set, each step writes the monotonic clock's time in
// milliseconds and its name to standard error ("kyvopdf start-up 1234.567
// window part loaded"). bench/startup_trace.sh reads it. Nothing is written
// otherwise.

#include <cstdio>
#include <cstdlib>
#include <ctime>

inline void StartupTrace(const char* step) {
  static const bool on = std::getenv("KYVO_STARTUP_TRACE") != nullptr;
  if (!on) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "kyvopdf start-up %.3f %s\n", now.tv_sec * 1e3 + now.tv_nsec / 1e6, step);
}
