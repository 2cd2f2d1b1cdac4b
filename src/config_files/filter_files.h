#pragma once

#include <string>
#include <vector>

#include "core/line_settings.h"

// The search tables (TOUCHE_INP.CFG, TOUCHE_OUT.CFG) and the removal list
// (TOUCHE_REM.CFG, whose first line is the serial port number). Reading
// stops after ten empty lines in a row; fewer are skipped.
namespace tavrin {

std::vector<FilterRule> read_search_tables(const std::vector<std::string>& search_lines,
                                           const std::vector<std::string>& replacement_lines);

struct RemovalFile {
  std::string port = "1";  // INP_COMMPORT
  std::vector<std::string> codes;
};
RemovalFile read_removal_file(const std::vector<std::string>& lines);

std::vector<std::string> search_lines_of(const std::vector<FilterRule>& rules);
std::vector<std::string> replacement_lines_of(const std::vector<FilterRule>& rules);
std::vector<std::string> removal_lines_of(const std::string& port,
                                          const std::vector<std::string>& codes);

}  // namespace tavrin
