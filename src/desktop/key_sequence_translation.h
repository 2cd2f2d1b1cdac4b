#pragma once

#include <string_view>
#include <vector>

#include "desktop/key_action.h"

namespace tavrin {

// Translates a key sequence of the user32 path into key actions. A sequence
// holding "{DIRECT}" is typed character by character, without tokens.
KeyActions translate_key_sequence(std::string_view key_sequence);

// Every token the translation knows ("{ENTER}", "~", "{PAUSE1SEC}", "{DIRECT}", the characters
// that name keys), in the order they are applied.
std::vector<std::string_view> key_sequence_tokens();

}  // namespace tavrin
