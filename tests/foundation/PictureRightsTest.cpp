// The rights and attributes a saved picture keeps on either path: owner, group, rights, ACLs,
// extended attributes, set-id bits and file capabilities; a new file is never open to more users
// than the picture.
#include "tests/foundation/PictureSaveSupport.h"

namespace tavrix::test::PictureRightsTestFile {

using namespace PictureSave;

TEST_F(ReplaceTest, AReplacedPictureKeepsItsOwnerAndRightsAndANewOneTakesTheUmask) {
  const mode_t savedMask = umask(027);
  const std::string fresh = PathOf("pics/fresh.pic");
  for (const fs::perms rights : {fs::perms(0640), fs::perms(0604), fs::perms(0755)}) {
    fs::permissions(Target, rights);
    ASSERT_TRUE(WriteBmp24(Gradient(3, 3), Link).Ok);
    EXPECT_EQ(fs::status(Target).permissions(), rights) << std::oct << static_cast<int>(rights);
  }
  // Only the superuser can hand a file to another owner, and so keep it with its owner.
  struct stat info {};
  if (geteuid() == 0 && chown(Target.c_str(), 65534, 65534) == 0) {
    ASSERT_TRUE(WriteJpeg(Gradient(3, 3), 95, Target).Ok);
    ASSERT_EQ(stat(Target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
  }
  for (const mode_t mask : {mode_t{027}, mode_t{022}}) {
    umask(mask);
    fs::remove(fresh);
    ASSERT_TRUE(WriteJpeg(Gradient(3, 3), 95, fresh).Ok);
    EXPECT_EQ(static_cast<mode_t>(fs::status(fresh).permissions()), 0666 & ~mask) << std::oct << mask;
  }
  umask(savedMask);
}

// Saved over by its owner, who could replace it by a new file, a picture keeps its ACL and
// extended attributes, and gets none its folder's default ACL would give a new file.
TEST_F(OverwriteTest, APictureKeepsItsAclAndExtendedAttributes) {
  const OverwriteCase cases[] = {
      {"a picture its group may read and another user may write",
       [](const Scene& S) {
         return FirstError({Owned(S.Pics, 65534, kUsers, 0775), Owned(S.Target, 65534, kUsers, 0640),
                            Attribute(S.Target, "system.posix_acl_access", SharedAcl())});
       },
       false, kNobodyInUsers, 0, 0, false},
      {"a picture with a comment",
       [](const Scene& S) {
         return FirstError({Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644),
                            Attribute(S.Target, "user.comment", "sun gear held")});
       },
       false, kNobody, 0, 0, false},
      {"a picture without an ACL in a folder whose default ACL lets another user write",
       [](const Scene& S) {
         return FirstError({Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644),
                            Attribute(S.Pics, "system.posix_acl_default", SharedAcl())});
       },
       false, kNobody, 0, 0, false},
  };
  Check(cases);
}

// The new file that is to replace a picture other users may not read is never open to them, not
// even before it has the picture's owner and rights, nor where it cannot have them: at every system
// call of the save, no file in the folder gives its group or the others a right the picture does
// not give them (a group other than the picture's counts as others).
TEST_F(OverwriteTest, ANewFileIsNeverOpenToMoreUsersThanThePicture) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  struct Case {
    const char* Name;  // for messages
    gid_t Group;       // the group of the picture, user nobody's
    mode_t Mode;       // its rights
    bool Unnamed;      // the file system makes files without a name
  };
  constexpr Case kCases[] = {
      {"the user's own picture", 65534, 0600, true},
      {"the user's own picture, where a new file is named at once", 65534, 0600, false},
      {"the user's picture of a group the user is not in, where a new file is named at once", kUsers, 0640, false},
  };
  for (const Case& c : kCases) {
    ASSERT_EQ(FirstError({Written(Target, OldPicture), Owned(Pics, kNobody.Uid, kNobody.Gid, 0755),
                          Owned(Target, kNobody.Uid, c.Group, c.Mode)}),
              0);
    Wire wire;
    wire.Bytes = InChild([&] {
      Wire out;
      const pid_t saver = fork();
      if (saver == 0) {
        // Stopped until the tracer is ready; a user's usual umask, which would open a new file to all.
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        umask(022);
        if (!Become(kNobody)) _exit(2);
        if (!c.Unnamed) PictureCallHook = [](std::string_view Call) { return Call == "O_TMPFILE" ? EOPNOTSUPP : 0; };
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
        _exit(WritePictureFile(Link, bytes).Ok ? 0 : 1);
      }
      int status = 0;
      if (saver < 0 || waitpid(saver, &status, 0) != saver || !WIFSTOPPED(status) ||
          ptrace(PTRACE_SETOPTIONS, saver, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        out.Put(std::string("tracing the saver: ") + std::strerror(errno));
        return out.Bytes;
      }
      int stops = 0;
      std::uint32_t wider = 0;  // rights a file in the folder gave beyond the picture's
      int signal = 0;
      while (ptrace(PTRACE_SYSCALL, saver, nullptr, signal) == 0 && waitpid(saver, &status, 0) == saver &&
             WIFSTOPPED(status)) {
        signal = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
        if (signal != 0) continue;
        ++stops;
        const mode_t others = c.Mode & 07;
        for (const fs::directory_entry& entry : fs::directory_iterator(Pics)) {
          struct stat info {};
          if (lstat(entry.path().c_str(), &info) != 0) continue;
          const mode_t group = info.st_gid == c.Group ? (c.Mode & 070) >> 3 : others;
          wider |= (info.st_mode & 07 & ~others) | (info.st_mode & 070 & ~(group << 3));
        }
      }
      out.Put(std::string());
      out.Put(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      out.Put(stops);
      out.Put(wider);
      return out.Bytes;
    });
    std::string failure;
    int exit = -1, stops = 0;
    std::uint32_t wider = 0;
    ASSERT_TRUE(wire.Get(failure) && failure.empty()) << c.Name << ": " << failure;
    ASSERT_TRUE(wire.Get(exit) && wire.Get(stops) && wire.Get(wider)) << c.Name;
    EXPECT_EQ(exit, 0) << c.Name << ": the save failed";
    EXPECT_GT(stops, 0) << c.Name;
    EXPECT_EQ(wider, 0u) << c.Name << std::oct << ": rights beyond the picture's: " << wider;
    EXPECT_TRUE(Content(Target) == NewBytes) << c.Name;
    EXPECT_EQ(fs::status(Target).permissions(), fs::perms(c.Mode)) << c.Name;
  }
}

// Every picture whose owner saves it keeps its ACL and extended attributes in a new file put in its
// place, read back before it takes the place; the superuser carries trusted.* and security.*
// attributes too. Where the user may not give the new file an attribute, the picture is written
// into its own file, which keeps it.
TEST_F(OverwriteTest, APictureWithAttributesIsReplacedByANewFileThatHasThemAll) {
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
    Saver Who;
    bool SameFile;                   // written into its own file
  };
  const Case cases[] = {
      {"a picture with an ACL", WithAcl, kNobody, false},
      {"a picture with a comment", WithComment, kNobody, false},
      {"a picture with a trusted.* attribute, saved by the superuser",
       [](const Scene& S) { return FirstError({NobodysPicture(S), Attribute(S.Target, "trusted.origin", "lab")}); },
       kRoot, false},
      {"a picture with a security.* attribute, saved by the superuser",
       [](const Scene& S) { return FirstError({NobodysPicture(S), Attribute(S.Target, "security.origin", "lab")}); },
       kRoot, false},
      {"a picture with a security.* attribute the user may not set",
       [](const Scene& S) { return FirstError({NobodysPicture(S), Attribute(S.Target, "security.origin", "lab")}); },
       kNobody, true},
  };
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    ASSERT_EQ(Written(Target, OldPicture), 0);
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    const OverwriteCase run{c.Name, c.Arrange, false, c.Who, 0, 0, c.SameFile};
    const ChildReport r = RunCase(run, scene, NewBytes, SizeSignal::Ignored);
    ASSERT_TRUE(r.SetUpFailure.empty()) << c.Name << ": " << r.SetUpFailure;
    EXPECT_TRUE(r.Ok) << c.Name << ": " << std::strerror(r.Errno);
    EXPECT_TRUE(r.After.Target == NewBytes) << c.Name;
    EXPECT_FALSE(r.Before.Attributes.empty()) << c.Name;
    EXPECT_EQ(r.After.Attributes, r.Before.Attributes) << c.Name;
    EXPECT_EQ(r.After.Uid, r.Before.Uid) << c.Name;
    EXPECT_EQ(r.After.Gid, r.Before.Gid) << c.Name;
    EXPECT_EQ(r.After.Mode, r.Before.Mode) << c.Name;
    EXPECT_EQ(r.After.Entries, r.Before.Entries) << c.Name;
    EXPECT_EQ(r.After.Inode == r.Before.Inode, c.SameFile) << c.Name;
  }
}

