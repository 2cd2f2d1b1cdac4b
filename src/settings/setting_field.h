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
      : member_(member), type_(&kTypeTag<Section, Value>), same_(&same_member<Section, Value>) {}

  // The type tags first: a look-up compares with every field of the catalogue.
  bool operator==(const SettingField& other) const {
    return type_ == other.type_ && same_(member_, other.member_);
  }

 private:
  // One address for each section and value type.
  template <class Section, class Value>
  static constexpr char kTypeTag = 0;

  template <class Section, class Value>
  static bool same_member(const std::any& mine, const std::any& other) {
    return std::any_cast<Value Section::*>(other) == std::any_cast<Value Section::*>(mine);
  }

  std::any member_;
  const void* type_;
  bool (*same_)(const std::any&, const std::any&);
};

}  // namespace tavrin
