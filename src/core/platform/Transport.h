#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace kgl {

// The two ways of reaching the service, both plain HTTP GET.
class Transport {
public:
    virtual ~Transport() = default;

    // Sends baseAddress + scriptAndQuery (the space and bytes 129..255 escaped). Returns 0 with
    // the body in `reply`, cut at bufferSize - 1 bytes and at its first NUL byte, as a C text
    // buffer of that size would hold it; returns -1 when the service cannot be reached, does not
    // answer in time or answers with an error status (the user has been told, `reply` is
    // unchanged).
    virtual int RequestToBuffer(std::string& reply, std::size_t bufferSize,
                                const std::string& baseAddress,
                                const std::string& scriptAndQuery) = 0;

    // Downloads `url` into `file`, bypassing caches. True when the whole body was received and
    // put in place of `file`; false leaves `file` as it was.
    virtual bool DownloadToFile(const std::string& url, const std::filesystem::path& file) = 0;
};

}  // namespace kgl
