// A picture written into its own file, its old bytes kept beside it: a failure at each step, a
// kill at each system call on ext4, XFS, btrfs and tmpfs, the copy's name never a file's, and
// folders where no copy can be made.
#include "tests/foundation/PictureSaveSupport.h"

namespace tavrix::test::PictureBackupTestFile {

using namespace PictureSave;

// Whatever step of a save fails, the old picture stays byte for byte with its name, other names,
// owner, rights and attributes, and nothing is left beside it; where no copy of the old picture can
// be made beside it, the save names the folder. Where the old picture is written into its own file
// and cannot be put back, its copy stays beside it, whole, and is named.
TEST_F(OverwriteTest, AFailureAtAnyStepLeavesTheOldPictureByteForByte) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  // What the failure leaves beside the picture.
  enum class Leaves : std::uint8_t {
    Nothing,  // nothing, and the failure is the picture's
    NoCopy,   // nothing, and the failure is the folder's, where no copy could be made
    Copy,     // the old picture's copy, old.pic~
  };
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
    std::vector<Fault> Faults;
    int Errno;                       // the save's failure; 0: it succeeds
    bool SameFile;                   // the picture is written into its own file
    Leaves Beside;
  };
  constexpr int kNotSupported = EOPNOTSUPP;
  const Case cases[] = {
      // Written into its own file.
      {"second name: EIO at the first write", WithSecondName, {{"write", 1, EIO}}, EIO, true, Leaves::Nothing},
      {"second name: EIO at fsync", WithSecondName, {{"fsync", 1, EIO}}, EIO, true, Leaves::Nothing},
      {"second name: EIO cutting it to length", WithSecondName, {{"ftruncate", 1, EIO}}, EIO, true, Leaves::Nothing},
      {"second name: no room to reserve", WithSecondName, {{"fallocate", 1, ENOSPC}}, ENOSPC, true, Leaves::Nothing},
      {"second name: no room for a file beside it", WithSecondName, {{"O_TMPFILE copy", 1, ENOSPC}}, ENOSPC, true,
       Leaves::NoCopy},
      {"second name: no room for the old picture's copy", WithSecondName, {{"write copy", 1, ENOSPC}}, ENOSPC, true,
       Leaves::NoCopy},
      {"second name: EIO flushing the copy", WithSecondName, {{"fsync copy", 1, EIO}}, EIO, true, Leaves::NoCopy},
      {"second name: no room to name the copy", WithSecondName, {{"linkat", 1, ENOSPC}}, ENOSPC, true, Leaves::NoCopy},
      {"second name: EIO flushing the folder with the copy", WithSecondName, {{"fsync folder", 1, EIO}}, EIO, true,
       Leaves::NoCopy},
      // A name too long is the name's fault, not the folder's.
      {"second name: the copy's name too long", WithSecondName, {{"linkat", 1, ENAMETOOLONG}}, ENAMETOOLONG, true,
       Leaves::Nothing},
      {"second name, no file without a name: EIO writing the copy", WithSecondName,
       {{"O_TMPFILE copy", 0, kNotSupported}, {"write copy", 1, EIO}}, EIO, true, Leaves::NoCopy},
      {"second name, no file without a name", WithSecondName, {{"O_TMPFILE copy", 0, kNotSupported}}, 0, true,
       Leaves::Nothing},
      {"second name: EIO cutting it to length and putting back", WithSecondName,
       {{"ftruncate", 1, EIO}, {"write back", 1, EIO}}, EIO, true, Leaves::Copy},
      {"second name: EIO at fsync and at flushing the put-back", WithSecondName,
       {{"fsync", 1, EIO}, {"fsync back", 1, EIO}}, EIO, true, Leaves::Copy},
      {"second name: EIO cutting it to length, no room for the first put-back", WithSecondName,
       {{"ftruncate", 1, EIO}, {"write back", 1, ENOSPC}}, EIO, true, Leaves::Nothing},
      {"set-uid, second name: EIO at fsync", SetUidWithSecondName, {{"fsync", 1, EIO}}, EIO, true, Leaves::Nothing},
      {"set-uid, second name: its rights cannot be given back", SetUidWithSecondName, {{"fchmod", 1, EPERM}}, EPERM,
       true, Leaves::Nothing},
      // Replaced by a new file.
      {"comment: no room for a new file", WithComment, {{"O_TMPFILE", 1, ENOSPC}}, ENOSPC, false, Leaves::Nothing},
      {"comment: quota at the write", WithComment, {{"write", 1, EDQUOT}}, EDQUOT, false, Leaves::Nothing},
      {"comment: EIO at fsync", WithComment, {{"fsync", 1, EIO}}, EIO, false, Leaves::Nothing},
      {"comment: no room to name it", WithComment, {{"linkat", 1, ENOSPC}}, ENOSPC, false, Leaves::Nothing},
      {"comment: EIO at the rename", WithComment, {{"renameat", 1, EIO}}, EIO, false, Leaves::Nothing},
      {"comment: a mount point refuses the rename", WithComment, {{"renameat", 1, EBUSY}}, 0, true, Leaves::Nothing},
      {"comment: its attributes cannot be listed", WithComment, {{"flistxattr", 1, EIO}}, 0, true, Leaves::Nothing},
      {"comment: the new file cannot have the attribute", WithComment, {{"fsetxattr", 1, EPERM}}, 0, true,
       Leaves::Nothing},
      {"ACL: the new file cannot have it", WithAcl, {{"fsetxattr", 1, EPERM}}, 0, true, Leaves::Nothing},
      {"set-uid, comment: the new file cannot have its rights", SetUidWithComment, {{"fchmod", 1, EPERM}}, 0, true,
       Leaves::Nothing},
      {"comment, no file without a name: EIO at the write", WithComment,
       {{"O_TMPFILE", 0, kNotSupported}, {"write", 1, EIO}}, EIO, false, Leaves::Nothing},
      {"comment, no file without a name: EIO at the rename", WithComment,
       {{"O_TMPFILE", 0, kNotSupported}, {"renameat", 1, EIO}}, EIO, false, Leaves::Nothing},
      {"comment, no file without a name", WithComment, {{"O_TMPFILE", 0, kNotSupported}}, 0, false, Leaves::Nothing},
  };
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    ASSERT_EQ(FirstError({Written(Target, OldPicture), c.Arrange(scene)}), 0) << c.Name;
    const Look before = LookAt(scene);
    Wire wire;
    wire.Bytes = AsPlainUser([&] {
      Wire out;
      PictureCallHook = Failing(c.Faults);
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const HCopyResult result = WritePictureFile(Link, bytes);
      out.Put(result.Ok), out.Put(result.Errno), out.Put(result.Kept), out.Put(result.CopyPlace);
      return out.Bytes;
    });
    bool ok = false;
    int error = 0;
    std::string kept, place;
    ASSERT_TRUE(wire.Get(ok) && wire.Get(error) && wire.Get(kept) && wire.Get(place))
        << c.Name << ": the saver could not drop to nobody";
    const Look after = LookAt(scene);
    EXPECT_EQ(ok, c.Errno == 0) << c.Name;
    EXPECT_EQ(error, c.Errno) << c.Name << ": " << std::strerror(error);
    if (c.Beside != Leaves::Copy) {
      EXPECT_TRUE(after.Target == (c.Errno == 0 ? NewBytes : OldPicture)) << c.Name << ": " << Mixture(after.Target);
      EXPECT_TRUE(after.Other == (c.Errno == 0 && !before.Other.empty() ? NewBytes : before.Other)) << c.Name;
    }
    EXPECT_EQ(after.Entries, c.Beside == Leaves::Copy ? WithEntry(before.Entries, "old.pic~") : before.Entries) << c.Name;
    EXPECT_EQ(after.Attributes, before.Attributes) << c.Name;
    EXPECT_EQ(after.Mode, before.Mode) << c.Name;
    EXPECT_EQ(after.Inode == before.Inode, c.SameFile || c.Errno != 0) << c.Name;
    EXPECT_EQ(place, c.Beside == Leaves::NoCopy ? fs::canonical(Pics).string() : "") << c.Name;
    EXPECT_EQ(kept, c.Beside == Leaves::Copy ? fs::canonical(Pics).string() + "/old.pic~" : "") << c.Name;
    if (c.Beside == Leaves::Copy) {
      EXPECT_TRUE(Content(Target + "~") == OldPicture) << c.Name;
    }
  }
}

