#include "platform/qt/qt_socket.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

namespace tavrin {

namespace {

std::string dotted(const QHostAddress& address) {
  bool mapped = false;
  const quint32 v4 = address.toIPv4Address(&mapped);
  return mapped ? QHostAddress(v4).toString().toStdString() : address.toString().toStdString();
}

std::string machine_address() {
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
      return address.toString().toStdString();
    }
  }
  return "127.0.0.1";
}

QHostAddress resolve(const std::string& host) {
  QHostAddress address(QString::fromStdString(host));
  if (!address.isNull()) return address;
  // Names are rare here (addresses are typed as numbers); the lookup blocks briefly.
  const QHostInfo info = QHostInfo::fromName(QString::fromStdString(host));
  for (const QHostAddress& found : info.addresses()) {
    if (found.protocol() == QAbstractSocket::IPv4Protocol) return found;
  }
  return info.addresses().isEmpty() ? QHostAddress() : info.addresses().first();
}

}  // namespace

QtTcpSocket::QtTcpSocket() = default;

QtTcpSocket::~QtTcpSocket() {
  listener_ = nullptr;
  close();
}

void QtTcpSocket::report(void (SocketListener::*event)()) {
  if (listener_ != nullptr) (listener_->*event)();
}

void QtTcpSocket::adopt(QTcpSocket* connection) {
  connection_ = connection;
  connection_->setParent(this);
  QObject::connect(connection_, &QTcpSocket::connected, this,
                   [this] { report(&SocketListener::on_connect); }, Qt::QueuedConnection);
  QObject::connect(connection_, &QTcpSocket::disconnected, this,
                   [this] { report(&SocketListener::on_close); }, Qt::QueuedConnection);
  QObject::connect(connection_, &QTcpSocket::readyRead, this,
                   [this] { report(&SocketListener::on_data_arrival); }, Qt::QueuedConnection);
  QObject::connect(
      connection_, &QTcpSocket::errorOccurred, this,
      [this, connection = connection_](QAbstractSocket::SocketError error) {
        // A peer that closes is a Close event, not an error.
        if (error == QAbstractSocket::RemoteHostClosedError) return;
        const std::string description = connection->errorString().toStdString();
        QMetaObject::invokeMethod(
            this,
            [this, description] {
              if (listener_ != nullptr) listener_->on_error(description);
            },
            Qt::QueuedConnection);
      });
}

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
  QObject::connect(server_, &QTcpServer::newConnection, this,
                   &QtTcpSocket::take_pending_connections, Qt::QueuedConnection);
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

void QtTcpSocket::take_pending_connections() {
  while (server_ != nullptr && server_->hasPendingConnections()) {
    QTcpSocket* pending = server_->nextPendingConnection();
    pending->setParent(this);
    const int id = next_request_id_++;
    requests_[id] = pending;
    if (listener_ != nullptr) listener_->on_connection_request(id);
    // A request nobody accepted is refused.
    if (const auto left = requests_.find(id); left != requests_.end()) {
      left->second->abort();
      left->second->deleteLater();
      requests_.erase(left);
    }
  }
}

QTcpSocket* QtTcpSocket::release_request(int request_id) {
  const auto found = requests_.find(request_id);
  if (found == requests_.end()) return nullptr;
  QTcpSocket* connection = found->second;
  requests_.erase(found);
  return connection;
}

void QtTcpSocket::accept(Socket& listener, int request_id) {
  auto* server_socket = dynamic_cast<QtTcpSocket*>(&listener);
  if (server_socket == nullptr) return;
  QTcpSocket* connection = server_socket->release_request(request_id);
  if (connection == nullptr) return;
  close();
  remote_host_ = dotted(connection->peerAddress());
  adopt(connection);
  // Bytes that came with the connection are announced like later ones.
  if (connection_->bytesAvailable() > 0) {
    QMetaObject::invokeMethod(
        this, [this] { report(&SocketListener::on_data_arrival); }, Qt::QueuedConnection);
  }
}

void QtTcpSocket::send(const std::string& bytes) {
  if (connection_ == nullptr || connection_->state() != QAbstractSocket::ConnectedState) return;
  connection_->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string QtTcpSocket::get_data() {
  if (connection_ == nullptr) return {};
  const QByteArray bytes = connection_->readAll();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void QtTcpSocket::close() {
  if (connection_ != nullptr) {
    QTcpSocket* connection = connection_;
    connection_ = nullptr;
    connection->disconnect(this);
    connection->abort();
    connection->deleteLater();
  }
  if (server_ != nullptr) {
    server_->close();
    server_->deleteLater();
    server_ = nullptr;
  }
  for (auto& [id, pending] : requests_) {
    pending->abort();
    pending->deleteLater();
  }
  requests_.clear();
}

int QtTcpSocket::state() const {
  if (server_ != nullptr) return server_->isListening() ? kListening : kClosed;
  if (connection_ == nullptr) return kClosed;
  switch (connection_->state()) {
    case QAbstractSocket::UnconnectedState:
      return kClosed;
    case QAbstractSocket::HostLookupState:
      return 4;
    case QAbstractSocket::ConnectingState:
      return kConnecting;
    case QAbstractSocket::ConnectedState:
      return kConnected;
    case QAbstractSocket::ClosingState:
      return 8;
    default:
      return 9;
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

void QtUdpSocket::send(const std::string& bytes) {
  const QHostAddress address = resolve(remote_host_);
  if (address.isNull() || remote_port_ <= 0 || remote_port_ > 65535) return;
  socket_->writeDatagram(bytes.data(), static_cast<qint64>(bytes.size()), address,
                         static_cast<quint16>(remote_port_));
}

std::string QtUdpSocket::local_ip() const { return machine_address(); }

std::unique_ptr<Socket> QtSocketFactory::create_tcp() { return std::make_unique<QtTcpSocket>(); }

std::unique_ptr<Socket> QtSocketFactory::create_udp() { return std::make_unique<QtUdpSocket>(); }

}  // namespace tavrin
