#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <memory>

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
  void close() override;
  int state() const override;
  std::string local_ip() const override;
  std::string remote_host() const override;
  void set_remote(const std::string& host, int) override { remote_host_ = host; }

 private:
  void adopt(QTcpSocket* connection);
  void take_pending_connections();
  QTcpSocket* release_request(int request_id);
  void report(void (SocketListener::*event)());

  SocketListener* listener_ = nullptr;
  QTcpSocket* connection_ = nullptr;
  QTcpServer* server_ = nullptr;
  std::map<int, QTcpSocket*> requests_;
  int next_request_id_ = 1;
  std::string remote_host_;
};

class QtUdpSocket : public Socket {
 public:
  QtUdpSocket();
  ~QtUdpSocket() override;

  void set_listener(SocketListener*) override {}
  void connect(const std::string&, int) override {}
  void listen(int) override {}
  void accept(Socket&, int) override {}
  void send(const std::string& bytes) override;
  std::string get_data() override { return {}; }
  void close() override {}
  int state() const override { return kClosed; }
  std::string local_ip() const override;
  std::string remote_host() const override { return remote_host_; }
  void set_remote(const std::string& host, int port) override;

 private:
  std::unique_ptr<QUdpSocket> socket_;
  std::string remote_host_;
  int remote_port_ = 0;
};

class QtSocketFactory : public SocketFactory {
 public:
  std::unique_ptr<Socket> create_tcp() override;
  std::unique_ptr<Socket> create_udp() override;
};

}  // namespace tavrin
