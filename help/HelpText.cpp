// Text, path and file routines of the help integration.
#include "help/HelpText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/SystemFacts.h"

namespace tavrix {

std::function<int(const std::string& Text, int Style)> HelpMessageBoxHook;

namespace {

constexpr const char* kWritableProbe = "$_Temp_$.$$$";

std::string WithoutTrailingSlashes(std::string Path) {
  StripTrailingW(Path, '/');
  return Path;
}

char LowerAscii(char Ch) { return Ch >= 'A' && Ch <= 'Z' ? static_cast<char>(Ch - 'A' + 'a') : Ch; }

// A folder of ours that nobody else may enter: not a link, owned by this user, mode 0700.
bool IsPrivateFolder(const std::string& Folder) {
  struct stat info {};
  if (lstat(Folder.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

std::string MakePrivateTempFolder(const std::string& Base) {
  const std::string own = Base + "/tavrix-" + std::to_string(geteuid());
  if ((mkdir(own.c_str(), 0700) == 0 || errno == EEXIST) && IsPrivateFolder(own)) return own;
  // Someone else's, a link or too open: a fresh folder that nobody can have planted.
  std::string pattern = own + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// The value of the environment variable named by Text[From, To), when it is set.
const char* VariableValue(const std::string& Text, std::size_t From, std::size_t To) {
  if (To <= From) return nullptr;
  return std::getenv(Text.substr(From, To - From).c_str());
}

}  // namespace

// [SECTION] Files and folders

bool FileExistsNotFolderW(const std::string& Name) {
  struct stat info {};
  return !Name.empty() && stat(Name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FolderExistsW(const std::string& Name) {
  const std::string folder = WithoutTrailingSlashes(Name);
  struct stat info {};
  return !folder.empty() && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFolderWritable(std::string Folder) {
  StripTrailingW(Folder, '/');
  // A name of this call's own: a probe left by a crash, one of a second start running now, or an
  // entry planted under the name is neither touched nor taken for the folder's answer.
  std::string probe = Folder + "/" + kWritableProbe + ".XXXXXX";
  const int fd = mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat made {};
  struct stat now {};
  // Removed only while the name still leads to our file; the answer stands even when it stays.
  if (fstat(fd, &made) == 0 && lstat(probe.c_str(), &now) == 0 && made.st_dev == now.st_dev &&
      made.st_ino == now.st_ino)
    unlink(probe.c_str());
  close(fd);
  return true;
}

int SetAttributes(const std::string& Name, int Attributes) {
  if (Attributes != 0) return EINVAL;
  // The checks and the change go to one file, whatever takes the name in between.
  const int fd = open(Name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info {};
  int result = fstat(fd, &info) == 0 ? 0 : errno;
  // Only a plain file of this user's with no other name: a link, a second name or another user's
  // file would hand some other file's rights away.
  if (result == 0 && (!S_ISREG(info.st_mode) || info.st_uid != geteuid() || info.st_nlink != 1)) result = EPERM;
  const std::string opened = "/proc/self/fd/" + std::to_string(fd);
  if (result == 0 && chmod(opened.c_str(), (info.st_mode & 07777) | S_IWUSR) != 0) result = errno;
  close(fd);
  return result;
}

// [SECTION] System folders and the program

std::string SystemFolder() {
  const std::vector<std::string> folders = LibraryFolders();
  for (const std::string& folder : folders)
    if (FolderExistsW(folder)) return WithoutTrailingSlashes(folder);
  return folders.empty() ? std::string() : WithoutTrailingSlashes(folders.front());
}

std::string TempFolder() {
  const std::string folder = TemporaryFolderPath();
  return FolderExistsW(folder) ? folder : "/tmp";
}

std::string PrivateTempFolder() {
  // Once per temporary folder: a fresh folder on every call would scatter the log.
  static std::string base;
  static std::string folder;
  const std::string now = TempFolder();
  if (now != base || !IsPrivateFolder(folder)) {
    base = now;
    folder = MakePrivateTempFolder(now);
  }
  return folder;
}

std::string ModuleFileName() { return ProgramFilePath(); }

std::string ExpandEnvironment(const std::string& Text) {
  std::string out;
  std::size_t k = 0;
  while (k < Text.size()) {
    const std::size_t open = Text.find('%', k);
    const std::size_t close = open == std::string::npos ? open : Text.find('%', open + 1);
    const char* value = close == std::string::npos ? nullptr : VariableValue(Text, open + 1, close);
    if (value == nullptr) {
      // Not a reference: this "%" stays, and the search goes on after it.
      const std::size_t end = open == std::string::npos ? Text.size() : open + 1;
      out.append(Text, k, end - k);
      k = end;
    } else {
      out.append(Text, k, open - k);
      out += value;
      k = close + 1;
    }
    if (out.size() > MaxExpandedLength) return {};
  }
  return out;
}

// [SECTION] Command line

int WideParamCount() {
  const std::vector<std::string>& items = CommandLine();
  int count = 0;
  for (std::size_t k = 1; k < items.size() && !items[k].empty(); ++k) ++count;
  return count;
}

std::string WideParamStr(int Index) {
  if (Index == 0) return ModuleFileName();
  const std::vector<std::string>& items = CommandLine();
  if (Index < 0 || static_cast<std::size_t>(Index) >= items.size()) return {};
  return items[static_cast<std::size_t>(Index)];
}

// [SECTION] Path parts

int LastDelimiterPosW(std::string_view Delimiters, std::string_view Text) {
  const std::size_t at = Text.find_last_of(Delimiters);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string ExtractFolderPartW(const std::string& Path) {
  return Path.substr(0, static_cast<std::size_t>(LastDelimiterPosW("/", Path)));
}

std::string ExtractNamePartW(const std::string& Path) {
  return Path.substr(static_cast<std::size_t>(LastDelimiterPosW("/", Path)));
}

// [SECTION] Text

void StripLeadingW(std::string& Text, char Ch) { Text.erase(0, Text.find_first_not_of(Ch)); }

void StripTrailingW(std::string& Text, char Ch) {
  const std::size_t last = Text.find_last_not_of(Ch);
  Text.erase(last == std::string::npos ? 0 : last + 1);
}

void StripBothW(std::string& Text, char Ch) {
  StripLeadingW(Text, Ch);
  StripTrailingW(Text, Ch);
}

void RemoveSuffixNoCase(std::string& Text, std::string_view Suffix) {
  if (Suffix.size() > Text.size()) return;
  const std::size_t from = Text.size() - Suffix.size();
  for (std::size_t k = 0; k < Suffix.size(); ++k)
    if (LowerAscii(Text[from + k]) != LowerAscii(Suffix[k])) return;
  Text.erase(from);
}

int WidePos(std::string_view Sub, std::string_view Text) {
  if (Sub.empty()) return 0;
  const std::size_t at = Text.find(Sub);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int ReplaceFirstWide(std::string& Text, std::string_view Find, std::string_view Replacement) {
  const int at = WidePos(Find, Text);
  if (at > 0) Text.replace(static_cast<std::size_t>(at - 1), Find.size(), Replacement);
  return at;
}

int ReplaceAllWide(std::string& Text, std::string_view Find, std::string_view Replacement) {
  int count = 0;
  if (WidePos(Find, Replacement) == 0) {
    while (ReplaceFirstWide(Text, Find, Replacement) > 0) ++count;
    return count;
  }
  // One pass that never looks into what it put in.
  std::size_t at = Text.find(Find);
  while (at != std::string::npos) {
    Text.replace(at, Find.size(), Replacement);
    ++count;
    at = Text.find(Find, at + Replacement.size());
  }
  return count;
}

void SlashesForBackslashes(std::string& Text) {
  for (char& ch : Text)
    if (ch == '\\') ch = '/';
}

std::string YesNoText(bool Flag) { return Flag ? "YES" : "NO"; }

// [SECTION] Message box

int HelpMessageBox(const std::string& Text, int Style) {
  if (HelpMessageBoxHook) return HelpMessageBoxHook(Text, Style);
  QMessageBox box((Style & 0xF0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon,
                  QGuiApplication::applicationDisplayName(), QString::fromStdString(Text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // paths in the text are never read as markup
  box.exec();
  return IDOK;
}

}  // namespace tavrix
