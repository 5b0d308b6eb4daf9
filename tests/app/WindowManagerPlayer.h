// Plays the window manager's part under an X server that runs none (as xvfb-run does): the focus
// given to a window at a click on it. It goes through a connection of its own, so the program
// learns of it only from the window system, as it does from a real window manager.
#pragma once

#include <QWidget>
#include <cstdint>
#include <cstdlib>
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

}  // namespace tavrix::test
