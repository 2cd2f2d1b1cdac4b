/*
 * Fans a processed line out to the switched-on outputs, never back to the channel it came from;
 * send() does everything but typing, and a true result tells the caller to await type() next.
 */
#include "core/output_dispatcher.h"

#include "core/source_tag.h"

namespace tavrin {

bool OutputDispatcher::send(std::string& text, Source source) {
  // Directives run first so that every output, and the caller, see the rewritten text.
  if (ports_.directives) ports_.directives->apply(text);
  if (switches_.serial && source != Source::Serial) send_to(ports_.serial, text, "TX SERIAL:");
  if (switches_.file && source != Source::File) send_to(ports_.file, text, "TX FILE:");
  if (switches_.tcp && source != Source::Tcp) send_to(ports_.tcp, text, "TX TCP:");
  if (ports_.plugin && ports_.plugin->link_up() && source != Source::Plugin) {
    send_to(ports_.plugin, text, "TX PLUGIN:");
  }
  if (!types_for(source)) return false;
  if (ports_.capture_suppression) ports_.capture_suppression->arm();
  // With no keyboard wired the trace still reads "TX KB:" and false is returned, so type() is only
  // due when a keyboard is set.
  const bool user32 = !ports_.keyboard || ports_.keyboard->user32_path();
  trace_.write(text, user32 ? "TX KB:" : "TX KB VB:");
  if (ports_.keyboard) return true;
  if (ports_.capture_suppression) ports_.capture_suppression->arm();
  return false;
}

Task OutputDispatcher::type(const std::string& text, bool wait) {
  co_await ports_.keyboard->type(text, wait);
  if (ports_.capture_suppression) ports_.capture_suppression->arm();
}

void OutputDispatcher::send_to(TextOutput* output, const std::string& text,
                               std::string_view label) {
  trace_.write(text, label);
  if (output) output->send(text);
}

}  // namespace tavrin
