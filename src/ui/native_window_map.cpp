/*
 * Maps or unmaps a widget's native window straight through the XCB connection Qt uses. set_mapped
 * relies on what available tests: an X11 connection and a created top-level window.
 */
#include "ui/native_window_map.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>

namespace tavrin::native_window_map {

namespace {

xcb_connection_t* connection() {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

bool available(const QWidget& window) {
  return connection() != nullptr && window.testAttribute(Qt::WA_WState_Created) &&
         window.isWindow();
}

void set_mapped(QWidget& window, bool mapped) {
  xcb_connection_t* const c = connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  if (mapped) {
    xcb_map_window(c, id);
  } else {
    xcb_unmap_window(c, id);
  }
  // Sends the request at once instead of leaving it queued.
  xcb_flush(c);
}

}  // namespace tavrin::native_window_map
