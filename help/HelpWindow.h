// The help window of one compiled help file: a parentless top-level window with back, forward and
// home buttons over a browser that reads the file's pages, pictures and style sheets from the file
// itself. Our help control keeps one per file and shows every topic of that file in it.
#pragma once

#include <QTextBrowser>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "help/ChmContextMap.h"
#include "help/ChmFile.h"
#include "help/HelpLayoutCheck.h"
#include "help/HelpPagePictures.h"
#include "help/HelpPagePreparation.h"
#include "help/HelpPageSanitizer.h"

class QToolButton;

namespace tavrix {

// What a help file may cost the window beside its pages' bounds: a longer topic is not looked up.
inline constexpr std::size_t kMaxHelpTopicLength = kMaxChmTopicLength;  // a path on the help author's machine
inline constexpr qsizetype kMaxEchoedTopicLength = 256;    // characters of a topic the window names
// The browser is never narrower, and its zoom (Ctrl+wheel, Ctrl+plus and minus) keeps its font
// between these multiples of the font it started with: a page is laid out tallest, and most slowly,
// at the least width and the largest zoom, where the layout checker lays it out.
inline constexpr int kMinHelpBrowserWidth = 280;
inline constexpr double kMinHelpZoom = 0.5;
inline constexpr double kMaxHelpZoom = 2;
// What the layout checker lets through. Past 8,388,607 px Qt's layout of a page never ends: a page
// may be laid out at most this high where it is tallest, with room for the widths and fonts at
// which it comes out taller still.
inline constexpr double kMaxHelpPageHeightPx = 6'000'000;
// What each step of a page in the window (preparing it beside the window's thread, showing it,
// zooming it, copying it) may cost where it is slowest, in the checker's browser: CPU time in
// reference layouts timed beside it, which a busy or slow machine changes far less than the
// seconds. About 1.25 s on a quiet desktop (a reference layout there: 5 ms), as long as the
// window's own; the honest pages help authors write stay within even beside a build (a 2,600-row
// parameter table: 155 to 224), a page of text in six tables inside one another does not (460 to
// 590).
inline constexpr double kMaxHelpStepWork = 250;
// Wall time in which a checker that has not answered yet must have taken some CPU time, or be
// waiting for a CPU on a loaded machine; past it the checker is ended as stopped or hung and the
// page refused. However long it works, it may take this much CPU time on a page, far past
// what it lets a page take itself.
inline constexpr int kHelpCheckAnswerMs = 8000;
inline constexpr double kHelpCheckCpuSeconds = 120;
// The checker's address space: a page whose layout needs more is refused.
inline constexpr double kHelpCheckMemoryBytes = 4.0 * (1u << 30);
// How long a page waits for its verdict before the window shows that it is being checked, and
// answers the user meanwhile.
inline constexpr int kHelpCheckWaitMs = 250;
// How long the window waits for a page to be read and sanitized, which happens beside it, before
// it shows that the page is being checked.
inline constexpr int kHelpPrepareWaitMs = 100;

// Lets the window take its events, without spinning, until the page Browser was asked for has its
// verdict from the layout checker and shows: for tools and benchmarks that drive the window.
class HelpBrowser;
void AwaitHelpPage(HelpBrowser& Browser);

// Hands a web or mail link to the desktop's program for it; when none can be started, says so in
// the help integration's error box, in the program's language.
void OpenExternalLink(const QUrl& Url);

class HelpBrowser final : public QTextBrowser {
 public:
  HelpBrowser(std::shared_ptr<const ChmFile> File, std::uint32_t Lcid, QWidget* Parent);
  ~HelpBrowser() override;

  // Called with the target file (as written in the link) and topic of a link into another help file.
  std::function<void(const std::string& File, const std::string& Topic)> OnOtherFileLink;
  // Web and mail links leave the help file for the desktop's programs.
  std::function<void(const QUrl&)> OpenExternal = OpenExternalLink;

