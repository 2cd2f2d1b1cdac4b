/*
 * Implements TCP and UDP sockets on Qt network classes, and every listener event is delivered
 * through a queued call. A TCP socket connects out, listens, or adopts a connection that a
 * listening socket has taken. Incoming connections wait in requests_ under numeric ids, and any
 * request the listener does not accept into another socket while on_connection_request runs is
 * refused. generation_ tags each adopted connection so that events queued for a replaced one are
 * dropped. UDP sends look up each name once, holding datagrams per host until the lookup ends.
 */
#include "platform/qt/qt_socket.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <algorithm>
#include <limits>

namespace tavrin {

namespace {

std::string dotted(const QHostAddress& address) {
  bool mapped = false;
  const quint32 v4 = address.toIPv4Address(&mapped);
  return mapped ? QHostAddress(v4).toString().toStdString() : address.toString().toStdString();
}

// Takes the first non-loopback IPv4 address in Qt's order, falling back to the loopback address
// when there is none.
std::string machine_address() {
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
      return address.toString().toStdString();
    }
  }
  return "127.0.0.1";
}

// Prefers IPv4. With no IPv4 address it takes the first address of any family, and an empty list
// gives a null address, which resolved() treats as not found.
QHostAddress ipv4_first(const QList<QHostAddress>& addresses) {
  for (const QHostAddress& found : addresses) {
    if (found.protocol() == QAbstractSocket::IPv4Protocol) return found;
  }
  return addresses.isEmpty() ? QHostAddress() : addresses.first();
}

}  // namespace

QtTcpSocket::QtTcpSocket() = default;

// Clearing listener_ first keeps close() and anything queued before it from reaching the listener.
QtTcpSocket::~QtTcpSocket() {
  listener_ = nullptr;
  close();
}

void QtTcpSocket::report(void (SocketListener::*event)()) {
  if (listener_ != nullptr) (listener_->*event)();
}

// An event that was queued for a connection this socket has since replaced is
// dropped: whoever replaced it has taken its bytes already.
void QtTcpSocket::report_if_current(uint64_t generation, void (SocketListener::*event)()) {
  if (generation == generation_) report(event);
}

// Takes ownership of the connection by parenting it to this socket, and bumps generation_ so every
// signal of it carries the number current at adoption. Because the signals are queued, a close()
// in between makes them stale, and report_if_current drops them.
void QtTcpSocket::adopt(QTcpSocket* connection) {
  connection_ = connection;
  connection_->setParent(this);
  const uint64_t generation = ++generation_;
  auto report_for = [this, generation](void (SocketListener::*event)()) {
    return [this, generation, event] { report_if_current(generation, event); };
  };
  QObject::connect(connection_, &QTcpSocket::connected, this,
                   report_for(&SocketListener::on_connect), Qt::QueuedConnection);
  QObject::connect(connection_, &QTcpSocket::disconnected, this,
                   report_for(&SocketListener::on_close), Qt::QueuedConnection);
  QObject::connect(connection_, &QTcpSocket::readyRead, this,
                   report_for(&SocketListener::on_data_arrival), Qt::QueuedConnection);
  QObject::connect(connection_, &QTcpSocket::errorOccurred, this,
                   [this, connection, generation](QAbstractSocket::SocketError error) {
                     // A peer that closes is a Close event, not an error.
                     if (error == QAbstractSocket::RemoteHostClosedError) return;
                     const std::string description = connection->errorString().toStdString();
                     QMetaObject::invokeMethod(
                         this,
                         [this, generation, description] {
                           if (generation == generation_ && listener_ != nullptr) {
                             listener_->on_error(description);
                           }
                         },
                         Qt::QueuedConnection);
                   });
}

// A literal address is connected to directly; anything else is handed to Qt as a host name to look
// up.
void QtTcpSocket::connect(const std::string& host, int port) {
  close();
  remote_host_ = host;
  adopt(new QTcpSocket());
  const QHostAddress address(QString::fromStdString(host));
  if (address.isNull()) {
    connection_->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
  } else {
    connection_->connectToHost(address, static_cast<quint16>(port));
  }
}

