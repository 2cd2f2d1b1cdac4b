#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tavrin {

// A list that counts its changes, so that a form compiled from it (the search
// table, the removal set) is rebuilt only after it changed rather than for
// every line. Any access that could change the list counts as a change.
template <class T>
class WatchedList {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::const_iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  WatchedList() = default;
  WatchedList(std::initializer_list<T> items) : items_(items) {}
  WatchedList(std::vector<T> items) : items_(std::move(items)) {}
  WatchedList(const WatchedList& other) : items_(other.items_) {}
  WatchedList& operator=(const WatchedList& other) {
    items_ = other.items_;
    ++revision_;
    return *this;
  }
  WatchedList& operator=(std::vector<T> items) {
    items_ = std::move(items);
    ++revision_;
    return *this;
  }
  WatchedList& operator=(std::initializer_list<T> items) { return *this = std::vector<T>(items); }

  // Counts up on every change; never the same for two different contents of
  // one list, and never 0.
  uint64_t revision() const { return revision_; }

  const std::vector<T>& items() const { return items_; }
  operator const std::vector<T>&() const { return items_; }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  const T& operator[](size_t index) const { return items_[index]; }
  T& operator[](size_t index) {
    ++revision_;
    return items_[index];
  }

  void push_back(T item) {
    items_.push_back(std::move(item));
    ++revision_;
  }
  void clear() {
    items_.clear();
    ++revision_;
  }

  friend bool operator==(const WatchedList& list, const std::vector<T>& items) {
    return list.items_ == items;
  }

 private:
  std::vector<T> items_;
  uint64_t revision_ = 1;
};

}  // namespace tavrin
