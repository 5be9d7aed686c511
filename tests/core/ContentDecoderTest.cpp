#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>

#include "GzipBody.h"
#include "core/service/ContentDecoder.h"

namespace kgl {
namespace {

// `body` deflated: in a zlib stream, or bare (negative window bits), as some servers send it.
std::string Deflate(const std::string& body, int windowBits) {
    z_stream stream{};
    EXPECT_EQ(
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY),
        Z_OK);
    std::string packed(deflateBound(&stream, static_cast<uLong>(body.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

struct Decoded {
    std::string body;
    DecodeStatus status = DecodeStatus::Going;
    bool finished = false;
};

// Feeds `coded` in pieces of `pieceSize` bytes, as reads of the network hand it over.
Decoded Decode(const std::string& contentEncoding, const std::string& coded,
               std::size_t pieceSize) {
    ContentDecoder decoder(contentEncoding);
    Decoded decoded;
    for (std::size_t at = 0; at < coded.size() && decoded.status == DecodeStatus::Going;
         at += pieceSize) {
        decoded.status = decoder.Feed(std::string_view(coded).substr(at, pieceSize),
                                      [&](std::string_view piece) {
                                          decoded.body.append(piece);
                                          return true;
                                      });
    }
    decoded.finished = decoder.finished();
    return decoded;
}

TEST(ContentDecoderTest, UndoesEveryCodingItKnowsWhateverThePiecesAre) {
    std::string body;
    for (int i = 0; body.size() < 200000; ++i)
        body += "id=" + std::to_string(i * 7919 % 100003) + "\ncity_from=Pozna\xf1\n";
    struct Case {
        const char* encoding;
        std::string coded;
    };
    const Case cases[] = {
        {"", body},
        {"identity", body},
        {"gzip", sandbox::Gzip(body)},
        {"X-GZIP", sandbox::Gzip(body)},
        {"deflate", Deflate(body, 15)},
        {"deflate", Deflate(body, -15)},
        // Applied in the order named: deflate first, then gzip.
        {"deflate, gzip", sandbox::Gzip(Deflate(body, 15))},
        {" gzip ,identity", sandbox::Gzip(body)},
        // Several members, an empty one among them, read as one stream.
        {"gzip", sandbox::Gzip(body.substr(0, 70001)) + sandbox::Gzip("") +
                     sandbox::Gzip(body.substr(70001))},
        {"deflate, gzip", sandbox::Gzip(Deflate(body, 15).substr(0, 999)) +
                              sandbox::Gzip(Deflate(body, 15).substr(999))},
    };
    for (const Case& c : cases) {
        for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{1000}, c.coded.size()}) {
            SCOPED_TRACE(std::string(c.encoding) + " in pieces of " + std::to_string(pieceSize));
            const Decoded decoded = Decode(c.encoding, c.coded, pieceSize);
            EXPECT_EQ(decoded.status, DecodeStatus::Going);
            EXPECT_TRUE(decoded.finished);
            EXPECT_TRUE(decoded.body == body);
        }
    }
}

TEST(ContentDecoderTest, UnknownCodingsAndDamagedBytesAreUnreadable) {
    const std::string gzip = sandbox::Gzip("lastupdate=20261216120000\n");
    std::string damaged = gzip;
    damaged[12] = static_cast<char>(damaged[12] ^ 0x55);
    struct Case {
        const char* encoding;
        std::string coded;
    };
    const Case cases[] = {
        {"br", "whole"},
        {"gzip, x-kargolek", gzip},
        {"gzip", "whole, not gzip"},
        {"gzip", damaged},
        {"deflate", "\xff\xff\xff\xff"},
        {"gzip, gzip, gzip, gzip, gzip, gzip", gzip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        EXPECT_EQ(Decode(c.encoding, c.coded, c.coded.size()).status, DecodeStatus::Unreadable);
    }
    // A coding nobody can read costs nothing while no byte of it comes.
    EXPECT_EQ(Decode("br", "", 1).status, DecodeStatus::Going);
}

TEST(ContentDecoderTest, StreamCutShortIsNotFinishedAndBytesAfterItsEndAreNoBody) {
    const std::string body = "lastupdate=20261216120000\nadvs=0\n";
    const std::string gzip = sandbox::Gzip(body);
    const std::string twoMembers =
        sandbox::Gzip("lastupdate=20261216120000\n") + sandbox::Gzip("advs=0\n");
    for (const std::string& cut : {gzip.substr(0, gzip.size() - 4),
                                   twoMembers.substr(0, twoMembers.size() - 4), gzip + "\x1f"}) {
        const Decoded decoded = Decode("gzip", cut, 7);
        EXPECT_EQ(decoded.status, DecodeStatus::Going);
        EXPECT_FALSE(decoded.finished);
    }

    // After a gzip member only another member may follow: anything else may be one damaged, and
    // the body is not taken without it.
    for (const std::string& tail : {std::string("trailing"), std::string(8, '\0')}) {
        EXPECT_EQ(Decode("gzip", gzip + tail, 7).status, DecodeStatus::Unreadable);
        EXPECT_EQ(Decode("gzip", gzip + tail, gzip.size()).status, DecodeStatus::Unreadable);
    }
    const Decoded trailed = Decode("deflate", Deflate(body, 15) + "trailing", 7);
    EXPECT_TRUE(trailed.finished);
    EXPECT_EQ(trailed.body, body);
}

// A few kilobytes that inflate to a gigabyte reach the receiver a bounded piece at a time, and
// stop when it refuses one.
TEST(ContentDecoderTest, BombStopsAtTheReceiversBoundInBoundedPieces) {
    const std::string bomb = sandbox::Gzip(std::string(64 * 1024 * 1024, 'a'));
    ASSERT_LT(bomb.size(), 128u * 1024);
    ContentDecoder decoder("gzip");
    std::size_t taken = 0;
    std::size_t largest = 0;
    const DecodeStatus status = decoder.Feed(bomb, [&](std::string_view piece) {
        largest = std::max(largest, piece.size());
        if (taken + piece.size() > 1024 * 1024)
            return false;
        taken += piece.size();
        return true;
    });
    EXPECT_EQ(status, DecodeStatus::Stopped);
    EXPECT_LE(largest, ContentDecoder::kDecodedPieceBytes);
    EXPECT_LE(taken, 1024u * 1024);
}

}  // namespace
}  // namespace kgl
