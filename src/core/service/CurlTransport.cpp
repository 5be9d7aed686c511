#include "core/service/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "core/service/QueryEscape.h"
#include "core/service/RedirectRule.h"
#include "core/service/SystemTransport.h"
#include "core/service/TransferBounds.h"
#include "core/service/TransferFailure.h"
#include "core/store/AsciiCase.h"
#include "core/store/BlankText.h"
#include "core/store/StagedFile.h"

namespace kgl {
namespace {

// curl_global_init is not thread-safe; a function-local static runs it exactly once.
void InitCurlOnce() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}

struct EasyCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct UrlCleanup {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct SlistCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Where `location` leads from `url`, resolved as libcurl resolves it when it follows; empty when
// it does not parse.
std::string ResolveLocation(const char* url, const std::string& location) {
    const std::unique_ptr<CURLU, UrlCleanup> parts(curl_url());
    char* target = nullptr;
    if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url, 0) != CURLUE_OK ||
        curl_url_set(parts.get(), CURLUPART_URL, location.c_str(),
                     CURLU_URLENCODE | CURLU_ALLOW_SPACE | CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
        curl_url_get(parts.get(), CURLUPART_URL, &target, 0) != CURLUE_OK) {
        return {};
    }
    std::string result = target;
    curl_free(target);
    return result;
}

// Reads each response's head as it arrives and stops the transfer at a redirect from https to
// plain http, before libcurl follows it: libcurl's own rule of schemes is set once per transfer,
// and one that lets http move up to https would let the next hop move down again.
struct RedirectGuard {
    CURL* handle = nullptr;
    bool redirect = false;
    std::string location;
    bool refused = false;
};

std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
    auto* guard = static_cast<RedirectGuard*>(user);
    const std::size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // "HTTP/1.1 302 Found": libcurl follows every 3xx that names a Location.
        const std::size_t space = line.find(' ');
        guard->redirect =
            space != std::string_view::npos && line.size() > space + 1 && line[space + 1] == '3';
        guard->location.clear();
        return length;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        if (EqualIgnoringAsciiCase(line.substr(0, colon), "Location"))
            guard->location = TrimSpacesAndTabs(line.substr(colon + 1));
        return length;
    }
    if (!line.empty() || !guard->redirect || guard->location.empty())
        return length;
    char* current = nullptr;
    curl_easy_getinfo(guard->handle, CURLINFO_EFFECTIVE_URL, &current);
    if (current != nullptr &&
        RedirectDowngrades(current, ResolveLocation(current, guard->location))) {
        guard->refused = true;
        return 0;  // ends the transfer
    }
    return length;
}

FailureCause CauseOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return FailureCause::CannotConnect;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return FailureCause::NameNotFound;
        case CURLE_OPERATION_TIMEDOUT:
            return FailureCause::TimedOut;
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return FailureCause::ReplyCut;
        case CURLE_HTTP_RETURNED_ERROR:
            return FailureCause::HttpStatus;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return FailureCause::SecureConnection;
        case CURLE_TOO_MANY_REDIRECTS:
            return FailureCause::TooManyRedirects;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return FailureCause::BadAddress;
        case CURLE_FILESIZE_EXCEEDED:
            return FailureCause::TooLarge;
        case CURLE_WRITE_ERROR:
            return FailureCause::LocalWrite;
        case CURLE_BAD_CONTENT_ENCODING:
            return FailureCause::UnreadableEncoding;
        default:
            return FailureCause::Other;
    }
}