  // Serves pages, pictures and style sheets from the help file only, each as the kind asked for,
  // and never a null value, on which Qt would read "file:" URLs, paths and even relative names
  // from disk itself. Pages are sanitized first, their style sheets resolved into them; pictures
  // are those the page's preparation decoded, beside the window's thread, and no others.
  QVariant loadResource(int Type, const QUrl& Name) override;
  // Shows the window's own page again, in the program's current language.
  void FollowLanguage();
  // The help page shown last as it was handed to Qt, or what it would have cost when it was too
  // large; empty for the window's own pages.
  const HelpPage& ShownPage() const { return Shown; }
  // What the layout checker said of the page shown last; nothing for the window's own pages and
  // pages the sanitizer refused.
  const std::optional<HelpLayoutVerdict>& ShownVerdict() const { return Verdict; }
  // A page waits for its verdict; the window shows that it is being checked.
  bool Checking() const { return Awaited.has_value(); }
  // Of those, a page that waits only for its preparing, which no checker takes part in.
  bool AwaitsPreparing() const { return Awaited && Awaited->Key.isEmpty(); }
  HelpLayoutCheck& LayoutCheck() { return *Checker; }
  // The page shown next is read and sanitized again, as the first time: for benchmarks.
  void ForgetPrepared() { Ready.reset(); }
  // Test hook: called where a page is sanitized, off the window's thread, before it is.
  std::function<void()> WhileSanitizing;

 protected:
  void doSetSource(const QUrl& Name, QTextDocument::ResourceType Type) override;
  // Keeps the zoom within its bounds, whatever changed the font, and writes the page again for the
  // font it is shown in.
  void changeEvent(QEvent* Event) override;
  // Ctrl+plus and Ctrl+minus zoom, from either part of the keyboard, with or without Shift.
  void keyPressEvent(QKeyEvent* Event) override;
  // Keeps the reader's place when the page is laid out for another width.
  void resizeEvent(QResizeEvent* Event) override;
  // Ctrl+wheel zooms as the keys do.
  void wheelEvent(QWheelEvent* Event) override;
  // What a paste into another program reads, HTML and text; Qt's own selection would encode every
  // appearance of a picture again for its OpenDocument part.
  QMimeData* createMimeDataFromSelection() const override;

 private:
  QUrl Resolved(const QUrl& Name) const;
  std::string ObjectPath(const QUrl& Url) const;  // inside the file; empty for anything else
  static std::string ObjectPathIn(const ChmFile& File, const QUrl& Url);
  QVariant Page(const std::string& Path, const QUrl& Url);
  // The page at Path sanitized for the font shown, kept while the page, the font, the width where
  // its percentages were written for it, and what its layout depends on stay the same. Read and
  // sanitized beside the window's thread: true when it is ready, having waited for it a short
  // while unless it follows a zoom or a resize.
  bool Prepare(const std::string& Path, const QUrl& Url, bool Zoom);
  bool PreparedFor(const std::string& Path) const;
  void Launch();
  void PreparationEnded(std::uint64_t Ended);
  // What the layout of any page depends on in this browser now, the page itself left out.
  HelpLayoutRequest LayoutSetting() const;
  // The font's size the page shown is written for: the browser's, or that of the font a zoom waits for.
  double ShownFontPx() const;
  // The width of the browser's text, which percentages of margins are of: the view's, less the
  // document's margins, whether a scroll bar shows or not, so that a page written for it does not
  // take one away or bring one.
  double TextWidthPx() const;
  // Steps of a pt, in the unit the browser's own font was set in, from the font a zoom waits for.
  void Zoom(double Steps);
  // The font a zoom waited for, taken with the page shown.
  void TakeWantedFont();
  // Font within the zoom's bounds, in the unit the browser's own font was set in; nothing when it
  // is already.
  std::optional<QFont> WithinZoom(const QFont& Font) const;
  // The verdict on the prepared page: decided a moment ago, kept, or waited for a short while.
  std::optional<HelpLayoutVerdict> PreparedVerdict(bool Wait);
  void VerdictCame(const QByteArray& Key, const HelpLayoutVerdict& Verdict);
  // The page written again for the zoom and width now shown, once its verdict lets it.
  void FollowZoom();
  void ShowAgainKeepingPlace();
  int CharacterAtTop() const;
  void ScrollToCharacter(int Place);
  QVariant NotFoundPage(const QUrl& Name) const;
  QVariant TooLargePage(const QUrl& Name) const;
  QVariant CheckingPage(const QUrl& Name) const;
  QVariant NotCheckedPage(const QUrl& Name) const;

