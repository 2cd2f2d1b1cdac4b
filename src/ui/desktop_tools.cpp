/*
 * Wires the mouse position and field finder logic to their windows and to whatever desktop
 * services exist; a missing tracker gives the mouse logic no record, and missing application
 * controls fall back to the empty NoApplications.
 */
#include "ui/desktop_tools.h"

namespace tavrin {

DesktopTools::DesktopTools(EventLoop& loop, const SettingsModel& settings, MessageBox& messages,
                           DesktopToolServices services)
    : settings_(settings),
      mouse_logic_(loop, mouse_window_, services.mouse,
                   services.tracker ? &services.tracker->record() : nullptr),
      finder_logic_(loop, finder_window_, services.front, services.tracker,
                    services.applications ? *services.applications : no_applications_,
                    services.clipboard, messages) {
  finder_window_.connect_logic(finder_logic_);
}

void DesktopTools::open_finder() {
  finder_logic_.open(settings_.get(&ProgramSection::field_button));
}

}  // namespace tavrin