// ---- a save into a picture killed: the old bytes kept beside it ----------------------------------

// The files in Folder and the folders in it, sorted, one a line.
std::string FilesIn(const std::string& Folder) {
  std::set<std::string> sorted;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Folder))
    if (!entry.is_directory()) sorted.insert(entry.path().string());
  std::string files;
  for (const std::string& file : sorted) files += file + "\n";
  return files;
}

// The names in Folder, sorted, one a line.
std::string NamesIn(const std::string& Folder) {
  std::set<std::string> sorted;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder)) sorted.insert(entry.path().filename());
  std::string names;
  for (const std::string& name : sorted) names += name + "\n";
  return names;
}

// An old picture whose bytes differ from place to place, so that a mixture shows.
std::string Varied(std::size_t Size) {
  std::string bytes(Size, '\0');
  for (std::size_t i = 0; i < Size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

// A file system of its own over the folder.
struct Disk {
  const char* Name;
  int (*Mount)(const Scene& S);  // 0, or the errno (ENOENT where it cannot be made here)
  bool Unnamed;                  // the save may make files without a name where the file system can
};
int OnTmpfs(const Scene& S) { return Tmpfs(S.Pics, 0, "mode=0755"); }
int OnExt4(const Scene& S) { return LoopDisk(S, "mkfs.ext4 -q -F", 16); }
int OnXfs(const Scene& S) { return LoopDisk(S, "mkfs.xfs -q -f", 300); }  // the smallest XFS mkfs.xfs makes
constexpr Disk kDisks[] = {{"ext4", OnExt4, true},       {"XFS", OnXfs, true},
                           {"btrfs", BtrfsDisk, true},   {"tmpfs", OnTmpfs, true},
                           {"FUSE", FuseDisk, true},     {"ext4 without O_TMPFILE", OnExt4, false}};

// The names of Entries, one a line, but the hidden temporary names of the picture Name; Temporary
// counts those.
std::string WithoutTemporary(const std::string& Entries, const std::string& Name, int& Temporary) {
  std::istringstream lines(Entries);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("." + Name + ".tavrix-")) {
      ++Temporary;
      continue;
    }
    kept += line + "\n";
  }
  return kept;
}

