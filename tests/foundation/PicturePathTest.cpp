// Walking a picture's path safely: links and files other users lay in a shared sticky folder,
// temporary names cut between characters, a new picture's name taken meanwhile, and targets that
// are no regular file.
#include "tests/foundation/PictureSaveSupport.h"

namespace tavrix::test::PicturePathTestFile {

using namespace PictureSave;

// A file another user put at the picture's name in a sticky folder everyone may write is not
// written into, whatever the machine's own protected_regular says; a file of the folder's owner is.
TEST_F(OverwriteTest, AFileAnotherUserLaidInASharedStickyFolderIsNotWrittenInto) {
  const OverwriteCase cases[] = {
      {"another user's world-writable file",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 01777), Owned(S.Target, kOtherUser, kOtherUser, 0666)}); },
       false, kNobody, 0, EACCES, true},
      {"a second name of another user's world-writable file",
       [](const Scene& S) {
         return FirstError({Owned(S.Pics, 0, 0, 01777), Owned(S.Target, kOtherUser, kOtherUser, 0666),
                            link(S.Target.c_str(), S.Other.c_str()) == 0 ? 0 : errno});
       },
       false, kNobody, 0, EACCES, true},
      {"the superuser's world-writable file in the superuser's folder",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 01777), Owned(S.Target, 0, 0, 0666)}); },
       false, kNobody, 0, 0, true},
  };
  Check(cases);
}

// A temporary file's name keeps as much of the picture's name as it has room for, cut between two
// characters, never within one.
TEST_F(OverwriteTest, ATemporaryNameCutsThePicturesNameBetweenCharacters) {
  if (geteuid() == 0) {
    ASSERT_EQ(Owned(Pics, 65534, 65534, 0755), 0);
  }
  struct Case {
    const char* Name;         // for messages
    std::string_view Lead;    // the name's first bytes
    std::string_view Letter;  // then this character, Count times, then ".bmp"
    int Count;
    int Kept;                 // of those characters the temporary name keeps, after Lead
  };
  constexpr Case kCases[] = {
      // Name                                            Lead  Letter              Count Kept
      {"three-byte characters, cut after the second byte", "",   "\xE2\x82\xAC",     67,   66},
      {"three-byte characters, cut after the first byte",  "a",  "\xE2\x82\xAC",     67,   66},
      {"three-byte characters, cut between two",           "ab", "\xE2\x82\xAC",     67,   66},
      {"four-byte characters, cut after the third byte",   "a",  "\xF0\x9F\x98\x80", 50,   49},
      {"one-byte characters",                              "",   "g",                220,  200},
  };
  for (const Case& c : kCases) {
    std::string name(c.Lead), stem(c.Lead);
    for (int i = 0; i < c.Count; ++i) name += c.Letter;
    for (int i = 0; i < c.Kept; ++i) stem += c.Letter;
    name += ".bmp";
    const std::string picture = Pics + "/" + name;
    const std::string seen = AsPlainUser([&] {
      std::string names;
      // The new file has a name only from the moment it is linked in until it is renamed.
      PictureCallHook = [&names, this](std::string_view Call) {
        if (Call == "renameat")
          for (const std::string& entry : Entries(Pics)) names += entry + "\n";
        return 0;
      };
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      // Only a picture that is there is replaced; a new one is linked in under its own name.
      if (Written(picture, "old picture") != 0) return std::string("failed");
      return WritePictureFile(picture, bytes).Ok ? names : std::string("failed");
    });
    const std::string temp = seen.substr(0, seen.find('\n'));  // sorted first: it starts with a dot
    EXPECT_EQ(temp.substr(0, stem.size() + 9), "." + stem + ".tavrix-") << c.Name;
    EXPECT_EQ(temp.size(), stem.size() + 15) << c.Name << ": " << temp;
    EXPECT_TRUE(Content(picture) == NewBytes) << c.Name;
    EXPECT_EQ(Entries(Pics), (std::set<std::string>{name, "old.pic"})) << c.Name;
    fs::remove(picture);
  }
}

// ---- links and files other users lay in a shared sticky folder -----------------------------------

