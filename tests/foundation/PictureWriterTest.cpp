// The writer of a picture: replaced by a complete new file or written into its own, on full disks,
// over quotas and size limits, with SIGXFSZ held back, in folders that let no entry go, under a
// program reading the old picture, two saves at once, a lease, and a save killed at any moment.
#include "tests/foundation/PictureSaveSupport.h"

namespace tavrix::test::PictureWriterTestFile {

using namespace PictureSave;

TEST_F(ReplaceTest, AFailedWriteLeavesTheOldPictureByteForByte) {
  struct Case {
    const char* Name;  // for messages
    int Errno;         // the failure
    bool SizeLimit;    // a real file size limit; else the write step fails after half the bytes
  };
  constexpr Case kCases[] = {{"disk full", ENOSPC, false}, {"quota", EDQUOT, false}, {"size limit", EFBIG, true}};
  for (const Case& c : kCases)
    for (const Writer& writer : kWriters)
      for (const bool viaLink : {false, true}) {
        const std::string context = std::string(c.Name) + ", " + writer.Name + (viaLink ? ", through the link" : "");
        HCopyResult result;
        {
          std::optional<FailingWrites> failing;
          std::optional<FileSizeLimit> limit;
          if (c.SizeLimit) {
            limit.emplace(1000);
            if (!limit->Active) GTEST_SKIP() << "the file size limit cannot be lowered here";
          } else {
            failing.emplace(c.Errno);
          }
          result = writer.Write(Noise(200, 200), viaLink ? Link : Target);
        }
        EXPECT_FALSE(result.Ok) << context;
        EXPECT_EQ(result.Errno, c.Errno) << context << ": " << result.Error;
        EXPECT_NE(result.Error.find(viaLink ? Link : Target), std::string::npos) << context << ": " << result.Error;
        ExpectUntouched(context);
      }
}

TEST_F(ReplaceTest, ALinkStaysALinkAndItsTargetIsReplacedWhole) {
  const std::string chain = PathOf("chain.pic");  // an absolute link to the relative one
  fs::create_symlink(Link, chain);
  const std::string dangling = PathOf("dangling.pic");  // a link to a picture not yet written
  fs::create_symlink("pics/new.pic", dangling);
  const QImage picture = Gradient(6, 4);
  for (const Writer& writer : kWriters) {
    fs::remove(PathOf("pics/new.pic"));
    for (const std::string& name : {Link, chain}) {
      std::ofstream(Target, std::ios::binary | std::ios::trunc) << OldContent();
      ASSERT_TRUE(writer.Write(picture, name).Ok) << writer.Name << " " << name;
      EXPECT_EQ(fs::read_symlink(Link), fs::path("pics/old.pic")) << writer.Name;
      EXPECT_EQ(fs::read_symlink(chain), fs::path(Link)) << writer.Name;
      EXPECT_EQ(QImage(QString::fromStdString(Target)).size(), picture.size()) << writer.Name << " " << name;
      EXPECT_EQ(Entries(Pics), std::set<std::string>{"old.pic"}) << writer.Name;  // no file left beside it
    }
    ASSERT_TRUE(writer.Write(picture, dangling).Ok) << writer.Name;
    EXPECT_EQ(fs::read_symlink(dangling), fs::path("pics/new.pic")) << writer.Name;
    EXPECT_EQ(QImage(PathOf("pics/new.pic").c_str()).size(), picture.size()) << writer.Name;
  }
  // A circle of links names no file; it is reported, and both links stay.
  fs::create_symlink("b.pic", PathOf("a.pic"));
  fs::create_symlink("a.pic", PathOf("b.pic"));
  const HCopyResult circle = WriteBmp24(picture, PathOf("a.pic"));
  EXPECT_FALSE(circle.Ok);
  EXPECT_EQ(circle.Errno, ELOOP);
  EXPECT_TRUE(fs::is_symlink(PathOf("a.pic")) && fs::is_symlink(PathOf("b.pic")));
}

// Where a plain overwrite worked, saving over the picture works, and the picture stays the file
// its users know: its name, its other names, owner, group and rights.
TEST_F(OverwriteTest, SavingOverAPictureKeepsTheFileItsUsersKnow) {
  const OverwriteCase cases[] = {
      // Nowhere to keep the old bytes beside it: written into as a plain overwrite writes.
      {"the user's writable picture in a folder the user may not write",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 0755), Owned(S.Target, 65534, 65534, 0644)}); },
       false, kNobody, 0, 0, true},
      {"another user's world-writable picture in a folder everyone may write",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 0777), Owned(S.Target, kOtherUser, kOtherUser, 0666)}); },
       false, kNobody, 0, 0, true},
      {"a world-writable picture in its owner's sticky folder",
       [](const Scene& S) { return FirstError({Owned(S.Pics, kOtherUser, kOtherUser, 01777), Owned(S.Target, kOtherUser, kOtherUser, 0666)}); },
       false, kNobody, 0, 0, true},
      {"a picture with a second hard link",
       [](const Scene& S) { return link(S.Target.c_str(), S.Other.c_str()) == 0 ? 0 : errno; },
       false, kRoot, 0, 0, true},
      {"a group-shared picture saved by a member of the group",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, kUsers, 0775), Owned(S.Target, 0, kUsers, 0664)}); },
       false, kNobodyInUsers, 0, 0, true},
      {"the saver's own picture of a group the saver is in",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, kUsers, 0775), Owned(S.Target, 65534, kUsers, 0664)}); },
       false, kNobodyInUsers, 0, 0, false},
      {"a bind-mounted picture",
       [](const Scene& S) {
         if (const int error = FirstError({Written(S.Other, S.Old), Written(S.Target, "hidden")}); error != 0) return error;
         return mount(S.Other.c_str(), S.Target.c_str(), nullptr, MS_BIND, nullptr) == 0 ? 0 : errno;
       },
       true, kRoot, 0, 0, true},
  };
  Check(cases);
}

// A disk that is full, whether the picture is replaced by a new file or written into its own,
// leaves the old picture byte for byte.
TEST_F(OverwriteTest, AFullDiskLeavesTheOldPictureOnEitherPath) {
  const OverwriteCase cases[] = {
      {"full disk, new file beside the picture", FullDisk, true, kRoot, 0, ENOSPC, true},
      {"full disk, written into the picture's own file",
       [](const Scene& S) {
         return FirstError({FullDisk(S), Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644)});
       },
       true, kNobody, 0, ENOSPC, true},
      {"file size limit, written into the picture's own file",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 0755), Owned(S.Target, 65534, 65534, 0644)}); },
       false, kNobody, 1000, EFBIG, true},
  };
  Check(cases);
}

