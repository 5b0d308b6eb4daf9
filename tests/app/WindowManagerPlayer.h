// Plays the window manager's part under an X server that runs none (as xvfb-run does): the focus
// given to a window at a click on it, and windows placed below a title bar as a frame places them,
// on a whole screen or on a work area.
// Both go through connections of their own, so the program learns of them only from the window
// system, as it does from a real window manager.
#pragma once

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <xcb/xcb.h>

namespace tavrix::test {

inline xcb_window_t NativeWindow(const QWidget& Window) {
  return static_cast<xcb_window_t>(Window.window()->winId());
}

// Gives Window the keyboard focus as a window manager does at a click on it, stamped with the time
// of an event that the program sees as well (the click's, for a window manager): the window system
// ignores a focus request older than the last focus change, and the program asks with the times it
// has seen. False when the window system refused.
inline bool FocusAsWindowManager(const QWidget& Window) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const xcb_window_t id = NativeWindow(Window);
  constexpr std::string_view kMark = "TAVRIX_CLICK";
  xcb_intern_atom_reply_t* mark =
      xcb_connection_has_error(connection) == 0
          ? xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, kMark.size(), kMark.data()), nullptr)
          : nullptr;
  bool done = false;
  if (mark != nullptr) {
    // A property change on the window: this connection and the program both see its time.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &events);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, mark->atom, XCB_ATOM_CARDINAL, 32, 0, nullptr);
    xcb_flush(connection);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
      const auto* notice = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      const bool seen = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && notice->atom == mark->atom;
      if (seen) time = notice->time;
      std::free(event);
      if (seen) break;
    }
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, id, time));
    done = error == nullptr && time != XCB_CURRENT_TIME;
    std::free(error);
  }
  std::free(mark);
  xcb_disconnect(connection);
  return done;
}

