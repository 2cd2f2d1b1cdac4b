#include "platform/portal/remote_desktop_session.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QTimer>

namespace tavrin {
namespace {

const QString kPortal = "org.freedesktop.portal.Desktop";
const QString kPortalPath = "/org/freedesktop/portal/desktop";
const QString kRemoteDesktop = "org.freedesktop.portal.RemoteDesktop";
const QString kRequest = "org.freedesktop.portal.Request";
const QString kSession = "org.freedesktop.portal.Session";

constexpr uint kKeyboard = 1;
// Consent kept until the user revokes it; portals of version 2 and later know it.
constexpr uint kPersistUntilRevoked = 2;
constexpr uint kFirstPersistingVersion = 2;
// A call the portal has not answered by then is not coming through.
constexpr int kCallTimeoutMs = 2000;

enum Response : uint { kGranted = 0, kCancelled = 1 };

std::string seconds(std::chrono::milliseconds time) {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(time).count()) + " s";
}

QDBusMessage portal_call(const QString& method) {
  return QDBusMessage::createMethodCall(kPortal, kPortalPath, kRemoteDesktop, method);
}

}  // namespace

RemoteDesktopSession::RemoteDesktopSession(QDBusConnection bus) : bus_(std::move(bus)) {}

RemoteDesktopSession::~RemoteDesktopSession() {
  if (!session_.isEmpty() && !over_) {
    bus_.call(QDBusMessage::createMethodCall(kPortal, session_, kSession, "Close"), QDBus::NoBlock);
  }
}

std::unique_ptr<RemoteDesktopSession> RemoteDesktopSession::start(const Options& options,
                                                                  std::string& why_not) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    why_not = "no session bus";
    return nullptr;
  }
  std::unique_ptr<RemoteDesktopSession> session(new RemoteDesktopSession(bus));
  std::string error;
  const auto version = session->portal_property("version", error);
  if (!version) {
    why_not = "no RemoteDesktop portal (" + error + ")";
    return nullptr;
  }
  const auto devices = session->portal_property("AvailableDeviceTypes", error);
  if (!devices || (*devices & kKeyboard) == 0) {
    why_not = "the RemoteDesktop portal offers no keyboard";
    return nullptr;
  }
  session->watcher_ = new QDBusServiceWatcher(
      kPortal, bus, QDBusServiceWatcher::WatchForUnregistration, session.get());
  connect(session->watcher_, &QDBusServiceWatcher::serviceUnregistered, session.get(),
          &RemoteDesktopSession::portal_gone);

  const auto created = session->request("CreateSession", {}, {{"session_handle_token", "tavrin"}},
                                        options.answer_time, error);
  if (!created) {
    why_not = "the RemoteDesktop portal created no session (" + error + ")";
    return nullptr;
  }
  const QVariant handle = created->results.value("session_handle");
  // A string by the interface's definition; some portals send an object path.
  session->session_ = handle.userType() == qMetaTypeId<QDBusObjectPath>()
                          ? handle.value<QDBusObjectPath>().path()
                          : handle.toString();
  if (session->session_.isEmpty()) {
    why_not = "the RemoteDesktop portal named no session";
    return nullptr;
  }
  bus.connect(kPortal, session->session_, kSession, "Closed", session.get(), SLOT(closed()));

  QVariantMap selection{{"types", QVariant::fromValue(kKeyboard)}};
  if (*version >= kFirstPersistingVersion) {
    selection.insert("persist_mode", QVariant::fromValue(kPersistUntilRevoked));
    if (!options.restore_token.empty()) {
      selection.insert("restore_token", QString::fromStdString(options.restore_token));
    }
  }
  const QDBusObjectPath session_path(session->session_);
  if (!session->request("SelectDevices", {QVariant::fromValue(session_path)}, selection,
                        options.answer_time, error)) {
    why_not = "the RemoteDesktop portal gave no keyboard (" + error + ")";
    return nullptr;
  }
  const auto started = session->request("Start", {QVariant::fromValue(session_path), QString()}, {},
                                        options.consent_time, error);
  if (!started) {
    why_not = "the RemoteDesktop portal did not start the session (" + error + ")";
    return nullptr;
  }
  if ((started->results.value("devices").toUInt() & kKeyboard) == 0) {
    why_not = "the RemoteDesktop portal's session has no keyboard";
    return nullptr;
  }
  session->restore_token_ = started->results.value("restore_token").toString().toStdString();
  return session;
}

