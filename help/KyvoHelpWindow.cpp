#include "help/KyvoHelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString Caption = QStringLiteral("Kyvo PDF Analysis Help");
constexpr QSize StartSize(780, 560);
constexpr int ContentsWidth = 250;
constexpr int GapBesideWindow = 8;
// How long the window manager is given to frame a window just shown.
constexpr int FramedAfterMs = 100;

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

std::unique_ptr<QHelpEngine> OpenHelpCollection(const QString& path, QString& problem) {
  const QFileInfo file(path);
  // Checked first: the help engine would create a missing file.
  if (path.isEmpty() || !file.isFile()) {
    problem = QStringLiteral("The help file could not be found:\n%1").arg(Shown(path));
    return nullptr;
  }
  const QString notReadable = QStringLiteral("The help file could not be read:\n%1").arg(Shown(path));
  if (!file.isReadable()) {
    problem = notReadable;
    return nullptr;
  }
  // Read-only: the collection is never written, so it may lie in a folder the
  // user cannot write to.
  auto engine = std::make_unique<QHelpEngine>(file.absoluteFilePath());
  engine->setReadOnly(true);
  // A file that is not a collection opens as an empty one.
  if (!engine->setupData() || engine->registeredDocumentations().isEmpty()) {
    problem = notReadable;
    return nullptr;
  }
  for (const QString& name : engine->registeredDocumentations()) {
    const QFileInfo topics(engine->documentationFileName(name));
    if (!topics.isFile() || !topics.isReadable()) {
      problem = QStringLiteral("The help topics could not be read:\n%1").arg(Shown(topics.filePath()));
      return nullptr;
    }
  }
  return engine;
}

// --- THelpTopicView ----------------------------------------------------------

THelpTopicView::THelpTopicView(QHelpEngine* engine, QWidget* owner) : QTextBrowser(owner), engine_(engine) {}

QVariant THelpTopicView::loadResource(int type, const QUrl& name) {
  if (name.scheme() == QLatin1String("qthelp")) return engine_->fileData(name);
  return QTextBrowser::loadResource(type, name);
}

// --- THelpWindow -------------------------------------------------------------

THelpWindow::THelpWindow(std::unique_ptr<QHelpEngine> engine, QWidget* owner)
    : QWidget(owner, Qt::Window), engine_(std::move(engine)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(Caption);
  setAccessibleName(Caption);
  // The calculator window alone decides when the program ends.
  setAttribute(Qt::WA_QuitOnClose, false);

  const auto historyButton = [this](const char* name, const char* caption, QStyle::StandardPixmap icon,
                                    const char* hint) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(caption));
    button->setIcon(style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setToolTip(QString::fromLatin1(hint));
    button->setEnabled(false);
    return button;
  };
  BackBtn = historyButton("BackBtn", "&Back", QStyle::SP_ArrowBack, "Back to the topic read before (Alt+Left)");
  ForwardBtn =
      historyButton("ForwardBtn", "&Forward", QStyle::SP_ArrowForward, "Forward to the topic read after (Alt+Right)");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BackBtn);
  buttons->addWidget(ForwardBtn);
  buttons->addStretch();

  Tabs = new QTabWidget;
  Tabs->setObjectName(QStringLiteral("Tabs"));
  Tabs->addTab(CreateContentsPage(), QStringLiteral("&Contents"));
  Tabs->addTab(CreateIndexPage(), QStringLiteral("&Index"));

  Topic = new THelpTopicView(engine_.get());
  Topic->setObjectName(QStringLiteral("Topic"));
  Topic->setAccessibleName(QStringLiteral("Topic"));

  splitter_ = new QSplitter(Qt::Horizontal);
  splitter_->addWidget(Tabs);
  splitter_->addWidget(Topic);
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({ContentsWidth, StartSize.width() - ContentsWidth});
  splitter_->setChildrenCollapsible(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(buttons);
  layout->addWidget(splitter_, 1);
  resize(StartSize);

  // A tab chosen with the mouse or with Alt+C or Alt+I is ready for the keys.
  connect(Tabs, &QTabWidget::currentChanged, this, [this](int tab) {
    if (tab == 0) Contents->setFocus();
    else LookFor->setFocus();
  });
  connect(BackBtn, &QToolButton::clicked, Topic, &QTextBrowser::backward);
  connect(ForwardBtn, &QToolButton::clicked, Topic, &QTextBrowser::forward);
  connect(Topic, &QTextBrowser::backwardAvailable, BackBtn, &QWidget::setEnabled);
  connect(Topic, &QTextBrowser::forwardAvailable, ForwardBtn, &QWidget::setEnabled);
  connect(Topic, &QTextBrowser::sourceChanged, this, &THelpWindow::MarkInContents);
  connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, Topic, &QTextBrowser::backward);
  connect(new QShortcut(QKeySequence::Forward, this), &QShortcut::activated, Topic, &QTextBrowser::forward);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

THelpWindow::~THelpWindow() {
  // The contents and index widgets show the engine's models: they go first.
  delete splitter_;
  engine_.reset();
}

QWidget* THelpWindow::CreateContentsPage() {
  Contents = engine_->contentWidget();
  Contents->setObjectName(QStringLiteral("Contents"));
  Contents->setAccessibleName(QStringLiteral("Contents"));
  Contents->setHeaderHidden(true);
  connect(Contents, &QHelpContentWidget::linkActivated, this, &THelpWindow::ShowTopic);
  // One click opens a topic, as Enter does.
  connect(Contents, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (const QHelpContentItem* item = engine_->contentModel()->contentItemAt(index)) ShowTopic(item->url());
  });
  // The topics under the start page open at first.
  connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
    Contents->expandToDepth(0);
    MarkInContents(Topic->source());
  });
  return Contents;
}

