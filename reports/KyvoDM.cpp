/*
 * Draws the program's small icons in code and runs its reports through one shared report system.
 * The constructors of the two data objects only store a drawing function for each picture in a
 * bank. An icon handed out by the bank holds the picture's slot, and the first request for its
 * pixels makes the slot take a picture prepared in the background or draw it on the spot.
 * ProduceReport sets up the report system inside KyvoData and runs it, so KyvoData must be set
 * before the first report.
 */
#include "reports/KyvoDM.h"

#include "controls/BackgroundPictures.h"
#include "controls/KyvoMessages.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <utility>
#include <vector>


TKyvoDataLite* KyvoDataLite = nullptr;
TKyvoData* KyvoData = nullptr;

namespace {

// A clear 16 x 16 picture to draw on.
QImage Blank() {
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it must be cleared before anything is drawn on it.
  image.fill(Qt::transparent);
  return image;
}

// A 16 x 16 printer.
QImage PrinterPicture() {
  // Drawn without antialiasing, so whole coordinates give sharp lines. The order matters: the body
  // covers the lower edge of the sheet going in, and the sheet coming out covers the body.
  QImage image = Blank();
  QPainter p(&image);
  p.setPen(QColor(0x20, 0x20, 0x20));
  p.setBrush(Qt::white);
  p.drawRect(4, 1, 7, 5);                     // paper in
  p.setBrush(QColor(0xC0, 0xC0, 0xC0));
  p.drawRect(1, 6, 13, 6);                    // body
  p.setBrush(Qt::white);
  p.drawRect(4, 10, 7, 4);                    // paper out
  p.setPen(QColor(0x00, 0x80, 0x00));
  p.drawPoint(12, 8);                         // lamp
  p.end();
  return image;
}

// A 16 x 16 badge with a digit, for the two default sets.
QImage DigitPicture(const QString& digit, const QColor& colour) {
  QImage image = Blank();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(colour.darker(150));
  p.setBrush(colour);
  // With antialiasing, a one-pixel line is sharp only when centred on a half coordinate. From 0.5
  // to 15.5 the outline fills the outermost pixels of the 16 on each side.
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  QFont font(QStringLiteral("Liberation Sans"));
  // A size in pixels keeps the digit inside the badge whatever the screen's resolution.
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, digit);
  p.end();
  return image;
}

// A 16 x 16 picture drawn by the painter function, antialiased.
template <class Draw>
std::function<QImage()> Drawn(Draw draw) {
  // The returned function keeps its own copy of draw, so it can run long after the caller is gone,
  // and each call makes a fresh image.
  return [draw] {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return image;
  };
}

const QColor Ink(0x20, 0x20, 0x20);
const QColor Blue(0x1F, 0x5F, 0xBF);
const QColor Green(0x1E, 0x8C, 0x2E);
const QColor Red(0xC8, 0x1E, 0x1E);

// Leaves its own pen and brush set in the painter, so a caller must choose new ones before drawing
// on.
void PaperSheet(QPainter& p, const QRectF& r) {
  p.setPen(QPen(Ink, 1));
  p.setBrush(Qt::white);
  p.drawRect(r);
}

void Magnifier(QPainter& p, bool plus) {
  p.setPen(QPen(Ink, 1.5));
  p.setBrush(QColor(0xE8, 0xF2, 0xFF));
  p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
  p.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
  p.setPen(QPen(Blue, 1.5));
  // Both lenses get the bar across; the plus adds the upright one, crossing it at the lens's
  // centre, (6, 6).
  p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
  if (plus) p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
}

void Arrow(QPainter& p, bool right) {
  PaperSheet(p, QRectF(2.5, 0.5, 9, 13));
  QPolygonF triangle;
  // The two triangles mirror each other about x = 8, the middle of the picture, with their tips at
  // 15 and 1.
  if (right) triangle << QPointF(8, 5) << QPointF(15, 10) << QPointF(8, 15);
  else triangle << QPointF(8, 5) << QPointF(1, 10) << QPointF(8, 15);
  p.setPen(Qt::NoPen);
  p.setBrush(Blue);
  p.drawPolygon(triangle);
}

// The callers draw their mark over the lower right corner afterwards.
void SmallPrinter(QPainter& p) {
  p.setPen(QPen(Ink, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 1.5, 7, 4));
  p.setBrush(QColor(0xC0, 0xC0, 0xC0));
  p.drawRect(QRectF(0.5, 5.5, 13, 6));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 9.5, 7, 4));
}

