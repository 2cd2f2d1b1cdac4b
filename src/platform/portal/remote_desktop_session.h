#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QDBusServiceWatcher;
class QEventLoop;

namespace tavrin {

// A keyboard session of the desktop's RemoteDesktop portal on the session bus:
// CreateSession, SelectDevices (the keyboard) and Start, each answered by the
// Response signal of a request object, then one NotifyKeyboardKeysym per key
// event. Start shows the desktop's consent dialog; a restore token from an
// earlier run, where the portal takes one, lets it pass without asking.
class RemoteDesktopSession : public QObject {
  Q_OBJECT

 public:
  struct Options {
    // The longest wait for an answer that needs nobody to click.
    std::chrono::milliseconds answer_time{10000};
    // The longest wait for the user's answer to the consent dialog.
    std::chrono::milliseconds consent_time{120000};
    std::string restore_token;  // from an earlier session; empty: none
  };
  // Null when there is no portal, it offers no keyboard, or the user or the
  // portal refuses; `why_not` then says which.
  static std::unique_ptr<RemoteDesktopSession> start(const Options& options, std::string& why_not);
  ~RemoteDesktopSession() override;

  // The token that restores this session's consent at the next start; empty
  // when the portal gives none.
  const std::string& restore_token() const { return restore_token_; }
  // A key given by its symbol goes down or up; false when the portal refused it.
  bool press(std::uint32_t keysym, bool down, std::string& error);
  // Called once, with the reason, when the portal closes the session or leaves the bus.
  void on_end(std::function<void(const std::string&)> ended) { ended_ = std::move(ended); }

 private slots:
  void answer(uint response, const QVariantMap& results);
  void closed();
  void portal_gone();

 private:
  explicit RemoteDesktopSession(QDBusConnection bus);
  struct Answer {
    uint response = 0;
    QVariantMap results;
  };
  // Calls a method that answers through a request object and waits for the answer.
  std::optional<Answer> request(const QString& method, QList<QVariant> arguments,
                                QVariantMap options, std::chrono::milliseconds wait,
                                std::string& error);
  std::optional<uint> portal_property(const char* name, std::string& error);
  void end(const std::string& reason);

  QDBusConnection bus_;
  QString session_;  // the session's object path
  QString awaited_;  // the request object whose answer is awaited
  std::optional<Answer> answer_;
  std::string restore_token_;
  std::function<void(const std::string&)> ended_;
  bool over_ = false;
  std::string end_reason_;
  QDBusServiceWatcher* watcher_ = nullptr;
  int next_token_ = 0;
  QEventLoop* waiting_ = nullptr;
};

}  // namespace tavrin
