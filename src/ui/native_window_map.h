#pragma once

class QWidget;

namespace tavrin {

// Maps and unmaps a top-level window of the X11 session directly on Qt's own connection. Qt's
// show waits for two round trips to the X server per window, which makes hundreds of on-screen
// buttons appearing at one front-window change take most of a second; these calls wait for none.
// Qt still takes the window as visible while it is unmapped here: it learns the map state from
// the server (the window is exposed or not), as it does for any window.
namespace native_window_map {

// Whether the widget's window can be mapped so: an X11 session and a native window.
bool available(const QWidget& window);
void set_mapped(QWidget& window, bool mapped);

}  // namespace native_window_map
}  // namespace tavrin