void QtTcpSocket::listen(int local_port) {
  close();
  server_ = new QTcpServer(this);
  // Taken at once, while the peer's address is still known: a client that
  // sends and closes straight away leaves a socket without one.
  QObject::connect(server_, &QTcpServer::newConnection, this,
                   &QtTcpSocket::take_pending_connections);
  // A burst of connects must not wait for retries: the kernel caps the
  // backlog at its own maximum (net.core.somaxconn).
  server_->setListenBacklogSize(std::numeric_limits<int>::max());
  // Only IPv4 is listened on. On failure the server is discarded at once and the error is reported
  // later, so state() already reads Closed.
  if (!server_->listen(QHostAddress::AnyIPv4, static_cast<quint16>(local_port))) {
    const std::string description = server_->errorString().toStdString();
    delete server_;
    server_ = nullptr;
    QMetaObject::invokeMethod(
        this,
        [this, description] {
          if (listener_ != nullptr) listener_->on_error(description);
        },
        Qt::QueuedConnection);
  }
}

// Each connection gets the next id and its peer text, and only its offer is queued, so this loop
// takes every pending connection before the listener sees any of them.
void QtTcpSocket::take_pending_connections() {
  while (server_ != nullptr && server_->hasPendingConnections()) {
    QTcpSocket* pending = server_->nextPendingConnection();
    pending->setParent(this);
    const int id = next_request_id_++;
    requests_[id] = {pending, dotted(pending->peerAddress())};
    QMetaObject::invokeMethod(
        this, [this, id] { offer_request(id); }, Qt::QueuedConnection);
  }
}

// Returns early for an id that was already released or dropped by close(). Accepting during the
// listener's call removes the id through release_request, so whatever is still present afterwards
// was not taken and is aborted.
void QtTcpSocket::offer_request(int request_id) {
  if (!requests_.contains(request_id)) return;
  if (listener_ != nullptr) listener_->on_connection_request(request_id);
  // A request nobody accepted is refused.
  if (const auto left = requests_.find(request_id); left != requests_.end()) {
    left->second.connection->abort();
    left->second.connection->deleteLater();
    requests_.erase(left);
  }
}

std::optional<QtTcpSocket::Request> QtTcpSocket::release_request(int request_id) {
  const auto found = requests_.find(request_id);
  if (found == requests_.end()) return std::nullopt;
  Request request = found->second;
  requests_.erase(found);
  return request;
}

// Only a Qt socket holds requests, so any other listener, or an id already taken, leaves this
// socket untouched.
void QtTcpSocket::accept(Socket& listener, int request_id) {
  auto* server_socket = dynamic_cast<QtTcpSocket*>(&listener);
  if (server_socket == nullptr) return;
  const std::optional<Request> request = server_socket->release_request(request_id);
  if (!request) return;
  close();
  remote_host_ = request->peer;
  adopt(request->connection);
  // Bytes that came with the connection, and a close that came before it
  // was accepted, are announced like later ones.
  auto announce = [this, generation = generation_](void (SocketListener::*event)()) {
    QMetaObject::invokeMethod(
        this, [this, generation, event] { report_if_current(generation, event); },
        Qt::QueuedConnection);
  };
  if (connection_->bytesAvailable() > 0) announce(&SocketListener::on_data_arrival);
  if (connection_->state() == QAbstractSocket::UnconnectedState) {
    announce(&SocketListener::on_close);
  }
}

void QtTcpSocket::send(const std::string& bytes) {
  if (connection_ == nullptr || connection_->state() != QAbstractSocket::ConnectedState) return;
  if (connection_->write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) {
    const std::string description = connection_->errorString().toStdString();
    QMetaObject::invokeMethod(
        this,
        [this, description] {
          if (listener_ != nullptr) listener_->on_error(description);
        },
        Qt::QueuedConnection);
  }
}

