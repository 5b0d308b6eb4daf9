// The running core of the main window: first show, stepping, the tick, the menu state, the display
// and direction switches, the language switch and the slider.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/Angles.h"
#include "model/Animation.h"
#include "catalogue/BuildGearbox.h"
#include "engine3d/ModelSequence.h"
#include "tests/app/MainFormFixture.h"
#include "tests/app/WindowManagerPlayer.h"
#include "window3d/FormOpenGL.h"

namespace tavrix::test::MainFormTestFile {
namespace {

struct BuildCall {
  int Id;
  int Variant;
  bool Reset;
  bool operator==(const BuildCall&) const = default;
};

void PrintTo(const BuildCall& Call, std::ostream* Out) {
  *Out << "{" << Call.Id << ", " << Call.Variant << ", " << (Call.Reset ? "new choice" : "in place") << "}";
}

// What these tests know of "Standard", the collection the window starts with: its cell count, its
// empty cells and the cells they name by entry number. A cell added there moves them; the note
// says to what, so that each test that counts on them fails once, saying so.
struct NamedCell {
  int Entry;
  CatalogueEntry Cell;
};
struct KnownCollection {
  int Cells;
  std::vector<int> EmptyCells;
  std::vector<NamedCell> NamedCells;
};
const KnownCollection kStandard{
    49, {17, 26, 47}, {{2, {10, 2, 2}}, {19, {165, 1, 1}}, {20, {170, 2, 3}}, {21, {175, 1, 1}}, {48, {520, 23, 23}}}};

std::string CellText(const CatalogueEntry& Cell) {
  if (Cell.ExampleId == 0) return "0";
  const std::string cell = std::to_string(Cell.ExampleId) + ":" + std::to_string(Cell.FirstVariant);
  return Cell.LastVariant == Cell.FirstVariant ? cell : cell + "-" + std::to_string(Cell.LastVariant);
}

std::string Listed(const std::vector<int>& Numbers) {
  std::string text;
  for (const int n : Numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
  return "{" + text + "}";
}

// Empty while Cells are "Standard" as Known says.
std::string StandardNote(const std::vector<CatalogueEntry>& Cells, const KnownCollection& Known) {
  std::vector<int> empty;
  for (std::size_t k = 0; k < Cells.size(); ++k)
    if (Cells[k].ExampleId == 0) empty.push_back(static_cast<int>(k) + 1);
  std::string moved;
  for (const NamedCell& named : Known.NamedCells) {
    const auto at = std::ranges::find(Cells, named.Cell);
    const int entry = at == Cells.end() ? 0 : static_cast<int>(at - Cells.begin()) + 1;
    if (entry == named.Entry) continue;
    moved += (moved.empty() ? "" : ", ") + std::string("entry ") + std::to_string(named.Entry) + " (" +
             CellText(named.Cell) + ") is " + (entry == 0 ? "gone" : "now " + std::to_string(entry));
  }
  const int count = static_cast<int>(Cells.size());
  if (count == Known.Cells && empty == Known.EmptyCells && moved.empty()) return "";
  std::string note = "\"Standard\" (kCatalogues, model/plv_var.cpp), the collection the window starts with, holds " +
                     std::to_string(count) + " cells, empty ones " + Listed(empty) + "; kStandard in "
                     "tests/app/MainFormTest.cpp knows " + std::to_string(Known.Cells) + ", empty ones " +
                     Listed(Known.EmptyCells) + ". There ";
  if (count != Known.Cells)
    note += "change its cell count from " + std::to_string(Known.Cells) + " to " + std::to_string(count) + "; ";
  if (empty != Known.EmptyCells)
    note += "change its empty cells from " + Listed(Known.EmptyCells) + " to " + Listed(empty) + "; ";
  if (!moved.empty())
    note += "in its named cells, and in the entry numbers of StepSelectionTable and the tests that Select an "
            "entry: " + moved + "; ";
  return note + "then tests/app/SummaryGridTest.cpp: the entry count and the cells under the points it hovers "
                "over and clicks";
}

testing::AssertionResult StandardAsKnown() {
  const std::string note = StandardNote(CatalogueOf("Standard"), kStandard);
  return note.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << note;
}

// Two named gears turning, whatever the example id: a definition that leaves the angles alone.
void TurningPair(BuildContext&) {
  const int sun = AddGear(20);
  const int planet = AddGear(30, 25, sun);
  Gears[sun].RelativeSpeed = 1.0;
  Gears[planet].OrbitSpeed = 0.4;
  Gears[planet].RelativeSpeed = -0.3;
  RebuildOnDirection = true;
}

// Counts the window's builds and passes them on to the builder, or to Definition when set.
class RecordingFormTest : public MainFormTest {
 protected:
  std::vector<BuildCall> Calls;
  GearboxDefinition Definition = nullptr;

  void SetUp() override {
    MainFormTest::SetUp();
    Form->Builder = [this](int Id, int Variant, bool Reset) {
      Calls.push_back({Id, Variant, Reset});
      if (Definition != nullptr)
        BuildGearboxWith(Id, Variant, Reset, Definition);
      else
        BuildGearbox(Id, Variant, Reset);
    };
  }
};

// [SECTION] First show and stepping

TEST_F(RecordingFormTest, FirstShowStepsToTheFirstVariantOfEntryTwo) {
  TFormOpenGL window;
  FormOpenGL = &window;
  Form->FormShow(Form.get());
  FormOpenGL = nullptr;
  EXPECT_EQ(Form->TypeItem.Tag, 2);
  EXPECT_EQ(Form->VariantItem.Tag, Catalogue[2].FirstVariant);
  EXPECT_EQ(Calls, (std::vector<BuildCall>{{Catalogue[2].ExampleId, 2, true}}));
  EXPECT_TRUE(Form->DrawTimerEnabled());
  EXPECT_EQ(Form->DrawTimer.interval(), DrawTimerInterval);
  EXPECT_EQ(window.width(), 700);
  EXPECT_EQ(window.height(), 700);
  EXPECT_DOUBLE_EQ(Form->AngleStep, 2 * Pi / 1000);
}

// Notes the ticks of the window's timer and what the picture holds when it is first painted.
class FirstPaintWatch final : public QObject {
 public:
  explicit FirstPaintWatch(TMainForm& Form) : Form(Form) {
    Form.MainImage->installEventFilter(this);
    // Connected after the window's own tick, so it counts finished ticks.
    QObject::connect(&Form.DrawTimer, &QTimer::timeout, this, [this] { ++Ticks; });
  }

  int Ticks = 0;               // ticks so far
  int TicksAtFirstPaint = -1;  // ticks before the first paint; -1 until it came
  QImage FirstPainted;         // the picture that paint showed

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint && TicksAtFirstPaint < 0) {
      TicksAtFirstPaint = Ticks;
      FirstPainted = Form.MainImage->Picture().copy();
    }
    return false;
  }

