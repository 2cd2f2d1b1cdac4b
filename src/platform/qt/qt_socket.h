#pragma once

#include <QHostAddress>
#include <QHostInfo>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/socket.h"

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace tavrin {

// A TCP socket over Qt Network: a client connection, a listening server or a
// connection accepted from another socket's server. Events are queued so that
// they always arrive as events of their own.
class QtTcpSocket : public QObject, public Socket {
  Q_OBJECT

 public:
  QtTcpSocket();
  ~QtTcpSocket() override;

  void set_listener(SocketListener* listener) override { listener_ = listener; }
  void connect(const std::string& host, int port) override;
  void listen(int local_port) override;
  void accept(Socket& listener, int request_id) override;
  void send(const std::string& bytes) override;
  std::string get_data() override;
  size_t output_waiting() const override;
  void close() override;
  SocketState state() const override;
  std::string local_ip() const override;
  std::string remote_host() const override;
  void set_remote(const std::string& host, int) override { remote_host_ = host; }

 private:
  struct Request {
    QTcpSocket* connection;
    std::string peer;  // dotted address, read when the connection came in
  };

  void adopt(QTcpSocket* connection);
  void take_pending_connections();
  void offer_request(int request_id);
  std::optional<Request> release_request(int request_id);
  void report(void (SocketListener::*event)());
  void report_if_current(uint64_t generation, void (SocketListener::*event)());

  SocketListener* listener_ = nullptr;
  QTcpSocket* connection_ = nullptr;
  uint64_t generation_ = 0;  // of connection_: events of an earlier one are dropped
  QTcpServer* server_ = nullptr;
  std::map<int, Request> requests_;
  int next_request_id_ = 1;
  std::string remote_host_;
};

// A UDP socket that sends datagrams. Host names are resolved without
// blocking the event loop: datagrams for a name wait for its lookup.
class QtUdpSocket : public Socket {
 public:
  QtUdpSocket();
  ~QtUdpSocket() override;

  void set_listener(SocketListener* listener) override { listener_ = listener; }
  void connect(const std::string&, int) override {}
  void listen(int) override {}
  void accept(Socket&, int) override {}
  void send(const std::string& bytes) override;
  std::string get_data() override { return {}; }
  size_t output_waiting() const override { return 0; }
  void close() override {}
  SocketState state() const override { return SocketState::Closed; }
  std::string local_ip() const override;
  std::string remote_host() const override { return remote_host_; }
  void set_remote(const std::string& host, int port) override;

 private:
  struct Waiting {
    std::string host;
    int port;
    std::string bytes;
  };

  void send_to(const QHostAddress& address, int port, const std::string& bytes);
  void resolved(const QHostInfo& info);
  void report_error(const std::string& description);

  std::unique_ptr<QUdpSocket> socket_;
  SocketListener* listener_ = nullptr;
  std::string remote_host_;
  int remote_port_ = 0;
  std::map<std::string, QHostAddress> resolved_;  // names looked up already
  std::vector<Waiting> waiting_;                  // datagrams waiting for a lookup
};

class QtSocketFactory : public SocketFactory {
 public:
  std::unique_ptr<Socket> create_tcp() override;
  std::unique_ptr<Socket> create_udp() override;
};

}  // namespace tavrin
