#include "dialogs/SystemInfo.h"

#include <QFile>
#include <QSysInfo>
#include <QTextStream>
#include <sys/utsname.h>
#include <unistd.h>

#include "controls/KyvoConvert.h"
#include "controls/KyvoProgram.h"

namespace {

// A value of /proc/meminfo in bytes ("MemTotal:  16318080 kB").
std::uint64_t MemInfoValue(const QString& meminfo, const QString& name) {
  for (const QString& line : meminfo.split(u'\n')) {
    if (!line.startsWith(name + u':')) continue;
    const QStringList words = line.mid(name.size() + 1).split(u' ', Qt::SkipEmptyParts);
    bool ok = false;
    const std::uint64_t value = words.value(0).toULongLong(&ok);
    if (!ok) return 0;
    return words.value(1) == QLatin1String("kB") ? value * 1024 : value;
  }
  return 0;
}

QString ProcessorName() {
  QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
  if (cpuinfo.open(QIODevice::ReadOnly | QIODevice::Text)) {
    // Only the first processor's lines are needed.
    const QString text = QString::fromUtf8(cpuinfo.read(64 * 1024));
    for (const QString& line : text.split(u'\n')) {
      if (line.startsWith(QLatin1String("model name")) || line.startsWith(QLatin1String("Model")) ||
          line.startsWith(QLatin1String("cpu model"))) {
        const QString name = line.section(u':', 1).simplified();
        if (!name.isEmpty()) return name;
      }
    }
  }
  return QSysInfo::currentCpuArchitecture();
}

// Thousands separators for a count beyond the 32-bit range as well.
QString GroupedCount(std::uint64_t value) {
  const QString digits = QString::number(value);
  QString text;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ThousandSeparator;
    text += digits[i];
  }
  return text;
}

}  // namespace

SystemInfo ReadSystemInfo() {
  SystemInfo info;
  QFile meminfo(QStringLiteral("/proc/meminfo"));
  if (meminfo.open(QIODevice::ReadOnly | QIODevice::Text)) {
    const QString text = QString::fromLatin1(meminfo.read(64 * 1024));
    info.totalMemory = MemInfoValue(text, QStringLiteral("MemTotal"));
    info.freeMemory = MemInfoValue(text, QStringLiteral("MemAvailable"));
  }
  if (info.totalMemory == 0) {
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    if (pages > 0 && size > 0) info.totalMemory = std::uint64_t(pages) * std::uint64_t(size);
    const long available = sysconf(_SC_AVPHYS_PAGES);
    if (available > 0 && size > 0) info.freeMemory = std::uint64_t(available) * std::uint64_t(size);
  }
  info.processor = ProcessorName();
  utsname name{};
  if (uname(&name) == 0) {
    const QStringList parts = QString::fromLatin1(name.release).split(u'.');
    info.osMajor = parts.value(0).toInt();
    info.osMinor = parts.value(1).section(u'-', 0, 0).toInt();
  }
  info.owner = ReadOwnerName();
  return info;
}

QStringList SystemInfoLines(const SystemInfo& info) {
  return {
      QStringLiteral("Physical Memory Total: \t") + GroupedCount(info.totalMemory / 1024) + QStringLiteral(" KB"),
      QStringLiteral("Physical Memory Free: \t") + GroupedCount(info.freeMemory / 1024) + QStringLiteral(" KB"),
      QStringLiteral("Free Resources: \t\tN/A"),
      QStringLiteral("Processor Type: \t\t") + info.processor,
      QStringLiteral("Windows Version: \t\t") + QStringLiteral("%1.%2").arg(info.osMajor).arg(info.osMinor),
      QStringLiteral("Registered Company: \t") + info.organisation,
      QStringLiteral("Registered Owner: \t\t") + info.owner,
  };
}
