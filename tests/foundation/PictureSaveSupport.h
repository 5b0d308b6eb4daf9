// What the tests of picture saves share: a folder with an old picture and a link to it, saves as
// another user or in a mount namespace of their own whose outcome comes back through a pipe, disks
// made of images, failures put in place of system calls, and a saver traced and killed on entering
// a chosen system call.
#pragma once

#include <gtest/gtest.h>

#include <endian.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "foundation/BmpWriter.h"
#include "foundation/JpegWriter.h"
#include "foundation/PictureFile.h"
#include "foundation/jvHCopy.h"
#include "tests/ChildProcess.h"

namespace tavrix::test::PictureSave {

namespace fs = std::filesystem;
using test::InChild;
using test::ReceiveAll;
using test::Send;

inline std::vector<std::uint8_t> ReadBytes(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- pictures and the writers that save them ----------------------------------------------------

// Red grows with x, green with y and blue stays low: a flipped, mirrored or red/blue-swapped copy
// differs in every row or column.
inline QImage Gradient(int Width, int Height) {
  QImage picture(Width, Height, QImage::Format_RGB32);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) picture.setPixel(x, y, qRgb(10 + 40 * x % 240, 20 + 50 * y % 230, 5));
  return picture;
}

// Deterministic noise: it compresses badly, so the quality shows in the file size.
inline QImage Noise(int Width, int Height) {
  QImage picture(Width, Height, QImage::Format_RGB32);
  std::uint32_t state = 12345;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      state = state * 1664525u + 1013904223u;
      picture.setPixel(x, y, state >> 8);
    }
  return picture;
}

class FixedPictures final : public CaptureSource {
 public:
  QImage WindowImage() const override { return Window; }
  QImage ClientImage() const override { return Client; }
  QImage Window = Gradient(20, 12);  // the "window", frame included
  QImage Client = Gradient(7, 5);    // the "picture control"
};

struct Writer {
  const char* Name;                                                          // for messages
  HCopyResult (*Write)(const QImage& Picture, const std::string& FileName);  // the call under test
};

const Writer kWriters[] = {
    {"WriteBmp24", [](const QImage& p, const std::string& n) { return WriteBmp24(p, n); }},
    {"WriteJpeg", [](const QImage& p, const std::string& n) { return WriteJpeg(p, 98, n); }},
    {"SaveFormBitmap",
     [](const QImage& p, const std::string& n) {
       FixedPictures source;
       source.Window = p;
       return SaveFormBitmap(source, n);
     }},
    {"SaveImageJpeg",
     [](const QImage& p, const std::string& n) {
       FixedPictures source;
       source.Client = p;
       return SaveImageJpeg(source, n);
     }},
    {"SavePictureBitmap", [](const QImage& p, const std::string& n) { return SavePictureBitmap(p, n); }},
    {"SavePictureJpeg", [](const QImage& p, const std::string& n) { return SavePictureJpeg(p, n, 98); }},
};

// Lowers the process's file size limit for one test; a write past it fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t Bytes) {
    getrlimit(RLIMIT_FSIZE, &Saved);
    rlimit lowered = Saved;
    lowered.rlim_cur = Bytes;
    Active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, PreviousHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Active = false;  // the limit could be set

 private:
  rlimit Saved{};                          // the limit to restore
  void (*PreviousHandler)(int) = nullptr;  // SIGXFSZ's handler before; its default ends the process
};

// A test's own folder, made where Parent names, else in the system's folder for temporary files.
class PictureFolderTest : public testing::Test {
 protected:
  PictureFolderTest() = default;
  explicit PictureFolderTest(const std::string& Parent) : Dir(QString::fromStdString(Parent + "/tavrix-XXXXXX")) {}
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  std::string PathOf(const char* Name) const { return (Dir.path() + '/' + Name).toStdString(); }

  QTemporaryDir Dir;
};

// ---- replacing an existing picture -----------------------------------------------------------------

// Every picture write fails with Errno after half its bytes, as on a disk that fills up, and so
// does every reservation, after it has lengthened the file by half of what it asked for, as ext4
// leaves a reservation cut short.
class FailingWrites {
 public:
  explicit FailingWrites(int Errno) {
    PictureWriteHook = [Errno](int Descriptor, std::span<const std::uint8_t> Bytes) {
      const std::size_t half = Bytes.size() / 2;
      return ::write(Descriptor, Bytes.data(), half) == static_cast<ssize_t>(half) ? Errno : EIO;
    };
    PictureReserveHook = [Errno](int Descriptor, off_t Length) {
      struct stat info {};
      if (fstat(Descriptor, &info) != 0) return errno;
      const off_t half = info.st_size + (Length - info.st_size) / 2;
      return Length <= info.st_size || posix_fallocate(Descriptor, 0, half) == 0 ? Errno : EIO;
    };
  }
  ~FailingWrites() {
    PictureWriteHook = nullptr;
    PictureReserveHook = nullptr;
  }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
};

