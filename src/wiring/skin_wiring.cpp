/*
 * Builds skin controls on the desktop window, its logic and the tray icon, lends the skin to the
 * window logic, and takes it back on destruction.
 */
#include "wiring/skin_wiring.h"

namespace tavrin {

SkinWiring::SkinWiring(Application& app, LineCore& core, DesktopWindows& windows,
                       MessageBox& messages)
    : windows_(windows),
      controls_(windows.window(), app, windows.logic(),
                [&windows](const QIcon& icon) { windows.tray().set_icon(icon); }),
      skin_(app, controls_, core.trace, &messages) {
  windows_.logic().use_skin(&skin_);
}

SkinWiring::~SkinWiring() { windows_.logic().use_skin(nullptr); }

}  // namespace tavrin
