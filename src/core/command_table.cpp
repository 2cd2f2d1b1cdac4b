/*
 * CommandCall holds a reference to the running line and the span of one found command, so its
 * argument and field readers always look at the live text. replace rewrites that span and then
 * collapses every offset to the command's start. CommandTable maps each name to a shared Command
 * tagged with a fresh id. The undo callback of a Registration erases the entry only while that id
 * still matches, so releasing an older handle never removes a later registration of the same name.
 */
#include "core/command_table.h"

#include <algorithm>

#include "core/notation.h"
#include "core/trace_log.h"

namespace tavrin {

CommandCall::CommandCall(LineRun& run, TraceLog& trace, const std::string& separator,
                         std::string name, size_t position, size_t arguments_begin,
                         size_t arguments_end, size_t end)
    : run_(run),
      trace_(trace),
      separator_(separator),
      name_(std::move(name)),
      position_(position),
      arguments_begin_(arguments_begin),
      arguments_end_(arguments_end),
      end_(end) {}

std::string CommandCall::argument_text() const {
  return run_.text.chars().substr(arguments_begin_, arguments_end_ - arguments_begin_);
}

LineText CommandCall::argument_line_text() const {
  return run_.text.substr(arguments_begin_, arguments_end_ - arguments_begin_);
}

// Skips n-1 operator-written separators, then cuts up to the next one or to the end; for "a;b;c"
// with ";" and n 2, start becomes 2 and end 3, giving "b". An n past the last field gives empty
// text, and an n of 1 or less gives the first field.
LineText CommandCall::field_line_text(int n) const {
  const LineText arguments = argument_line_text();
  if (separator_.empty()) return n <= 1 ? arguments : LineText();
  size_t start = 0;
  for (int field = 2; field <= n; ++field) {
    const size_t at = arguments.find_syntax(separator_, start);
    if (at == std::string::npos) return LineText();
    start = at + separator_.size();
  }
  const size_t end = arguments.find_syntax(separator_, start);
  return arguments.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string CommandCall::field(int n) const { return field_line_text(n).chars(); }

double CommandCall::number(int n) const { return read_number(field(n)); }

bool CommandCall::arguments_from_outside() const {
  return run_.text.any_from_outside(arguments_begin_, arguments_end_ - arguments_begin_);
}

// The result inherits the outside mark when any argument character had it, so data a peer sent
// cannot turn into operator text by passing through a command.
void CommandCall::replace(const std::string& result) {
  const LineText value =
      arguments_from_outside() ? LineText::outside_data(result) : LineText::operator_text(result);
  // A result too long for the line is dropped; the command still goes.
  if (!run_.text.replace(position_, end_ - position_, value)) {
    run_.text.replace(position_, end_ - position_, LineText());
  }
  // The call is spent: the text after it has moved.
  end_ = arguments_end_ = arguments_begin_ = position_;
}

void CommandCall::trace() const { trace_.write(run_.text.chars(), "CMD:"); }

Registration CommandTable::add(const std::string& name, CommandHandler handler) {
  return add(name, Command{std::move(handler), {}});
}

Registration CommandTable::add_waiting(const std::string& name, WaitingCommandHandler handler) {
  return add(name, Command{{}, std::move(handler)});
}

Registration CommandTable::add(const std::string& name, Command command) {
  // The id is taken before the entry is stored, so each registration, even one for a reused name,
  // gets its own id.
  const unsigned long id = next_id_++;
  handlers_[name] = Entry{id, std::make_shared<const Command>(std::move(command))};
  return Registration(lifetime_.token(), [this, name, id] {
    const auto it = handlers_.find(name);
    if (it != handlers_.end() && it->second.id == id) handlers_.erase(it);
  });
}

// Null for an unknown name; the scan then passes over the token.
std::shared_ptr<const Command> CommandTable::find(const std::string& name) const {
  const auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : it->second.handler;
}

std::vector<std::string> CommandTable::names() const {
  std::vector<std::string> names;
  names.reserve(handlers_.size());
  for (const auto& [name, entry] : handlers_) names.push_back(name);
  // Sorted because the map's iteration order is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tavrin
