#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/registration.h"
#include "base/task.h"
#include "core/line_run.h"

namespace tavrin {

class TraceLog;

// One command found by the scan, with the helpers every handler uses: the
// argument text and its fields, replacing or removing the command, tracing.
class CommandCall {
 public:
  // `end` is just past the command: past its "]}" in the bracket form, past
  // its "}" in the simple form. `arguments_begin` is just past the name.
  CommandCall(LineRun& run, TraceLog& trace, const std::string& separator, std::string name,
              size_t position, size_t arguments_begin, size_t arguments_end, size_t end);

  const std::string& name() const { return name_; }
  size_t position() const { return position_; }
  LineRun& line() { return run_; }
  const std::string& current_text() const { return run_.text.chars(); }

  // The argument text: in the bracket form up to the first "]}", in the
  // simple form up to the "}" (the format of "{CURDATE:").
  std::string argument_text() const;
  LineText argument_line_text() const;
  // Field n (from 1) of the argument text split by the parameter separator.
  // Only separators the operator wrote split: one that came with received data
  // is part of its field, so a peer cannot add or move arguments.
  std::string field(int n) const;
  LineText field_line_text(int n) const;
  double number(int n) const;
  // True when any character of the arguments came from outside; the result
  // of such a command is outside data as well.
  bool arguments_from_outside() const;

  void replace(const std::string& result);
  void remove() { replace(std::string()); }
  // Writes the "CMD:" trace line with the whole current text.
  void trace() const;

 private:
  LineRun& run_;
  TraceLog& trace_;
  const std::string& separator_;
  std::string name_;
  size_t position_;
  size_t arguments_begin_;
  size_t arguments_end_;
  size_t end_;
};

using CommandHandler = std::function<void(CommandCall&)>;
// A handler that waits on the event loop (typing, a pause): the scan goes on
// once its task is done.
using WaitingCommandHandler = std::function<Task(CommandCall&)>;

// A registered command: exactly one of the two handlers is set.
struct Command {
  CommandHandler run;
  WaitingCommandHandler run_waiting;
};

// The commands of the language, by name with their opening brace ("{CURTIME}",
// "{TX_SERIAL["). The layer that owns a command registers its handler and keeps the handle;
// the command is gone when the handle is. A later registration of a name replaces the earlier.
class CommandTable {
 public:
  CommandTable() = default;
  CommandTable(const CommandTable&) = delete;
  CommandTable& operator=(const CommandTable&) = delete;

  Registration add(const std::string& name, CommandHandler handler);
  Registration add_waiting(const std::string& name, WaitingCommandHandler handler);
  // Shared, so that a handler whose registration is undone while it runs (or
  // waits) finishes first.
  std::shared_ptr<const Command> find(const std::string& name) const;
  // The names of the registered commands, in alphabetical order.
  std::vector<std::string> names() const;

 private:
  struct Entry {
    unsigned long id;
    std::shared_ptr<const Command> handler;
  };

  Registration add(const std::string& name, Command command);

  std::unordered_map<std::string, Entry> handlers_;
  unsigned long next_id_ = 0;
  RegistryLifetime lifetime_;
};

}  // namespace tavrin
