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
  QString systemName;            // "Debian GNU/Linux 13"; empty when unknown
  QString kernelName;            // "Linux"
  QString organisation;          // none registered on this system: empty
  QString owner;
};

// Read from the kernel (memory, version), the processor description and the
// system's own name (/etc/os-release).

SystemInfo ReadSystemInfo();

// The seven lines of the About box, tabs included: the system named as it is
// ("Operating System: Debian GNU/Linux 13 (Linux 6.18)").
QStringList SystemInfoLines(const SystemInfo& info);
// "Debian GNU/Linux 13 (Linux 6.18)", or "Linux 6.18" where the system has no
// name of its own.
QString OperatingSystemText(const SystemInfo& info);
