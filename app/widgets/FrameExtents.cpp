#include "app/widgets/FrameExtents.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(TONEWELL_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>
#endif

namespace tonewell {

#if defined(TONEWELL_XCB) && QT_CONFIG(xcb)
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Take(T* reply) {
  return Reply<T>(reply, &std::free);
}

struct Atoms {
  xcb_atom_t supported = XCB_ATOM_NONE;
  xcb_atom_t wmCheck = XCB_ATOM_NONE;
  xcb_atom_t request = XCB_ATOM_NONE;
  xcb_atom_t extents = XCB_ATOM_NONE;
};

Atoms InternAtoms(xcb_connection_t* connection) {
  const char* const names[] = {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK",
                               "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
  xcb_intern_atom_cookie_t cookies[std::size(names)];
  // All asked at once, so that they cost one round trip.
  for (std::size_t i = 0; i < std::size(names); ++i) {
    cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
  }
  xcb_atom_t atoms[std::size(names)];
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const auto reply = Take(xcb_intern_atom_reply(connection, cookies[i], nullptr));
    atoms[i] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  return {atoms[0], atoms[1], atoms[2], atoms[3]};
}

// A property of 32-bit values, or nothing when the window has none of that type.
std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_get_property_cookie_t cookie,
                                  xcb_atom_t type) {
  // An error (the window is gone) is taken here, so that it does not reach Qt as one of its own.
  xcb_generic_error_t* error = nullptr;
  const auto reply = Take(xcb_get_property_reply(connection, cookie, &error));
  std::free(error);
  if (reply == nullptr || reply->type != type || reply->format != 32) return {};
  const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t property, xcb_atom_t type, std::uint32_t count) {
  return xcb_get_property(connection, 0, window, property, type, 0, count);
}

// Whether a window manager runs that answers the question: it names a window of its own on
// the root window, that window names itself (so the name is not left over from one that
// has ended), and the question is among those it lists as supported.
bool AnswersFrameQuestion(xcb_connection_t* connection, xcb_window_t root, const Atoms& atoms) {
  const auto checkCookie = AskProperty(connection, root, atoms.wmCheck, XCB_ATOM_WINDOW, 1);
  const auto supportedCookie = AskProperty(connection, root, atoms.supported, XCB_ATOM_ATOM, 4096);
  const std::vector<std::uint32_t> check = Values(connection, checkCookie, XCB_ATOM_WINDOW);
  const std::vector<std::uint32_t> supported = Values(connection, supportedCookie, XCB_ATOM_ATOM);
  if (check.size() != 1) return false;
  const std::vector<std::uint32_t> itself = Values(
      connection, AskProperty(connection, check[0], atoms.wmCheck, XCB_ATOM_WINDOW, 1), XCB_ATOM_WINDOW);
  return itself == check &&
         std::find(supported.begin(), supported.end(), atoms.request) != supported.end();
}

}  // namespace

std::optional<QMargins> AskFrameMargins(QWidget* window, std::chrono::milliseconds within) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Qt's offscreen platform answers as X11 without a connection.
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const auto geometry = Take(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
  if (geometry == nullptr) return std::nullopt;
  const Atoms atoms = InternAtoms(connection);
  if (atoms.request == XCB_ATOM_NONE || !AnswersFrameQuestion(connection, geometry->root, atoms)) {
    return std::nullopt;
  }

  xcb_client_message_event_t question{};
  question.response_type = XCB_CLIENT_MESSAGE;
  question.format = 32;
  question.window = id;
  question.type = atoms.request;
  xcb_send_event(connection, 0, geometry->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&question));
  xcb_flush(connection);

  // The window manager answers by setting the frame's widths on the window: left, right,
  // top, bottom, in the server's pixels.
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (true) {
    const std::vector<std::uint32_t> extents = Values(
        connection, AskProperty(connection, id, atoms.extents, XCB_ATOM_CARDINAL, 4), XCB_ATOM_CARDINAL);
    if (extents.size() == 4) {
      const qreal ratio = window->devicePixelRatioF();
      const auto scaled = [ratio](std::uint32_t pixels) {
        return static_cast<int>(std::lround(pixels / ratio));
      };
      return QMargins(scaled(extents[0]), scaled(extents[2]), scaled(extents[1]), scaled(extents[3]));
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

#else

std::optional<QMargins> AskFrameMargins(QWidget*, std::chrono::milliseconds) { return std::nullopt; }

#endif

}  // namespace tonewell