// An old picture in a folder of its own, "pics/old.pic", and a link "link.pic" to it beside the folder.
class ReplaceTest : public PictureFolderTest {
 protected:
  using PictureFolderTest::PictureFolderTest;
  void SetUp() override {
    PictureFolderTest::SetUp();
    ASSERT_TRUE(fs::create_directory(Pics));
    for (std::size_t i = 0; i < OldBytes.size(); ++i) OldBytes[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(Target, std::ios::binary).write(OldBytes.data(), static_cast<std::streamsize>(OldBytes.size()));
    fs::create_symlink("pics/old.pic", Link);
  }
  std::string OldContent() const { return std::string(OldBytes.begin(), OldBytes.end()); }
  std::string Content(const std::string& Name) const {
    const std::vector<std::uint8_t> bytes = ReadBytes(Name);
    return std::string(bytes.begin(), bytes.end());
  }
  static std::set<std::string> Entries(const std::string& Folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder)) names.insert(entry.path().filename());
    return names;
  }
  // The old picture, the link and nothing else are there, all as they were.
  void ExpectUntouched(const std::string& Context) const {
    EXPECT_EQ(Content(Target), OldContent()) << Context;
    EXPECT_EQ(Entries(Pics), std::set<std::string>{"old.pic"}) << Context;
    EXPECT_TRUE(fs::is_symlink(Link)) << Context;
    EXPECT_EQ(Entries(Dir.path().toStdString()), (std::set<std::string>{"link.pic", "pics"})) << Context;
  }

  std::string Pics = PathOf("pics");
  std::string Target = PathOf("pics/old.pic");
  std::string Link = PathOf("link.pic");
  std::array<char, 700> OldBytes{};  // less than every new picture, and below the lowered size limit
};

// ---- saving as another user, and in a mount namespace of its own --------------------------------
//
// CI runs as the superuser, whom rights do not bind. A case of another user runs in a child process
// that drops to an unprivileged user, and a case that mounts does so in a mount namespace of its
// own, so nothing of it reaches the machine. The child reports through a pipe; the parent checks.

// Who saves: the superuser, or the unprivileged user nobody, alone or also in the group users.
struct Saver {
  uid_t Uid;
  gid_t Gid;
  gid_t Group;       // the one supplementary group
  int Without = -1;  // a capability the superuser gives up, or -1
};
constexpr gid_t kUsers = 100;
constexpr Saver kRoot{0, 0, 0};
constexpr Saver kRootWithoutFsetid{0, 0, 0, CAP_FSETID};  // the system strips set-gid bits it gives outside its groups
constexpr Saver kNobody{65534, 65534, 65534};
constexpr Saver kNobodyInUsers{65534, 65534, kUsers};
constexpr uid_t kOtherUser = 1000;  // another user, who owns only the files made for them here
constexpr Saver kOther{kOtherUser, kOtherUser, kOtherUser};

// The files of one case: "pics/old.pic", a second name "pics/other.pic" beside it where the case
// makes one, and "link.pic" beside the folder, the link the picture is saved through.
struct Scene {
  std::string Pics;
  std::string Target;
  std::string Other;
  std::string Link;
  std::string Old;  // the old picture's bytes
};

// 0, or the errno of the first step of a set-up that failed.
inline int FirstError(std::initializer_list<int> Steps) {
  for (const int error : Steps)
    if (error != 0) return error;
  return 0;
}
inline int Owned(const std::string& Path, uid_t Uid, gid_t Gid, mode_t Mode) {
  return chown(Path.c_str(), Uid, Gid) == 0 && chmod(Path.c_str(), Mode) == 0 ? 0 : errno;
}
inline int Written(const std::string& Path, const std::string& Bytes) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out << Bytes;
  out.close();
  return out ? 0 : EIO;
}
// A tmpfs of two pages over the folder, the superuser's.
inline int SmallDisk(const Scene& S) {
  return mount("tmpfs", S.Pics.c_str(), "tmpfs", 0, "size=8k,mode=0755") == 0 ? 0 : errno;
}
// A small tmpfs over the folder, holding the old picture and room for one more page at most.
inline int FullDisk(const Scene& S) {
  if (const int error = SmallDisk(S); error != 0) return error;
  return Written(S.Target, S.Old);
}
// Writes Bytes to Path with a hole wherever a page of them is all zero; ENOTSUP where the file
// system keeps no holes.
inline int WrittenSparse(const std::string& Path, const std::string& Bytes) {
  constexpr std::size_t kPage = 4096;
  const int file = open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return errno;
  int error = 0;
  for (std::size_t at = 0; at < Bytes.size() && error == 0; at += kPage) {
    const std::string_view page = std::string_view(Bytes).substr(at, kPage);
    if (page.find_first_not_of('\0') == std::string_view::npos) continue;
    if (pwrite(file, page.data(), page.size(), static_cast<off_t>(at)) != static_cast<ssize_t>(page.size())) error = EIO;
  }
  struct stat info {};
  if (error == 0 && ftruncate(file, static_cast<off_t>(Bytes.size())) != 0) error = errno;
  if (error == 0 && (fstat(file, &info) != 0 || info.st_blocks * 512 >= info.st_size)) error = ENOTSUP;
  close(file);
  return error;
}