// The saver's folder "home" with the saver's "secret.txt", and the folder "shared" where the picture
// is saved as "pic.bmp", which another user may have made a link.
class SharedFolderTest : public OverwriteTest {
 protected:
  void SetUp() override {
    OverwriteTest::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  }
  // Makes both folders afresh, the shared one of Owner with the rights Mode.
  void MakeFolders(uid_t Owner, mode_t Mode) {
    fs::remove_all(Home);
    fs::remove_all(Shared);
    ASSERT_TRUE(fs::create_directory(Home) && fs::create_directory(Shared));
    ASSERT_EQ(FirstError({Written(Secret, "secret"), Owned(Home, kNobody.Uid, kNobody.Gid, 0755),
                          Owned(Secret, kNobody.Uid, kNobody.Gid, 0600), Owned(Shared, Owner, Owner, Mode)}),
              0);
  }

  std::string Home = PathOf("home");
  std::string Secret = PathOf("home/secret.txt");
  std::string Shared = PathOf("shared");
  std::string Name = PathOf("shared/pic.bmp");
};

// A link at the picture's name is followed where the system follows it in a sticky folder everyone
// may write, whatever the machine's own protected_symlinks says: when it is the saver's or the
// folder owner's. Else the save is refused and makes or changes nothing.
TEST_F(SharedFolderTest, ALinkIsFollowedOnlyWhereTheSystemWouldFollowIt) {
  constexpr uid_t kSaver = kNobody.Uid;
  struct Case {
    const char* Name;         // for messages
    uid_t LinkOwner;          // who made the link
    uid_t FolderOwner;        // whose the shared folder is
    mode_t FolderMode;        // its rights
    std::string_view Points;  // the name in the saver's folder the link names
    bool Followed;            // the picture goes where the link points
  };
  const Case cases[] = {
      // Name                                                LinkOwner   FolderOwner FolderMode Points        Followed
      {"another user's link to the saver's file",            kOtherUser, 0,          01777,     "secret.txt", false},
      {"another user's dangling link into the saver's folder", kOtherUser, 0,        01777,     "new.pic",    false},
      {"another user's link in the saver's shared folder",   kOtherUser, kSaver,     01777,     "secret.txt", false},
      {"the saver's own link",                               kSaver,     0,          01777,     "secret.txt", true},
      {"the saver's own dangling link",                      kSaver,     0,          01777,     "new.pic",    true},
      {"the folder owner's link",                            kOtherUser, kOtherUser, 01777,     "secret.txt", true},
      {"another user's link in a folder that is not sticky", kOtherUser, 0,          0777,      "secret.txt", true},
  };
  for (const Case& c : cases) {
    MakeFolders(c.FolderOwner, c.FolderMode);
    const std::string pointed = Home + "/" + std::string(c.Points);
    ASSERT_EQ(symlink(pointed.c_str(), Name.c_str()), 0);
    ASSERT_EQ(lchown(Name.c_str(), c.LinkOwner, c.LinkOwner), 0);
    const ChildReport r = SaveAs(kNobody, 0, Name, NewBytes);
    ASSERT_TRUE(r.SetUpFailure.empty()) << c.Name << ": " << r.SetUpFailure;
    EXPECT_EQ(r.Ok, c.Followed) << c.Name << ": " << std::strerror(r.Errno);
    EXPECT_EQ(r.Errno, c.Followed ? 0 : EACCES) << c.Name;
    std::set<std::string> home = {"secret.txt"};
    if (c.Followed) home.insert(std::string(c.Points));
    EXPECT_EQ(Entries(Home), home) << c.Name;
    if (c.Followed) {
      EXPECT_TRUE(Content(pointed) == NewBytes) << c.Name;
    }
    if (!c.Followed || c.Points != "secret.txt") {
      EXPECT_TRUE(Content(Secret) == "secret") << c.Name;
    }
    EXPECT_EQ(fs::read_symlink(Name), fs::path(pointed)) << c.Name;
    EXPECT_EQ(Entries(Shared), std::set<std::string>{"pic.bmp"}) << c.Name;
  }
}

