#pragma once

#include <string>

#include "core/platform/Prompter.h"

namespace kgl {

// Opens a web page in the desktop's browser; tests record the addresses instead.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when no browser took the address.
    [[nodiscard]] virtual bool Open(const std::string& address) = 0;
};

// The desktop's default browser (QDesktopServices).
class DesktopUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& address) override;
};

// Opens the page; when that fails, a message box says so and names the address.
void OpenOrTell(UrlOpener& opener, Prompter& prompter, const std::string& address);

}  // namespace kgl
