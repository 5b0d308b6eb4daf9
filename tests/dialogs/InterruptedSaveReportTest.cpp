// The questions about saves a run left unfinished, over real ones: a save into a picture with a
// second name whose cut and put-back both failed, which left the picture broken and the copy of its
// old content, with its record, in a cache folder of the test's own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/MessageDialog.h"
#include "foundation/PictureFile.h"
#include "model/plv_var.h"
#include "tests/dialogs/DialogPlayer.h"

namespace tavrix::test::InterruptedSaveReportTestFile {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& Path) {
  std::ifstream file(Path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool WriteBytes(const fs::path& Path, std::string_view Bytes) {
  std::ofstream file(Path, std::ios::binary | std::ios::trunc);
  file.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  return file.good();
}

std::vector<QString> Strings(std::initializer_list<const char*> Texts) {
  std::vector<QString> out;
  for (const char* text : Texts) out.push_back(QString::fromUtf8(text));
  return out;
}

// The save's system calls named in Calls fail with EIO; every other is made.
PictureCallStep FailingWithEio(std::vector<std::string_view> Calls) {
  return [Calls](std::string_view Call) { return std::find(Calls.begin(), Calls.end(), Call) != Calls.end() ? EIO : 0; };
}

// What the picture holds after the report.
enum class Content { Old, Broken, Other };

class InterruptedSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    // As FindInterruptedSaves names them, with no link on the way.
    Root = fs::canonical(Folder.path().toStdString());
    Cache = Root / "cache";
    ASSERT_TRUE(fs::create_directory(Cache));
    fs::permissions(Cache, fs::perms::owner_all, fs::perm_options::replace);
    const char* cache = std::getenv("XDG_CACHE_HOME");
    SavedCache = cache != nullptr ? std::optional<std::string>(cache) : std::nullopt;
    setenv("XDG_CACHE_HOME", Cache.c_str(), 1);
    Picture = (Root / "picture.bmp").string();
    Second = (Root / "second.bmp").string();
    for (std::size_t k = 0; k < OldBytes.size(); ++k) OldBytes[k] = static_cast<char>('a' + k % 26);
  }
  void TearDown() override {
    PictureCallHook = nullptr;
    if (SavedCache) {
      setenv("XDG_CACHE_HOME", SavedCache->c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
    Language = "de";
  }

  // Saves NewBytes into the picture, which has a second name and holds OldBytes, and fails the cut
  // after the write and the put-back after that: the new bytes over the start of the old ones.
  void MakeInterruptedSave() {
    fs::remove_all(Cache / "tavrix");
    fs::remove(Picture);
    fs::remove(Second);
    ASSERT_TRUE(WriteBytes(Picture, OldBytes));
    ASSERT_EQ(link(Picture.c_str(), Second.c_str()), 0) << std::strerror(errno);
    PictureCallHook = FailingWithEio({"ftruncate", "write back"});
    const HCopyResult result = WritePictureFile(
        Picture, {reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size()});
    PictureCallHook = nullptr;
    ASSERT_FALSE(result.Ok);
    ASSERT_FALSE(result.Kept.empty()) << result.Error;
    Copy = result.Kept;
    ASSERT_EQ(fs::path(Copy).parent_path(), Cache / "tavrix");
    ASSERT_EQ(ReadBytes(Picture), Bytes(Content::Broken));
    ASSERT_TRUE(CopyKept());
  }

  // The picture's names gone and another file at its name, made before the old file goes so that
  // it cannot take the old file's number on the disk.
  void ReplacePicture() {
    const fs::path other = Root / "other";
    ASSERT_TRUE(WriteBytes(other, Bytes(Content::Other)));
    fs::rename(other, Picture);
    fs::remove(Second);
  }

  std::string Bytes(Content Kind) const {
    switch (Kind) {
      case Content::Old: return OldBytes;
      case Content::Broken: return NewBytes + OldBytes.substr(NewBytes.size());
      case Content::Other: return "another file";
    }
    return {};
  }

  bool CopyKept() const { return fs::exists(Copy) && fs::exists(Copy + ".record"); }
  bool CacheEmpty() const { return !fs::exists(Cache / "tavrix") || fs::is_empty(Cache / "tavrix"); }

  // This test's save, where FindInterruptedSaves gives it.
  std::optional<InterruptedSave> Found() const {
    for (const InterruptedSave& save : FindInterruptedSaves())
      if (save.Copy == Copy) return save;
    return std::nullopt;
  }

  bool Mine(const QString& Text) const { return Text.contains(QString::fromStdString(Copy)); }
  bool Mine(QDialog& Dialog) const {
    auto* form = dynamic_cast<TMessageForm*>(&Dialog);
    return form != nullptr && Mine(form->Text()->text());
  }

  // The dialogs Player saw about this test's save; those about what this machine's user left
  // elsewhere are left out.
  std::vector<SeenDialog> MineSeen(const DialogPlayer& Player) const {
    std::vector<SeenDialog> mine;
    std::copy_if(Player.Seen.begin(), Player.Seen.end(), std::back_inserter(mine),
                 [this](const SeenDialog& Seen) { return Mine(Seen.Text); });
    return mine;
  }

  // Answers the question about this test's save by Answer, its failure report by OK, and leaves
  // what this machine's user left elsewhere for later, untouched.
  DialogPlayer::Answer Answering(std::function<int(QDialog&)> Answer) const {
    return [this, Answer](QDialog& Dialog) {
      if (!Mine(Dialog)) return Press(Dialog, mrCancel);
      if (Press(Dialog, mrOk) == mrOk) return mrOk;
      return Answer(Dialog);
    };
  }

  QString Filled(const char* Text) const {
    return QString::fromUtf8(Text)
        .replace(QLatin1String("%1"), QString::fromStdString(Picture))
        .replace(QLatin1String("%2"), QString::fromStdString(Copy));
  }

  QTemporaryDir Folder;
  fs::path Root, Cache;
  std::optional<std::string> SavedCache;  // XDG_CACHE_HOME before the test
  std::string Picture, Second, Copy;
  std::string OldBytes = std::string(3000, 'o');
  std::string NewBytes = std::string(1000, 'n');  // shorter: the old tail stays behind it
};

int Escape(QDialog& Dialog) {
  Dialog.reject();
  return Dialog.result();
}

// [SECTION] The answers

TEST_F(InterruptedSaveTest, EachAnswerDoesWhatItSaysToThePictureAndItsCopy) {
  struct Row {
    const char* Label;
    bool Gone;                             // the picture is no longer the file written into
    std::function<int(QDialog&)> Answer;
    Content After;                         // the picture afterwards
    bool CopyStays;
  };
  const auto press = [](int Result) { return [Result](QDialog& Dialog) { return Press(Dialog, Result); }; };
  const std::array<Row, 7> rows{{
      {"put back", false, press(mrYes), Content::Old, false},
      {"delete copy", false, press(mrNo), Content::Broken, false},
      {"later", false, press(mrCancel), Content::Broken, true},
      {"Esc", false, Escape, Content::Broken, true},
      {"gone, delete copy", true, press(mrNo), Content::Other, false},
      {"gone, keep", true, press(mrCancel), Content::Other, true},
      {"gone, Esc", true, Escape, Content::Other, true},
  }};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Label);
    MakeInterruptedSave();
    if (row.Gone) ReplacePicture();
    {
      DialogPlayer player(Answering(row.Answer));
      ReportInterruptedSaves();
      // The question alone: nothing failed.
      EXPECT_EQ(MineSeen(player).size(), 1u);
    }
    EXPECT_EQ(ReadBytes(Picture), Bytes(row.After));
    if (!row.Gone) {
      EXPECT_EQ(ReadBytes(Second), Bytes(row.After));
    }
    EXPECT_EQ(CopyKept(), row.CopyStays);
    EXPECT_EQ(Found().has_value(), row.CopyStays);
    EXPECT_EQ(CacheEmpty(), !row.CopyStays);
    // A copy left for later is asked about again at the next start.
    DialogPlayer again(Answering(press(mrCancel)));
    ReportInterruptedSaves();
    EXPECT_EQ(MineSeen(again).size(), row.CopyStays ? 1u : 0u);
  }
}

