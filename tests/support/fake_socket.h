#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/socket.h"

namespace tavrin::testing {

// A socket whose peer is the test: it records what Tavrin does with it, and
// the test raises its events (each as the event loop would deliver it).
class FakeSocket : public Socket {
 public:
  struct Datagram {
    std::string host;
    int port = 0;
    std::string bytes;
  };

  void set_listener(SocketListener* listener) override { listener_ = listener; }
  void connect(const std::string& host, int port) override;
  void listen(int local_port) override;
  void accept(Socket& listener, int request_id) override;
  void send(const std::string& bytes) override;
  std::string get_data() override;
  size_t output_waiting() const override { return waiting_output; }
  void close() override;
  SocketState state() const override { return state_; }
  std::string local_ip() const override { return "192.0.2.10"; }
  std::string remote_host() const override { return remote_host_; }
  void set_remote(const std::string& host, int port) override;

  // The peer's side.
  void peer_accepts();  // a pending connect succeeds
  void peer_closes();
  void fail(const std::string& description);
  void arrive(const std::string& bytes);
  // The peer sends its last bytes and closes; both events are still queued.
  void peer_sends_and_leaves(const std::string& bytes);
  // A client at `address` asks the listening socket for a connection.
  void request_from(const std::string& address);

  std::string sent;  // every byte sent on the TCP connection
  std::vector<Datagram> datagrams;
  std::vector<std::string> connects;  // "host:port" of every connect
  int listen_port = -1;
  int closes = 0;
  size_t waiting_output = 0;  // what the peer has not read yet

 private:
  SocketListener* listener_ = nullptr;
  SocketState state_ = SocketState::Closed;
  std::string remote_host_;
  int remote_port_ = 0;
  std::string received_;
  std::map<int, std::string> requests_;
  int next_request_ = 1;
};

class FakeSocketFactory : public SocketFactory {
 public:
  std::unique_ptr<Socket> create_tcp() override;
  std::unique_ptr<Socket> create_udp() override;

  // In the order of creation; they live as long as their owner.
  std::vector<FakeSocket*> tcp;
  std::vector<FakeSocket*> udp;
};

}  // namespace tavrin::testing