QWidget* THelpWindow::CreateIndexPage() {
  auto* page = new QWidget;
  LookFor = new QLineEdit;
  LookFor->setObjectName(QStringLiteral("LookFor"));
  LookFor->setAccessibleName(QStringLiteral("Look for"));
  LookFor->setClearButtonEnabled(true);
  LookFor->installEventFilter(this);
  auto* label = new QLabel(QStringLiteral("&Look for:"));
  label->setBuddy(LookFor);

  Index = engine_->indexWidget();
  Index->setObjectName(QStringLiteral("Index"));
  Index->setAccessibleName(QStringLiteral("Index"));

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(label);
  layout->addWidget(LookFor);
  layout->addWidget(Index, 1);

  connect(LookFor, &QLineEdit::textChanged, Index, [this](const QString& text) { Index->filterIndices(text); });
  connect(LookFor, &QLineEdit::returnPressed, Index, &QHelpIndexWidget::activateCurrentItem);
  connect(Index, &QAbstractItemView::clicked, Index, &QHelpIndexWidget::activateCurrentItem);
  connect(Index, &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink& document, const QString&) { ShowTopic(document.url); });
  // A keyword with several topics opens its first.
  connect(Index, &QHelpIndexWidget::documentsActivated, this,
          [this](const QList<QHelpLink>& documents, const QString&) {
            if (!documents.isEmpty()) ShowTopic(documents.first().url);
          });
  return page;
}

// The arrow and page keys in Look for move through the index list.
bool THelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LookFor && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        QApplication::sendEvent(Index, event);
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QString THelpWindow::CollectionFile() const { return engine_->collectionFile(); }

QUrl THelpWindow::TopicOfContext(int context) const {
  const QList<QHelpLink> documents = engine_->documentsForIdentifier(QString::number(context));
  return documents.isEmpty() ? QUrl() : documents.first().url;
}

QUrl THelpWindow::HomePage() const {
  const QStringList names = engine_->registeredDocumentations();
  if (names.isEmpty()) return {};
  const QList<QUrl> pages = engine_->files(names.first(), QString(), QStringLiteral("html"));
  for (const QUrl& page : pages)
    if (page.fileName() == QLatin1String("index.html")) return page;
  return pages.isEmpty() ? QUrl() : pages.first();
}

void THelpWindow::ShowContents() {
  Tabs->setCurrentIndex(0);
  Topic->setSource(HomePage());
  BringUp();
  Contents->setFocus();
}

void THelpWindow::ShowIndex() {
  Tabs->setCurrentIndex(1);
  if (Topic->source().isEmpty()) Topic->setSource(HomePage());
  BringUp();
  LookFor->setFocus();
  LookFor->selectAll();
}

void THelpWindow::ShowContext(int context) {
  if (const QUrl topic = TopicOfContext(context); topic.isValid()) ShowTopic(topic);
  else ShowContents();
}

void THelpWindow::ShowTopic(const QUrl& topic) {
  Topic->setSource(topic);
  BringUp();
  Topic->setFocus();
}

void THelpWindow::BringUp() {
  const bool first = !placed_;
  if (first) {
    placed_ = true;
    PlaceBeside(QApplication::activeWindow());
  }
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  // The frame the window manager puts round this window (a resize border
  // that a fixed-size dialog's has not) is known only once it has framed it:
  // then the whole frame is moved onto the screen if need be.
  if (first) QTimer::singleShot(FramedAfterMs, this, &THelpWindow::KeepFrameOnScreen);
  raise();
  activateWindow();
}

// Beside the window asking for help, on the side with more room, kept on its
// screen (overlapping the window when the screen is too narrow for both).
void THelpWindow::PlaceBeside(const QWidget* asking) {
  if (!asking || asking == this || !asking->screen()) return;
  const QRect area = asking->screen()->availableGeometry();
  const QRect beside = asking->frameGeometry();
  // Not shown yet, this window has no frame; the other one's tells its size.
  const QSize size = this->size() + (beside.size() - asking->size());
  if (size.width() > area.width() || size.height() > area.height()) return;
  const bool right = area.right() - beside.right() >= beside.left() - area.left();
  const int x = right ? beside.right() + GapBesideWindow : beside.left() - GapBesideWindow - size.width();
  move(std::clamp(x, area.left(), area.left() + area.width() - size.width()),
       std::clamp(beside.top(), area.top(), area.top() + area.height() - size.height()));
}

void THelpWindow::KeepFrameOnScreen() {
  if (!isVisible() || isMinimized() || !screen()) return;
  const QRect area = screen()->availableGeometry();
  const QRect frame = frameGeometry();
  if (frame.width() > area.width() || frame.height() > area.height() || area.contains(frame)) return;
  move(std::clamp(frame.left(), area.left(), area.left() + area.width() - frame.width()),
       std::clamp(frame.top(), area.top(), area.top() + area.height() - frame.height()));
}

// Keeps the topic shown marked in the contents (when it has an entry there).
void THelpWindow::MarkInContents(const QUrl& topic) {
  QUrl page = topic;
  page.setFragment(QString());
  const QModelIndex entry = Contents->indexOf(page);
  if (!entry.isValid()) return;
  Contents->setCurrentIndex(entry);
  Contents->scrollTo(entry);
}

extern "C" THelpViewer* KyvoOpenHelpViewer(const QString* path, QString* problem) {
  std::unique_ptr<QHelpEngine> engine = OpenHelpCollection(*path, *problem);
  if (!engine) return nullptr;
  return new THelpWindow(std::move(engine));
}
