// The settings reader: a settings file of any content, as another program or
// a damaged disk may leave it, read by LoadPreferences and by the toolbar
// place reading of the calculator window, which puts a real toolbar where
// the file says. Nothing crashes; the preferences stay within their ranges.
//
// Input: the settings file's bytes.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "controls/KyvoDock.h"
#include "fuzz/FuzzText.h"
#include "preferences/KyvoPreferences.h"
#include "preferences/KyvoSettings.h"
#include "preferences/ToolbarPlace.h"

namespace {

struct Window {
  QWidget window;
  TKyvoDock* top = new TKyvoDock(QStringLiteral("Dock971"), 0, &window);
  TKyvoDock* bottom = new TKyvoDock(QStringLiteral("Dock972"), 9, &window);
  TKyvoToolbar* bar = new TKyvoToolbar(QStringLiteral("Kyvo PDF Toolbar"), top);
  Window() {
    window.resize(571, 388);
    top->setGeometry(0, 0, 571, 40);
    bottom->setGeometry(0, 379, 571, 9);
    bar->setObjectName(QStringLiteral("Toolbar971"));
    bar->SetDocks({top, bottom});
    for (int i = 0; i < 8; ++i) bar->AddButton(QStringLiteral("Button%1").arg(i), QIcon(), QString());
    bar->DockIn(top, 1, 0);
  }
};

QTemporaryDir* store = nullptr;
Window* window = nullptr;
int runs = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(*argc, *argv);
  store = new QTemporaryDir;
  window = new Window;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A folder of its own for each file: the settings store caches what it
  // read by file name.
  const QString folder = store->filePath(QString::number(runs++ % 2));
  QDir(folder).removeRecursively();
  QDir().mkpath(folder + QStringLiteral("/Kyvo Consultancy"));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
  {
    QFile file(folder + QStringLiteral("/Kyvo Consultancy/KyvoStats.conf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(data), size) != qint64(size))
      std::abort();
  }
  const QString shown = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  UseEnhancedDefaults();
  LoadPreferences(KyvoPDFKey);
  FUZZ_CHECK(HintStateSetting >= 0 && HintStateSetting <= 2, shown);

  RestoreToolbarPlace(window->bar, {window->top, window->bottom});
  if (TKyvoDock* dock = window->bar->DockedTo()) {
    const int row = dock->RowOf(window->bar), pos = dock->PosOf(window->bar);
    FUZZ_CHECK(row >= 0 && row <= 16 && pos >= 0 && pos <= dock->width(), shown);
  } else {
    FUZZ_CHECK(window->bar->IsFloating(), shown);
  }
  window->bar->DockIn(window->top, 1, 0);
  window->bar->show();
  return 0;
}
