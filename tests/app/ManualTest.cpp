// The PDF manual beside the program: offered and opened by its name in any case, its exact name
// first, since the name it is known by and the name it is shipped under may differ in case.
#include <QDir>
#include <QFile>
#include <array>

#include "tests/app/MainFormFixture.h"

namespace tavrix::test::ManualTestFile {
namespace {

TEST_F(MainFormTest, TheManualIsFoundByItsNameInAnyCase) {
  struct Row {
    std::vector<QString> Files;    // made in the program folder
    std::vector<QString> Folders;  // made there too
    const char* Opened;            // the name the item opens; null: the item stays hidden
  };
  const std::array<Row, 5> rows{{
      {{"tavrix.pdf"}, {}, "tavrix.pdf"},
      {{"TAVRIX.PDF"}, {}, "TAVRIX.PDF"},
      {{"tavrix.pdf", "Tavrix.pdf", "TAVRIX.PDF"}, {}, "Tavrix.pdf"},  // the exact name wins
      {{"tavrix.pdf"}, {"Tavrix.pdf"}, "tavrix.pdf"},                  // a folder is no manual
      {{"tavrix.pdf.txt"}, {"tavrix.pdf"}, nullptr},
  }};
  std::vector<std::string> opened;
  Form->ShellOpen = [&](const std::string& Path) {
    opened.push_back(Path);
    return ShellOpened;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Opened ? row.Opened : "none");
    QDir(Folder.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(Folder.path()));
    for (const QString& name : row.Files) {
      QFile file(Folder.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    for (const QString& name : row.Folders) ASSERT_TRUE(QDir(Folder.path()).mkdir(name));
    Form->FormShow(Form.get());
    EXPECT_EQ(Form->OpenPDFItem.Action->isVisible(), row.Opened != nullptr);
    if (row.Opened == nullptr) continue;
    opened.clear();
    Form->OpenPDFItemClick();
    EXPECT_EQ(opened, std::vector<std::string>{Folder.filePath(row.Opened).toStdString()});
  }
}

}  // namespace
}  // namespace tavrix::test::ManualTestFile