// Entries, a folder's sorted names one a line, with Name added in its place.
inline std::string WithEntry(const std::string& Entries, const std::string& Name) {
  std::set<std::string> names{Name};
  std::istringstream lines(Entries);
  for (std::string line; std::getline(lines, line);) names.insert(line);
  std::string sorted;
  for (const std::string& name : names) sorted += name + "\n";
  return sorted;
}

// What the files look like, taken where they can be seen (in the child, inside its namespace).
struct Look {
  std::string Target;   // the picture's bytes, read through its name
  std::string Other;    // the bytes of the second name; empty where there is none
  std::string Entries;  // the folder's names, sorted, one a line
  std::string Link;     // what link.pic points to; empty when it is no link
  std::string Attributes;  // the picture's extended attributes, its ACL among them: name=value lines
  std::uint64_t Inode = 0;
  std::uint32_t Uid = 0, Gid = 0, Mode = 0;
};

// The extended attributes of Path, sorted by name, one "name=value" a line.
inline std::string AttributesOf(const std::string& Path) {
  std::string names(65536, '\0');
  const ssize_t length = listxattr(Path.c_str(), names.data(), names.size());
  if (length <= 0) return {};
  names.resize(static_cast<std::size_t>(length));
  std::set<std::string> sorted;
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) sorted.insert(names.c_str() + at);
  std::string lines;
  for (const std::string& name : sorted) {
    std::string value(65536, '\0');
    const ssize_t size = getxattr(Path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    lines += name + "=" + value + "\n";
  }
  return lines;
}

inline Look LookAt(const Scene& S) {
  const auto read = [](const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  Look look;
  look.Target = read(S.Target);
  look.Other = read(S.Other);
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(S.Pics)) names.insert(entry.path().filename());
  for (const std::string& name : names) look.Entries += name + "\n";
  std::error_code error;
  if (fs::is_symlink(S.Link, error)) look.Link = fs::read_symlink(S.Link, error);
  look.Attributes = AttributesOf(S.Target);
  struct stat info {};
  if (stat(S.Target.c_str(), &info) == 0) {
    look.Inode = info.st_ino;
    look.Uid = info.st_uid;
    look.Gid = info.st_gid;
    look.Mode = info.st_mode & 07777;
  }
  return look;
}

// What a child sends back: its set-up's failure, or the save's result with the files before and after.
struct ChildReport {
  std::string SetUpFailure;  // what could not be done; empty when the save ran
  bool Ended = false;        // the saving process ended before it reported, killed by a signal
  bool Ok = false;
  int Errno = 0;
  std::string Kept;          // where the save left the old picture's copy
  std::string CopyPlace;     // the folder where no copy of the old picture could be made
  std::string Error;         // the save's reason, in English
  Look Before, After;
};

// Length-prefixed fields, written and read in one order.
struct Wire {
  std::string Bytes;
  std::size_t At = 0;
  template <class T> void Put(const T& Value) { Bytes.append(reinterpret_cast<const char*>(&Value), sizeof Value); }
  void Put(const std::string& Text) {
    Put(Text.size());
    Bytes += Text;
  }
  void Put(const Look& L) {
    for (const std::string* text : {&L.Target, &L.Other, &L.Entries, &L.Link, &L.Attributes}) Put(*text);
    Put(L.Inode), Put(L.Uid), Put(L.Gid), Put(L.Mode);
  }
  template <class T> bool Get(T& Value) {
    if (Bytes.size() - At < sizeof Value) return false;
    std::memcpy(&Value, Bytes.data() + At, sizeof Value);
    At += sizeof Value;
    return true;
  }
  bool Get(std::string& Text) {
    std::size_t size = 0;
    if (!Get(size) || Bytes.size() - At < size) return false;
    Text = Bytes.substr(At, size);
    At += size;
    return true;
  }
  bool Get(Look& L) {
    return Get(L.Target) && Get(L.Other) && Get(L.Entries) && Get(L.Link) && Get(L.Attributes) && Get(L.Inode) && Get(L.Uid) &&
           Get(L.Gid) && Get(L.Mode);
  }
};

// Takes Capability from the process's sets for good; false with errno set where it cannot.
inline bool GiveUp(int Capability) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, sets) != 0) return false;
  __user_cap_data_struct& set = sets[CAP_TO_INDEX(Capability)];
  for (std::uint32_t* bits : {&set.effective, &set.permitted, &set.inheritable}) *bits &= ~CAP_TO_MASK(Capability);
  return syscall(SYS_capset, &header, sets) == 0;
}

// Drops the process to Who for good; false with errno set where it cannot.
inline bool Become(const Saver& Who) {
  if (Who.Without >= 0) return test::DropToUser(Who.Uid, Who.Gid, Who.Group) && GiveUp(Who.Without);
  return Who.Uid == 0 || test::DropToUser(Who.Uid, Who.Gid, Who.Group);
}