// The whole new length is reserved, the old picture's holes too, before a byte of it is written.
TEST_F(OverwriteTest, AFullDiskLeavesAnOldPictureWithHolesByteForByte) {
  OldPicture = std::string(30000, '\0');
  for (std::size_t i = 0; i < 700; ++i) OldPicture[i] = static_cast<char>('a' + i % 26);
  OldPicture.replace(29990, 10, "last bytes");  // two pages of the disk's two hold data
  NewBytes = std::string(8192, 'n');            // shorter than the old picture
  const OverwriteCase cases[] = {
      {"an old picture with holes, written into its own file",
       [](const Scene& S) {
         return FirstError({SmallDisk(S), WrittenSparse(S.Target, S.Old), Owned(S.Pics, 65534, 65534, 0755),
                            Owned(S.Target, 65534, 65534, 0644)});
       },
       true, kNobody, 0, ENOSPC, true},
  };
  Check(cases);
}

// Where there is no room for a second copy of the picture, the save is refused with the old picture
// whole, even one that would fit in the old picture's own room: on a copy-on-write file system
// (btrfs, XFS with shared blocks) rewriting a file's own blocks takes new room, too.
TEST_F(OverwriteTest, AFullDiskRefusesEvenAPictureNoLargerThanTheOldOne) {
  OldPicture = std::string(8192, 'o');  // fills the disk
  NewBytes = std::string(8192, 'n');
  const OverwriteCase cases[] = {
      {"the user's picture on a full disk of the user's",
       [](const Scene& S) {
         return FirstError({SmallDisk(S), Written(S.Target, S.Old), Owned(S.Pics, 65534, 65534, 0755),
                            Owned(S.Target, 65534, 65534, 0644)});
       },
       true, kNobody, 0, ENOSPC, true},
  };
  Check(cases);
}

TEST_F(OverwriteTest, APictureTheUserMayNotChangeStays) {
  const OverwriteCase cases[] = {
      {"the user's read-only picture",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0444)}); },
       false, kNobody, 0, EACCES, true},
      {"the user's read-only picture in a folder the user may not write",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 0755), Owned(S.Target, 65534, 65534, 0444)}); },
       false, kNobody, 0, EACCES, true},
      {"another user's picture in a sticky folder",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 01777), Owned(S.Target, kOtherUser, kOtherUser, 0644)}); },
       false, kNobody, 0, EACCES, true},
  };
  Check(cases);
}

// A file size limit below the picture (ulimit -f 8) fails the save on every path, whatever the
// program does with SIGXFSZ: the program goes on, the old picture stays byte for byte, and no
// file is left beside it.
TEST_F(OverwriteTest, AFileSizeLimitBelowThePictureFailsTheSaveOnEveryPath) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  constexpr rlim_t kLimit = 8192;  // less than the new picture, more than the old one
  const OverwriteCase cases[] = {
      {"the user's picture, replaced by a new file",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644)}); },
       false, kNobody, kLimit, EFBIG, true},
      {"the user's picture in a folder the user may not write, written into its own file",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 0755), Owned(S.Target, 65534, 65534, 0644)}); },
       false, kNobody, kLimit, EFBIG, true},
  };
  struct SignalCase {
    const char* Name;   // for messages
    SizeSignal Signal;  // what the saving program does with SIGXFSZ
  };
  constexpr SignalCase kSignals[] = {{"SIGXFSZ left to end the program", SizeSignal::Default},
                                     {"SIGXFSZ caught", SizeSignal::Caught},
                                     {"SIGXFSZ held back", SizeSignal::Blocked},
                                     {"SIGXFSZ ignored", SizeSignal::Ignored}};
  const std::string fresh = PathOf("pics/new.pic");
  for (const SignalCase& s : kSignals) {
    SCOPED_TRACE(s.Name);
    Check(cases, s.Signal);
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    ASSERT_EQ(Owned(Pics, kNobody.Uid, kNobody.Gid, 0755), 0);
    const ChildReport r = SaveAs(kNobody, kLimit, fresh, NewBytes, s.Signal);
    ASSERT_TRUE(r.SetUpFailure.empty()) << r.SetUpFailure;
    EXPECT_FALSE(r.Ended) << "a new picture: the save ended the program";
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Errno, EFBIG) << std::strerror(r.Errno);
    EXPECT_TRUE(fs::is_empty(Pics)) << "a new picture left a file behind";
  }
}

// In a folder that takes new entries but lets none go, a new picture is made, and an old one that
// could only be written into is written into without a copy of its old bytes, which could never go
// again; no other file is left there.
TEST_F(OverwriteTest, AFolderThatLetsNoEntryGoKeepsNothingButThePictures) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can mount a disk image and drop to another user";
  const std::string fresh = PathOf("pics/new.pic");
  Wire wire;
  wire.Bytes = InChild([&] {
    Wire out;
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      out.Put(std::string("a mount namespace of its own: ") + std::strerror(errno));
      return out.Bytes;
    }
    if (const std::string failure = AppendOnlyDisk(scene); !failure.empty()) {
      out.Put(failure);
      return out.Bytes;
    }
    const Look before = LookAt(scene);
    for (const std::string& name : {fresh, Link}) {
      const ChildReport saved = SaveAs(kNobody, 0, name, NewBytes);
      out.Put(saved.SetUpFailure);
      out.Put(saved.Ended), out.Put(saved.Ok), out.Put(saved.Errno);
    }
    out.Put(before);
    out.Put(LookAt(scene));
    out.Put(Content(fresh));
    return out.Bytes;
  });
  std::string failure;
  ASSERT_TRUE(wire.Get(failure)) << "the child sent nothing";
  if (!failure.empty() && failure.find("dropping") == std::string::npos)
    GTEST_SKIP() << "no ext4 image with a folder that lets no entry go can be mounted here: " << failure;
  ASSERT_TRUE(failure.empty()) << failure;
  for (const char* name : {"a new picture", "an old picture"}) {
    const bool fresh = name == std::string("a new picture");
    if (!fresh) {
      ASSERT_TRUE(wire.Get(failure) && failure.empty()) << failure;
    }
    bool ended = true, ok = false;
    int error = 0;
    ASSERT_TRUE(wire.Get(ended) && wire.Get(ok) && wire.Get(error)) << name;
    EXPECT_FALSE(ended) << name;
    EXPECT_TRUE(ok) << name;
    EXPECT_EQ(error, 0) << name << ": " << std::strerror(error);
  }
  Look before, after;
  std::string made;
  ASSERT_TRUE(wire.Get(before) && wire.Get(after) && wire.Get(made));
  EXPECT_EQ(before.Entries, "lost+found\nold.pic\n");
  EXPECT_EQ(after.Entries, "lost+found\nnew.pic\nold.pic\n");
  EXPECT_TRUE(made == NewBytes);
  EXPECT_TRUE(after.Target == NewBytes);
  EXPECT_EQ(after.Inode, before.Inode);
  EXPECT_EQ(after.Mode, before.Mode);
  EXPECT_EQ(after.Link, "pics/old.pic");
}

