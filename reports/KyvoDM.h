#pragma once

// The data modules: shared button pictures for every window, named by their
// position in a list. They live for the whole run.

#include <QIcon>
#include <QList>
#include <QObject>

// The small module: 12 pictures.
class TKyvoDataLite : public QObject {
  Q_OBJECT

 public:
  explicit TKyvoDataLite(QObject* owner = nullptr);

  enum Picture { ExitPicture = 1, CancelPicture = 4, OKPicture = 7, HelpPicture = 8, AboutPicture = 9 };
  static constexpr int PictureCount = 12;
  QList<QIcon> Bmps;
};

// The main module: 128 pictures (and the report system).
class TKyvoData : public QObject {
  Q_OBJECT

 public:
  explicit TKyvoData(QObject* owner = nullptr);

  enum Picture { PreferencesPicture = 19, PrintPicture = 61, EnhancedDefaultsPicture = 119,
                 ConservativeDefaultsPicture = 120 };
  static constexpr int PictureCount = 128;
  QList<QIcon> Bmps;
};

extern TKyvoDataLite* KyvoDataLite;
extern TKyvoData* KyvoData;