// What a kill left of a save into a picture.
enum class Left : std::uint8_t { Old, OldAndCopy, BrokenAndCopy, NewAndCopy, New, Wrong };
constexpr const char* kLeftNames[] = {"old", "old + copy", "broken + copy", "new + copy", "new", "none of these"};
constexpr int kLeftCount = 6;
static_assert(std::size(kLeftNames) == kLeftCount);

// What the kills of a save into a picture on one disk left.
struct KillReport {
  std::string SetUpFailure;  // what could not be done; empty when the saves ran
  std::string Failures;      // what a kill left that it may not, one a line
  int Calls = 0;             // the system calls of a whole save
  std::array<int, kLeftCount> Count{};  // the kills that left each outcome
  int Temporary = 0;         // the kills that left a hidden temporary name beside the picture
};

// Saves New over the old picture of S, which has a set-uid bit, a comment and a second name, as
// nobody, on the disk D mounted over the folder in a mount namespace of its own: once whole, then
// killed on entering each of its system calls in turn. After each kill, at the picture's names is
// the old picture or the new one, whole, or beside it the copy "old.pic~" holds the old one byte for
// byte, with no right the picture's owner has not on it and none for anyone else; nothing else is
// in the folder, but a hidden temporary name where the save makes no file without a name, nor
// anywhere in the test's folder or the saver's cache folder Cache.
KillReport KillSavesInto(const Disk& D, const Scene& S, const std::string& New, const std::string& Cache,
                         const std::string& Root) {
  Wire wire;
  wire.Bytes = InChild([&] {
    Wire out;
    if (const int error = FirstError({OwnMounts(), D.Mount(S)}); error != 0) {
      out.Put(std::string("mounting the disk: ") + std::strerror(error));
      return out.Bytes;
    }
    const auto arrange = [&] {
      for (const fs::directory_entry& entry : fs::directory_iterator(S.Pics)) fs::remove_all(entry.path());
      fs::remove_all(Cache);
      fs::create_directory(Cache);
      return FirstError({Written(S.Target, S.Old), SetUidWithCommentAndSecondName(S), Owned(Cache, 65534, 65534, 0700)});
    };
    if (const int error = arrange(); error != 0) {
      umount2(S.Pics.c_str(), MNT_DETACH);
      out.Put(std::string("making the files: ") + std::strerror(error));
      return out.Bytes;
    }
    if (!D.Unnamed) PictureCallHook = Failing({{"O_TMPFILE", 0, EOPNOTSUPP}, {"O_TMPFILE copy", 0, EOPNOTSUPP}});
    const Look before = LookAt(S);
    const std::string outside = NamesIn(Root);
    std::string failures;
    std::array<int, kLeftCount> count{};
    int temporary = 0;
    const TracedSave whole = SaveKilledAt(S.Target, New, Cache, 0);
    if (!whole.Traced || !whole.Saved || LookAt(S).Other != New) failures += "the whole save failed, or wrote no picture\n";
    for (int at = 1; failures.empty(); ++at) {
      const std::string context = std::string(D.Name) + ", killed at system call " + std::to_string(at) + " of " +
                                  std::to_string(whole.Calls);
      arrange();
      struct stat picture {};
      stat(S.Target.c_str(), &picture);
      const TracedSave killed = SaveKilledAt(S.Target, New, Cache, at);
      if (!killed.Traced || !killed.Killed) {
        if (!killed.Saved || at != whole.Calls + 1) failures += context + ": the save was not killed, nor saved\n";
        break;
      }
      const Look after = LookAt(S);
      const std::string copyName = S.Target + "~";
      struct stat copy {};
      const bool copied = lstat(copyName.c_str(), &copy) == 0;
      std::ifstream in(copyName, std::ios::binary);
      const std::string copyBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const bool old = after.Target == S.Old, fresh = after.Target == New;
      Left left = !copied ? (old ? Left::Old : fresh ? Left::New : Left::Wrong)
                          : old ? Left::OldAndCopy : fresh ? Left::NewAndCopy : Left::BrokenAndCopy;
      const auto fail = [&](const std::string& What) {
        failures += context + " (call " + std::to_string(killed.Call) + "): " + What + "\n";
        left = Left::Wrong;
      };
      if (copied && (!S_ISREG(copy.st_mode) || copyBytes != S.Old)) fail("the copy is not the old picture whole");
      if (copied && ((copy.st_mode & 077) != 0 || (copy.st_mode & 0700 & ~before.Mode) != 0))
        fail("the copy's rights are wider than the picture's: " + std::to_string(copy.st_mode & 0777));
      if (after.Other != after.Target) fail("the picture's two names differ");
      const std::string entries = WithoutTemporary(after.Entries, "old.pic", temporary);
      if (entries != (copied ? WithEntry(before.Entries, "old.pic~") : before.Entries))
        fail("the folder holds " + after.Entries);
      if (!FilesIn(Cache).empty() || NamesIn(Root) != outside) fail("a file was written elsewhere");
      if (after.Attributes != before.Attributes || after.Uid != before.Uid || after.Inode != picture.st_ino)
        fail("the picture lost its attributes, owner or file");
      // Without its copy the save was over before it or done after it; a write takes the set-uid bit.
      if (!copied && after.Mode != before.Mode) fail("the picture's rights are " + std::to_string(after.Mode));
      ++count[static_cast<std::size_t>(left)];
    }
    // A FUSE file system's server ends with it.
    umount2(S.Pics.c_str(), MNT_DETACH);
    out.Put(std::string()), out.Put(failures), out.Put(whole.Calls), out.Put(temporary);
    out.Put(count);
    return out.Bytes;
  });
  KillReport report;
  if (!wire.Get(report.SetUpFailure)) report.SetUpFailure = "the child sent nothing";
  bool read = report.SetUpFailure.empty() && wire.Get(report.Failures) && wire.Get(report.Calls) &&
              wire.Get(report.Temporary);
  // The counts as one value: GCC 12 at -O2 took a read into each element, one after another, for
  // a write past the array.
  read = read && wire.Get(report.Count);
  if (report.SetUpFailure.empty() && !read) report.SetUpFailure = "the child's report is cut short";
  return report;
}