// A disc with a white letter on it: "i" for About, "?" for help.
void LetterDisc(QPainter& p, const QColor& colour, const QString& letter) {
  p.setPen(QPen(colour.darker(140), 1));
  p.setBrush(colour);
  p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
}

// A larger inset gives shorter arms: 3.5 runs from 3.5 to 12.5, while 5 runs from 5 to 11 and
// stays inside the exit disc.
void Cross(QPainter& p, const QColor& colour, qreal inset, qreal width) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(inset, inset), QPointF(16 - inset, 16 - inset));
  p.drawLine(QPointF(16 - inset, inset), QPointF(inset, 16 - inset));
}

// Drawn here rather than taken from the desktop's icon theme, whose first
// look-up costs the window's start several milliseconds.
void ExitDrawing(QPainter& p) {
  p.setPen(QPen(Red.darker(130), 1));
  p.setBrush(Red);
  p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  Cross(p, Qt::white, 5, 2);
}

void CancelDrawing(QPainter& p) { Cross(p, Red, 3.5, 2.5); }

void OKDrawing(QPainter& p) {
  p.setPen(QPen(Green, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF{QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)});
}

// A sheet of settings: three sliders.
void PreferencesDrawing(QPainter& p) {
  PaperSheet(p, QRectF(1.5, 0.5, 13, 15));
  for (int row = 0; row < 3; ++row) {
    const qreal y = 4 + 4 * row;
    p.setPen(QPen(Ink, 1));
    p.drawLine(QPointF(4, y), QPointF(12, y));
    p.setPen(QPen(Blue.darker(120), 1));
    p.setBrush(Blue);
    // The rows at y = 4, 8 and 12 get their knobs at x = 7, 9 and 5.5, so the sliders look set
    // differently.
    const qreal knob = row == 1 ? 9 : row == 2 ? 5.5 : 7;
    p.drawRect(QRectF(knob - 1.5, y - 1.5, 3, 3));
  }
}

// A picture of the bank as an icon: 16 x 16, drawn when it is first painted.
// A toolbar sized and laid out before it is shown asks only for sizes.
class TBankIconEngine : public QIconEngine {
 public:
  // Shares the slot with the bank, so the picture is drawn once for all icons that use it.
  explicit TBankIconEngine(std::shared_ptr<TPictureBank::Slot> slot) : slot_(std::move(slot)) {}

  // Answers without drawing. The picture is never enlarged, only shrunk to fit: 24 x 24 gives 16 x
  // 16, and 12 x 10 gives 10 x 10.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    QSize actual(PictureSide, PictureSide);
    if (actual.width() > size.width() || actual.height() > size.height()) actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(PictureSide, PictureSide)}; }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // From here on the pixels are needed, so Drawn makes the picture if this is the first request.
    return slot_->Drawn().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return slot_->Drawn().pixmap(size, scale, mode, state);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    slot_->Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QString key() const override { return QStringLiteral("KyvoBankPicture"); }
  // The copy points to the same slot, so a picture already drawn is not drawn again.
  QIconEngine* clone() const override { return new TBankIconEngine(slot_); }

 private:
  static constexpr int PictureSide = 16;
  std::shared_ptr<TPictureBank::Slot> slot_;
};

}  // namespace

const QIcon& TPictureBank::Slot::Drawn() {
  // Draws at most once while the result is kept; a slot with no drawing function gives a null
  // icon.
  if (drawn.isNull() && draw) {
    // A null image means the background has nothing to give, and the picture is then drawn here,
    // so an icon does not depend on the background work.
    QImage picture = backgroundName.isEmpty() ? QImage() : TakeBackgroundPicture(backgroundName);
    if (picture.isNull()) picture = draw();
    // The conversion to a pixmap waits until here because pixmaps belong to the GUI thread; the
    // drawing functions return a QImage, which other threads may paint.
    drawn = QIcon(QPixmap::fromImage(picture));
  }
  return drawn;
}

TPictureBank::TPictureBank(int count) : handedOut_(count) {
  slots_.reserve(count);
  // Each index needs a slot of its own; one pointer appended count times would make all indices
  // share a picture. Both lists have count entries and are indexed alike.
  for (int i = 0; i < count; ++i) slots_.append(std::make_shared<Slot>());
}

