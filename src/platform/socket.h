#pragma once

#include <memory>
#include <string>

namespace tavrin {

// What a socket reports. Every event arrives on the event loop as an event of
// its own, never from inside a call on the socket.
class SocketListener {
 public:
  virtual ~SocketListener() = default;
  virtual void on_connect() {}
  virtual void on_close() {}
  virtual void on_error(const std::string& /*description*/) {}
  virtual void on_data_arrival() {}
  // A listening socket has a connection waiting; accept() it on another socket.
  virtual void on_connection_request(int /*request_id*/) {}
};

// Where a socket stands. Any state between these reads as Busy (looking up a
// host name, closing).
enum class SocketState { Closed, Listening, Connecting, Connected, Busy };

// One TCP or UDP socket: a client connection, a listening socket or an
// accepted connection. Every call ignores failures; they show as events.
class Socket {
 public:
  virtual ~Socket() = default;

  virtual void set_listener(SocketListener* listener) = 0;
  virtual void connect(const std::string& host, int port) = 0;
  virtual void listen(int local_port) = 0;
  // Takes over the connection that `listener` announced with `request_id`.
  virtual void accept(Socket& listener, int request_id) = 0;
  // TCP: queues the bytes on the connection. UDP: one datagram to the remote host and port.
  virtual void send(const std::string& bytes) = 0;
  // Every received byte, one character per byte.
  virtual std::string get_data() = 0;
  // TCP: the bytes queued on the connection that the peer has not taken yet.
  virtual size_t output_waiting() const = 0;
  virtual void close() = 0;

  virtual SocketState state() const = 0;
  // The machine's address.
  virtual std::string local_ip() const = 0;
  // The peer's dotted address (accepted connections) or the host set last.
  virtual std::string remote_host() const = 0;
  // UDP: where the next datagrams go.
  virtual void set_remote(const std::string& host, int port) = 0;
};

class SocketFactory {
 public:
  virtual ~SocketFactory() = default;
  virtual std::unique_ptr<Socket> create_tcp() = 0;
  virtual std::unique_ptr<Socket> create_udp() = 0;
};

}  // namespace tavrin
