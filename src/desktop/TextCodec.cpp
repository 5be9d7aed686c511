/*
 * Converts between Windows-1250 bytes and QString by way of UTF-8, using the core's code-page
 * conversions.
 */
#include "desktop/TextCodec.h"

#include "core/store/Cp1250.h"

namespace kgl {

QString FromCp1250(std::string_view bytes) {
    const std::string utf8 = Cp1250ToUtf8(bytes);
    // The explicit size keeps any NUL bytes inside the text.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToCp1250(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToCp1250(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace kgl
