#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "cli/SystemConsole.h"

namespace kgl::cli {

namespace {

// Bytes held before they go to the console although no line has ended.
constexpr std::size_t kHeldBytes = 4096;
// Characters handed to the console in one call.
constexpr int kConsoleChunk = 8192;

// The length of the bytes' longest start that ends on a whole UTF-8 character: a character
// whose last bytes have not come yet waits for them.
std::size_t WholeCharacters(const std::string& bytes) {
    const std::size_t end = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= end; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[end - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? end - back : end;
    }
    return end;
}

// A console shows characters, not bytes: the C runtime's streams hand it the UTF-8 bytes one
// piece at a time, and the console reads them in its own code page. This one writes the text
// as the console's wide characters, a line (or a full buffer) at a time; bytes that are no
// UTF-8 show as the replacement character.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        held_.push_back(traits_type::to_char_type(c));
        if (c == '\n' || held_.size() >= kHeldBytes)
            return Write() ? c : traits_type::eof();
        return c;
    }

    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        const std::string_view text(bytes, static_cast<std::size_t>(count));
        held_.append(text);
        if (text.find('\n') != std::string_view::npos || held_.size() >= kHeldBytes)
            return Write() ? count : 0;
        return count;
    }

    int sync() override { return Write() ? 0 : -1; }

private:
    bool Write() {
        const std::size_t whole = WholeCharacters(held_);
        if (whole == 0)
            return true;
        const int wideLength =
            MultiByteToWideChar(CP_UTF8, 0, held_.data(), static_cast<int>(whole), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, held_.data(), static_cast<int>(whole), wide.data(),
                            wideLength);
        held_.erase(0, whole);
        for (int done = 0; done < wideLength;) {
            int chunk = std::min(kConsoleChunk, wideLength - done);
            // A character outside the basic plane goes to the console whole.
            if (chunk < wideLength - done && IS_HIGH_SURROGATE(wide[done + chunk - 1]))
                --chunk;
            DWORD written = 0;
            if (!WriteConsoleW(console_, wide.data() + done, static_cast<DWORD>(chunk), &written,
                               nullptr) ||
                written == 0)
                return false;
            done += static_cast<int>(written);
        }
        return true;
    }

    HANDLE console_;
    std::string held_;
};

// A console is its own kind of handle: the console calls take it, and only it.
bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

}  // namespace

// argv holds the ANSI code page's bytes; Qt reads the wide command line.
std::vector<std::string> Utf8Arguments(int, char**) {
    const QStringList arguments = QCoreApplication::arguments();
    std::vector<std::string> utf8;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        utf8.push_back(arguments[i].toStdString());
    return utf8;
}

// Each of the two streams goes to a console through a ConsoleBuffer, or else to its pipe or file
// in binary mode: in text mode the C runtime would put a CR before every LF, one more before the
// CR LF a CSV row already ends with.
struct Utf8Console::Streams {
    struct Output {
        Output(std::ostream& stream, std::FILE* file, DWORD handleId)
            : stream_(stream), console_(GetStdHandle(handleId)) {
            if (IsConsole(console_)) {
                buffer_.emplace(console_);
                previous_ = stream_.rdbuf(&*buffer_);
            } else {
                _setmode(_fileno(file), _O_BINARY);
            }
        }
        ~Output() {
            if (buffer_) {
                stream_.flush();
                stream_.rdbuf(previous_);
            }
        }
        Output(const Output&) = delete;
        Output& operator=(const Output&) = delete;

        std::ostream& stream_;
        HANDLE console_;
        std::optional<ConsoleBuffer> buffer_;
        std::streambuf* previous_ = nullptr;
    };

    // What is typed at the console (the password) comes as UTF-8; the console's own code page
    // comes back at the end.
    UINT inputCodePage_ = GetConsoleCP();
    Output out_{std::cout, stdout, STD_OUTPUT_HANDLE};
    Output err_{std::cerr, stderr, STD_ERROR_HANDLE};

    Streams() {
        if (inputCodePage_ != 0)
            SetConsoleCP(CP_UTF8);
    }
    ~Streams() {
        if (inputCodePage_ != 0)
            SetConsoleCP(inputCodePage_);
    }
};

Utf8Console::Utf8Console() : streams_(std::make_unique<Streams>()) {}
Utf8Console::~Utf8Console() = default;

}  // namespace kgl::cli
