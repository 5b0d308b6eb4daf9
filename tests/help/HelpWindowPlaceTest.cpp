// The help window keeps the reader's place when it is resized, and opens wholly on the screen of
// the program's main window where a window manager left to place it would put it partly off.
#include "help/HelpWindow.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest/QTest>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "help/HtmlHelpControl.h"
#include "helpfiles/HelpFileBuilder.h"
#include "model/plv_var.h"
#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HelpWindowPlaceTestFile {
namespace {

constexpr int kWaitMs = 120'000;  // for a state; only a fault waits it out

class HelpWindowPlaceTest : public ::testing::Test {
 protected:
  QTemporaryDir Scratch;
  const std::string SavedLanguage = Language;

  void SetUp() override {
    ASSERT_TRUE(Scratch.isValid());
    Language = "en";
  }
  void TearDown() override {
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
    Language = SavedLanguage;
  }

  // Writes a help file with Html as its page of context 10 and shows it.
  HelpWindow* Show(const std::string& Html) {
    const std::string file = Scratch.filePath(QStringLiteral("Built.chm")).toStdString();
    HelpFileContents contents;
    contents.Objects = {{"/html/page.htm", Html}};
    contents.Contexts = {{10, "html/page.htm"}};
    WriteHelpFile(file, contents);
    return HelpWindowOf(HtmlHelp(nullptr, file, HH_HELP_CONTEXT, 10));
  }
};

// [SECTION] The reader's place

// Resized while a long page is read in its middle, the window shows the same paragraph at the top,
// narrower, back and wider: Qt keeps the scroll bar's value, another paragraph at another width.
TEST_F(HelpWindowPlaceTest, AResizeKeepsTheParagraphAtTheTopOfTheView) {
  std::string page = "<html><body>";
  // Paragraphs of one to four sentences: their lines come out differently at every width.
  const std::string sentence = " Das Hohlrad steht, die Sonne treibt, der Steg nimmt ab; die Planeten rollen im Hohlrad ab.";
  for (int k = 0; k < 400; ++k) {
    page += "<p>Absatz " + std::to_string(k);
    for (int n = 0; n <= k % 4; ++n) page += sentence;
    page += "</p>";
  }
  HelpWindow* window = Show(page + "</body></html>");
  ASSERT_NE(window, nullptr);
  Settle(*window);
  HelpBrowser& browser = window->Browser();
  // "Absatz 150", of the paragraph whose line is at the top.
  const auto paragraphAtTop = [&browser] {
    return browser.cursorForPosition(QPoint(4, 4)).block().text().section(QLatin1Char(' '), 0, 1);
  };
  window->resize(760, window->height());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == 760; }, kWaitMs));
  // The reader's place: a paragraph's top at the top of the view.
  const QTextBlock block = browser.document()->findBlockByNumber(150);
  browser.verticalScrollBar()->setValue(int(browser.document()->documentLayout()->blockBoundingRect(block).top()));
  const QString before = paragraphAtTop();
  ASSERT_EQ(before.toStdString(), "Absatz 150");
  for (const int width : {300, 760, 1500, 300, 1500, 760}) {
    window->resize(width, window->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == width; }, kWaitMs)) << width;
    QApplication::processEvents();
    EXPECT_EQ(paragraphAtTop().toStdString(), before.toStdString()) << "at " << width << " px";
  }
}

// [SECTION] The window's place

