/*
 * Runs one HTTP GET through WinHTTP's asynchronous mode while the calling thread blocks on each
 * step in turn. The constructor splits the address, opens the session, connection and request, and
 * registers OnStatus with a heap-held shared_ptr to a Shared block as its context. Each step
 * (send, receive the head, query available data, read) calls Begin to clear Shared, starts the
 * WinHTTP call, then Await asks the watch every interval and waits until OnStatus marks the step
 * finished. Giving up closes every handle, and the context is freed only when WinHTTP reports the
 * request handle closing.
 */
#include "core/service/WinHttpCall.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "core/service/TransferBounds.h"

namespace kgl {

namespace {

// Await asks the watch at least this often, so a cancel or a passed bound is noticed within about
// a tenth of a second.
constexpr std::chrono::milliseconds kWatchInterval{100};
// Read asks WinHTTP for at most this many bytes at once, even when more are available.
constexpr DWORD kReadBuffer = 64 * 1024;

DWORD Milliseconds(std::chrono::milliseconds time) {
    return static_cast<DWORD>(time.count());
}

}  // namespace

std::wstring Widen(std::string_view text) {
    // Each byte becomes one wide character of the same value, with no multibyte decoding.
    return std::wstring(text.begin(), text.end());
}

// What the callback hands over to the waiting caller. The callback holds its own reference until
// WinHTTP closes the request, so a step still running after the caller gave up writes into
// memory that is still there.
struct WinHttpCall::Shared {
    std::mutex mutex;
    std::condition_variable done;
    // Set by OnStatus when a step ends and cleared by Begin before the next one starts.
    bool finished = false;
    DWORD error = 0;
    // The count WinHTTP reported as available or as read, depending on which step ended.
    DWORD bytes = 0;
    // The buffer sits in Shared so that a read still completing after Close writes into memory the
    // callback's reference keeps alive.
    std::vector<char> buffer = std::vector<char>(kReadBuffer);
};

void CALLBACK WinHttpCall::OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void* info,
                                    DWORD length) {
    // The context is the heap shared_ptr the constructor sets; it is null for any notification
    // that comes before it is set.
    auto* holder = reinterpret_cast<std::shared_ptr<Shared>*>(context);
    if (holder == nullptr)
        return;
    if (status == WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING) {
        // Handle closing is the request's last notification, so the callback's reference is
        // released here, which may destroy Shared if the call is already gone.
        delete holder;
        return;
    }
    DWORD error = 0;
    DWORD bytes = 0;
    switch (status) {
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
            break;
        case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
            bytes = *static_cast<DWORD*>(info);
            break;
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
            bytes = length;
            break;
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
            error = static_cast<WINHTTP_ASYNC_RESULT*>(info)->dwError;
            break;
        default:
            // Other notifications do not end a step, so the waiter is not woken for them.
            return;
    }
    Shared& shared = **holder;
    {
        // All three fields change under the lock, so the waiter's predicate sees them together.
        std::lock_guard lock(shared.mutex);
        shared.finished = true;
        shared.error = error;
        shared.bytes = bytes;
    }
    shared.done.notify_all();
}

