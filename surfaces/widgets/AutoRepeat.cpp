#include "surfaces/widgets/AutoRepeat.h"

#include <QGuiApplication>

#if defined(TONEWELL_XCB_XKB) && QT_CONFIG(xcb)
// The XKB header names a structure member "explicit", a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#endif

namespace tonewell {

void RequestDetectableAutoRepeat() {
#if defined(TONEWELL_XCB_XKB) && QT_CONFIG(xcb)
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // The flag belongs to the connection that asks, so it is asked on Qt's own: the one the
  // window's key events come through. Qt's offscreen platform answers as X11 without one.
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
  if (xkb == nullptr || xkb->present == 0) return;
  const auto cookie = xcb_xkb_per_client_flags_unchecked(
      connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
      XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0);
  // Nothing waits for the answer, so start-up does not wait for a round trip.
  xcb_discard_reply(connection, cookie.sequence);
  xcb_flush(connection);
#endif
}

}  // namespace tonewell