// Plays a window manager under an X server that runs none (as xvfb-run does), on a screen whose
// work area is WorkArea, as a smaller screen's or one with a panel. A window that names its place
// (ICCCM's user or program position) gets it, by its frame's corner unless its gravity is static;
// one that names none it places, as a manager may, by its own size alone at the work area's
// lower right corner, and so its frame's title bar pushes it partly off. Frames are a title bar
// of Title pixels and, below a window that can be resized, a grip of Grip pixels, reported as
// _NET_FRAME_EXTENTS and drawn by nobody. It acts in Serve only, which the test calls while it
// waits.
class PlacingWindowManager {
 public:
  PlacingWindowManager(const QRect& WorkArea, int Title, int Grip) : Work(WorkArea), Title(Title), Grip(Grip) {
    Connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(Connection) != 0) return;
    Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_generic_error_t* error = xcb_request_check(
        Connection, xcb_change_window_attributes_checked(Connection, Root, XCB_CW_EVENT_MASK, &events));
    Running = error == nullptr;
    std::free(error);
    if (!Running) return;
    Supported = Atom("_NET_SUPPORTED");
    Extents = Atom("_NET_FRAME_EXTENTS");
    Area = Atom("_NET_WORKAREA");
    const xcb_atom_t supported[] = {Extents, Area};
    xcb_change_property(Connection, XCB_PROP_MODE_REPLACE, Root, Supported, XCB_ATOM_ATOM, 32, 2, supported);
    const std::uint32_t area[] = {std::uint32_t(Work.x()), std::uint32_t(Work.y()), std::uint32_t(Work.width()),
                                  std::uint32_t(Work.height())};
    xcb_change_property(Connection, XCB_PROP_MODE_REPLACE, Root, Area, XCB_ATOM_CARDINAL, 32, 4, area);
    xcb_flush(Connection);
  }
  ~PlacingWindowManager() {
    // The display outlives the manager: the next test's windows meet the whole screen again.
    if (Running) {
      xcb_delete_property(Connection, Root, Supported);
      xcb_delete_property(Connection, Root, Area);
    }
    xcb_disconnect(Connection);
  }
  PlacingWindowManager(const PlacingWindowManager&) = delete;
  PlacingWindowManager& operator=(const PlacingWindowManager&) = delete;

  bool Started() const { return Running; }

  void Serve() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(Connection)) {
      switch (event->response_type & 0x7F) {
        case XCB_MAP_REQUEST: Map(reinterpret_cast<const xcb_map_request_event_t*>(event)->window); break;
        case XCB_CONFIGURE_REQUEST: Configure(*reinterpret_cast<const xcb_configure_request_event_t*>(event)); break;
        default: break;
      }
      std::free(event);
    }
    xcb_flush(Connection);
  }

  // Where the screen shows Window with its frame, as the window system has it; empty while the
  // window is not mapped.
  QRect FrameRect(const QWidget& Window) const {
    const auto id = static_cast<xcb_window_t>(Window.winId());
    xcb_get_window_attributes_reply_t* shown =
        xcb_get_window_attributes_reply(Connection, xcb_get_window_attributes(Connection, id), nullptr);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, id), nullptr);
    xcb_translate_coordinates_reply_t* place =
        xcb_translate_coordinates_reply(Connection, xcb_translate_coordinates(Connection, id, Root, 0, 0), nullptr);
    QRect rect;
    if (shown != nullptr && shown->map_state == XCB_MAP_STATE_VIEWABLE && size != nullptr && place != nullptr)
      rect = QRect(place->dst_x, place->dst_y - Title, size->width, size->height + Title + GripOf(id));
    std::free(shown);
    std::free(size);
    std::free(place);
    return rect;
  }

 private:
  struct Hints {
    bool Placed = false;     // the window names its place
    bool ByFrame = true;     // that place is its frame's corner
    bool Resizable = true;   // its least and largest sizes differ
  };

  Hints HintsOf(xcb_window_t Window) const {
    constexpr std::uint32_t kUserPosition = 1u << 0, kProgramPosition = 1u << 2, kLeast = 1u << 4, kLargest = 1u << 5,
                            kGravityGiven = 1u << 9;
    // Fields of WM_SIZE_HINTS: min_width, min_height, max_width, max_height, win_gravity.
    constexpr int kLeastField = 5, kLargestField = 7, kGravityField = 17;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        Connection,
        xcb_get_property(Connection, 0, Window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr);
    Hints hints;
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 18 * 4) {
      const auto* fields = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
      hints.Placed = (fields[0] & (kUserPosition | kProgramPosition)) != 0;
      hints.ByFrame = (fields[0] & kGravityGiven) == 0 || fields[kGravityField] != XCB_GRAVITY_STATIC;
      hints.Resizable = (fields[0] & (kLeast | kLargest)) != (kLeast | kLargest) ||
                        fields[kLeastField] != fields[kLargestField] || fields[kLeastField + 1] != fields[kLargestField + 1];
    }
    std::free(reply);
    return hints;
  }

  xcb_atom_t Atom(std::string_view Name) const {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(Connection, xcb_intern_atom(Connection, 0, Name.size(), Name.data()), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
  }

  int GripOf(xcb_window_t Window) const { return HintsOf(Window).Resizable ? Grip : 0; }

  void Map(xcb_window_t Window) {
    const std::uint32_t extents[] = {0, 0, std::uint32_t(Title), std::uint32_t(GripOf(Window))};  // left, right, top, bottom
    xcb_change_property(Connection, XCB_PROP_MODE_REPLACE, Window, Extents, XCB_ATOM_CARDINAL, 32, 4, extents);
    xcb_get_geometry_reply_t* at = xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, Window), nullptr);
    if (at != nullptr) {
      const Hints hints = HintsOf(Window);
      std::int32_t place[2] = {at->x, at->y + (hints.ByFrame ? Title : 0)};
      if (!hints.Placed) {
        place[0] = Work.x() + Work.width() - at->width;
        place[1] = Work.y() + Work.height() - at->height + Title;
      }
      xcb_configure_window(Connection, Window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    }
    std::free(at);
    xcb_map_window(Connection, Window);
  }

  // Granted as asked, a place by the frame's corner below the title bar.
  void Configure(const xcb_configure_request_event_t& Request) {
    const bool byFrame = (Request.value_mask & XCB_CONFIG_WINDOW_Y) != 0 && HintsOf(Request.window).ByFrame;
    const std::uint32_t all[] = {std::uint32_t(Request.x),     std::uint32_t(Request.y + (byFrame ? Title : 0)),
                                 Request.width,                Request.height,
                                 Request.border_width,         Request.sibling,
                                 Request.stack_mode};
    constexpr std::uint16_t kFields[] = {XCB_CONFIG_WINDOW_X,          XCB_CONFIG_WINDOW_Y,       XCB_CONFIG_WINDOW_WIDTH,
                                         XCB_CONFIG_WINDOW_HEIGHT,     XCB_CONFIG_WINDOW_BORDER_WIDTH,
                                         XCB_CONFIG_WINDOW_SIBLING,    XCB_CONFIG_WINDOW_STACK_MODE};
    std::uint32_t values[7];
    int n = 0;
    for (int k = 0; k < 7; ++k)
      if ((Request.value_mask & kFields[k]) != 0) values[n++] = all[k];
    xcb_configure_window(Connection, Request.window, Request.value_mask, values);
  }

  QRect Work;
  int Title;
  int Grip;
  xcb_connection_t* Connection = nullptr;
  xcb_window_t Root = 0;
  xcb_atom_t Supported = XCB_ATOM_NONE, Extents = XCB_ATOM_NONE, Area = XCB_ATOM_NONE;
  bool Running = false;
};

