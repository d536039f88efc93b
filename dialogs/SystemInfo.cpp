/*
 * Collects facts about the machine from /proc, os-release, sysconf and uname, and turns them into
 * display lines. ReadSystemInfo does the reading and leaves a field at zero or empty when its
 * source gives nothing; the text functions work only on the struct they are handed. Most sources
 * have a fallback, tried when the first cannot be opened or holds no usable value.
 */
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
    // The colon is part of the match, so a longer name that begins the same way is not taken.
    if (!line.startsWith(name + u':')) continue;
    const QStringList words = line.mid(name.size() + 1).split(u' ', Qt::SkipEmptyParts);
    bool ok = false;
    const std::uint64_t value = words.value(0).toULongLong(&ok);
    if (!ok) return 0;
    // With the line shown above, the words are "16318080" and "kB", which gives 16,709,713,920
    // bytes. A value without the unit is returned as it stands.
    return words.value(1) == QLatin1String("kB") ? value * 1024 : value;
  }
  // A missing entry gives 0, the same as an unreadable number; for the total, ReadSystemInfo takes
  // 0 as the sign to ask sysconf.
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
        // Takes everything after the first colon, so a name that contains colons stays whole. A
        // line with an empty name is passed over and the search goes on.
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
    // A separator goes in wherever a multiple of three digits is left: 1234567 is split before its
    // 2 and its 5. The test on i keeps 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ThousandSeparator;
    text += digits[i];
  }
  return text;
}

// PRETTY_NAME of os-release(5): "Debian GNU/Linux 13 (trixie)" without the
// code name in brackets; else what the toolkit calls the system.
QString SystemName() {
  for (const QString path : {QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")}) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
    const QString text = QString::fromUtf8(file.read(64 * 1024));
    for (const QString& line : text.split(u'\n')) {
      if (!line.startsWith(QLatin1String("PRETTY_NAME="))) continue;
      QString name = line.mid(12).trimmed();
      // The length test keeps a lone quote mark from being taken for both the opening and the
      // closing one. Quotes must go first, since the bracket test looks at the last character.
      if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') && name.back() == name.front())
        name = name.mid(1, name.size() - 2);
      if (name.endsWith(u')') && name.contains(QLatin1String(" ("))) name.truncate(name.lastIndexOf(QLatin1String(" (")));
      if (!name.isEmpty()) return name.simplified();
    }
  }
  return QSysInfo::prettyProductName();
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
    // Both factors are widened before the product, which could exceed a 32-bit long.
    if (pages > 0 && size > 0) info.totalMemory = std::uint64_t(pages) * std::uint64_t(size);
    const long available = sysconf(_SC_AVPHYS_PAGES);
    if (available > 0 && size > 0) info.freeMemory = std::uint64_t(available) * std::uint64_t(size);
  }
  info.processor = ProcessorName();
  utsname name{};
  if (uname(&name) == 0) {
    const QStringList parts = QString::fromLatin1(name.release).split(u'.');
    info.osMajor = parts.value(0).toInt();
    // A release such as "6.18-rc1" has "18-rc1" as its second part; cutting at the hyphen leaves
    // 18. Text that is not a number becomes 0.
    info.osMinor = parts.value(1).section(u'-', 0, 0).toInt();
    info.kernelName = QString::fromLatin1(name.sysname);
  }
  info.systemName = SystemName();
  info.owner = ReadOwnerName();
  return info;
}

QString OperatingSystemText(const SystemInfo& info) {
  const QString kernel = QStringLiteral("%1 %2.%3")
                             .arg(info.kernelName.isEmpty() ? QStringLiteral("kernel") : info.kernelName)
                             .arg(info.osMajor)
                             .arg(info.osMinor);
  // Avoids naming the kernel twice, as in "Linux (Linux 6.18)".
  if (info.systemName.isEmpty() || info.systemName == info.kernelName) return kernel;
  return info.systemName + QStringLiteral(" (") + kernel + u')';
}

QStringList SystemInfoLines(const SystemInfo& info) {
  // The tabs are part of the layout: TAboutBox2::FormCreate counts them to place its tab stops.
  // Memory is divided down to whole kilobytes.
  return {
      QStringLiteral("Physical Memory Total: \t") + GroupedCount(info.totalMemory / 1024) + QStringLiteral(" KB"),
      QStringLiteral("Physical Memory Free: \t") + GroupedCount(info.freeMemory / 1024) + QStringLiteral(" KB"),
      QStringLiteral("Free Resources: \t\tN/A"),
      QStringLiteral("Processor Type: \t\t") + info.processor,
      QStringLiteral("Operating System: \t") + OperatingSystemText(info),
      QStringLiteral("Registered Company: \t") + info.organisation,
      QStringLiteral("Registered Owner: \t\t") + info.owner,
  };
}
