// The context map and system record parsers: the fixture's real map, hostile inputs of every
// kind, and a seeded loop of random and mutated inputs that must never read past the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "help/ChmContextMap.h"
#include "help/ChmFile.h"
#include "tests/help/HelpFixture.h"

namespace tavrix::test::ChmContextMapTestFile {
namespace {

// [SECTION] Builders

Bytes Ivb(std::uint32_t Length, std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> Pairs,
          std::size_t Extra = 0) {
  // Lays out a four-byte length, then a context number and a text offset of four bytes each per
  // pair. Length is written as given and not checked against Pairs, so a row can claim more or
  // less than it holds.
  Bytes out(4);
  PutU32(out, 0, Length);
  for (const auto& [context, offset] : Pairs) {
    out.resize(out.size() + 8);
    PutU32(out, out.size() - 8, context);
    PutU32(out, out.size() - 4, offset);
  }
  out.resize(out.size() + Extra, 0xAB);
  return out;
}

Bytes Text(std::string_view Chars) { return Bytes(Chars.begin(), Chars.end()); }

// "\0html/a.htm\0html/b.htm\0": a at 1, b at 12, the empty text at 0.
const Bytes kStrings = Text(std::string_view("\0html/a.htm\0html/b.htm\0", 24));

// A record is a two-byte code and a two-byte length, low byte first, then the data. SIZE_MAX
// stands for the true size; another value lets the header lie while the data stays as it is.
Bytes Record(std::uint16_t Code, const Bytes& Data, std::size_t ClaimedLength = SIZE_MAX) {
  const std::size_t length = ClaimedLength == SIZE_MAX ? Data.size() : ClaimedLength;
  Bytes out(4 + Data.size());
  out[0] = std::uint8_t(Code);
  out[1] = std::uint8_t(Code >> 8);
  out[2] = std::uint8_t(length);
  out[3] = std::uint8_t(length >> 8);
  std::copy(Data.begin(), Data.end(), out.begin() + 4);
  return out;
}

Bytes Concat(std::initializer_list<Bytes> Parts) {
  Bytes out;
  for (const Bytes& part : Parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// [SECTION] The fixture's map

TEST(ChmContextMapTest, TheFixturesMapGivesItsAliasedTopicsWithChmcmdsProjectFolderInFront) {
  const auto file = ChmFile::Open(kFixturePath);
  ASSERT_TRUE(file);
  const auto ivb = file->Read("/#IVB");
  const auto strings = file->Read("/#STRINGS");
  ASSERT_TRUE(ivb && strings);
  const ChmContextMap map = ParseChmContextMap(*ivb, *strings);
  ASSERT_EQ(map.size(), 3u);
  // chmcmd writes the topics with the absolute path of the project's folder in front.
  EXPECT_TRUE(map.at(10).ends_with("/html/start.htm")) << map.at(10);
  EXPECT_TRUE(map.at(20).ends_with("/html/gears.htm")) << map.at(20);
  EXPECT_TRUE(map.at(30).ends_with("/html/umlaute.htm")) << map.at(30);
  EXPECT_EQ(TopicObjectCandidates(map.at(10)).back(), "/start.htm");
  // The last candidate is the bare page, the one before it still has its html folder, and that is
  // the name the file really holds.
  EXPECT_TRUE(file->Contains(TopicObjectCandidates(map.at(10)).end()[-2]));
}

TEST(ChmContextMapTest, TheFixturesSystemRecordGivesTitleDefaultTopicAndGermanLocale) {
  const auto file = ChmFile::Open(kFixturePath);
  ASSERT_TRUE(file);
  const auto system = file->Read("/#SYSTEM");
  ASSERT_TRUE(system);
  const ChmSystemInfo info = ParseChmSystem(*system);
  EXPECT_EQ(info.Title, "Tavrix Fixture Help");
  EXPECT_EQ(info.DefaultTopic, "html/start.htm");
  EXPECT_EQ(info.Lcid & 0xffff, 0x0407u);
}

// [SECTION] Hostile maps

TEST(ChmContextMapTest, HostileMapsGiveOnlyTheWellFormedPairs) {
  using Map = ChmContextMap;
  const Map both = {{10, "html/a.htm"}, {20, "html/b.htm"}};
  struct Row {
    const char* Case;
    Bytes IvbBytes;
    Bytes StringBytes;
    Map Expected;
  };
  // The pairs read are limited by the claimed length and by the data: a length of 20 gives two
  // pairs with 4 bytes left over, 4096 still only the two present. kStrings is 24 bytes long, its
  // literal's own terminator included, so offset 24 is the first one outside; offset 6 falls on
  // the a of html/a.htm. Of two pairs with the same number the first wins.
  const Row rows[] = {
      {"well formed", Ivb(16, {{10, 1}, {20, 12}}), kStrings, both},
      {"length not a multiple of 8", Ivb(20, {{10, 1}, {20, 12}}, 4), kStrings, both},
      {"length beyond the data", Ivb(4096, {{10, 1}, {20, 12}}), kStrings, both},
      {"huge count", Ivb(0xFFFFFFFF, {{10, 1}}), kStrings, {{10, "html/a.htm"}}},
      {"length shorter than the pairs", Ivb(8, {{10, 1}, {20, 12}}), kStrings, {{10, "html/a.htm"}}},
      {"length zero", Ivb(0, {{10, 1}}), kStrings, {}},
      {"half a pair", Bytes{8, 0, 0, 0, 10, 0, 0, 0, 1, 0}, kStrings, {}},
      {"offset past the end", Ivb(16, {{10, 1}, {30, 999}}), kStrings, {{10, "html/a.htm"}}},
      {"offset at the end", Ivb(16, {{10, 1}, {30, 24}}), kStrings, {{10, "html/a.htm"}}},
      {"largest offset", Ivb(16, {{10, 1}, {30, 0xFFFFFFFF}}), kStrings, {{10, "html/a.htm"}}},
      {"empty text", Ivb(16, {{10, 0}, {20, 12}}), kStrings, {{20, "html/b.htm"}}},
      {"text without terminator", Ivb(16, {{10, 1}, {20, 12}}), Text(std::string_view("\0html/a.htm\0html/b", 18)),
       {{10, "html/a.htm"}}},
      {"same number twice", Ivb(16, {{10, 1}, {10, 12}}), kStrings, {{10, "html/a.htm"}}},
      {"offset into a text", Ivb(8, {{10, 6}}), kStrings, {{10, "a.htm"}}},
      {"no strings", Ivb(16, {{10, 1}, {20, 12}}), Bytes{}, {}},
      {"empty map", Bytes{}, kStrings, {}},
      {"map shorter than its length", Bytes{16, 0, 0}, kStrings, {}},
      {"both empty", Bytes{}, Bytes{}, {}},
  };
  for (const Row& row : rows) EXPECT_EQ(ParseChmContextMap(row.IvbBytes, row.StringBytes), row.Expected) << row.Case;
}

TEST(ChmContextMapTest, HostileSystemRecordsKeepWhatFitsBeforeTheFirstBadRecord) {
  const Bytes version = {3, 0, 0, 0};
  const Bytes title = Record(3, Text(std::string_view("Title\0", 6)));
  const Bytes topic = Record(2, Text(std::string_view("a.htm\0", 6)));
  // The first four bytes give 0x0407, low byte first; the two-byte record further down is too
  // short for that and leaves the value 0.
  const Bytes locale = Record(4, {0x07, 0x04, 0, 0, 1, 2, 3, 4});
  struct Row {
    const char* Case;
    Bytes Data;
    std::string Title;
    std::string Topic;
    std::uint32_t Lcid;
  };
  // A record that claims more than is left ends the reading, and what came before it stays. Unlike
  // in the context map, a text without a terminator is accepted here and ends with its record.
  const Row rows[] = {
      {"all three", Concat({version, topic, title, locale}), "Title", "a.htm", 0x0407},
      {"record longer than the data", Concat({version, title, Record(2, Text("a.htm"), 200)}), "Title", "", 0},
      {"text without terminator", Concat({version, Record(3, Text("Title"))}), "Title", "", 0},
      {"text with bytes after its terminator", Concat({version, Record(3, Text(std::string_view("Ti\0tle", 6)))}),
       "Ti", "", 0},
      {"short locale", Concat({version, Record(4, {7, 4})}), "", "", 0},
      {"empty records", Concat({version, Record(3, {}), Record(2, {})}), "", "", 0},
      {"half a record header", Concat({version, title, Bytes{3, 0}}), "Title", "", 0},
      {"version only", version, "", "", 0},
      {"shorter than the version", Bytes{3, 0}, "", "", 0},
      {"empty", Bytes{}, "", "", 0},
  };
  for (const Row& row : rows) {
    const ChmSystemInfo info = ParseChmSystem(row.Data);
    EXPECT_EQ(info.Title, row.Title) << row.Case;
    EXPECT_EQ(info.DefaultTopic, row.Topic) << row.Case;
    EXPECT_EQ(info.Lcid, row.Lcid) << row.Case;
  }
}

TEST(ChmContextMapTest, TopicCandidatesDropLeadingFoldersOneByOne) {
  using List = std::vector<std::string>;
  struct Row {
    std::string_view Topic;
    List Expected;
  };
  // Backslashes count as slashes, and empty parts and a single dot vanish before the folders are
  // dropped from the front, so the first name is the full cleaned path.
  const Row rows[] = {
      {"html/start.htm", {"/html/start.htm", "/start.htm"}},
      {"/tmp/p/html/start.htm", {"/tmp/p/html/start.htm", "/p/html/start.htm", "/html/start.htm", "/start.htm"}},
      {"html\\sub\\a.htm", {"/html/sub/a.htm", "/sub/a.htm", "/a.htm"}},
      {"./html//a.htm", {"/html/a.htm", "/a.htm"}},
      {"a.htm", {"/a.htm"}},
      {"", {}},
      {"///", {}},
  };
  for (const Row& row : rows) EXPECT_EQ(TopicObjectCandidates(row.Topic), row.Expected) << row.Topic;
}

TEST(ChmContextMapTest, TopicCandidatesOfAVeryLongTopicAreOnlyTheNamesAFileCanHold) {
  // 10,000 folders: every suffix at once would be 100 MB of candidates.
  std::string topic;
  for (int k = 0; k < 10'000; ++k) topic += "folder/";
  topic += "html/start.htm";
  const std::vector<std::string> candidates = TopicObjectCandidates(topic);
  ASSERT_FALSE(candidates.empty());
  // 512 is the longest name allowed. One more folder, 7 characters with its slash, would not have
  // fitted, so the longest candidate must have more than 505.
  EXPECT_TRUE(std::all_of(candidates.begin(), candidates.end(), [](const std::string& c) { return c.size() <= 512; }));
  // The longest name a file can hold comes first, then the shorter ones down to the page.
  EXPECT_GT(candidates.front().size(), 512u - 7);
  EXPECT_TRUE(topic.ends_with(candidates.front().substr(1)));
  EXPECT_EQ(candidates.end()[-2], "/html/start.htm");
  EXPECT_EQ(candidates.back(), "/start.htm");
  for (std::size_t k = 1; k < candidates.size(); ++k) ASSERT_TRUE(candidates[k - 1].ends_with(candidates[k])) << k;
}

TEST(ChmContextMapTest, TopicsAreCutAsTheyAreReadAndTheMapStaysWithinItsBudget) {
  // Many numbers naming one long topic, and texts in the middle of it: each copy is cut.
  Bytes strings = Text(std::string(100'000, 'x'));
  strings.push_back(0);
  const std::uint32_t shortAt = std::uint32_t(strings.size());
  const Bytes tail = Text(std::string_view("html/a.htm\0", 11));
  strings.insert(strings.end(), tail.begin(), tail.end());
  Bytes ivb(4);
  auto pair = [&ivb](std::uint32_t Context, std::uint32_t Offset) {
    ivb.resize(ivb.size() + 8);
    PutU32(ivb, ivb.size() - 8, Context);
    PutU32(ivb, ivb.size() - 4, Offset);
  };
  // Numbers 100 to 199 name the start of the long text, 200 to 299 the places from 99,100 to
  // 99,199 near its end.
  for (std::uint32_t k = 0; k < 200; ++k) pair(100 + k, k < 100 ? 0 : 99'000 + k);
  pair(10, shortAt);
  PutU32(ivb, 0, std::uint32_t(ivb.size() - 4));
  const ChmContextMap map = ParseChmContextMap(ivb, strings);
  ASSERT_EQ(map.size(), 201u);
  EXPECT_EQ(map.at(10), "html/a.htm");
  // A cut topic keeps one character more than the limit, so it can still be told from one that
  // just fits.
  EXPECT_TRUE(map.at(100) == std::string(kMaxChmTopicLength + 1, 'x')) << map.at(100).size();
  // Number 299 has k = 199 and starts at 99,199, which leaves 801 letters up to the terminator,
  // short enough to stay whole.
  EXPECT_TRUE(map.at(299) == std::string(100'000 - 99'199, 'x')) << map.at(299).size();

  // Ten thousand numbers, each naming a text of its own: the first ones fill the budget.
  Bytes ivbMany(4);
  // The lambda holds ivb by reference, so swapping in the fresh four bytes lets pair fill a new
  // map.
  ivb.swap(ivbMany);
  for (std::uint32_t k = 0; k < 10'000; ++k) pair(k, k);
  PutU32(ivb, 0, std::uint32_t(ivb.size() - 4));
  const ChmContextMap many = ParseChmContextMap(ivb, strings);
  std::size_t kept = 0;
  for (const auto& [context, topic] : many) kept += topic.size() + kChmMapEntryBytes;
  EXPECT_LE(kept, kMaxChmMapBytes);
  // The map ends when the next entry no longer fits, so the unused rest is smaller than one entry
  // with a topic cut to its limit plus one.
  EXPECT_GT(kept, kMaxChmMapBytes - kMaxChmTopicLength - kChmMapEntryBytes - 2);
  EXPECT_EQ(many.begin()->first, 0u);
  EXPECT_EQ(std::prev(many.end())->first, many.size() - 1);
}

// [SECTION] Random and mutated inputs

// Every result comes from a pair inside the map's data and names a terminated text of Strings.
void ExpectSound(const Bytes& IvbBytes, const Bytes& StringBytes) {
  const ChmContextMap map = ParseChmContextMap(IvbBytes, StringBytes);
  // Counts by the bytes present, not by the claimed length. Below four bytes the subtraction would
  // wrap around to a huge number.
  const std::size_t pairs = IvbBytes.size() < 4 ? 0 : (IvbBytes.size() - 4) / 8;
  ASSERT_LE(map.size(), pairs);
  const std::string strings(StringBytes.begin(), StringBytes.end());
  for (const auto& [context, topic] : map) {
    ASSERT_FALSE(topic.empty());
    // The terminator is part of the search, so a topic that ran to the end of the data would fail.
    // A topic cut to the limit would fail too, so the inputs must stay short.
    ASSERT_NE(strings.find(topic + '\0'), std::string::npos);
  }
}

TEST(ChmContextMapTest, RandomAndMutatedMapsNeverReadPastTheirData) {
  const auto file = ChmFile::Open(kFixturePath);
  ASSERT_TRUE(file);
  const Bytes realIvb = *file->Read("/#IVB");
  const Bytes realStrings = *file->Read("/#STRINGS");
  const Bytes realSystem = *file->Read("/#SYSTEM");
  // A fixed seed and a generator whose sequence the C++ standard lays down, so a failing iteration
  // comes back on each run.
  std::mt19937 random(20250125);
  auto below = [&random](std::size_t n) { return n == 0 ? 0 : std::size_t(random() % n); };
  // Works on a copy: one to four bytes are overwritten, and in about a quarter of the cases the
  // data is cut to a random length, possibly zero.
  auto mutate = [&](Bytes data) {
    for (std::size_t k = 1 + below(4); k > 0 && !data.empty(); --k) data[below(data.size())] = std::uint8_t(random());
    if (below(4) == 0) data.resize(below(data.size() + 1));
    return data;
  };
  for (int iteration = 0; iteration < 20000; ++iteration) {
    Bytes ivb, strings;
    if (iteration % 2 == 0) {
      ivb = mutate(realIvb);
      strings = mutate(realStrings);
    } else {
      ivb.resize(below(48));
      strings.resize(below(48));
      // About three quarters of the bytes stay below 40, close to the sizes used, and roughly a
      // third of the text bytes end a text; with evenly random bytes few pairs would name a text
      // at all.
      for (auto& b : ivb) b = std::uint8_t(below(4) == 0 ? random() : random() % 40);
      for (auto& b : strings) b = std::uint8_t(below(3) == 0 ? 0 : 'a' + random() % 26);
    }
    ExpectSound(ivb, strings);
    const ChmSystemInfo info = ParseChmSystem(mutate(realSystem));
    ASSERT_LE(info.Title.size() + info.DefaultTopic.size(), realSystem.size());
    // An ASSERT inside ExpectSound leaves only that function, so the loop has to look for a
    // failure itself.
    if (HasFailure()) FAIL() << "iteration " << iteration;
  }
}

}  // namespace
}  // namespace tavrix::test::ChmContextMapTestFile
