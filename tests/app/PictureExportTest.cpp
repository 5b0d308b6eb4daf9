// The main window's outward actions: the picture menu with its save dialog, the keys and their
// picture files, the PDF item, the help item, the About item and the hand-off to the 3D window.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSet>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>
#include <system_error>
#include <vector>

#include "dialogs/MessageDialog.h"
#include "window3d/FormOpenGL.h"
#include "app/plv_info.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/jvHCopy.h"
#include "help/HelpRouting.h"
#include "engine3d/ModelSequence.h"
#include "tests/dialogs/DialogPlayer.h"
#include "tests/app/PictureTargets.h"
#include "tests/app/MainFormFixture.h"

namespace tavrix::test::PictureExportTestFile {
namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a caller that must
// tell the two apart has to check for the file itself.
QByteArray ReadAll(const QString& Path) {
  QFile file(Path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Low byte first, as a BMP header stores its numbers: the bytes 18 00 (hex) give 24. The casts
// keep a byte above 7F from being taken as negative and filling the upper bits. Nothing checks the
// range, so At + 1 must lie inside Bytes.
int Le16(const QByteArray& Bytes, int At) {
  return static_cast<std::uint8_t>(Bytes[At]) | static_cast<std::uint8_t>(Bytes[At + 1]) << 8;
}

// High byte first, as JPEG segments store their numbers: the bytes 01 90 (hex) give 400. The
// caller has to make sure that At + 1 lies inside Bytes.
int Be16(const QByteArray& Bytes, int At) {
  return static_cast<std::uint8_t>(Bytes[At]) << 8 | static_cast<std::uint8_t>(Bytes[At + 1]);
}

// The zeros stay when no frame header was found, so a test that expects 8 bits and 3 components
// fails on a broken file without a separate error flag.
struct JpegFrame {
  int Precision = 0;   // bits per sample
  int Height = 0;      // pixels
  int Width = 0;       // pixels
  int Components = 0;  // 3 for colour
};

// The frame header of a baseline or progressive JPEG file.
JpegFrame ReadJpegFrame(const QByteArray& Bytes) {
  // The walk starts behind the two bytes that open every JPEG file. The furthest byte a frame
  // header needs is at + 9, so the condition covers all the reads in the body, the segment length
  // included. The step forward is at the end of the body, since segments differ in length.
  for (int at = 2; at + 9 < Bytes.size();) {
    // A segment has to begin with FF. Anything else means the walk has lost the segment borders,
    // and the bytes after it would be read as nonsense.
    if (static_cast<std::uint8_t>(Bytes[at]) != 0xFF) return {};
    const int marker = static_cast<std::uint8_t>(Bytes[at + 1]);
    // C0 opens a baseline frame, C2 a progressive one. Behind the two marker bytes and the two
    // length bytes come the precision at + 4, the height at + 5, the width at + 7 and the
    // component count at + 9. Height stands before width, the order of the fields in JpegFrame.
    if (marker == 0xC0 || marker == 0xC2)
      return {static_cast<std::uint8_t>(Bytes[at + 4]), Be16(Bytes, at + 5), Be16(Bytes, at + 7),
              static_cast<std::uint8_t>(Bytes[at + 9])};
    // The stored length counts its own two bytes but not the two of the marker. A segment at 2
    // with length 16 therefore ends at 20, where the next marker is expected.
    at += 2 + Be16(Bytes, at + 2);
  }
  // The bytes ran out before a frame header came, which is also the result for an empty array.
  return {};
}

// Mean difference per channel between two pictures of one size.
double MeanDifference(const QImage& A, const QImage& B) {
  // One common format makes the pixel values comparable whatever depth each picture was loaded or
  // drawn with. The loops run over the size of the first picture, so the second must not be
  // smaller, and neither may be empty, or the division at the end has nothing to divide by.
  const QImage a = A.convertToFormat(QImage::Format_RGB32), b = B.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  // The 3.0 stands for the three channels and also makes this a floating-point division. One pixel
  // that is off by 9 in red alone gives 9 / 3 = 3.
  return sum / (3.0 * a.width() * a.height());
}

// Every file under Folder, as paths relative to it.
QSet<QString> FilesUnder(const QString& Folder) {
  // Hidden files are listed as well, so a temporary file with a leading dot that a save left
  // behind would show up. Folders are not listed themselves, and without QDir::System neither are
  // pipes or links that lead nowhere.
  QSet<QString> files;
  QDirIterator it(Folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files.insert(QDir(Folder).relativeFilePath(it.next()));
  return files;
}

// The window hands out absolute paths inside a temporary folder whose name changes from run to
// run; relative to that folder they can be compared with fixed names.
QString Relative(const QTemporaryDir& Folder, const std::string& Path) {
  return QDir(Folder.path()).relativeFilePath(QString::fromStdString(Path));
}

// The fixture for tests that need a finished, still picture: the window has run its show handler
// and drawn once, and its timer is off.
class ExportTest : public MainFormTest {
 protected:
  void SetUp() override {
    // The base class comes first, because it makes the Form that the next lines use.
    MainFormTest::SetUp();
    Form->FormShow(Form.get());
    // With the timer running, the picture could move on between being written and being compared
    // with its file.
    Form->SetDrawTimerEnabled(false);
    Form->RedrawMainImage(true, false);
  }
  void TearDown() override {
    // Language is global, and several tests leave it at English or stop early at a failed ASSERT.
    // Restoring it here covers both cases.
    Language = "de";
    MainFormTest::TearDown();
  }

  // mkpath makes the parents too, so "Pic/Gif" also gives "Pic". A failed ASSERT in here leaves
  // only this helper; the calling test runs on, already marked as failed.
  void MakeFolder(const char* Name) { ASSERT_TRUE(QDir(Folder.path()).mkpath(Name)); }
};

// Makes an About box for the window and takes it away again.
struct AboutBoxFor {
  // The program finds its About box through the global AboutBox, so the box counts as present from
  // here until the destructor. The window passed in has to outlive this object.
  explicit AboutBoxFor(TMainForm& Main) : Box(new TAboutBox(Main)) { AboutBox = Box; }
  ~AboutBoxFor() {
    // The global is cleared before the box is deleted, so that it does not point at a dead object
    // in between.
    AboutBox = nullptr;
    delete Box;
  }
  // Owned by this object; the global AboutBox only refers to it.
  TAboutBox* Box;
};

// [SECTION] Picture menu

TEST_F(ExportTest, BitmapItemWritesThePicturesOwnPixelsAs24Bits) {
  const QString path = Folder.filePath("picture.bmp");
  DialogPlayer player([&](QDialog& d) { return PickFile(d, path); });
  Form->SaveImageClick(Form->SaveBitmapItem.Action);
  ASSERT_EQ(player.Seen.size(), 1u);  // the save dialog, no question
  EXPECT_EQ(player.Seen[0].Title, QString("Grafik speichern unter"));
  const QFileDialog& dialog = Form->SaveGraphicDialog();
  // Qt's own overwrite question is switched off because the program asks by itself. Without this
  // option the user would be asked twice about one file.
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(dialog.selectedNameFilter(), QString("Bitmap-Dateien (*.bmp)"));
  EXPECT_EQ(dialog.defaultSuffix(), QString("bmp"));

  const QByteArray bytes = ReadAll(path);
  // A BMP file begins with 14 bytes of file header and 40 of picture header, 54 together. Only a
  // longer file holds pixels, and the check also makes the read at offset 28 below a valid one.
  ASSERT_GT(bytes.size(), 54);
  EXPECT_EQ(bytes.left(2), QByteArray("BM"));
  // Offset 28 holds the bits per pixel.
  EXPECT_EQ(Le16(bytes, 28), 24);
  const QImage written(path);
  ASSERT_EQ(written.size(), Form->MainImage->Picture().size());
  // BMP loses nothing, so the pixels must match exactly. Both sides are converted first because a
  // QImage comparison would otherwise also depend on the formats they are held in.
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), Form->MainImage->Picture().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ExportTest, JpegItemWritesA24BitJpegOfThePicture) {
  Language = "en";
  const QString path = Folder.filePath("picture");  // the dialog adds the extension
  DialogPlayer player([&](QDialog& d) { return PickFile(d, path); });
  Form->SaveImageClick(Form->SaveJpegItem.Action);
  ASSERT_EQ(player.Seen.size(), 1u);
  EXPECT_EQ(player.Seen[0].Title, QString("Save graphic as"));
  EXPECT_EQ(Form->SaveGraphicDialog().selectedNameFilter(), QString("Jpeg files (*.jpg *.jpeg)"));

  const QByteArray bytes = ReadAll(path + ".jpg");
  const JpegFrame frame = ReadJpegFrame(bytes);
  // The format has no field for the whole depth: 8 bits per sample times 3 components make the 24
  // bits.
  EXPECT_EQ(frame.Precision, 8);
  EXPECT_EQ(frame.Components, 3);
  EXPECT_EQ(frame.Width, Form->ClientWidth());
  EXPECT_EQ(frame.Height, Form->ClientHeight());
  const QImage written(path + ".jpg");
  ASSERT_EQ(written.size(), Form->MainImage->Picture().size());
  // JPEG is lossy, so the pixels may differ a little. A mean of less than 3 out of 255 per channel
  // lets that pass, yet fails for a wrong or shifted picture that differs widely.
  EXPECT_LT(MeanDifference(written, Form->MainImage->Picture()), 3.0);
}

TEST_F(ExportTest, AnExistingFileIsAskedAboutOnceAndKeptOnNo) {
  const QString path = Folder.filePath("picture.bmp");
  // The old file is written anew in each round, so the second answer also meets an existing file,
  // whatever the first round did to it.
  for (const int answer : {mrNo, mrYes}) {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The same player answers both dialogs: the file dialog gets the path, and any other gets the
    // answer under test.
    DialogPlayer player([&](QDialog& d) { return dynamic_cast<QFileDialog*>(&d) ? PickFile(d, path) : Press(d, answer); });
    Form->SaveImageClick(Form->SaveBitmapItem.Action);
    EXPECT_EQ(player.MessageCount(), 1u);
    // One comparison covers both answers: the old content must still be there after No and must be
    // gone after Yes.
    EXPECT_EQ(ReadAll(path) == "old", answer == mrNo);
  }
}

TEST_F(ExportTest, ACancelledSaveWritesAndReportsNothing) {
  DialogPlayer player;  // cancels the save dialog
  Form->SaveImageClick(Form->SaveJpegItem.Action);
  EXPECT_EQ(player.Seen.size(), 1u);
  EXPECT_TRUE(FilesUnder(Folder.path()).isEmpty());
}

TEST_F(ExportTest, APictureThatCannotBeWrittenIsReportedInTheCurrentLanguage) {
  // The folder "missing" is not made, so the write has to fail at the path and not at the picture.
  const QString path = Folder.filePath("missing/picture.bmp");
  for (const char* language : {"de", "en"}) {
    Language = language;
    DialogPlayer player([&](QDialog& d) { return dynamic_cast<QFileDialog*>(&d) ? PickFile(d, path) : Press(d, mrOk); });
    Form->SaveImageClick(Form->SaveBitmapItem.Action);
    ASSERT_EQ(player.MessageCount(), 1u) << language;
    const QString expected = Language == "en" ? "The picture could not be saved" : "Das Bild konnte nicht gespeichert werden";
    // Only the beginning is compared, because the reason for the failure follows it in the same
    // text.
    EXPECT_TRUE(player.Seen.back().Text.startsWith(expected)) << player.Seen.back().Text.toStdString();
  }
}

// [SECTION] Failed writes

// Every picture write fails with "no space left" after half its bytes, as on a disk that fills up,
// and so does every reservation of room in an old picture.
struct DiskFull {
  DiskFull() {
    // The hook takes the place of the real write and returns an errno value. It does write the
    // first half, so that a partial file exists which the save has to clear away. Should even that
    // half fail, EIO comes back instead, and the test then sees another reason than the full disk.
    PictureWriteHook = [](int Descriptor, std::span<const std::uint8_t> Bytes) {
      const std::size_t half = Bytes.size() / 2;
      return ::write(Descriptor, Bytes.data(), half) == static_cast<ssize_t>(half) ? ENOSPC : EIO;
    };
    PictureReserveHook = [](int, off_t) { return ENOSPC; };
  }
  // The hooks are global, so both are taken out again as soon as the object goes, also when an
  // ASSERT leaves the test early.
  ~DiskFull() {
    PictureWriteHook = nullptr;
    PictureReserveHook = nullptr;
  }
  // A copy would remove the hooks at its own end while the first object still counts on them.
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;
};

TEST_F(ExportTest, AFailedWriteKeepsTheOldPictureAndSaysWhyInTheUsersLanguage) {
  MakeFolder("Pic/Gif");
  // The frame key G writes only at a client width of 284.
  Form->SetClientSize(284, 284);
  const QString picture = Folder.filePath("picture.bmp");
  const QString frame = Folder.filePath("Pic/Gif/Tavrix_200.bmp");  // the series is full: it is overwritten
  // Numbers 000 to 199 are taken here, and the loop below puts the old picture at 200. No number
  // is then free, so the frame key has to write over 200, the last one.
  for (int i = 0; i < 200; ++i) {
    QFile earlier(Folder.filePath(QString("Pic/Gif/Tavrix_%1.bmp").arg(i, 3, 10, QChar('0'))));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  }
  for (const QString& path : {picture, frame}) {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The QFile closes at the end of the round, which brings the text to disk before a save looks
    // at the file.
    old.write("old picture");
  }
  const QSet<QString> files = FilesUnder(Folder.path());
  struct Row {
    const char* Language;
    const char* Reason;  // the last line of the report
  };
  const std::array<Row, 2> rows{{{"de", "Auf dem Datenträger ist nicht genug Platz."},
                                 {"en", "There is not enough space on the disk."}}};
  for (const Row& row : rows) {
    Language = row.Language;
    // Made after the old files and once per language, so only the saves in this round meet the
    // full disk.
    DiskFull full;
    DialogPlayer player([&](QDialog& d) {
      if (dynamic_cast<QFileDialog*>(&d) != nullptr) return PickFile(d, picture);
      // A report has no Yes to press, so the result differs from mrYes and the box is closed with
      // OK. That way the question and the reports need not be told apart beforehand.
      const int answer = Press(d, mrYes);  // the overwrite question
      return answer == mrYes ? answer : Press(d, mrOk);
    });
    Form->SaveImageClick(Form->SaveBitmapItem.Action);
    Form->FormKeyUp(Qt::Key_G, Qt::ShiftModifier | Qt::ControlModifier);
    // The expected order is the save dialog at 0, the overwrite question at 1, the report of the
    // menu save at 2 and that of the frame key at 3. The frame key asks no question.
    ASSERT_EQ(player.Seen.size(), 4u) << row.Language;  // the save dialog, the question, two reports
    for (const std::size_t k : {2u, 3u})
      EXPECT_TRUE(player.Seen[k].Text.endsWith("\n\n" + QString::fromUtf8(row.Reason)))
          << row.Language << ": " << player.Seen[k].Text.toStdString();
    // Half of the new bytes were really written, so the old text survives only if they did not go
    // into the old file.
    EXPECT_EQ(ReadAll(picture), QByteArray("old picture")) << row.Language;
    EXPECT_EQ(ReadAll(frame), QByteArray("old picture")) << row.Language;
    EXPECT_EQ(FilesUnder(Folder.path()).size(), files.size()) << row.Language;  // nothing half written left
  }
}

TEST_F(MainFormTest, APictureFailureGivesTheCommonReasonsInTheUsersLanguage) {
  struct Row {
    int Errno;
    const char* German;   // the reason shown
    const char* English;
  };
  // The size must match the number of rows: a larger one would add rows without texts. The numbers
  // 18 and 71 in the expected texts are the values Linux gives these errors.
  const std::array<Row, 18> rows{{
      {ENOSPC, "Auf dem Datenträger ist nicht genug Platz.", "There is not enough space on the disk."},
      {EACCES, "Zugriff verweigert.", "Access denied."},
      {EPERM, "Zugriff verweigert.", "Access denied."},
      {ENOENT, "Der Ordner existiert nicht.", "The folder does not exist."},
      {ENOTDIR, "Der Ordner existiert nicht.", "The folder does not exist."},
      {EROFS, "Das Dateisystem ist schreibgeschützt.", "The file system is read-only."},
      {EISDIR, "Das Ziel ist ein Ordner.", "The target is a folder."},
      {ELOOP, "Zu viele symbolische Verknüpfungen.", "Too many symbolic links."},
      {ENAMETOOLONG, "Der Name ist zu lang.", "The name is too long."},
      {ENXIO, "Das Gerät ist nicht erreichbar.", "The device cannot be reached."},
      {EFBIG, "Die Datei wäre zu groß.", "The file would be too large."},
      {EIO, "Beim Schreiben auf den Datenträger ist ein Fehler aufgetreten.", "An error occurred while writing to the disk."},
      {EBUSY, "Die Datei ist in Gebrauch.", "The file is in use."},
      {ENOMEM, "Es ist nicht genug Arbeitsspeicher frei.", "There is not enough free memory."},
      // A lease another program holds on the picture (a file server's), also EWOULDBLOCK.
      {EAGAIN, "Ein anderes Programm hält die Datei.", "Another program holds the file."},
      // Any other by its number and name.
      {EXDEV, "Das Betriebssystem meldet den Fehler Nr. 18 (EXDEV).", "The operating system reports error 18 (EXDEV)."},
      {EPROTO, "Das Betriebssystem meldet den Fehler Nr. 71 (EPROTO).", "The operating system reports error 71 (EPROTO)."},
      {0, "Unbekannter Fehler.", "Unknown error."},
  }};
  for (const char* language : {"de", "en"}) {
    Language = language;
    for (const Row& row : rows) {
      // The text is in the form a writer gives it, in English and with the system's own message.
      // The report has to use the error number and leave this text out, which the check for
      // "Cannot" below confirms.
      const std::string system = "Cannot write the file \"/p/x.bmp\": " + std::generic_category().message(row.Errno);
      DialogPlayer player;
      ReportPictureFailure(HCopyResult::Failure(system, row.Errno), "/p/x.bmp");
      ASSERT_EQ(player.Seen.size(), 1u);
      const QString expected = QString::fromUtf8(Language == "en" ? row.English : row.German);
      EXPECT_TRUE(player.Seen[0].Text.endsWith("\n\n" + expected)) << language << " " << row.Errno << ": "
                                                                    << player.Seen[0].Text.toStdString();
      EXPECT_FALSE(player.Seen[0].Text.contains("Cannot")) << language << " " << row.Errno;
    }
  }
  // Language is global; the tests that follow expect German.
  Language = "de";
}

// The reasons the writers find themselves (an empty picture, one too large for its format, no
// clipboard) are told in the user's language too, not in the writers' English.
TEST_F(MainFormTest, TheWritersOwnReasonsAreToldInTheUsersLanguage) {
  const std::string name = Folder.filePath("p.pic").toStdString();
  struct Row {
    const char* Call;  // for messages
    // A function and not a finished result, so that each language goes through the call again.
    std::function<HCopyResult()> Save;
    const char* German;
    const char* English;
  };
  const std::array<Row, 8> rows{{
      {"empty BMP", [&] { return SavePictureBitmap(QImage(), name); }, "Das Bild ist leer.", "The picture is empty."},
      {"empty JPEG", [&] { return SavePictureJpeg(QImage(), name); }, "Das Bild ist leer.", "The picture is empty."},
      {"JPEG wider than the format allows",
       [&] {
         // JPEG stores width and height in 16 bits, so 65535 is the upper limit and 70000 is
         // beyond it. With a height of 1 the picture still takes only 280,000 bytes.
         QImage wide(70000, 1, QImage::Format_RGB32);
         wide.fill(Qt::white);
         return SavePictureJpeg(wide, name);
       },
       "Das Bild ist zu groß für eine JPEG-Datei.", "The picture is too large for a JPEG file."},
      // What no test can bring about cheaply, as the writers report it.
      {"BMP beyond 4 GiB", [] { return HCopyResult::Failure(PictureFault::TooLargeForBmp, "too large for a BMP file"); },
       "Das Bild ist zu groß für eine BMP-Datei.", "The picture is too large for a BMP file."},
      {"libjpeg's own failure", [] { return HCopyResult::Failure(PictureFault::JpegEncoding, "Cannot encode"); },
       "Das Bild ließ sich nicht als JPEG speichern.", "The picture could not be encoded as JPEG."},
      {"no memory", [] { return HCopyResult::Failure("Not enough memory for the picture", ENOMEM); },
       "Es ist nicht genug Arbeitsspeicher frei.", "There is not enough free memory."},
      {"no clipboard", [] { return HCopyResult::Failure(PictureFault::NoClipboard, "There is no clipboard"); },
       "Ohne Fenstersystem gibt es keine Zwischenablage.", "There is no clipboard without a window system."},
      {"another save writing into the picture longer than a save waits",
       [] { return HCopyResult::Failure(PictureFault::Locked, "another save is writing into it"); },
       "Ein anderer Speichervorgang schreibt gerade in das Bild.", "Another save is writing into the picture."},
  }};
  for (const char* language : {"de", "en"}) {
    Language = language;
    for (const Row& row : rows) {
      DialogPlayer player;
      ReportPictureFailure(row.Save(), name);
      ASSERT_EQ(player.Seen.size(), 1u) << row.Call;
      const QString expected = QString::fromUtf8(Language == "en" ? row.English : row.German);
      EXPECT_TRUE(player.Seen[0].Text.endsWith("\n\n" + expected)) << language << " " << row.Call << ": "
                                                                    << player.Seen[0].Text.toStdString();
    }
  }
  Language = "de";
  // The refused pictures must not leave even an empty file under the name.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(name)));
}

// Saves that fail for a reason outside the common ones, by the picture key or through the save
// dialog, say why in the user's language; what is in the picture's place stays.
TEST_F(ExportTest, ASaveThatFailsForAnyReasonSaysWhyInTheUsersLanguage) {
  MakeFolder("Pic");
  Form->SetClientSize(400, 400);
  // The full path the picture key J would write to at this moment. The first two rows put their
  // obstacle exactly there.
  const QString keyName = QString::fromStdString(Form->PictureFileName("Pic/Tavrix_", "", ".jpg"));
  // It lives through the whole table, so the check after the loops covers both languages.
  const HeldPipe pipe(Folder.filePath("pipe.bmp"));
  struct Row {
    const char* Case;                               // for messages
    QString Name;                                   // picked in the dialog; empty: saved by the picture key
    // Returns whether the obstacle could be made, so that a row cannot pass merely because nothing
    // stood in the way.
    std::function<bool(const QString& Path)> Make;  // puts it in the picture's place
    const char* German;
    const char* English;
  };
  const std::array<Row, 3> rows{{
      {"a folder", "", [](const QString& Path) { return QDir().mkdir(Path); },
       "Das Ziel ist ein Ordner.", "The target is a folder."},
      {"a circle of links", "",
       [](const QString& Path) { return QFile::link(Path + ".other", Path) && QFile::link(Path, Path + ".other"); },
       "Zu viele symbolische Verknüpfungen.", "Too many symbolic links."},
      {"a pipe", "pipe.bmp", [&](const QString&) { return pipe.Ready(); },
       "Das Ziel ist keine gewöhnliche Datei.", "The target is not a regular file."},
  }};
  for (const Row& row : rows) {
    const QString path = row.Name.isEmpty() ? keyName : Folder.filePath(row.Name);
    // Takes away what the row before left under this name. A link is removed itself and not
    // followed, so the circle of links is no obstacle.
    std::filesystem::remove_all(keyName.toStdString());
    ASSERT_TRUE(row.Make(path)) << row.Case;
    // Taken after the obstacle is in place, so that only what the saves add or remove counts as a
    // change.
    const QSet<QString> files = FilesUnder(Folder.path());
    for (const char* language : {"de", "en"}) {
      Language = language;
      DialogPlayer player([&](QDialog& d) {
        if (dynamic_cast<QFileDialog*>(&d) != nullptr) return PickFile(d, path);
        return Press(d, mrYes) == mrYes ? mrYes : Press(d, mrOk);  // a question is answered Yes
      });
      if (row.Name.isEmpty()) {
        Form->FormKeyUp(Qt::Key_J, Qt::ShiftModifier | Qt::ControlModifier);
      } else {
        Form->SaveImageClick(Form->SaveBitmapItem.Action);
      }
      // The picture key shows the About box after its report, whether the picture was written or not.
      const auto report = std::find_if(player.Seen.rbegin(), player.Seen.rend(),
                                       [](const SeenDialog& Dialog) { return Dialog.Message; });
      // The search above runs from the end and looks for a message, so an About box shown after
      // the report is passed over. This check comes before report is used, since a search without
      // a find has nothing to point to.
      ASSERT_NE(report, player.Seen.rend()) << row.Case;
      const QString shown = report->Text;
      const QString reason = QString::fromUtf8(Language == "en" ? row.English : row.German);
      EXPECT_TRUE(shown.endsWith("\n\n" + reason))
          << row.Case << ", " << language << ": " << shown.toStdString();
      EXPECT_FALSE(shown.contains("Cannot")) << row.Case << ", " << language << ": " << shown.toStdString();
      // A failed save must not leave a temporary file beside the obstacle, nor take away a file
      // that was there.
      EXPECT_EQ(FilesUnder(Folder.path()), files) << row.Case << ", " << language;
    }
  }
  EXPECT_FALSE(pipe.Received());
  Language = "de";
}

// Saved over a picture with a second name, the picture shows under both names.
TEST_F(ExportTest, APictureWithASecondNameShowsTheNewPictureUnderBoth) {
  const QString path = Folder.filePath("picture.bmp");
  const QString other = Folder.filePath("other.bmp");
  ASSERT_TRUE(OldPictureWithSecondName(path, other));
  DialogPlayer player([&](QDialog& d) { return dynamic_cast<QFileDialog*>(&d) ? PickFile(d, path) : Press(d, mrYes); });
  Form->SaveImageClick(Form->SaveBitmapItem.Action);
  EXPECT_EQ(player.MessageCount(), 1u);  // the question, no report
  const QImage written(path);
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), Form->MainImage->Picture().convertToFormat(QImage::Format_RGB32));
  // The two are equal only if the save went into the file that both names share. A new file put
  // under the first name alone would leave the old picture under the second.
  EXPECT_EQ(QImage(other), written);
}

// A pipe named like the next picture of the series is refused at once, and nothing goes into it.
TEST_F(ExportTest, APipeNamedLikeTheNextPictureIsRefusedWithoutWaiting) {
  MakeFolder("Pic");
  Form->SetClientSize(400, 400);
  const QString name = QString::fromStdString(Form->PictureFileName("Pic/Tavrix_", "", ".jpg"));
  HeldPipe held(name);
  ASSERT_TRUE(held.Ready());
  DialogPlayer player;
  Form->FormKeyUp(Qt::Key_J, Qt::ShiftModifier | Qt::ControlModifier);
  // Exactly one message, the refusal: there was no question about overwriting.
  ASSERT_EQ(player.MessageCount(), 1u);
  EXPECT_TRUE(player.Seen[0].Text.endsWith(QString::fromUtf8("\n\nDas Ziel ist keine gewöhnliche Datei.")))
      << player.Seen[0].Text.toStdString();
  EXPECT_FALSE(held.Received());
  // The name still exists and is still not a regular file, so the save did not put a picture in
  // the pipe's place.
  EXPECT_TRUE(QFileInfo(name).exists() && !QFileInfo(name).isFile());
}

// [SECTION] Picture file names

TEST_F(MainFormTest, PictureFileNamesTable) {
  // The three numbers are the example, its first variant and its last. Entry 12 has variants 3 to
  // 5, so the names carry a letter counted from the first: 3 gives "a", 4 gives "b". Entry 7 has a
  // single variant, 2, and its name carries none.
  Catalogue[12] = {40, 3, 5};
  Catalogue[7] = {41, 2, 2};
  struct Row {
    int Summary;
    int Entry;
    int Variant;
    bool OnRequest;
    int CarrierTag;
    const char* Prefix;
    const char* Infix;
    const char* Expected;
  };
  // The rows show which part of the state decides. The summary gives "Sum" whatever else is set.
  // An underscore follows when carriers are on request and the carrier item is off, as in the
  // fourth row; with the item on, as in the fifth, it is missing. The infix stands directly before
  // the extension.
  constexpr std::array<Row, 7> rows{{
      {0, 12, 4, false, 1, "Pic/Tavrix_", "", "Pic/Tavrix_Var12b.jpg"},
      {0, 12, 3, false, 1, "Pic/Tavrix_", "", "Pic/Tavrix_Var12a.jpg"},
      {0, 7, 2, false, 1, "Pic/Tavrix_", "", "Pic/Tavrix_Var7.jpg"},
      {0, 7, 2, true, 0, "Pic/Tavrix_", "", "Pic/Tavrix_Var7_.jpg"},
      {0, 7, 2, true, 1, "Pic/Tavrix_", "", "Pic/Tavrix_Var7.jpg"},
      {1, 12, 4, true, 0, "Pic/Tavrix_", "", "Pic/Tavrix_Sum.jpg"},
      {0, 12, 4, false, 1, "Pic/newTavrix_", "_", "Pic/newTavrix_Var12b_.jpg"},
  }};
  for (const Row& row : rows) {
    Form->SummaryItem.Tag = row.Summary;
    Select(row.Entry, row.Variant);
    CarriersOnRequest = row.OnRequest;
    Form->CarrierItem.Tag = row.CarrierTag;
    EXPECT_EQ(Form->PictureFileName(row.Prefix, row.Infix, ".jpg"), Folder.path().toStdString() + "/" + row.Expected);
  }
}

TEST_F(MainFormTest, FrameFilesAreNumberedAndTheLastOneIsOverwritten) {
  ASSERT_TRUE(QDir(Folder.path()).mkpath("Pic/Gif"));
  // The name is worked out anew at each call, because it depends on the files present at that
  // moment.
  const auto next = [&] { return Relative(Folder, Form->NextFrameFileName("Pic/Gif/Tavrix_", "", ".bmp")); };
  const auto touch = [&](const QString& Name) {
    QFile file(Folder.filePath(Name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  };
  EXPECT_EQ(next(), QString("Pic/Gif/Tavrix_000.bmp"));
  touch("Pic/Gif/Tavrix_000.bmp");
  touch("Pic/Gif/Tavrix_002.bmp");
  // The gap at 001 is filled before the series goes on behind 002, so the lowest free number
  // counts and not the highest one used.
  EXPECT_EQ(next(), QString("Pic/Gif/Tavrix_001.bmp"));
  // The number is padded to three digits, 7 to "007". With 000 to 200 all taken no number is free,
  // and the last name comes back again.
  for (int i = 0; i <= 200; ++i) touch(QString("Pic/Gif/Tavrix_%1.bmp").arg(i, 3, 10, QChar('0')));
  EXPECT_EQ(next(), QString("Pic/Gif/Tavrix_200.bmp"));
}

// [SECTION] Keys

TEST_F(ExportTest, PictureKeysWriteOnlyAtTheirWidthsAndOnlyIntoExistingFolders) {
  const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
  struct Row {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    int Client;            // client width, pixels (the test frame adds 16 to the window)
    const char* Folders;   // made before the key, "" for none
    int Variant;           // of example 10: variant 2 has a Wolf symbol, 1 has none; 0 = as shown
    const char* Prefix;    // of the file written; "" for none
  };
  // J writes at a width of 400, G at 284 and W at 300. For each key one row meets all the
  // conditions, and the others break one each: the width, the folder, the modifiers or the symbol.
  // G needs "Pic/Gif", so "Pic" alone is not enough.
  const std::array<Row, 11> rows{{
      {Qt::Key_J, both, 400, "Pic", 0, "Pic/Tavrix_"},
      {Qt::Key_J, both, 401, "Pic", 0, ""},
      {Qt::Key_J, both, 400, "", 0, ""},
      {Qt::Key_J, Qt::ControlModifier, 400, "Pic", 0, ""},
      {Qt::Key_G, both, 284, "Pic/Gif", 0, "Pic/Gif/Tavrix_"},
      {Qt::Key_G, both, 300, "Pic/Gif", 0, ""},
      {Qt::Key_G, both, 284, "Pic", 0, ""},
      {Qt::Key_W, both, 300, "Pic", 2, "Pic/Wolf_"},
      {Qt::Key_W, both, 300, "Pic", 1, ""},
      {Qt::Key_W, both, 301, "Pic", 2, ""},
      {Qt::Key_W, both, 300, "", 2, ""},
  }};
  for (const Row& row : rows) {
    // Every row starts with an empty folder; a picture from an earlier row would otherwise count
    // as written by this one.
    QDir(Folder.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(Folder.path()));
    if (*row.Folders != '\0') MakeFolder(row.Folders);
    if (row.Variant > 0) BuildGearbox(10, row.Variant, true);
    Form->SetClientSize(row.Client, row.Client);
    DialogPlayer player;
    Form->FormKeyUp(row.Key, row.Modifiers);
    // Left empty when no prefix is given, so such a row demands that no file at all was made.
    QSet<QString> expected;
    if (*row.Prefix != '\0') {
      const std::string name = row.Key == Qt::Key_G ? Form->NextFrameFileName(row.Prefix, "", ".bmp")
                                                    : Form->PictureFileName(row.Prefix, "", ".jpg");
      // The frame name is written out because the key has already used 000, and asking for the
      // next free name now would give 001.
      expected.insert(row.Key == Qt::Key_G ? QString("Pic/Gif/Tavrix_000.bmp") : Relative(Folder, name));
    }
    EXPECT_EQ(FilesUnder(Folder.path()), expected) << row.Key << " at " << row.Client << " in " << row.Folders;
    // No failure report; a JPEG picture written is followed by the About box.
    std::vector<QString> titles;
    for (const SeenDialog& dialog : player.Seen) titles.push_back(dialog.Title);
    // Only the JPEG keys J and W bring up the About box. The frame key G stays silent, so that a
    // series can be taken without a stop.
    const bool aboutBox = *row.Prefix != '\0' && row.Key != Qt::Key_G;
    EXPECT_EQ(titles, aboutBox ? std::vector<QString>{"Info"} : std::vector<QString>{})
        << row.Key << " at " << row.Client << " in " << row.Folders;
  }
}

TEST_F(ExportTest, PictureKeyWritesTheUncaptionedPictureShowsTheAboutBoxAndRestoresTheSlider) {
  MakeFolder("Pic");
  Form->SetClientSize(400, 400);
  // Shown first, so that hiding and bringing it back can both be seen.
  Form->TrackBar->show();
  AboutBoxFor about(*Form);
  bool sliderHidden = false;
  DialogPlayer player([&](QDialog& d) {
    // Read while the About box is open, the one moment at which the slider's state in between can
    // be seen from outside.
    sliderHidden = Form->TrackBar->isHidden();
    d.reject();
    return d.result();
  });
  Form->FormKeyUp(Qt::Key_J, Qt::ShiftModifier | Qt::ControlModifier);
  ASSERT_EQ(player.Seen.size(), 1u);
  EXPECT_EQ(player.Seen[0].Title, QString("Info"));
  EXPECT_TRUE(sliderHidden);
  // isHidden tells the slider's own state, whether or not the window around it is on the screen.
  EXPECT_FALSE(Form->TrackBar->isHidden());
  const QImage written(QString::fromStdString(Form->PictureFileName("Pic/Tavrix_", "", ".jpg")));
  // Exactly the client area of 400 by 400.
  EXPECT_EQ(written.size(), QSize(400, 400));
}

TEST_F(ExportTest, SectionViewKeySwitchesTheView) {
  // The state before is remembered instead of assumed, and the second key press leaves the global
  // as the test found it.
  const bool before = SectionView;
  Form->FormKeyUp(Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_NE(SectionView, before);
  Form->FormKeyUp(Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(SectionView, before);
}

TEST_F(ExportTest, PageKeysStepAndShiftPageDownStepsBack) {
  const std::pair<int, int> start{Form->TypeItem.Tag, Form->VariantItem.Tag};
  const auto selection = [&] { return std::pair<int, int>{Form->TypeItem.Tag, Form->VariantItem.Tag}; };
  Form->FormKeyUp(Qt::Key_PageDown, Qt::NoModifier);
  const auto forward = selection();
  EXPECT_NE(forward, start);
  Form->FormKeyUp(Qt::Key_PageUp, Qt::NoModifier);
  EXPECT_EQ(selection(), start);
  Form->FormKeyUp(Qt::Key_PageDown, Qt::NoModifier);
  // The global Shift is set along with the modifier in the event, so both sources say the same.
  Shift = true;
  Form->FormKeyUp(Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(selection(), start);
}

TEST_F(ExportTest, AHeldKeyStepsOnceAndTheSliderKeepsItsKeys) {
  const auto release = [&](QWidget& Target, bool Repeat) {
    // A held key sends releases marked as repeats, and this flag imitates them. The event goes
    // straight to the widget, so no real keyboard is needed.
    QKeyEvent event(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier, QString(), Repeat);
    QCoreApplication::sendEvent(&Target, &event);
  };
  const auto selection = [&] { return std::pair<int, int>{Form->TypeItem.Tag, Form->VariantItem.Tag}; };
  const auto start = selection();
  release(*Form, true);
  // A repeat must not step; only the final release below does.
  EXPECT_EQ(selection(), start);
  release(*Form, false);
  const auto stepped = selection();
  EXPECT_NE(stepped, start);

  Form->show();
  QApplication::setActiveWindow(Form.get());
  Form->TrackBar->show();
  Form->TrackBar->setFocus();
  // Some platforms, such as those without a real window system, give no focus. The rest would then
  // prove nothing, so the test is skipped.
  if (!Form->TrackBar->hasFocus()) GTEST_SKIP() << "this platform gives no keyboard focus";
  release(*Form->TrackBar, false);
  // The slider had the key, so the selection stays where the release on the window left it.
  EXPECT_EQ(selection(), stepped);
}

// [SECTION] PDF manual

TEST_F(MainFormTest, ManualThatCannotBeOpenedGivesItsGermanMessageInBothLanguages) {
  const std::string folder = Folder.path().toStdString();
  struct Row {
    int Shell;
    std::string Expected;  // "" = no message
  };
  const std::array<Row, 3> rows{{
      {ShellFileNotFound, "Datei Tavrix.pdf kann nicht geöffnet werden.\nSie exisiert nicht im Programmverzeichnis:\n" + folder},
      {ShellNoAssociation, "Datei Tavrix.pdf kann nicht geöffnet werden.\nEs ist keine Anwendung für die Dateierweiterung\n*.PDF (Acrobat Reader) installiert!"},
      {ShellOpened, ""},
  }};
  for (const char* language : {"de", "en"}) {
    Language = language;
    for (const Row& row : rows) {
      std::vector<std::string> paths;
      // Set anew for each row, because it refers to the row and the path list of this round.
      Form->ShellOpen = [&](const std::string& Path) {
        paths.push_back(Path);
        return row.Shell;
      };
      DialogPlayer player;
      Form->OpenPDFItemClick();
      // No manual is put into the folder here, yet the shell is still handed the exact name, and
      // the message follows from what the shell returns.
      EXPECT_EQ(paths, std::vector<std::string>{folder + "/Tavrix.pdf"});
      if (row.Expected.empty()) {
        EXPECT_TRUE(player.Seen.empty());
        // Without a message there is nothing at Seen[0] for the checks below.
        continue;
      }
      ASSERT_EQ(player.Seen.size(), 1u);
      EXPECT_EQ(player.Seen[0].Text.toStdString(), row.Expected);
      EXPECT_EQ(player.Seen[0].Title, QString(" Tavrix"));
      EXPECT_EQ(player.Seen[0].Captions, std::vector<QString>{"OK"});
    }
  }
  Language = "de";
}

TEST_F(MainFormTest, ProgramFileNameIsTrimmedAndJoinedToALongFolderWhole) {
  // 180 letters in one folder name, with blanks before them, make a path that a short fixed buffer
  // would cut and a split at blanks would break.
  const QString deep = Folder.filePath(QString("a folder with blanks ") + QString(180, QChar('x')) + "/Tavrix");
  ASSERT_TRUE(QDir().mkpath(deep));
  // The fixture's window goes first, so that two main windows do not exist at the same time.
  Form.reset();
  TMainForm form({{}, deep.toStdString(), TestScreen, TestFrame});
  std::string opened;
  form.ShellOpen = [&](const std::string& Path) {
    opened = Path;
    return ShellOpened;
  };
  form.OpenProgramFile("  Tavrix.pdf  ");
  // Only the blanks around the file name are gone; those inside the folder name have to stay.
  EXPECT_EQ(opened, deep.toStdString() + "/Tavrix.pdf");
}

// [SECTION] Help item, About item, 3D hand-off

TEST_F(MainFormTest, HelpItemShowsTheWindowsTopicAndShiftSwitchesAutomaticHelp) {
  HelpShown.clear();
  Form->SetHelpContext(1234);
  AutoHelp = false;
  Form->HelpItemClick();
  // A click without Shift shows the topic but leaves the automatic help alone.
  EXPECT_FALSE(AutoHelp);
  Shift = true;
  Form->HelpItemClick();
  EXPECT_TRUE(AutoHelp);
  // Shift is still set, so this click switches the automatic help back off.
  Form->HelpItemClick();
  EXPECT_FALSE(AutoHelp);
  // All three clicks show the topic, the two that switch the automatic help included.
  EXPECT_EQ(HelpShown, (std::vector<int>{1234, 1234, 1234}));
}

TEST_F(MainFormTest, HelpFromThePictureHandsTheHookItsOriginThenTheTopic) {
  // The hook is global and kept aside, because the replacement refers to this test's window and
  // must not outlive it.
  const std::function<QWidget*()> active = ActiveControl;
  ActiveControl = [this] { return static_cast<QWidget*>(Form->MainImage); };
  HelpShown.clear();
  Form->SetHelpContext(1234);
  Form->HelpItemClick();
  ActiveControl = active;
  // The popup point is the top left corner of the picture in screen coordinates, not in those of
  // the window.
  const QPoint origin = Form->MainImage->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(Form->MainHelpSystem->PopupPoint.X, origin.x());
  EXPECT_EQ(Form->MainHelpSystem->PopupPoint.Y, origin.y());
  EXPECT_EQ(HelpShown, std::vector<int>{1234});
}

TEST_F(MainFormTest, HelpAskedForByABuildWaitsForTheEventLoop) {
  HelpShown.clear();
  Form->ApplicationHelpContext(55);
  // Nothing may appear during the call itself. The request is only queued, and processEvents below
  // delivers it.
  EXPECT_TRUE(HelpShown.empty());
  QApplication::processEvents();
  EXPECT_EQ(HelpShown, std::vector<int>{55});
}

TEST_F(ExportTest, AboutItemDrawsTheExampleFlatWithItsHintAndShowsTheBox) {
  AboutBoxFor about(*Form);
  // Switched on beforehand, so that the flat drawing has to come from the About item, and the
  // check below can see that the setting was put back.
  GradientBackground = true;
  DialogPlayer player;
  Form->InfoItemClick();
  ASSERT_EQ(player.Seen.size(), 1u);
  EXPECT_TRUE(GradientBackground);
  const QImage& picture = about.Box->ImageTavrix->Picture();
  // Without the gradient the background is one colour from top to bottom.
  EXPECT_EQ(picture.pixel(3, 3), picture.pixel(3, picture.height() - 4));
  QString hint = QString::fromStdString(HintText);
  // HintText parts its lines with carriage returns, while the hint on the picture uses line feeds.
  hint.replace('\r', '\n');
  EXPECT_EQ(about.Box->ImageTavrix->Hint(), hint);
  EXPECT_EQ(about.Box->ImageTavrix->ShowHint(), !HintText.empty());
}

class HandOffTest : public MainFormTest {
 protected:
  // Built with the fixture, but the program sees it only while FormOpenGL points at it, from SetUp
  // to TearDown.
  TFormOpenGL Window;

  void SetUp() override {
    MainFormTest::SetUp();
    FormOpenGL = &Window;
    ModelSequence = {};
    ModelSequence.Count = 3;
    // Each entry is an example, its model and its help topic. The examples are deliberately out of
    // order, and model 55 appears twice, so that order and repeats both matter to the lookups
    // tested below.
    constexpr std::array<std::array<int, 3>, 3> entries{{{20, 55, 501}, {5, 61, 502}, {30, 55, 503}}};
    // The sequence counts from 1 and the array from 0, hence the k - 1.
    for (int k = 1; k <= 3; ++k) {
      ModelSequence.ExampleId[k] = entries[k - 1][0];
      ModelSequence.ModelId[k] = entries[k - 1][1];
      ModelSequence.HelpContext[k] = entries[k - 1][2];
    }
    HelpShown.clear();
  }
  void TearDown() override {
    // Cleared before the base class takes the main window down, so that nothing can reach the 3D
    // window during that.
    FormOpenGL = nullptr;
    Language = "de";
    AutoHelp = false;
    MainFormTest::TearDown();
  }
};

TEST_F(HandOffTest, ModelAndHelpTopicComeFromTheExampleOrTheSequence) {
  struct Row {
    int Model;      // the example's own model, slot A
    int ExampleId;  // of the current entry
    int Tag;        // the window's model
    int Help;       // the window's topic
  };
  // An example model of its own wins. With 0 the sequence decides: for 25 the entries 20 and 5
  // both qualify, and the later one gives model 61. For 1 none qualifies, so the first entry gives
  // 55. The topic is then looked up by model, and the last entry showing it counts, which is why
  // that row ends at 503 and not at 501.
  constexpr std::array<Row, 4> rows{{
      {61, 0, 61, 502},
      {0, 25, 61, 502},  // the last entry, in sequence order, whose example does not exceed 25
      {0, 31, 55, 503},  // two entries show model 55: the later one's topic
      {0, 1, 55, 503},   // before every entry: the first entry's model
  }};
  // The window closes as soon as it opens.
  DialogPlayer player([this](QDialog&) {
    Window.SBtnCloseClick();
    return Window.result();
  });
  for (const Row& row : rows) {
    Catalogue[3] = {row.ExampleId, 1, 1};
    Select(3, 1);
    // Set after Select, so that the row's value stands whatever the selection did to it.
    ModelId[SlotA] = row.Model;
    Form->MenuItem3DClick();
    EXPECT_EQ(Window.Tag, row.Tag);
    EXPECT_EQ(Window.HelpContext(), row.Help);
  }
}

TEST_F(HandOffTest, TheWindowRunsAloneAndHandsBackHelpAndTimer) {
  Language = "en";
  ModelId[SlotA] = 61;
  Form->SetHelpContext(4321);
  for (const bool running : {true, false}) {
    for (const bool followAfter : {true, false}) {
      Form->SetDrawTimerEnabled(running);
      // Starts as the opposite of the value expected at the end, so a setting that is merely left
      // alone cannot pass.
      AutoHelp = !followAfter;
      HelpShown.clear();
      ShownHelpContext = 0;
      // A value other than 0, so that the 0 checked inside the dialog shows that opening the
      // window reset the view.
      Window.Frame.ModeTag = 2;
            int opened = 0;
      DialogPlayer player([&](QDialog& dialog) {
        if (&dialog != &Window) return 0;
        // Counted because the checks in here would otherwise be skipped unnoticed if the window
        // did not open.
        ++opened;
        EXPECT_FALSE(Form->DrawTimerEnabled());
        EXPECT_TRUE(Window.DrawTimerEnabled());
        EXPECT_EQ(Window.HelpFollow, !followAfter);
        EXPECT_EQ(Window.LastHelpContext, -1);
        EXPECT_EQ(GLLanguage, "en");
        EXPECT_EQ(GearboxBuildState, BuildStateCompile);  // the view was reset: the first paint builds
        EXPECT_EQ(Window.Frame.ModeTag, 0);
        Window.HelpFollow = followAfter;  // the user switches it in the 3D window
        Window.SBtnCloseClick();
        return Window.result();
      });
      // Returns only after the player has closed the 3D window, so everything below sees the state
      // handed back.
      Form->MenuItem3DClick();
      EXPECT_EQ(opened, 1);
      EXPECT_FALSE(Window.DrawTimerEnabled());  // closing stopped the 3D animation
      // The timer returns to what it was, not simply to on: a stopped animation stays stopped.
      EXPECT_EQ(Form->DrawTimerEnabled(), running);
      EXPECT_EQ(AutoHelp, followAfter);
      // The main window's topic is shown again only when automatic help is on at the end.
      // Otherwise nothing is shown, and ShownHelpContext keeps the 0 set before the call.
      EXPECT_EQ(HelpShown, followAfter ? std::vector<int>{4321} : std::vector<int>{});
      EXPECT_EQ(ShownHelpContext, followAfter ? 4321 : 0);
    }
  }
}

}  // namespace
}  // namespace tavrix::test::PictureExportTestFile
