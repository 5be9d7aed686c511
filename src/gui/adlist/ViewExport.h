#pragma once

#include <QString>
#include <string>

namespace kgl {

// Writes the export whole or not at all: a temporary file beside it takes its place once it is
// complete, so a failure leaves an older file of that name as it was. Empty on success, else the
// Polish message that names the file and the cause.
[[nodiscard]] QString WriteExportFile(const QString& path, const std::string& bytes);

// Where files the user saves are proposed: the documents folder, or the home folder where there
// is none; never the data directory. Absolute, as Windows' own file dialog needs it.
QString ProposedFolder();

// What the file dialog proposes: "ogloszenia-2026-12-17.csv" in the proposed folder, for a
// "%Y%m%d000000" stamp of today.
QString ProposedExportPath(const std::string& todayStamp);

// What printing to a PDF file proposes: the printed view's title with ".pdf" in the proposed
// folder.
QString ProposedPdfPath(const QString& title);

}  // namespace kgl
