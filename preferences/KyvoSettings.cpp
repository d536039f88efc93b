#include "preferences/KyvoSettings.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QVariant>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

std::unique_ptr<QSettings> NewSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kyvo Consultancy"),
                                     QStringLiteral("KyvoStats"));
}

// Why the settings file cannot be used at all; empty when it can (also when
// it does not exist yet). Links are followed: a link to a device is a device.
QString FileProblem(const QString& fileName) {
  const QFileInfo file(fileName);
  if (!file.exists()) return QString();
  if (file.isDir()) return QStringLiteral("it is a folder");
  if (!file.isFile()) return QStringLiteral("it is not a regular file");
  return QString();
}

// Why the store could not be written, found by trying what writing it needs.
QString WriteProblem(const QString& fileName) {
  if (const QString problem = FileProblem(fileName); !problem.isEmpty()) return problem;
  if (QFileInfo(fileName).exists() && !QFileInfo(fileName).isWritable()) return QStringLiteral("it is read-only");
  const QString folder = QFileInfo(fileName).absolutePath();
  if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
    // Once more by hand, for the system's reason.
    const int made = ::mkdir(QFile::encodeName(folder).constData(), 0777);
    return QStringLiteral("the folder '%1' cannot be made: %2")
        .arg(QDir::toNativeSeparators(folder),
             QString::fromLocal8Bit(std::strerror(made == 0 ? EEXIST : errno)));
  }
  QTemporaryFile probe(folder + QStringLiteral("/.kyvo-write-test-XXXXXX"));
  if (!probe.open())
    return QStringLiteral("the folder '%1' cannot be written: %2")
        .arg(QDir::toNativeSeparators(folder), probe.errorString());
  return QStringLiteral("it cannot be written");
}

}  // namespace

QString KyvoSettingsFileName() {
  // A store reads its file as soon as it is made, so the program's own is
  // not made here: the organisation's file (which the program's store reads
  // as its fallback anyway) lies in the same folder as the organisation's
  // folder.
  const QSettings organisation(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kyvo Consultancy"));
  return QFileInfo(organisation.fileName()).absolutePath() + QStringLiteral("/Kyvo Consultancy/KyvoStats.conf");
}

std::unique_ptr<QSettings> OpenKyvoSettings() {
  const QString fileName = KyvoSettingsFileName();
  if (const QString problem = FileProblem(fileName); !problem.isEmpty()) {
    static bool told = false;
    if (!told) {
      told = true;
      std::fprintf(stderr, "kyvopdf: the settings file '%s' is left alone (%s); the built-in settings are used\n",
                   qPrintable(QDir::toNativeSeparators(fileName)), qPrintable(problem));
    }
    return nullptr;
  }
  return NewSettings();
}

QString WriteSettingsRecords(const QList<TSettingsRecord>& now, const QList<TSettingsRecord>& atStart,
                             const QStringList& removed) {
  const QString fileName = KyvoSettingsFileName();
  const auto settings = OpenKyvoSettings();
  if (!settings) {
    // A FIFO or a device was told about at the start and is left alone; a
    // folder where the file should be means the settings are lost.
    return QFileInfo(fileName).isDir() ? FileProblem(fileName) : QString();
  }
  std::map<QString, const TSettingsRecord*> start;
  for (const TSettingsRecord& record : atStart)
    if (!record.isEmpty()) start[record.first().first] = &record;
  for (const TSettingsRecord& record : now) {
    if (record.isEmpty()) continue;
    const auto before = start.find(record.first().first);
    bool write = before == start.end() || *before->second != record;
    for (const auto& [name, text] : record) write = write || !settings->contains(name);
    if (!write) continue;
    for (const auto& [name, text] : record) settings->setValue(name, text);
  }
  for (const QString& name : removed) settings->remove(name);
  if (SyncSettings(*settings)) return QString();
  return WriteProblem(fileName);
}

std::optional<QString> ReadSettingText(const QSettings& settings, const QString& name) {
  const QVariant value = settings.value(name);
  // Only text: a value stored as a number, a list or a binary blob by some
  // other program is not ours to interpret.
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

namespace {

int DigitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  int digit = -1;
  if (u >= u'0' && u <= u'9') digit = u - u'0';
  else if (u >= u'a' && u <= u'f') digit = u - u'a' + 10;
  else if (u >= u'A' && u <= u'F') digit = u - u'A' + 10;
  return digit < base ? digit : -1;
}

}  // namespace

std::optional<std::int32_t> SettingTextToInteger(const QString& text) {
  const QString t = text.trimmed();
  const bool hex0x = t.size() > 2 && (t.startsWith(QLatin1String("0x")) || t.startsWith(QLatin1String("0X")));
  if (hex0x || (t.size() > 1 && t.startsWith(u'$'))) {
    // A 32-bit pattern: 0x80000005 is the system colour -2147483643.
    std::uint64_t pattern = 0;
    for (qsizetype i = hex0x ? 2 : 1; i < t.size(); ++i) {
      const int digit = DigitValue(t[i], 16);
      if (digit < 0) return std::nullopt;
      pattern = pattern * 16 + static_cast<unsigned>(digit);
      if (pattern > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
  }
  qsizetype i = 0;
  const bool negative = i < t.size() && t[i] == u'-';
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  if (i == t.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < t.size(); ++i) {
    const int digit = DigitValue(t[i], 10);
    if (digit < 0) return std::nullopt;
    value = value * 10 + digit;
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ReadSettingInteger(const QSettings& settings, const QString& name) {
  const std::optional<QString> text = ReadSettingText(settings, name);
  if (!text) return std::nullopt;
  return SettingTextToInteger(*text);
}

void WriteSettingInteger(QSettings& settings, const QString& name, std::int32_t value) {
  settings.setValue(name, QString::number(value));
}

bool SyncSettings(QSettings& settings) {
  settings.sync();
  return settings.status() != QSettings::AccessError;
}
