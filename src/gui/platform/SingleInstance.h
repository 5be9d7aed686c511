#pragma once

#include <QLocalServer>
#include <QString>

namespace kgl {

// One running program per user and display: the running one listens on a local socket named
// for both; a second start that reaches it ends.
class SingleInstance {
public:
    // `name` defaults to the name for the current user and display.
    explicit SingleInstance(QString name = DefaultName());

    static QString DefaultName();

    // True when a running instance answers.
    bool AnotherInstanceRunning() const;
    // Starts answering; false when the name cannot be taken.
    bool Listen();

private:
    QString name_;
    QLocalServer server_;
};

}  // namespace kgl
