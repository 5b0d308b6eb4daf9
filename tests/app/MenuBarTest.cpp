// The main window's menus as a user meets them at the sizes the command line allows: the menu bar
// in as many rows as the width needs, every item on it reachable, the picture square below it;
// the Summary submenu in two columns in a low window; Qt's own dialog texts in the language.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "tests/dialogs/DialogPlayer.h"
#include "tests/app/MainFormFixture.h"

namespace tavrix::test::MenuBarTestFile {
namespace {

std::vector<QAction*> BarItems(const TMainForm& Form) {
  const QList<QAction*> items = Form.MainMenu->actions();
  return {items.begin(), items.end()};
}

TEST_F(MainFormTest, MenuRowsGrowAsTheWindowNarrowsAndEveryItemStaysReachable) {
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    Form.reset();
    Form = Make(std::string(lang) == "en" ? std::vector<std::string>{"-e"} : std::vector<std::string>{});
    // Shown, so that every new width reaches the menu bar at once.
    Form->show();
    int previousRows = 0;
    for (int w = 935; w >= MinWindowSize; w -= w > 300 ? 9 : 1) {
      SCOPED_TRACE(w);
      Form->SetClientSize(w, w);
      const int rows = Form->MainMenu->RowCount();
      ASSERT_EQ(rows, Form->MainMenu->RowsFor(w));
      EXPECT_GE(rows, previousRows);
      previousRows = rows;
      // The picture stays square; the window grows by the rows.
      EXPECT_EQ(Form->ClientWidth(), w);
      EXPECT_EQ(Form->ClientHeight(), w);
      EXPECT_EQ(Form->width(), w);
      EXPECT_EQ(Form->height(), w + rows * Form->MainMenu->RowHeight());
      for (QAction* item : BarItems(*Form)) {
        if (!item->isVisible()) continue;
        SCOPED_TRACE(item->text().toStdString());
        QMenuBar* row = Form->MainMenu->RowOf(item);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->isVisible());
        // Qt's bar hides behind its overflow button exactly the items that reach past its edge.
        EXPECT_TRUE(row->rect().contains(row->actionGeometry(item)));
      }
    }
    EXPECT_EQ(Form->MainMenu->RowsFor(700), 1);
    EXPECT_EQ(Form->MainMenu->RowsFor(500), 2);
    EXPECT_EQ(Form->MainMenu->RowsFor(MinWindowSize), 3);
  }
}

TEST_F(MainFormTest, AcceleratorsReachItemsOnTheLowerRows) {
  Form.reset();
  Form = Make({"-w294"});
  Form->show();
  QApplication::setActiveWindow(Form.get());
  ASSERT_EQ(Form->MainMenu->RowCount(), 3);
  ASSERT_EQ(Form->MainMenu->RowOf(Form->LanguageItem.Action), Form->MainMenu->Row(2));
  ASSERT_TRUE(Form->NumberItem.Action->isEnabled());

  QTest::keyClick(Form.get(), Qt::Key_Z, Qt::AltModifier);  // "&Zähnezahlen", second row
  EXPECT_EQ(Form->NumberItem.Tag, 1);
  QTest::keyClick(Form.get(), Qt::Key_E, Qt::AltModifier);  // "Sprache (&English)", third row
  EXPECT_EQ(Language, "en");
  // The English captions take their rows, and their accelerators with them.
  QCoreApplication::sendPostedEvents();
  QTest::keyClick(Form.get(), Qt::Key_L, Qt::AltModifier);  // "&Language (De)"
  EXPECT_EQ(Language, "de");
}

