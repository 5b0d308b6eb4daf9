// Our help control: help paths are parsed here, each help file gets one window, and the context
// number picks the topic through the file's own context map.
#include "help/HtmlHelpControl.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cctype>

#include "help/ChmFile.h"
#include "help/HelpText.h"
#include "help/HelpWindow.h"
#include "model/plv_var.h"

namespace tavrix {
namespace {

constexpr std::array<std::string_view, 2> kTargetPrefixes = {"mk:@MSITStore:", "ms-its:"};

struct OpenWindow {
  QString File;                 // the canonical path of its help file
  QPointer<HelpWindow> Window;  // null once something else deleted it
};

std::vector<OpenWindow>& Registry() {
  static std::vector<OpenWindow> windows;
  std::erase_if(windows, [](const OpenWindow& open) { return open.Window.isNull(); });
  return windows;
}

bool StartsWithNoCase(std::string_view Text, std::string_view Prefix) {
  return Text.size() >= Prefix.size() &&
         std::equal(Prefix.begin(), Prefix.end(), Text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Where a help path's file name ends: after the last ".chm" that "::", ">" or the end follows; 0
// when no name of that kind is there.
std::size_t HelpFileNameEnd(std::string_view Target) {
  constexpr std::string_view kExtension = ".chm";
  for (std::size_t end = Target.size(); end >= kExtension.size(); --end) {
    const std::string_view rest = Target.substr(end);
    if (StartsWithNoCase(Target.substr(end - kExtension.size()), kExtension) &&
        (rest.empty() || rest.starts_with("::") || rest.starts_with('>')))
      return end;
  }
  return 0;
}

HelpWindowHandle HandleOf(const HelpWindow* Window) { return reinterpret_cast<HelpWindowHandle>(Window); }

HelpWindow* ShowInFileWindow(const std::string& File, const std::string& Topic);

// The window of the help file at Path, opened when there is none yet; null when the file is
// missing or cannot be read as a help file.
HelpWindow* WindowForFile(const std::string& Path) {
  if (Path.empty()) return nullptr;
  const QString canonical = QFileInfo(QString::fromStdString(Path)).canonicalFilePath();
  if (canonical.isEmpty()) return nullptr;
  auto& windows = Registry();
  const auto open = std::find_if(windows.begin(), windows.end(),
                                 [&](const OpenWindow& w) { return w.File == canonical; });
  if (open != windows.end()) return open->Window;
  auto file = ChmFile::Open(canonical.toStdString());
  if (!file) return nullptr;
  auto* window = new HelpWindow(std::move(file));
  window->Browser().OnOtherFileLink = [Folder = QFileInfo(canonical).absolutePath()](
                                          const std::string& Other, const std::string& Topic) {
    // A link names another file of the same help set; it sits beside this one.
    const QString name = QFileInfo(QString::fromStdString(Other).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    ShowInFileWindow((Folder + QLatin1Char('/') + name).toStdString(), Topic);
  };
  windows.push_back({canonical, window});
  return window;
}

HelpWindow* ShowInFileWindow(const std::string& File, const std::string& Topic) {
  HelpWindow* window = WindowForFile(File);
  if (window) window->ShowTopic(Topic);
  return window;
}

// The box that tells why a help file shows nothing: like the desktop's control, ours does not
// leave a help request unanswered.
void ReportUnopenedFile(const std::string& File) {
  const bool missing = !QFileInfo::exists(QString::fromStdString(File));
  std::string text = SelectLanguageText("Die Hilfedatei kann nicht geöffnet werden:\n", "The help file cannot be opened:\n");
  text += File + "\n\n";
  text += missing ? SelectLanguageText("Sie existiert nicht.", "It does not exist.")
                  : SelectLanguageText("Sie ist nicht lesbar, beschädigt oder keine Hilfedatei.",
                                       "It is unreadable, damaged or not a help file.");
  HelpMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

HelpWindowHandle ShowContext(const std::string& Target, std::uintptr_t Data) {
  const std::string file = ParseHelpTarget(Target).File;
  HelpWindow* window = WindowForFile(file);
  if (!window) {
    // No file at all means the program has no help file: nothing to say then.
    if (!file.empty()) ReportUnopenedFile(file);
    return 0;
  }
  // The hook passes a 32-bit context number; the map's numbers are 32-bit too.
  window->ShowContext(static_cast<std::uint32_t>(Data));
  return HandleOf(window);
}

void CloseAll() {
  // Deleted now rather than later: the program may end right after this call.
  std::vector<OpenWindow> windows;
  windows.swap(Registry());
  for (OpenWindow& open : windows) delete open.Window.data();
}

}  // namespace

HelpTarget ParseHelpTarget(std::string_view Target) {
  for (std::string_view prefix : kTargetPrefixes)
    if (StartsWithNoCase(Target, prefix)) {
      Target.remove_prefix(prefix.size());
      break;
    }
  // A folder's name may hold "::" or ">" on Linux: only what follows the file's own name splits.
  const std::size_t nameEnd = HelpFileNameEnd(Target);
  HelpTarget target;
  if (const std::size_t window = Target.rfind('>'); window != std::string_view::npos && window >= nameEnd) {
    target.Window = Target.substr(window + 1);
    Target = Target.substr(0, window);
  }
  const std::size_t topic = Target.find("::", nameEnd);
  target.File = Target.substr(0, topic);
  if (topic != std::string_view::npos) target.Topic = Target.substr(topic + 2);
  return target;
}

HelpWindowHandle HtmlHelp(QWidget*, const std::string& Target, unsigned Command, std::uintptr_t Data) {
  switch (Command) {
    case HH_HELP_CONTEXT: return ShowContext(Target, Data);
    case HH_CLOSE_ALL: CloseAll(); return 0;
    default: return 0;
  }
}

std::vector<HelpWindow*> OpenHelpWindows() {
  std::vector<HelpWindow*> windows;
  for (const OpenWindow& open : Registry()) windows.push_back(open.Window);
  return windows;
}

HelpWindow* HelpWindowOf(HelpWindowHandle Handle) {
  for (HelpWindow* window : OpenHelpWindows())
    if (HandleOf(window) == Handle) return window;
  return nullptr;
}

}  // namespace tavrix