// A save into a picture with a second name, killed at any moment on ext4, XFS, btrfs, tmpfs and a
// FUSE file system, and on ext4 with no file made without a name, leaves the picture old or new and
// whole, or its old bytes whole beside it; each outcome is met.
TEST_F(OverwriteTest, ASaveIntoAPictureKilledAtAnyMomentLeavesItWholeOrItsOldBytesBesideIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can mount disks and drop to another user";
  OldPicture = Varied(30000);
  struct Case {
    const char* Name;  // for messages
    std::size_t NewSize;
  };
  constexpr Case kCases[] = {{"a smaller new picture", 20000}, {"a larger new picture", 40000}};
  std::string notRun;
  for (const Disk& disk : kDisks) {
    for (const Case& c : kCases) {
      NewBytes = std::string(c.NewSize, 'n');
      fs::remove_all(Pics);
      ASSERT_TRUE(fs::create_directory(Pics));
      const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
      const KillReport r = KillSavesInto(disk, scene, NewBytes, Cache, Dir.path().toStdString());
      fs::remove(Pics + ".image");
      const std::string name = std::string(disk.Name) + ", " + c.Name;
      if (!r.SetUpFailure.empty()) {
        notRun += "\n  " + name + ": " + r.SetUpFailure;
        continue;
      }
      EXPECT_EQ(r.Failures, "") << name;
      std::string counts;
      for (int k = 0; k < kLeftCount; ++k) counts += std::string(k == 0 ? "" : ", ") + kLeftNames[k] + " " + std::to_string(r.Count[k]);
      std::printf("[ kills    ] %s: %d system calls; %s; a hidden temporary name left by %d\n", name.c_str(), r.Calls,
                  counts.c_str(), r.Temporary);
      for (const Left left : {Left::Old, Left::BrokenAndCopy, Left::NewAndCopy, Left::New})
        EXPECT_GT(r.Count[static_cast<std::size_t>(left)], 0) << name << ": no kill left " << kLeftNames[static_cast<int>(left)];
    }
  }
  if (!notRun.empty()) GTEST_SKIP() << "disks that could not be made here:" << notRun;
}