TEST_F(MainFormTest, LowWindowShowsTheSummarySubmenuInTwoColumns) {
  Form.reset();
  Form = Make({"-w400"});
  ASSERT_NE(Form->SummaryColumns, nullptr);
  EXPECT_EQ(Form->SummaryMenu->actions().size(), 1);
  EXPECT_EQ(Form->SummaryColumns->Items(), Form->SummaryItems);
  EXPECT_EQ(Form->SummaryColumns->Break(), 15);
  const int secondColumn = Form->SummaryColumns->ItemRect(15).left();
  EXPECT_GT(secondColumn, 0);
  EXPECT_EQ(Form->SummaryColumns->ItemRect(14).left(), 0);
  EXPECT_EQ(Form->SummaryColumns->ItemRect(15).top(), 0);

  // The columns take the captions of the other language, and stay two.
  Form->LanguageItemClick();
  EXPECT_EQ(Form->SummaryColumns->Items()[2]->text(), "Acbar gearbox");
  EXPECT_EQ(Form->SummaryMenu->actions().size(), 1);
  Form->LanguageItemClick();

  struct Choice {
    std::vector<Qt::Key> Keys;  // after the menu opens from the keyboard on its first item
    const char* Key;            // the collection chosen
  };
  const Choice choices[] = {
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "Cyclo_Getriebe"},
      {{Qt::Key_Right, Qt::Key_Return}, "Cyclo_Belt"},
      {{Qt::Key_Right, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}, "Summary"},  // above Exit
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.Key);
    Form->SummaryMenu->popup(QPoint(0, 0));
    EXPECT_EQ(Form->SummaryItem.Tag, 1);  // opening the submenu showed the grid
    Form->SummaryColumns->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : c.Keys) QTest::keyClick(Form->SummaryColumns, key);
    EXPECT_FALSE(Form->SummaryMenu->isVisible());
    EXPECT_EQ(CurrentMode.Key, c.Key);
  }

  // A click on the Exit item, the last of the second column, closes the window.
  Form->show();
  Form->SummaryMenu->popup(QPoint(0, 0));
  const QPoint exit = Form->SummaryColumns->ItemRect(30).center();
  QTest::mouseClick(Form->SummaryColumns, Qt::LeftButton, {}, exit);
  EXPECT_FALSE(Form->isVisible());
}

// The texts Qt's own dialogs give themselves: a save dialog's labels and standard buttons.
struct QtTexts {
  QString LookIn, FileName, FileType, Save, Cancel;
};

QtTexts SaveDialogTexts(TMainForm& Form) {
  QtTexts texts;
  DialogPlayer player([&texts](QDialog& Dialog) {
    auto* files = dynamic_cast<QFileDialog*>(&Dialog);
    if (files == nullptr) return -1;
    texts.LookIn = files->findChild<QLabel*>("lookInLabel")->text();
    texts.FileName = files->findChild<QLabel*>("fileNameLabel")->text();
    texts.FileType = files->findChild<QLabel*>("fileTypeLabel")->text();
    const auto* buttons = files->findChild<QDialogButtonBox*>("buttonBox");
    texts.Save = buttons->button(QDialogButtonBox::Save)->text();
    texts.Cancel = buttons->button(QDialogButtonBox::Cancel)->text();
    Dialog.reject();
    return Dialog.result();
  });
  Form.SaveImageClick(Form.SaveBitmapItem.Action);
  return texts;
}

TEST_F(MainFormTest, QtsOwnDialogTextsFollowTheLanguage) {
  const QtTexts german = SaveDialogTexts(*Form);
  EXPECT_EQ(german.LookIn, "Suchen in:");
  EXPECT_EQ(german.FileName, "Datei&name:");
  EXPECT_EQ(german.FileType, "Dateien des Typs:");
  EXPECT_EQ(german.Save, "S&peichern");
  EXPECT_EQ(german.Cancel, "Abbrechen");
  EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
                .button(QDialogButtonBox::Cancel)->text(), "Abbrechen");

  Form->LanguageItemClick();
  const QtTexts english = SaveDialogTexts(*Form);
  EXPECT_EQ(english.LookIn, "Look in:");
  EXPECT_EQ(english.FileName, "File &name:");
  EXPECT_EQ(english.FileType, "Files of type:");
  EXPECT_EQ(english.Save, "&Save");
  EXPECT_EQ(english.Cancel, "Cancel");

  // A window started in English gives Qt no German.
  Form.reset();
  Form = Make({"-e"});
  EXPECT_EQ(SaveDialogTexts(*Form).Save, "&Save");
}

}  // namespace
}  // namespace tavrix::test::MenuBarTestFile