// Where the folder is said to let no entry go, no file but the picture is ever given a name there:
// an old picture, which could only be written into with its old bytes kept beside it, is written
// into without them, after its room is reserved, and a new one is made without a name and put there
// once it is complete, or under its own name where the file system makes no file without a name.
TEST_F(OverwriteTest, WhereTheFolderLetsNoEntryGoNoOtherFileIsMade) {
  if (geteuid() == 0) {
    ASSERT_EQ(FirstError({Owned(Pics, 65534, 65534, 0755), Owned(Target, 65534, 65534, 0644)}), 0);
  }
  const std::string fresh = PathOf("pics/new.pic");
  struct Case {
    const char* Name;      // for messages
    std::string Picture;   // saved to
    bool Unnamed;          // the file system makes files without a name
    std::string Expected;  // the outcome, then the folder's entries whenever a file is written or room reserved
  };
  const Case cases[] = {
      {"an old picture", Target, true, "saved\nreserved: old.pic \n"},
      {"an old picture through its link", Link, true, "saved\nreserved: old.pic \n"},
      {"a new picture", fresh, true, "saved\nwritten: old.pic \n"},
      {"a new picture where no file can be made without a name", fresh, false, "saved\nreserved: new.pic old.pic \n"},
  };
  for (const Case& c : cases) {
    fs::remove(fresh);
    const std::string seen = AsPlainUser([&] {
      std::string entries;
      const auto look = [&entries, this](const char* What) {
        entries += What;
        for (const std::string& name : Entries(Pics)) entries += name + " ";
        entries += "\n";
      };
      PictureAppendOnlyHook = [](int) { return true; };
      PictureCallHook = [&c](std::string_view Call) { return !c.Unnamed && Call == "O_TMPFILE" ? EOPNOTSUPP : 0; };
      PictureWriteHook = [&look](int Descriptor, std::span<const std::uint8_t> Bytes) {
        look("written: ");
        return ::write(Descriptor, Bytes.data(), Bytes.size()) == static_cast<ssize_t>(Bytes.size()) ? 0 : EIO;
      };
      PictureReserveHook = [&look](int Descriptor, off_t Length) {
        look("reserved: ");
        return posix_fallocate(Descriptor, 0, Length);
      };
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const HCopyResult result = WritePictureFile(c.Picture, bytes);
      return (result.Ok ? "saved\n" : std::string("refused: ") + strerrorname_np(result.Errno) + "\n") + entries;
    });
    EXPECT_EQ(seen, c.Expected) << c.Name;
    EXPECT_TRUE(Content(c.Picture) == NewBytes) << c.Name;
    const std::set<std::string> entries =
        c.Picture == fresh ? std::set<std::string>{"new.pic", "old.pic"} : std::set<std::string>{"old.pic"};
    EXPECT_EQ(Entries(Pics), entries) << c.Name;
  }
}

// No room for the new picture on a copy-on-write disk, which rewrites even a file's own blocks
// elsewhere, refuses the save with the old picture whole, whether the picture has an extended
// attribute or not; no write into the old file is tried, whose reservation would prove nothing. A
// picture with a second name finds no room for the copy of its old bytes, and is refused too.
TEST_F(OverwriteTest, NoRoomOnACopyOnWriteDiskLeavesTheOldPictureWhole) {
  OldPicture = std::string(1000000, '\0');
  for (std::size_t i = 0; i < OldPicture.size(); ++i) OldPicture[i] = static_cast<char>(i * 7 % 251);
  NewBytes = std::string(1000000, 'n');
  const OverwriteCase cases[] = {
      {"nearly full btrfs", [](const Scene& S) { return FirstError({BtrfsPicture(S), NearlyFull(S)}); }, true, kNobody,
       0, ENOSPC, true},
      {"nearly full btrfs, a picture with a comment",
       [](const Scene& S) {
         return FirstError({BtrfsPicture(S), Attribute(S.Target, "user.comment", "sun gear held"), NearlyFull(S)});
       },
       true, kNobody, 0, ENOSPC, true},
      {"btrfs over its quota", BtrfsOverQuota, true, kNobody, 0, EDQUOT, true},
      {"btrfs over its quota, a picture with a comment",
       [](const Scene& S) { return FirstError({BtrfsOverQuota(S), Attribute(S.Target, "user.comment", "sun gear held")}); },
       true, kNobody, 0, EDQUOT, true},
      // Written into its own file: no room for the copy of the old picture beside it.
      {"nearly full btrfs, a picture with a second name",
       [](const Scene& S) { return FirstError({BtrfsPicture(S), SecondName(S), NearlyFull(S)}); }, true, kNobody, 0,
       ENOSPC, true},
      {"btrfs over its quota, a picture with a second name",
       [](const Scene& S) { return FirstError({BtrfsOverQuota(S), SecondName(S)}); }, true, kNobody, 0, EDQUOT, true},
  };
  Check(cases);
}

