// The picture save dialog as the user sees it, shown on the screen: sizes and dates in the
// program's language, following a switch, and every column whole at the size it comes up with.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>
#include <array>
#include <memory>

#include "dialogs/MessageDialog.h"
#include "model/plv_var.h"
#include "tests/dialogs/DialogPlayer.h"

namespace tavrix::test::SaveDialogTestFile {
namespace {

constexpr char kFilter[] = "Alle Dateien  (*.*)|*.*|Bitmap-Dateien  (*.bmp)|*.bmp";
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kColumns = 4;             // name, size, type, date modified
constexpr int kPictureBytes = 150'000;  // 146.48 KiB
constexpr QSize kSmallScreen{1024, 768};
constexpr int kDecoration = 32;         // px a window manager's title bar and borders add, at most
constexpr int kPatience = 30'000;       // ms a state may take on a busy machine

const QDateTime& PictureTime() {
  static const QDateTime time(QDate(2026, 12, 14), QTime(1, 57, 27));
  return time;
}

class SaveDialogShownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt keeps the dialog's column widths in the user's settings and brings them back in every
    // new dialog: a test starts from Qt's own widths, and leaves the user's settings alone.
    QStandardPaths::setTestModeEnabled(true);
    SavedLocale = QLocale();
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
    Language = "de";
  }
  void TearDown() override {
    UseGermanQt(false);
    Language = "de";
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
    QStandardPaths::setTestModeEnabled(false);
    QLocale::setDefault(SavedLocale);
  }

  // Qt's own texts (the headers, "Verzeichnis") in German, as the program has them in German.
  void UseGermanQt(bool German) {
    if (Translator) QCoreApplication::removeTranslator(Translator.get());
    Translator.reset();
    if (!German) return;
    Translator = std::make_unique<QTranslator>();
    ASSERT_TRUE(Translator->load(QStringLiteral("qt_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(Translator.get());
  }

  // Sets the program's language, Qt's with it.
  void Speak(const char* Lang) {
    Language = Lang;
    UseGermanQt(Language == "de");
  }

  // A folder with a subfolder and the pictures Names, each of 150,000 bytes, all last written at
  // PictureTime.
  void MakeFolder(std::initializer_list<const char*> Names) {
    ASSERT_TRUE(Folder.isValid());
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("Ältere Bilder")));
    for (const char* name : Names) {
      QFile file(Folder.filePath(QString::fromUtf8(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      ASSERT_EQ(file.write(QByteArray(kPictureBytes, 'x')), kPictureBytes);
      ASSERT_TRUE(file.setFileTime(PictureTime(), QFileDevice::FileModificationTime));
    }
    Rows = static_cast<int>(Names.size()) + 1;
  }

  // Runs Dialog over the folder and lets Look see it on the screen, once Qt's model has filled
  // in every row.
  void Show(QFileDialog& Dialog, const std::function<void(QFileDialog&, QTreeView&)>& Look) {
    SetUpSaveDialog(Dialog, "Grafik speichern unter", kFilter, 1, "bmp");
    Dialog.setDirectory(Folder.path());
    DialogPlayer player([&](QDialog& Shown) {
      Shown.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&Shown));
      auto* view = Dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
      EXPECT_NE(view, nullptr);
      if (view != nullptr) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return Filled(*view); }, kPatience));
        Look(Dialog, *view);
      }
      Shown.reject();
      return Shown.result();
    });
    EXPECT_EQ(RunSaveDialog(Dialog), "");
  }

  // Every row there, with its type and date.
  bool Filled(const QTreeView& View) const {
    const QAbstractItemModel& model = *View.model();
    if (model.rowCount(View.rootIndex()) != Rows) return false;
    for (int row = 0; row < Rows; ++row)
      for (const int column : {2, 3})
        if (model.index(row, column, View.rootIndex()).data().toString().isEmpty()) return false;
    return true;
  }

  QTemporaryDir Folder;
  QLocale SavedLocale;  // the default locale before the test, which the dialog sets
  int Rows = 0;  // the folder's entries
  std::unique_ptr<QTranslator> Translator;
};

