/*
 * Writes export bytes through QSaveFile and turns any failure into a Polish message, and proposes
 * the folder and file names for CSV export and for PDF printing. Both proposals sit in the
 * documents folder when it exists, else in the home folder.
 */
#include "gui/adlist/ViewExport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace kgl {

namespace {

// Maps Qt's error kinds to a Polish cause; any other kind gives a generic one.
QString CauseOf(QFileDevice::FileError error) {
    switch (error) {
        case QFileDevice::OpenError:
        case QFileDevice::PermissionsError:
            return QStringLiteral(
                "nie można utworzyć pliku w tym miejscu (brak uprawnień albo folder nie istnieje)");
        case QFileDevice::WriteError:
        case QFileDevice::ResourceError:
            return QStringLiteral("zapis się nie powiódł (na przykład brak miejsca na dysku)");
        case QFileDevice::RenameError:
            return QStringLiteral("nie można zastąpić istniejącego pliku");
        default:
            return QStringLiteral("nieznany błąd zapisu");
    }
}

}  // namespace

QString WriteExportFile(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that commit puts in place, so a failed step leaves any
    // existing file untouched. A short write also counts as failure, and && stops at the first
    // failed step, whose error file.error() then reports.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) &&
                         file.commit();
    // An empty string means success; otherwise the message gives the native path, the cause and
    // Qt's own text.
    if (written)
        return {};
    return QStringLiteral("Nie udało się zapisać pliku %1: %2.\n(%3)")
        .arg(QDir::toNativeSeparators(path), CauseOf(file.error()), file.errorString());
}

QString ProposedFolder() {
    // The system names a documents folder even where there is none; a file dialog given a
    // folder that is not there starts in the current one, the data directory.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir(documents).absolutePath();
    return QDir::homePath();
}

QString ProposedExportPath(const std::string& todayStamp) {
    const QString folder = ProposedFolder();
    const QString stamp = QString::fromStdString(todayStamp);
    // The stamp's first four characters, then the next two and the two after, joined by hyphens; a
    // stamp shorter than 8 characters gives no date and the plain name ogloszenia.csv.
    const QString date =
        stamp.size() >= 8
            ? QStringLiteral("%1-%2-%3").arg(stamp.left(4), stamp.mid(4, 2), stamp.mid(6, 2))
            : QString();
    const QString name = date.isEmpty() ? QStringLiteral("ogloszenia.csv")
                                        : QStringLiteral("ogloszenia-%1.csv").arg(date);
    return QDir(folder).filePath(name);
}

QString ProposedPdfPath(const QString& title) {
    // A title is a name of the view, not a path: no folder separators get through.
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    // A title that is empty or only spaces gets the name ogloszenia.
    if (name.trimmed().isEmpty())
        name = QStringLiteral("ogloszenia");
    return QDir(ProposedFolder()).filePath(name + QStringLiteral(".pdf"));
}

}  // namespace kgl