// A second name made through a FUSE file system just before the save, which the kernel's cached
// attributes do not show yet, is kept: the picture is written into its own file, and both names
// show the new picture on the disk beneath.
TEST_F(OverwriteTest, ASecondNameMadeJustBeforeTheSaveIsKeptOnFuse) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can mount a FUSE file system and drop to another user";
  Wire wire;
  wire.Bytes = InChild([&] {
    Wire out;
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    // The kernel keeps the attributes it was told for a second (FUSE's default). A FUSE file
    // system is mounted over an empty folder only.
    fs::remove(Target);
    if (const int error = FirstError({OwnMounts(), FuseDiskWith(scene, "")}); error != 0) {
      out.Put(std::string("mounting bindfs: ") + std::strerror(error));
      return out.Bytes;
    }
    struct stat seen {};
    const int error = FirstError({Written(Target, OldPicture), NobodysPicture(scene), stat(Target.c_str(), &seen) == 0 ? 0 : errno,
                                  SecondName(scene)});
    const ChildReport saved = SaveAs(kNobody, 0, Target, NewBytes);
    umount2(Pics.c_str(), MNT_DETACH);
    out.Put(error == 0 ? saved.SetUpFailure : std::string("making the files: ") + std::strerror(error));
    out.Put(saved.Ok);
    return out.Bytes;
  });
  std::string failure;
  bool ok = false;
  ASSERT_TRUE(wire.Get(failure)) << "the child sent nothing";
  if (failure.starts_with("mounting")) GTEST_SKIP() << failure;
  ASSERT_EQ(failure, "");
  ASSERT_TRUE(wire.Get(ok));
  EXPECT_TRUE(ok);
  const std::string under = Pics + ".under";
  EXPECT_TRUE(Content(under + "/old.pic") == NewBytes) << Mixture(Content(under + "/old.pic"));
  EXPECT_TRUE(Content(under + "/other.pic") == NewBytes) << "the names parted: " << Mixture(Content(under + "/other.pic"));
}

// On a nearly full btrfs, or under its quota, a picture with a second name, written into its own
// file, is saved or refused with the old picture whole, at every free room from just over the old
// picture to twice it, shrinking and growing, and nothing is left beside it: rewriting a block
// there takes new room.
TEST_F(OverwriteTest, ACopyOnWriteDiskNeverBreaksAPictureItHasNoRoomToRewrite) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can mount disks and drop to another user";
  OldPicture = std::string(1000000, '\0');
  for (std::size_t i = 0; i < OldPicture.size(); ++i) OldPicture[i] = static_cast<char>(i * 7 % 251);
  struct Case {
    std::size_t NewSize;  // bytes
    int Room;             // the free room in hundredths of the old picture; 0: under a quota instead
  };
  constexpr Case kCases[] = {{500000, 110},  {500000, 130},  {500000, 150},  {500000, 170},  {1500000, 160},
                             {1500000, 190}, {1500000, 220}, {1500000, 250}, {500000, 0},    {1500000, 0}};
  static int room = 0;  // the case's, for the set-up, which takes no capture
  std::string notRun;
  for (const Case& c : kCases) {
    NewBytes = std::string(c.NewSize, 'n');
    room = c.Room;
    const std::string name = std::to_string(c.NewSize) + " bytes over 1000000, " +
                             (c.Room == 0 ? std::string("over a quota") : std::to_string(c.Room) + "% free");
    const OverwriteCase overwrite{name.c_str(),
                                  [](const Scene& S) {
                                    if (room == 0) return FirstError({BtrfsOverQuota(S), SecondName(S)});
                                    return FirstError({BtrfsPicture(S), SecondName(S),
                                                       FilledBut(S.Pics, S.Old.size() * room / 100)});
                                  },
                                  true, kNobody, 0, 0, true};
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    const ChildReport r = RunCase(overwrite, scene, NewBytes, SizeSignal::Ignored);
    fs::remove(Pics + ".image");
    if (!r.SetUpFailure.empty()) {
      notRun += "\n  " + name + ": " + r.SetUpFailure;
      continue;
    }
    std::printf("[ btrfs    ] %s: %s\n", name.c_str(), r.Ok ? "saved" : std::strerror(r.Errno));
    EXPECT_TRUE(r.After.Target == (r.Ok ? NewBytes : OldPicture)) << name << ": " << Mixture(r.After.Target);
    EXPECT_TRUE(r.After.Other == r.After.Target) << name;
    EXPECT_EQ(r.After.Entries, r.Before.Entries) << name;
    EXPECT_EQ(r.Kept, "") << name;
    if (!r.Ok) {
      EXPECT_TRUE(r.Errno == ENOSPC || r.Errno == EDQUOT) << name << ": " << std::strerror(r.Errno);
    }
  }
  if (!notRun.empty()) GTEST_SKIP() << "disks that could not be made here:" << notRun;
}

// A file size limit below the new picture fails the save before a byte is written, also where the
// old picture is at least as large, so that no room needs to be reserved.
TEST_F(OverwriteTest, AFileSizeLimitBelowTheNewPictureLeavesALargerOldOneWhole) {
  OldPicture = std::string(30000, '\0');
  for (std::size_t i = 0; i < OldPicture.size(); ++i) OldPicture[i] = static_cast<char>(i * 7 % 251);
  NewBytes = std::string(20000, 'n');
  constexpr rlim_t kLimit = 10000;
  const OverwriteCase cases[] = {
      {"a picture with a comment", WithComment, false, kNobody, kLimit, EFBIG, true},
      {"a picture with an ACL", WithAcl, false, kNobody, kLimit, EFBIG, true},
      {"a picture with a second name", WithSecondName, false, kNobody, kLimit, EFBIG, true},
  };
  Check(cases, SizeSignal::Default);
}

// A program that has the old picture open, or mapped, reads the old picture to its end while it
// is saved over by a smaller one, whether the picture has attributes or not.
TEST_F(OverwriteTest, AProgramReadingTheOldPictureKeepsReadingIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  OldPicture = std::string(600000, '\0');
  for (std::size_t i = 0; i < OldPicture.size(); ++i) OldPicture[i] = static_cast<char>(i * 7 % 251);
  NewBytes = std::string(100000, 'n');
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
  };
  constexpr Case kCases[] = {{"a plain picture", NobodysPicture}, {"a picture with a comment", WithComment},
                             {"a picture with an ACL", WithAcl}};
  for (const Case& c : kCases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    ASSERT_EQ(FirstError({Written(Target, OldPicture), c.Arrange(scene)}), 0) << c.Name;
    Wire wire;
    wire.Bytes = AsPlainUser([&] {
      Wire out;
      const int reader = open(Target.c_str(), O_RDONLY | O_CLOEXEC);
      std::string read(OldPicture.size(), '\0');
      const std::size_t half = OldPicture.size() / 2;
      void* mapped = mmap(nullptr, OldPicture.size(), PROT_READ, MAP_SHARED, reader, 0);
      if (reader < 0 || mapped == MAP_FAILED || pread(reader, read.data(), half, 0) != static_cast<ssize_t>(half))
        return out.Bytes;
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const bool saved = WritePictureFile(Target, bytes).Ok;
      const ssize_t rest = pread(reader, read.data() + half, read.size() - half, static_cast<off_t>(half));
      read.resize(half + static_cast<std::size_t>(std::max<ssize_t>(rest, 0)));
      // A mapping of a file cut shorter dies of SIGBUS here.
      const std::string seen(static_cast<const char*>(mapped), OldPicture.size());
      munmap(mapped, OldPicture.size());
      close(reader);
      out.Put(saved), out.Put(read), out.Put(seen);
      return out.Bytes;
    });
    bool saved = false;
    std::string read, seen;
    ASSERT_TRUE(wire.Get(saved) && wire.Get(read) && wire.Get(seen)) << c.Name << ": the reader died or could not start";
    EXPECT_TRUE(saved) << c.Name;
    EXPECT_TRUE(read == OldPicture) << c.Name << ": read " << Mixture(read);
    EXPECT_TRUE(seen == OldPicture) << c.Name << ": the mapping changed";
    EXPECT_TRUE(Content(Target) == NewBytes) << c.Name;
  }
}