// ---- set-id bits and file capabilities, which a write takes ------------------------------------

// File capabilities as setcap cap_net_raw+ep gives them: version 2, effective, CAP_NET_RAW permitted.
std::string NetRawCapability() {
  vfs_cap_data capabilities{};
  capabilities.magic_etc = htole32(VFS_CAP_REVISION_2 | VFS_CAP_FLAGS_EFFECTIVE);
  capabilities.data[0].permitted = htole32(CAP_TO_MASK(CAP_NET_RAW));
  return std::string(reinterpret_cast<const char*>(&capabilities), XATTR_CAPS_SZ_2);
}

int WithCapability(const Scene& S) { return Attribute(S.Target, "security.capability", NetRawCapability()); }
int NobodysSetGid(const Scene& S) { return FirstError({NobodysPicture(S), Owned(S.Target, 65534, 65534, 02755)}); }
// Its owner is not in its group.
int NobodysSetGidOfUsers(const Scene& S) {
  return FirstError({NobodysPicture(S), Owned(S.Target, 65534, kUsers, 02755)});
}

// Where the superuser can give a file capabilities (a tmpfs may not take security.* attributes)
// and user nobody can reach it: the system's folder for temporary files, else this test program's
// folder; Path is empty where neither is, and Tried then says why.
struct CapabilityFolder {
  std::string Path;
  std::string Tried;
};

