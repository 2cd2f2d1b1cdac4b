#include "config_files.h"

#include <fstream>
#include <sstream>

namespace tavrin::testing {

std::string general_cfg(const std::map<int, std::string>& lines) {
  const std::map<int, std::string> defaults = {{1, ".2"},   {2, "9600,None,8,1,.2,"},
                                               {3, " 1 "},  {14, " 0 "},
                                               {15, " 0 "}, {16, " 0 "},
                                               {17, " 0 "}, {31, " 1 "},
                                               {32, " 1 "}, {33, " 1 "},
                                               {34, " 0 "}, {35, " 1 "},
                                               {36, " 1 "}, {45, "ZAP"}};
  std::string text;
  for (int line = 1; line <= 45; ++line) {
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
  for (size_t at = output.find(label); at != std::string::npos; at = output.find(label, at + 1)) {
    const size_t start = at + label.size();
    const size_t codes = output.find(" = DEC:", start);
    if (codes == std::string::npos) break;
    texts.push_back(output.substr(start, codes - start));
  }
  return texts;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace tavrin::testing
