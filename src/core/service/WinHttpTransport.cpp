// The system transport on Windows, over WinHTTP.

#include "core/service/SystemTransport.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/service/DecodedBody.h"
#include "core/service/QueryEscape.h"
#include "core/service/RedirectRule.h"
#include "core/service/TransferFailure.h"
#include "core/service/WinHttpCall.h"
#include "core/store/AsciiCase.h"
#include "core/store/BlankText.h"
#include "core/store/StagedFile.h"

namespace kgl {
namespace {

using Clock = std::chrono::steady_clock;

// WinHTTP's own time-outs only stop what runs on after the transport has given up: the
// transport's watch ends every wait first, so the user reads the same words for every bound.
constexpr std::chrono::seconds kWatchSlack{5};

// The transport's own verdicts, given WinHTTP's or Windows' nearest codes for support.
constexpr DWORD kReplyCutCode = ERROR_WINHTTP_CONNECTION_ERROR;
constexpr DWORD kRedirectCode = ERROR_WINHTTP_REDIRECT_FAILED;
constexpr DWORD kTooLargeCode = ERROR_FILE_TOO_LARGE;
constexpr DWORD kLocalWriteCode = ERROR_WRITE_FAULT;
constexpr DWORD kEncodingCode = ERROR_INVALID_DATA;

FailureCause CauseOf(DWORD code) {
    switch (code) {
        // WinHTTP passes some socket errors on as they are.
        case ERROR_WINHTTP_CANNOT_CONNECT:
        case WSAECONNREFUSED:
            return FailureCause::CannotConnect;
        case ERROR_WINHTTP_NAME_NOT_RESOLVED:
            return FailureCause::NameNotFound;
        case ERROR_WINHTTP_TIMEOUT:
        case WSAETIMEDOUT:
            return FailureCause::TimedOut;
        // Windows' own code for a time run out, which WinHTTP does not give: the download's watch
        // gives it when the time the download's size allows has passed.
        case ERROR_TIMEOUT:
            return FailureCause::DownloadTooLong;
        case ERROR_WINHTTP_CONNECTION_ERROR:
        case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
        case WSAECONNRESET:
        case WSAECONNABORTED:
            return FailureCause::ReplyCut;
        case ERROR_WINHTTP_SECURE_FAILURE:
        case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
        case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
        case ERROR_WINHTTP_SECURE_INVALID_CA:
        case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
        case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
        case ERROR_WINHTTP_SECURE_INVALID_CERT:
        case ERROR_WINHTTP_SECURE_CERT_REVOKED:
            return FailureCause::SecureConnection;
        case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
        case ERROR_WINHTTP_INVALID_URL:
            return FailureCause::BadAddress;
        default:
            return FailureCause::Other;
    }
}

std::string Describe(DWORD code) {
    return DescribeFailure(static_cast<long>(code), CauseOf(code));
}

// The nearest codes for a body not taken.
constexpr BodyFailureCodes kBodyFailureCodes{kReplyCutCode, kTooLargeCode, kLocalWriteCode,
                                             kEncodingCode};

std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (const wchar_t c : text)
        narrow += c < 256 ? static_cast<char>(c) : '?';
    return narrow;
}

// Where a Location header leads from `url`: an address of its own, or one on the same server.
std::string ResolveLocation(const std::string& url, const std::string& location) {
    if (location.find("://") != std::string::npos)
        return location;
    const std::size_t authority = url.find("://") + 3;
    if (location.rfind("//", 0) == 0)
        return url.substr(0, authority - 2) + location;
    const std::size_t pathStart = std::min(url.find('/', authority), url.size());
    if (location.rfind('/', 0) == 0)
        return url.substr(0, pathStart) + location;
    const std::size_t queryStart = std::min(url.find('?', pathStart), url.size());
    const std::size_t lastSlash = url.rfind('/', queryStart);
    const std::string dir = lastSlash == std::string::npos || lastSlash < pathStart
                                ? url.substr(0, pathStart) + "/"
                                : url.substr(0, lastSlash + 1);
    return dir + location;
}

// Windows' nearest code for a redirect the rule refused, kept for support.
DWORD RefusalCode(FailureCause cause) {
    switch (cause) {
        case FailureCause::BadAddress:
            return ERROR_WINHTTP_INVALID_URL;
        case FailureCause::AmbiguousRedirect:
            return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
        default:
            return kRedirectCode;
    }
}

// A request whose head has arrived with a status below 400, or why there is none.
struct Opened {
    std::unique_ptr<WinHttpCall> call;
    std::string failure;
};

// WinHTTP follows no redirect itself: the transport does, so that its rules hold whatever the
// system's WinHTTP makes of a redirect policy. Replies travel compressed in the codings the
// transport undoes itself, as WinHTTP's own decompression is not there on every system.
Opened Open(std::string url, std::wstring headers, std::chrono::milliseconds connectTimeout,
            std::chrono::milliseconds ioTimeout, const WinHttpCall::Watch& watch) {
    headers += L"Accept-Encoding: " + Widen(kDecodableEncodings) + L"\r\n";
    for (int redirects = 0;; ++redirects) {
        auto call = std::make_unique<WinHttpCall>(Widen(url), headers, connectTimeout, ioTimeout);
        if (const DWORD error = call->Start(watch))
            return {nullptr, Describe(error)};
        const DWORD status = call->Status();
        // Two lines are enough to tell one Location from several.
        std::vector<std::string> locations;
        for (const std::wstring& location : call->Headers(WINHTTP_QUERY_LOCATION, 2))
            locations.push_back(std::string(TrimSpacesAndTabs(Narrow(location))));
        RedirectStep step = NextRedirectStep(status, locations, url, redirects, ResolveLocation);
        if (step.kind == RedirectStep::Kind::Refuse)
            return {nullptr, DescribeFailure(RefusalCode(step.refusal), step.refusal)};
        if (step.kind == RedirectStep::Kind::Follow) {
            url = std::move(step.next);
            continue;
        }
        if (status >= 400)
            return {nullptr, DescribeFailure(status, FailureCause::HttpStatus, status)};
        return {std::move(call), {}};
    }
}

// Whether the response's last transfer coding is chunked: then its body ends with a last chunk.
bool IsChunked(const WinHttpCall& call) {
    const std::string codings = Narrow(call.Header(WINHTTP_QUERY_TRANSFER_ENCODING));
    const std::size_t comma = codings.rfind(',');
    return EqualIgnoringAsciiCase(TrimSpacesAndTabs(std::string_view(codings).substr(
                                      comma == std::string::npos ? 0 : comma + 1)),
                                  "chunked");
}

// The announced body length, or -1 when the response names none.
long long ContentLength(const WinHttpCall& call) {
    const std::wstring value = call.Header(WINHTTP_QUERY_CONTENT_LENGTH);
    if (value.empty() || value.find_first_not_of(L"0123456789") != std::wstring::npos ||
        value.size() > 18) {
        return -1;
    }
    return std::stoll(value);
}

// Ends a download once it has received less than kLowSpeedLimit bytes a second over a whole
// window of `window`, once it has taken longer than its size allows, or as soon as the user
// cancels.
class DownloadWatch {
public:
    DownloadWatch(TransferProgress& progress, std::chrono::seconds window, DownloadTimeLimit limit)
        : progress_(progress),
          window_(window),
          limit_(limit),
          start_(Clock::now()),
          windowStart_(start_) {}

