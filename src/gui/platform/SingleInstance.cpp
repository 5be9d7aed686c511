#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QtGlobal>

namespace kgl {

namespace {

// How long a running instance may take to accept the connection.
constexpr int kConnectTimeoutMs = 1000;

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

SingleInstance::SingleInstance(QString name) : name_(std::move(name)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
}

QString SingleInstance::DefaultName() {
    const QByteArray key = (CurrentUser() + QLatin1Char('\n') + CurrentDisplay()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("kargolek-") + QString::fromLatin1(hash.left(24));
}

bool SingleInstance::AnotherInstanceRunning() const {
    QLocalSocket socket;
    socket.connectToServer(name_);
    return socket.waitForConnected(kConnectTimeoutMs);
}

bool SingleInstance::Listen() {
    if (server_.listen(name_))
        return true;
    // A socket file left by a crashed instance blocks the name; nobody answered on it.
    QLocalServer::removeServer(name_);
    return server_.listen(name_);
}

}  // namespace kgl