// What the saving program does with SIGXFSZ, which a write past its file size limit raises.
enum class SizeSignal : std::uint8_t {
  Ignored,  // ignores it
  Default,  // leaves it to end the program
  Caught,   // has a handler of its own
  Blocked,  // holds it back
};

inline void IgnoreSizeSignal(int) {}

// Blocks or unblocks SIGXFSZ for the calling thread; false with errno set where it cannot.
inline bool MaskSizeSignal(int How) {
  sigset_t size;
  sigemptyset(&size);
  sigaddset(&size, SIGXFSZ);
  return pthread_sigmask(How, &size, nullptr) == 0;
}

// Sets up SIGXFSZ as Signal asks; false with errno set where it cannot.
inline bool SetUpSizeSignal(SizeSignal Signal) {
  if (Signal == SizeSignal::Blocked) return MaskSizeSignal(SIG_BLOCK);
  struct sigaction action {};
  action.sa_handler = Signal == SizeSignal::Ignored ? SIG_IGN : Signal == SizeSignal::Caught ? IgnoreSizeSignal : SIG_DFL;
  return sigaction(SIGXFSZ, &action, nullptr) == 0;
}

// Saves Bytes through Name as Who, with the file size limit SizeLimit (0: none) and SIGXFSZ set up
// as Signal asks, in a child of its own: a user once dropped to stays there. The result, or a
// failure of the drop; a save that ends the child, or leaves it a SIGXFSZ that ends it once let
// through, is reported as such.
inline ChildReport SaveAs(const Saver& Who, rlim_t SizeLimit, const std::string& Name, const std::string& Bytes,
                   SizeSignal Signal = SizeSignal::Ignored) {
  Wire wire;
  wire.Bytes = InChild([&] {
    Wire out;
    if (!Become(Who)) {
      out.Put(std::string("dropping to user ") + std::to_string(Who.Uid) + ": " + std::strerror(errno));
      return out.Bytes;
    }
    if (SizeLimit != 0) {
      if (!SetUpSizeSignal(Signal)) {
        out.Put(std::string("setting up SIGXFSZ: ") + std::strerror(errno));
        return out.Bytes;
      }
      const rlimit limit{SizeLimit, RLIM_INFINITY};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        out.Put(std::string("lowering the file size limit: ") + std::strerror(errno));
        return out.Bytes;
      }
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
    const HCopyResult result = WritePictureFile(Name, bytes);
    if (Signal == SizeSignal::Blocked) MaskSizeSignal(SIG_UNBLOCK);
    out.Put(std::string());
    out.Put(result.Ok);
    out.Put(result.Errno);
    out.Put(result.Kept);
    out.Put(result.CopyPlace);
    out.Put(result.Error);
    return out.Bytes;
  });
  ChildReport report;
  if (wire.Bytes.empty()) {
    report.Ended = true;
    return report;
  }
  if (!wire.Get(report.SetUpFailure)) report.SetUpFailure = "the saving child's report is cut short";
  if (report.SetUpFailure.empty() && !(wire.Get(report.Ok) && wire.Get(report.Errno) && wire.Get(report.Kept) &&
                                       wire.Get(report.CopyPlace) && wire.Get(report.Error)))
    report.SetUpFailure = "the saving child's report is cut short";
  return report;
}

// One case of saving over a picture: its files are made by the superuser in a child process, in a
// mount namespace of that child's own where it mounts; then Who saves the new picture through the
// link, and the child looks at the files before and after.
struct OverwriteCase {
  const char* Name;                // for messages
  int (*Arrange)(const Scene& S);  // the files before the save, made as the superuser; 0 or an errno
  bool Mounts;                     // Arrange mounts: the child takes a mount namespace of its own
  Saver Who;                       // who saves
  rlim_t SizeLimit;                // the saver's file size limit, bytes; 0 for none
  int Errno;                       // the save's failure; 0: it succeeds
  bool SameFile;                   // the picture is written into its own file, not replaced
};

inline ChildReport RunCase(const OverwriteCase& Case, const Scene& S, const std::string& NewBytes, SizeSignal Signal) {
  Wire wire;
  wire.Bytes = InChild([&] {
    Wire out;
    const auto fail = [&](const char* Step, int Error) {
      out.Put(std::string(Step) + ": " + std::strerror(Error));
      return out.Bytes;
    };
    if (Case.Mounts) {
      if (unshare(CLONE_NEWNS) != 0) return fail("a mount namespace of its own (unshare)", errno);
      // Nothing mounted here may reach the machine's own namespace.
      if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return fail("private mounts", errno);
    }
    if (const int error = Case.Arrange(S); error != 0) return fail("making the files", error);
    const Look before = LookAt(S);
    const ChildReport saved = SaveAs(Case.Who, Case.SizeLimit, S.Link, NewBytes, Signal);
    out.Put(saved.SetUpFailure);
    out.Put(saved.Ended);
    out.Put(saved.Ok);
    out.Put(saved.Errno);
    out.Put(saved.Kept);
    out.Put(saved.CopyPlace);
    out.Put(saved.Error);
    out.Put(before);
    out.Put(LookAt(S));
    return out.Bytes;
  });
  ChildReport report;
  if (!wire.Get(report.SetUpFailure)) report.SetUpFailure = "the child sent nothing";
  if (report.SetUpFailure.empty() &&
      !(wire.Get(report.Ended) && wire.Get(report.Ok) && wire.Get(report.Errno) && wire.Get(report.Kept) &&
        wire.Get(report.CopyPlace) && wire.Get(report.Error) && wire.Get(report.Before) && wire.Get(report.After)))
    report.SetUpFailure = "the child's report is cut short";
  return report;
}