// [SECTION] The question

TEST_F(InterruptedSaveTest, TheQuestionNamesPictureAndCopyInTheUsersLanguage) {
  struct Row {
    const char* Language;
    bool Gone;
    const char* Text;  // %1 the picture, %2 the copy
    std::vector<QString> Captions;
    std::vector<int> Results;
  };
  const std::array<Row, 4> rows{{
      {"de", false,
       "Das Speichern des Bildes\n\n  %1  \n\nwurde nicht beendet. Sein alter Inhalt liegt in:\n\n  %2  \n\n"
       "Soll das alte Bild wiederhergestellt werden?",
       Strings({"Wiederherstellen", "Kopie löschen", "Später"}), {mrYes, mrNo, mrCancel}},
      {"en", false,
       "Saving the picture\n\n%1\n\ndid not finish. Its old content is kept as\n\n%2\n\nPut the old picture back?",
       Strings({"Put back", "Delete copy", "Later"}), {mrYes, mrNo, mrCancel}},
      {"de", true,
       "Das Speichern des Bildes\n\n  %1  \n\nwurde nicht beendet, und das Bild liegt nicht mehr dort. Sein alter "
       "Inhalt liegt in:\n\n  %2  ",
       Strings({"Kopie löschen", "Behalten"}), {mrNo, mrCancel}},
      {"en", true,
       "Saving the picture\n\n%1\n\ndid not finish, and the picture is no longer there. Its old content is kept "
       "as\n\n%2",
       Strings({"Delete copy", "Keep"}), {mrNo, mrCancel}},
  }};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.Language) + (row.Gone ? ", gone" : ""));
    MakeInterruptedSave();
    if (row.Gone) ReplacePicture();
    Language = row.Language;
    DialogPlayer player(Answering(Escape));
    ReportInterruptedSaves();
    const std::vector<SeenDialog> seen = MineSeen(player);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Text, Filled(row.Text));
    EXPECT_EQ(seen[0].Captions, row.Captions);
    EXPECT_EQ(seen[0].Results, row.Results);
    EXPECT_EQ(seen[0].Title, QString("Warnung"));
  }
}

