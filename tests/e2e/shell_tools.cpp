/*
 * Runs shell commands and reads whole files for the end-to-end tests, returning what they produce
 * as strings.
 */
#include "shell_tools.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tavrin::testing {

std::string output_of(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  // A failed popen yields empty output, the same as a command that printed nothing.
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace tavrin::testing
