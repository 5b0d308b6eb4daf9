// Reading the help fixture through chmlib, and the structure check in front of chmlib: damages
// that crash or hang chmlib 0.40 are refused, the intact file and a sound index pass, and no cut
// or flipped copy gets through to a crash.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <random>

#include "help/ChmFile.h"
#include "help/ChmLayoutCheck.h"
#include "tests/help/HelpFixture.h"

namespace tavrix::test::ChmFileTestFile {
namespace {

// [SECTION] Damages

constexpr std::size_t kDirectoryAt = 0x78;         // the fixture's directory header (ITSP)
constexpr std::size_t kChunkSize = 0x1000;

struct Damage {
  const char* Case;
  std::function<void(Bytes&)> Apply;
};

// A second directory chunk, an index (PMGI) whose one entry "/" leads to LeadsTo, made the root.
void AddIndexChunk(Bytes& File, std::uint32_t LeadsTo) {
  const std::size_t at = std::size_t(GetU64(File, 0x58));  // the content; the directory ends here
  Bytes chunk(kChunkSize, 0);
  const Bytes entry = {1, '/', std::uint8_t(LeadsTo)};
  std::copy_n("PMGI", 4, chunk.begin());
  PutU32(chunk, 4, std::uint32_t(kChunkSize - 8 - entry.size()));
  std::copy(entry.begin(), entry.end(), chunk.begin() + 8);
  File.insert(File.begin() + std::ptrdiff_t(at), chunk.begin(), chunk.end());
  PutU32(File, 0x50, std::uint32_t(GetU64(File, 0x50) + kChunkSize));  // directory length
  PutU32(File, 0x58, std::uint32_t(at + kChunkSize));                 // content offset
  PutU32(File, kDirectoryAt + 0x1c, 1);                               // index root
  PutU32(File, kDirectoryAt + 0x2c, 2);                               // chunk count
}

std::size_t ControlAt(const Bytes& File) { return EntryOf(File, kControlDataName).DataAt; }
std::size_t ResetTableAt(const Bytes& File) { return EntryOf(File, kResetTableName).DataAt; }

// Without the check, chmlib 0.40 loops for ever or crashes on each of these.
const Damage kHarmful[] = {
    {"index that leads to itself", [](Bytes& f) { AddIndexChunk(f, 1); }},  // endless walk
    // Division by zero while opening.
    {"control record neither stored nor compressed", [](Bytes& f) { f[EntryOf(f, kControlDataName).SpaceAt] = 2; }},
    {"control record moved onto other bytes", [](Bytes& f) { f[EntryOf(f, kControlDataName).StartAt + 1] ^= 0x10; }},
    {"control record with window size 0", [](Bytes& f) { PutU32(f, ControlAt(f) + 16, 0); }},
    // A decoder it failed to create (a window of 2 bytes).
    {"control record of version 1 with version 2 sizes", [](Bytes& f) { PutU32(f, ControlAt(f) + 8, 1); }},
    // Division by zero on the first read of a page.
    {"control record with no windows per reset", [](Bytes& f) { PutU32(f, ControlAt(f) + 20, 0); }},
    {"reset table with block size 0", [](Bytes& f) { PutU32(f, ResetTableAt(f) + 32, 0); }},
};

// Malformed files chmlib reads past or into unbounded reads with: refused as well.
const Damage kMalformed[] = {
    {"not a help file", [](Bytes& f) { f[0] = 'X'; }},
    {"file header cut", [](Bytes& f) { f.resize(0x50); }},
    {"directory past the end", [](Bytes& f) { PutU32(f, 0x48, 0x100000); }},
    {"directory chunk of unknown kind", [](Bytes& f) { f[kDirectoryAt + 0x54 + 3] = 'X'; }},
    {"free space larger than the chunk", [](Bytes& f) { PutU32(f, kDirectoryAt + 0x54 + 4, 0x2000); }},
    {"index root past the directory", [](Bytes& f) { PutU32(f, kDirectoryAt + 0x1c, 5); }},
    {"reset table of another version", [](Bytes& f) { PutU32(f, ResetTableAt(f), 1); }},
    {"block ending past the compressed data", [](Bytes& f) { PutU32(f, ResetTableAt(f) + 0x28 + 8, 0x20000); }},
    {"compressed size beyond the content", [](Bytes& f) { PutU32(f, ResetTableAt(f) + 24, 0x100000); }},
    {"more blocks than the table has", [](Bytes& f) { PutU32(f, ResetTableAt(f) + 16, 0x100000); }},
    {"page beyond the decompressed data",
     [](Bytes& f) {
       const std::size_t length = Find(f, "/html/start.htm") + 15 + 3;  // after the name, space and start
       f[length] = 0xff;
       f[length + 1] = 0x7f;
     }},
};

// [SECTION] Reading

TEST(ChmFileTest, ReadsWholeObjectsOfTheFixture) {
  const auto file = ChmFile::Open(kFixturePath);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Path(), kFixturePath);
  const auto css = file->Read("/html/help.css");
  ASSERT_TRUE(css);
  EXPECT_EQ(std::string(css->begin(), css->end()), "h1 { color: #0000c0; }\np.lead { font-weight: bold; }\n");
  const auto png = file->Read("/images/gear.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(std::string(png->begin() + 1, png->begin() + 4), "PNG");
  EXPECT_TRUE(file->Contains("/HTML/Start.HTM"));  // the directory ignores case
  EXPECT_FALSE(file->Contains("/html/missing.htm"));
  EXPECT_FALSE(file->Read("/html/missing.htm"));
  EXPECT_FALSE(file->Read("/html/help.css", css->size() - 1));  // over the cap
  EXPECT_TRUE(file->Read("/html/help.css", css->size()));
}

TEST(ChmFileTest, MissingEmptyAndForeignFilesDoNotOpen) {
  QTemporaryDir folder;
  const std::string empty = folder.filePath("empty.chm").toStdString();
  const std::string text = folder.filePath("text.chm").toStdString();
  WriteFileBytes(empty, {});
  WriteFileBytes(text, Bytes(200, 'x'));
  for (const std::string& path : {std::string(), folder.filePath("missing.chm").toStdString(), empty, text,
                                  folder.path().toStdString()})
    EXPECT_FALSE(ChmFile::Open(path)) << path;
}

// [SECTION] The structure check

TEST(ChmFileTest, TheIntactFixtureAndASoundIndexPassTheCheck) {
  Bytes file = FixtureBytes();
  EXPECT_TRUE(ChmLayoutIsSound(file));
  AddIndexChunk(file, 0);  // the index leads to the list chunk
  EXPECT_TRUE(ChmLayoutIsSound(file));
  QTemporaryDir folder;
  const std::string path = folder.filePath("indexed.chm").toStdString();
  WriteFileBytes(path, file);
  const auto opened = ChmFile::Open(path);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->Read("/html/start.htm"));
}

TEST(ChmFileTest, DamagedAndMalformedFilesAreRefusedBeforeChmlibOpensThem) {
  QTemporaryDir folder;
  std::vector<Damage> damages(std::begin(kHarmful), std::end(kHarmful));
  damages.insert(damages.end(), std::begin(kMalformed), std::end(kMalformed));
  for (const Damage& damage : damages) {
    Bytes file = FixtureBytes();
    damage.Apply(file);
    EXPECT_FALSE(ChmLayoutIsSound(file)) << damage.Case;
    const std::string path = folder.filePath("damaged.chm").toStdString();
    WriteFileBytes(path, file);
    EXPECT_FALSE(ChmFile::Open(path)) << damage.Case;
  }
}

TEST(ChmFileTest, EveryCutCopyIsRefused) {
  const Bytes whole = FixtureBytes();
  for (std::size_t length = 0; length < whole.size(); ++length)
    ASSERT_FALSE(ChmLayoutIsSound(ChmBytes(whole.data(), length))) << length;
}

// Opens a copy and reads every object the fixture holds: whatever the copy says, no crash, no
// hang, and no read past what chmlib was given.
void ReadEverything(const std::string& Path) {
  static constexpr const char* kObjects[] = {"/#IVB", "/#STRINGS", "/#SYSTEM", "/html/start.htm", "/html/gears.htm",
                                             "/html/umlaute.htm", "/html/help.css", "/images/gear.png",
                                             "/#IDXHDR", "/$OBJINST"};
  const auto file = ChmFile::Open(Path);
  if (!file) return;
  for (const char* object : kObjects) (void)file->Read(object);
}

TEST(ChmFileTest, EverySingleBitFlipIsCheckedAndFlipsThatPassAreReadSafely) {
  const Bytes whole = FixtureBytes();
  QTemporaryDir folder;
  const std::string path = folder.filePath("flipped.chm").toStdString();
  std::size_t passed = 0;
  for (std::size_t bit = 0; bit < whole.size() * 8; ++bit) {
    Bytes file = whole;
    file[bit / 8] ^= std::uint8_t(1u << (bit % 8));
    if (!ChmLayoutIsSound(file)) continue;
    ++passed;
    // Through chmlib only a spread of them: one file write each.
    if (bit % 97 != 0) continue;
    WriteFileBytes(path, file);
    ReadEverything(path);
  }
  // The check is no blanket refusal: flips in page text and padding pass.
  EXPECT_GT(passed, whole.size() * 4);
}

TEST(ChmFileTest, RandomMutationsOfTheFixtureAreReadSafely) {
  const Bytes whole = FixtureBytes();
  QTemporaryDir folder;
  const std::string path = folder.filePath("mutated.chm").toStdString();
  std::mt19937 random(4711);
  for (int iteration = 0; iteration < 400; ++iteration) {
    Bytes file = whole;
    for (int k = 1 + int(random() % 8); k > 0; --k) file[random() % file.size()] = std::uint8_t(random());
    WriteFileBytes(path, file);
    ReadEverything(path);
  }
}

}  // namespace
}  // namespace tavrix::test::ChmFileTestFile
