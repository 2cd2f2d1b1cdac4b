#include "core/source_tag.h"

#include "core/notation.h"

namespace tavrin::source {

std::string display_name(const std::string& tag) {
  std::string name = tag;
  replace_all(name, "BUT", std::string("BUTTON"));
  replace_all(name, "FIL", std::string("FILE"));
  replace_all(name, "COM", std::string("SERIAL"));
  replace_all(name, "TCPVSP", std::string("PLUGIN"));
  return name;
}

bool is_outside_data(const std::string& tag) {
  return tag == kSerial || tag == kFile || tag == kTcp || tag == kPlugin;
}

}  // namespace tavrin::source
