/*
 * Decodes response bodies piece by piece through ContentDecoder: a reply is kept in memory up to a
 * capacity, and a download is streamed into a staged file under a byte bound. Both Take methods
 * hand each travelled piece to the decoder's Feed with a callback that gets the decoded text and
 * returns false to stop. After the transfer, DecodedDownload::End judges whether the body is
 * whole, and DescribeBodyFailure turns any cause from Take or End into user text with the
 * transport's codes.
 */
#include "core/service/DecodedBody.h"

#include <algorithm>

#include "core/store/StagedFile.h"

namespace kgl {

DecodedReply::DecodedReply(std::string_view contentEncoding, std::size_t capacity)
    : decoder_(contentEncoding), capacity_(capacity) {}

DecodeStatus DecodedReply::Take(std::string_view piece) {
    if (full())
        return DecodeStatus::Stopped;
    return decoder_.Feed(piece, [this](std::string_view decoded) {
        // substr clamps to what is left, so text_ never passes capacity_: with capacity 10, 8
        // bytes held and 5 decoded, only 2 are appended and the callback returns false.
        text_.append(decoded.substr(0, capacity_ - text_.size()));
        return !full();
    });
}

std::string DecodedReply::Release() {
    // find gives npos when there is no NUL, and min then keeps the whole text; "ab\0cd" becomes
    // "ab".
    text_.resize(std::min(text_.find('\0'), text_.size()));
    return std::move(text_);
}

DecodedDownload::DecodedDownload(std::string_view contentEncoding, StagedFile& file,
                                 std::uint64_t maxBytes, TransferProgress& progress)
    : decoder_(contentEncoding), file_(file), room_(maxBytes), progress_(progress) {}

std::optional<FailureCause> DecodedDownload::Take(std::string_view piece) {
    // Counts the encoded bytes before decoding, so progress matches the announced length.
    received_ += piece.size();
    progress_.received.fetch_add(piece.size());
    std::optional<FailureCause> failure;
    const DecodeStatus status = decoder_.Feed(piece, [&](std::string_view decoded) {
        // A decoded block bigger than the room left is refused whole: with 100 bytes of room and
        // 150 decoded, nothing is written and the cause is TooLarge.
        if (decoded.size() > room_)
            failure = FailureCause::TooLarge;
        else if (!file_.Write(decoded.data(), decoded.size()))
            failure = FailureCause::LocalWrite;
        else
            room_ -= decoded.size();
        return !failure;
    });
    // A failure the callback set takes precedence over an unreadable status.
    if (!failure && status == DecodeStatus::Unreadable)
        failure = FailureCause::UnreadableEncoding;
    return failure;
}

std::optional<FailureCause> DecodedDownload::End(bool reachedAnnouncedEnd) const {
    // A cut body is reported before the decoder's state is looked at.
    if (!reachedAnnouncedEnd)
        return FailureCause::ReplyCut;
    if (!decoder_.finished())
        return FailureCause::UnreadableEncoding;
    return std::nullopt;
}

std::string DescribeBodyFailure(FailureCause cause, const BodyFailureCodes& codes,
                                const std::filesystem::path& file, FileError fileError) {
    switch (cause) {
        case FailureCause::LocalWrite:
            return DescribeLocalWriteFailure(codes.localWrite, file, fileError);
        case FailureCause::TooLarge:
            return DescribeFailure(codes.tooLarge, cause);
        case FailureCause::UnreadableEncoding:
            return DescribeFailure(codes.unreadable, cause);
        // Any other cause is reported as ReplyCut.
        default:
            return DescribeFailure(codes.replyCut, FailureCause::ReplyCut);
    }
}

}  // namespace kgl
