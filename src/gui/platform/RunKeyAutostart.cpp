#include "gui/platform/RunKeyAutostart.h"

#include <QDir>
#include <QSettings>

#include "gui/platform/AutostartProgram.h"

namespace kgl {

namespace {

const QString kValueName = QStringLiteral("Kargolek");

}  // namespace

RunKeyAutostart::RunKeyAutostart(QString key) : key_(std::move(key)) {}

QString RunKeyAutostart::DefaultKey() {
    return QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
}

void RunKeyAutostart::Register(const std::filesystem::path& dataDirectory) {
    // In quotes: Windows reads an unquoted path with spaces ("C:\Program Files\...") as a
    // program named by its first word, "C:\Program.exe", if such a file exists.
    const QString program =
        QDir::toNativeSeparators(AutostartProgram(dataDirectory, QStringLiteral("Kargolek.exe")));
    QSettings run(key_, QSettings::NativeFormat);
    run.setValue(kValueName, QLatin1Char('"') + program + QLatin1Char('"'));
}

void RunKeyAutostart::Unregister() {
    QSettings run(key_, QSettings::NativeFormat);
    run.remove(kValueName);
}

QString RunKeyAutostart::Entry() const {
    return QSettings(key_, QSettings::NativeFormat).value(kValueName).toString();
}

}  // namespace kgl
