// The help window of one compiled help file: a parentless top-level window with back, forward and
// home buttons over a browser that reads the file's pages, pictures and style sheets from the file
// itself. Our help control keeps one per file and shows every topic of that file in it.
#pragma once

#include <QDesktopServices>
#include <QTextBrowser>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "help/ChmContextMap.h"
#include "help/ChmFile.h"

class QToolButton;

namespace tavrix {

// Pages of the file have URLs "chm:/html/start.htm"; relative links resolve against them.
inline constexpr const char* kHelpPageScheme = "chm";

class HelpBrowser final : public QTextBrowser {
 public:
  HelpBrowser(const ChmFile& File, std::uint32_t Lcid, QWidget* Parent);

  // Called with the target file (as written in the link) and topic of a link into another help file.
  std::function<void(const std::string& File, const std::string& Topic)> OnOtherFileLink;
  // Web and mail links leave the help file for the desktop's programs.
  std::function<void(const QUrl&)> OpenExternal = [](const QUrl& Url) { QDesktopServices::openUrl(Url); };

  QVariant loadResource(int Type, const QUrl& Name) override;

 protected:
  void doSetSource(const QUrl& Name, QTextDocument::ResourceType Type) override;

 private:
  QUrl Resolved(const QUrl& Name) const;
  QVariant NotFoundPage(const QUrl& Name) const;

  const ChmFile& File;  // the window's file; outlives the browser
  std::uint32_t Lcid;   // the file's locale, for pages that declare no charset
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
  const ChmContextMap& ContextMap() const { return Map; }

 private:
  // The page URL of a mapped topic, or nothing when the file does not hold it.
  std::optional<QUrl> TopicUrl(const std::string& Topic) const;
  void GoHome();
  void UpdateButtons();

  std::unique_ptr<ChmFile> Chm;  // owned; the browser reads from it
  ChmContextMap Map;
  ChmSystemInfo System;
  HelpBrowser* View = nullptr;   // child
  QToolButton* BackButton = nullptr;
  QToolButton* ForwardButton = nullptr;
  QToolButton* HomeButton = nullptr;
};

// The page that says a context number has no topic, as a URL the browser shows; Topic is the
// mapped path when the file maps the number to a page it does not hold.
QUrl TopicNotFoundUrl(std::uint32_t Context, const std::string& Topic = {});

}  // namespace tavrix