// The copy of the old picture never takes a name a file has: the user's own "old.pic~", numbered
// copies and a link there stay as they are, and the copy takes the first free name; a save that
// finishes takes only its own copy with it, and one whose put-back fails names that copy, whole.
TEST_F(OverwriteTest, TheOldPicturesCopyNeverTakesTheNameOfAFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  struct Case {
    const char* Name;  // for messages
    std::vector<std::string> Taken;  // the user's files beside the picture
    bool Link;                       // "old.pic~" is a link to a file of the saver's elsewhere
    const char* Copy;                // the name the copy takes
  };
  const Case cases[] = {
      {"nothing beside", {}, false, "old.pic~"},
      {"the user's own old.pic~", {"old.pic~"}, false, "old.pic.~1~"},
      {"old.pic~ and old.pic.~1~", {"old.pic~", "old.pic.~1~"}, false, "old.pic.~2~"},
      {"a gap in the numbers", {"old.pic~", "old.pic.~2~"}, false, "old.pic.~1~"},
      {"a link at old.pic~", {}, true, "old.pic.~1~"},
  };
  const std::string secret = PathOf("secret");
  for (const Case& c : cases) {
    for (const bool putBackFails : {false, true}) {
      const std::string name = std::string(c.Name) + (putBackFails ? ", the put-back failing" : "");
      fs::remove_all(Pics);
      ASSERT_TRUE(fs::create_directory(Pics));
      const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
      ASSERT_EQ(FirstError({Written(Target, OldPicture), WithSecondName(scene), Written(secret, "secret"),
                            Owned(secret, 65534, 65534, 0644)}), 0);
      for (const std::string& taken : c.Taken) {
        const std::string file = Pics + "/" + taken;
        ASSERT_EQ(FirstError({Written(file, "mine: " + taken), Owned(file, 65534, 65534, 0644)}), 0);
      }
      if (c.Link) {
        ASSERT_EQ(symlink(secret.c_str(), (Target + "~").c_str()), 0);
      }
      const Look before = LookAt(scene);
      Wire wire;
      wire.Bytes = AsPlainUser([&] {
        Wire out;
        if (putBackFails) PictureCallHook = Failing({{"ftruncate", 1, EIO}, {"write back", 0, EIO}});
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
        const HCopyResult result = WritePictureFile(Link, bytes);
        out.Put(result.Ok), out.Put(result.Kept), out.Put(result.Error);
        return out.Bytes;
      });
      bool ok = false;
      std::string kept, error;
      ASSERT_TRUE(wire.Get(ok) && wire.Get(kept) && wire.Get(error)) << name << ": the saver could not drop to nobody";
      for (const std::string& taken : c.Taken) EXPECT_EQ(Content(Pics + "/" + taken), "mine: " + taken) << name;
      EXPECT_EQ(Content(secret), "secret") << name;
      if (c.Link) {
        EXPECT_TRUE(fs::is_symlink(Target + "~")) << name;
      }
      const Look after = LookAt(scene);
      EXPECT_EQ(ok, !putBackFails) << name << ": " << error;
      if (!putBackFails) {
        EXPECT_TRUE(after.Target == NewBytes && after.Other == NewBytes) << name << ": " << Mixture(after.Target);
        EXPECT_EQ(after.Entries, before.Entries) << name;
        EXPECT_EQ(kept, "") << name;
        continue;
      }
      const std::string copy = fs::canonical(Pics).string() + "/" + c.Copy;
      EXPECT_EQ(kept, copy) << name;
      EXPECT_NE(error.find(copy), std::string::npos) << name << ": " << error;
      EXPECT_TRUE(Content(copy) == OldPicture) << name << ": " << Mixture(Content(copy));
      EXPECT_EQ(after.Entries, WithEntry(before.Entries, c.Copy)) << name;
    }
  }
}

