#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

namespace kgl {

// One running program per user and display: the running one listens on a local socket named
// for both; a second start that reaches it asks it to come forward and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` defaults to the name for the current user and display.
    explicit SingleInstance(QString name = DefaultName(), QObject* parent = nullptr);

    static QString DefaultName();

    // True when a running instance answers; it is then asked to show its window.
    [[nodiscard]] bool AskRunningInstanceToShow() const;
    // Starts answering; false when the name cannot be taken.
    [[nodiscard]] bool Listen();

Q_SIGNALS:
    // A second start asked this instance to bring its window forward.
    void showRequested();

private:
    void Answer(QLocalSocket* socket);

    QString name_;
    QLocalServer server_;
};

}  // namespace kgl
