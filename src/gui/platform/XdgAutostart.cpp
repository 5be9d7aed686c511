#include "gui/platform/XdgAutostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace kgl {

namespace {

#ifdef Q_OS_WIN
const QString kRunKey =
    QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kProgramFile = QStringLiteral("Kargolek.exe");
#else
const QString kProgramFile = QStringLiteral("kargolek");
#endif

// The program file in the data directory, or the running program when none is there.
QString ProgramToStart(const std::filesystem::path& dataDirectory) {
    const QString inDataDirectory =
        QDir(QString::fromStdString(dataDirectory.string())).filePath(kProgramFile);
    if (QFileInfo(inDataDirectory).isExecutable())
        return inDataDirectory;
    return QCoreApplication::applicationFilePath();
}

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

#ifdef Q_OS_WIN

void XdgAutostart::Register(const std::filesystem::path& dataDirectory) {
    QSettings run(kRunKey, QSettings::NativeFormat);
    run.setValue(QStringLiteral("Kargolek"),
                 QDir::toNativeSeparators(QString::fromStdWString(dataDirectory.wstring()) +
                                          QLatin1Char('\\') + kProgramFile));
}

void XdgAutostart::Unregister() {
    QSettings run(kRunKey, QSettings::NativeFormat);
    run.remove(QStringLiteral("Kargolek"));
}

#else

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
                             .arg(QuoteForExec(ProgramToStart(dataDirectory)));
    entry.write(text.toUtf8());
    entry.commit();
}

void XdgAutostart::Unregister() {
    QFile::remove(EntryPath());
}

#endif

}  // namespace kgl
