#pragma once

#include <filesystem>

namespace kgl {

// Starting the program with the user's session.
class Autostart {
public:
    virtual ~Autostart() = default;
    // Registers the program file of the data directory; silently does nothing on failure.
    virtual void Register(const std::filesystem::path& dataDirectory) = 0;
    // Removes the entry; a missing entry is no error.
    virtual void Unregister() = 0;
};

}  // namespace kgl