void TPictureBank::DrawInBackground(const QList<int>& indices) {
  // Every bank draws under names of its own.
  static int banks = 0;
  // Numbered on the first call, from 1; 0 means not numbered yet. The counter has no lock, so
  // calls belong on one thread.
  if (bankNumber_ == 0) bankNumber_ = ++banks;
  std::vector<std::pair<QString, std::function<QImage()>>> drawings;
  for (const int index : indices) {
    // Passes over indices outside the bank, slots with nothing to draw and pictures that are
    // already made.
    if (index < 0 || index >= size() || !slots_[index]->draw || !slots_[index]->drawn.isNull()) continue;
    Slot& slot = *slots_[index];
    // Stored in the slot before the work starts, so that Drawn knows which picture to ask for,
    // such as "picture bank 1 picture 3".
    slot.backgroundName = QStringLiteral("picture bank %1 picture %2").arg(bankNumber_).arg(index);
    // The drawing function is copied, so a later Set on this index does not disturb the work.
    drawings.emplace_back(slot.backgroundName, slot.draw);
  }
  DrawPicturesInBackground(std::move(drawings));
}

// The index is not checked here, unlike in value, so it must lie within the bank's count.
void TPictureBank::Set(int index, std::function<QImage()> draw) {
  // A new slot: icons handed out before keep the picture they showed.
  slots_[index] = std::make_shared<Slot>();
  slots_[index]->draw = std::move(draw);
  // Drops the icon built on the old slot; the next call of value makes one for the new drawing.
  handedOut_[index] = QIcon();
}

// An index outside the bank, or one with no drawing set, gives a null icon instead of failing.
QIcon TPictureBank::value(int index) const {
  if (index < 0 || index >= size() || !slots_[index]->draw) return {};
  // Made on first demand and kept, so repeated calls return the same icon. The QIcon owns the
  // engine, which keeps the slot alive even after Set has replaced it in the bank.
  if (handedOut_[index].isNull()) handedOut_[index] = QIcon(new TBankIconEngine(slots_[index]));
  return handedOut_[index];
}

TKyvoDataLite::TKyvoDataLite(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("KyvoDataLite"));
  Bmps.Set(ExitPicture, Drawn(ExitDrawing));
  Bmps.Set(CancelPicture, Drawn(CancelDrawing));
  Bmps.Set(OKPicture, Drawn(OKDrawing));
  Bmps.Set(HelpPicture, Drawn([](QPainter& p) { LetterDisc(p, Blue, QStringLiteral("?")); }));
  Bmps.Set(AboutPicture, Drawn([](QPainter& p) { LetterDisc(p, Blue, QStringLiteral("i")); }));
}

