#include "gui/platform/XdgAutostart.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#include "gui/platform/AutostartProgram.h"

namespace kgl {

namespace {

const QString kProgramFile = QStringLiteral("kargolek");

// Exec= quoting of the desktop entry format: the path in double quotes, each of the characters
// ", `, $ and backslash escaped by a backslash, % doubled so it is no field code; then the value's
// own escaping doubles every backslash.
QString QuoteForExec(const QString& path) {
    QString quoted;
    for (QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

XdgAutostart::XdgAutostart(QString autostartDirectory)
    : directory_(std::move(autostartDirectory)) {}

QString XdgAutostart::DefaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString XdgAutostart::EntryPath() const {
    return QDir(directory_).filePath(QStringLiteral("kargolek.desktop"));
}

void XdgAutostart::Register(const std::filesystem::path& dataDirectory) {
    if (!QDir().mkpath(directory_))
        return;
    QSaveFile entry(EntryPath());
    if (!entry.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Kargolek\n"
                             "Exec=%1\n"
                             "Icon=kargolek\n"
                             "Terminal=false\n"
                             "X-GNOME-Autostart-enabled=true\n")
                             .arg(QuoteForExec(AutostartProgram(dataDirectory, kProgramFile)));
    entry.write(text.toUtf8());
    entry.commit();
}

void XdgAutostart::Unregister() {
    QFile::remove(EntryPath());
}

}  // namespace kgl
