#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/Transport.h"
#include "core/service/ContentDecoder.h"
#include "core/service/TransferFailure.h"
#include "core/store/FileError.h"

namespace kgl {

class StagedFile;

// What every transport does with a body it reads itself, whichever library carries the bytes:
// each piece as it travelled is decoded by its Content-Encoding (`ContentDecoder`), and what is
// kept is the decoded body.

// A request's reply, kept up to `capacity` decoded bytes; the rest is not read.
class DecodedReply {
public:
    DecodedReply(std::string_view contentEncoding, std::size_t capacity);

    // Going while more may come, Stopped once the reply is full, Unreadable for a coding not
    // known or damaged bytes.
    [[nodiscard]] DecodeStatus Take(std::string_view piece);

    bool full() const { return text_.size() >= capacity_; }
    bool empty() const { return text_.empty(); }

    // The reply as a C text buffer of capacity + 1 bytes holds it: up to its first NUL byte.
    [[nodiscard]] std::string Release();

private:
    ContentDecoder decoder_;
    std::string text_;
    std::size_t capacity_;
};

// A download's body on its way into `file`. The progress counts the bytes that travel, as the
// announced length does, so a compressed download never reads as more than its whole; the bound
// counts the decoded ones, so a small compressed body that inflates without end stops at it.
class DecodedDownload {
public:
    DecodedDownload(std::string_view contentEncoding, StagedFile& file, std::uint64_t maxBytes,
                    TransferProgress& progress);

    // Why the download cannot go on after this piece (TooLarge, LocalWrite: the file's error()
    // says why, UnreadableEncoding), or nothing while it can. Nothing is written past the bound.
    [[nodiscard]] std::optional<FailureCause> Take(std::string_view piece);

    // The bytes that travelled so far.
    std::uint64_t received() const { return received_; }

    // Why the body is not whole once the transfer has ended, or nothing when it is: its bytes
    // must have reached the end its response announced (ReplyCut), and every compressed stream
    // in them its own end, whatever their count said (UnreadableEncoding).
    [[nodiscard]] std::optional<FailureCause> End(bool reachedAnnouncedEnd) const;

private:
    ContentDecoder decoder_;
    StagedFile& file_;
    std::uint64_t room_;
    TransferProgress& progress_;
    std::uint64_t received_ = 0;
};

// Each transport's own nearest code for the ways a body is not taken, kept for support.
struct BodyFailureCodes {
    long replyCut;
    long tooLarge;
    long localWrite;
    long unreadable;
};

// What the user is told of a download body not taken for `cause` (one of DecodedDownload's),
// with the transport's code; a body the disk did not take names `file` and the disk's cause.
[[nodiscard]] std::string DescribeBodyFailure(FailureCause cause, const BodyFailureCodes& codes,
                                              const std::filesystem::path& file,
                                              FileError fileError);

}  // namespace kgl
