#pragma once

#include <QString>
#include <filesystem>

namespace kgl {

// Paths between Qt and the core without a detour through the ANSI code page, which on Windows
// cannot hold every name.
inline std::filesystem::path ToPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

inline QString ToQString(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

}  // namespace kgl
