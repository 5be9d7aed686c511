#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kgl {

// The one boundary between the program's Windows-1250 bytes and Qt's Unicode texts; characters
// the code page cannot hold become "?".
QString FromCp1250(std::string_view bytes);
std::string ToCp1250(const QString& text);

}  // namespace kgl
