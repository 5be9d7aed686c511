#include "service/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "service/QueryEscape.h"
#include "service/StagedFile.h"

namespace kgl {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 5.0; Windows 98)";
constexpr const char* kFetchingStatus = "Trwa pobieranie danych z serwera";
constexpr const char* kNoConnectionMessage =
    "Nie można było nawiązać połączenia internetowego!\r\n\r\n";

// curl_global_init is not thread-safe; a function-local static runs it exactly once.
void InitCurlOnce() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}

struct EasyCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// One plain GET with the settings every request shares. The proxy comes from the environment,
// libcurl's default; redirects are not followed, so whatever body answers is the reply.
class Get {
public:
    Get(const std::string& url, std::chrono::milliseconds connectTimeout,
        std::chrono::milliseconds stallTimeout)
        : stallTimeout_(stallTimeout) {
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
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer_);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    }
    Get(const Get&) = delete;
    Get& operator=(const Get&) = delete;

    CURL* handle() const { return curl_.get(); }

    CURLcode Perform() {
        if (!curl_)
            return CURLE_FAILED_INIT;
        lastByte_ = Clock::now();
        const CURLcode code = curl_easy_perform(curl_.get());
        if (!stalled_)
            return code;
        errorBuffer_[0] = '\0';
        return CURLE_OPERATION_TIMEDOUT;
    }

    std::string ErrorText(CURLcode code) const {
        std::string text = errorBuffer_[0] != '\0' ? errorBuffer_ : curl_easy_strerror(code);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return text;
    }

private:
    // Ends the transfer once no byte has come for the stall time-out.
    static int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
        auto* self = static_cast<Get*>(user);
        const Clock::time_point now = Clock::now();
        if (received != self->received_) {
            self->received_ = received;
            self->lastByte_ = now;
            return 0;
        }
        self->stalled_ = now - self->lastByte_ >= self->stallTimeout_;
        return self->stalled_ ? 1 : 0;
    }

    std::unique_ptr<CURL, EasyCleanup> curl_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    std::chrono::milliseconds stallTimeout_;
    Clock::time_point lastByte_;
    curl_off_t received_ = 0;
    bool stalled_ = false;
};

// What a reply buffer of a given size can hold, and whether the service answered at all.
struct ReplySink {
    std::string body;
    std::size_t capacity = 0;
    bool answered = false;
    bool full = false;
};

std::size_t OnReplyHeader(char*, std::size_t size, std::size_t count, void* user) {
    static_cast<ReplySink*>(user)->answered = true;
    return size * count;
}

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

std::size_t OnFileBody(char* data, std::size_t size, std::size_t count, void* user) {
    const std::size_t offered = size * count;
    return static_cast<StagedFile*>(user)->Write(data, offered) ? offered : 0;
}

}  // namespace

CurlTransport::CurlTransport(Prompter& prompter, StatusSink& status,
                             std::chrono::milliseconds connectTimeout,
                             std::chrono::milliseconds stallTimeout)
    : prompter_(prompter),
      status_(status),
      connectTimeout_(connectTimeout),
      stallTimeout_(stallTimeout) {}

int CurlTransport::RequestToBuffer(std::string& reply, std::size_t bufferSize,
                                   const std::string& baseAddress,
                                   const std::string& scriptAndQuery) {
    status_.SetStatusText(kFetchingStatus);

    ReplySink sink;
    sink.capacity = bufferSize > 0 ? bufferSize - 1 : 0;
    Get get(baseAddress + EscapeUrlText(scriptAndQuery), connectTimeout_, stallTimeout_);
    curl_easy_setopt(get.handle(), CURLOPT_HEADERFUNCTION, OnReplyHeader);
    curl_easy_setopt(get.handle(), CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(get.handle(), CURLOPT_WRITEFUNCTION, OnReplyBody);
    curl_easy_setopt(get.handle(), CURLOPT_WRITEDATA, &sink);
    const CURLcode code = get.Perform();

    // Once the service has answered, a failure mid-body keeps the bytes read so far.
    int result = 0;
    if (code == CURLE_OK || sink.full || sink.answered) {
        sink.body.resize(std::min(sink.body.find('\0'), sink.body.size()));
        reply = std::move(sink.body);
    } else {
        prompter_.ShowMessage(kNoConnectionMessage + std::to_string(static_cast<int>(code)) + ": " +
                                  get.ErrorText(code),
                              "", MessageIcon::Error);
        result = -1;
    }
    status_.SetStatusText("");
    return result;
}

bool CurlTransport::DownloadToFile(const std::string& url, const std::filesystem::path& file) {
    Get get(EscapeUrlText(url), connectTimeout_, stallTimeout_);
    std::unique_ptr<curl_slist, SlistCleanup> headers(
        curl_slist_append(nullptr, "Cache-Control: no-cache"));
    if (!get.handle() || !headers || !curl_slist_append(headers.get(), "Pragma: no-cache"))
        return false;
    StagedFile staged(file);
    if (!staged.is_open())
        return false;

    curl_easy_setopt(get.handle(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(get.handle(), CURLOPT_WRITEFUNCTION, OnFileBody);
    curl_easy_setopt(get.handle(), CURLOPT_WRITEDATA, &staged);
    return get.Perform() == CURLE_OK && staged.Commit();
}

}  // namespace kgl
