#pragma once

#include <optional>
#include <string_view>

namespace tavrin {

// The channels a line can come from. "ALL" stands for a test line that goes
// to every output.
enum class Source { Serial, File, Tcp, Plugin, Usb, Keyboard, Button, All };

namespace source {

// The tag files, placeholders and the command line use: COM, FIL, TCP, TCPVSP, USB, KB, BUT, ALL.
std::string_view tag(Source source);
// The source a tag names, if any.
std::optional<Source> from_tag(std::string_view tag);

// The name traces show: SERIAL, FILE, TCP, PLUGIN, USB, KB, BUTTON, ALL.
std::string_view display_name(Source source);

// Lines from devices and network peers are data: their braces never form commands.
bool is_outside_data(Source source);

}  // namespace source
}  // namespace tavrin
