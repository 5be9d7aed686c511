// The system transport on Linux, over libcurl.

#include "core/service/SystemTransport.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/service/ContentDecoder.h"
#include "core/service/DecodedBody.h"
#include "core/service/QueryEscape.h"
#include "core/service/RedirectRule.h"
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

// Where `location` leads from `url`; empty when it does not parse. What comes out is the address
// the next hop asks for.
std::string ResolveLocation(const std::string& url, const std::string& location) {
    const std::unique_ptr<CURLU, UrlCleanup> parts(curl_url());
    char* target = nullptr;
    if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_set(parts.get(), CURLUPART_URL, location.c_str(),
                     CURLU_URLENCODE | CURLU_ALLOW_SPACE | CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
        curl_url_get(parts.get(), CURLUPART_URL, &target, 0) != CURLUE_OK) {
        return {};
    }
    std::string result = target;
    curl_free(target);
    return result;
}

// The status of a status line ("HTTP/1.1 302 Found", "HTTP/2 302"); 0 when it names none.
long StatusOf(std::string_view line) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || line.size() < space + 4)
        return 0;
    long status = 0;
    for (const char digit : line.substr(space + 1, 3)) {
        if (digit < '0' || digit > '9')
            return 0;
        status = status * 10 + (digit - '0');
    }
    return status;
}

// Reads each response's head as it arrives. libcurl follows no redirect: at the end of a head
// that leads elsewhere, or is refused, the transfer stops before its body, and the transport makes
// the next hop to the very address the rule checked.
struct HeadWatch {
    std::string url;  // the address of the hop under way
    int hopsMade = 0;
    long status = 0;
    std::vector<std::string> locations;
    RedirectStep step;
};

std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
    auto* head = static_cast<HeadWatch*>(user);
    const std::size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        head->status = StatusOf(line);
        head->locations.clear();
        head->step = {};
        return length;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        if (EqualIgnoringAsciiCase(line.substr(0, colon), "Location"))
            head->locations.emplace_back(TrimSpacesAndTabs(line.substr(colon + 1)));
        return length;
    }
    if (!line.empty())
        return length;
    head->step =
        NextRedirectStep(head->status, head->locations, head->url, head->hopsMade, ResolveLocation);
    return head->step.kind == RedirectStep::Kind::Take ? length : 0;  // 0 ends the transfer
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
        default:
            return FailureCause::Other;
    }
}

// libcurl's nearest code for a redirect the rule refused, kept for support.
CURLcode RefusalCode(FailureCause cause) {
    switch (cause) {
        case FailureCause::TooManyRedirects:
            return CURLE_TOO_MANY_REDIRECTS;
        case FailureCause::BadAddress:
            return CURLE_URL_MALFORMAT;
        case FailureCause::AmbiguousRedirect:
            return CURLE_WEIRD_SERVER_REPLY;
        default:
            // libcurl's own refusal of a scheme.
            return CURLE_UNSUPPORTED_PROTOCOL;
    }
}