// Where the disk has no room for a copy of a picture that must be written into its own file, the
// save is refused before a byte is written, and names the folder.
TEST_F(OverwriteTest, AFolderWhereNoCopyCanBeMadeRefusesTheSaveAndIsNamed) {
  OldPicture = std::string(6000, 'o');
  const OverwriteCase full{"a full disk",
                           [](const Scene& S) {
                             return FirstError({FullDisk(S), SecondName(S), Owned(S.Pics, 65534, 65534, 0755),
                                                Owned(S.Target, 65534, 65534, 0644)});
                           },
                           true, kNobody, 0, ENOSPC, true};
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  ASSERT_EQ(Written(Target, OldPicture), 0);
  const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
  const ChildReport r = RunCase(full, scene, NewBytes, SizeSignal::Ignored);
  ASSERT_EQ(r.SetUpFailure, "");
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Errno, ENOSPC) << std::strerror(r.Errno);
  EXPECT_EQ(r.CopyPlace, fs::canonical(Pics).string());
  EXPECT_NE(r.Error.find(r.CopyPlace), std::string::npos) << r.Error;
  EXPECT_TRUE(r.After.Target == OldPicture && r.After.Other == OldPicture) << Mixture(r.After.Target);
  EXPECT_EQ(r.After.Entries, r.Before.Entries);
  EXPECT_EQ(r.After.Inode, r.Before.Inode);
}

// A folder with a second name in it, on an ext4 disk of its own, nobody's, with the inode flag Flag.
template <int Flag>
int FlaggedDisk(const Scene& S) {
  if (LoopDisk(S, "mkfs.ext4 -q -F", 4) != 0) return ENOENT;
  return FirstError({Written(S.Target, S.Old), WithSecondName(S), FlaggedFolder(S.Pics, Flag)});
}

