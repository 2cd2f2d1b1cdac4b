#pragma once

#include <any>

namespace tavrin {

// One member of a settings section (&SerialSection::port), named without its type: the handle
// by which logic reads a setting, changes it and follows its changes. A member that does not
// exist does not compile; the catalogue gives each one its stored control name.
class SettingField {
 public:
  template <class Section, class Value>
  SettingField(Value Section::*member)  // NOLINT: a list of members names a held action's fields
      : member_(member), same_(&same_member<Section, Value>) {}

  bool operator==(const SettingField& other) const { return same_(member_, other.member_); }

 private:
  template <class Section, class Value>
  static bool same_member(const std::any& mine, const std::any& other) {
    const auto* theirs = std::any_cast<Value Section::*>(&other);
    return theirs != nullptr && *theirs == std::any_cast<Value Section::*>(mine);
  }

  std::any member_;
  bool (*same_)(const std::any&, const std::any&);
};

}  // namespace tavrin