// Saving over the old picture, each case on a fresh copy of it in a child process.
class OverwriteTest : public ReplaceTest {
 public:
  using ReplaceTest::ReplaceTest;
  // What Picture holds, for messages: its length, and how many of its bytes are those of the old
  // picture and how many those of the new one at their places.
  std::string Mixture(const std::string& Picture) const {
    std::size_t old = 0, fresh = 0;
    for (std::size_t i = 0; i < Picture.size(); ++i) {
      old += i < OldPicture.size() && Picture[i] == OldPicture[i] ? 1 : 0;
      fresh += i < NewBytes.size() && Picture[i] == NewBytes[i] ? 1 : 0;
    }
    return std::to_string(Picture.size()) + " bytes, " + std::to_string(old) + " as the old picture's, " +
           std::to_string(fresh) + " as the new one's";
  }

 protected:
  void SetUp() override {
    ReplaceTest::SetUp();
    // The unprivileged saver must reach the folder.
    fs::permissions(Dir.path().toStdString(), fs::perms(0755));
    OldPicture = OldContent();
    // The savers' cache folder, never the machine's: a save writes nothing there.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    SavedCache = cache != nullptr ? std::optional<std::string>(cache) : std::nullopt;
    ASSERT_TRUE(fs::create_directory(Cache));
    fs::permissions(Cache, fs::perms(01777));
    setenv("XDG_CACHE_HOME", Cache.c_str(), 1);
  }
  void TearDown() override {
    if (SavedCache) {
      setenv("XDG_CACHE_HOME", SavedCache->c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
    ReplaceTest::TearDown();
  }

  // What a save left in the cache folder, which is emptied.
  std::set<std::string> CopiesLeft() const {
    std::set<std::string> copies;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Cache))
      if (!entry.is_directory()) copies.insert(entry.path());
    for (const fs::directory_entry& entry : fs::directory_iterator(Cache)) fs::remove_all(entry.path());
    return copies;
  }

  // Runs every case and checks the save's outcome and the files after it: the new picture or the
  // old one byte for byte, owner, group, rights, ACL and extended attributes as they were, no file
  // left beside the picture, a second name showing what the picture's own name shows, the link
  // still a link. Signal: what the saver does with SIGXFSZ.
  void Check(std::span<const OverwriteCase> Cases, SizeSignal Signal = SizeSignal::Ignored) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
    std::string notRun;
    for (const OverwriteCase& c : Cases) {
      // Each case starts from the old picture alone, the superuser's, in a folder of its own.
      fs::remove_all(Pics);
      ASSERT_TRUE(fs::create_directory(Pics));
      ASSERT_EQ(Written(Target, OldPicture), 0);
      const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
      const ChildReport r = RunCase(c, scene, NewBytes, Signal);
      if (!r.SetUpFailure.empty()) {
        notRun += std::string("\n  ") + c.Name + ": " + r.SetUpFailure;
        continue;
      }
      EXPECT_FALSE(r.Ended) << c.Name << ": the save ended the program";
      EXPECT_EQ(r.Ok, c.Errno == 0) << c.Name << ": errno " << r.Errno;
      EXPECT_EQ(r.Errno, c.Errno) << c.Name << ": " << std::strerror(r.Errno);
      EXPECT_EQ(r.Before.Target, OldPicture) << c.Name;
      EXPECT_TRUE(r.After.Target == (c.Errno == 0 ? NewBytes : OldPicture)) << c.Name << ": " << Mixture(r.After.Target);
      EXPECT_EQ(r.After.Uid, r.Before.Uid) << c.Name;
      EXPECT_EQ(r.After.Gid, r.Before.Gid) << c.Name;
      EXPECT_EQ(r.After.Mode, r.Before.Mode) << c.Name << std::oct << ": " << r.After.Mode << " for " << r.Before.Mode;
      EXPECT_EQ(r.After.Entries, r.Before.Entries) << c.Name;
      EXPECT_EQ(r.After.Attributes, r.Before.Attributes) << c.Name;
      if (!r.Before.Other.empty()) {
        EXPECT_TRUE(r.After.Other == r.After.Target) << c.Name;
      }
      EXPECT_EQ(r.After.Link, "pics/old.pic") << c.Name;
      // A failed save leaves the old picture's file in its place.
      EXPECT_EQ(r.After.Inode == r.Before.Inode, c.SameFile || c.Errno != 0) << c.Name;
      EXPECT_TRUE(CopiesLeft().empty()) << c.Name << ": a file is left in the cache folder";
    }
    if (!notRun.empty()) GTEST_SKIP() << "cases that could not run here:" << notRun;
  }

  std::string OldPicture;                          // the picture each case starts from
  std::string NewBytes = std::string(20000, 'n');  // more than the old picture and the full disk's room
  std::string Cache = PathOf("cache");             // the savers' cache folder
  std::optional<std::string> SavedCache;           // XDG_CACHE_HOME before the test
};