CapabilityFolder FindCapabilityFolder() {
  CapabilityFolder found;
  if (geteuid() != 0) return found;
  const std::string program = fs::read_symlink("/proc/self/exe").parent_path();
  for (const std::string& folder : {QDir::tempPath().toStdString(), program}) {
    const QTemporaryDir probe(QString::fromStdString(folder + "/tavrix-XXXXXX"));
    const std::string file = probe.path().toStdString() + "/probe";
    int error = ENOENT;
    if (probe.isValid()) error = FirstError({Written(file, "probe"), Owned(probe.path().toStdString(), 0, 0, 0755)});
    if (error == 0) error = Attribute(file, "security.capability", NetRawCapability());
    if (error == 0 && InChild([&] { return Become(kNobody) && access(file.c_str(), R_OK) == 0 ? "y" : "n"; }) != "y")
      error = EACCES;
    if (error == 0) {
      found.Path = folder;
      return found;
    }
    found.Tried += "\n  " + folder + ": " + std::strerror(error);
  }
  return found;
}

const CapabilityFolder& FolderTakingCapabilities() {
  static const CapabilityFolder found = FindCapabilityFolder();
  return found;
}

// Saving over pictures with set-id bits and file capabilities, in a folder that takes them.
class RightsTest : public OverwriteTest {
 protected:
  RightsTest()
      : OverwriteTest(FolderTakingCapabilities().Path.empty() ? QDir::tempPath().toStdString()
                                                             : FolderTakingCapabilities().Path) {}
  void SetUp() override {
    OverwriteTest::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give file capabilities and drop to another user";
    if (FolderTakingCapabilities().Path.empty())
      GTEST_SKIP() << "no folder here takes file capabilities where user nobody can reach them:"
                   << FolderTakingCapabilities().Tried;
  }
};

// A saved picture keeps its set-id bits and file capabilities on either path: they are given after
// the last byte, which would take them, and read back. A saver who could not give back what
// writing into the picture takes is refused, and the picture stays as it was.
TEST_F(RightsTest, APictureKeepsItsSetIdBitsAndFileCapabilities) {
  const OverwriteCase cases[] = {
      {"the owner's set-uid picture", SetUid, false, kNobody, 0, 0, false},
      {"the owner's set-gid picture", NobodysSetGid, false, kNobody, 0, 0, false},
      {"the owner's set-gid picture with an ACL",
       [](const Scene& S) { return FirstError({WithAcl(S), chmod(S.Target.c_str(), 02770) == 0 ? 0 : errno}); },
       false, kNobody, 0, 0, false},
      {"the owner's set-uid picture with a second name", SetUidWithSecondName, false, kNobody, 0, 0, true},
      {"the owner's set-gid picture with a second name",
       [](const Scene& S) { return FirstError({NobodysSetGid(S), SecondName(S)}); }, false, kNobody, 0, 0, true},
      {"a set-uid picture with file capabilities, saved by the superuser",
       [](const Scene& S) { return FirstError({SetUid(S), WithCapability(S)}); }, false, kRoot, 0, 0, false},
      {"a set-uid picture with file capabilities and a second name, saved by the superuser",
       [](const Scene& S) { return FirstError({SetUid(S), WithCapability(S), SecondName(S)}); }, false, kRoot, 0, 0,
       true},
      // Refused: only CAP_SETFCAP gives file capabilities.
      {"the owner's picture with file capabilities",
       [](const Scene& S) { return FirstError({NobodysPicture(S), WithCapability(S)}); }, false, kNobody, 0, EPERM,
       true},
      {"the owner's picture with file capabilities and a second name",
       [](const Scene& S) { return FirstError({NobodysPicture(S), WithCapability(S), SecondName(S)}); }, false,
       kNobody, 0, EPERM, true},
      // Refused: only the owner may give rights.
      {"a group's set-gid picture saved by a member of the group",
       [](const Scene& S) { return FirstError({NobodysPicture(S), Owned(S.Target, 0, kUsers, 02775)}); }, false,
       kNobodyInUsers, 0, EPERM, true},
      // Refused: the system strips a set-gid bit given outside its group, without an error.
      {"the owner's set-gid picture of a group the owner is not in", NobodysSetGidOfUsers, false, kNobody, 0, EPERM,
       true},
      {"the owner's set-gid picture of a group the owner is not in, with a second name",
       [](const Scene& S) { return FirstError({NobodysSetGidOfUsers(S), SecondName(S)}); }, false, kNobody, 0, EPERM,
       true},
      {"a set-gid picture of a group the superuser is not in, saved by it without CAP_FSETID",
       [](const Scene& S) { return FirstError({NobodysPicture(S), Owned(S.Target, 0, kUsers, 02755)}); }, false,
       kRootWithoutFsetid, 0, EPERM, true},
  };
  Check(cases);
}

}  // namespace tavrix::test::PictureRightsTestFile