// A folder that lets no entry go and a file system that makes no file without a name: a new
// picture that fails is made empty where its name cannot go again, so that no part of one poses as
// the picture.
TEST_F(OverwriteTest, ANewPictureThatFailsWhereItsNameCannotGoIsLeftEmpty) {
  if (geteuid() == 0) {
    ASSERT_EQ(Owned(Pics, 65534, 65534, 0755), 0);
  }
  const std::string fresh = PathOf("pics/new.pic");
  const std::string seen = AsPlainUser([&] {
    PictureAppendOnlyHook = [](int) { return true; };
    PictureCallHook = Failing({{"O_TMPFILE", 0, EOPNOTSUPP}, {"fsync", 1, EIO}, {"unlinkat", 1, EPERM}});
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
    const HCopyResult result = WritePictureFile(fresh, bytes);
    return result.Ok ? std::string("saved") : std::string(std::strerror(result.Errno));
  });
  EXPECT_EQ(seen, std::strerror(EIO));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_EQ(fs::file_size(fresh), 0u);
  EXPECT_EQ(Entries(Pics), (std::set<std::string>{"new.pic", "old.pic"}));
}

// ---- reservations, size limits and temporary names on the way ------------------------------------

// A reservation cut short that left the picture longer, as ext4 leaves one, is cut back: the
// picture written into its own file keeps its old bytes and length.
TEST_F(OverwriteTest, AReservationCutShortLeavesThePictureItsLength) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
  ASSERT_EQ(WithSecondName(scene), 0);
  const std::string seen = AsPlainUser([&] {
    const FailingWrites failing(ENOSPC);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
    const HCopyResult result = WritePictureFile(Link, bytes);
    return std::string(result.Ok ? "saved" : strerrorname_np(result.Errno));
  });
  EXPECT_EQ(seen, "ENOSPC");
  EXPECT_TRUE(Content(Target) == OldPicture) << Mixture(Content(Target));
  EXPECT_TRUE(CopiesLeft().empty());
}

// The file size limit is held against the new picture, on every path before any step of the save.
// Written into its own file, an old picture beyond the soft limit but within the hard one is saved
// over by a new one within it: the picture is written no further than the new bytes, while its
// copy and its put-back go as far as the old ones under the hard limit, and the soft limit is as
// it was after the save. Beyond the hard limit, the save is refused for its copy's sake.
TEST_F(OverwriteTest, AFileSizeLimitIsHeldAgainstTheNewPictureBeforeAnyStep) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  OldPicture = std::string(30000, '\0');
  for (std::size_t i = 0; i < OldPicture.size(); ++i) OldPicture[i] = static_cast<char>(i * 7 % 251);
  NewBytes = std::string(20000, 'n');
  constexpr rlim_t kBelowNew = 10000, kBetween = 25000, kNone = RLIM_INFINITY;
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
    bool Fresh;                      // saved as a new picture beside the old one
    rlim_t Soft, Hard;               // the saver's file size limits
    std::vector<Fault> Faults;
    const char* Expected;  // the outcome, whether a step of the save was made, the soft limit after it
  };
  const Case cases[] = {
      {"a new picture beyond the limit", NobodysPicture, true, kBelowNew, kNone, {}, "EFBIG, no step, limit 10000"},
      {"a picture replaced by a new one beyond the limit", NobodysPicture, false, kBelowNew, kNone, {},
       "EFBIG, no step, limit 10000"},
      {"a picture with a second name, the new one beyond the limit", WithSecondName, false, kBelowNew, kNone, {},
       "EFBIG, no step, limit 10000"},
      {"a picture with a second name beyond the soft limit, the new one within it", WithSecondName, false, kBetween,
       kNone, {}, "saved, limit 25000"},
      {"the same, put back after EIO at fsync", WithSecondName, false, kBetween, kNone, {{"fsync", 1, EIO}},
       "EIO, limit 25000"},
      // Refused for the limit on the copy, though the new picture is within it.
      {"a picture with a second name beyond the hard limit, the new one within it", WithSecondName, false, kBetween,
       kBetween, {}, "no copy within the limit, no step, limit 25000"},
  };
  const std::string fresh = PathOf("pics/new.pic");
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    ASSERT_EQ(FirstError({Written(Target, OldPicture), c.Arrange(scene)}), 0) << c.Name;
    const std::string seen = AsPlainUser([&] {
      std::string steps;
      const PictureCallStep failing = Failing(c.Faults);
      PictureCallHook = [&steps, &failing](std::string_view Call) {
        // Locking the picture against other saves, which the copy must wait for, changes nothing.
        if (Call != "F_OFD_SETLK") steps += std::string(Call) + " ";
        return failing(Call);
      };
      // A write past the limit would end the saver, unless the save holds the signal back.
      signal(SIGXFSZ, SIG_DFL);
      const rlimit limit{c.Soft, c.Hard};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("the limit cannot be lowered");
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const HCopyResult result = WritePictureFile(c.Fresh ? fresh : Link, bytes);
      rlimit after{};
      getrlimit(RLIMIT_FSIZE, &after);
      const bool copyBeyond = result.Fault == PictureFault::CopyBeyondSizeLimit;
      return std::string(result.Ok ? "saved" : copyBeyond ? "no copy within the limit" : strerrorname_np(result.Errno)) +
             (steps.empty() ? ", no step" : "") + ", limit " + std::to_string(after.rlim_cur);
    });
    const bool saved = seen.starts_with("saved");
    EXPECT_EQ(seen, c.Expected) << c.Name;
    const std::string picture = Content(Target);
    EXPECT_TRUE(picture == (saved && !c.Fresh ? NewBytes : OldPicture)) << c.Name << ": " << Mixture(picture);
    EXPECT_EQ(fs::exists(fresh), saved && c.Fresh) << c.Name;
    EXPECT_TRUE(CopiesLeft().empty()) << c.Name;
  }
}