TKyvoData::TKyvoData(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("KyvoData"));
  Bmps.Set(PreferencesPicture, Drawn(PreferencesDrawing));
  // Passed without the Drawn wrapper: it makes its own image and must not be antialiased.
  Bmps.Set(PrintPicture, PrinterPicture);

  // The report windows.
  Bmps.Set(DonePicture, Drawn([](QPainter& p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(0xB0, 0x80, 0x50));
    p.drawRect(QRectF(2.5, 1.5, 8, 13));  // the door
    p.setBrush(Ink);
    p.drawEllipse(QPointF(8.5, 8.5), 0.8, 0.8);
    p.setPen(QPen(Green, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrow comes after the door so that its shaft, starting at x = 10, lies over the door's
    // edge; the two short strokes meet the shaft at its tip, (15, 8).
    p.drawLine(QPointF(10, 8), QPointF(15, 8));
    p.drawLine(QPointF(12.5, 5.5), QPointF(15, 8));
    p.drawLine(QPointF(12.5, 10.5), QPointF(15, 8));
  }));
  Bmps.Set(ReportCancelPicture, Drawn([](QPainter& p) {
    p.setPen(QPen(Red, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
  }));
  Bmps.Set(ReportOKPicture, Drawn([](QPainter& p) {
    p.setPen(QPen(Green, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6, 12.5), QPointF(13.5, 3.5)}));
  }));
  Bmps.Set(PrinterSetupPicture, Drawn([](QPainter& p) {
    SmallPrinter(p);
    p.setPen(QPen(Blue, 1));
    p.setBrush(QColor(0xFF, 0xD7, 0x40));
    p.drawEllipse(QPointF(12, 12), 3.3, 3.3);
    // The small white disc over the yellow one leaves a ring at the printer's corner.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 12), 1.2, 1.2);
  }));
  Bmps.Set(PrinterOptionsPicture, Drawn([](QPainter& p) {
    SmallPrinter(p);
    p.setPen(QPen(Green, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(9, 12), QPointF(11, 14.5), QPointF(15, 9)}));
  }));
  Bmps.Set(SavePdfPicture, Drawn([](QPainter& p) {
    PaperSheet(p, QRectF(2.5, 0.5, 10, 13));
    p.setPen(QPen(Red, 1));
    p.setBrush(QColor(0xD0, 0x20, 0x20));
    // Reaches past the sheet's right edge, from 4.5 to 15.5, to give the three letters room.
    p.drawRect(QRectF(4.5, 9.5, 11, 6));  // the file's label
    p.setPen(QPen(Qt::white, 1));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(5);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(4.5, 9.5, 11, 6), Qt::AlignCenter, QStringLiteral("PDF"));
  }));
  Bmps.Set(PrevPagePicture, Drawn([](QPainter& p) { Arrow(p, false); }));
  Bmps.Set(NextPagePicture, Drawn([](QPainter& p) { Arrow(p, true); }));
  Bmps.Set(PageWidthPicture, Drawn([](QPainter& p) {
    PaperSheet(p, QRectF(3.5, 0.5, 9, 15));
    p.setPen(QPen(Blue, 1.5));
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
    // The arrowheads sit at the ends of the line, x = 1 and 15, outside the sheet's edges at 3.5
    // and 12.5.
    p.drawPolyline(QPolygonF({QPointF(3.5, 5.5), QPointF(1, 8), QPointF(3.5, 10.5)}));
    p.drawPolyline(QPolygonF({QPointF(12.5, 5.5), QPointF(15, 8), QPointF(12.5, 10.5)}));
  }));
  Bmps.Set(WholePagePicture, Drawn([](QPainter& p) {
    PaperSheet(p, QRectF(3.5, 0.5, 9, 15));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    // Five lines of text, at y = 4.5 to 12.5 in steps of 2; the added half keeps them sharp.
    for (int y = 4; y <= 12; y += 2) p.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
  }));
  Bmps.Set(ZoomInPicture, Drawn([](QPainter& p) { Magnifier(p, true); }));
  Bmps.Set(ZoomOutPicture, Drawn([](QPainter& p) { Magnifier(p, false); }));

  // RepSys is a member of this object, so the captured pointer fits its lifetime. The window
  // pointer f is taken by reference, so the handler works on the report system's own pointer and
  // not on a copy.
  RepSys.OverrideSetup = [this](TReportSystem& s, TOverrideMode m, QObject*& f) { RepSysOverrideSetup(s, m, f); };
  RepSys.OverrideStatus = [this](TReportSystem& s, TOverrideMode m, QObject*& f) { RepSysOverrideStatus(s, m, f); };
  RepSys.OverridePreview = [this](TReportSystem& s, TOverrideMode m, QObject*& f) { RepSysOverridePreview(s, m, f); };
  RepSys.ConfirmManyPages = [](int pages) {
    return ConfirmMessage(QStringLiteral("This report has %1 pages. Print them all?").arg(pages));
  };
  // DigitPicture makes its own image and turns on antialiasing itself, so these two need no Drawn
  // wrapper either.
  Bmps.Set(EnhancedDefaultsPicture, [] { return DigitPicture(QStringLiteral("1"), QColor(0x2E, 0x86, 0xA8)); });
  Bmps.Set(ConservativeDefaultsPicture, [] { return DigitPicture(QStringLiteral("2"), QColor(0x80, 0x80, 0x80)); });
}

// The one report system is reused for each report, so both titles and the handler are replaced on
// every call. An empty arrangePage leaves the page arrangement unset.
void ProduceReport(const QString& title, std::function<void(TBaseReport& report)> handler,
                   const QString& documentTitle, std::function<TPageGeometry(const TPageGeometry&)> arrangePage) {
  TReportSystem& system = KyvoData->RepSys;
  system.ArrangePage = std::move(arrangePage);
  // The page is turned for this report only, on every way out.
  struct Unturn {
    TReportSystem& system;
    // Runs when RunReport returns or throws, so the next use of the system does not inherit this
    // report's page arrangement.
    ~Unturn() { system.ArrangePage = nullptr; }
  } unturn{system};
  system.TitlePreview = title;
  system.DocumentTitle = documentTitle;
  system.TitleStatus = QStringLiteral("Report Status for ") + title;
  system.OnPrint = std::move(handler);
  // Comes last, since the run needs the titles, the handler and the page arrangement in place.
  system.RunReport();
}