// One plain GET with the settings every request shares, and the redirects it leads to. The proxy
// comes from the environment, libcurl's default.
class Get {
public:
    Get(const std::string& url, std::chrono::milliseconds connectTimeout,
        const std::filesystem::path& certificateAuthorities) {
        InitCurlOnce();
        curl_.reset(curl_easy_init());
        if (!curl_)
            return;
        CURL* h = curl_.get();
        head_.url = url;
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
        // Replies travel compressed in the codings the core undoes itself: libcurl's own decoding
        // takes a compressed stream cut short as whole when its byte count is.
        const std::string acceptEncoding = std::string("Accept-Encoding: ") + kDecodableEncodings;
        headers_.reset(curl_slist_append(nullptr, acceptEncoding.c_str()));
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers_.get());
        curl_easy_setopt(h, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        // An error status ends the transfer before its page is read, so the page never passes
        // for a reply.
        curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
        // Redirects are the transport's own to follow (Perform), each hop checked before it is
        // made: libcurl would follow a Location of its own choosing.
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeaderLine);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &head_);
        if (!certificateAuthorities.empty())
            curl_easy_setopt(h, CURLOPT_CAINFO, certificateAuthorities.c_str());
    }
    Get(const Get&) = delete;
    Get& operator=(const Get&) = delete;

    // False when a request header could not be added.
    bool ready() const { return curl_ && headers_; }
    CURL* handle() const { return curl_.get(); }

    // Adds `line` ("Name: value") to the request's headers.
    bool AddHeader(const char* line) {
        return headers_ && curl_slist_append(headers_.get(), line) != nullptr;
    }

    // Asks for the address, then for each address a redirect leads to that the rule allows, until
    // a response is the answer. `deadline`, when given, bounds every hop together.
    CURLcode Perform(std::optional<std::chrono::steady_clock::time_point> deadline = {}) {
        if (!curl_)
            return CURLE_FAILED_INIT;
        CURL* h = curl_.get();
        for (;;) {
            if (deadline) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    *deadline - std::chrono::steady_clock::now());
                if (left.count() <= 0)
                    return CURLE_OPERATION_TIMEDOUT;
                curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
            }
            const CURLcode code = curl_easy_perform(h);
            if (head_.step.kind != RedirectStep::Kind::Follow)
                return code;
            ++head_.hopsMade;
            head_.url = std::move(head_.step.next);
            head_.step = {};
            curl_easy_setopt(h, CURLOPT_URL, head_.url.c_str());
        }
    }

    // What the user is told of a failed transfer, in Polish; libcurl's own English detail stays
    // out of it.
    std::string FailureText(CURLcode code) const {
        if (head_.step.kind == RedirectStep::Kind::Refuse)
            return DescribeFailure(RefusalCode(head_.step.refusal), head_.step.refusal);
        long status = 0;
        if (code == CURLE_HTTP_RETURNED_ERROR)
            curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
        return DescribeFailure(code, CauseOf(code), status);
    }

private:
    std::unique_ptr<CURL, EasyCleanup> curl_;
    std::unique_ptr<curl_slist, SlistCleanup> headers_;
    HeadWatch head_;
};

// The Content-Encoding of the response whose body is being read, codings in the order they were
// applied; empty when it has none. No body of a redirect is read, so the latest response is the
// one the body belongs to.
std::string ContentEncodingOf(CURL* h) {
    constexpr const char* kName = "Content-Encoding";
    std::string codings;
    curl_header* header = nullptr;
    for (std::size_t index = 0;
         curl_easy_header(h, kName, index, CURLH_HEADER, -1, &header) == CURLHE_OK; ++index) {
        if (!codings.empty())
            codings += ", ";
        codings += header->value;
        if (index + 1 >= header->amount)
            break;
    }
    return codings;
}

// A request's reply as it arrives; the body is made once the response's head has told its coding.
struct ReplySink {
    CURL* handle = nullptr;
    std::size_t capacity = 0;
    std::optional<DecodedReply> body{};
    bool unreadable = false;

    DecodedReply& Body() {
        if (!body)
            body.emplace(ContentEncodingOf(handle), capacity);
        return *body;
    }
};

// Taking fewer bytes than offered stops the transfer: the rest of a longer body is never read.
std::size_t OnReplyBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<ReplySink*>(user);
    const DecodeStatus status = sink->Body().Take(std::string_view(data, size * count));
    sink->unreadable = status == DecodeStatus::Unreadable;
    return status == DecodeStatus::Going ? size * count : 0;
}

// The connection dropped or closed short of the announced length while the body was read. Time
// running out is not one of these: that reply was cut by the bound, not by the service.
bool ReadBrokeOff(CURLcode code) {
    return code == CURLE_RECV_ERROR || code == CURLE_PARTIAL_FILE;
}

// Where a download's body goes and who watches it; the body is made once the response's head has
// told its coding.
struct FileSink {
    CURL* handle;
    StagedFile& file;
    std::uint64_t maxBytes;
    TransferProgress& progress;
    std::optional<DecodedDownload> body{};
    std::optional<FailureCause> failure{};

    DecodedDownload& Body() {
        if (!body)
            body.emplace(ContentEncodingOf(handle), file, maxBytes, progress);
        return *body;
    }
};

// Taking no bytes ends the transfer.
std::size_t OnFileBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<FileSink*>(user);
    if (sink->progress.cancel.load())
        return 0;
    sink->failure = sink->Body().Take(std::string_view(data, size * count));
    return sink->failure ? 0 : size * count;
}

