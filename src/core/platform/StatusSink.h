#pragma once

#include <string>

namespace kgl {

// The main window's single status text (UTF-8); "" clears it.
class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void SetStatusText(const std::string& text) = 0;
};

}  // namespace kgl