// The px Cell of View needs to show whole, as its delegate has it.
int CellNeed(const QAbstractItemView& View, const QModelIndex& Cell) {
  QStyleOptionViewItem option;
  option.initFrom(View.viewport());
  option.font = View.font();
  option.fontMetrics = QFontMetrics(View.font());
  const int icon = View.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &View);
  option.decorationSize = View.iconSize().isValid() ? View.iconSize() : QSize(icon, icon);
  return View.itemDelegateForIndex(Cell)->sizeHint(option, Cell).width();
}

// The places of the dialog's sidebar wider than it, with the px they need and it has.
std::vector<std::string> CutPlaces(const QFileDialog& Dialog) {
  std::vector<std::string> cut;
  const auto* places = Dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  if (places == nullptr) return {"no sidebar"};
  const QAbstractItemModel& model = *places->model();
  for (int row = 0; row < model.rowCount(places->rootIndex()); ++row) {
    const QModelIndex place = model.index(row, 0, places->rootIndex());
    const int need = CellNeed(*places, place);
    if (need > places->viewport()->width())
      cut.push_back(QStringLiteral("\"%1\" needs %2 in %3")
                        .arg(place.data().toString()).arg(need).arg(places->viewport()->width()).toStdString());
  }
  return cut;
}

// What of the view's columns from FirstColumn on is cut: each header or cell wider than its
// section, or a section that ends beyond the view, with the px of its text, of what it needs and of
// the section.
std::vector<std::string> Cut(const QTreeView& View, int Rows, int FirstColumn = kNameColumn) {
  std::vector<std::string> cut;
  const QHeaderView& header = *View.header();
  const QFontMetrics headerFont(header.font());
  const QFontMetrics cellFont(View.font());
  const auto note = [&cut](const QString& Text, int TextWidth, int Need, int Width) {
    cut.push_back(QStringLiteral("\"%1\" (text %2, needs %3) in %4")
                      .arg(Text).arg(TextWidth).arg(Need).arg(Width).toStdString());
  };
  for (int column = FirstColumn; column < kColumns; ++column) {
    const int width = header.sectionSize(column);
    const QString title = View.model()->headerData(column, Qt::Horizontal).toString();
    const int end = header.sectionViewportPosition(column) + width;
    if (header.sectionSizeHint(column) > width || end > View.viewport()->width())
      note(title + QStringLiteral(" ending at %1 of %2").arg(end).arg(View.viewport()->width()),
           headerFont.horizontalAdvance(title), header.sectionSizeHint(column), width);
    for (int row = 0; row < Rows; ++row) {
      const QModelIndex cell = View.model()->index(row, column, View.rootIndex());
      const int indent = column == kNameColumn && View.rootIsDecorated() ? View.indentation() : 0;
      const int need = CellNeed(View, cell) + indent;
      const QString text = cell.data().toString();
      if (need > width) note(text, cellFont.horizontalAdvance(text), need, width);
    }
  }
  return cut;
}

TEST_F(SaveDialogShownTest, SizesTypesAndDatesAreInTheProgramsLanguageAndFollowASwitch) {
  MakeFolder({"Getriebe 12.bmp"});
  struct Row {
    const char* Language;
    const char* Size;
    const char* Type;
    const char* Date;
  };
  // One dialog for all, as the program keeps its own.
  constexpr std::array<Row, 3> rows{{
      {"de", "146,48 KiB", "Windows-BMP-Bild", "14. Dez. 2026  01:57"},
      {"en", "146.48 KiB", "Windows BMP image", "14 Dec 2026  01:57"},
      {"de", "146,48 KiB", "Windows-BMP-Bild", "14. Dez. 2026  01:57"},
  }};
  QFileDialog dialog;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Language);
    Speak(row.Language);
    Show(dialog, [&](QFileDialog&, QTreeView& View) {
      const QAbstractItemModel& model = *View.model();
      for (int k = 0; k < Rows; ++k) {
        const QModelIndex name = model.index(k, kNameColumn, View.rootIndex());
        if (name.data().toString() != "Getriebe 12.bmp") continue;
        EXPECT_EQ(name.siblingAtColumn(1).data().toString().toStdString(), row.Size);
        EXPECT_EQ(name.siblingAtColumn(2).data().toString().toStdString(), row.Type);
        EXPECT_EQ(name.siblingAtColumn(3).data().toString().toStdString(), row.Date);
      }
    });
  }
}