// ---- ACLs, extended attributes, disk images and mount namespaces of their own -------------------

// One entry of a POSIX ACL as the system keeps it in system.posix_acl_access.
struct AclEntry {
  std::uint16_t Tag;     // whose rights: the owner, a user, the group, the mask, the others
  std::uint16_t Rights;  // rwx as 4, 2, 1
  std::uint32_t Id;      // the user's id where Tag names one, else kAclNoId
};
constexpr std::uint16_t kAclOwner = 0x01, kAclUser = 0x02, kAclGroup = 0x04, kAclMask = 0x10, kAclOthers = 0x20;
constexpr std::uint32_t kAclNoId = 0xFFFFFFFF;

// The owner reads and writes, the group reads, the other user reads and writes, the others nothing;
// the version, then the entries sorted by tag and id, in the machine's byte order.
inline std::string SharedAcl() {
  constexpr AclEntry kEntries[] = {{kAclOwner, 6, kAclNoId}, {kAclUser, 6, kOtherUser}, {kAclGroup, 4, kAclNoId},
                                   {kAclMask, 6, kAclNoId},  {kAclOthers, 0, kAclNoId}};
  std::string bytes;
  const auto put = [&bytes](auto Value) { bytes.append(reinterpret_cast<const char*>(&Value), sizeof Value); };
  put(std::uint32_t{2});
  for (const AclEntry& entry : kEntries) put(entry.Tag), put(entry.Rights), put(entry.Id);
  return bytes;
}

inline int Attribute(const std::string& Path, const char* Name, const std::string& Value) {
  return setxattr(Path.c_str(), Name, Value.data(), Value.size(), 0) == 0 ? 0 : errno;
}

// Gives the folder Path the inode flag Flag (chattr: FS_APPEND_FL +a, FS_IMMUTABLE_FL +i); 0 or the
// errno.
inline int FlaggedFolder(const std::string& Path, int Flag) {
  const int folder = open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  int flags = 0;
  int error = ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 ? 0 : errno;
  flags |= Flag;
  if (error == 0 && ioctl(folder, FS_IOC_SETFLAGS, &flags) != 0) error = errno;
  close(folder);
  return error;
}
// Makes the folder Path take new entries but let none be renamed or removed (chattr +a); 0 or the
// errno.
inline int AppendOnlyFolder(const std::string& Path) { return FlaggedFolder(Path, FS_APPEND_FL); }

// An image of Megabytes made by the command Make (a mkfs and its options) and mounted over the
// folder; 0, or ENOENT where it cannot be made or mounted here.
inline int LoopDisk(const Scene& S, const char* Make, int Megabytes) {
  const std::string image = S.Pics + ".image";
  const int file = open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0 || ftruncate(file, off_t{Megabytes} << 20) != 0) return errno;
  close(file);
  const std::string command = std::string(Make) + " '" + image + "' >/dev/null 2>&1 && mount -o loop '" + image +
                              "' '" + S.Pics + "' 2>/dev/null";
  return std::system(command.c_str()) == 0 ? 0 : ENOENT;
}

// A FUSE file system over the folder (bindfs, open to every user, with the inode numbers of the
// folder it shows), showing a folder beside it; 0, or ENOENT where none can be mounted here. It
// ends when it is unmounted. FuseDisk caches no attributes, so that a look through one name of a
// picture sees what was written through another; FuseDiskWith adds the mount options Options.
inline int FuseDiskWith(const Scene& S, const std::string& Options) {
  const std::string under = S.Pics + ".under";
  std::error_code error;
  fs::remove_all(under, error);
  fs::create_directory(under, error);
  const std::string command =
      "bindfs -o allow_other,use_ino" + Options + " --create-as-user '" + under + "' '" + S.Pics + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 ? 0 : ENOENT;
}
inline int FuseDisk(const Scene& S) { return FuseDiskWith(S, ",attr_timeout=0,entry_timeout=0"); }

// A small ext4 image mounted over the folder, which holds the old picture, both the unprivileged
// user's, and lets no entry go; a set-up failure's text, empty when it is made.
inline std::string AppendOnlyDisk(const Scene& S) {
  if (LoopDisk(S, "mkfs.ext4 -q -F", 4) != 0) return "mkfs.ext4 and mount -o loop failed";
  const int error = FirstError({Written(S.Target, S.Old), Owned(S.Pics, 65534, 65534, 0755),
                                Owned(S.Target, 65534, 65534, 0644), AppendOnlyFolder(S.Pics)});
  return error == 0 ? std::string() : std::string("the files on the image: ") + std::strerror(error);
}

