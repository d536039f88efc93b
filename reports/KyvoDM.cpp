#include "reports/KyvoDM.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

TKyvoDataLite* KyvoDataLite = nullptr;
TKyvoData* KyvoData = nullptr;

namespace {

QIcon StandardPicture(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

// A 16 x 16 printer.
QIcon PrinterPicture() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(0x20, 0x20, 0x20));
  p.setBrush(Qt::white);
  p.drawRect(4, 1, 7, 5);                     // paper in
  p.setBrush(QColor(0xC0, 0xC0, 0xC0));
  p.drawRect(1, 6, 13, 6);                    // body
  p.setBrush(Qt::white);
  p.drawRect(4, 10, 7, 4);                    // paper out
  p.setPen(QColor(0x00, 0x80, 0x00));
  p.drawPoint(12, 8);                         // lamp
  return QIcon(pixmap);
}

// A 16 x 16 badge with a digit, for the two default sets.
QIcon DigitPicture(const QString& digit, const QColor& colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(colour.darker(150));
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, digit);
  return QIcon(pixmap);
}

}  // namespace

TKyvoDataLite::TKyvoDataLite(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("KyvoDataLite"));
  Bmps.resize(PictureCount);
  Bmps[ExitPicture] = StandardPicture(QStyle::SP_BrowserStop);
  Bmps[CancelPicture] = StandardPicture(QStyle::SP_DialogCancelButton);
  Bmps[OKPicture] = StandardPicture(QStyle::SP_DialogOkButton);
  Bmps[HelpPicture] = StandardPicture(QStyle::SP_DialogHelpButton);
  Bmps[AboutPicture] = StandardPicture(QStyle::SP_MessageBoxInformation);
}

TKyvoData::TKyvoData(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("KyvoData"));
  Bmps.resize(PictureCount);
  Bmps[PreferencesPicture] = StandardPicture(QStyle::SP_FileDialogDetailedView);
  Bmps[PrintPicture] = PrinterPicture();
  Bmps[EnhancedDefaultsPicture] = DigitPicture(QStringLiteral("1"), QColor(0x2E, 0x86, 0xA8));
  Bmps[ConservativeDefaultsPicture] = DigitPicture(QStringLiteral("2"), QColor(0x80, 0x80, 0x80));
}
