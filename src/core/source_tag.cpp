/*
 * Maps each source to its short tag and its trace name through one table, looked up by enum value
 * one way and by tag the other, and tells which sources carry received data.
 */
#include "core/source_tag.h"

#include <array>

namespace tavrin::source {

namespace {

struct SourceNames {
  Source source;
  std::string_view tag;
  std::string_view display_name;
};

constexpr std::array<SourceNames, 8> kNames = {{
    {Source::Serial, "COM", "SERIAL"},
    {Source::File, "FIL", "FILE"},
    {Source::Tcp, "TCP", "TCP"},
    {Source::Plugin, "TCPVSP", "PLUGIN"},
    {Source::Usb, "USB", "USB"},
    {Source::Keyboard, "KB", "KB"},
    {Source::Button, "BUT", "BUTTON"},
    {Source::All, "ALL", "ALL"},
}};

// Indexes the table by the enum's value, so its rows must keep the order in which Source declares
// them.
const SourceNames& names_of(Source source) { return kNames[static_cast<size_t>(source)]; }

}  // namespace

std::string_view tag(Source source) { return names_of(source).tag; }

std::optional<Source> from_tag(std::string_view tag) {
  for (const SourceNames& names : kNames) {
    // Exact, case-sensitive match.
    if (names.tag == tag) return names.source;
  }
  return std::nullopt;
}

std::string_view display_name(Source source) { return names_of(source).display_name; }

bool is_outside_data(Source source) {
  return source == Source::Serial || source == Source::File || source == Source::Tcp ||
         source == Source::Plugin;
}

}  // namespace tavrin::source
