#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "GzipBody.h"
#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/app/UpdateCycle.h"
#include "core/service/ServiceSession.h"
#include "core/service/SystemTransport.h"
#include "core/service/TransferFailure.h"
#include "core/store/KeyValue.h"
#include "support/Fakes.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#ifndef _WIN32
#include "support/LocalHttpServer.h"
#endif

// The faults a service shows, met by the transport of the system the tests are built for: the
// same table runs against libcurl on Linux and WinHTTP on Windows.

namespace kgl {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using test::Answer;
using test::ScriptedServer;

const std::string kCutReply =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n"
    "lastupdate=20261216120000\nadvs=2\nid=1\ncity_from=Pozn";

class TransportFaultTest : public ::testing::Test {
protected:
    bool Download(const std::string& url, const fs::path& file) {
        TransferProgress progress;
        return transport->DownloadToFile(url, file, progress).ok();
    }

    const test::LoopbackService loopback;
    std::unique_ptr<Transport> transport = MakeSystemTransport(1000ms, 1000ms);
    ScriptedServer server{{{kCutReply}}};
};

TEST_F(TransportFaultTest, ResetMidBodyLeavesTheDownloadAsItWas) {
    test::TempDir dir;
    test::WriteBytes(dir / "dwd.kgl", "old");
    EXPECT_FALSE(Download(server.base() + "getdata.php?cid=1", dir / "dwd.kgl"));
    EXPECT_EQ(test::ReadBytes(dir / "dwd.kgl"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(TransportFaultTest, ResetMidBodyKeepsTheReplyBytesRead) {
    std::string reply;
    EXPECT_TRUE(transport->RequestToBuffer(reply, 1024, server.base(), "info.php").ok());
    EXPECT_EQ(reply, kCutReply.substr(kCutReply.find("\r\n\r\n") + 4));
}

// A download is taken only when its body reached the end the reply announced; one that merely
// stops where the connection closes may have been cut.
TEST_F(TransportFaultTest, DownloadIsTakenOnlyWhenItsBodyReachedItsAnnouncedEnd) {
    struct Case {
        const char* name;
        std::string answer;
        bool whole;
    };
    const Case cases[] = {
        {"length reached", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", true},
        {"length not reached", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhello", false},
        {"no length, closed", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nhello", false},
        {"last chunk",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", true},
// WinHTTP (as wine has it) reads chunks without telling where the connection ended: a body cut
// after a whole chunk reads as whole there, and only the store's own end marks stand guard.
#ifndef _WIN32
        {"chunks cut", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
         false},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer closing({{c.answer, /*reset=*/false}});
        test::TempDir dir;
        test::WriteBytes(dir / "dwd.kgl", "old");
        EXPECT_EQ(Download(closing.base() + "getdata.php", dir / "dwd.kgl"), c.whole);
        EXPECT_EQ(test::ReadBytes(dir / "dwd.kgl"), c.whole ? "hello" : "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

std::string HttpReply(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string Redirect(const std::string& location) {
    return "HTTP/1.1 302 Found\r\nLocation: " + location +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// A redirect that names two places: a library might follow either.
std::string RedirectTwice(const std::string& first, const std::string& second) {
    return "HTTP/1.1 302 Found\r\nLocation: " + first + "\r\nLocation: " + second +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// A whole reply whose body travels in `encoding`.
std::string EncodedReply(const std::string& encoding, const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: " + encoding +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

// `body` in a zlib stream, as "Content-Encoding: deflate" means it.
std::string Deflate(const std::string& body) {
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    std::string packed(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                        reinterpret_cast<const Bytef*>(body.data()),
                        static_cast<uLong>(body.size()), Z_DEFAULT_COMPRESSION),
              Z_OK);
    packed.resize(size);
    return packed;
}

// The Polish words the user reads for `cause`, whatever the transport's code after them.
std::string WordsFor(FailureCause cause, long httpStatus = 0) {
    const std::string text = DescribeFailure(0, cause, httpStatus);
    return text.substr(0, text.rfind(" (") + 2);
}

constexpr std::uint64_t kMaxDownload = 64 * 1024;

// One service fault, met by a request and by a download. An empty expectation is a success with
// "whole" as the reply and the file.
struct Fault {
    const char* name;
    std::vector<Answer> answers;
    std::string request;
    std::string download;
};

std::vector<Fault> Faults() {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nlastupdate=";
    std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::uint64_t sent = 0; sent <= kMaxDownload; sent += 4096)
        chunked += "1000\r\n" + std::string(4096, 'a') + "\r\n";
    chunked += "0\r\n\r\n";
    std::vector<Answer> fiveHops(5, Answer{Redirect("/kargolek/next"), false});
    fiveHops.push_back({HttpReply("whole"), false});
    std::vector<Answer> sixHops(6, Answer{Redirect("/kargolek/next"), false});
    sixHops.push_back({HttpReply("whole"), false});
    std::vector<Fault> faults = {
        {"whole", {{HttpReply("whole"), false}}, "", ""},
        {"stall",
         {{head, false, /*hold=*/true}},
         WordsFor(FailureCause::TimedOut),
         WordsFor(FailureCause::TimedOut)},
        {"reset", {{head, /*reset=*/true}}, "", WordsFor(FailureCause::ReplyCut)},
        {"cut body", {{head, /*reset=*/false}}, "", WordsFor(FailureCause::ReplyCut)},
        {"500",
         {{"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 16\r\n\r\n<html>500</html>",
           false}},
         WordsFor(FailureCause::HttpStatus, 500),
         WordsFor(FailureCause::HttpStatus, 500)},
        {"oversize announced",
         {{"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kMaxDownload + 1) + "\r\n\r\n" +
               std::string(kMaxDownload + 1, 'a'),
           false}},
         "",
         WordsFor(FailureCause::TooLarge)},
        {"oversize chunked", {{chunked, false}}, "", WordsFor(FailureCause::TooLarge)},
        {"five redirects", fiveHops, "", ""},
        {"six redirects", sixHops, WordsFor(FailureCause::TooManyRedirects),
         WordsFor(FailureCause::TooManyRedirects)},
        // Followed: the next hop's port takes no connection.
        {"redirect up to https",
         {{Redirect("https://127.0.0.1:1/kargolek/ok"), false}},
         WordsFor(FailureCause::CannotConnect),
         WordsFor(FailureCause::CannotConnect)},
        // Refused before either is followed, though the second answer would be whole.
        {"two locations",
         {{RedirectTwice("http://127.0.0.1:1/kargolek/", "https://127.0.0.1:1/kargolek/"), false},
          {HttpReply("whole"), false}},
         WordsFor(FailureCause::AmbiguousRedirect),
         WordsFor(FailureCause::AmbiguousRedirect)},
        {"a location and an empty one",
         {{RedirectTwice("/kargolek/next", ""), false}, {HttpReply("whole"), false}},
         WordsFor(FailureCause::AmbiguousRedirect),
         WordsFor(FailureCause::AmbiguousRedirect)},
        // A redirect's own body is never taken for the answer.
        {"redirect with a body",
         {{"HTTP/1.1 302 Found\r\nLocation: /kargolek/next\r\nContent-Length: 5\r\n"
           "Connection: close\r\n\r\nmoved",
           false},
          {HttpReply("whole"), false}},
         "",
         ""},
    };
    // Lines that gzip cannot shrink to nothing, so a half of them decodes to something.
    std::string lines;
    for (int i = 0; lines.size() < 8192; ++i)
        lines += "id=" + std::to_string(i * 7919 % 100003) + "\n";
    const std::string gzipLines = sandbox::Gzip(lines);
    const std::string gzipCut = EncodedReply("gzip", gzipLines);
    // A few kilobytes that inflate far past the download bound.
    const std::string bomb = sandbox::Gzip(std::string(64 * kMaxDownload, 'a'));
    const std::vector<Fault> compressed = {
        {"compressed whole", {{EncodedReply("gzip", sandbox::Gzip("whole")), false}}, "", ""},
        {"deflated whole", {{EncodedReply("deflate", Deflate("whole")), false}}, "", ""},
        {"compressed in two members",
         {{EncodedReply("gzip", sandbox::Gzip("wh") + sandbox::Gzip("ole")), false}},
         "",
         ""},
        {"compressed cut",
         {{gzipCut.substr(0, gzipCut.size() / 2), false}},
         "",
         WordsFor(FailureCause::ReplyCut)},
        {"compression bomb",
         {{EncodedReply("gzip", bomb), false}},
         "",
         WordsFor(FailureCause::TooLarge)},
        {"unknown encoding",
         {{EncodedReply("x-kargolek", "whole"), false}},
         WordsFor(FailureCause::UnreadableEncoding),
         WordsFor(FailureCause::UnreadableEncoding)},
        // Its byte count is whole, but the stream in it breaks off.
        {"compressed stream ends early",
         {{EncodedReply("gzip", gzipLines.substr(0, gzipLines.size() / 2)), false}},
         "",
         WordsFor(FailureCause::UnreadableEncoding)},
    };
    faults.insert(faults.end(), compressed.begin(), compressed.end());
    return faults;
}

// A request ends as `expected` says: an empty expectation is a success with a new reply, else the
// failure begins with the expected words and the reply is as it was.
void ExpectRequest(Transport& transport, const std::string& base, const std::string& expected) {
    std::string reply = "previous";
    const TransferResult result = transport.RequestToBuffer(reply, 1024, base, "info.php");
    if (expected.empty()) {
        EXPECT_TRUE(result.ok()) << result.failure;
        EXPECT_NE(reply, "previous");
    } else {
        EXPECT_TRUE(result.failure.starts_with(expected)) << result.failure;
        EXPECT_EQ(reply, "previous");
    }
}

// A download ends as `expected` says: an empty expectation is a success with "whole" in the
// file, else the failure begins with the expected words and the file is as it was. No other
// file is left beside it.
void ExpectDownload(Transport& transport, const std::string& base, const std::string& expected) {
    test::TempDir dir;
    test::WriteBytes(dir / "dwd.kgl", "old");
    TransferProgress progress;
    const TransferResult result =
        transport.DownloadToFile(base + "getdata.php", dir / "dwd.kgl", progress);
    if (expected.empty()) {
        EXPECT_TRUE(result.ok()) << result.failure;
        EXPECT_EQ(test::ReadBytes(dir / "dwd.kgl"), "whole");
    } else {
        EXPECT_TRUE(result.failure.starts_with(expected)) << result.failure;
        EXPECT_EQ(test::ReadBytes(dir / "dwd.kgl"), "old");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Every fault ends the call within its bounds and is told in the same Polish words by either
// transport; a failed request leaves the reply, a failed download the file, as they were.
TEST(TransportFaultTableTest, FaultsAreToldAlikeAndLeaveTheReplyAndTheFile) {
    const test::LoopbackService loopback;
    const std::unique_ptr<Transport> transport =
        MakeSystemTransport(1000ms, 1000ms, 1s, kMaxDownload);
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        {
            ScriptedServer server(fault.answers);
            ExpectRequest(*transport, server.base(), fault.request);
        }
        ScriptedServer server(fault.answers);
        ExpectDownload(*transport, server.base(), fault.download);
    }
}

// The codings named in a request's Accept-Encoding line, lowercase; empty when it has none.
std::string AcceptedEncodings(std::string request) {
    std::transform(request.begin(), request.end(), request.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t line = request.find("\r\naccept-encoding:");
    if (line == std::string::npos)
        return {};
    const std::size_t start = line + 18;
    return request.substr(start, request.find("\r\n", start) - start);
}

// Both transports ask for replies compressed in gzip and deflate, the short ones and the
// download alike.
TEST(TransportFaultTableTest, RequestsAskForCompressedReplies) {
    const test::LoopbackService loopback;
    const std::unique_ptr<Transport> transport = MakeSystemTransport(1000ms, 1000ms);
    ScriptedServer server({{HttpReply("whole"), false}});
    std::string reply;
    ASSERT_TRUE(transport->RequestToBuffer(reply, 1024, server.base(), "info.php").ok());
    test::TempDir dir;
    TransferProgress progress;
    ASSERT_TRUE(
        transport->DownloadToFile(server.base() + "getdata.php", dir / "dwd.kgl", progress).ok());
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const std::string& request : requests) {
        SCOPED_TRACE(request);
        const std::string codings = AcceptedEncodings(request);
        EXPECT_NE(codings.find("gzip"), std::string::npos);
        EXPECT_NE(codings.find("deflate"), std::string::npos);
    }
}

// A compressed download's progress counts the bytes that travel, against the length announced
// for them, or against no total when none is.
TEST(TransportFaultTableTest, CompressedDownloadCountsTheBytesThatTravel) {
    const test::LoopbackService loopback;
    const std::unique_ptr<Transport> transport = MakeSystemTransport(1000ms, 1000ms);
    std::string body;
    for (int i = 0; body.size() < 256 * 1024; ++i)
        body += "id=" + std::to_string(i) + "\ncity_from=Opole\nkoniec=1\n";
    const std::string gzip = sandbox::Gzip(body);
    std::string chunked =
        "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t at = 0; at < gzip.size(); at += 1000) {
        const std::string chunk = gzip.substr(at, 1000);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        chunked += size + chunk + "\r\n";
    }
    chunked += "0\r\n\r\n";
    struct Case {
        const char* name;
        std::string answer;
        std::uint64_t total;
    };
    const Case cases[] = {
        {"announced length", EncodedReply("gzip", gzip), gzip.size()},
        {"chunked", chunked, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server({{c.answer, false}});
        test::TempDir dir;
        TransferProgress progress;
        const TransferResult result =
            transport->DownloadToFile(server.base() + "getdata.php", dir / "dwd.kgl", progress);
        EXPECT_TRUE(result.ok()) << result.failure;
        EXPECT_TRUE(test::ReadBytes(dir / "dwd.kgl") == body);
        EXPECT_EQ(progress.received, gzip.size());
        EXPECT_EQ(progress.total, c.total);
    }
}

// A body compressed in several gzip members is one body: the poll's counts and the download's
// every record, whichever member they travel in.
TEST(TransportFaultTableTest, GzipMembersAreReadAsOneBody) {
    const test::LoopbackService loopback;
    const std::unique_ptr<Transport> transport = MakeSystemTransport(1000ms, 1000ms);
    {
        ScriptedServer server(
            {{EncodedReply("gzip", sandbox::Gzip("0\n") + sandbox::Gzip("2\n")), false}});
        std::string reply;
        const TransferResult result =
            transport->RequestToBuffer(reply, 1024, server.base(), "info.php");
        EXPECT_TRUE(result.ok()) << result.failure;
        EXPECT_EQ(reply, "0\n2\n");
    }
    std::string body;
    std::string members;
    for (int i = 0; i < 40; ++i) {
        const std::string record = "id=" + std::to_string(i * 7919 % 100003) + "\nkoniec=1\n";
        body += record;
        members += sandbox::Gzip(record);
    }
    ScriptedServer server({{EncodedReply("gzip", members), false}});
    test::TempDir dir;
    TransferProgress progress;
    const TransferResult result =
        transport->DownloadToFile(server.base() + "getdata.php", dir / "dwd.kgl", progress);
    EXPECT_TRUE(result.ok()) << result.failure;
    EXPECT_EQ(test::ReadBytes(dir / "dwd.kgl"), body);
}

// A download that keeps just above the stall limit ends once it has run longer than its size
// allows, told as that, and leaves the file as it was; with a length announced and without.
TEST(TransportFaultTableTest, TricklingDownloadEndsWhenItsTimeIsUp) {
    const test::LoopbackService loopback;
    const std::unique_ptr<Transport> transport =
        MakeSystemTransport(1000ms, 1000ms, 1s, kMaxDownload, DownloadTimeLimit{500ms, 1000ms});
    // Three times the stall limit's kilobyte a second, for twenty seconds.
    const std::string records(60000, 'a');
    std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t at = 0; at < records.size(); at += 1000)
        chunked += "3e8\r\n" + records.substr(at, 1000) + "\r\n";
    chunked += "0\r\n\r\n";
    struct Case {
        const char* name;
        std::string answer;
    };
    const Case cases[] = {
        {"announced length", HttpReply(records)},
        {"chunked", chunked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server({{c.answer, false, false, /*trickle=*/300, /*pause=*/100ms}});
        ExpectDownload(*transport, server.base(), WordsFor(FailureCause::DownloadTooLong));
    }
}

TEST(TransportFaultTableTest, UnreachableServiceIsToldWhy) {
    const test::LoopbackService loopback;
    const std::unique_ptr<Transport> transport = MakeSystemTransport(1000ms, 1000ms, 1s);
    test::LoopbackSocket refusing(/*listening=*/false);
    test::LoopbackSocket silent(/*listening=*/true);
    struct Case {
        std::string base;
        std::string words;
    };
    const Case cases[] = {
        {refusing.base(), WordsFor(FailureCause::CannotConnect)},
        {silent.base(), WordsFor(FailureCause::TimedOut)},
        {"http://name.invalid/kargolek/", WordsFor(FailureCause::NameNotFound)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        std::string reply = "previous";
        const TransferResult result = transport->RequestToBuffer(reply, 1024, c.base, "info.php");
        EXPECT_TRUE(result.failure.starts_with(c.words)) << result.failure;
        EXPECT_EQ(reply, "previous");
    }
}

// A cancel ends a download whose server has gone quiet long before the transport's own bounds
// would, and leaves the file as it was.
TEST(TransportFaultTableTest, CancelEndsAStalledDownload) {
    const test::LoopbackService loopback;
    const std::unique_ptr<Transport> transport = MakeSystemTransport();
    ScriptedServer server(
        {{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nlastupdate=", false, true}});
    test::TempDir dir;
    test::WriteBytes(dir / "dwd.kgl", "old");
    TransferProgress progress;
    std::thread canceller([&] {
        while (progress.received == 0)
            std::this_thread::sleep_for(10ms);
        progress.cancel = true;
    });
    const TransferResult result =
        transport->DownloadToFile(server.base() + "getdata.php", dir / "dwd.kgl", progress);
    canceller.join();
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(progress.total, 100u);
    EXPECT_EQ(test::ReadBytes(dir / "dwd.kgl"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

#ifndef _WIN32
// Redirects between http and a TLS server whose certificate comes from an authority made for the
// tests (support/make-test-tls.sh), which the transport is told to trust. These rows run on Linux
// alone: the tests' TLS server is OpenSSL's, which Debian does not build for Windows, and WinHTTP
// under wine trusts no authority but those of the prefix's system store. The rule that refuses
// the way down is the one both transports share (RedirectRuleTest runs on both), and the
// fault table shows on both that a redirect up to https is followed and one with two Locations
// refused.
TEST(TransportTlsTest, RedirectsMoveUpToHttpsAndNeverDown) {
    const test::LoopbackService loopback;
    const std::string tls = KARGOLEK_TEST_TLS_DIR;
    test::LocalHttpServer secure(tls + "/server.pem", tls + "/server-key.pem");
    test::LocalHttpServer plain;
    const auto whole = [](const httplib::Request&, httplib::Response& res) {
        res.set_content("whole", "text/plain");
    };
    // Sends each script on to the same script under `base`.
    const auto onTo = [](const std::string& base) {
        return [base](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(base + req.matches[1].str(), 302);
        };
    };
    const std::string secureElsewhere =
        "https://localhost:" + std::to_string(secure.port()) + "/kargolek/";
    secure.server.Get(R"(/kargolek/(info\.php|getdata\.php))", whole);
    secure.server.Get(R"(/kargolek/down/(.*))", onTo(plain.base()));
    plain.server.Get(R"(/kargolek/(info\.php|getdata\.php))", whole);
    plain.server.Get(R"(/kargolek/up/(.*))", onTo(secure.base()));
    plain.server.Get(R"(/kargolek/elsewhere/(.*))", onTo(secureElsewhere));
    plain.server.Get(R"(/kargolek/updown/(.*))", onTo(secure.base() + "down/"));
    // Down by the first of two Locations, the second naming the secure server again.
    secure.server.Get(R"(/kargolek/twice/(.*))",
                      [&](const httplib::Request& req, httplib::Response& res) {
                          res.status = 302;
                          res.set_header("Location", plain.base() + req.matches[1].str());
                          res.set_header("Location", secure.base() + req.matches[1].str());
                      });
    secure.Start();
    plain.Start();

    SystemTransport trusting(1000ms, 2000ms, 1s);
    trusting.TrustOnlyAuthoritiesIn(tls + "/ca.pem");
    SystemTransport untrusting(1000ms, 2000ms, 1s);
    const std::string downgrade = WordsFor(FailureCause::InsecureRedirect);
    struct Case {
        const char* name;
        Transport& transport;
        std::string base;
        std::string expected;
    };
    const Case cases[] = {
        {"https", trusting, secure.base(), ""},
        {"https, authority not trusted", untrusting, secure.base(),
         WordsFor(FailureCause::SecureConnection)},
        {"http up to https", trusting, plain.base() + "up/", ""},
        {"http up to https on another host", trusting, plain.base() + "elsewhere/", ""},
        {"https down to http", trusting, secure.base() + "down/", downgrade},
        {"http up to https and down again", trusting, plain.base() + "updown/", downgrade},
        {"down by the first of two locations", trusting, secure.base() + "twice/",
         WordsFor(FailureCause::AmbiguousRedirect)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRequest(c.transport, c.base, c.expected);
        ExpectDownload(c.transport, c.base, c.expected);
    }
}
#endif

// getdata.php cut in the middle of its body: nothing of it is applied, and the next poll's
// download arrives whole and is applied exactly once.
TEST(CutDownloadTest, KeepsTheStoresAndStampAndAppliesTheNextDownloadOnce) {
    const std::string update =
        "lastupdate=20261216120000\nadvs=1\nid=2\npl=L\ndate_to=20271231000000\n"
        "city_from=Pozna\xf1\nkoniec=1\nmsgs=1\nid=40\ntitle=Zlecenie\ntext=Dzie\xf1 dobry\n"
        "from=spedytor\nto=demo\nkoniec=1\n";
    const std::string whole = HttpReply(update);
    ScriptedServer server({
        {whole.substr(0, whole.find("city_from="))},  // getdata, cut inside the ad
        {HttpReply("1\n1\n"), false},                 // info
        {whole, false},                               // getdata again, whole
    });
    const test::LoopbackService service;

    test::TempDir dir;
    test::FakePlatform fake;
    const std::unique_ptr<Transport> transport = MakeSystemTransport(1000ms, 1000ms);
    ServiceSession session(server.base(), *transport, fake.prompter, fake.status, fake.runner);
    AppData app;
    app.data_dir = dir.path();
    app.client_id = 7;
    app.lastupdate = "20261215080000";
    ADV stored{};
    stored.id = 1;
    stored.pl = 'P';
    CopyField(stored.date_to, "20271231000000");
    CopyField(stored.city_from, "Opole");
    app.ads.Merge(stored);
    ASSERT_TRUE(SaveData(app, fake.secrets, fake.clock).ok());
    const std::string savedConf = test::ReadBytes(dir / "conf.kgl");
    const std::string savedAds = test::ReadBytes(dir / "advs.kgl");

    UpdateCycle cycle(app, session, fake.clock, fake.observer);
    app.update_pending = 1;
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::DownloadFailed);
    EXPECT_EQ(app.lastupdate, "20261215080000");
    EXPECT_EQ(app.ads.ads_count(), 1);
    EXPECT_EQ(app.msgs.msgs_count(), 0);
    EXPECT_EQ(test::ReadBytes(dir / "conf.kgl"), savedConf);
    EXPECT_EQ(test::ReadBytes(dir / "advs.kgl"), savedAds);
    EXPECT_FALSE(std::filesystem::exists(dir / "dwd.kgl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "msgs"));

    ASSERT_TRUE(cycle.PollInfo());
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::Applied);
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::NothingPending);

    EXPECT_EQ(server.served(), 3u);
    EXPECT_EQ(app.lastupdate, "20261216120000");
    EXPECT_EQ(app.updatebefore, "20261215080000");
    ASSERT_EQ(app.ads.ads_count(), 2);
    EXPECT_STREQ(app.ads[1].city_from, "Pozna\xf1");
    EXPECT_EQ(app.msgs.msgs_count(), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "msgs"), fs::directory_iterator()), 1);
    EXPECT_NE(test::ReadBytes(dir / "advs.kgl").find("advs=2\n"), std::string::npos);
    EXPECT_NE(test::ReadBytes(dir / "conf.kgl").find("lastupdate=20261216120000"),
              std::string::npos);
    // The cut download was told once; the whole one needs no word.
    EXPECT_EQ(fake.prompter.shown.size(), 1u);
}

}  // namespace
}  // namespace kgl