// Takes a mount namespace of the process's own, whose mounts reach no other process; 0 or the errno.
inline int OwnMounts() {
  if (unshare(CLONE_NEWNS) != 0) return errno;
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? 0 : errno;
}
// A tmpfs over Path, mounted with Flags and Options; 0 or the errno.
inline int Tmpfs(const std::string& Path, unsigned long Flags, const char* Options) {
  return mount("tmpfs", Path.c_str(), "tmpfs", Flags, Options) == 0 ? 0 : errno;
}

// Runs Body in a child process, as the unprivileged user nobody where this process is the
// superuser; what Body returns, or nothing where the drop fails. The child has a /var/tmp of its
// own where it can, so that nothing a save may leave there reaches the machine's.
template <class Body>
inline std::string AsPlainUser(Body&& Run) {
  return InChild([&] {
    if (geteuid() != 0) return Run();
    if (OwnMounts() == 0) Tmpfs("/var/tmp", 0, "mode=1777");
    return Become(kNobody) ? Run() : std::string();
  });
}

// ---- the old pictures the cases arrange, copy-on-write disks and failing steps ------------------

inline int NobodysPicture(const Scene& S) {
  return FirstError({Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644)});
}
inline int WithComment(const Scene& S) {
  return FirstError({NobodysPicture(S), Attribute(S.Target, "user.comment", "sun gear held")});
}
inline int WithAcl(const Scene& S) {
  return FirstError({NobodysPicture(S), Attribute(S.Target, "system.posix_acl_access", SharedAcl())});
}
inline int SecondName(const Scene& S) { return link(S.Target.c_str(), S.Other.c_str()) == 0 ? 0 : errno; }
inline int WithSecondName(const Scene& S) { return FirstError({NobodysPicture(S), SecondName(S)}); }
inline int SetUid(const Scene& S) { return FirstError({NobodysPicture(S), Owned(S.Target, 65534, 65534, 04755)}); }
inline int SetUidWithComment(const Scene& S) {
  return FirstError({SetUid(S), Attribute(S.Target, "user.comment", "sun gear held")});
}
inline int SetUidWithSecondName(const Scene& S) { return FirstError({SetUid(S), SecondName(S)}); }
inline int SetUidWithCommentAndSecondName(const Scene& S) { return FirstError({SetUidWithComment(S), SecondName(S)}); }

// A btrfs image of 16 MiB mounted over the folder; ENOENT where no btrfs can be made or mounted
// here.
inline int BtrfsDisk(const Scene& S) { return LoopDisk(S, "mkfs.btrfs -q -f --mixed", 16); }

// Fills Folder's disk but for about Room bytes: a file of that size is written, the disk filled to
// the brim, and the file removed again; 0 or the errno.
inline int FilledBut(const std::string& Folder, std::size_t Room) {
  const std::string spare = Folder + "/spare";
  if (const int error = Written(spare, std::string(Room, 's')); error != 0) return error;
  const int disk = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int file = open((Folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const std::string block(1 << 20, 'f');
  // What is written is counted once the disk has written it.
  while (file >= 0 && disk >= 0 && syncfs(disk) == 0 && ::write(file, block.data(), block.size()) > 0) {
  }
  const int error = file >= 0 && disk >= 0 && errno == ENOSPC && unlink(spare.c_str()) == 0 && syncfs(disk) == 0 ? 0 : errno;
  if (file >= 0) close(file);
  if (disk >= 0) close(disk);
  return error;
}

// The old picture, the unprivileged user's, on a btrfs disk of its own.
inline int BtrfsPicture(const Scene& S) {
  if (const int error = BtrfsDisk(S); error != 0) return error;
  return FirstError({Written(S.Target, S.Old), Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644)});
}
// Room left for half the new picture.
inline int NearlyFull(const Scene& S) { return FilledBut(S.Pics, S.Old.size() / 2); }

// A quota (qgroup) of 1.5 MiB on the disk, which then takes the old picture: room for part of a
// second.
inline int BtrfsOverQuota(const Scene& S) {
  if (const int error = BtrfsDisk(S); error != 0) return error;
  const std::string command = "btrfs quota enable '" + S.Pics + "' >/dev/null 2>&1 && btrfs qgroup limit 1536K '" +
                              S.Pics + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return ENOENT;
  return FirstError({Written(S.Target, S.Old), Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644)});
}

// One step of the save that fails as the system would: the Nth call of Call, or every one where
// Nth is 0.
struct Fault {
  std::string_view Call;
  int Nth;
  int Errno;
};

// Fails the steps Faults name.
inline PictureCallStep Failing(std::vector<Fault> Faults) {
  auto counts = std::make_shared<std::map<std::string, int, std::less<>>>();
  return [Faults = std::move(Faults), counts](std::string_view Call) {
    const int n = ++(*counts)[std::string(Call)];
    for (const Fault& f : Faults)
      if (f.Call == Call && (f.Nth == 0 || f.Nth == n)) return f.Errno;
    return 0;
  };
}