  // Shared with the window: Qt may still lay the page out, and ask for its pictures, while the
  // window is being taken apart.
  std::shared_ptr<const ChmFile> File;
  std::uint32_t Lcid;         // the file's locale, for pages that declare no charset
  bool OwnPageShown = false;  // the not-found, too-large, checking or not-checked page
  bool ReadingAgain = false;  // within the reload of a page asked for again
  bool Resizing = false;      // within a resize of the view
  bool TakingFont = false;    // within the setting of the font a zoom waited for
  // The font of a zoom that waits for the page written for it, or its check; pages are prepared
  // for it meanwhile.
  std::optional<QFont> WantedFont;
  double OwnPt = 0;           // the font's size the browser started with, 0 when set in px
  double OwnPx = 16;
  HelpPage Shown;             // the page shown
  std::shared_ptr<HelpPagePictures> Pictures;  // of the page shown
  HelpLayoutCheck* Checker = nullptr;  // child
  struct Prepared {
    std::string Path;
    double FontPx = 0;
    double WidthPx = 0;         // what the page's percentages were written for, where it has any
    HelpLayoutRequest Setting;  // it was prepared in
    HelpPage Page;
    HelpLayoutQuestion Question;  // for its verdict; empty when the sanitizer refused it
    std::shared_ptr<HelpPagePictures> Pictures;  // read as the sanitizer measured them
  };
  struct Preparing {
    std::string Path;
    QUrl Url;
    double FontPx = 0;
    double WidthPx = 0;
    HelpLayoutRequest Setting;
    bool Zoom = false;  // the page is shown; only the font or width changed

    bool Same(const Preparing& Other) const {
      return Path == Other.Path && FontPx == Other.FontPx && WidthPx == Other.WidthPx && Setting == Other.Setting;
    }
  };
  static Prepared PreparePage(const std::shared_ptr<const ChmFile>& Chm, std::uint32_t Lcid, const Preparing& Page, double MaxFontPx,
                              const std::function<void()>& WhileSanitizing);
  std::optional<Preparing> Wanted;   // the page to prepare next, or being prepared
  std::optional<Preparing> Running;  // the page being prepared
  std::future<Prepared> Job;         // preparing it
  std::uint64_t Launched = 0;        // jobs
  std::optional<Prepared> Ready;             // the page last sanitized
  std::optional<HelpLayoutVerdict> Verdict;  // on the page shown
  std::optional<std::pair<QByteArray, HelpLayoutVerdict>> Decided;  // the verdict that came last
  struct Wait {
    QByteArray Key;
    QUrl Url;
    bool Zoom = false;   // the page is shown; only the font changed
    bool Again = false;  // asked again, its first check having ended without an answer
  };
  std::optional<Wait> Awaited;  // the page whose verdict the window waits for
};

class HelpWindow final : public QWidget {
 public:
  explicit HelpWindow(std::unique_ptr<ChmFile> Opened);
  ~HelpWindow() override;

  // The topic that Context maps to, or a page that says it was not found; then the window comes
  // to the front.
  void ShowContext(std::uint32_t Context);
  // A topic by its path inside the file ("/html/start.htm", "html/start.htm#part").
  void ShowTopic(const std::string& Topic);
  void BringToFront();

  const ChmFile& File() const { return *Chm; }
  HelpBrowser& Browser() { return *View; }

 protected:
  void changeEvent(QEvent* Event) override;

 private:
  // The page URL of a mapped topic, or nothing when the file does not hold it.
  std::optional<QUrl> TopicUrl(const std::string& Topic) const;
  void GoHome();
  void UpdateButtons();
  // The buttons and the window's own page in the program's current language.
  void FollowLanguage();

  std::shared_ptr<const ChmFile> Chm;  // the browser holds it too
  ChmContextMap Map;
  ChmSystemInfo System;
  HelpBrowser* View = nullptr;   // child
  QToolButton* BackButton = nullptr;
  QToolButton* ForwardButton = nullptr;
  QToolButton* HomeButton = nullptr;
};

// The page that says a context number has no topic, as a URL the browser shows; Topic is the
// mapped path when the file maps the number to a page it does not hold (or too long a path),
// shortened to kMaxEchoedTopicLength characters.
QUrl TopicNotFoundUrl(std::uint32_t Context, const std::string& Topic = {});

}  // namespace tavrix