// A writable picture that must be written into its own file, in a folder that allows no copy to be
// made or removed beside it, is written into as a plain overwrite writes: the user confirmed
// replacing it. Its names, owner, rights and file stay, and nothing is left beside it.
TEST_F(OverwriteTest, AWritablePictureInAFolderThatTakesNoCopyIsWrittenInPlace) {
  const OverwriteCase cases[] = {
      {"a folder the saver may not write",
       [](const Scene& S) { return FirstError({SecondName(S), Owned(S.Pics, 0, 0, 0755), Owned(S.Target, 65534, 65534, 0644)}); },
       false, kNobody, 0, 0, true},
      {"an append-only folder", FlaggedDisk<FS_APPEND_FL>, true, kNobody, 0, 0, true},
      {"an immutable folder", FlaggedDisk<FS_IMMUTABLE_FL>, true, kNobody, 0, 0, true},
  };
  Check(cases);
}

// ---- what a save into a picture cannot undo, and the copy's name and owner ----------------------

// What a save through Link as Who (in a child process) with PictureCallHook as Hook returned.
struct Saved {
  bool Ok = false;
  int Errno = 0;
  std::string Kept, Left, CopyPlace;
};
template <class Hook>
Saved SaveThrough(const std::string& Link, const std::string& Bytes, const Saver& Who, Hook&& Step) {
  Wire wire;
  wire.Bytes = InChild([&] {
    Wire out;
    if (!Become(Who)) return out.Bytes;
    PictureCallHook = Step;
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
    const HCopyResult result = WritePictureFile(Link, bytes);
    out.Put(result.Ok), out.Put(result.Errno), out.Put(result.Kept), out.Put(result.Left), out.Put(result.CopyPlace);
    return out.Bytes;
  });
  Saved saved;
  const bool read = wire.Get(saved.Ok) && wire.Get(saved.Errno) && wire.Get(saved.Kept) && wire.Get(saved.Left) &&
                    wire.Get(saved.CopyPlace);
  EXPECT_TRUE(read) << "the saver ended, or could not drop to its user";
  return saved;
}

// The put-back after a failed flush fails whichever way it is tried, so the copy stays and is named.
const std::vector<Fault> kPutBackFails = {{"fsync", 1, EIO}, {"clone back", 0, EOPNOTSUPP}, {"write back", 0, EIO}};

// A copy the save cannot remove is named, the save still a success; an allocation that fails
// before the picture changes is a failed save with its reason, the picture as it was and nothing
// beside it.
TEST_F(OverwriteTest, WhatASaveIntoAPictureCannotUndoIsReported) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  struct Case {
    const char* Name;         // for messages
    const char* Throw;        // the step where an allocation fails, or null
    std::vector<Fault> Faults;
    int Errno;                // the save's failure; 0: it succeeds
    bool CopyLeft;            // the copy stays beside the picture, named
  };
  const Case cases[] = {
      {"the copy cannot be removed", nullptr, {{"unlinkat copy", 1, EPERM}}, 0, true},
      {"no memory making the copy", "O_TMPFILE copy", {}, ENOMEM, false},
      {"no memory copying the old bytes", "write copy", {}, ENOMEM, false},
      {"no memory flushing the copy", "fsync copy", {}, ENOMEM, false},
  };
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    ASSERT_EQ(FirstError({Written(Target, OldPicture), WithSecondName(scene)}), 0) << c.Name;
    const Look before = LookAt(scene);
    const PictureCallStep failing = Failing(c.Faults);
    const Saved saved = SaveThrough(Link, NewBytes, kNobody, [&c, failing](std::string_view Call) {
      if (c.Throw != nullptr && Call == c.Throw) throw std::bad_alloc();
      return failing(Call);
    });
    const Look after = LookAt(scene);
    const std::string copy = fs::canonical(Pics).string() + "/old.pic~";
    EXPECT_EQ(saved.Ok, c.Errno == 0) << c.Name;
    EXPECT_EQ(saved.Errno, c.Errno) << c.Name << ": " << std::strerror(saved.Errno);
    EXPECT_EQ(saved.Left, c.CopyLeft ? copy : "") << c.Name;
    EXPECT_EQ(saved.Kept, "") << c.Name;
    EXPECT_EQ(saved.CopyPlace, "") << c.Name;
    EXPECT_TRUE(after.Target == (c.Errno == 0 ? NewBytes : OldPicture)) << c.Name << ": " << Mixture(after.Target);
    EXPECT_TRUE(after.Other == after.Target) << c.Name;
    EXPECT_EQ(after.Entries, c.CopyLeft ? WithEntry(before.Entries, "old.pic~") : before.Entries) << c.Name;
    if (c.CopyLeft) {
      EXPECT_TRUE(Content(copy) == OldPicture) << c.Name;
    }
  }
}

