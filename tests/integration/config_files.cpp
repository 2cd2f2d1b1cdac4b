/*
 * Builds test input and reads test output for the integration tests: general_cfg writes a whole
 * GENERAL.CFG from a sparse map of lines, traced pulls line texts out of trace output, and
 * read_file loads a file as raw bytes. The functions keep no state between calls.
 */
#include "config_files.h"

#include <fstream>
#include <sstream>

namespace tavrin::testing {

std::string general_cfg(const std::map<GeneralLine, std::string>& lines) {
  using enum GeneralLine;
  // The caller's value wins over these; a line in neither map is written empty.
  const std::map<GeneralLine, std::string> defaults = {{Delay, ".2"},
                                                       {SerialSettings, "9600,None,8,1,.2,"},
                                                       {ApiKeyboard, " 1 "},
                                                       {OutputSerial, " 0 "},
                                                       {OutputFile, " 0 "},
                                                       {OutputTcp, " 0 "},
                                                       {OutputKeyboard, " 0 "},
                                                       {EnableSerial, " 1 "},
                                                       {EnableFile, " 1 "},
                                                       {EnableKeyboard, " 1 "},
                                                       {EnablePlugin, " 0 "},
                                                       {EnableTcp, " 1 "},
                                                       {EnableVirtualKeyboard, " 1 "},
                                                       {PasswordEnd, "ZAP"}};
  std::string text;
  for (int number = 1; number <= static_cast<int>(PasswordEnd); ++number) {
    const auto line = static_cast<GeneralLine>(number);
    std::string value;
    if (const auto set = lines.find(line); set != lines.end()) {
      value = set->second;
    } else if (const auto preset = defaults.find(line); preset != defaults.end()) {
      value = preset->second;
    }
    text += value + "\r\n";
  }
  return text;
}

std::vector<std::string> traced(const std::string& output, const std::string& label) {
  std::vector<std::string> texts;
  // Each occurrence of the label starts a text that runs to the next " = DEC:"; searching again
  // from at + 1 finds the next label. "RX FILE:1\r = DEC:[..]" gives "1\r". A label with no " =
  // DEC:" after it ends the search, dropping it and any later ones.
  for (size_t at = output.find(label); at != std::string::npos; at = output.find(label, at + 1)) {
    const size_t start = at + label.size();
    const size_t codes = output.find(" = DEC:", start);
    if (codes == std::string::npos) break;
    texts.push_back(output.substr(start, codes - start));
  }
  return texts;
}

std::string read_file(const std::string& path) {
  // Binary mode keeps CR LF bytes as written; a file that does not exist reads as an empty string,
  // which the polling loops in the tests rely on.
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace tavrin::testing
