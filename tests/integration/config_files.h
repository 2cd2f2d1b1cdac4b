#pragma once

#include <map>
#include <string>
#include <vector>

namespace tavrin::testing {

// GENERAL.CFG with the given lines (numbered from 1); the others empty, every
// output off, every section on but the plugin's, unless a line says otherwise.
std::string general_cfg(const std::map<int, std::string>& lines);

// The texts of the trace lines with the given label ("RX TCP:"), in order.
std::vector<std::string> traced(const std::string& output, const std::string& label);

std::string read_file(const std::string& path);

}  // namespace tavrin::testing
