/*
 * Fills the atom fields from a table of name and member pairs, interning all the names in a single
 * XInternAtoms call. Passing False makes the server create any atom it does not know yet.
 */
#include "platform/x11/x11_atoms.h"

#include <array>
#include <iterator>
#include <utility>

namespace tavrin {

X11Atoms::X11Atoms(Display* display) {
  const std::pair<const char*, Atom X11Atoms::*> kNamed[] = {
      {"_NET_ACTIVE_WINDOW", &X11Atoms::net_active_window},
      {"_NET_CLIENT_LIST", &X11Atoms::net_client_list},
      {"_NET_WM_NAME", &X11Atoms::net_wm_name},
      {"_NET_SUPPORTING_WM_CHECK", &X11Atoms::net_supporting_wm_check},
      {"_NET_WM_PID", &X11Atoms::net_wm_pid},
      {"_NET_FRAME_EXTENTS", &X11Atoms::net_frame_extents},
      {"UTF8_STRING", &X11Atoms::utf8_string},
      {"CLIPBOARD", &X11Atoms::clipboard},
      {"TARGETS", &X11Atoms::targets},
      {"TEXT", &X11Atoms::text},
      {"TAVRIN_SELECTION", &X11Atoms::transfer},
  };
  constexpr size_t kCount = std::size(kNamed);
  std::array<char*, kCount> names{};
  // XInternAtoms takes non-const char pointers, so the literal names are cast for the call.
  for (size_t i = 0; i < kCount; ++i) names[i] = const_cast<char*>(kNamed[i].first);
  std::array<Atom, kCount> atoms{};
  XInternAtoms(display, names.data(), static_cast<int>(kCount), False, atoms.data());
  // Each result is stored through its member pointer, so the table alone keeps names and fields
  // paired.
  for (size_t i = 0; i < kCount; ++i) this->*kNamed[i].second = atoms[i];
}

}  // namespace tavrin
