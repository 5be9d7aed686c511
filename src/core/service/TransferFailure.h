#pragma once

#include <filesystem>
#include <string>

#include "core/store/FileError.h"

namespace kgl {

// Why a transfer failed, as the user understands it; every transport maps its own codes here so
// that the user reads the same Polish texts whichever transport the system has.
enum class FailureCause {
    CannotConnect,
    NameNotFound,
    TimedOut,
    // A download still not whole when the time its size allows has passed.
    DownloadTooLong,
    ReplyCut,
    HttpStatus,
    SecureConnection,
    TooManyRedirects,
    InsecureRedirect,
    AmbiguousRedirect,
    BadAddress,
    TooLarge,
    UnreadableEncoding,
    LocalWrite,
    Other,
};

// "<Polish description> (<code>)": the cause first, the transport's own code after it, kept for
// support. An HTTP status failure names the status ("Serwer odpowiedział błędem HTTP 404 (22)").
[[nodiscard]] std::string DescribeFailure(long code, FailureCause cause, long httpStatus = 0);

// A body that could not be put on the disk, told with the file and the disk's own cause:
// "Nie można zapisać pobranych danych na dysku – /dane/dwd.kgl: brak wolnego miejsca na dysku
// (23)".
[[nodiscard]] std::string DescribeLocalWriteFailure(long code, const std::filesystem::path& file,
                                                    FileError error);

}  // namespace kgl
