// The message dialog (button order, captions, results, caption, placement), the overwrite
// question, the picture failure report and the save dialog's filters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <array>
#include <cerrno>

#include "dialogs/MessageDialog.h"
#include "help/HookHelpSystem.h"
#include "model/plv_var.h"
#include "tests/dialogs/DialogPlayer.h"

namespace tavrix::test::MessageDialogTestFile {
namespace {

// Checks the message dialog and the questions, reports and save dialog settings built around it
// against exact texts, captions and results. Most tests put a DialogPlayer in place first, call
// the function that opens a dialog, and then read what the player recorded in Seen; an answer
// function given to the player decides which button is pressed. A few tests build a TMessageForm
// directly and look at it without running it. The global Language is the state they share, and it
// must be set before a dialog is built. The constant 2047 sets bits 0 to 10, one for each of the
// eleven buttons.
constexpr TMsgDlgButtons kAllButtons = 2047;

// Language outlives a test, so it is put back on both sides. TearDown also runs after an ASSERT
// has ended a test early, so a failure in an English row does not turn later tests English.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Language = "de"; }
  void TearDown() override { Language = "de"; }
};

// Goes through fromUtf8 so that umlauts in the literals compare equal to the dialog's text. The
// order is kept, since captions are compared by position.
std::vector<QString> Strings(std::initializer_list<const char*> Texts) {
  std::vector<QString> out;
  for (const char* text : Texts) out.push_back(QString::fromUtf8(text));
  return out;
}

// [SECTION] Buttons

TEST_F(DialogTest, ButtonsShowInTableOrderWithTheirAutomaticCaptionsAndResults) {
  struct Row {
    const char* Language;
    std::vector<QString> Captions;
  };
  const std::array<Row, 2> rows{{
      {"de", Strings({"&Ja", "&Nein", "&OK", "&Abbrechen", "&Abbruch", "&Wiederholen", "&Ignorieren",
                      "&Alles", "&Nein zu allen", "&Ja zu allen", "&Hilfe"})},
      {"en", Strings({"&Yes", "&No", "&OK", "&Cancel", "&Abort", "&Retry", "&Ignore", "&All",
                      "&No to all", "&Yes to all", "&Help"})},
  }};
  for (const Row& row : rows) {
    Language = row.Language;
    // A new player for each row starts with an empty Seen, so the size check below counts this
    // row's dialog alone.
    DialogPlayer player;
    // With no captions given, all eleven buttons take their automatic ones in the current
    // language.
    ShowMessageDialog("", "Text", TMsgDlgType::mtInformation, kAllButtons, {}, 0, 0, -1, -1);
    ASSERT_EQ(player.Seen.size(), 1u);
    EXPECT_EQ(player.Seen[0].Captions, row.Captions) << row.Language;
    // Results match captions by position: the first button, Yes, gives 6, OK in third place gives
    // 1, and Help at the end gives 0 because it does not close the dialog. They are the same in
    // both languages.
    EXPECT_EQ(player.Seen[0].Results, (std::vector<int>{6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0}));
  }
}

TEST_F(DialogTest, EachButtonClosesTheDialogWithItsModalResult) {
  for (const MsgDlgButtonDat& row : MsgDlgButtonTable) {
    // Help closes nothing, so it has no result to return here; the next test covers it.
    if (row.Bit == mbHelp) continue;
    DialogPlayer player([&row](QDialog& d) { return Press(d, row.ModalResult); });
    EXPECT_EQ(ShowMessageDialog("", "Text", TMsgDlgType::mtConfirmation, kAllButtons, {""}, 0, 0, -1, -1),
              row.ModalResult)
        << row.English;
  }
}

TEST_F(DialogTest, HelpLeavesTheDialogOpenAndShowsItsTopic) {
  THookHelpSystem hook("", "", 0);
  std::vector<int> shown;
  // Records the topic number of each request for help, in order, so that repeated presses can be
  // counted.
  hook.ContextCallback = [&shown](int ContextId) { shown.push_back(ContextId); };
  DialogPlayer player([](QDialog& d) {
    // Help is the button with result mrNone. Press gives 0 back because the dialog has not been
    // closed.
    EXPECT_EQ(Press(d, mrNone), 0);
    EXPECT_EQ(Press(d, mrNone), 0);  // still open: a second press works the same
    // Only a button that closes the dialog lets ShowMessageDialog return, so the run has to end
    // with No.
    return Press(d, mrNo);
  });
  // 77 is the help topic. Two presses of Help must each ask for it once, which makes {77, 77}.
  EXPECT_EQ(ShowMessageDialog("", "Text", TMsgDlgType::mtConfirmation, mbNo | mbHelp, {}, 77, 0, -1, -1), mrNo);
  EXPECT_EQ(shown, (std::vector<int>{77, 77}));
}

TEST_F(DialogTest, GivenCaptionsAreShownAsTheyAreAndLaterButtonsKeepThePlatformsGermanOnes) {
  Language = "en";
  DialogPlayer player;
  ShowMessageDialog("", "Text", TMsgDlgType::mtConfirmation, mbYes | mbNo, {"Ja", "Nein"}, 0, 0, -1, -1);
  // One caption for three buttons: "Sure" goes to Yes, while No and Cancel fall back to "&Nein"
  // and "&Abbrechen", although Language is "en". Only an empty list makes the automatic captions
  // follow the language.
  ShowMessageDialog("", "Text", TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel, {"Sure"}, 0, 0, -1, -1);
  ASSERT_EQ(player.Seen.size(), 2u);
  EXPECT_EQ(player.Seen[0].Captions, Strings({"Ja", "Nein"}));
  EXPECT_EQ(player.Seen[1].Captions, Strings({"Sure", "&Nein", "&Abbrechen"}));
}

// A line wider than the screen leaves for it, as a long path is, is broken where it fits, after a
// '/' where one does, each part keeping its indent: the dialog stays on the screen and shows every
// character. Shorter lines stay as they are.
TEST_F(DialogTest, ALineWiderThanTheScreenIsBrokenSoThatTheDialogStaysOnIt) {
  QString path = QStringLiteral("  ");
  // Each round adds 26 characters, so 30 rounds make 780; with the indent and the file name the
  // line has 796.
  for (int k = 0; k < 30; ++k) path += QStringLiteral("/Planetengetriebe-Sammlung");
  path += QStringLiteral("/Zahnrad.bmp  ");
  struct Row {
    const char* Name;
    QString Line;
    bool Broken;  // wider than the screen
  };
  const std::array<Row, 3> rows{{
      {"a path", path, true},
      {"a word without a place to break", QString(600, QLatin1Char('x')), true},
      {"a short line", QStringLiteral("  /tmp/x.bmp  "), false},
  }};
  const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
  for (const Row& row : rows) {
    int width = 0;
    // The size is taken while the dialog is still open, because the form is out of reach once
    // ShowMessageDialog has returned.
    DialogPlayer player([&width](QDialog& Dialog) {
      width = Dialog.sizeHint().width();
      return Press(Dialog, mrOk);
    });
    const QString message = QStringLiteral("Anfang\n\n") + row.Line + QStringLiteral("\n\nEnde");
    ShowMessageDialog("", message.toStdString(), TMsgDlgType::mtError, mbOK, {"OK"}, 0, 0, -1, -1);
    ASSERT_EQ(player.Seen.size(), 1u) << row.Name;
    const QString shown = player.Seen[0].Text;
    EXPECT_LE(width, screen) << row.Name;
    // The message has four line breaks of its own, two on each side of the line, so a fifth proves
    // that the line was broken.
    EXPECT_EQ(shown.count(QLatin1Char('\n')) > 4, row.Broken) << row.Name;
    // Every character is shown, in its order; a part after a break starts with the line's indent.
    QString joined = shown;
    // Taking out the indent after each line break, and then the breaks, undoes the wrapping: "
    // /a/\n  b" loses the added "\n  " and reads on as "/a/b". The expected text goes through the
    // same steps, so the line's own first indent drops out on both sides, while its trailing
    // blanks are still compared.
    joined.replace(QStringLiteral("\n  "), QStringLiteral("\n")).remove(QLatin1Char('\n'));
    QString expected = message;
    expected.replace(QStringLiteral("\n  "), QStringLiteral("\n")).remove(QLatin1Char('\n'));
    EXPECT_EQ(joined, expected) << row.Name;
    // The path breaks after a '/' or '-', each part keeping the indent.
    const QStringList lines = shown.split(QLatin1Char('\n'));
    // Drops "Anfang" and the blank line at the top and the blank line and "Ende" at the bottom.
    // Seven lines shown leave three parts.
    const QStringList parts = lines.mid(2, lines.size() - 4);
    // Only the path row is checked, as the long word has no place to break. The last part is left
    // out because it ends with the path's trailing blanks, not at a break.
    for (qsizetype k = 0; row.Line == path && k + 1 < parts.size(); ++k)
      EXPECT_TRUE(parts[k].startsWith(QStringLiteral("  ")) &&
                  (parts[k].endsWith(QLatin1Char('/')) || parts[k].endsWith(QLatin1Char('-'))))
          << parts[k].toStdString();
}
}

TEST_F(DialogTest, EscapePressesCancelOrElseNoOrElseOkAndOtherwiseNothing) {
  struct Row {
    TMsgDlgButtons Buttons;
    int Result;  // after Esc; 0 = still open
  };
  // Each row takes away the button the row before relied on: Cancel wins over No, No is next, then
  // OK even beside Help. Abort, Retry and Ignore offer none of the three, so Esc does nothing.
  constexpr std::array<Row, 4> rows{{
      {mbYes | mbNo | mbCancel, mrCancel},
      {mbYes | mbNo, mrNo},
      {mbOK | mbHelp, mrOk},
      {mbAbort | mbRetry | mbIgnore, 0},
  }};
  for (const Row& row : rows) {
    TMessageForm form("", "Text", TMsgDlgType::mtWarning, row.Buttons, {}, 0, 0, nullptr);
    // QDialog calls reject() when Esc is pressed, so the form need not be shown. The result stays
    // 0 if no button was pressed for it.
    form.reject();
    EXPECT_EQ(form.result(), row.Result) << row.Buttons;
  }
}

// [SECTION] Caption, text, icon, placement

TEST_F(DialogTest, CaptionIsTheTypesGermanOneInBothLanguagesOrTheGivenOneAfterABlank) {
  struct Row {
    TMsgDlgType Type;
    const char* Caption;
    const char* Expected;
  };
  const std::array<Row, 6> rows{{
      {TMsgDlgType::mtWarning, "", "Warnung"},
      {TMsgDlgType::mtError, "", "Fehler"},
      {TMsgDlgType::mtInformation, "", "Informationen"},
      {TMsgDlgType::mtConfirmation, "", "Bestätigung"},
      {TMsgDlgType::mtCustom, "", nullptr},  // the application's title
      {TMsgDlgType::mtError, "Tavrix", " Tavrix"},
  }};
  // The table has one expected caption for both languages, as the title does not follow Language.
  for (const char* language : {"de", "en"}) {
    Language = language;
    for (const Row& row : rows) {
      TMessageForm form(row.Caption, "Text", row.Type, mbOK, {}, 0, 2, nullptr);
      // The application's name is known only at run time, so a null in the table stands for it.
      const QString expected = row.Expected != nullptr ? QString::fromUtf8(row.Expected) : QApplication::applicationName();
      EXPECT_EQ(form.windowTitle(), expected) << language;
    }
  }
}

TEST_F(DialogTest, CarriageReturnsBreakLinesAndMarkupStaysText) {
  // A lone CR makes one break, two in a row leave an empty line, and CR LF counts as one break,
  // not two.
  TMessageForm form("", "one\rtwo\r\rfour\r\n<Shift>", TMsgDlgType::mtInformation, mbOK, {}, 0, 0, nullptr);
  EXPECT_EQ(form.Text()->text(), QString("one\ntwo\n\nfour\n<Shift>"));
  // Qt's automatic text format could take "<Shift>" for a tag and hide it.
  EXPECT_EQ(form.Text()->textFormat(), Qt::PlainText);
}

TEST_F(DialogTest, CustomDialogWithTheStandardIconModeHasNoIcon) {
  // Both forms get the same icon mode, 2, so the type alone makes the difference.
  TMessageForm custom("", "Text", TMsgDlgType::mtCustom, mbOK, {}, 0, 2, nullptr);
  TMessageForm warning("", "Text", TMsgDlgType::mtWarning, mbOK, {}, 0, 2, nullptr);
  EXPECT_TRUE(custom.Icon()->pixmap().isNull());
  EXPECT_FALSE(warning.Icon()->pixmap().isNull());
}

TEST(CentredOnTest, HalvesGoToTheEvenPixel) {
  struct Row {
    QRect Main;
    QSize Dialog;
    QPoint Expected;
  };
  // The position is rounded, not the offset. In the third row x is 101 + (401 - 200) / 2 = 201.5,
  // which goes to 202; rounding the offset 100.5 to 100 first would give 201. In the second row
  // 200.5 goes to 200. A dialog larger than the main window gets a negative position, which is not
  // clamped.
  const std::array<Row, 4> rows{{
      {QRect(100, 50, 400, 300), QSize(200, 100), QPoint(200, 150)},
      {QRect(100, 50, 401, 301), QSize(200, 100), QPoint(200, 150)},  // 100.5 → 100, 100.5 → 100
      {QRect(101, 51, 401, 301), QSize(200, 100), QPoint(202, 152)},  // 201.5 → 202
      {QRect(0, 0, 100, 100), QSize(300, 200), QPoint(-100, -50)},
  }};
  for (const Row& row : rows) EXPECT_EQ(CentredOn(row.Main, row.Dialog), row.Expected);
}

// [SECTION] ConfirmOverwrite

TEST_F(DialogTest, ConfirmOverwriteAsksNothingForAnEmptyOrAMissingName) {
  QTemporaryDir folder;
  DialogPlayer player;
  // An empty name is refused and a missing file is accepted, both without a question, so the
  // return value alone does not tell whether the user was asked.
  EXPECT_FALSE(ConfirmOverwrite(""));
  EXPECT_TRUE(ConfirmOverwrite(folder.filePath("missing.bmp").toStdString()));
  EXPECT_TRUE(player.Seen.empty());
}

TEST_F(DialogTest, ConfirmOverwriteAsksOnceForAnExistingFileAndIsTrueOnlyForYes) {
  QTemporaryDir folder;
  const QString path = folder.filePath("picture.bmp");
  QFile file(path);
  // Opening for writing creates the file, empty; being there is enough to bring up the question.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const std::string name = path.toStdString();
  struct Row {
    const char* Language;
    int Answer;
    bool Expected;
    std::vector<QString> Captions;
    QString Text;
  };
  // The German text sets the path between two blanks on each side, the English one does not.
  const QString german = QString::fromUtf8("Soll die Datei\n\n  %1  \n\nüberschrieben werden?").arg(path);
  const QString english = QString("Please confirm that the file\n\n%1\n\nwill be overwritten?").arg(path);
  const std::array<Row, 4> rows{{
      {"de", mrYes, true, Strings({"Ja", "Nein"}), german},
      {"de", mrNo, false, Strings({"Ja", "Nein"}), german},
      {"en", mrYes, true, Strings({"Yes", "No"}), english},
      {"en", mrNo, false, Strings({"Yes", "No"}), english},
  }};
  for (const Row& row : rows) {
    Language = row.Language;
    DialogPlayer player([&row](QDialog& d) { return Press(d, row.Answer); });
    EXPECT_EQ(ConfirmOverwrite(name), row.Expected);
    ASSERT_EQ(player.Seen.size(), 1u);
    // The title stays German in the English rows too.
    EXPECT_EQ(player.Seen[0].Title, QString::fromUtf8("Bestätigung"));
    EXPECT_EQ(player.Seen[0].Captions, row.Captions);
    EXPECT_EQ(player.Seen[0].Text, row.Text);
  }
}

// [SECTION] Failure report

TEST_F(DialogTest, PictureFailureIsReportedInTheCurrentLanguage) {
  // The reason shown comes from the error number in the user's language; the English text given
  // here is not what the rows expect.
  const HCopyResult failure = HCopyResult::Failure("Cannot create the file: No such file or directory", ENOENT);
  struct Row {
    const char* Language;
    std::string FileName;
    const char* Start;
    const char* Reason;
  };
  const std::array<Row, 4> rows{{
      {"de", "/none/x.jpg", "Das Bild konnte nicht gespeichert werden:\n\n  /none/x.jpg  ", "Der Ordner existiert nicht."},
      {"en", "/none/x.jpg", "The picture could not be saved as\n\n/none/x.jpg", "The folder does not exist."},
      {"de", "", "Das Bild konnte nicht in die Zwischenablage kopiert werden.", "Der Ordner existiert nicht."},
      {"en", "", "The picture could not be copied to the clipboard.", "The folder does not exist."},
  }};
  for (const Row& row : rows) {
    Language = row.Language;
    DialogPlayer player;
    ReportPictureFailure(failure, row.FileName);
    // A plain success must show nothing. The count of one below covers both calls.
    ReportPictureFailure(HCopyResult::Success(), row.FileName);
    ASSERT_EQ(player.Seen.size(), 1u);
    EXPECT_TRUE(player.Seen[0].Text.startsWith(QString::fromUtf8(row.Start))) << player.Seen[0].Text.toStdString();
    EXPECT_TRUE(player.Seen[0].Text.endsWith(QString::fromUtf8(row.Reason))) << player.Seen[0].Text.toStdString();
    EXPECT_EQ(player.Seen[0].Title, QString("Fehler"));
    EXPECT_EQ(player.Seen[0].Captions, Strings({"OK"}));
  }
}

// A save that could not put the old picture back tells where the old picture's copy is, after the
// reason, in the user's language.
TEST_F(DialogTest, APictureThatCouldNotBePutBackNamesItsCopy) {
  HCopyResult failure = HCopyResult::Failure("Cannot write the file: Input/output error", EIO);
  // Kept adds a paragraph after the reason, so the expected endings hold the reason as well and
  // fix the order of the two.
  failure.Kept = "/p/x.jpg~";
  struct Row {
    const char* Language;
    const char* End;  // the text after the reason
  };
  const std::array<Row, 2> rows{{
      {"de", "Beim Schreiben auf den Datenträger ist ein Fehler aufgetreten.\n\nDas alte Bild ließ sich nicht "
             "wiederherstellen. Eine Kopie davon liegt in:\n\n  /p/x.jpg~  "},
      {"en", "An error occurred while writing to the disk.\n\nThe old picture could not be put back. A copy of it is "
             "kept as\n\n/p/x.jpg~"},
  }};
  for (const Row& row : rows) {
    Language = row.Language;
    DialogPlayer player;
    ReportPictureFailure(failure, "/p/x.jpg");
    ASSERT_EQ(player.Seen.size(), 1u);
    EXPECT_TRUE(player.Seen[0].Text.endsWith(QString::fromUtf8(row.End))) << player.Seen[0].Text.toStdString();
  }
}

// A copy of the old picture that a save could not remove is named, in the user's language: after
// a success, which is told as one, and after a failure's reason.
TEST_F(DialogTest, ACopyOfTheOldPictureThatStaysIsNamed) {
  HCopyResult saved = HCopyResult::Success();
  // Left, unlike Kept, also matters on a success: it turns a silent result into a warning.
  saved.Left = "/p/x.jpg~";
  HCopyResult failed = HCopyResult::Failure("Cannot write the file: Input/output error", EIO);
  failed.Left = "/p/x.jpg~";
  struct Row {
    const char* Language;
    // Points at the two results above, which must outlive the table.
    const HCopyResult* Result;
    const char* Title;
    const char* Text;  // the whole text, or the text after the reason
  };
  const std::array<Row, 4> rows{{
      {"de", &saved, "Warnung",
       "Das Bild wurde gespeichert:\n\n  /p/x.jpg  \n\nDie Kopie des alten Bildes ließ sich nicht entfernen:\n\n  "
       "/p/x.jpg~  "},
      {"en", &saved, "Warnung",
       "The picture was saved as\n\n/p/x.jpg\n\nThe copy of the old picture could not be removed:\n\n/p/x.jpg~"},
      {"de", &failed, "Fehler",
       "aufgetreten.\n\nDie Kopie des alten Bildes ließ sich nicht entfernen:\n\n  /p/x.jpg~  "},
      {"en", &failed, "Fehler", "the disk.\n\nThe copy of the old picture could not be removed:\n\n/p/x.jpg~"},
  }};
  for (const Row& row : rows) {
    Language = row.Language;
    DialogPlayer player;
    ReportPictureFailure(*row.Result, "/p/x.jpg");
    ASSERT_EQ(player.Seen.size(), 1u) << row.Language;
    EXPECT_TRUE(player.Seen[0].Text.endsWith(QString::fromUtf8(row.Text))) << player.Seen[0].Text.toStdString();
    EXPECT_EQ(player.Seen[0].Title, QString::fromUtf8(row.Title));
  }
}

// A save refused because no copy of the old picture could be made beside it names the picture's
// folder, whose reason the reason is, between the picture and the reason, in the user's language.
TEST_F(DialogTest, APictureWhoseOldCopyFoundNoPlaceNamesThatPlace) {
  HCopyResult failure = HCopyResult::Failure("Cannot write the file: no copy can be kept: Read-only file system", EROFS);
  failure.CopyPlace = "/p";
  struct Row {
    const char* Language;
    const char* Text;
  };
  const std::array<Row, 2> rows{{
      {"de", "Das Bild konnte nicht gespeichert werden:\n\n  /p/x.jpg  \n\nEine Kopie des alten Bildes ließ sich nicht "
             "anlegen in:\n\n  /p  \n\nDas Dateisystem ist schreibgeschützt."},
      {"en", "The picture could not be saved as\n\n/p/x.jpg\n\nNo copy of the old picture could be kept in\n\n"
             "/p\n\nThe file system is read-only."},
  }};
  for (const Row& row : rows) {
    Language = row.Language;
    DialogPlayer player;
    ReportPictureFailure(failure, "/p/x.jpg");
    ASSERT_EQ(player.Seen.size(), 1u);
    // The whole text is compared, since the folder stands between the picture and the reason,
    // where a check of start or end would miss it.
    EXPECT_EQ(player.Seen[0].Text, QString::fromUtf8(row.Text));
  }
}

// [SECTION] Save dialog

TEST(SaveDialogTest, FiltersTakeQtsFormWithAllFilesAsStar) {
  // The text is read as pairs of name and pattern split at "|". The pattern replaces what the name
  // has in brackets, double blanks shrink to one, and "*.*" becomes "*", because in Qt "*.*" would
  // leave out names without a dot.
  EXPECT_EQ(NameFiltersFor("Alle Dateien  (*.*)|*.*|Bitmap-Dateien  (*.bmp)|*.bmp"),
            QStringList({"Alle Dateien (*)", "Bitmap-Dateien (*.bmp)"}));
  EXPECT_EQ(NameFiltersFor("All files  (*.*)|*.*|Jpeg files  (*.jpg, *.jpeg)|*.jpg;*.jpeg"),
            QStringList({"All files (*)", "Jpeg files (*.jpg *.jpeg)"}));
  // A last name without a pattern makes no pair and is dropped.
  EXPECT_EQ(NameFiltersFor("Plain|*.txt|dangling"), QStringList({"Plain (*.txt)"}));
}

TEST(SaveDialogTest, DialogNeverAsksAboutOverwritingItself) {
  QFileDialog dialog;
  // The filter number counts from one, so 2 picks the bitmap filter.
  SetUpSaveDialog(dialog, "Grafik speichern unter", "Alle Dateien  (*.*)|*.*|Bitmap-Dateien  (*.bmp)|*.bmp", 2, "bmp");
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog.selectedNameFilter(), QString("Bitmap-Dateien (*.bmp)"));
  // Qt adds this suffix to a typed name that has none.
  EXPECT_EQ(dialog.defaultSuffix(), QString("bmp"));
  EXPECT_EQ(dialog.windowTitle(), QString("Grafik speichern unter"));
}

}  // namespace
}  // namespace tavrix::test::MessageDialogTestFile
