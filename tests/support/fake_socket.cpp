/*
 * Calls from the code under test only record what they did and move state_, while the peer-side
 * methods set the state and call the listener at once. A listening socket keeps its connection
 * requests by id until another socket accepts one. A closed socket with a remote port set records
 * each send as a datagram instead of stream bytes.
 */
#include "fake_socket.h"

#include <utility>

namespace tavrin::testing {

void FakeSocket::connect(const std::string& host, int port) {
  connects.push_back(host + ":" + std::to_string(port));
  remote_host_ = host;
  state_ = SocketState::Connecting;
}

void FakeSocket::listen(int local_port) {
  listen_port = local_port;
  state_ = SocketState::Listening;
}

void FakeSocket::accept(Socket& listener, int request_id) {
  // The listener must be a FakeSocket too. An unknown or already taken request id leaves this
  // socket unchanged.
  auto& server = static_cast<FakeSocket&>(listener);
  const auto found = server.requests_.find(request_id);
  if (found == server.requests_.end()) return;
  remote_host_ = found->second;
  server.requests_.erase(found);
  state_ = SocketState::Connected;
}

void FakeSocket::send(const std::string& bytes) {
  if (state_ == SocketState::Connected) {
    sent += bytes;
  } else if (state_ == SocketState::Closed && remote_port_ != 0) {
    datagrams.push_back({remote_host_, remote_port_, bytes});
  }
}

std::string FakeSocket::get_data() { return std::exchange(received_, std::string()); }

void FakeSocket::close() {
  ++closes;
  state_ = SocketState::Closed;
  received_.clear();  // as an abort does: unread bytes are gone
}

void FakeSocket::set_remote(const std::string& host, int port) {
  remote_host_ = host;
  remote_port_ = port;
}

void FakeSocket::peer_accepts() {
  state_ = SocketState::Connected;
  if (listener_ != nullptr) listener_->on_connect();
}

void FakeSocket::peer_closes() {
  state_ = SocketState::Closed;
  if (listener_ != nullptr) listener_->on_close();
}

void FakeSocket::fail(const std::string& description) {
  state_ = SocketState::Closed;
  if (listener_ != nullptr) listener_->on_error(description);
}

void FakeSocket::peer_sends_and_leaves(const std::string& bytes) {
  received_ += bytes;
  // No listener call is made here: the test raises the data and close events itself. get_data
  // still returns the bytes until close() clears them.
  state_ = SocketState::Closed;
}

void FakeSocket::arrive(const std::string& bytes) {
  received_ += bytes;
  if (listener_ != nullptr) listener_->on_data_arrival();
}

void FakeSocket::request_from(const std::string& address) {
  // Ids start at 1 and are never reused.
  const int id = next_request_++;
  requests_[id] = address;
  if (listener_ != nullptr) listener_->on_connection_request(id);
}

std::unique_ptr<Socket> FakeSocketFactory::create_tcp() {
  auto socket = std::make_unique<FakeSocket>();
  // The factory keeps only a raw pointer; the caller owns the socket.
  tcp.push_back(socket.get());
  return socket;
}

std::unique_ptr<Socket> FakeSocketFactory::create_udp() {
  auto socket = std::make_unique<FakeSocket>();
  udp.push_back(socket.get());
  return socket;
}

}  // namespace tavrin::testing