std::string QtTcpSocket::get_data() {
  if (connection_ == nullptr) return {};
  const QByteArray bytes = connection_->readAll();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

size_t QtTcpSocket::output_waiting() const {
  return connection_ == nullptr ? 0 : static_cast<size_t>(connection_->bytesToWrite());
}

// The connection is detached from this socket's slots before the abort, so its last signals reach
// nothing, and generation_ moves on so that events already queued are dropped.
void QtTcpSocket::close() {
  if (connection_ != nullptr) {
    QTcpSocket* connection = connection_;
    connection_ = nullptr;
    ++generation_;
    connection->disconnect(this);
    connection->abort();
    connection->deleteLater();
  }
  if (server_ != nullptr) {
    server_->close();
    server_->deleteLater();
    server_ = nullptr;
  }
  // Connections not yet offered or accepted are refused too; their queued offers then find no id.
  for (auto& [id, pending] : requests_) {
    pending.connection->abort();
    pending.connection->deleteLater();
  }
  requests_.clear();
}

// A socket with a server reports only Listening or Closed. For a connection, Qt's other states,
// such as host lookup, bound or closing, read as Busy.
SocketState QtTcpSocket::state() const {
  if (server_ != nullptr)
    return server_->isListening() ? SocketState::Listening : SocketState::Closed;
  if (connection_ == nullptr) return SocketState::Closed;
  switch (connection_->state()) {
    case QAbstractSocket::UnconnectedState:
      return SocketState::Closed;
    case QAbstractSocket::ConnectingState:
      return SocketState::Connecting;
    case QAbstractSocket::ConnectedState:
      return SocketState::Connected;
    default:
      return SocketState::Busy;
  }
}

std::string QtTcpSocket::local_ip() const { return machine_address(); }

std::string QtTcpSocket::remote_host() const { return remote_host_; }

QtUdpSocket::QtUdpSocket() : socket_(std::make_unique<QUdpSocket>()) {}

QtUdpSocket::~QtUdpSocket() = default;

void QtUdpSocket::set_remote(const std::string& host, int port) {
  remote_host_ = host;
  remote_port_ = port;
}

// A port outside 1 to 65535 is refused before any lookup. A literal address is sent at once, a
// cached name uses its stored address, and any other name queues the datagram. Only the first
// datagram for a host starts a lookup; later ones wait behind it in waiting_.
void QtUdpSocket::send(const std::string& bytes) {
  if (remote_port_ <= 0 || remote_port_ > 65535) {
    report_error("no port to send to");
    return;
  }
  const QHostAddress address(QString::fromStdString(remote_host_));
  if (!address.isNull()) {
    send_to(address, remote_port_, bytes);
    return;
  }
  if (const auto known = resolved_.find(remote_host_); known != resolved_.end()) {
    send_to(known->second, remote_port_, bytes);
    return;
  }
  const bool looking_up = std::any_of(waiting_.begin(), waiting_.end(),
                                      [this](const Waiting& w) { return w.host == remote_host_; });
  waiting_.push_back({remote_host_, remote_port_, bytes});
  if (!looking_up) {
    // socket_ is the lookup's context object, so the answer is dropped if the socket is gone.
    QHostInfo::lookupHost(QString::fromStdString(remote_host_), socket_.get(),
                          [this](const QHostInfo& info) { resolved(info); });
  }
}

// Waiting datagrams are matched by info.hostName, the name the lookup was started for. A failed
// lookup reports once and discards every datagram that waited for that host. A failed name is
// never cached, so the next send tries the lookup again.
void QtUdpSocket::resolved(const QHostInfo& info) {
  const std::string host = info.hostName().toStdString();
  const QHostAddress address = ipv4_first(info.addresses());
  if (address.isNull()) {
    report_error("host " + host + " not found: " + info.errorString().toStdString());
  } else {
    resolved_[host] = address;
  }
  std::vector<Waiting> ready;
  std::erase_if(waiting_, [&](Waiting& w) {
    if (w.host != host) return false;
    ready.push_back(std::move(w));
    return true;
  });
  if (address.isNull()) return;
  // Each datagram keeps the port it was queued with, because set_remote may change between sends.
  for (const Waiting& datagram : ready) send_to(address, datagram.port, datagram.bytes);
}

void QtUdpSocket::send_to(const QHostAddress& address, int port, const std::string& bytes) {
  const qint64 sent = socket_->writeDatagram(bytes.data(), static_cast<qint64>(bytes.size()),
                                             address, static_cast<quint16>(port));
  if (sent != static_cast<qint64>(bytes.size())) report_error(socket_->errorString().toStdString());
}

// Reported as an event of its own, as every socket event is.
void QtUdpSocket::report_error(const std::string& description) {
  QMetaObject::invokeMethod(
      socket_.get(),
      [this, description] {
        if (listener_ != nullptr) listener_->on_error(description);
      },
      Qt::QueuedConnection);
}

std::string QtUdpSocket::local_ip() const { return machine_address(); }

std::unique_ptr<Socket> QtSocketFactory::create_tcp() { return std::make_unique<QtTcpSocket>(); }

std::unique_ptr<Socket> QtSocketFactory::create_udp() { return std::make_unique<QtUdpSocket>(); }

}  // namespace tavrin
