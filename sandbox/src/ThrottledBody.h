#pragma once

#include <cstdint>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace kgl::sandbox {

// Turns the response's body into one sent no faster than `bytesPerSecond` over its connection,
// in small pieces, so a slow link can be shown. The Content-Length stays. Sending ends at the
// first failed write (the client is gone or took nothing for the write timeout), so a client
// that hangs up never keeps a worker busy for the rest of the body. A request that accepts gzip
// gets the body gzipped before the pace is set, as a web server in front would compress it, so
// a slow link shows what compression gains; `compress` off sends it as it is, for comparison.
// A rate of 0 leaves the body as it is.
void ThrottleBody(const httplib::Request& req, httplib::Response& res, int64_t bytesPerSecond,
                  bool compress);

}  // namespace kgl::sandbox
