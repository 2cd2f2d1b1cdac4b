#pragma once

#include <functional>
#include <map>
#include <memory>

namespace tavrin {

// Tells listeners that something they show has changed; they read the new
// state themselves. A connection ends when its handle is destroyed, and a
// handle that outlives the signal is harmless.
class ChangeSignal {
  using Listeners = std::map<int, std::function<void()>>;

 public:
  class Connection {
   public:
    Connection() = default;
    Connection(std::weak_ptr<Listeners> listeners, int id)
        : listeners_(std::move(listeners)), id_(id) {}
    Connection(Connection&& other) noexcept { *this = std::move(other); }
    Connection& operator=(Connection&& other) noexcept {
      disconnect();
      listeners_ = std::move(other.listeners_);
      id_ = other.id_;
      other.listeners_.reset();
      return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
      if (auto listeners = listeners_.lock()) listeners->erase(id_);
      listeners_.reset();
    }

   private:
    std::weak_ptr<Listeners> listeners_;
    int id_ = 0;
  };

  [[nodiscard]] Connection connect(std::function<void()> listener) {
    const int id = next_id_++;
    listeners_->emplace(id, std::move(listener));
    return Connection(listeners_, id);
  }

  void notify() const {
    // Copied: a listener may connect or disconnect others while it runs.
    const Listeners listeners = *listeners_;
    for (const auto& [id, listener] : listeners) {
      if (listeners_->contains(id)) listener();
    }
  }

 private:
  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
  int next_id_ = 1;
};

}  // namespace tavrin
