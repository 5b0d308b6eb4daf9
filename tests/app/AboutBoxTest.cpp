// The About box: its gradient, its placement over the main window, its texts in both languages,
// its keys and its dialogs; and pictures of it and of a message dialog for a person to look at.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <array>

#include "dialogs/MessageDialog.h"
#include "app/plv_info.h"
#include "foundation/QImageCanvas.h"
#include "tests/dialogs/DialogPlayer.h"
#include "tests/app/MainFormFixture.h"

namespace tavrix::test::AboutBoxTestFile {
namespace {

// [SECTION] Gradient

// A Width × Rows picture filled by FillGradientBands with the given size arguments.
QImage Bands(int Width, int Rows, int HeightArgument, TColor Top, TColor Bottom) {
  // Rows is the picture's real height and HeightArgument the height the fill is told, so a test
  // can make the two differ, as the 433 × 164 case does with 165.
  QImage image(Width, Rows, QImage::Format_RGB32);
  // Magenta is none of the colours the tests expect, so in the blue and the flat-colour test a
  // pixel left unpainted fails the comparison.
  image.fill(Qt::magenta);
  {
    // The inner block ends the canvas's life before the image is returned.
    QImageCanvas canvas(image);
    FillGradientBands(canvas, Width, HeightArgument, Top, Bottom);
  }
  return image;
}

// One channel of column 0 is enough where red, green and blue are equal, as in the grey gradients.
int Grey(const QImage& Image, int Row) { return qRed(Image.pixel(0, Row)); }

TEST(FillGradientBandsTest, OneRowEndsInTheBottomColour) {
  // A TColor holds blue in its high byte and red in its low one, so the bottom colour 0xFF0000 is
  // expected as qRgb(0, 0, 255). With one row, the divisor used elsewhere, the height less one,
  // would be zero; the row must take the bottom colour instead.
  const QImage image = Bands(7, 1, 1, 0x0000FF, 0xFF0000);
  for (int x = 0; x < 7; ++x) EXPECT_EQ(image.pixel(x, 0), qRgb(0, 0, 255)) << x;
}

TEST(FillGradientBandsTest, BlackToWhiteOver165RowsTruncatesEachRow) {
  const QImage image = Bands(4, 165, 165, 0x000000, 0xFFFFFF);
  EXPECT_EQ(Grey(image, 0), 0);
  EXPECT_EQ(Grey(image, 82), 127);  // 255 · 82 div 164
  EXPECT_EQ(Grey(image, 1), 1);     // 255 div 164
  EXPECT_EQ(Grey(image, 164), 255);
  // Each row has one colour across its width, so the first and the last column must agree.
  for (int y = 0; y < 165; ++y) EXPECT_EQ(image.pixel(3, y), image.pixel(0, y)) << y;
}

TEST(FillGradientBandsTest, EqualColoursPaintOneFlatColour) {
  const QImage image = Bands(5, 30, 30, 0x336699, 0x336699);
  for (int y = 0; y < 30; ++y) EXPECT_EQ(image.pixel(2, y), qRgb(0x99, 0x66, 0x33)) << y;
}

TEST(FillGradientBandsTest, FallingChannelsTruncateTowardZero) {
  // The box's own call: one more than its height, light grey to darker grey.
  const QImage image = Bands(433, 164, 165, 0xE0E0E0, 0xA0A0A0);
  // The divisor is 165 − 1 = 164 but the last row painted is 163, so the gradient stops at 161 and
  // never reaches 0xA0 (160). In row 1, −64 div 164 truncates to 0; rounding down would give −1
  // and a grey of 223.
  EXPECT_EQ(Grey(image, 0), 0xE0);
  EXPECT_EQ(Grey(image, 1), 224);  // 224 + (−64 · 1 div 164)
  EXPECT_EQ(Grey(image, 163), 161);  // 224 + (−64 · 163 div 164) = 224 − 63
}

// [SECTION] Placement

TEST(AboutBoxPositionTest, CentredOnTheWindowAndItsClientAreaTruncatedAndNeverNegative) {
  // ClientTop is a screen coordinate, not an offset within the window: the horizontal centre comes
  // from Main, the vertical one from the client area.
  struct Row {
    QRect Main;
    int ClientTop;
    int ClientHeight;
    QSize Box;
    QPoint Expected;
  };
  // First row: x = 100 + (700 − 440) / 2 = 230 and y = 100 + (700 − 190) / 2 = 355. Third row: x =
  // −300 + (400 − 440) / 2 = −320, which is raised to 0, while y = 100 + (400 − 190) / 2 = 205
  // stands.
  const std::array<Row, 5> rows{{
      {QRect(100, 50, 700, 760), 100, 700, QSize(440, 190), QPoint(230, 355)},
      {QRect(100, 50, 701, 760), 100, 701, QSize(440, 190), QPoint(230, 355)},  // 130.5 and 255.5
      {QRect(-300, 50, 400, 460), 100, 400, QSize(440, 190), QPoint(0, 205)},
      {QRect(10, -500, 300, 360), -450, 300, QSize(440, 190), QPoint(0, 0)},
      {QRect(-1, -1, 440, 190), -1, 190, QSize(441, 191), QPoint(0, 0)},  // −1.5 truncates to −1
  }};
  for (const Row& row : rows)
    EXPECT_EQ(AboutBoxPosition(row.Main, row.ClientTop, row.ClientHeight, row.Box), row.Expected);
}

// Adds an About box to the main window's fixture. The box is built on the form, so it is made
// after the form and destroyed before it.
class AboutBoxTest : public MainFormTest {
 protected:
  std::unique_ptr<TAboutBox> Box;
  // Stands in for the Ctrl key; the box asks for it through CtrlHeld, so a test may change it at
  // any time after SetUp.
  bool Ctrl = false;