WinHttpCall::WinHttpCall(const std::wstring& url, const std::wstring& headers,
                         std::chrono::milliseconds connectTimeout,
                         std::chrono::milliseconds ioTimeout)
    : shared_(std::make_shared<Shared>()) {
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // Lengths of -1 make WinHttpCrackUrl return pointers into `url` instead of copies, which is
    // why host and object are built from pointer and length pairs.
    parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength =
        parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) {
        openError_ = GetLastError();
        return;
    }
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) {
        openError_ = ERROR_WINHTTP_UNRECOGNIZED_SCHEME;
        return;
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring object(parts.lpszUrlPath, parts.dwUrlPathLength);
    object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (object.empty())
        object = L"/";

    // The proxy is the one the system is set to use, as curl takes the environment's.
    session_ = WinHttpOpen(Widen(kUserAgent).c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                           WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
    // Each handle is opened only if the one before it opened, so GetLastError below reports the
    // open that failed.
    if (session_)
        connect_ = WinHttpConnect(session_, host.c_str(), parts.nPort, 0);
    // The address comes escaped already; WinHTTP's own escaping would escape it twice.
    const DWORD flags = WINHTTP_FLAG_ESCAPE_DISABLE | WINHTTP_FLAG_ESCAPE_DISABLE_QUERY |
                        (parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0);
    if (connect_) {
        request_ = WinHttpOpenRequest(connect_, L"GET", object.c_str(), nullptr, WINHTTP_NO_REFERER,
                                      WINHTTP_DEFAULT_ACCEPT_TYPES, flags);
    }
    if (!request_) {
        openError_ = GetLastError();
        return;
    }
    // Redirects are the transport's to follow, by its own rules: WinHTTP is told both ways never
    // to follow one itself.
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    WinHttpSetOption(request_, WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
    DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
    WinHttpSetOption(request_, WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects, sizeof noRedirects);
    // A resolve time-out of 0 leaves name resolution to WinHTTP's default; connecting, sending and
    // receiving are bounded.
    WinHttpSetTimeouts(request_, 0, Milliseconds(connectTimeout), Milliseconds(ioTimeout),
                       Milliseconds(ioTimeout));
    if (!headers.empty()) {
        WinHttpAddRequestHeaders(request_, headers.c_str(), static_cast<DWORD>(headers.size()),
                                 WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE);
    }
    // The callback's own reference to Shared, freed by OnStatus on handle closing.
    auto* holder = new std::shared_ptr<Shared>(shared_);
    DWORD_PTR context = reinterpret_cast<DWORD_PTR>(holder);
    if (!WinHttpSetOption(request_, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context) ||
        WinHttpSetStatusCallback(
            request_, OnStatus,
            WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES,
            0) == WINHTTP_INVALID_STATUS_CALLBACK) {
        openError_ = GetLastError();
        // The callback was never installed, so nothing would free the holder when the request
        // closes; it is deleted here first.
        delete holder;
        WinHttpCloseHandle(request_);
        request_ = nullptr;
    }
}

WinHttpCall::~WinHttpCall() {
    Close();
}

void WinHttpCall::Close() {
    // The request closes before its connection and session, and nulling each handle lets Close run
    // again from the destructor after Await has already called it.
    for (HINTERNET* handle : {&request_, &connect_, &session_}) {
        if (*handle)
            WinHttpCloseHandle(*handle);
        *handle = nullptr;
    }
}

void WinHttpCall::Begin() {
    std::lock_guard lock(shared_->mutex);
    // Clearing `finished` keeps the previous step's completion from satisfying the next wait.
    shared_->finished = false;
    shared_->error = 0;
    shared_->bytes = 0;
}

DWORD WinHttpCall::Await(BOOL begun, const Watch& watch) {
    // The call failed at once, so no completion will arrive and the error comes from GetLastError.
    if (!begun)
        return GetLastError();
    std::unique_lock lock(shared_->mutex);
    // Asked before every wait, the first too: a body that trickles in pieces each a little sooner
    // than the interval is watched all the same.
    for (;;) {
        if (const DWORD reason = watch()) {
            lock.unlock();
            // The mutex is released first, as OnStatus takes it.
            Close();
            return reason;
        }
        // True once the callback has marked the step finished; false after the interval, which
        // loops back to ask the watch again.
        if (shared_->done.wait_for(lock, kWatchInterval, [this] { return shared_->finished; }))
            return shared_->error;
    }
}

DWORD WinHttpCall::Start(const Watch& watch) {
    if (!request_)
        return openError_ ? openError_ : ERROR_WINHTTP_INTERNAL_ERROR;
    Begin();
    DWORD error = Await(WinHttpSendRequest(request_, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                                           WINHTTP_NO_REQUEST_DATA, 0, 0, 0),
                        watch);
    if (error)
        return error;
    Begin();
    return Await(WinHttpReceiveResponse(request_, nullptr), watch);
}

DWORD WinHttpCall::Status() const {
    DWORD status = 0;
    DWORD size = sizeof status;
    // With the number flag the status arrives as a DWORD; a failed query leaves it at 0.
    WinHttpQueryHeaders(request_, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
    return status;
}

namespace {

// The value of the header line `index` picks (WINHTTP_NO_HEADER_INDEX: the first), moving
// `index` on to the next line; nothing when there is no such line.
std::optional<std::wstring> QueryHeader(HINTERNET request, DWORD query, DWORD* index) {
    DWORD size = 0;
    // The first call passes no buffer and only learns the size; success here means the value is
    // empty.
    if (WinHttpQueryHeaders(request, query, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size, index))
        return std::wstring();
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0)
        return std::nullopt;
    // The first size counts the terminator in bytes and the second does not: for "abc" that is 8
    // and then 6, which leaves 3 characters.
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (!WinHttpQueryHeaders(request, query, WINHTTP_HEADER_NAME_BY_INDEX, value.data(), &size,
                             index)) {
        return std::nullopt;
    }
    value.resize(size / sizeof(wchar_t));
    return value;
}

}  // namespace

std::wstring WinHttpCall::Header(DWORD query) const {
    return QueryHeader(request_, query, WINHTTP_NO_HEADER_INDEX).value_or(std::wstring());
}

std::vector<std::wstring> WinHttpCall::Headers(DWORD query, std::size_t most) const {
    std::vector<std::wstring> values;
    // Index 0 picks the first line, and each successful query moves it on to the next.
    DWORD index = 0;
    while (values.size() < most) {
        const DWORD asked = index;
        std::optional<std::wstring> value = QueryHeader(request_, query, &index);
        if (!value)
            break;
        values.push_back(std::move(*value));
        // A line read moves the index on; one that does not would be read again.
        if (index == asked)
            break;
    }
    return values;
}

DWORD WinHttpCall::Read(std::string_view& piece, const Watch& watch) {
    piece = {};
    if (!request_)
        return ERROR_WINHTTP_INCORRECT_HANDLE_STATE;
    Begin();
    DWORD error = Await(WinHttpQueryDataAvailable(request_, nullptr), watch);
    // Zero bytes available marks the end of the body, and the piece stays empty.
    if (error || shared_->bytes == 0)
        return error;
    const DWORD wanted = std::min<DWORD>(shared_->bytes, kReadBuffer);
    Begin();
    error = Await(WinHttpReadData(request_, shared_->buffer.data(), wanted, nullptr), watch);
    if (!error)
        piece = std::string_view(shared_->buffer.data(), shared_->bytes);
    return error;
}

}  // namespace kgl