// Where no file can be made without a name, a save's new file has a temporary name while it is
// written, and is named a moment before it is held (flock); a second save of the picture at either
// moment, whose clean-up removes what killed saves left, never takes the file from the first: both
// succeed, the first one's picture last, and no other name is left, whether the picture is new or
// replaces an old one.
TEST_F(OverwriteTest, ASaveLeavesTheTemporaryFileOfAnotherSaveInProgress) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
  ASSERT_EQ(NobodysPicture(scene), 0);
  const std::string fresh = PathOf("pics/new.pic");
  struct Case {
    const char* Name;     // for messages
    std::string Picture;  // saved to
    const char* Step;     // where the second save runs: the first's file held and being written, or just named
  };
  const Case cases[] = {{"a new picture, being written", fresh, "write"},
                        {"an old picture replaced by a new file, being written", Target, "write"},
                        {"a new picture, just named", fresh, "flock"},
                        {"an old picture replaced by a new file, just named", Target, "flock"}};
  const std::string second(30000, 's');
  for (const Case& c : cases) {
    const std::string seen = AsPlainUser([&] {
      std::string outcome;
      bool secondRan = false;
      PictureCallHook = [&](std::string_view Call) {
        if (Call == "O_TMPFILE") return EOPNOTSUPP;
        if (Call == c.Step && !secondRan) {
          secondRan = true;
          const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(second.data()), second.size());
          outcome += WritePictureFile(c.Picture, bytes).Ok ? "second saved, " : "second failed, ";
        }
        return 0;
      };
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const HCopyResult first = WritePictureFile(c.Picture, bytes);
      return outcome + (first.Ok ? "first saved" : "first failed: " + first.Error);
    });
    EXPECT_EQ(seen, "second saved, first saved") << c.Name;
    EXPECT_TRUE(Content(c.Picture) == NewBytes) << c.Name << ": " << Mixture(Content(c.Picture));
    EXPECT_EQ(Entries(Pics), (std::set<std::string>{"new.pic", "old.pic"})) << c.Name;
  }
}

// A save killed between naming its new file and renaming it leaves that name; the next save of the
// picture removes it where it is the saver's own or the picture owner's, whoever saves, and leaves
// any other user's.
TEST_F(OverwriteTest, ATemporaryFileAKilledSaveLeftIsRemovedByTheNextSaveOfItsUserOrThePicturesOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  struct Case {
    const char* Name;  // for messages
    Saver Killed;      // whose save was killed
    Saver Next;        // who saves the picture next
    bool Removed;      // the name the killed save left is gone after the next save
  };
  const Case cases[] = {
      {"the superuser's, killed saving the user's picture, saved again by the superuser", kRoot, kRoot, true},
      {"the owner's, saved again by the superuser", kNobody, kRoot, true},
      {"the owner's, saved again by the owner", kNobody, kNobody, true},
      {"the superuser's, saved again by the owner", kRoot, kNobody, false},
  };
  const std::string prefix = ".old.pic.tavrix-";
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    ASSERT_EQ(FirstError({Written(Target, OldPicture), NobodysPicture(scene)}), 0) << c.Name;
    const std::string killed = InChild([&] {
      if (!Become(c.Killed)) return std::string("the saver could not drop to its user");
      PictureCallHook = [](std::string_view Call) {
        if (Call == "O_TMPFILE") return EOPNOTSUPP;
        // Killed once its new file has a name.
        if (Call == "flock") _exit(0);
        return 0;
      };
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      return WritePictureFile(Target, bytes).Ok ? std::string("saved") : std::string("failed");
    });
    ASSERT_EQ(killed, "") << c.Name << ": the save was not killed";
    const std::set<std::string> left = Entries(Pics);
    ASSERT_EQ(left.size(), 2u) << c.Name;
    const std::string leftover = *left.begin();
    ASSERT_TRUE(leftover.starts_with(prefix)) << c.Name << ": " << leftover;
    struct stat info {};
    ASSERT_EQ(lstat((Pics + "/" + leftover).c_str(), &info), 0) << c.Name;
    EXPECT_EQ(info.st_uid, c.Killed.Uid) << c.Name;
    const ChildReport next = SaveAs(c.Next, 0, Target, NewBytes);
    ASSERT_TRUE(next.SetUpFailure.empty()) << c.Name << ": " << next.SetUpFailure;
    EXPECT_TRUE(next.Ok) << c.Name << ": " << std::strerror(next.Errno);
    EXPECT_TRUE(Content(Target) == NewBytes) << c.Name;
    const std::set<std::string> expected =
        c.Removed ? std::set<std::string>{"old.pic"} : std::set<std::string>{leftover, "old.pic"};
    EXPECT_EQ(Entries(Pics), expected) << c.Name;
  }
}

// ---- two saves of one picture at once ---------------------------------------------------------------

// Runs Body beside the caller until Join: in a thread of this program, or in a program of its own
// forked here, where Body may drop to another user.
class Beside {
 public:
  Beside(bool OtherProgram, std::function<std::string()> Body) {
    if (!OtherProgram) {
      Thread = std::thread([this, Run = std::move(Body)] { Result = Run(); });
      return;
    }
    int ends[2];
    if (pipe(ends) != 0) return;
    Child = fork();
    if (Child == 0) {
      close(ends[0]);
      Send(ends[1], Body());
      _exit(0);
    }
    close(ends[1]);
    Out = ends[0];
  }
  ~Beside() { Join(); }
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;

  // What Body returned, once it has.
  std::string Join() {
    if (Thread.joinable()) Thread.join();
    if (Out >= 0) {
      Result = ReceiveAll(Out);
      close(Out);
      Out = -1;
    }
    if (Child > 0) waitpid(Child, nullptr, 0);
    Child = -1;
    return Result;
  }

 private:
  std::string Result;
  pid_t Child = -1;
  int Out = -1;      // the program's answer
  std::thread Thread;
};

// Set in the thread, or the program, that makes the first of two saves at once.
thread_local bool InFirstSave = false;