    DWORD operator()() {
        if (progress_.cancel.load())
            return ERROR_CANCELLED;
        if (limit_.Exceeded(start_, progress_))
            return ERROR_TIMEOUT;
        const auto now = Clock::now();
        if (now - windowStart_ < window_)
            return 0;
        const std::uint64_t received = progress_.received.load();
        if (received - receivedAtStart_ < kLowSpeedLimit * window_.count())
            return ERROR_WINHTTP_TIMEOUT;
        windowStart_ = now;
        receivedAtStart_ = received;
        return 0;
    }

private:
    TransferProgress& progress_;
    std::chrono::seconds window_;
    DownloadTimeLimit limit_;
    Clock::time_point start_;
    Clock::time_point windowStart_;
    std::uint64_t receivedAtStart_ = 0;
};

}  // namespace

TransferResult SystemTransport::RequestToBuffer(std::string& reply, std::size_t bufferSize,
                                                const std::string& baseAddress,
                                                const std::string& scriptAndQuery) {
    const auto deadline = Clock::now() + requestTimeout_;
    const WinHttpCall::Watch watch = [deadline]() -> DWORD {
        return Clock::now() >= deadline ? ERROR_WINHTTP_TIMEOUT : 0;
    };
    Opened opened = Open(baseAddress + EscapeUrlText(scriptAndQuery), {}, connectTimeout_,
                         requestTimeout_ + kWatchSlack, watch);
    if (!opened.call)
        return {opened.failure};

    DecodedReply body(Narrow(opened.call->Header(WINHTTP_QUERY_CONTENT_ENCODING)),
                      bufferSize > 0 ? bufferSize - 1 : 0);
    while (!body.full()) {
        std::string_view piece;
        if (const DWORD error = opened.call->Read(piece, watch)) {
            // A read that broke off mid-body keeps the bytes read so far; one out of time
            // does not, as it was cut by the bound and not by the service.
            if (body.empty() || CauseOf(error) == FailureCause::TimedOut)
                return {Describe(error)};
            break;
        }
        if (piece.empty())
            break;
        if (body.Take(piece) == DecodeStatus::Unreadable)
            return {DescribeFailure(kEncodingCode, FailureCause::UnreadableEncoding)};
    }
    reply = body.Release();
    return {};
}

