// Answer as You Type: the time from a key typed into a calculator field to
// the answer (and the graph's model, with the graph window open) shown again.
// Types a number into A key by key, many times over, for a quick kind and
// for heavy ones, and prints the median and the slowest key. Uses the
// platform Qt picks (run it under Xvfb for a real display, or with
// QT_QPA_PLATFORM=offscreen).

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "calculator/PDFMain.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoFonts.h"
#include "engine/Kinds.h"
#include "plot/GraphWindow.h"
#include "reports/KyvoDM.h"

namespace {

struct Case {
  const char* what;
  const char* kind;
  std::vector<const char*> parameters;
  int range;
  const char* typed;  // into A, key by key
};

void SetField(TKyvoEdit3* field, const char* text) {
  field->SetText(QString::fromLatin1(text));
  field->CommitText();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QTemporaryDir store;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
  InstallFontSubstitutions();
  QApplication::setFont(WindowFont());
  KyvoDataLite = new TKyvoDataLite(&application);
  KyvoData = new TKyvoData(&application);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

  TPDFMainForm form;
  form.show();
  form.AnswerAsYouTypeItem->setChecked(true);
  form.GraphItem->trigger();  // the graph follows every answer
  const Case cases[] = {
      {"normal", "normal", {"100", "15"}, XLeA, "124.5"},
      {"binomial n = 10^6", "binomial", {"0.3", "1000000"}, XLeA, "300123"},
      {"hypergeometric N = 10^9", "hypergeometric", {"1000000000", "300000000", "20000"}, XLeA, "6010"},
      {"beta 10^5", "beta", {"100000", "300000"}, XGtA, "0.2503"},
  };
  std::printf("%-26s %12s %12s\n", "Answer as You Type", "median (ms)", "slowest (ms)");
  for (const Case& c : cases) {
    form.SelectDistribution(FindDistributionNamed(c.kind)->number);
    form.SetRangeIndex(c.range);
    TKyvoEdit3* fields[] = {form.Mean, form.SDev, form.Third};
    for (std::size_t i = 0; i < c.parameters.size(); ++i) SetField(fields[i], c.parameters[i]);
    std::vector<double> milliseconds;
    for (int round = 0; round < rounds; ++round) {
      form.A->setFocus();
      form.A->selectAll();
      for (const char* key = c.typed; *key; ++key) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(form.A, *key);
        milliseconds.push_back(clock.nsecsElapsed() / 1e6);
      }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("%-26s %12.3f %12.3f\n", c.what, milliseconds[milliseconds.size() / 2], milliseconds.back());
  }
  return 0;
}
