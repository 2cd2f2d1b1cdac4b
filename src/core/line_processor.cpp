#include "core/line_processor.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/ascii_escapes.h"
#include "core/command_scan.h"
#include "core/notation.h"
#include "core/search_table.h"
#include "core/source_tag.h"
#include "core/text_util.h"
#include "platform/event_loop.h"
#include "platform/window_activation.h"

namespace tavrin {

namespace {

constexpr double kTargetWindowWait = 0.05;
// Made once, not for every line.
const std::string kRepeatEnd = "{SER_NB_END}";
const std::string kReceivedWord = "ORI_DATA";
const std::string kLastCommandWord = "LST_TXCMD";
const std::string kPrefixCommand = "{PREFIX[";
const std::string kSuffixCommand = "{SUFIX[";

// True when the text holds a "{", a "_" or code 253, the bytes every escape,
// placeholder word, command and brace escape holds: one pass eight bytes at a
// time in place of a search for each.
bool holds_syntax_bytes(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  const auto holds = [](uint64_t word, unsigned char byte) {
    const uint64_t differences = word ^ (kOnes * byte);
    return ((differences - kOnes) & ~differences & kHighBits) != 0;
  };
  const auto holds_any = [&holds](uint64_t word) {
    return holds(word, '{') || holds(word, '_') || holds(word, 0xFD);
  };
  const auto word_at = [&text](size_t at) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    return word;
  };
  if (text.size() < sizeof(uint64_t)) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return c == '{' || c == '_' || c == '\xFD'; });
  }
  for (size_t at = 0; at + sizeof(uint64_t) <= text.size(); at += sizeof(uint64_t)) {
    if (holds_any(word_at(at))) return true;
  }
  // The last eight bytes, overlapping the words already seen.
  return holds_any(word_at(text.size() - sizeof(uint64_t)));
}

// Moves the arguments of every "{PREFIX[" (to the front) or "{SUFIX[" (to the
// end) command; false when the text has none.
bool move_placement_commands(LineText& text, const std::string& opener, bool to_front) {
  if (text.find_syntax(opener, 0) == std::string::npos) return false;
  const size_t rounds = text.size() + 1;
  for (size_t round = 0; round < rounds; ++round) {
    const size_t at = text.find_syntax(opener, 0);
    if (at == std::string::npos) break;
    const size_t close = text.find_syntax("]}", at);
    if (close == std::string::npos) break;
    const size_t argument_at = at + opener.size();
    const LineText argument = text.substr(argument_at, close - argument_at);
    text.erase(at, close + 2 - at);
    if (to_front) {
      text.prepend(argument);
    } else {
      text.append(argument);
    }
  }
  return true;
}

}  // namespace

void LineProcessor::process_line(std::string& line, Source source) {
  auto final_text = std::make_shared<std::optional<std::string>>();
  receive(std::string(line), source, [final_text](const std::string& text) { *final_text = text; });
  if (*final_text) line = std::move(**final_text);
}

void LineProcessor::receive(std::string&& line, Source source, LineDone done) {
  if (running_) {
    waiting_.push_back({std::move(line), source, std::move(done)});
    return;
  }
  // Nothing runs, so nothing is queued: the line starts at once, and the
  // caller gets the buffer of the line before back for its next line.
  std::swap(current_.line, line);
  current_.source = source;
  current_.done = std::move(done);
  start_running();
}

void LineProcessor::receive_lines(std::vector<std::string> lines, Source source) {
  for (std::string& line : lines) waiting_.push_back({std::move(line), source, {}});
  if (!running_ && take_next()) start_running();
}

void LineProcessor::when_idle(std::function<void()> then) {
  if (running_) {
    idle_listeners_.push_back(std::move(then));
  } else {
    then();
  }
}

void LineProcessor::start_running() {
  running_ = true;
  if (run_lines_at_once()) {
    runner_ = run_waiting();
    runner_.start();
  } else {
    running_ = false;
  }
}

bool LineProcessor::take_next() {
  if (waiting_.empty()) return false;
  current_ = std::move(waiting_.front());
  waiting_.pop_front();
  return true;
}

bool LineProcessor::run_lines_at_once() {
  do {
    begin_line(current_.line, current_.source);
    if (line_may_wait()) return true;
    finish_line_at_once(current_.line);
    line_done(true);
  } while (take_next());
  return false;
}

Task LineProcessor::run_waiting() {
  do {
    bool finished = true;
    try {
      co_await finish_line(current_.line);
    } catch (const WaitCancelled& cut_short) {
      finished = false;
      core_.trace.write(std::string("line cut short: ") + cut_short.what(), "RX:");
    }
    line_done(finished);
  } while (take_next() && run_lines_at_once());
  running_ = false;
}

void LineProcessor::line_done(bool finished) {
  // Let go of the caller's callback with the line: it may refer to what the caller ends next.
  if (const LineDone done = std::exchange(current_.done, {})) {
    if (finished) {
      done(current_.line);
    } else {
      done(std::string());
    }
  }
  if (waiting_.empty() && !idle_listeners_.empty()) {
    // A listener may hand in another line: it joins this run.
    for (auto& listener : std::exchange(idle_listeners_, {})) listener();
  }
}