// Another user swaps a file of their own and a link to the saver's file at the picture's name as
// fast as the system lets them, while the saver saves again and again: no save goes through the
// link, nor into the other user's file.
TEST_F(SharedFolderTest, ALinkSwappedInWhileSavingIsNeverFollowed) {
  constexpr int kSaves = 300;
  MakeFolders(0, 01777);
  const std::string spare = PathOf("shared/spare");
  // Swaps counted across the fork.
  void* shared = mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* swaps = new (shared) std::atomic<long>(0);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t swapper = fork();
  if (swapper == 0) {
    close(ready[0]);
    const bool made = Become(kOther) && Written(Name, "the other user's file") == 0 && chmod(Name.c_str(), 0666) == 0 &&
                      symlink(Secret.c_str(), spare.c_str()) == 0 &&
                      renameat2(AT_FDCWD, Name.c_str(), AT_FDCWD, spare.c_str(), RENAME_EXCHANGE) == 0;
    const char answer = made ? 'y' : 'n';
    Send(ready[1], std::string(1, answer));
    close(ready[1]);
    if (!made) _exit(1);
    for (;;)
      if (renameat2(AT_FDCWD, Name.c_str(), AT_FDCWD, spare.c_str(), RENAME_EXCHANGE) == 0) swaps->fetch_add(1);
  }
  close(ready[1]);
  const std::string answer = swapper > 0 ? ReceiveAll(ready[0]) : std::string();
  close(ready[0]);
  Wire wire;
  if (answer == "y") {
    wire.Bytes = InChild([&] {
      Wire out;
      if (!Become(kNobody)) return out.Bytes;
      // The saves start once the swapping has.
      while (swaps->load() == 0) sched_yield();
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      int saved = 0;
      for (int i = 0; i < kSaves; ++i) saved += WritePictureFile(Name, bytes).Ok ? 1 : 0;
      out.Put(saved);
      return out.Bytes;
    });
  }
  if (swapper > 0) {
    kill(swapper, SIGKILL);
    waitpid(swapper, nullptr, 0);
  }
  const long swapped = swaps->load();
  munmap(shared, sizeof(std::atomic<long>));
  ASSERT_EQ(answer, "y") << "the other user could not lay the file and the link, or swap them";
  int saved = -1;
  ASSERT_TRUE(wire.Get(saved)) << "the saver could not drop to user nobody";
  EXPECT_GT(swapped, 0) << "nothing was swapped while saving";
  EXPECT_EQ(saved, 0);
  EXPECT_TRUE(Content(Secret) == "secret");
  EXPECT_EQ(Entries(Home), std::set<std::string>{"secret.txt"});
  EXPECT_EQ(Entries(Shared), (std::set<std::string>{"pic.bmp", "spare"}));
}

// Where the file system makes no file without a name, a new picture made under a temporary name
// never takes its name from a file another program put there meanwhile: that file, with a second
// name here, is written into instead, so that both its names show the new picture.
TEST_F(OverwriteTest, ANewPictureNeverTakesTheNameOfAFileMadeMeanwhile) {
  const std::string other = PathOf("pics/other.pic");
  ASSERT_TRUE(fs::remove(Target));
  PictureCallHook = [&](std::string_view Call) {
    if (Call == "O_TMPFILE") return EOPNOTSUPP;
    if (Call == "renameat" && !fs::exists(Target)) {
      EXPECT_EQ(Written(Target, "made meanwhile"), 0);
      EXPECT_EQ(link(Target.c_str(), other.c_str()), 0);
    }
    return 0;
  };
  const HCopyResult result =
      WritePictureFile(Target, {reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size()});
  PictureCallHook = nullptr;
  EXPECT_TRUE(result.Ok) << result.Error;
  EXPECT_TRUE(Content(Target) == NewBytes);
  EXPECT_TRUE(Content(other) == NewBytes) << "the file made meanwhile lost its name to the new picture";
}

// ---- targets that are no regular file -------------------------------------------------------------

// Gives a pipe a reader when a save has waited for one a long while, so that a save that waits
// for a reader ends and the test can tell; no reader is opened while the save is quicker.
class ReaderWhenStuck {
 public:
  explicit ReaderWhenStuck(std::string Path) : Watch([this, Path = std::move(Path)] { Run(Path); }) {}
  ~ReaderWhenStuck() { Release(); }
  ReaderWhenStuck(const ReaderWhenStuck&) = delete;
  ReaderWhenStuck& operator=(const ReaderWhenStuck&) = delete;

