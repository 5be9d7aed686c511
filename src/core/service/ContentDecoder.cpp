#include "core/service/ContentDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/store/AsciiCase.h"
#include "core/store/BlankText.h"

namespace kgl {
namespace {

// A reply coded more often than this is not one a web server sends; libcurl draws the same line.
constexpr std::size_t kMaxCodings = 5;

enum class Coding { Gzip, Deflate, Unknown };

// Whether two bytes open a zlib stream: "deflate" is meant to be one, but some servers send the
// bare deflate data, which is read too, as browsers and libcurl read it.
bool OpensZlibStream(unsigned char first, unsigned char second) {
    return (first & 0x0f) == Z_DEFLATED && (first * 256 + second) % 31 == 0;
}

}  // namespace

// One coding undone. zlib's state lives from the first byte to the end of the stream.
class ContentDecoder::Stage {
public:
    using Next = std::function<DecodeStatus(std::string_view)>;

    explicit Stage(Coding coding) : coding_(coding) {}
    ~Stage() {
        if (open_)
            inflateEnd(&stream_);
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    bool finished() const { return !began_ || ended_; }

    DecodeStatus Feed(std::string_view piece, const Next& next) {
        if (piece.empty() || (ended_ && coding_ != Coding::Gzip))
            return DecodeStatus::Going;
        if (ended_)
            BeginNextMember();
        began_ = true;
        if (coding_ == Coding::Unknown)
            return DecodeStatus::Unreadable;
        if (!open_) {
            // A deflate stream's kind shows in its first two bytes, which may come apart.
            if (coding_ == Coding::Deflate && opening_.size() + piece.size() < 2) {
                opening_.append(piece);
                return DecodeStatus::Going;
            }
            std::string first = opening_;
            first.append(piece);
            opening_.clear();
            if (!Open(first))
                return DecodeStatus::Unreadable;
            return Inflate(first, next);
        }
        return Inflate(piece, next);
    }

private:
    bool Open(std::string_view first) {
        int windowBits = 15 + 16;  // the gzip wrapper
        if (coding_ == Coding::Deflate) {
            const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(first[i]); };
            windowBits = OpensZlibStream(byte(0), byte(1)) ? 15 : -15;
        }
        open_ = inflateInit2(&stream_, windowBits) == Z_OK;
        return open_;
    }

    DecodeStatus Inflate(std::string_view piece, const Next& next) {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        // Pieces come from one read of the network, far below zlib's 4 GB a call.
        stream_.avail_in = static_cast<uInt>(piece.size());
        for (;;) {
            stream_.next_out = reinterpret_cast<Bytef*>(out_.data());
            stream_.avail_out = static_cast<uInt>(out_.size());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            const std::size_t produced = out_.size() - stream_.avail_out;
            if (result == Z_STREAM_END)
                ended_ = true;
            else if (result != Z_OK && result != Z_BUF_ERROR)
                return DecodeStatus::Unreadable;
            if (produced > 0) {
                const DecodeStatus status = next(std::string_view(out_.data(), produced));
                if (status != DecodeStatus::Going)
                    return status;
            }
            if (ended_) {
                // Bytes after the end of a deflate stream are not part of the body. After a gzip
                // member they are the next member: a body may be written in several (each
                // piece compressed as it was made), and one read as its first member alone would
                // lose the rest without a word.
                if (coding_ != Coding::Gzip || stream_.avail_in == 0)
                    return DecodeStatus::Going;
                BeginNextMember();
                continue;
            }
            // Room left over means zlib has used up the piece.
            if (stream_.avail_out > 0 || result == Z_BUF_ERROR)
                return DecodeStatus::Going;
        }
    }

    // The bytes that follow a gzip member open another, or are not gzip at all.
    void BeginNextMember() {
        inflateReset(&stream_);
        ended_ = false;
    }

    Coding coding_;
    z_stream stream_{};
    bool open_ = false;
    bool began_ = false;
    bool ended_ = false;
    std::string opening_;
    std::array<char, kDecodedPieceBytes> out_{};
};

ContentDecoder::ContentDecoder(std::string_view contentEncoding) {
    while (!contentEncoding.empty()) {
        const std::size_t comma = contentEncoding.find(',');
        const std::string_view name = TrimSpacesAndTabs(contentEncoding.substr(0, comma));
        contentEncoding.remove_prefix(comma == std::string_view::npos ? contentEncoding.size()
                                                                      : comma + 1);
        if (name.empty() || EqualIgnoringAsciiCase(name, "identity"))
            continue;
        Coding coding = Coding::Unknown;
        if (EqualIgnoringAsciiCase(name, "gzip") || EqualIgnoringAsciiCase(name, "x-gzip"))
            coding = Coding::Gzip;
        else if (EqualIgnoringAsciiCase(name, "deflate"))
            coding = Coding::Deflate;
        if (stages_.size() == kMaxCodings)
            coding = Coding::Unknown;
        stages_.insert(stages_.begin(), std::make_unique<Stage>(coding));
        if (coding == Coding::Unknown)
            break;
    }
}

ContentDecoder::~ContentDecoder() = default;

DecodeStatus ContentDecoder::Feed(std::string_view piece, const Receiver& receive) {
    // Each stage hands its output to the one after it; the last hands it to the receiver.
    std::function<DecodeStatus(std::size_t, std::string_view)> feed = [&](std::size_t stage,
                                                                          std::string_view bytes) {
        if (stage == stages_.size())
            return receive(bytes) ? DecodeStatus::Going : DecodeStatus::Stopped;
        return stages_[stage]->Feed(bytes,
                                    [&](std::string_view out) { return feed(stage + 1, out); });
    };
    return feed(0, piece);
}

bool ContentDecoder::finished() const {
    return std::all_of(stages_.begin(), stages_.end(),
                       [](const std::unique_ptr<Stage>& stage) { return stage->finished(); });
}

}  // namespace kgl