int WithSecurityAttribute(const Scene& S) {
  return FirstError({NobodysPicture(S), Attribute(S.Target, "security.origin", "lab")});
}

// Two saves of one picture at once never mix. A second save that meets a first one writing into the
// picture, held here on entering ftruncate, waits until the first has ended, whether the two run in
// one program or in two, and whether the second writes into the picture too or puts a new file in
// its place; one that meets a first about to put a new file in the picture's place writes into that
// new file. The picture is then the second's, whole. A second that would wait less long than the
// first takes is refused, and the picture is the first's.
TEST_F(OverwriteTest, TwoSavesOfAPictureAtOnceNeverMix) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  using namespace std::chrono_literals;
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
    Saver First, Second;             // the same where both run in one program
    bool OtherProgram;               // the first save runs in a program of its own, else in a thread
    std::string_view HeldAt;         // the call the first save is held on entering
    std::chrono::milliseconds Wait;  // how long the second waits for the first
    const char* Expected;            // the saves' outcomes in the order they ended
    bool NewFile;                    // the picture is another file after both
  };
  const Case cases[] = {
      {"a picture with a second name, in one program", WithSecondName, kNobody, kNobody, false, "ftruncate", 10s,
       "first saved, second saved", false},
      {"a picture with a second name, in two programs", WithSecondName, kNobody, kNobody, true, "ftruncate", 10s,
       "first saved, second saved", false},
      {"the second puts a new file in the place of the one the first writes into", WithSecurityAttribute, kNobody,
       kRoot, true, "ftruncate", 10s, "first saved, second saved", true},
      {"the second writes into the picture the first puts a new file in the place of", WithSecurityAttribute, kRoot,
       kNobody, true, "renameat", 10s, "first saved, second saved", true},
      {"the second would wait less long than the first takes", WithSecondName, kNobody, kNobody, false, "ftruncate",
       100ms, "second refused, first saved", false},
  };
  const std::string second(5000, 's');
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    ASSERT_EQ(FirstError({Written(Target, OldPicture), c.Arrange(scene)}), 0) << c.Name;
    const std::set<std::string> entries = Entries(Pics);
    const Look before = LookAt(scene);
    std::string seen = InChild([&] {
      int held[2], go[2], ended[2];  // the first is held; it may go on; each save's outcome, as it ends
      if (pipe(held) != 0 || pipe(go) != 0 || pipe(ended) != 0) return std::string("no pipe");
      PictureLockWait = c.Wait;
      int attempts = 0;
      PictureCallHook = [&](std::string_view Call) {
        if (InFirstSave) {
          if (Call == c.HeldAt) {
            Send(held[1], "h");
            char byte = 0;
            while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
            }
          }
          return 0;
        }
        // The second found the picture held: the first may end, unless the second is to give up.
        if (Call == "F_OFD_SETLK" && ++attempts == 2 && c.Wait >= 1s) Send(go[1], "g");
        return 0;
      };
      const auto save = [this](const std::string& Bytes) {
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
        return WritePictureFile(Link, bytes);
      };
      if (!c.OtherProgram && !Become(c.Second)) return std::string("the savers could not drop to their user");
      Beside first(c.OtherProgram, [&] {
        if (c.OtherProgram && !Become(c.First)) return std::string();
        InFirstSave = true;
        const HCopyResult result = save(NewBytes);
        Send(ended[1], result.Ok ? "first saved, " : "first failed, ");
        Send(held[1], "e");
        return std::string();
      });
      char byte = 0;
      if (read(held[0], &byte, 1) != 1 || byte != 'h') return std::string("the first save was not held");
      if (c.OtherProgram && !Become(c.Second)) return std::string("the second saver could not drop to its user");
      const HCopyResult result = save(second);
      const std::string failed = std::string("second failed: ") + strerrorname_np(result.Errno) + ", ";
      Send(ended[1], result.Ok ? "second saved, " : result.Fault == PictureFault::Locked ? "second refused, " : failed);
      Send(go[1], "g");
      first.Join();
      close(ended[1]);
      return ReceiveAll(ended[0]);
    });
    if (seen.ends_with(", ")) seen.resize(seen.size() - 2);
    EXPECT_EQ(seen, c.Expected) << c.Name;
    const std::string picture = Content(Target);
    const bool secondLast = std::string_view(c.Expected).ends_with("second saved");
    EXPECT_TRUE(picture == (secondLast ? second : NewBytes)) << c.Name << ": " << picture.size() << " bytes, "
                                                             << std::count(picture.begin(), picture.end(), 's')
                                                             << " of the second's";
    if (entries.contains("other.pic")) {
      EXPECT_TRUE(Content(scene.Other) == picture) << c.Name;
    }
    EXPECT_EQ(Entries(Pics), entries) << c.Name;
    EXPECT_EQ(LookAt(scene).Inode != before.Inode, c.NewFile) << c.Name;
    EXPECT_TRUE(CopiesLeft().empty()) << c.Name;
  }
}

// ---- SIGXFSZ and the calling thread ---------------------------------------------------------------

std::atomic<int> SizeSignalsTaken{0};
void CountSizeSignal(int) { SizeSignalsTaken.fetch_add(1); }