  // Called once the save has returned: true when it had to be given a reader.
  bool Release() {
    {
      std::lock_guard<std::mutex> lock(Mutex);
      Returned = true;
    }
    Wake.notify_all();
    if (Watch.joinable()) Watch.join();
    return Opened;
  }

 private:
  void Run(const std::string& Path) {
    std::unique_lock<std::mutex> lock(Mutex);
    if (Wake.wait_for(lock, std::chrono::seconds(20), [this] { return Returned; })) return;
    const int reader = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    Opened = true;
    Wake.wait(lock, [this] { return Returned; });  // held open until the save is done with it
    if (reader >= 0) close(reader);
  }

  std::mutex Mutex;
  std::condition_variable Wake;
  bool Returned = false;  // the save has returned
  bool Opened = false;    // the save waited so long that it was given a reader
  std::thread Watch;      // last, so that it starts once the rest is made
};

int MakePipe(const std::string& Path) { return mkfifo(Path.c_str(), 0644) == 0 ? 0 : errno; }
int MakeFolder(const std::string& Path) { return mkdir(Path.c_str(), 0755) == 0 ? 0 : errno; }
int MakeSocket(const std::string& Path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (Path.size() >= sizeof address.sun_path) return ENAMETOOLONG;
  std::memcpy(address.sun_path, Path.c_str(), Path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (socket < 0) return errno;
  const int error = bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
  close(socket);  // the socket's file stays
  return error;
}

// A pipe, read or not, and a socket in the picture's place are refused at once and stay as they
// were, saved to by name or through a link; a folder is named as such. A device takes the bytes.
TEST_F(ReplaceTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  struct Case {
    const char* Name;                     // for messages
    int (*Make)(const std::string& Path); // puts it in the picture's place; 0 or an errno
    bool Reader;                          // someone holds the pipe open for reading
    int Errno;                            // the failure's system error number
    PictureFault Fault;                   // or the program's reason
    fs::file_type Stays;                  // what is found there afterwards
  };
  const Case cases[] = {
      {"pipe without a reader", MakePipe, false, 0, PictureFault::NotAFile, fs::file_type::fifo},
      {"pipe with a reader", MakePipe, true, 0, PictureFault::NotAFile, fs::file_type::fifo},
      {"socket", MakeSocket, false, 0, PictureFault::NotAFile, fs::file_type::socket},
      {"folder", MakeFolder, false, EISDIR, PictureFault::None, fs::file_type::directory},
  };
  for (const Case& c : cases)
    for (const bool viaLink : {false, true}) {
      const std::string context = std::string(c.Name) + (viaLink ? ", through the link" : "");
      fs::remove(Target);
      ASSERT_EQ(c.Make(Target), 0) << context;
      const int reader = c.Reader ? open(Target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
      HCopyResult result;
      bool stuck = false;
      {
        ReaderWhenStuck watch(Target);
        result = WriteBmp24(Gradient(4, 4), viaLink ? Link : Target);
        stuck = watch.Release();
      }
      EXPECT_FALSE(stuck) << context << ": the save waited for a reader";
      EXPECT_FALSE(result.Ok) << context;
      EXPECT_EQ(result.Errno, c.Errno) << context << ": " << result.Error;
      EXPECT_EQ(result.Fault, c.Fault) << context << ": " << result.Error;
      EXPECT_NE(result.Error.find(viaLink ? Link : Target), std::string::npos) << context << ": " << result.Error;
      EXPECT_EQ(fs::symlink_status(Target).type(), c.Stays) << context;
      EXPECT_EQ(Entries(Pics), std::set<std::string>{"old.pic"}) << context;
      EXPECT_TRUE(fs::is_symlink(Link)) << context;
      if (reader >= 0) {
        char byte = 0;
        EXPECT_LE(::read(reader, &byte, 1), 0) << context << ": the pipe was written to";
        close(reader);
      }
      fs::remove(Target);
    }
  ASSERT_TRUE(fs::exists("/dev/null"));
  EXPECT_TRUE(WriteBmp24(Gradient(4, 4), "/dev/null").Ok);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace tavrix::test::PicturePathTestFile