// One plain GET with the settings every request shares. The proxy comes from the environment,
// libcurl's default.
class Get {
public:
    Get(const std::string& url, std::chrono::milliseconds connectTimeout,
        const std::filesystem::path& certificateAuthorities) {
        InitCurlOnce();
        curl_.reset(curl_easy_init());
        if (!curl_)
            return;
        CURL* h = curl_.get();
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
        // Replies travel compressed in every coding libcurl can read; the body handed on is the
        // decoded one, so what is stored does not change.
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
        // An error status ends the transfer before its page is read, so the page never passes
        // for a reply.
        curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
        // Redirects move between http and https, and the guard refuses the way down.
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        guard_.handle = h;
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeaderLine);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &guard_);
        if (!certificateAuthorities.empty())
            curl_easy_setopt(h, CURLOPT_CAINFO, certificateAuthorities.c_str());
    }
    Get(const Get&) = delete;
    Get& operator=(const Get&) = delete;

    CURL* handle() const { return curl_.get(); }

    CURLcode Perform() { return curl_ ? curl_easy_perform(curl_.get()) : CURLE_FAILED_INIT; }

    // What the user is told of a failed transfer, in Polish; libcurl's own English detail stays
    // out of it.
    std::string FailureText(CURLcode code) const {
        // libcurl's own refusal of a scheme is the nearest code.
        if (guard_.refused)
            return DescribeFailure(CURLE_UNSUPPORTED_PROTOCOL, FailureCause::InsecureRedirect);
        long status = 0;
        if (code == CURLE_HTTP_RETURNED_ERROR)
            curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
        return DescribeFailure(code, CauseOf(code), status);
    }

private:
    std::unique_ptr<CURL, EasyCleanup> curl_;
    RedirectGuard guard_;
};

// What a reply buffer of a given size can hold.
struct ReplySink {
    std::string body;
    std::size_t capacity = 0;
    bool full = false;
};

// Taking fewer bytes than offered stops the transfer: the rest of a longer body is never read.
std::size_t OnReplyBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<ReplySink*>(user);
    const std::size_t offered = size * count;
    const std::size_t taken = std::min(offered, sink->capacity - sink->body.size());
    sink->body.append(data, taken);
    if (taken < offered)
        sink->full = true;
    return taken;
}

// The connection dropped or closed short of the announced length while the body was read. Time
// running out is not one of these: that reply was cut by the bound, not by the service.
bool ReadBrokeOff(CURLcode code) {
    return code == CURLE_RECV_ERROR || code == CURLE_PARTIAL_FILE;
}

// Where a download's body goes, how much more of it may come, and who watches it.
struct FileSink {
    StagedFile& file;
    std::uint64_t room;
    TransferProgress& progress;
    bool tooLarge = false;
};

// The bound counts decoded bytes, so a small compressed body that inflates without end stops at
// it. Past the bound nothing more is written: taking no bytes ends the transfer.
std::size_t OnFileBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<FileSink*>(user);
    const std::size_t offered = size * count;
    if (offered > sink->room) {
        sink->tooLarge = true;
        return 0;
    }
    if (sink->progress.cancel.load() || !sink->file.Write(data, offered))
        return 0;
    sink->room -= offered;
    return offered;
}

// Called at least once a second, also while nothing arrives, so a cancel is seen promptly. The
// counts are of the bytes that travel, before decoding, as the announced length is: a compressed
// download never reads as more than its whole.
int OnTransferInfo(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* progress = static_cast<TransferProgress*>(user);
    if (total > 0)
        progress->total.store(static_cast<std::uint64_t>(total));
    if (received > 0)
        progress->received.store(static_cast<std::uint64_t>(received));
    return progress->cancel.load() ? 1 : 0;
}

// Whether the final response's last transfer coding is chunked: then its body ends with a last
// chunk, which libcurl insists on.
bool IsChunked(CURL* h) {
    constexpr const char* kName = "Transfer-Encoding";
    curl_header* header = nullptr;
    if (curl_easy_header(h, kName, 0, CURLH_HEADER, -1, &header) != CURLHE_OK)
        return false;
    if (header->amount > 1 &&
        curl_easy_header(h, kName, header->amount - 1, CURLH_HEADER, -1, &header) != CURLHE_OK) {
        return false;
    }
    std::string_view codings = header->value;
    const std::size_t comma = codings.rfind(',');
    if (comma != std::string_view::npos)
        codings.remove_prefix(comma + 1);
    return EqualIgnoringAsciiCase(TrimSpacesAndTabs(codings), "chunked");
}

