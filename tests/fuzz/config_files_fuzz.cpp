// Feeds random configuration and button files to their readers. The input is
// split at byte 0x1E into GENERAL.CFG, TOUCHE_INP.CFG, TOUCHE_OUT.CFG,
// TOUCHE_REM.CFG and DEFAULT_BUTTONS.CFG. Besides running clean under the
// sanitizers it checks that what a save writes loads back to the same save
// (a save, a reload and another save change nothing), that no search rule
// with an empty pattern is kept, and that a button line, once written, reads
// back and writes again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "buttons/button_record.h"
#include "config_files/config_text.h"
#include "config_files/filter_files.h"
#include "config_files/general_cfg.h"
#include "config_files/setting_catalogue.h"
#include "fuzz_input.h"
#include "settings/settings_model.h"

namespace {

std::string part(const std::vector<std::string>& parts, size_t n) {
  return n < parts.size() ? parts[n] : std::string();
}

std::vector<std::string> saved_general(const std::vector<std::string>& lines) {
  tavrin::SettingsModel model;
  tavrin::define_settings(model);
  tavrin::load_general_cfg(lines, model);
  return tavrin::general_cfg_lines(model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = tavrin::fuzzing::split(data, size, '\x1E');

  const std::vector<std::string> saved = saved_general(tavrin::split_config_lines(part(parts, 0)));
  if (saved_general(saved) != saved) __builtin_trap();

  const std::vector<tavrin::FilterRule> rules = tavrin::read_search_tables(
      tavrin::split_config_lines(part(parts, 1)), tavrin::split_config_lines(part(parts, 2)));
  for (const tavrin::FilterRule& rule : rules) {
    if (rule.pattern.empty()) __builtin_trap();
  }
  tavrin::read_removal_file(tavrin::split_config_lines(part(parts, 3)));

  // A written line holds no line break, so the first write may change a button; after it,
  // reading and writing again changes nothing.
  const auto rewritten = [](const std::string& line) {
    return tavrin::button_file_line(tavrin::read_button_line(line, tavrin::ButtonRecord{}));
  };
  for (const std::string& line : tavrin::split_config_lines(part(parts, 4))) {
    const std::string written = rewritten(line);
    if (rewritten(written) != written) __builtin_trap();
  }
  return 0;
}
