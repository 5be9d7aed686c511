#pragma once

#include <QString>
#include <filesystem>

namespace kgl {

// The program a session start runs: the program file `fileName` in the data directory when one is
// there (a copy kept with its data), else the running program.
QString AutostartProgram(const std::filesystem::path& dataDirectory, const QString& fileName);

}  // namespace kgl
