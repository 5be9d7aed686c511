#include "gui/platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QtGlobal>

#include "gui/platform/ForegroundHandover.h"

namespace kgl {

namespace {

// How long a running instance may take to accept the connection and the request.
constexpr int kConnectTimeoutMs = 1000;

// What a second start sends; a connection that sends anything else asks for nothing.
constexpr char kShowRequest[] = "show\n";

QString CurrentUser() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return user;
}

QString CurrentDisplay() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("SESSIONNAME");
    return QGuiApplication::platformName() + QLatin1Char(':') + display;
}

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Answer(socket); });
            Answer(socket);
        }
    });
}

QString SingleInstance::DefaultName() {
    const QByteArray key = (CurrentUser() + QLatin1Char('\n') + CurrentDisplay()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("kargolek-") + QString::fromLatin1(hash.left(24));
}

bool SingleInstance::AskRunningInstanceToShow() const {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    HandForegroundToRunningInstance();
    socket.write(kShowRequest);
    // The running instance hangs up once it has read the request: a pipe closed at once could
    // take the request with it before the instance read it (Windows). It was found either way;
    // whether it comes forward is its own affair.
    socket.waitForBytesWritten(kConnectTimeoutMs);
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectTimeoutMs);
    return true;
}

void SingleInstance::Answer(QLocalSocket* socket) {
    if (!socket->canReadLine())
        return;
    if (socket->readLine() == kShowRequest)
        Q_EMIT showRequested();
    socket->disconnectFromServer();
}

bool SingleInstance::Listen() {
    if (server_.listen(name_))
        return true;
    // A socket file left by a crashed instance blocks the name; nobody answered on it.
    QLocalServer::removeServer(name_);
    return server_.listen(name_);
}

}  // namespace kgl