TEST_F(SaveDialogShownTest, ColumnsShowWholeAtTheSizeTheDialogComesUpWith) {
  MakeFolder({"Getriebe 12.bmp", "Planetengetriebe Stufe 2.bmp", "Umlaufrädergetriebe.bmp"});
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    Speak(lang);
    QFileDialog dialog;
    Show(dialog, [&](QFileDialog& Dialog, QTreeView& View) {
      // Qt fills in the rows in the background, and the columns follow.
      EXPECT_TRUE(QTest::qWaitFor([&] { return Cut(View, Rows).empty(); }, kPatience));
      EXPECT_EQ(Cut(View, Rows), std::vector<std::string>());
      // Fits a small screen with the window manager's frame around it.
      EXPECT_LE(Dialog.width() + kDecoration, kSmallScreen.width());
      EXPECT_LE(Dialog.height() + kDecoration, kSmallScreen.height());
    });
  }
}

TEST_F(SaveDialogShownTest, ASidebarAnEarlierDialogLeftNarrowShowsItsPlacesWhole) {
  MakeFolder({"Getriebe 12.bmp"});
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    Speak(lang);
    // Qt brings back the sidebar's width from the last file dialog closed, in any program.
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.setValue(QStringLiteral("FileDialog/sidebarWidth"), 48);
    settings.setValue(QStringLiteral("FileDialog/viewMode"), QStringLiteral("Detail"));
    settings.setValue(QStringLiteral("FileDialog/shortcuts"),
                      QStringList({QStringLiteral("file:"), QUrl::fromLocalFile(QDir::homePath()).toString()}));
    settings.sync();
    QFileDialog dialog;
    Show(dialog, [&](QFileDialog& Dialog, QTreeView& View) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return CutPlaces(Dialog).empty() && Cut(View, Rows).empty(); }, kPatience));
      EXPECT_EQ(CutPlaces(Dialog), std::vector<std::string>());
      EXPECT_EQ(Cut(View, Rows), std::vector<std::string>());
    });
  }
}

TEST_F(SaveDialogShownTest, ANameWiderThanTheScreenLeavesTheDialogOnItAndTheOtherColumnsWhole) {
  const std::string name = std::string(200, 'w') + ".bmp";
  MakeFolder({name.c_str()});
  Speak("de");
  QFileDialog dialog;
  Show(dialog, [&](QFileDialog& Dialog, QTreeView& View) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cut(View, Rows, kSizeColumn).empty(); }, kPatience));
    EXPECT_EQ(Cut(View, Rows, kSizeColumn), std::vector<std::string>());
    const QRect screen = Dialog.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(Dialog.frameGeometry()))
        << Dialog.frameGeometry().x() << ", " << Dialog.frameGeometry().width() << " px wide on " << screen.width();
  });
}

// A dialog the user made wider than its screen's room grows no further, and a name too long for
// it gives back only what the view lacks: the other columns whole, the last no wider than it needs.
TEST_F(SaveDialogShownTest, ADialogWiderThanItsScreenGivesTheNameWhatTheOtherColumnsLeave) {
  const std::string name = std::string(200, 'w') + ".bmp";
  MakeFolder({name.c_str()});
  Speak("de");
  QFileDialog dialog;
  const QRect screen = dialog.screen()->availableGeometry();
  dialog.resize(screen.width() + 200, 500);
  Show(dialog, [&](QFileDialog& Dialog, QTreeView& View) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cut(View, Rows, kSizeColumn).empty(); }, kPatience));
    EXPECT_EQ(Cut(View, Rows, kSizeColumn), std::vector<std::string>());
    EXPECT_EQ(Dialog.width(), screen.width() + 200);
    const QHeaderView& header = *View.header();
    const int last = kColumns - 1;
    int need = header.sectionSizeHint(last);
    for (int row = 0; row < Rows; ++row)
      need = std::max(need, CellNeed(View, View.model()->index(row, last, View.rootIndex())));
    EXPECT_EQ(header.sectionSize(last), need);
  });
}

}  // namespace
}  // namespace tavrix::test::SaveDialogTestFile
