/*
 * Keeps the DTR and RTS switches of the serial section and pushes them to the main port, turning a
 * refused change into the channel's error state. A pulse sets its switch true and records a
 * deadline on the monotonic clock. One shared 1 ms timer checks both deadlines, sets each switch
 * false once its deadline is reached, and stops when neither pulse remains.
 */
#include "channels/serial/serial_control_lines.h"

namespace tavrin {

namespace {

constexpr int kPulseMs = 1;

}  // namespace

SerialControlLines::SerialControlLines(LineCore& core, SettingsModel& settings,
                                       SerialChannel& channel)
    : core_(core),
      settings_(settings),
      channel_(channel),
      pulse_timer_(core.loop.create_timer([this] { pulse_tick(); })) {}

void SerialControlLines::apply_dtr() {
  if (!channel_.port().set_dtr(settings_.get(&SerialSection::dtr))) {
    channel_.enter_error_state(channel_.port().error_text());
  }
}

void SerialControlLines::apply_rts() {
  if (!channel_.port().set_rts(settings_.get(&SerialSection::rts))) {
    channel_.enter_error_state(channel_.port().error_text());
  }
}

void SerialControlLines::pulse_dtr(double seconds) {
  start_pulse(&SerialSection::dtr, dtr_pulse_deadline_, seconds);
}

void SerialControlLines::pulse_rts(double seconds) {
  start_pulse(&SerialSection::rts, rts_pulse_deadline_, seconds);
}

void SerialControlLines::start_pulse(bool SerialSection::*line, double& deadline, double seconds) {
  settings_.set(line, true);
  // pulse_rts(0.2) at monotonic 100.0 sets the deadline to 100.2, and the first tick at or after
  // it drops RTS. A new pulse on a line already pulsing just moves its deadline.
  deadline = core_.loop.monotonic_seconds() + seconds;
  resume_pulse_timer();
}

void SerialControlLines::section_switched() {
  if (settings_.get(&SerialSection::enabled)) {
    resume_pulse_timer();
  } else {
    // Stopping keeps the deadlines, so a pulse whose time passed while the section was disabled
    // ends on the first tick after it is enabled again.
    pulse_timer_->stop();
  }
}

void SerialControlLines::resume_pulse_timer() {
  if (!pulsing() || !settings_.get(&SerialSection::enabled) || pulse_timer_->active()) return;
  pulse_timer_->start(kPulseMs);
}

void SerialControlLines::pulse_tick() {
  // On the monotonic clock, so midnight and clock steps neither cut nor stretch a pulse.
  const double now = core_.loop.monotonic_seconds();
  end_pulse(&SerialSection::dtr, dtr_pulse_deadline_, now);
  end_pulse(&SerialSection::rts, rts_pulse_deadline_, now);
  if (!pulsing()) pulse_timer_->stop();
}

void SerialControlLines::end_pulse(bool SerialSection::*line, double& deadline, double now) {
  if (deadline == kNoPulse || now < deadline) return;
  deadline = kNoPulse;
  settings_.set(line, false);
}

}  // namespace tavrin
