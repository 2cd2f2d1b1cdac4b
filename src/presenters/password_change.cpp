#include "presenters/password_change.h"

#include "core/text_util.h"

namespace tavrin {

namespace {

constexpr const char* kConfigurationQuestion =
    "To access the configuration you have to enter a password. By default thi password is "
    "open.settings.panel.ok but with this field you can change it to what you want:";
constexpr const char* kExitQuestion =
    "To close this software you have to enter a password. By default this password is ZAP but "
    "with this field you can change it to what you want:";
constexpr const char* kSameAsConfiguration =
    "The Configuration password must be different from that to Exit !";
constexpr const char* kBeginningOfConfiguration =
    "The beginning of the Exit password must be different or longer from that to Configured !";

std::string ask(InputBox& input, const char* question, const std::string& proposed) {
  return to_upper(trim_blanks(input.ask(question, "Password", proposed, std::nullopt)));
}

}  // namespace

void change_passwords(SettingsModel& model, Configuration& configuration, InputBox& input,
                      MessageBox& messages) {
  const std::string answer =
      ask(input, kConfigurationQuestion, model.get(&ProgramSection::configuration_password));
  if (!answer.empty()) {
    model.set(&ProgramSection::configuration_password, answer);
    configuration.save();
  }
  // Compared with the password in force, also when the first question was
  // cancelled: an exit password equal to it would end the program at unlock.
  const std::string configuration_password =
      to_upper(trim_blanks(model.get(&ProgramSection::configuration_password)));

  auto ask_exit = [&] {
    return ask(input, kExitQuestion, model.get(&ProgramSection::exit_password));
  };
  std::string exit = ask_exit();
  while (exit == configuration_password) {
    messages.show(kSameAsConfiguration, "Error", MessageIcon::Error);
    exit = ask_exit();
  }
  if (configuration_password.size() >= exit.size()) {
    while (configuration_password.starts_with(exit)) {
      messages.show(kBeginningOfConfiguration, "Error", MessageIcon::Error);
      exit = ask_exit();
    }
  }
  if (!exit.empty()) {
    model.set(&ProgramSection::exit_password, exit);
    configuration.save();
  }
}

}  // namespace tavrin