// ---- a saver traced and killed on entering a system call ----------------------------------------

// Marks the traced saver makes around its save: close() of these, which are no descriptors.
constexpr long kSaveStarts = -2, kSaveEnds = -3;

// How a traced save ended.
struct TracedSave {
  bool Traced = false;    // the saver could be traced and dropped to nobody
  bool Killed = false;    // it was killed
  bool Saved = false;     // else it saved the picture
  int Calls = 0;          // the system calls of the save it entered
  std::uint64_t Call = 0; // the number of the system call it was killed on entering
};

// Saves Bytes over Name as nobody, with the cache folder Cache, in a child traced at its system
// calls, which is ended by SIGKILL on entering the Kill-th of the save (never where Kill is 0).
inline TracedSave SaveKilledAt(const std::string& Name, const std::string& Bytes, const std::string& Cache, int Kill) {
  TracedSave outcome;
  const pid_t saver = fork();
  if (saver == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    raise(SIGSTOP);
    if (!Become(kNobody)) _exit(2);
    setenv("XDG_CACHE_HOME", Cache.c_str(), 1);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
    syscall(SYS_close, kSaveStarts);
    const bool saved = WritePictureFile(Name, bytes).Ok;
    syscall(SYS_close, kSaveEnds);
    _exit(saved ? 0 : 1);
  }
  int status = 0;
  if (saver < 0) return outcome;
  if (waitpid(saver, &status, 0) != saver || !WIFSTOPPED(status) ||
      ptrace(PTRACE_SETOPTIONS, saver, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    return outcome;
  }
  int signal = 0;
  bool saving = false;
  while (ptrace(PTRACE_SYSCALL, saver, nullptr, signal) == 0 && waitpid(saver, &status, 0) == saver &&
         WIFSTOPPED(status)) {
    signal = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
    __ptrace_syscall_info info {};
    if (signal != 0 || ptrace(PTRACE_GET_SYSCALL_INFO, saver, sizeof info, &info) <= 0 ||
        info.op != PTRACE_SYSCALL_INFO_ENTRY)
      continue;
    if (info.entry.nr == SYS_close && (info.entry.args[0] == static_cast<std::uint64_t>(kSaveStarts) ||
                                       info.entry.args[0] == static_cast<std::uint64_t>(kSaveEnds))) {
      saving = info.entry.args[0] == static_cast<std::uint64_t>(kSaveStarts);
      continue;
    }
    // The memory allocator's calls come and go from one run to the next.
    constexpr std::array<std::uint64_t, 6> kMemoryCalls = {SYS_mmap, SYS_munmap, SYS_mremap, SYS_mprotect, SYS_madvise, SYS_brk};
    if (std::find(kMemoryCalls.begin(), kMemoryCalls.end(), info.entry.nr) != kMemoryCalls.end()) continue;
    if (saving && ++outcome.Calls == Kill) {
      outcome.Call = info.entry.nr;
      outcome.Killed = outcome.Traced = true;
      kill(saver, SIGKILL);
      waitpid(saver, &status, 0);
      return outcome;
    }
  }
  outcome.Traced = WIFEXITED(status) && WEXITSTATUS(status) != 2;
  outcome.Saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return outcome;
}

// Saves Bytes over the picture of S as nobody, with the cache folder Cache, once whole and then
// killed on entering each of its system calls in turn, until a save is no more killed; each save
// starts from the old picture alone in an empty folder, Arrange(S) done, and an empty cache folder
// of nobody's. Check(context, killed) looks at what each kill left.
template <class Checker>
inline void KillAtEachSystemCall(const std::string& Case, const Scene& S, const std::string& Bytes, const std::string& Cache,
                          int (*Arrange)(const Scene& S), Checker&& Check) {
  const auto arrange = [&] {
    fs::remove_all(S.Pics);
    fs::remove_all(Cache);
    ASSERT_TRUE(fs::create_directory(S.Pics) && fs::create_directory(Cache));
    ASSERT_EQ(FirstError({Written(S.Target, S.Old), Arrange(S), Owned(Cache, 65534, 65534, 0700)}), 0);
  };
  arrange();
  const TracedSave whole = SaveKilledAt(S.Target, Bytes, Cache, 0);
  ASSERT_TRUE(whole.Traced && whole.Saved) << Case << ": the save could not be traced, or failed";
  for (int at = 1;; ++at) {
    const std::string context =
        Case + ", killed at system call " + std::to_string(at) + " of " + std::to_string(whole.Calls);
    arrange();
    const TracedSave killed = SaveKilledAt(S.Target, Bytes, Cache, at);
    ASSERT_TRUE(killed.Traced) << context;
    if (!killed.Killed) {
      EXPECT_TRUE(killed.Saved) << context;
      EXPECT_EQ(at, whole.Calls + 1) << context;
      return;
    }
    Check(context, killed);
  }
}

}  // namespace tavrix::test::PictureSave
