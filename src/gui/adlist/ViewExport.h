#pragma once

#include <QString>
#include <string>

namespace kgl {

// Writes the export whole or not at all: a temporary file beside it takes its place once it is
// complete, so a failure leaves an older file of that name as it was. Empty on success, else the
// Polish message that names the file and the cause.
[[nodiscard]] QString WriteExportFile(const QString& path, const std::string& bytes);

// What the file dialog proposes: "ogloszenia-2026-12-17.csv" in the user's documents, for a
// "%Y%m%d000000" stamp of today.
QString ProposedExportPath(const std::string& todayStamp);

}  // namespace kgl
