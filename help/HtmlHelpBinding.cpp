// The run-time binding of our help control to chmlib.
#include "help/HtmlHelpBinding.h"

#include <dlfcn.h>

#include <array>
#include <cstdlib>

#include "help/HelpText.h"
#include "platform/SystemFacts.h"

namespace tavrix {

void* HtmlHelpControlHandle = nullptr;
THtmlHelpProc HtmlHelpProcA = nullptr;
THtmlHelpProc HtmlHelpProcW = nullptr;
THtmlHelpProc HtmlHelpProc = nullptr;
bool HtmlHelpAutoLoad = true;
std::string HtmlHelpLibraryName = "libchm.so.1";

namespace {

// What our control calls of chmlib; without all of them it cannot show a topic.
constexpr std::array<const char*, 4> kControlExports{
    "chm_open", "chm_close", "chm_resolve_object", "chm_retrieve_object"};
static_assert(kControlExports.size() == 4);

bool HasControlExports(void* Library) {
  for (const char* name : kControlExports)
    if (dlsym(Library, name) == nullptr) return false;
  return true;
}

std::string RegisteredPath() {
  const char* value = std::getenv(HtmlHelpLibraryVariable);
  if (value == nullptr) return {};
  std::string path = ExpandEnvironment(value);
  if (!path.empty() && !FileExistsNotFolderW(path)) path.clear();
  return path;
}

}  // namespace

std::string GetHtmlHelpControlPath() {
  std::string path = RegisteredPath();
  if (!path.empty()) return path;
  for (std::string folder : LibraryFolders()) {
    StripTrailingW(folder, '/');
    if (FileExistsNotFolderW(folder + "/" + HtmlHelpLibraryName)) return folder + "/" + HtmlHelpLibraryName;
  }
  return SystemFolder() + "/" + HtmlHelpLibraryName;
}

void LoadHtmlHelpControl() {
  if (HtmlHelpControlHandle != nullptr) return;
  void* library = dlopen(HtmlHelpLibraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const std::string path = GetHtmlHelpControlPath();
    if (FileExistsNotFolderW(path)) library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (library == nullptr) return;
  HtmlHelpControlHandle = library;
  // Our control runs in this process; the library only has to offer what it reads files with.
  const THtmlHelpProc entry = HasControlExports(library) ? &HtmlHelp : nullptr;
  HtmlHelpProcA = entry;
  HtmlHelpProcW = entry;
  HtmlHelpProc = entry;
}

void UnloadHtmlHelpControl() {
  if (HtmlHelpControlHandle == nullptr) return;
  dlclose(HtmlHelpControlHandle);
  HtmlHelpProcA = nullptr;
  HtmlHelpProcW = nullptr;
  HtmlHelpProc = nullptr;
  HtmlHelpControlHandle = nullptr;
}

}  // namespace tavrix
