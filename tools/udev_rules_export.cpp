// Writes the udev rule that gives the user at the seat access to the hidraw node of every USB
// scale the program's scale search knows, matched the way the search matches: the
// manufacturer string contains the maker's name, in any letter case.
//   tavrin_udev_rules_export OUTPUT_FILE
#include <cctype>
#include <fstream>
#include <iostream>
#include <string>

#include "channels/usb/scale_search.h"

namespace {

// udev compares with shell globs, which know no letter case: "Dymo" becomes "[Dd][Yy][Mm][Oo]".
std::string any_case_glob(const std::string& text) {
  std::string glob;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      glob += '[';
      glob += static_cast<char>(std::toupper(u));
      glob += static_cast<char>(std::tolower(u));
      glob += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']' || c == '"' || c == '\\') {
      glob += '\\';
      glob += c;
    } else {
      glob += c;
    }
  }
  return glob;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_FILE\n";
    return 2;
  }
  std::ofstream rules(argv[1], std::ios::binary);
  rules << "# USB scales for Tavrin: the hidraw node of a scale whose manufacturer string names\n"
           "# one of the makers Tavrin's scale search knows is given to the user at the seat\n"
           "# (uaccess), so Tavrin can read it without root. Written from the program's list of\n"
           "# makers. For a scale of another maker, see the manual's troubleshooting page\n"
           "# (/usr/share/doc/tavrin/manual/troubleshooting.md).\n";
  for (const char* maker : tavrin::scale_makers()) {
    rules << "\n# " << maker << "\nSUBSYSTEM==\"hidraw\", ATTRS{manufacturer}==\"*"
          << any_case_glob(maker) << "*\", TAG+=\"uaccess\"\n";
  }
  rules.close();
  return rules ? 0 : 1;
}
