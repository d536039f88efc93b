#pragma once

// The data modules: shared button pictures for every window, named by their
// position in a list. They live for the whole run.

#include <QIcon>
#include <QImage>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

#include "reports/ReportSystem.h"

// A module's pictures by position. Each is drawn the first time it is asked
// for, so that a window pays only for the pictures it shows; a position
// without a picture gives a null icon.
class TPictureBank {
 public:
  explicit TPictureBank(int count);
  int size() const { return static_cast<int>(slots_.size()); }
  // Every picture is 16 x 16, drawn into an image (on another thread when
  // drawn in the background: draw must use nothing but its image).
  void Set(int index, std::function<QImage()> draw);
  // Draws these pictures on a thread of their own while a window is being
  // made; they are taken from there when first painted.
  void DrawInBackground(const QList<int>& indices);
  // The picture's icon; it is drawn when it is first painted (or its pixmap
  // asked for), not when the icon is handed out.
  QIcon value(int index) const;
  QIcon operator[](int index) const { return value(index); }

  // One position: how its picture is drawn and, once it is, the picture.
  struct Slot {
    std::function<QImage()> draw;
    QIcon drawn;
    QString backgroundName;  // the name it is drawn under in the background
    const QIcon& Drawn();
  };

 private:
  QList<std::shared_ptr<Slot>> slots_;
  int bankNumber_ = 0;
  mutable QList<QIcon> handedOut_;
};

// The small module: 12 pictures.
class TKyvoDataLite : public QObject {
  Q_OBJECT

 public:
  explicit TKyvoDataLite(QObject* owner = nullptr);

  enum Picture { ExitPicture = 1, CancelPicture = 4, OKPicture = 7, HelpPicture = 8, AboutPicture = 9 };
  static constexpr int PictureCount = 12;
  TPictureBank Bmps{PictureCount};
};

// The main module: 128 pictures and the report system with the program's
// own setup, status and preview windows.
class TKyvoData : public QObject {
  Q_OBJECT

 public:
  explicit TKyvoData(QObject* owner = nullptr);

  // The one report system of the program.
  TReportSystem RepSys;
  void RepSysOverrideSetup(TReportSystem& reportSystem, TOverrideMode mode, QObject*& overrideForm);
  void RepSysOverrideStatus(TReportSystem& reportSystem, TOverrideMode mode, QObject*& overrideForm);
  void RepSysOverridePreview(TReportSystem& reportSystem, TOverrideMode mode, QObject*& overrideForm);

  enum Picture {
    DonePicture = 2,
    PreferencesPicture = 19,
    ReportCancelPicture = 26,
    ReportOKPicture = 29,
    PrinterSetupPicture = 37,
    PrintPicture = 61,
    SavePdfPicture = 62,
    PrinterOptionsPicture = 64,
    PrevPagePicture = 81,
    NextPagePicture = 82,
    PageWidthPicture = 99,
    WholePagePicture = 100,
    ZoomInPicture = 101,
    ZoomOutPicture = 102,
    EnhancedDefaultsPicture = 119,
    ConservativeDefaultsPicture = 120,
  };
  static constexpr int PictureCount = 128;
  TPictureBank Bmps{PictureCount};
  // The folder PDF files were last saved in (the settings keep it between
  // runs); empty at first.
  QString PdfFolder;
};

extern TKyvoDataLite* KyvoDataLite;
extern TKyvoData* KyvoData;

// A picture of the small or of the main module by its number; none while the
// module does not exist.
inline QIcon LitePicture(int index) { return KyvoDataLite ? KyvoDataLite->Bmps.value(index) : QIcon(); }
inline QIcon DataPicture(int index) { return KyvoData ? KyvoData->Bmps.value(index) : QIcon(); }

// Runs one report through the report system of KyvoData: the preview titled
// title, the status window "Report Status for " and the title, and handler
// writing the pages. Returns when the report has been printed, previewed or
// cancelled.
// documentTitle: the title of a PDF of it, where other than title;
// arrangePage: how the report turns the printer's page, where it does.
void ProduceReport(const QString& title, std::function<void(TBaseReport& report)> handler,
                   const QString& documentTitle = {},
                   std::function<TPageGeometry(const TPageGeometry&)> arrangePage = {});