// What watches a download's time: the user's cancel and the time its size allows.
struct DownloadWatch {
    TransferProgress& progress;
    DownloadTimeLimit limit;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool outOfTime = false;
};

// Called at least once a second, also while nothing arrives, so a cancel or the end of the time
// is seen promptly. The bytes received are counted as they are written; the total is the length
// the response under way announced, none before its head is in.
int OnTransferInfo(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
    auto* watch = static_cast<DownloadWatch*>(user);
    watch->progress.total.store(total > 0 ? static_cast<std::uint64_t>(total) : 0);
    if (watch->progress.cancel.load())
        return 1;
    watch->outOfTime = watch->limit.Exceeded(watch->start, watch->progress);
    return watch->outOfTime ? 1 : 0;
}

// The nearest codes for a body not taken.
constexpr BodyFailureCodes kBodyFailureCodes{CURLE_PARTIAL_FILE, CURLE_FILESIZE_EXCEEDED,
                                             CURLE_WRITE_ERROR, CURLE_BAD_CONTENT_ENCODING};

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

TransferResult SystemTransport::RequestToBuffer(std::string& reply, std::size_t bufferSize,
                                                const std::string& baseAddress,
                                                const std::string& scriptAndQuery) {
    Get get(baseAddress + EscapeUrlText(scriptAndQuery), connectTimeout_, certificateAuthorities_);
    ReplySink sink{.handle = get.handle(), .capacity = bufferSize > 0 ? bufferSize - 1 : 0};
    curl_easy_setopt(get.handle(), CURLOPT_WRITEFUNCTION, OnReplyBody);
    curl_easy_setopt(get.handle(), CURLOPT_WRITEDATA, &sink);
    const CURLcode code = get.Perform(std::chrono::steady_clock::now() + requestTimeout_);
    if (sink.unreadable)
        return {DescribeFailure(CURLE_BAD_CONTENT_ENCODING, FailureCause::UnreadableEncoding)};

    // A read that broke off mid-body keeps the bytes read so far.
    DecodedReply& body = sink.Body();
    if (code == CURLE_OK || body.full() || (!body.empty() && ReadBrokeOff(code))) {
        reply = body.Release();
        return {};
    }
    return {get.FailureText(code)};
}

TransferResult SystemTransport::DownloadToFile(const std::string& url,
                                               const std::filesystem::path& file,
                                               TransferProgress& progress) {
    Get get(EscapeUrlText(url), connectTimeout_, certificateAuthorities_);
    if (!get.ready() || !get.AddHeader("Cache-Control: no-cache") ||
        !get.AddHeader("Pragma: no-cache")) {
        return {DescribeFailure(CURLE_FAILED_INIT, FailureCause::Other)};
    }
    StagedFile staged(file);
    if (!staged.is_open())
        return {DescribeLocalWriteFailure(CURLE_WRITE_ERROR, file, staged.error())};

    CURL* h = get.handle();
    FileSink sink{.handle = h, .file = staged, .maxBytes = maxDownloadBytes_, .progress = progress};
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnFileBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    DownloadWatch watch{.progress = progress, .limit = downloadTime_};
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnTransferInfo);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &watch);
    // A body announced as too big is refused before any of it is written.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxDownloadBytes_));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(kLowSpeedLimit));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(lowSpeedTime_.count()));
    const CURLcode code = get.Perform();
    if (progress.cancel.load())
        return {.failure = {}, .cancelled = true};
    if (watch.outOfTime)
        return {DescribeFailure(CURLE_OPERATION_TIMEDOUT, FailureCause::DownloadTooLong)};
    if (sink.failure)
        return {DescribeBodyFailure(*sink.failure, kBodyFailureCodes, file, staged.error())};
    if (code != CURLE_OK)
        return {get.FailureText(code)};
    if (const std::optional<FailureCause> failure = sink.Body().End(EndedAsAnnounced(h)))
        return {DescribeBodyFailure(*failure, kBodyFailureCodes, file, staged.error())};
    if (const FileError error = staged.Commit(); error != FileError::None)
        return {DescribeLocalWriteFailure(CURLE_WRITE_ERROR, file, error)};
    return {};
}

}  // namespace kgl
