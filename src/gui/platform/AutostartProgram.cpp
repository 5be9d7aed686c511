/*
 * Returns the path of the file named fileName in the data directory when that file exists and is
 * executable, otherwise the path of the running program.
 */
#include "gui/platform/AutostartProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "desktop/QtPath.h"

namespace kgl {

QString AutostartProgram(const std::filesystem::path& dataDirectory, const QString& fileName) {
    const QString inDataDirectory = QDir(ToQString(dataDirectory)).filePath(fileName);
    if (QFileInfo(inDataDirectory).isExecutable())
        return inDataDirectory;
    return QCoreApplication::applicationFilePath();
}

}  // namespace kgl