// While it lives, the window manager of the display: it maps each window the program shows, and a
// window that asks to be placed by its frame's corner (the gravity of ICCCM, north-west unless the
// window says otherwise) comes TitleHeight pixels lower, below the title bar of a frame. It draws
// no frame. Unless ReportsFrame, the program sees no frame margins, as before a real one has
// framed a window; with it, the manager says it reports frames (_NET_SUPPORTED) and gives each
// window its frame as _NET_FRAME_EXTENTS before mapping it, as a real one does. Given a work area,
// as a smaller screen's or one with a panel, it reports frames, a grip of GripHeight pixels below a
// window that can be resized, and the work area as _NET_WORKAREA; a window that names no place
// (ICCCM's user or program position) it places, as a manager may, by its own size alone at the
// work area's lower right corner, so that its title bar pushes it partly off. It acts in Serve
// only, which a test calls while it waits.
class TitleBarWindowManager {
 public:
  explicit TitleBarWindowManager(int TitleHeight, bool ReportsFrame = false)
      : Title(TitleHeight), Reports(ReportsFrame) {
    Start();
  }
  TitleBarWindowManager(int TitleHeight, int GripHeight, const QRect& WorkArea)
      : Title(TitleHeight), Grip(GripHeight), Reports(true), Work(WorkArea) {
    Start();
  }
  ~TitleBarWindowManager() {
    // The display outlives the manager: the next test's windows meet no claim of a frame and the
    // whole screen again.
    if (Running && Reports) xcb_delete_property(Connection, Root, Supported);
    if (Running && Work) xcb_delete_property(Connection, Root, Area);
    // A disconnect drops the requests still in the buffer; a round trip has the server carry them out.
    if (Running) std::free(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
    xcb_disconnect(Connection);
  }
  TitleBarWindowManager(const TitleBarWindowManager&) = delete;
  TitleBarWindowManager& operator=(const TitleBarWindowManager&) = delete;

  bool Started() const { return Running; }

  // Handles the requests that wait: a window to map, a window to move or resize.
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

  // Where the screen shows Window's own area (its frame not included).
  QRect ScreenRect(const QWidget& Window) const {
    const xcb_window_t id = NativeWindow(Window);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, id), nullptr);
    xcb_translate_coordinates_reply_t* place =
        xcb_translate_coordinates_reply(Connection, xcb_translate_coordinates(Connection, id, Root, 0, 0), nullptr);
    QRect rect;
    if (size != nullptr && place != nullptr) rect = QRect(place->dst_x, place->dst_y, size->width, size->height);
    std::free(size);
    std::free(place);
    return rect;
  }

  // Where the screen shows Window with its frame, as the window system has it; empty while the
  // window is not mapped.
  QRect FrameRect(const QWidget& Window) const {
    const xcb_window_t id = NativeWindow(Window);
    xcb_get_window_attributes_reply_t* shown =
        xcb_get_window_attributes_reply(Connection, xcb_get_window_attributes(Connection, id), nullptr);
    QRect rect;
    if (shown != nullptr && shown->map_state == XCB_MAP_STATE_VIEWABLE) {
      rect = ScreenRect(Window);
      if (rect.isValid()) rect.adjust(0, -Title, 0, GripOf(id));
    }
    std::free(shown);
    return rect;
  }

 private:
  struct Hints {
    bool Placed = false;     // the window names its place
    bool ByFrame = true;     // that place is its frame's corner: every gravity but the static one
    bool Resizable = true;   // its least and largest sizes differ
  };

  void Start() {
    Connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(Connection) != 0) return;
    Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    // Refused while another window manager runs.
    xcb_generic_error_t* error = xcb_request_check(
        Connection, xcb_change_window_attributes_checked(Connection, Root, XCB_CW_EVENT_MASK, &events));
    Running = error == nullptr;
    std::free(error);
    if (!Running || !Reports) return;
    Supported = Atom("_NET_SUPPORTED");
    Extents = Atom("_NET_FRAME_EXTENTS");
    if (Work) Area = Atom("_NET_WORKAREA");
    const xcb_atom_t supported[] = {Extents, Area};
    xcb_change_property(Connection, XCB_PROP_MODE_REPLACE, Root, Supported, XCB_ATOM_ATOM, 32, Work ? 2 : 1,
                        supported);
    if (Work) {
      const std::uint32_t area[] = {std::uint32_t(Work->x()), std::uint32_t(Work->y()), std::uint32_t(Work->width()),
                                    std::uint32_t(Work->height())};
      xcb_change_property(Connection, XCB_PROP_MODE_REPLACE, Root, Area, XCB_ATOM_CARDINAL, 32, 4, area);
    }
    xcb_flush(Connection);
  }

  // From WM_NORMAL_HINTS (ICCCM 4.1.2.3).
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

  int GripOf(xcb_window_t Window) const { return Grip != 0 && HintsOf(Window).Resizable ? Grip : 0; }

  void Map(xcb_window_t Window) {
    if (Reports) {
      const std::uint32_t extents[] = {0, 0, std::uint32_t(Title), std::uint32_t(GripOf(Window))};  // left, right, top, bottom
      xcb_change_property(Connection, XCB_PROP_MODE_REPLACE, Window, Extents, XCB_ATOM_CARDINAL, 32, 4, extents);
    }
    const Hints hints = HintsOf(Window);
    // On a work area every window is placed, if only where it stands.
    if (hints.ByFrame || Work) {
      xcb_get_geometry_reply_t* at =
          xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, Window), nullptr);
      if (at != nullptr) {
        std::int32_t place[2] = {at->x, at->y + (hints.ByFrame ? Title : 0)};
        if (Work && !hints.Placed) {
          place[0] = Work->x() + Work->width() - at->width;
          place[1] = Work->y() + Work->height() - at->height + Title;
        }
        xcb_configure_window(Connection, Window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
      }
      std::free(at);
    }
    xcb_map_window(Connection, Window);
  }

  // Granted as asked; once frames are reported, a place asked by the frame's corner puts the
  // window below the title bar, as at its mapping.
  void Configure(const xcb_configure_request_event_t& Request) {
    const bool byFrame = Reports && (Request.value_mask & XCB_CONFIG_WINDOW_Y) != 0 && HintsOf(Request.window).ByFrame;
    const int below = byFrame ? Title : 0;
    const std::uint32_t all[] = {
        static_cast<std::uint32_t>(Request.x),     static_cast<std::uint32_t>(Request.y + below),
        Request.width,                            Request.height,
        Request.border_width,                     Request.sibling,
        Request.stack_mode};
    constexpr std::uint16_t kFields[] = {XCB_CONFIG_WINDOW_X,      XCB_CONFIG_WINDOW_Y,
                                         XCB_CONFIG_WINDOW_WIDTH,  XCB_CONFIG_WINDOW_HEIGHT,
                                         XCB_CONFIG_WINDOW_BORDER_WIDTH, XCB_CONFIG_WINDOW_SIBLING,
                                         XCB_CONFIG_WINDOW_STACK_MODE};
    std::uint32_t values[7];
    int n = 0;
    for (int k = 0; k < 7; ++k)
      if ((Request.value_mask & kFields[k]) != 0) values[n++] = all[k];
    xcb_configure_window(Connection, Request.window, Request.value_mask, values);
  }

  int Title;                               // pixels
  int Grip = 0;                            // pixels, below a window that can be resized
  bool Reports;                            // publishes frame extents
  std::optional<QRect> Work;               // published as _NET_WORKAREA; places unplaced windows
  xcb_atom_t Supported = XCB_ATOM_NONE;    // _NET_SUPPORTED
  xcb_atom_t Extents = XCB_ATOM_NONE;      // _NET_FRAME_EXTENTS
  xcb_atom_t Area = XCB_ATOM_NONE;         // _NET_WORKAREA
  xcb_connection_t* Connection = nullptr;
  xcb_window_t Root = 0;
  bool Running = false;                    // holds the display's window management
};

}  // namespace tavrix::test