// A copy the superuser makes of another user's picture is that user's, who may read the picture,
// with no right for the group or others: a copy left beside the picture is its owner's to read.
TEST_F(OverwriteTest, TheCopyOfARootSaveBelongsToThePicturesOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser saves another user's picture";
  const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
  ASSERT_EQ(FirstError({WithSecondName(scene), Owned(Target, 65534, kUsers, 0640)}), 0);
  const Saved saved = SaveThrough(Link, NewBytes, kRoot, Failing(kPutBackFails));
  const std::string copy = fs::canonical(Pics).string() + "/old.pic~";
  EXPECT_FALSE(saved.Ok);
  EXPECT_EQ(saved.Kept, copy);
  struct stat info {};
  ASSERT_EQ(stat(copy.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, kUsers);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_TRUE(Content(copy) == OldPicture);
}

// The copy takes "NAME~", or the first free "NAME.~N~" up to N = 1,000, NAME cut before a character
// where the whole would pass the longest name the disk takes: a picture whose name takes all the
// room still has its copy. With all 1,001 names taken, the save is refused before a byte is written,
// and names the folder.
TEST_F(OverwriteTest, TheCopysNameFitsTheDiskAndTheSaveIsRefusedWhenAllAreTaken) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  struct Case {
    const char* Label;  // for messages
    std::string Name;   // the picture's
    int Taken;          // of the copy's names, the first Taken are the user's files
    std::string Copy;   // the name the copy takes; empty: the save is refused
  };
  const std::string a250 = std::string(250, 'a');
  const Case cases[] = {
      {"a name of 255 bytes", a250 + ".pict", 0, a250 + ".pic~"},
      {"a name of 253 bytes, its copy's first name taken", a250 + ".pi", 1, a250 + "..~1~"},
      {"a name of 255 bytes cut before a character", std::string(252, 'b') + "\xc3\xa4" + "d", 0,
       std::string(252, 'b') + "\xc3\xa4~"},
      {"a name of 255 bytes cut within a character", std::string(253, 'c') + "\xc3\xa4", 0, std::string(253, 'c') + "~"},
      {"1,000 names taken", "old.pic", 1000, "old.pic.~1000~"},
      {"all 1,001 names taken", "old.pic", 1001, ""},
  };
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const std::string picture = Pics + "/" + c.Name;
    const Scene scene{Pics, picture, PathOf("pics/other.pic"), picture, OldPicture};
    ASSERT_EQ(FirstError({Written(picture, OldPicture), WithSecondName(scene)}), 0) << c.Label;
    for (int number = 0; number < c.Taken; ++number) {
      const std::string taken = picture + (number == 0 ? "~" : ".~" + std::to_string(number) + "~");
      ASSERT_EQ(Written(taken, "mine"), 0) << c.Label;
    }
    const Look before = LookAt(scene);
    // The put-back fails, so that the copy stays under the name it took.
    const Saved saved = SaveThrough(picture, NewBytes, kNobody, Failing(kPutBackFails));
    const Look after = LookAt(scene);
    if (c.Copy.empty()) {
      EXPECT_EQ(saved.Errno, EEXIST) << c.Label << ": " << std::strerror(saved.Errno);
      EXPECT_EQ(saved.CopyPlace, fs::canonical(Pics).string()) << c.Label;
      EXPECT_EQ(after.Entries, before.Entries) << c.Label;
      EXPECT_TRUE(after.Target == OldPicture) << c.Label;
      continue;
    }
    EXPECT_EQ(saved.Errno, EIO) << c.Label << ": " << std::strerror(saved.Errno);
    EXPECT_EQ(saved.Kept, fs::canonical(Pics).string() + "/" + c.Copy) << c.Label;
    EXPECT_EQ(after.Entries, WithEntry(before.Entries, c.Copy)) << c.Label;
    EXPECT_TRUE(Content(Pics + "/" + c.Copy) == OldPicture) << c.Label;
  }
}

}  // namespace tavrix::test::PictureBackupTestFile
