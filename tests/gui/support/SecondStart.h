#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>

namespace kgl::test {

// Starts the probe that asks the instance listening on `name` to come forward, as a second start
// of the program does, in a process of its own.
inline void StartSecondStart(QProcess& process, const QString& name) {
    process.start(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ask_to_show")),
        {name});
}

}  // namespace kgl::test
