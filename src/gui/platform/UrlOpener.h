#pragma once

#include <string>

namespace kgl {

// Opens a web page in the desktop's browser; tests record the addresses instead.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& address) = 0;
};

// The desktop's default browser (QDesktopServices).
class DesktopUrlOpener : public UrlOpener {
public:
    void Open(const std::string& address) override;
};

}  // namespace kgl
