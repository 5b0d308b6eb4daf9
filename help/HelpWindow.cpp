// The help window and its browser. Call flow: the control → ShowContext → TopicUrl (context map,
// candidates in the file) → setSource → doSetSource → loadResource (page, then its pictures and
// style sheets) → BringToFront.
#include "help/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "help/HelpPageText.h"
#include "help/HtmlHelpControl.h"

namespace tavrix {
namespace {

constexpr const char* kExternalSchemes[] = {"http", "https", "mailto"};
constexpr const char* kHelpLinkSchemes[] = {"ms-its", "mk"};  // "ms-its:f.chm::/t", "mk:@MSITStore:f.chm::/t"
constexpr const char* kNotFoundScheme = "about";               // our page for a topic that is not there

template <std::size_t N>
bool SchemeIn(const QUrl& Url, const char* const (&Schemes)[N]) {
  for (const char* scheme : Schemes)
    if (Url.scheme().compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// ObjectPath as the file's directory has it: "/" in front, "/" between folders.
QUrl PageUrl(const std::string& ObjectPath, const QString& Fragment = {}) {
  QString path = QString::fromStdString(ObjectPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  QUrl url;
  url.setScheme(QLatin1String(kHelpPageScheme));
  url.setPath(path);
  if (!Fragment.isEmpty()) url.setFragment(Fragment);
  return url;
}

// A help link as the target text the control parses ("ms-its:f.chm::/t#part" → f.chm, /t).
HelpTarget HelpLinkTarget(const QUrl& Url) {
  return ParseHelpTarget((Url.scheme() + QLatin1Char(':') + Url.path(QUrl::FullyDecoded)).toStdString());
}

bool NamesSameFile(const std::string& LinkFile, const std::string& OwnPath) {
  if (LinkFile.empty()) return true;
  // Links name the file as the author's machine had it; only its name can match ours.
  const QString link = QFileInfo(QString::fromStdString(LinkFile).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
  return link.compare(QFileInfo(QString::fromStdString(OwnPath)).fileName(), Qt::CaseInsensitive) == 0;
}

QString FileCaption(const ChmFile& File, const ChmSystemInfo& System) {
  if (!System.Title.empty()) return DecodeHelpText(QByteArrayView(System.Title), System.Lcid);
  return QFileInfo(QString::fromStdString(File.Path())).fileName();
}

ChmBytes BytesOf(const std::optional<std::vector<std::uint8_t>>& Object) {
  return Object ? ChmBytes(*Object) : ChmBytes();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// HelpBrowser

HelpBrowser::HelpBrowser(const ChmFile& File, std::uint32_t Lcid, QWidget* Parent)
    : QTextBrowser(Parent), File(File), Lcid(Lcid) {
  setOpenLinks(true);
  setOpenExternalLinks(false);  // doSetSource hands them to the desktop
}

QUrl HelpBrowser::Resolved(const QUrl& Name) const {
  return Name.isRelative() ? source().resolved(Name) : Name;
}

QVariant HelpBrowser::loadResource(int Type, const QUrl& Name) {
  QUrl url = Resolved(Name);
  if (url.scheme() == QLatin1String(kNotFoundScheme)) return NotFoundPage(url);
  if (SchemeIn(url, kHelpLinkSchemes)) {
    const HelpTarget target = HelpLinkTarget(url);
    if (!NamesSameFile(target.File, File.Path())) return {};
    url = PageUrl(target.Topic);
  }
  // Nothing outside the help file: a page cannot make the window read local files.
  if (url.scheme() != QLatin1String(kHelpPageScheme)) return {};
  const auto bytes = File.Read(url.path(QUrl::FullyDecoded).toStdString());
  if (!bytes) return {};
  const QByteArray data(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
  if (Type == QTextDocument::HtmlResource) return DecodeHelpPage(data, Lcid);
  if (Type == QTextDocument::StyleSheetResource) return DecodeHelpText(data, Lcid);
  return data;
}

void HelpBrowser::doSetSource(const QUrl& Name, QTextDocument::ResourceType Type) {
  const QUrl url = Resolved(Name);
  if (SchemeIn(url, kExternalSchemes)) {
    if (OpenExternal) OpenExternal(url);
    return;
  }
  if (SchemeIn(url, kHelpLinkSchemes)) {
    const HelpTarget target = HelpLinkTarget(url);
    if (NamesSameFile(target.File, File.Path())) {
      QTextBrowser::doSetSource(PageUrl(target.Topic, url.fragment()), Type);
    } else if (OnOtherFileLink) {
      OnOtherFileLink(target.File, target.Topic);
    }
    return;
  }
  if (url.scheme() == QLatin1String(kHelpPageScheme) || url.scheme() == QLatin1String(kNotFoundScheme))
    QTextBrowser::doSetSource(url, Type);
}

QVariant HelpBrowser::NotFoundPage(const QUrl& Name) const {
  const QUrlQuery query(Name);
  const QString context = query.queryItemValue(QStringLiteral("context"));
  const QString topic = query.queryItemValue(QStringLiteral("topic"), QUrl::FullyDecoded);
  const QString file = QString::fromStdString(File.Path()).toHtmlEscaped();
  QString html = QStringLiteral("<html><head><title>Topic not found</title></head><body>"
                                "<h2>Topic not found</h2>");
  if (topic.isEmpty())
    html += QStringLiteral("<p>The help file has no topic for context number <b>%1</b>.</p>").arg(context);
  else
    html += QStringLiteral("<p>Context number <b>%1</b> refers to the topic <b>%2</b>, which the help "
                           "file does not contain.</p>")
                .arg(context, topic.toHtmlEscaped());
  html += QStringLiteral("<p>Help file: %1</p></body></html>").arg(file);
  return html;
}

QUrl TopicNotFoundUrl(std::uint32_t Context, const std::string& Topic) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("context"), QString::number(std::int32_t(Context)));
  if (!Topic.empty()) query.addQueryItem(QStringLiteral("topic"), QString::fromStdString(Topic));
  QUrl url(QLatin1String(kNotFoundScheme) + QStringLiteral(":topic-not-found"));
  url.setQuery(query);
  return url;
}

// ---------------------------------------------------------------------------------------------
// HelpWindow

HelpWindow::HelpWindow(std::unique_ptr<ChmFile> Opened) : QWidget(nullptr), Chm(std::move(Opened)) {
  const auto ivb = Chm->Read("/#IVB");
  const auto strings = Chm->Read("/#STRINGS");
  const auto system = Chm->Read("/#SYSTEM");
  Map = ParseChmContextMap(BytesOf(ivb), BytesOf(strings));
  System = ParseChmSystem(BytesOf(system));

  View = new HelpBrowser(*Chm, System.Lcid, this);
  auto makeButton = [this](const QString& Text, QStyle::StandardPixmap Icon) {
    auto* button = new QToolButton(this);
    button->setText(Text);
    button->setIcon(style()->standardIcon(Icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
  };
  BackButton = makeButton(QStringLiteral("Back"), QStyle::SP_ArrowBack);
  ForwardButton = makeButton(QStringLiteral("Forward"), QStyle::SP_ArrowForward);
  HomeButton = makeButton(QStringLiteral("Home"), QStyle::SP_DirHomeIcon);
  connect(BackButton, &QToolButton::clicked, View, &QTextBrowser::backward);
  connect(ForwardButton, &QToolButton::clicked, View, &QTextBrowser::forward);
  connect(HomeButton, &QToolButton::clicked, this, [this] { GoHome(); });
  connect(View, &QTextBrowser::historyChanged, this, [this] { UpdateButtons(); });

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 2, 4, 2);
  buttons->addWidget(BackButton);
  buttons->addWidget(ForwardButton);
  buttons->addWidget(HomeButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(buttons);
  layout->addWidget(View);

  setWindowTitle(FileCaption(*Chm, System));
  resize(760, 560);
  UpdateButtons();
}

HelpWindow::~HelpWindow() = default;

std::optional<QUrl> HelpWindow::TopicUrl(const std::string& Topic) const {
  const std::size_t hash = Topic.find('#');
  const std::string path = Topic.substr(0, hash);
  const QString fragment = hash == std::string::npos ? QString() : QString::fromStdString(Topic.substr(hash + 1));
  for (const std::string& candidate : TopicObjectCandidates(path))
    if (Chm->Contains(candidate)) return PageUrl(candidate, fragment);
  return std::nullopt;
}

void HelpWindow::ShowContext(std::uint32_t Context) {
  const auto mapped = Map.find(Context);
  if (mapped == Map.end()) {
    View->setSource(TopicNotFoundUrl(Context));
  } else if (const auto url = TopicUrl(mapped->second)) {
    View->setSource(*url);
  } else {
    View->setSource(TopicNotFoundUrl(Context, mapped->second));
  }
  BringToFront();
}

void HelpWindow::ShowTopic(const std::string& Topic) {
  // A link to the file alone, or to a page it lacks, opens the file at its default topic.
  const auto url = TopicUrl(Topic);
  if (url)
    View->setSource(*url);
  else
    GoHome();
  BringToFront();
}

void HelpWindow::BringToFront() {
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void HelpWindow::GoHome() {
  const auto url = System.DefaultTopic.empty() ? std::nullopt : TopicUrl(System.DefaultTopic);
  if (url)
    View->setSource(*url);
  else
    View->home();
}

void HelpWindow::UpdateButtons() {
  BackButton->setEnabled(View->isBackwardAvailable());
  ForwardButton->setEnabled(View->isForwardAvailable());
}

}  // namespace tavrix
