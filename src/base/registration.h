#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tavrin {

// The handle of one registration (a command, a setting's change action, a trace listener).
// Destroying the handle undoes the registration, so whatever the registration calls may go away
// with it, and a subsystem can be rebuilt. A handle that outlives its registry does nothing.
class [[nodiscard]] Registration {
 public:
  Registration() = default;
  // `registry` expires with the registry; `undo` removes the registration from it.
  Registration(std::weak_ptr<const void> registry, std::function<void()> undo)
      : registry_(std::move(registry)), undo_(std::move(undo)) {}
  ~Registration() { reset(); }

  Registration(Registration&& other) noexcept
      : registry_(std::move(other.registry_)), undo_(std::exchange(other.undo_, nullptr)) {}
  Registration& operator=(Registration&& other) noexcept {
    if (this != &other) {
      reset();
      registry_ = std::move(other.registry_);
      undo_ = std::exchange(other.undo_, nullptr);
    }
    return *this;
  }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;

  // Undoes the registration now.
  void reset() {
    auto undo = std::exchange(undo_, nullptr);
    if (undo && !registry_.expired()) undo();
    registry_.reset();
  }

 private:
  std::weak_ptr<const void> registry_;
  std::function<void()> undo_;
};

// The registrations of one owner, undone together, the newest first.
class Registrations {
 public:
  Registrations() = default;
  ~Registrations() { clear(); }
  Registrations(Registrations&&) noexcept = default;
  Registrations& operator=(Registrations&& other) noexcept {
    if (this != &other) {
      clear();
      items_ = std::move(other.items_);
    }
    return *this;
  }

  Registrations& operator+=(Registration registration) {
    items_.push_back(std::move(registration));
    return *this;
  }
  Registrations& operator+=(Registrations more) {
    for (Registration& registration : more.items_) items_.push_back(std::move(registration));
    more.items_.clear();
    return *this;
  }

  void clear() {
    while (!items_.empty()) items_.pop_back();
  }

 private:
  std::vector<Registration> items_;
};

// What a registry keeps to let its handles know that it is gone.
class RegistryLifetime {
 public:
  RegistryLifetime() = default;
  RegistryLifetime(const RegistryLifetime&) = delete;
  RegistryLifetime& operator=(const RegistryLifetime&) = delete;

  std::weak_ptr<const void> token() const { return alive_; }

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace tavrin