// Screens from the smallest the program runs on to a large one, some with a panel that takes an
// edge; the main window fills the screen, or sits in a corner of a large one.
TEST_F(HelpWindowPlaceTest, TheHelpWindowOpensWhollyOnTheMainWindowsScreen) {
  const QRect display = QGuiApplication::primaryScreen()->geometry();
  struct Screen {
    QRect WorkArea;
    QRect Main;  // the main window's own area; empty: as large as the work area
  };
  const Screen screens[] = {
      {{0, 0, 800, 600}, {}},
      {{0, 30, 800, 570}, {}},
      {{0, 0, 1024, 768}, {}},
      {{0, 0, 1024, 768}, {700, 500, 300, 200}},
      {{48, 0, 1232, 800}, {}},
      {{0, 0, 1600, 1000}, {}},
      {{0, 0, 1600, 1000}, {10, 30, 500, 400}},
      {{0, 0, 1600, 1200}, {1200, 900, 380, 280}},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(QStringLiteral("work area %1,%2 %3×%4")
                     .arg(screen.WorkArea.x()).arg(screen.WorkArea.y()).arg(screen.WorkArea.width()).arg(screen.WorkArea.height())
                     .toStdString());
    ASSERT_TRUE(display.contains(screen.WorkArea)) << "the display is " << display.width() << "×" << display.height();
    constexpr int kTitle = 24, kGrip = 6;
    PlacingWindowManager manager(screen.WorkArea, kTitle, kGrip);
    ASSERT_TRUE(manager.Started());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::primaryScreen()->availableGeometry() == screen.WorkArea; }, kWaitMs));
    // The program's main window has a size of its own: no grip below it.
    QMainWindow main;
    const QRect inner = screen.Main.isEmpty() ? screen.WorkArea.adjusted(0, kTitle, 0, 0) : screen.Main;
    main.setFixedSize(inner.size());
    main.move(inner.topLeft() - QPoint(0, kTitle));
    main.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          manager.Serve();
          return manager.FrameRect(main).isValid() && main.frameGeometry() != main.geometry();
        },
        kWaitMs));
    HelpWindow* window = Show("<html><body><p>Gears</p></body></html>");
    ASSERT_NE(window, nullptr);
    QRect frame;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          manager.Serve();
          frame = manager.FrameRect(*window);
          // The program knows the frame the manager drew and asks for nothing else.
          return frame.isValid() && frame == window->frameGeometry();
        },
        kWaitMs));
    EXPECT_TRUE(screen.WorkArea.contains(frame))
        << "frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "×" << frame.height();
    // The window the program asked for, not one squeezed by its own place.
    EXPECT_GE(frame.width(), std::min(760, screen.WorkArea.width()));
    EXPECT_GE(frame.height(), std::min(560 + kTitle + kGrip, screen.WorkArea.height()));
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::primaryScreen()->availableGeometry() == display; }, kWaitMs));
}

}  // namespace
}  // namespace tavrix::test::HelpWindowPlaceTestFile