// Whether the body reached the end its response announced: its length, its last chunk, or the
// end of an HTTP/2 stream. A body that just stops when the connection closes may have been cut.
bool EndedAsAnnounced(CURL* h) {
    curl_off_t length = -1;
    long version = 0;
    curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_easy_getinfo(h, CURLINFO_HTTP_VERSION, &version);
    return length >= 0 || version >= CURL_HTTP_VERSION_2_0 || IsChunked(h);
}

}  // namespace

TransferResult CurlTransport::RequestToBuffer(std::string& reply, std::size_t bufferSize,
                                              const std::string& baseAddress,
                                              const std::string& scriptAndQuery) {
    ReplySink sink;
    sink.capacity = bufferSize > 0 ? bufferSize - 1 : 0;
    Get get(baseAddress + EscapeUrlText(scriptAndQuery), connectTimeout_, certificateAuthorities_);
    curl_easy_setopt(get.handle(), CURLOPT_TIMEOUT_MS, static_cast<long>(requestTimeout_.count()));
    curl_easy_setopt(get.handle(), CURLOPT_WRITEFUNCTION, OnReplyBody);
    curl_easy_setopt(get.handle(), CURLOPT_WRITEDATA, &sink);
    const CURLcode code = get.Perform();

    // A read that broke off mid-body keeps the bytes read so far.
    if (code == CURLE_OK || sink.full || (!sink.body.empty() && ReadBrokeOff(code))) {
        sink.body.resize(std::min(sink.body.find('\0'), sink.body.size()));
        reply = std::move(sink.body);
        return {};
    }
    return {get.FailureText(code)};
}

TransferResult CurlTransport::DownloadToFile(const std::string& url,
                                             const std::filesystem::path& file,
                                             TransferProgress& progress) {
    Get get(EscapeUrlText(url), connectTimeout_, certificateAuthorities_);
    std::unique_ptr<curl_slist, SlistCleanup> headers(
        curl_slist_append(nullptr, "Cache-Control: no-cache"));
    if (!get.handle() || !headers || !curl_slist_append(headers.get(), "Pragma: no-cache"))
        return {DescribeFailure(CURLE_FAILED_INIT, FailureCause::Other)};
    StagedFile staged(file);
    if (!staged.is_open())
        return {DescribeLocalWriteFailure(CURLE_WRITE_ERROR, file, staged.error())};

    CURL* h = get.handle();
    FileSink sink{staged, maxDownloadBytes_, progress};
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnFileBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnTransferInfo);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &progress);
    // A body announced as too big is refused before any of it is written.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxDownloadBytes_));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(kLowSpeedLimit));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(lowSpeedTime_.count()));
    const CURLcode code = get.Perform();
    if (progress.cancel.load())
        return {.failure = {}, .cancelled = true};
    if (sink.tooLarge)
        return {DescribeFailure(CURLE_FILESIZE_EXCEEDED, FailureCause::TooLarge)};
    if (code == CURLE_WRITE_ERROR && staged.error() != FileError::None)
        return {DescribeLocalWriteFailure(code, file, staged.error())};
    if (code != CURLE_OK)
        return {get.FailureText(code)};
    if (!EndedAsAnnounced(h))
        return {DescribeFailure(CURLE_PARTIAL_FILE, FailureCause::ReplyCut)};
    if (const FileError error = staged.Commit(); error != FileError::None)
        return {DescribeLocalWriteFailure(CURLE_WRITE_ERROR, file, error)};
    return {};
}

std::unique_ptr<Transport> MakeSystemTransport(std::chrono::milliseconds connectTimeout,
                                               std::chrono::milliseconds requestTimeout,
                                               std::chrono::seconds lowSpeedTime,
                                               std::uint64_t maxDownloadBytes) {
    return std::make_unique<CurlTransport>(connectTimeout, requestTimeout, lowSpeedTime,
                                           maxDownloadBytes);
}

}  // namespace kgl