// The calling thread's mask comes back as it was, a SIGXFSZ the caller had pending stays pending,
// and one sent to the process from outside during a save that met no limit is not taken back, so
// its handler runs once the mask is restored.
TEST_F(OverwriteTest, ASaveLeavesTheThreadsSignalsAsTheCallerHadThem) {
  struct Case {
    const char* Name;      // for messages
    bool BlockedBefore;    // the caller holds SIGXFSZ back
    bool PendingBefore;    // and one is waiting
    bool SentDuring;       // another process sends one during the save
    rlim_t Limit;          // the file size limit; 0: none
    const char* Expected;  // the save's errno, mask kept, SIGXFSZ pending after it, handler runs once let through
  };
  constexpr Case kCases[] = {
      {"sent from outside during a save", false, false, true, 0, "errno 0, mask kept, pending 0, taken 1"},
      {"sent from outside while the caller holds it back", true, false, true, 0, "errno 0, mask kept, pending 1, taken 1"},
      {"the caller's own, pending, and a limit met", true, true, false, 1000, "errno 27, mask kept, pending 1, taken 1"},
      {"held back by the caller, a limit met", true, false, false, 1000, "errno 27, mask kept, pending 0, taken 0"},
      {"a limit met", false, false, false, 1000, "errno 27, mask kept, pending 0, taken 0"},
  };
  const std::string fresh = PathOf("pics/new.pic");
  if (geteuid() == 0) {
    ASSERT_EQ(Owned(Pics, 65534, 65534, 0755), 0);
  }
  for (const Case& c : kCases) {
    fs::remove(fresh);
    const std::string seen = AsPlainUser([&] {
      struct sigaction action {};
      action.sa_handler = CountSizeSignal;
      sigaction(SIGXFSZ, &action, nullptr);
      sigset_t held, before, after, pending;
      sigemptyset(&held);
      sigaddset(&held, SIGUSR1);
      if (c.BlockedBefore) sigaddset(&held, SIGXFSZ);
      pthread_sigmask(SIG_SETMASK, &held, &before);
      pthread_sigmask(SIG_SETMASK, nullptr, &before);
      if (c.PendingBefore) raise(SIGXFSZ);
      if (c.Limit != 0) {
        const rlimit limit{c.Limit, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      if (c.SentDuring)
        PictureWriteHook = [](int Descriptor, std::span<const std::uint8_t> Bytes) {
          kill(getpid(), SIGXFSZ);
          return ::write(Descriptor, Bytes.data(), Bytes.size()) == static_cast<ssize_t>(Bytes.size()) ? 0 : EIO;
        };
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const HCopyResult result = WritePictureFile(fresh, bytes);
      pthread_sigmask(SIG_SETMASK, nullptr, &after);
      bool same = true;
      for (int signal = 1; signal < SIGRTMIN; ++signal) same = same && sigismember(&before, signal) == sigismember(&after, signal);
      sigpending(&pending);
      const int waiting = sigismember(&pending, SIGXFSZ);
      sigdelset(&held, SIGXFSZ);
      pthread_sigmask(SIG_SETMASK, &held, nullptr);
      return "errno " + std::to_string(result.Errno) + (same ? ", mask kept" : ", mask changed") + ", pending " +
             std::to_string(waiting) + ", taken " + std::to_string(SizeSignalsTaken.load());
    });
    EXPECT_EQ(seen, c.Expected) << c.Name;
  }
}

// A picture another program holds by a lease (a file server's) is refused at once, as one in use,
// and stays as it was.
TEST_F(OverwriteTest, APictureAnotherProgramHoldsByALeaseIsRefusedAtOnce) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
  ASSERT_EQ(NobodysPicture(scene), 0);
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    // Told of a program that wants the file by SIGIO, whose default would end it.
    signal(SIGIO, SIG_IGN);
    close(ready[0]);
    close(done[1]);
    const int file = open(Target.c_str(), O_RDONLY | O_CLOEXEC);
    const bool held = file >= 0 && fcntl(file, F_SETLEASE, F_RDLCK) == 0;
    Send(ready[1], held ? "y" : "n");
    close(ready[1]);
    ReceiveAll(done[0]);
    _exit(0);
  }
  close(ready[1]);
  close(done[0]);
  const std::string answer = holder > 0 ? ReceiveAll(ready[0]) : std::string();
  close(ready[0]);
  std::string seen;
  if (answer == "y") {
    seen = AsPlainUser([&] {
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const HCopyResult result = WritePictureFile(Link, bytes);
      return result.Ok ? std::string("saved") : std::string(strerrorname_np(result.Errno));
    });
  }
  close(done[1]);
  if (holder > 0) waitpid(holder, nullptr, 0);
  if (answer != "y") GTEST_SKIP() << "no lease can be taken on a file here";
  EXPECT_EQ(seen, "EAGAIN");
  EXPECT_TRUE(Content(Target) == OldPicture);
  EXPECT_EQ(Entries(Pics), std::set<std::string>{"old.pic"});
}

// A save killed at any moment, on entering any of its system calls, leaves at the picture's name the
// old picture or the new one, whole, with its owner, rights and attributes, and nothing beside it;
// but a kill between naming the new file and renaming it over the picture leaves it under its
// temporary name, which the next save of the picture removes.
TEST_F(OverwriteTest, ASaveKilledAtAnyMomentLeavesTheOldPictureOrTheNewOneWhole) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  NewBytes = std::string(200000, 'n');
  const std::string cache = PathOf("cache");
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
  };
  constexpr Case kCases[] = {{"a picture with an ACL", WithAcl}, {"a picture with a comment", WithComment}};
  for (const Case& c : kCases) {
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    ASSERT_EQ(FirstError({Written(Target, OldPicture), c.Arrange(scene)}), 0);
    const Look before = LookAt(scene);
    int olds = 0, news = 0, renames = 0;
    KillAtEachSystemCall(c.Name, scene, NewBytes, cache, c.Arrange, [&](const std::string& context, const TracedSave& killed) {
      const std::uint64_t call = killed.Call;
      const Look after = LookAt(scene);
      olds += after.Target == OldPicture ? 1 : 0;
      news += after.Target == NewBytes ? 1 : 0;
      EXPECT_TRUE(after.Target == OldPicture || after.Target == NewBytes) << context << ": " << Mixture(after.Target);
      EXPECT_EQ(after.Attributes, before.Attributes) << context;
      EXPECT_EQ(after.Uid, before.Uid) << context;
      EXPECT_EQ(after.Gid, before.Gid) << context;
      EXPECT_EQ(after.Mode, before.Mode) << context;
      EXPECT_TRUE(fs::is_empty(cache)) << context;
      const bool renaming = call == SYS_rename || call == SYS_renameat || call == SYS_renameat2;
      renames += renaming ? 1 : 0;
      if (!renaming) {
        EXPECT_EQ(after.Entries, before.Entries) << context;
        return;
      }
      // Killed on renaming: the new file under its temporary name, gone at the next save.
      EXPECT_EQ(std::count(after.Entries.begin(), after.Entries.end(), '\n'), 2) << context << ": " << after.Entries;
      ASSERT_TRUE(SaveKilledAt(Target, NewBytes, cache, 0).Saved) << context << ", saved again";
      EXPECT_EQ(LookAt(scene).Entries, before.Entries) << context << ", saved again";
    });
    ASSERT_TRUE(LookAt(scene).Target == NewBytes) << c.Name;
    EXPECT_GT(olds, 0) << c.Name << ": no kill came before the new picture took the name";
    EXPECT_GT(news, 0) << c.Name << ": no kill came after the new picture took the name";
    EXPECT_EQ(renames, 1) << c.Name;
  }
}

}  // namespace tavrix::test::PictureWriterTestFile