void LineProcessor::begin_line(const std::string& line, Source source) {
  trace_received(line, source);
  compile_settings();
  run_.start(source, line, received_outside_);
  prepare(run_);
}

bool LineProcessor::line_may_wait() const {
  return (!plain_text_ && run_.text.find_syntax('{', 0) != std::string::npos) ||
         waits_for_target_window(run_) || core_.dispatcher.may_wait(run_.source);
}

Task LineProcessor::finish_line(std::string& line) {
  last_command_candidate_ = run_.text;
  // A plain text holds no "{": the scan would find nothing.
  if (!plain_text_) {
    co_await scan_commands(run_, core_.commands, core_.trace, core_.settings.separator);
  }
  if (run_.last_command_override) {
    core_.state.last_command = *run_.last_command_override;
  } else {
    core_.state.last_command.swap(last_command_candidate_);
  }
  settle_text();
  if (waits_for_target_window(run_)) co_await activate_target_window();
  if (send(line)) co_await core_.dispatcher.type(line, true);
  apply_pending_settings(run_);
}

void LineProcessor::finish_line_at_once(std::string& line) {
  // No command runs: the text prepare() left is the last command.
  core_.state.last_command = run_.text;
  settle_text();
  send(line);
  apply_pending_settings(run_);
}

void LineProcessor::settle_text() {
  if (!plain_text_) restore_brace_escapes(run_.text);
  // A plain text can only gain an escape from the prefix or the suffix.
  if (add_prefix_and_suffix(run_.text) || !plain_text_) expand_ascii_escapes(run_.text);
}

bool LineProcessor::send(std::string& line) {
  run_.text.move_chars_to(line);
  return !line.empty() && core_.dispatcher.send(line, run_.source);
}

void LineProcessor::trace_received(const std::string& line, Source source) {
  if (source != received_source_) {
    received_source_ = source;
    received_label_ = "RX " + std::string(source::display_name(source)) + ":";
    received_outside_ = source::is_outside_data(source);
  }
  core_.trace.write(line, received_label_);
}

void LineProcessor::compile_settings() {
  const LineSettings& settings = core_.settings;
  if (settings.rules.revision() != search_table_revision_) {
    search_table_ = SearchTable(settings.rules);
    search_table_revision_ = settings.rules.revision();
  }
  if (settings.removal_codes.revision() != removal_revision_) {
    removed_.fill(false);
    removes_any_ = false;
    for (const std::string& code : settings.removal_codes) {
      if (is_blank(code)) continue;
      const double value = round_half_even(read_number(code));
      // Only character codes mean anything here; other entries are ignored.
      if (value < 0 || value > 255) continue;
      removed_[static_cast<size_t>(value)] = true;
      removes_any_ = true;
    }
    removal_revision_ = settings.removal_codes.revision();
  }
}

// Search table, removal list, escapes and the fixed placeholder words.
void LineProcessor::prepare(LineRun& run) {
  search_table_.apply(run, core_.trace);
  if (removes_any_) {
    run.text.keep_only([this](char c) { return !removed_[static_cast<unsigned char>(c)]; });
  }
  plain_text_ = !holds_syntax_bytes(run.text.chars());
  if (plain_text_) return;
  // Escapes and "{SER_NB_END}" are brace words.
  if (run.text.chars().find('{') != std::string::npos) {
    expand_ascii_escapes(run.text);
    replace_all(run.text, kRepeatEnd, LineText());
  }
  // Both placeholder words hold a "_": one search rules both out.
  if (run.text.chars().find('_') == std::string::npos) return;
  for (const auto& [word, value] :
       {std::pair<const std::string&, const LineText&>{kReceivedWord, run.received()},
        {kLastCommandWord, core_.state.last_command}}) {
    if (!replace_all(run.text, word, value)) trace_substitution_refused(core_.trace);
  }
}

bool LineProcessor::add_prefix_and_suffix(LineText& text) {
  const LineSettings& settings = core_.settings;
  bool added = false;
  // Placement commands are brace words: one search rules both out on most lines.
  bool braces = !plain_text_ && text.chars().find('{') != std::string::npos;
  if (!(braces && move_placement_commands(text, kPrefixCommand, true)) && !text.empty() &&
      !settings.prefix.empty()) {
    text.prepend(LineText::operator_text(settings.prefix));
    braces = braces || settings.prefix.find('{') != std::string::npos;
    added = true;
  }
  if (!(braces && move_placement_commands(text, kSuffixCommand, false)) && !text.empty() &&
      !settings.suffix.empty()) {
    text.append(LineText::operator_text(settings.suffix));
    added = true;
  }
  return added;
}

bool LineProcessor::waits_for_target_window(const LineRun& run) const {
  return !run.application_activated && run.source != Source::Keyboard &&
         !is_blank(core_.settings.target_window);
}

Task LineProcessor::activate_target_window() {
  if (core_.switches.keyboard && core_.desktop.windows) {
    core_.desktop.windows->activate_by_title(trim_blanks(core_.settings.target_window));
  }
  co_await core_.loop.sleep(kTargetWindowWait);
}

void LineProcessor::apply_pending_settings(const LineRun& run) {
  for (const auto& step : run.when_done) step();
}

}  // namespace tavrin