// The dialog shown as the user sees it: Enter puts back where the picture is there and does
// nothing where it is gone, Esc and closing leave the copy for later.
TEST_F(InterruptedSaveTest, KeysAndClosingAnswerTheShownQuestion) {
  struct Row {
    const char* Label;
    bool Gone;
    std::vector<Qt::Key> Keys;  // typed in turn; none: the window is closed
    Content After;
    bool CopyStays;
  };
  const std::array<Row, 4> rows{{
      {"Enter", false, {Qt::Key_Return}, Content::Old, false},
      {"Esc", false, {Qt::Key_Escape}, Content::Broken, true},
      {"closed", false, {}, Content::Broken, true},
      {"gone, Enter then Esc", true, {Qt::Key_Return, Qt::Key_Escape}, Content::Other, true},
  }};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Label);
    MakeInterruptedSave();
    if (row.Gone) ReplacePicture();
    bool openAfterEnter = false;
    DialogPlayer player([&](QDialog& Dialog) {
      QTimer::singleShot(0, &Dialog, [&] {
        if (!QTest::qWaitForWindowExposed(&Dialog)) return Dialog.done(mrNone);
        if (!Mine(Dialog)) return Dialog.reject();
        // Keys go where the window system sends them: to the dialog's focus.
        QWidget* focus = Dialog.focusWidget() != nullptr ? Dialog.focusWidget() : &Dialog;
        for (const Qt::Key key : row.Keys) {
          QTest::keyClick(focus, key);
          if (key == Qt::Key_Return) openAfterEnter = Dialog.isVisible();
        }
        if (row.Keys.empty()) Dialog.close();
        // A dialog no key closed must not hold the test up.
        if (Dialog.isVisible()) Dialog.done(mrNone);
      });
      return Dialog.exec();
    });
    ReportInterruptedSaves();
    EXPECT_EQ(openAfterEnter, row.Gone);
    EXPECT_EQ(ReadBytes(Picture), Bytes(row.After));
    EXPECT_EQ(CopyKept(), row.CopyStays);
    EXPECT_EQ(Found().has_value(), row.CopyStays);
  }
}