std::optional<uint> RemoteDesktopSession::portal_property(const char* name, std::string& error) {
  QDBusMessage get = QDBusMessage::createMethodCall(kPortal, kPortalPath,
                                                    "org.freedesktop.DBus.Properties", "Get");
  get << kRemoteDesktop << QString(name);
  const QDBusMessage reply = bus_.call(get, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    error = reply.errorMessage().toStdString();
    return std::nullopt;
  }
  return reply.arguments().first().value<QDBusVariant>().variant().toUInt();
}

std::optional<RemoteDesktopSession::Answer> RemoteDesktopSession::request(
    const QString& method, QList<QVariant> arguments, QVariantMap options,
    std::chrono::milliseconds wait, std::string& error) {
  // The request object's path is known before the call, so that its answer cannot come
  // before anyone listens.
  const QString token = QString("tavrin%1").arg(++next_token_);
  QString sender = bus_.baseService().mid(1);
  sender.replace('.', '_');
  awaited_ = kPortalPath + "/request/" + sender + "/" + token;
  options.insert("handle_token", token);
  bus_.connect(kPortal, awaited_, kRequest, "Response", this, SLOT(answer(uint, QVariantMap)));
  answer_.reset();

  QDBusMessage call = portal_call(method);
  arguments.append(options);
  call.setArguments(arguments);
  const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    error = reply.errorMessage().toStdString();
    bus_.disconnect(kPortal, awaited_, kRequest, "Response", this, SLOT(answer(uint, QVariantMap)));
    return std::nullopt;
  }
  const QString returned = reply.arguments().value(0).value<QDBusObjectPath>().path();
  if (!returned.isEmpty() && returned != awaited_) {
    // A portal that names its request objects otherwise.
    bus_.disconnect(kPortal, awaited_, kRequest, "Response", this, SLOT(answer(uint, QVariantMap)));
    awaited_ = returned;
    bus_.connect(kPortal, awaited_, kRequest, "Response", this, SLOT(answer(uint, QVariantMap)));
  }
  if (!answer_ && !over_) {
    // Only the portal's answers and timers run meanwhile: no input, no channel data.
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    waiting_ = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    waiting_ = nullptr;
  }
  bus_.disconnect(kPortal, awaited_, kRequest, "Response", this, SLOT(answer(uint, QVariantMap)));
  if (over_) {
    error = end_reason_;
    return std::nullopt;
  }
  if (!answer_) {
    error = "no answer in " + seconds(wait);
    return std::nullopt;
  }
  if (answer_->response == kCancelled) {
    error = "the user refused";
    return std::nullopt;
  }
  if (answer_->response != kGranted) {
    error = "refused, response " + std::to_string(answer_->response);
    return std::nullopt;
  }
  return answer_;
}

void RemoteDesktopSession::answer(uint response, const QVariantMap& results) {
  answer_ = Answer{response, results};
  if (waiting_) waiting_->quit();
}

bool RemoteDesktopSession::press(std::uint32_t keysym, bool down, std::string& error) {
  if (over_) return false;
  QDBusMessage call = portal_call("NotifyKeyboardKeysym");
  call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariantMap()
       << static_cast<int>(keysym) << static_cast<uint>(down ? 1 : 0);
  // Waiting for each reply paces the keys and keeps them in order.
  const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage) return true;
  error = reply.errorMessage().toStdString();
  return false;
}

void RemoteDesktopSession::closed() { end("the RemoteDesktop portal closed the session"); }

void RemoteDesktopSession::portal_gone() { end("the RemoteDesktop portal left the session bus"); }

void RemoteDesktopSession::end(const std::string& reason) {
  if (over_) return;
  over_ = true;
  end_reason_ = reason;
  if (waiting_) waiting_->quit();
  if (ended_) ended_(reason);
}

}  // namespace tavrin
