/*
 * Drives one numbered serial port through QSerialPort, with ModemLines handling DTR, RTS, CTS and
 * DSR on the open descriptor. Settings and the port number are only stored until open() resolves
 * the number to a device and applies them. Failures land in error_text_ through fail(), which
 * returns false so callers can return it directly. readyRead reaches the arrival handler, and
 * fatal port errors become a queued close followed by the failure handler.
 */
#include "platform/qt/qt_serial_port.h"

#include <QObject>
#include <algorithm>

#include "platform/posix/serial_lock.h"

namespace tavrin {

namespace {

// Any letter other than E, O, M or S, 'N' included, means no parity.
QSerialPort::Parity parity_of(char letter) {
  switch (letter) {
    case 'E':
      return QSerialPort::EvenParity;
    case 'O':
      return QSerialPort::OddParity;
    case 'M':
      return QSerialPort::MarkParity;
    case 'S':
      return QSerialPort::SpaceParity;
    default:
      return QSerialPort::NoParity;
  }
}

QSerialPort::StopBits stop_bits_of(double stop_bits) {
  if (stop_bits == 2) return QSerialPort::TwoStop;
  if (stop_bits == 1.5) return QSerialPort::OneAndHalfStop;
  return QSerialPort::OneStop;
}

}  // namespace

QtSerialPort::QtSerialPort(SerialDeviceNames names) : names_(std::move(names)) {
  QObject::connect(&port_, &QSerialPort::readyRead, [this] {
    if (on_arrival_) on_arrival_();
  });
  QObject::connect(&port_, &QSerialPort::errorOccurred,
                   [this](QSerialPort::SerialPortError error) { failed_while_open(error); });
}

bool QtSerialPort::fail(const std::string& reason) {
  error_text_ = reason;
  return false;
}

// A device that hangs up or goes away leaves a descriptor that is always
// readable and never gives a byte: the port is closed, or the event loop
// would spin on it for ever. The close waits for the next event, because
// the error is raised from inside the port's own read.
void QtSerialPort::failed_while_open(QSerialPort::SerialPortError error) {
  const bool fatal = error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
                     error == QSerialPort::WriteError || error == QSerialPort::UnknownError;
  // A non-fatal error, a port already closed, or a close already queued is ignored, so a burst of
  // errors reports only once.
  if (!fatal || !port_.isOpen() || failure_pending_) return;
  failure_pending_ = true;
  // Kept in error_text_ so the failure handler can be given it after the close.
  error_text_ = port_.errorString().toStdString();
  QMetaObject::invokeMethod(
      &port_,
      [this] {
        failure_pending_ = false;
        // A caller may have closed the port before this queued call runs; then nobody is told.
        if (!port_.isOpen()) return;
        close();
        if (on_failure_) on_failure_(error_text_);
      },
      Qt::QueuedConnection);
}

bool QtSerialPort::set_settings(const std::string& settings) {
  const std::optional<SerialSettings> parsed = parse_serial_settings(settings);
  if (!parsed) return fail("invalid settings \"" + settings + "\"");
  settings_ = *parsed;
  // While closed, the settings only wait for open(). While open, a refused setting returns false
  // and leaves error_text_ as it was.
  return !port_.isOpen() || apply_settings();
}

bool QtSerialPort::apply_settings() {
  // The && chain stops at the first setter that refuses, so the later ones are not applied.
  return port_.setBaudRate(settings_.baud) && port_.setParity(parity_of(settings_.parity)) &&
         port_.setDataBits(static_cast<QSerialPort::DataBits>(settings_.data_bits)) &&
         port_.setStopBits(stop_bits_of(settings_.stop_bits));
}

bool QtSerialPort::set_handshaking(Handshaking mode) {
  // QSerialPort has no combined mode; RTS/CTS is the part a device relies on.
  const QSerialPort::FlowControl flow = mode == Handshaking::None ? QSerialPort::NoFlowControl
                                        : mode == Handshaking::XonXoff
                                            ? QSerialPort::SoftwareControl
                                            : QSerialPort::HardwareControl;
  return port_.setFlowControl(flow);
}

bool QtSerialPort::open() {
  // Closing first lets open() be called again with a new number; permission_denied_ then describes
  // only this attempt.
  close();
  permission_denied_ = false;
  const std::string device = names_.device_of(number_);
  if (device.empty()) return fail("no device for port " + std::to_string(number_));
  port_.setPortName(QString::fromStdString(device));
  // Settings are set before the open so the port opens with them, and a refused setting counts as
  // a failed open.
  if (!apply_settings() || !port_.open(QIODevice::ReadWrite)) {
    // The serial library also says "permission" for a busy or locked
    // device; only the device's own access rights count here.
    permission_denied_ = access_denied(device);
    if (!permission_denied_ && port_.error() == QSerialPort::PermissionError) {
      const std::optional<std::string> holder = serial_lock_holder(device);
      return fail(device + ": in use by another program" + (holder ? " (" + *holder + ")" : ""));
    }
    return fail(device + ": " + port_.errorString().toStdString());
  }
  // ModemLines takes the raw descriptor of the open port and lives only until close() resets it,
  // before the port itself is closed.
  lines_.emplace(static_cast<int>(port_.handle()));
  return true;
}

void QtSerialPort::close() {
  lines_.reset();
  if (port_.isOpen()) port_.close();
}

bool QtSerialPort::write(const std::string& bytes) {
  if (!port_.isOpen()) return fail("port not open");
  if (port_.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size())) {
    return fail(port_.errorString().toStdString());
  }
  return true;
}

std::string QtSerialPort::read_all() {
  if (!port_.isOpen()) return std::string();
  // Straight from the port's buffer into the text, without a QByteArray between.
  std::string text(static_cast<size_t>(port_.bytesAvailable()), '\0');
  const qint64 read = port_.read(text.data(), static_cast<qint64>(text.size()));
  // A negative read result leaves an empty string rather than a negative size.
  text.resize(static_cast<size_t>(std::max<qint64>(read, 0)));
  return text;
}

int QtSerialPort::receive_count() const {
  return port_.isOpen() ? static_cast<int>(port_.bytesAvailable()) : 0;
}

int QtSerialPort::transmit_count() const {
  return port_.isOpen() ? static_cast<int>(port_.bytesToWrite()) : 0;
}

void QtSerialPort::set_arrival_handler(std::function<void()> handler) {
  on_arrival_ = std::move(handler);
}

void QtSerialPort::set_failure_handler(std::function<void(const std::string&)> handler) {
  on_failure_ = std::move(handler);
}

bool QtSerialPort::set_dtr(bool on) {
  if (!lines_) return fail("port not open");
  // On success the || skips fail(); on failure fail() records the line's own message, prefixed
  // with the line name, and returns false.
  return lines_->set_dtr(on) || fail("DTR: " + lines_->error_text());
}

bool QtSerialPort::set_rts(bool on) {
  if (!lines_) return fail("port not open");
  return lines_->set_rts(on) || fail("RTS: " + lines_->error_text());
}

std::optional<bool> QtSerialPort::cts() const { return lines_ ? lines_->cts() : std::nullopt; }

std::optional<bool> QtSerialPort::dsr() const { return lines_ ? lines_->dsr() : std::nullopt; }

}  // namespace tavrin