 private:
  TMainForm& Form;
};

// The first frame on the screen is already the example's, not an empty picture with the example a
// tick later: the frame of as many ticks as came before that paint, drawn once more from a fresh
// build of the same example.
TEST_F(MainFormTest, TheFirstPaintedFrameShowsTheExample) {
  FirstPaintWatch watch(*Form);
  Form->show();
  ASSERT_TRUE(QTest::qWaitFor([&watch] { return watch.TicksAtFirstPaint >= 0; }));
  Form->SetDrawTimerEnabled(false);
  ASSERT_EQ(Form->TypeItem.Tag, 2);
  Form->Builder(Catalogue[2].ExampleId, Form->VariantItem.Tag, true);
  for (int t = 0; t < watch.TicksAtFirstPaint; ++t) Form->DrawTimerTimer();
  Form->RedrawMainImage(true, false);
  const QImage expected = Form->MainImage->Picture();
  ASSERT_EQ(watch.FirstPainted.size(), expected.size());
  EXPECT_TRUE(watch.FirstPainted == expected) << "ticks before the first paint: " << watch.TicksAtFirstPaint;
}

// The animation starts with the first frame, however long the way from the show to that frame
// takes: a tick before it would draw a picture nobody sees. It runs from then on, and pausing and
// going on act at once, also before that frame.
TEST_F(MainFormTest, TheAnimationTicksOnlyOnceTheFirstFrameIsPainted) {
  struct Row {
    const char* Name;
    int Delay;    // ms between the show and the first look at events: a start slower than a tick
    bool Pause;   // paused and switched on again before the first frame
  };
  const Row rows[] = {
      {"at once", 0, false},
      {"slow start", 4 * DrawTimerInterval, false},
      {"slow start, paused and on again", 4 * DrawTimerInterval, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Form = Make({});
    FirstPaintWatch watch(*Form);
    Form->show();
    EXPECT_TRUE(Form->DrawTimerEnabled());
    if (row.Pause) {
      Form->SetDrawTimerEnabled(false);
      EXPECT_FALSE(Form->DrawTimerEnabled());
      Form->SetDrawTimerEnabled(true);
      EXPECT_TRUE(Form->DrawTimerEnabled());
    }
    QThread::msleep(row.Delay);
    ASSERT_TRUE(QTest::qWaitFor([&watch] { return watch.TicksAtFirstPaint >= 0; }));
    EXPECT_EQ(watch.TicksAtFirstPaint, 0);
    EXPECT_TRUE(QTest::qWaitFor([&watch] { return watch.Ticks >= 2; }));
    EXPECT_TRUE(Form->DrawTimer.isActive());
  }
}

// A pause asked for before the first frame holds after it.
TEST_F(MainFormTest, APauseBeforeTheFirstFrameHoldsAfterIt) {
  FirstPaintWatch watch(*Form);
  Form->show();
  Form->SetDrawTimerEnabled(false);
  ASSERT_TRUE(QTest::qWaitFor([&watch] { return watch.TicksAtFirstPaint >= 0; }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(Form->DrawTimerEnabled());
  EXPECT_FALSE(Form->DrawTimer.isActive());
  EXPECT_EQ(watch.Ticks, 0);
}

// The first show puts the 3D window's lower left corner on the main window's, where the screen
// shows them below a window manager's title bar; also when the manual's item, offered at that show,
// takes the menu bar onto a second row.
TEST_F(MainFormTest, FirstShowPutsThe3DWindowOnTheMainWindowsLowerLeftCorner) {
  struct Row {
    const char* Name;
    bool Manual;  // beside the program, with the help file
    int Rows;     // of the menu bar, German, at the window's first width
    bool Later;   // the window is made at the 3D item's first use, as the program makes it
  };
  const Row rows[] = {{"help file only", false, 1, false},
                      {"help file and manual", true, 2, false},
                      {"made at the 3D item's first use", true, 2, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Form.reset();
    ASSERT_TRUE(QDir(Folder.path()).removeRecursively() && QDir().mkpath(Folder.path()));
    ASSERT_TRUE(QFile::copy(TAVRIX_HELP_FIXTURE, Folder.filePath("Tavrix.chm")));
    if (row.Manual) {
      QFile manual(Folder.filePath("Tavrix.pdf"));
      ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    }
    Form = Make({});
    TitleBarWindowManager manager(23);  // pixels, unlike a menu row
    ASSERT_TRUE(manager.Started());
    const auto onScreen = [&manager](const QWidget& Window) {
      return QTest::qWaitFor([&] {
        manager.Serve();
        return Window.windowHandle() != nullptr && Window.windowHandle()->isExposed();
      });
    };
    QRect own;
    if (row.Later) {
      std::unique_ptr<TFormOpenGL> made;
      Form->Make3DWindow = [&made] {
        made = std::make_unique<TFormOpenGL>();
        FormOpenGL = made.get();
      };
      Form->show();
      ASSERT_TRUE(onScreen(*Form));
      ASSERT_EQ(Form->MainMenu->RowCount(), row.Rows);
      QTimer::singleShot(0, Form.get(), [&] {
        if (made != nullptr && onScreen(*made)) own = manager.ScreenRect(*made);
        if (made != nullptr) made->SBtnCloseClick();
      });
      Form->MenuItem3DClick();
      ASSERT_NE(made, nullptr);
    } else {
      TFormOpenGL window;
      window.SetDrawTimerEnabled(false);
      FormOpenGL = &window;
      Form->show();
      FormOpenGL = nullptr;
      ASSERT_TRUE(onScreen(*Form));
      ASSERT_EQ(Form->MainMenu->RowCount(), row.Rows);
      window.show();
      ASSERT_TRUE(onScreen(window));
      own = manager.ScreenRect(window);
    }
    const QRect main = manager.ScreenRect(*Form);
    EXPECT_EQ(own.left(), main.left());
    EXPECT_EQ(own.bottom(), main.bottom());
  }
}

TEST_F(MainFormTest, ManualIsOfferedOnlyWhenItLiesInTheProgramFolder) {
  Form->FormShow(Form.get());
  EXPECT_FALSE(Form->OpenPDFItem.Action->isVisible());
  EXPECT_FALSE(Form->HelpItem.Action->isVisible());
  QFile manual(Folder.filePath("Tavrix.pdf"));
  ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
  manual.close();
  Form->FormShow(Form.get());
  EXPECT_TRUE(Form->OpenPDFItem.Action->isVisible());
}

// The "Standard" catalogue: 49 entries, empty cells 17, 26 and 47, entry 20 has variants 2 and 3.
TEST_F(MainFormTest, StepSelectionTable) {
  ASSERT_EQ(CurrentMode.Key, "Standard");
  ASSERT_TRUE(StandardAsKnown());
  ASSERT_EQ(CatalogueCount, kStandard.Cells);
  struct Case {
    int Entry, Variant, Delta;
    int NewEntry, NewVariant;
  };
  const Case cases[] = {
      {1, 99, +1, 2, 2},    // the start selection
      {49, 1, +1, 1, 1},    // wraps forwards
      {1, 1, -1, 49, 1},    // wraps backwards
      {16, 1, +1, 18, 1},   // skips an empty entry forwards
      {18, 1, -1, 16, 1},   // ... and backwards
      {46, 1, +1, 48, 23},
      {20, 2, +1, 20, 3},   // within an entry's variants
      {20, 3, +1, 21, 1},
      {21, 1, -1, 20, 3},   // the last variant of the previous entry
      {20, 3, 0, 20, 3},    // Delta 0 keeps a valid selection
      {0, 5, 0, 2, 2},      // an entry outside the catalogue starts from entry 1
      {50, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Entry << "/" << c.Variant << " " << c.Delta);
    Select(c.Entry, c.Variant);
    Form->StepSelection(c.Delta);
    EXPECT_EQ(Form->TypeItem.Tag, c.NewEntry);
    EXPECT_EQ(Form->VariantItem.Tag, c.NewVariant);
  }
}

// A collection of nine cells as the tests know it, and a cell added as its entry 3: the note names
// the numbers to change and their values.
TEST(StandardNoteTest, NamesTheNumbersToChange) {
  const KnownCollection known{9, {4, 8}, {{2, {10, 2, 2}}, {6, {170, 2, 3}}, {9, {520, 23, 23}}}};
  std::vector<CatalogueEntry> cells{{10, 1, 1}, {10, 2, 2}, {30, 1, 1}, {0, 1, 1},        {40, 2, 2},
                                    {170, 2, 3}, {175, 1, 1}, {0, 1, 1}, {520, 23, 23}};
  EXPECT_EQ(StandardNote(cells, known), "");
  cells.insert(cells.begin() + 2, CatalogueEntry{55, 1, 1});
  const std::string note = StandardNote(cells, known);
  for (const std::string name :
       {"kCatalogues, model/plv_var.cpp", "holds 10 cells", "kStandard in tests/app/MainFormTest.cpp",
        "change its cell count from 9 to 10", "change its empty cells from {4, 8} to {5, 9}", "StepSelectionTable",
        "entry 6 (170:2-3) is now 7", "entry 9 (520:23) is now 10", "tests/app/SummaryGridTest.cpp"})
    EXPECT_NE(note.find(name), std::string::npos) << name << " in " << note;
  EXPECT_EQ(note.find("entry 2 "), std::string::npos) << note;
  EXPECT_EQ(testing::PrintToString(BuildCall{170, 3, false}), "{170, 3, in place}");
}

TEST_F(MainFormTest, StepSelectionEndsOnACatalogueWithoutExamples) {
  CatalogueCount = 3;
  for (int k = 1; k <= 3; ++k) Catalogue[k] = {0, 1, 1};
  Select(2, 1);
  Form->StepSelection(+1);
  EXPECT_EQ(Form->TypeItem.Tag, 2);
  Form->StepSelection(-1);
  EXPECT_EQ(Form->TypeItem.Tag, 2);
}

TEST_F(RecordingFormTest, TypeItemStepsForwardOrBackWithShiftOrAPendingKey) {
  ASSERT_TRUE(StandardAsKnown());
  Select(20, 2);
  Form->TypeItemClick(Form->TypeItem.Action);
  EXPECT_EQ(std::tie(Form->TypeItem.Tag, Form->VariantItem.Tag), std::make_tuple(20, 3));
  Shift = true;
  Form->TypeItemClick(Form->TypeItem.Action);
  EXPECT_EQ(std::tie(Form->TypeItem.Tag, Form->VariantItem.Tag), std::make_tuple(20, 2));
  Shift = false;
  Form->Tag = -1;
  Form->TypeItemClick(Form.get());
  EXPECT_EQ(std::tie(Form->TypeItem.Tag, Form->VariantItem.Tag), std::make_tuple(19, 1));
  EXPECT_EQ(Form->Tag, 0);
  EXPECT_EQ(Calls, (std::vector<BuildCall>{{170, 3, true}, {170, 2, true}, {165, 1, true}}));
  EXPECT_TRUE(Form->DrawTimerEnabled());
}

TEST_F(RecordingFormTest, LeavingTheGridShowsTheSelectionBeforeIt) {
  ASSERT_TRUE(StandardAsKnown());
  Select(20, 3);
  Form->SummaryItemClick();
  EXPECT_EQ(Form->SummaryItem.Tag, 1);
  EXPECT_FALSE(Form->DrawTimerEnabled());
  Calls.clear();
  Form->TypeItemClick(Form->TypeItem.Action);
  EXPECT_EQ(std::tie(Form->TypeItem.Tag, Form->VariantItem.Tag), std::make_tuple(20, 3));
  EXPECT_EQ(Form->SummaryItem.Tag, 0);
  EXPECT_EQ(Calls, (std::vector<BuildCall>{{170, 3, true}}));
  EXPECT_TRUE(Form->DrawTimerEnabled());
}

QAction* CollectionItem(const TMainForm& Form, const std::string& Key) {
  for (QAction* item : Form.SummaryItems)
    if (item->objectName().toStdString() == "Summary_" + Key + "_Item") return item;
  return nullptr;
}

// Each way out of a newly chosen collection's grid shows an entry of that collection, its first
// variant, not the selection of the collection before: the language switch rebuilt Standard's entry
// 14 under Differenzial's 12 entries, and PageDown into Radlinien took the variant number along.
TEST_F(RecordingFormTest, WaysOutOfANewCollectionsGridShowItsFirstExample) {
  struct Way {
    const char* Name;
    std::function<void(TMainForm&)> Take;
  };
  const Way ways[] = {
      {"language item", [](TMainForm& F) { F.LanguageItemClick(); }},
      {"PageDown", [](TMainForm& F) { F.FormKeyUp(Qt::Key_PageDown, {}); }},
      {"PageUp", [](TMainForm& F) { F.FormKeyUp(Qt::Key_PageUp, {}); }},
      {"Gearbox item", [](TMainForm& F) { F.TypeItem.Action->trigger(); }},
      {"Summary left with Escape, then the language item", [](TMainForm& F) {
         F.SummaryMenu->popup(QPoint(0, 0));
         ASSERT_TRUE(QTest::qWaitForWindowExposed(F.SummaryMenu));
         QTest::keyClick(F.SummaryMenu, Qt::Key_Escape);
         ASSERT_TRUE(QTest::qWaitFor([&F] { return !F.SummaryMenu->isVisible(); }));
         ASSERT_EQ(F.SummaryItem.Tag, 1);
         F.LanguageItemClick();
       }},
  };
  struct Change {
    int Cell;               // Standard's cell picked before, or 0 for the first show's example
    const char* Collection;
    int Id, Variant;        // the collection's first example
  };
  const Change changes[] = {{14, "Differenzial", 440, 1}, {0, "Radlinien", 520, 2}};
  for (const Change& change : changes) {
    for (const Way& way : ways) {
      SCOPED_TRACE(testing::Message() << change.Cell << " → " << change.Collection << ", " << way.Name);
      Form.reset();
      Form = Make({});
      Form->Builder = [this](int Id, int Variant, bool Reset) {
        Calls.push_back({Id, Variant, Reset});
        BuildGearbox(Id, Variant, Reset);
      };
      Form->FormShow(Form.get());
      if (change.Cell > 0) {
        Form->GearboxMenuItemClick(CollectionItem(*Form, "Standard"));
        const SummaryCellRect cell = SummaryCell(change.Cell, SummaryGridFor(CatalogueCount), 700, 700);
        Form->DrawSummary(cell.Left + cell.Width / 2, cell.Top + cell.Height / 2);
        Form->MainImageClick();
        ASSERT_EQ(Form->TypeItem.Tag, change.Cell);
      }
      Form->GearboxMenuItemClick(CollectionItem(*Form, change.Collection));
      ASSERT_EQ(CurrentMode.Key, change.Collection);
      Calls.clear();
      way.Take(*Form);
      EXPECT_EQ(Form->SummaryItem.Tag, 0);
      EXPECT_TRUE(Form->DrawTimerEnabled());
      EXPECT_EQ(std::tie(Form->TypeItem.Tag, Form->VariantItem.Tag), std::make_tuple(1, change.Variant));
      ASSERT_FALSE(Calls.empty());
      EXPECT_EQ(std::tie(Calls.back().Id, Calls.back().Variant), std::make_tuple(change.Id, change.Variant));
    }
  }
}

// [SECTION] The tick

TEST_F(MainFormTest, TickDrawsThenAdvancesWithCoupling) {
  ResetModel(true);
  const int a = AddGear(20), b = AddGear(30, 40, a), c = AddGear(12, 30, b);
  Gears[a].OrbitSpeed = 0.2;
  Gears[a].RelativeSpeed = 1.0;
  Gears[a].SpinAngle = 0.4;
  Gears[b].OrbitSpeed = 0.5;
  Gears[b].RelativeSpeed = -0.25;
  Gears[b].CouplingDriver = a;
  Gears[b].OrbitCouplingGain = 0.3;
  Gears[b].SpinCouplingGain = 2.0;
  Gears[c].RelativeSpeed = 0.1;
  Gears[c].SpinAngle = 1.0;
  Gears[c].CouplingDriver = b;  // a driver that is itself coupled, earlier in the order
  Gears[c].OrbitCouplingGain = 0.7;
  Gears[c].SpinCouplingGain = -1.5;
  CouplingActive = false;  // only this tick's drawing can set it
  Form->AngleStep = 0.01;
  Form->SummaryItem.Tag = 1;
  Form->MainImage->Picture().fill(Qt::magenta);

  const GearDat A = Gears[a], B = Gears[b], C = Gears[c];
  Form->DrawTimerTimer();

  const double s = 0.01;
  const double aOrbit = A.OrbitAngle + 0.2 * s, aSpin = A.SpinAngle + 1.2 * s;
  double bOrbit = B.OrbitAngle + 0.5 * s, bSpin = B.SpinAngle + 0.25 * s;
  bOrbit += 0.3 * (std::sin(aOrbit) - std::sin(aOrbit - 0.2 * s));
  bSpin += 2.0 * (std::sin(aSpin) - std::sin(aSpin - 1.2 * s));
  double cOrbit = C.OrbitAngle, cSpin = C.SpinAngle + 0.1 * s;
  cOrbit += 0.7 * (std::sin(bOrbit) - std::sin(bOrbit - 0.5 * s));
  cSpin += -1.5 * (std::sin(bSpin) - std::sin(bSpin - 0.25 * s));

  EXPECT_TRUE(CouplingActive);
  EXPECT_NEAR(Gears[a].OrbitAngle, aOrbit, 1e-15);
  EXPECT_NEAR(Gears[a].SpinAngle, aSpin, 1e-15);
  EXPECT_NEAR(Gears[b].OrbitAngle, bOrbit, 1e-15);
  EXPECT_NEAR(Gears[b].SpinAngle, bSpin, 1e-15);
  EXPECT_NEAR(Gears[c].OrbitAngle, cOrbit, 1e-15);
  EXPECT_NEAR(Gears[c].SpinAngle, cSpin, 1e-15);
  EXPECT_EQ(Form->SummaryItem.Tag, 0);
  EXPECT_NE(Form->MainImage->Picture().pixel(5, 5), QColor(Qt::magenta).rgb());
}

TEST_F(MainFormTest, TickIgnoresACouplingDriverOutOfRange) {
  ResetModel(true);
  const int a = AddGear(20);
  Gears[a].RelativeSpeed = 1.0;
  for (const int driver : {-2, 7, 70, 99, 1000}) {  // 7: beyond the six gears
    const int k = AddGear(10, 30, a);
    Gears[k].CouplingDriver = driver;
    Gears[k].OrbitSpeed = 0.5;
    Gears[k].OrbitCouplingGain = 1.0;
    Gears[k].SpinCouplingGain = 1.0;
  }
  Gears[70].SpinAngle = 1.0;  // a record beyond the count, still holding an angle
  Gears[70].OrbitAngle = 2.0;
  Form->AngleStep = 0.02;
  Form->DrawTimerTimer();
  for (int k = 2; k <= GearCount; ++k) {
    SCOPED_TRACE(Gears[k].CouplingDriver);
    EXPECT_DOUBLE_EQ(Gears[k].OrbitAngle, 0.5 * 0.02);
    EXPECT_DOUBLE_EQ(Gears[k].SpinAngle, 0.5 * 0.02);
  }
}

// [SECTION] Menu state and switches

TEST_F(MainFormTest, UpdateMenuStateTable) {
  struct Case {
    const char* Name;
    bool Summary, SliderUsed, Carrier, CarrierGear, Numbered, Named, Models;
    int Entries;
    // Expected
    bool Slider, Type, ThreeD, CarrierOn, NumberOn, NamesOn, Direction, Hints;
  };
  const Case cases[] = {
      {"running, all there", false, true, true, false, true, true, true, 49,
       true, true, true, true, true, true, true, false},
      {"summary", true, true, true, false, true, true, true, 49,
       false, true, true, false, false, false, false, true},
      {"empty model", false, false, false, false, false, false, true, 49,
       false, true, true, false, false, false, true, false},
      {"carrier gear only", false, false, false, true, false, false, true, 49,
       false, true, true, true, false, false, true, false},
      {"one entry, no 3D models", false, false, false, false, false, false, false, 1,
       false, false, false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetModel(true);
    if (c.Carrier) CarrierCount = 1;
    if (c.CarrierGear) Gears[AddGear(10)].IsCarrierGear = true;
    if (c.Numbered) AddGear(20);
    if (c.Named) Gears[AddGear(30)].NumberColor = 0x000080;  // named, but no number of its own
    if (!c.Numbered) for (int k = 1; k <= GearCount; ++k) Gears[k].NumberColor = Gears[k].SecondColor;
    if (!c.Named) for (int k = 1; k <= GearCount; ++k) Gears[k].Name.clear();
    TrackBarUsed = c.SliderUsed;
    CatalogueCount = c.Entries;
    const int models = ModelSequence.Count;
    if (!c.Models) ModelSequence.Count = 0;
    if (c.Models && ModelSequence.Count == 0) ModelSequence.Count = 1;
    Form->SummaryItem.Tag = c.Summary ? 1 : 0;
    Form->UpdateMenuState();
    ModelSequence.Count = models;
    EXPECT_EQ(!Form->TrackBar->isHidden(), c.Slider);
    EXPECT_EQ(Form->TypeItem.Action->isEnabled(), c.Type);
    EXPECT_EQ(Form->MenuItem3D.Action->isEnabled(), c.ThreeD);
    EXPECT_EQ(Form->CarrierItem.Action->isEnabled(), c.CarrierOn);
    EXPECT_EQ(Form->NumberItem.Action->isEnabled(), c.NumberOn);
    EXPECT_EQ(Form->GearNamesItem.Action->isEnabled(), c.NamesOn);
    EXPECT_EQ(Form->SgnRotationItem.Action->isEnabled(), c.Direction);
    EXPECT_EQ(Form->MainImage->ShowHint(), c.Hints);
  }
}

TEST_F(MainFormTest, UpdateMenuStateDropsNamesWhenNumbersAreOnToo) {
  Form->NumberItem.Tag = 1;
  Form->GearNamesItem.Tag = 1;
  Form->UpdateMenuState();
  EXPECT_EQ(Form->NumberItem.Tag, 1);
  EXPECT_EQ(Form->GearNamesItem.Tag, 0);
}

TEST_F(MainFormTest, ToothNumbersAndNamesExcludeEachOther) {
  EXPECT_EQ(Form->CarrierItem.Tag, 1);
  EXPECT_EQ(Form->NumberItem.Tag, 0);
  EXPECT_EQ(Form->GearNamesItem.Tag, 0);
  Form->GearNamesItemClick();
  EXPECT_EQ(std::tie(Form->NumberItem.Tag, Form->GearNamesItem.Tag), std::make_tuple(0, 1));
  Form->NumberItemClick();
  EXPECT_EQ(std::tie(Form->NumberItem.Tag, Form->GearNamesItem.Tag), std::make_tuple(1, 0));
  Form->GearNamesItemClick();
  EXPECT_EQ(std::tie(Form->NumberItem.Tag, Form->GearNamesItem.Tag), std::make_tuple(0, 1));
  Form->GearNamesItemClick();
  EXPECT_EQ(std::tie(Form->NumberItem.Tag, Form->GearNamesItem.Tag), std::make_tuple(0, 0));
  Form->CarrierItemClick();
  EXPECT_EQ(Form->CarrierItem.Tag, 0);
  Form->CarrierItemClick();
  EXPECT_EQ(Form->CarrierItem.Tag, 1);
}

TEST_F(MainFormTest, SwitchRedrawsAtOnceOnlyWhileStopped) {
  const QRgb magenta = QColor(Qt::magenta).rgb();
  Form->SetDrawTimerEnabled(true);
  Form->MainImage->Picture().fill(magenta);
  Form->CarrierItemClick();
  EXPECT_EQ(Form->MainImage->Picture().pixel(5, 5), magenta);
  Form->SetDrawTimerEnabled(false);
  Form->CarrierItemClick();
  EXPECT_NE(Form->MainImage->Picture().pixel(5, 5), magenta);
}

TEST_F(RecordingFormTest, ReversingTwiceRestoresSpeedAndStepExactly) {
  Form->FormShow(Form.get());
  Form->AngleStep = 0.1 / 3;  // a step with a long binary fraction
  SpeedFactor = 1.7;
  RebuildOnDirection = false;
  Calls.clear();
  Form->SgnRotationItemClick();
  EXPECT_EQ(SpeedFactor, -1.7);
  EXPECT_EQ(Form->AngleStep, -0.1 / 3);
  Form->SgnRotationItemClick();
  EXPECT_EQ(SpeedFactor, 1.7);
  EXPECT_EQ(Form->AngleStep, 0.1 / 3);
  EXPECT_TRUE(Calls.empty());
}

TEST_F(RecordingFormTest, ReversingRebuildsInPlaceWhenTheExampleAsksForIt) {
  Definition = TurningPair;
  Form->FormShow(Form.get());
  Form->MainImageClick();
  Calls.clear();
  Gears[1].SpinAngle = 0.75;
  Form->SgnRotationItemClick();
  EXPECT_EQ(Calls, (std::vector<BuildCall>{{Catalogue[2].ExampleId, 2, false}}));
  EXPECT_EQ(Gears[1].SpinAngle, 0.75);
  EXPECT_TRUE(Form->DrawTimerEnabled());
  EXPECT_EQ(SpeedFactor, -1.0);
  Form->DrawTimerTimer();
  EXPECT_DOUBLE_EQ(Gears[1].SpinAngle, 0.75 - 2 * Pi / 1000);
}

// [SECTION] Picture click, language, slider

TEST_F(MainFormTest, ClickOnThePictureStartsAndStops) {
  Form->FormShow(Form.get());
  ASSERT_TRUE(Form->DrawTimerEnabled());
  Form->MainImageClick();
  EXPECT_FALSE(Form->DrawTimerEnabled());
  Form->MainImageMouseDown(Qt::MiddleButton, 10, 10);
  EXPECT_TRUE(Form->DrawTimerEnabled());
  Form->MainImageMouseDown(Qt::LeftButton, 10, 10);  // the left button acts on release only
  EXPECT_TRUE(Form->DrawTimerEnabled());
}

std::vector<QString> AllCaptions(const TMainForm& Form) {
  std::vector<QString> captions{Form.windowTitle()};
  for (const QAction* action : Form.MainMenu->actions()) captions.push_back(action->text());
  for (const QAction* action : Form.SummaryItems) captions.push_back(action->text());
  return captions;
}

TEST_F(RecordingFormTest, LanguageSwitchedTwiceKeepsCaptionsAndAngles) {
  Definition = TurningPair;
  Form->FormShow(Form.get());
  for (int t = 0; t < 25; ++t) Form->DrawTimerTimer();
  Form->MainImageClick();  // stopped: the switch starts the animation again
  ASSERT_GT(GearCount, 0);
  std::vector<std::pair<double, double>> angles;
  for (int k = 1; k <= GearCount; ++k) angles.emplace_back(Gears[k].OrbitAngle, Gears[k].SpinAngle);
  ASSERT_TRUE(std::any_of(angles.begin(), angles.end(),
                          [](const auto& a) { return a.first != 0 || a.second != 0; }));
  const std::vector<QString> german = AllCaptions(*Form);
  Calls.clear();

  Form->LanguageItemClick();
  EXPECT_EQ(Language, "en");
  EXPECT_EQ(Form->TypeItem.Action->text(), "&Gearbox");
  EXPECT_EQ(Form->NumberItem.Action->text(), "Number of &teeth");
  EXPECT_EQ(Form->LanguageItem.Action->text(), "&Language (De)");
  EXPECT_EQ(Form->InfoItem.Action->text(), "&About");
  EXPECT_EQ(Form->SummaryItems[2]->text(), "Acbar gearbox");
  EXPECT_EQ(Form->windowTitle(), " Tavrix - Planetary gear trains in motion");
  EXPECT_TRUE(Form->DrawTimerEnabled());

  Form->LanguageItemClick();
  EXPECT_EQ(Language, "de");
  EXPECT_EQ(AllCaptions(*Form), german);
  EXPECT_EQ(Form->SummaryItem.Action->text(), QString::fromUtf8("&Übersicht"));
  EXPECT_EQ(Form->InfoItem.Action->text(), QString::fromUtf8("&Über..."));
  EXPECT_EQ(Form->LanguageItem.Action->text(), "Sprache (&English)");

  const BuildCall again{Catalogue[2].ExampleId, 2, false};
  EXPECT_EQ(Calls, (std::vector<BuildCall>{again, again}));
  for (int k = 1; k <= GearCount; ++k) {
    EXPECT_EQ(Gears[k].OrbitAngle, angles[k - 1].first);
    EXPECT_EQ(Gears[k].SpinAngle, angles[k - 1].second);
  }
}

TEST_F(RecordingFormTest, BuildersSliderWritesStartNoSecondBuild) {
  Form->FormShow(Form.get());
  Form->Builder = [this](int Id, int Variant, bool Reset) {
    Calls.push_back({Id, Variant, Reset});
    BuildGearbox(Id, Variant, Reset);
    MainForm->SetTrackBarMin(2);  // moves the position up into the range
    MainForm->SetTrackBarMax(6);
    MainForm->SetTrackBarPosition(99);
  };
  Calls.clear();
  Form->TrackBar->setValue(15);  // the user's move
  EXPECT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].Reset, false);
  EXPECT_EQ(Form->TrackBar->value(), 6);
  Calls.clear();
  Form->TypeItemClick(Form->TypeItem.Action);
  EXPECT_EQ(Calls.size(), 1u);
}

TEST_F(MainFormTest, SliderWritesKeepTheRangeWholeAndThePositionInIt) {
  MainForm->SetTrackBarMin(0);
  MainForm->SetTrackBarMax(3);
  MainForm->SetTrackBarPosition(2);
  MainForm->SetTrackBarMin(5);
  EXPECT_EQ(MainForm->TrackBarMax(), 5);
  EXPECT_EQ(MainForm->TrackBarPosition(), 5);
  MainForm->SetTrackBarMax(10);
  EXPECT_EQ(std::make_pair(MainForm->TrackBarMin(), MainForm->TrackBarMax()), std::make_pair(5, 10));
  MainForm->SetTrackBarMax(1);
  EXPECT_EQ(std::make_pair(MainForm->TrackBarMin(), MainForm->TrackBarMax()), std::make_pair(1, 1));
  EXPECT_EQ(MainForm->TrackBarPosition(), 1);
}

}  // namespace
}  // namespace tavrix::test::MainFormTestFile
