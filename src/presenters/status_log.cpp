/*
 * Runs each watched status's describe function once now and again on every change signal, and
 * writes the resulting line only when its text differs from the previous one.
 */
#include "presenters/status_log.h"

namespace tavrin {

void StatusLog::watch(ChangeSignal& changed, Describe describe) {
  auto watched = std::make_unique<Watched>();
  Watched* entry = watched.get();
  entry->describe = std::move(describe);
  // Each entry lives in its own unique_ptr, so its address stays fixed while the vector grows, and
  // the lambda can hold that address.
  entry->connection = changed.connect([this, entry] { check(*entry); });
  watched_.push_back(std::move(watched));
  check(*entry);
}

void StatusLog::check(Watched& watched) {
  const std::string line = watched.describe();
  if (line == watched.last) return;
  watched.last = line;
  if (!line.empty()) write_(line);
}

}  // namespace tavrin
