/*
 * Builds the keyboard settings panel from placed controls, each bound by its object name to a
 * setting through binder_. Two behaviours go beyond the bindings: a change of upper case enables
 * or disables the first typing path's box, and leaving the delay field passes the stored delay
 * through char_delay_on_leave and writes back what it returns when that differs. show_backend
 * fills in the label that reports which backend types.
 */
#include "ui/keyboard_panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "desktop/keyboard_section.h"

namespace tavrin {

KeyboardPanel::KeyboardPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings)
    : SettingsPanel(parent, "FR_CFG_KB", "Keyboard", 3, logic, settings) {
  caption("Keyboard layout:", 14, 40, 120);
  auto* qwerty =
      place(new QRadioButton("QWERTY or", this), "SW_KB_TYPE(0)", "QWERTY", 140, 38, 100, 22);
  auto* azerty =
      place(new QRadioButton("AZERTY", this), "SW_KB_TYPE(1)", "AZERTY", 246, 38, 90, 22);
  // The two radio buttons are bound as one set, each under its own indexed name; sharing this
  // parent, checking one unchecks the other.
  binder_.bind_options({{qwerty, "SW_KB_TYPE(0)"}, {azerty, "SW_KB_TYPE(1)"}});

  const QString api_tip = "Use Windows API Keyboard (keybd_event user32)";
  auto* api = place(new QCheckBox("    API KB user32", this), "SW_API_KB", api_tip, 14, 72, 160, 22,
                    api_tip);
  binder_.bind_check(api, "SW_API_KB");
  auto* upper = place(new QCheckBox("         U.Case", this), "SW_UPPER", "U.Case", 190, 72, 140,
                      22, "Type in upper case (second typing path)");
  binder_.bind_check(upper, "SW_UPPER");
  // Upper case belongs to the second typing path (the setting bindings switch the first off);
  // the first cannot be chosen while it is on.
  binder_.on_change("SW_UPPER", [this, api] {
    // The state is read from the model, not from the checkbox, so the first path's box follows the
    // stored value.
    api->setEnabled(!binder_.model().get(&TypingSection::upper_case));
  });

  const QString delay_tip = "Inter-characters delay in second (Default: .1)";
  caption("Character delay:", 14, 106, 120);
  auto* delay =
      place(new QLineEdit(this), "INP_CHAR_DELAY", delay_tip, 140, 104, 70, 24, delay_tip);
  binder_.bind_text(delay, "INP_CHAR_DELAY");
  // Lets eventFilter see this field lose the focus.
  delay->installEventFilter(this);

  const QString target_tip = "Target Windows Name (Leave Blank for Current Active Windows)";
  caption("Target window:", 14, 140, 120);
  auto* target =
      place(new QLineEdit(this), "INP_TARGET_WIN", target_tip, 140, 138, 250, 24, target_tip);
  binder_.bind_text(target, "INP_TARGET_WIN");

  caption("Typing through:", 14, 174, 120);
  backend_ =
      place(new QLabel("unknown", this), "AFF_KB_BACKEND", "Typing through", 140, 172, 266, 84);
  backend_->setWordWrap(true);
  backend_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Selectable so that the reason given for a missing backend can be copied.
  backend_->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void KeyboardPanel::show_backend(const QString& backend) {
  backend_->setText(backend);
  // The tooltip shows the whole text when it does not fit in the label.
  backend_->setToolTip(backend);
  // The accessible name stays the caption, which tools find it by; the text is said with it.
  backend_->setAccessibleDescription(backend);
}

bool KeyboardPanel::eventFilter(QObject* watched, QEvent* event) {
  // Matched by object name; every other event and object only passes through to the base filter.
  if (watched->objectName() == "INP_CHAR_DELAY" && event->type() == QEvent::FocusOut) {
    // The delay is taken from the model, as the binding stored it, not from the line edit.
    const std::string delay = binder_.model().get(&TypingSection::char_delay);
    const std::string kept = char_delay_on_leave(delay);
    // Written back only when the rule changed it.
    if (kept != delay) binder_.model().set(&TypingSection::char_delay, kept);
  }
  // The event is always passed on, so the field still loses the focus as usual.
  return SettingsPanel::eventFilter(watched, event);
}

}  // namespace tavrin
