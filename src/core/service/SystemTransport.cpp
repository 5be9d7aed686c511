/*
 * Makes the system's transport with the given connect, request, stall, size and time bounds,
 * passes them unchanged to the constructor SystemTransport inherits, and gives it to the caller as
 * a Transport it owns.
 */
#include "core/service/SystemTransport.h"

namespace kgl {

std::unique_ptr<Transport> MakeSystemTransport(std::chrono::milliseconds connectTimeout,
                                               std::chrono::milliseconds requestTimeout,
                                               std::chrono::seconds lowSpeedTime,
                                               std::uint64_t maxDownloadBytes,
                                               DownloadTimeLimit downloadTime) {
    return std::make_unique<SystemTransport>(connectTimeout, requestTimeout, lowSpeedTime,
                                             maxDownloadBytes, downloadTime);
}

}  // namespace kgl
