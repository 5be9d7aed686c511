#pragma once

#include <windows.h>
#include <winhttp.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kgl {

// Bytes as WinHTTP's wide text, each byte the character of its number: addresses, ASCII once
// escaped, and header values.
[[nodiscard]] std::wstring Widen(std::string_view text);

// One GET over WinHTTP in its asynchronous mode, driven step by step from the calling thread.
// Every step waits for WinHTTP's answer while `watch` is asked, as it begins and a few times a
// second, whether to give up (a bound has passed, the user cancelled); giving up closes the request
// at once and WinHTTP finishes with it on its own threads, so no server can hold the caller.
class WinHttpCall {
public:
    // The error to give up with, or 0 to go on waiting.
    using Watch = std::function<DWORD()>;

    // `url` is already escaped; `headers` are extra request lines, each ending in CR LF.
    // `ioTimeout` bounds what WinHTTP itself waits for one send or receive.
    WinHttpCall(const std::wstring& url, const std::wstring& headers,
                std::chrono::milliseconds connectTimeout, std::chrono::milliseconds ioTimeout);
    ~WinHttpCall();
    WinHttpCall(const WinHttpCall&) = delete;
    WinHttpCall& operator=(const WinHttpCall&) = delete;

    // Sends the request and reads the response's head: 0 or the error.
    [[nodiscard]] DWORD Start(const Watch& watch);
    DWORD Status() const;
    // The value of a response header (WINHTTP_QUERY_*); empty when the response has none.
    std::wstring Header(DWORD query) const;
    // The values of every line of a response header, in order, at most `most` of them.
    std::vector<std::wstring> Headers(DWORD query, std::size_t most) const;
    // The next piece of the body, empty at its end: 0 or the error. The piece stays valid until
    // the next call.
    [[nodiscard]] DWORD Read(std::string_view& piece, const Watch& watch);

private:
    struct Shared;
    static void CALLBACK OnStatus(HINTERNET handle, DWORD_PTR context, DWORD status, void* info,
                                  DWORD length);
    void Begin();
    // Waits for the step begun by `begun` (its result, FALSE failing at once).
    DWORD Await(BOOL begun, const Watch& watch);
    void Close();

    HINTERNET session_ = nullptr;
    HINTERNET connect_ = nullptr;
    HINTERNET request_ = nullptr;
    std::shared_ptr<Shared> shared_;
    DWORD openError_ = 0;
};

}  // namespace kgl
