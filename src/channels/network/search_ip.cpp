#include "channels/network/search_ip.h"

namespace tavrin {

namespace {

constexpr std::string_view kOpen = "[[**RXIP:";
constexpr std::string_view kClose = "**]]";

}  // namespace

std::string sender_tag(const std::string& address) {
  return std::string(kOpen) + address + std::string(kClose);
}

std::string strip_sender_tags(std::string received, std::string& last_peer) {
  size_t from = 0;
  while (true) {
    const size_t start = received.find(kOpen, from);
    if (start == std::string::npos) break;
    const size_t end = received.find(kClose, start + kOpen.size());
    // An opening without its end is data; it stays and the search goes on after it.
    if (end == std::string::npos) break;
    last_peer = received.substr(start + kOpen.size(), end - start - kOpen.size());
    received.erase(start, end + kClose.size() - start);
    from = start;
  }
  return received;
}

}  // namespace tavrin