// [SECTION] Failures

TEST_F(InterruptedSaveTest, APutBackThatFailsSaysWhyAndKeepsTheCopy) {
  struct Row {
    const char* Language;
    const char* Text;  // %1 the picture, %2 the copy
  };
  const std::array<Row, 2> rows{{
      {"de", "Das alte Bild ließ sich nicht wiederherstellen:\n\n  %1  \n\nBeim Schreiben auf den Datenträger ist "
             "ein Fehler aufgetreten.\n\nSein alter Inhalt liegt weiter in:\n\n  %2  "},
      {"en", "The old picture could not be put back into\n\n%1\n\nAn error occurred while writing to the disk.\n\n"
             "Its old content is still kept as\n\n%2"},
  }};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Language);
    MakeInterruptedSave();
    Language = row.Language;
    {
      DialogPlayer player(Answering([](QDialog& Dialog) {
        PictureCallHook = FailingWithEio({"write"});
        return Press(Dialog, mrYes);
      }));
      ReportInterruptedSaves();
      PictureCallHook = nullptr;
      const std::vector<SeenDialog> seen = MineSeen(player);
      ASSERT_EQ(seen.size(), 2u);
      EXPECT_EQ(seen[1].Text, Filled(row.Text));
      EXPECT_EQ(seen[1].Title, QString("Fehler"));
      EXPECT_EQ(seen[1].Captions, Strings({"OK"}));
    }
    EXPECT_EQ(ReadBytes(Picture), Bytes(Content::Broken));
    EXPECT_TRUE(CopyKept());
    EXPECT_TRUE(Found().has_value());
  }
}

// Another run of the program may be putting the copy back at the moment the user deletes it here.
TEST_F(InterruptedSaveTest, ACopyAnotherRunHoldsIsNotDeletedAndTheUserIsToldWhy) {
  struct Row {
    const char* Language;
    const char* Text;  // %2 the copy
  };
  const std::array<Row, 2> rows{{
      {"de", "Die Kopie ließ sich nicht löschen:\n\n  %2  \n\nEin anderer Speichervorgang schreibt gerade in das Bild."},
      {"en", "The copy could not be deleted:\n\n%2\n\nAnother save is writing into the picture."},
  }};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Language);
    MakeInterruptedSave();
    Language = row.Language;
    int held = -1;
    {
      DialogPlayer player(Answering([&](QDialog& Dialog) {
        held = open(Copy.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(flock(held, LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
        return Press(Dialog, mrNo);
      }));
      ReportInterruptedSaves();
      const std::vector<SeenDialog> seen = MineSeen(player);
      ASSERT_EQ(seen.size(), 2u);
      EXPECT_EQ(seen[1].Text, Filled(row.Text));
      EXPECT_EQ(seen[1].Title, QString("Fehler"));
    }
    close(held);
    EXPECT_TRUE(CopyKept());
    EXPECT_TRUE(Found().has_value());
  }
}

}  // namespace
}  // namespace tavrix::test::InterruptedSaveReportTestFile