TransferResult SystemTransport::DownloadToFile(const std::string& url,
                                               const std::filesystem::path& file,
                                               TransferProgress& progress) {
    StagedFile staged(file);
    if (!staged.is_open())
        return {DescribeLocalWriteFailure(kLocalWriteCode, file, staged.error())};
    const WinHttpCall::Watch watch = DownloadWatch(progress, lowSpeedTime_, downloadTime_);
    const Opened opened =
        Open(EscapeUrlText(url), L"Cache-Control: no-cache\r\nPragma: no-cache\r\n",
             connectTimeout_, lowSpeedTime_ + kWatchSlack, watch);
    if (progress.cancel.load())
        return {.failure = {}, .cancelled = true};
    if (!opened.call)
        return {opened.failure};

    // A body announced as too big is refused before any of it is written.
    const long long length = ContentLength(*opened.call);
    if (length > static_cast<long long>(maxDownloadBytes_))
        return {DescribeFailure(kTooLargeCode, FailureCause::TooLarge)};
    if (length >= 0)
        progress.total.store(static_cast<std::uint64_t>(length));

    DecodedDownload body(Narrow(opened.call->Header(WINHTTP_QUERY_CONTENT_ENCODING)), staged,
                         maxDownloadBytes_, progress);
    for (;;) {
        std::string_view piece;
        const DWORD error = opened.call->Read(piece, watch);
        if (progress.cancel.load())
            return {.failure = {}, .cancelled = true};
        if (error)
            return {Describe(error)};
        if (piece.empty())
            break;
        if (const std::optional<FailureCause> failure = body.Take(piece))
            return {DescribeBodyFailure(*failure, kBodyFailureCodes, file, staged.error())};
    }
    // A body that just stops when the connection closes may have been cut.
    const bool reachedEnd = length >= 0 ? body.received() == static_cast<std::uint64_t>(length)
                                        : IsChunked(*opened.call);
    if (const std::optional<FailureCause> failure = body.End(reachedEnd))
        return {DescribeBodyFailure(*failure, kBodyFailureCodes, file, staged.error())};
    if (const FileError error = staged.Commit(); error != FileError::None)
        return {DescribeLocalWriteFailure(kLocalWriteCode, file, error)};
    return {};
}

}  // namespace kgl
