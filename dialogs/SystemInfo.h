#pragma once

// What the About box tells of the system it runs on.

#include <QString>
#include <QStringList>
#include <cstdint>

struct SystemInfo {
  std::uint64_t totalMemory = 0;  // bytes
  std::uint64_t freeMemory = 0;   // bytes available to programs
  QString processor;
  int osMajor = 0, osMinor = 0;  // the kernel's version
  QString organisation;          // none registered on this system: empty
  QString owner;
};

// Read from the kernel (memory, version) and the processor description.
SystemInfo ReadSystemInfo();

// The seven lines of the About box, tabs included.
QStringList SystemInfoLines(const SystemInfo& info);