  void SetUp() override {
    MainFormTest::SetUp();
    Box = std::make_unique<TAboutBox>(*Form);
    Box->CtrlHeld = [this] { return Ctrl; };
    // The global pointer does not own the box; it lets code that goes through AboutBox reach this
    // one.
    AboutBox = Box.get();
  }
  void TearDown() override {
    // Cleared before the box goes, so the global never points to a destroyed box.
    AboutBox = nullptr;
    Box.reset();
    // The tests switch this global to English; the reset keeps that from reaching the next test.
    Language = "de";
    MainFormTest::TearDown();
  }
};

TEST_F(AboutBoxTest, BoxOverAWindowNearTheScreensCornerIsNeverAtANegativePosition) {
  Form->move(-400, -300);
  Box->FormActivate();
  EXPECT_GE(Box->pos().x(), 0);
  EXPECT_GE(Box->pos().y(), 0);
  Form->move(200, 100);
  Box->FormActivate();
  // Halving an odd difference in size loses half a pixel, hence the tolerance of 1.
  EXPECT_NEAR(Box->frameGeometry().center().x(), Form->frameGeometry().center().x(), 1);
}

// [SECTION] Creation and texts

TEST_F(AboutBoxTest, GradientRunsFromLightToDarkerGrey) {
  const QImage& picture = Box->Image_Info->Picture();
  ASSERT_EQ(picture.size(), QSize(AboutClientWidth, AboutClientHeight));
  EXPECT_EQ(picture.pixel(0, 0), qRgb(0xE0, 0xE0, 0xE0));
  // 161 rather than 0xA0, because the fill is told one row more than the box has.
  EXPECT_EQ(picture.pixel(AboutClientWidth - 1, AboutClientHeight - 1), qRgb(161, 161, 161));
}

TEST_F(AboutBoxTest, TextsFollowTheLanguage) {
  struct Row {
    const char* Language;
    const char* Subtitle;
    const char* Contact;
  };
  constexpr std::array<Row, 2> rows{{
      {"de", "Planetengetriebe in Bewegung", "E-Mail:  "},
      {"en", "Planetary gear trains in motion", "E-mail:  "},
  }};
  for (const Row& row : rows) {
    Language = row.Language;
    // The language is set first, since FormShow is what writes the texts into the labels.
    Box->FormShow();
    EXPECT_EQ(Box->LabelContent->text(), QString(row.Subtitle));
    EXPECT_EQ(Box->LabelVersion->text(), QString("Version 1.6.5a"));
    EXPECT_EQ(Box->LabelEmail->text(), QString(row.Contact) + QString::fromUtf8(ContactAddress.data(), ContactAddress.size()));
    EXPECT_EQ(Box->LabelCopyright->text().count('\n'), 1);  // two lines
    EXPECT_EQ(Box->LabelProgramNameShadow->palette().color(QPalette::WindowText), QColor(0xA0, 0xA0, 0xA0));
  }
}

TEST_F(AboutBoxTest, OperatingInstructionsAreLineForLine) {
  struct Row {
    const char* Language;
    const char* Caption;
    int Lines;
    const char* Line8;  // the eighth line, 1-based
  };
  constexpr std::array<Row, 2> rows{{
      {"de", " Informationen zur Bedienung", 12,
       "Befindet sich die Datei \"Tavrix.chm\" im Programmverzeichnis, ist die"},
      {"en", " Operating instructions", 10,
       "page can change automatically with the graphic: Use <shift> and click"},
  }};
  for (const Row& row : rows) {
    Language = row.Language;
    // A new player for each language, so Seen holds only the dialog opened in this pass.
    DialogPlayer player;
    Box->ShortHelpBtnClick();
    ASSERT_EQ(player.Seen.size(), 1u);
    const QStringList lines = player.Seen[0].Text.split('\n');
    EXPECT_EQ(player.Seen[0].Title, QString::fromUtf8(row.Caption));
    EXPECT_EQ(lines.size(), row.Lines);
    // value() gives an empty string when the text has fewer than eight lines, so a short text
    // fails the check instead of reading past the list.
    EXPECT_EQ(lines.value(7), QString::fromUtf8(row.Line8));
    EXPECT_EQ(player.Seen[0].Captions, std::vector<QString>{"OK"});
  }
}

TEST_F(AboutBoxTest, InformationDialogRepeatsTheBoxsTextsTrimmed) {
  Language = "en";
  Box->FormShow();
  // Blanks and a tab around the version only; the text expected below has it without them.
  Box->LabelVersion->setText("  Version 1.6.5a \t");
  DialogPlayer player;
  Box->LabelCopyrightClick();
  ASSERT_EQ(player.Seen.size(), 1u);
  EXPECT_EQ(player.Seen[0].Title, QString(" Info"));
  const QString expectedStart = "Tavrix  -  Planetary gear trains in motion\n\nVersion 1.6.5a\n\n" +
                                Box->LabelCopyright->text() + "\n\n" + Box->LabelEmail->text() + "\n\n";
  EXPECT_TRUE(player.Seen[0].Text.startsWith(expectedStart)) << player.Seen[0].Text.toStdString();
  EXPECT_GT(player.Seen[0].Text.size(), expectedStart.size());  // and the note
}

TEST_F(AboutBoxTest, PictureNoteOnlyWithCtrlInGerman) {
  struct Row {
    const char* Language;
    bool Ctrl;
    bool Shown;
  };
  constexpr std::array<Row, 4> rows{{{"de", true, true}, {"de", false, false}, {"en", true, false}, {"en", false, false}}};
  for (const Row& row : rows) {
    Language = row.Language;
    Ctrl = row.Ctrl;
    DialogPlayer player;
    Box->ImageTavrixClick();
    // The count also proves the other case: without Ctrl, or in English, no dialog opens at all.
    ASSERT_EQ(player.Seen.size(), row.Shown ? 1u : 0u);
    if (row.Shown) {
      EXPECT_EQ(player.Seen[0].Captions, std::vector<QString>{"&OK"});
    }
  }
}

TEST_F(AboutBoxTest, OkButtonClosesWithOk) {
  // The callback plays the user: it clicks OK while the box runs and hands back the result the
  // click set.
  DialogPlayer player([this](QDialog& d) {
    Box->OKButton->click();
    return d.result();
  });
  EXPECT_EQ(RunModal(*Box), mrOk);
}

// [SECTION] Keys

TEST_F(AboutBoxTest, PictureKeyWritesOnlyIntoAnExistingPicFolder) {
  // Lists the files of all subfolders too, so a picture written to a wrong place would show up as
  // well.
  const auto files = [&] {
    QStringList out;
    QDirIterator it(Folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(Folder.path()).relativeFilePath(it.next());
    return out;
  };
  // Without a Pic folder the right key writes nothing, and no folder is made for it.
  Box->FormKeyUp(Qt::Key_J, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_TRUE(files().isEmpty());
  ASSERT_TRUE(QDir(Folder.path()).mkpath("Pic"));
  Select(12, Catalogue[12].FirstVariant);
  Box->FormKeyUp(Qt::Key_J, Qt::ControlModifier);  // Shift is part of the key
  EXPECT_TRUE(files().isEmpty());
  Box->FormKeyUp(Qt::Key_J, Qt::ShiftModifier | Qt::ControlModifier);
  const std::string name = Form->PictureFileName("Pic/newTavrix_", "_", ".jpg");
  // Comparing the whole list shows that exactly one file was written, under the name the form
  // gives for the current selection.
  EXPECT_EQ(files(), QStringList{QDir(Folder.path()).relativeFilePath(QString::fromStdString(name))});
  EXPECT_TRUE(QString::fromStdString(name).endsWith("_.jpg"));
  EXPECT_EQ(QImage(QString::fromStdString(name)).size(), QSize(AboutPictureSize, AboutPictureSize));
}

// [SECTION] Pictures to look at

// With TAVRIX_SHOT_DIR set, saves the box, its instructions and the overwrite question in both
// languages there.
TEST_F(AboutBoxTest, PicturesOfTheBoxAndItsDialogsInBothLanguages) {
  const QString folder = qEnvironmentVariable("TAVRIX_SHOT_DIR");
  Form->FormShow(Form.get());
  Form->SetDrawTimerEnabled(false);
  const QString existing = Folder.filePath("Tavrix_Var2.jpg");
  // An empty file is enough: the overwrite question needs only a name that already exists.
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  for (const char* language : {"de", "en"}) {
    Language = language;
    // Declared before the player, whose callback holds a reference to it, so it outlives the
    // player.
    std::vector<QImage> shots;
    DialogPlayer player([&](QDialog& d) {
      d.show();
      shots.push_back(d.grab().toImage());
      d.hide();
      return d.result();
    });
    // The order of these three calls fixes the indexes: shot 0 is the box, 1 the instructions, 2
    // the overwrite question. The names used for saving follow the same order.
    Form->InfoItemClick();
    Box->ShortHelpBtnClick();
    ConfirmOverwrite(existing.toStdString());
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].size(), QSize(AboutClientWidth, AboutClientHeight));
    // The gradient shows at the box's left edge below the picture: row 160 of the bands.
    EXPECT_EQ(shots[0].pixelColor(2, 160), QColor(162, 162, 162));
    // The example's picture, drawn without the gradient, has one background colour.
    EXPECT_EQ(shots[0].pixelColor(13, 13), shots[0].pixelColor(13, 121));
    // Without the variable the checks above still run; only the saving is skipped.
    if (folder.isEmpty()) continue;
    const QStringList names{"about", "instructions", "overwrite"};
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(shots[k].save(QString("%1/%2-%3.png").arg(folder, names[k], language)));
  }
}

}  // namespace
}  // namespace tavrix::test::AboutBoxTestFile
