/*
 * Exercises SystemTransport against a local HTTP server run in the same process, through
 * RequestToBuffer for short replies read into a string and DownloadToFile for bodies written to a
 * file in a per-test directory. Handlers are registered on server.server before server.Start.
 * Handlers that must stall park on the fixture's Gate, which the destructor opens before stopping
 * the server. Each test checks what reached the server (target, headers), what the caller got back
 * (reply text, TransferResult failure text, progress) and what is left on disk, which after a
 * failed download is the earlier file alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/service/QueryEscape.h"
#include "core/service/SystemTransport.h"
#include "core/store/AtomicFile.h"
#include "support/Fakes.h"
#include "support/FileSizeLimit.h"
#include "support/LocalHttpServer.h"
#include "support/LoopbackSocket.h"

namespace kgl {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Size bound handed to the transport: the size-bound test shows a body of exactly 65536 bytes is
// taken and one of 65537 is refused.
constexpr std::uint64_t kMaxDownload = 64 * 1024;

// Lets a handler hold its reply back until the test is over (or a few seconds have passed).
class Gate {
public:
    // Returns once Open has been called or after 10 seconds, whichever comes first, so a handler
    // cannot block the server for ever even if nothing opens the gate.
    void Wait() {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, 10s, [this] { return open_; });
    }
    // The flag is set under the lock before notifying, so a waiter checking the predicate cannot
    // miss the wake-up; every current and later Wait returns at once.
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

class CurlTransportTest : public ::testing::Test {
protected:
    // kMaxDownload is the download size bound; the tests on silent, stalled and dripping servers
    // rely on the three time bounds ending a call well inside the gate's 10 seconds.
    CurlTransportTest() : transport(1000ms, 2000ms, 1s, kMaxDownload) {
        // The requests go to 127.0.0.1 even where the environment names a proxy.
        setenv("NO_PROXY", "127.0.0.1", 1);
        // Both spellings are set so either one the environment uses is covered; the final 1
        // overwrites any value already there.
        setenv("no_proxy", "127.0.0.1", 1);
        // The name joins the process id and the test's name, so separate test processes and
        // separate tests never share files; the EntriesInDir counts rely on this directory holding
        // only what the test made.
        dir = fs::temp_directory_path() /
              ("kgl-transport-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    // The gate opens first so handlers parked in Wait finish their replies and server.Stop does
    // not sit out the 10-second bound; the directory goes last, once nothing can write into it.
    ~CurlTransportTest() override {
        gate.Open();
        server.Stop();
        fs::remove_all(dir);
    }

    // ".*" matches any target, so every request gets the same body whatever script it names.
    void Serve(const std::string& body) {
        server.server.Get(".*", [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "text/plain");
        });
        server.Start();
    }

    // A reply that sends `head` and then stalls until the test ends.
    void ServeStalling(const std::string& head) {
        // The provider writes head once and then blocks on the gate, so the client sees the start
        // of a body that does not finish before the fixture is torn down.
        server.server.Get(".*", [this, head](const httplib::Request&, httplib::Response& res) {
            // A type the server does not compress: a compressor would hold the piece back.
            res.set_chunked_content_provider("application/octet-stream",
                                             [this, head](std::size_t, httplib::DataSink& sink) {
                                                 sink.write(head.data(), head.size());
                                                 gate.Wait();
                                                 sink.done();
                                                 return true;
                                             });
        });
        server.Start();
    }

    // Counts every entry, files and leftovers alike; a count of 1 after a download means no
    // temporary was left beside the target.
    std::size_t EntriesInDir() const {
        return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    }

    // Binary mode returns NUL and 0xff bytes unchanged, as the download test's 16-byte body needs.
    static std::string ReadFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Drops the progress and the failure text, keeping only whether the transfer succeeded.
    bool Download(const std::string& url, const fs::path& file) {
        TransferProgress progress;
        return transport.DownloadToFile(url, file, progress).ok();
    }

    SystemTransport transport;
    Gate gate;
    test::LocalHttpServer server;
    fs::path dir;
};

TEST_F(CurlTransportTest, SendsTheEscapedQueryAndTheUserAgent) {
    std::string target, agent;
    server.server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        target = req.target;
        agent = req.get_header_value("User-Agent");
        res.set_content("ok", "text/plain");
    });
    server.Start();

    std::string reply;
    // Only the v value goes through EscapeQueryValue, so "a b&c" becomes a%20b%26c. The w part is
    // passed raw, so the expected target records what the transport itself does with a space and
    // with bytes above 0x7F.
    const std::string query = "echo.php?v=" + EscapeQueryValue("a b&c") + "&w=\xb3 x\x80";
    ASSERT_TRUE(transport.RequestToBuffer(reply, 1024, server.base(), query).ok());
    EXPECT_EQ(reply, "ok");
    // base() ends in /kargolek/ and the query is joined straight onto it.
    EXPECT_EQ(target, "/kargolek/echo.php?v=a%20b%26c&w=%b3%20x\x80");
    EXPECT_EQ(agent, "Mozilla/4.0 (compatible; MSIE 5.0; Windows 98)");
}

TEST_F(CurlTransportTest, SendsALongUrlWhole) {
    std::string target;
    server.server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        target = req.target;
        res.set_content("ok", "text/plain");
    });
    server.Start();

    // 3000 characters, checked to arrive whole and not cut at some URL length.
    const std::string value(3000, 'x');
    std::string reply;
    ASSERT_TRUE(
        transport.RequestToBuffer(reply, 1024, server.base(), "msg.php?text=" + value).ok());
    EXPECT_EQ(target, "/kargolek/msg.php?text=" + value);
}

TEST_F(CurlTransportTest, ReplyIsCutAtSizeMinusOneAndAtItsFirstNul) {
    Serve(std::string("abcdefghij"));
    std::string reply;
    // The size counts a terminating slot: size 5 keeps 4 bytes, size 11 keeps all 10, and size 1
    // keeps none yet still succeeds.
    ASSERT_TRUE(transport.RequestToBuffer(reply, 5, server.base(), "x.php").ok());
    EXPECT_EQ(reply, "abcd");
    ASSERT_TRUE(transport.RequestToBuffer(reply, 11, server.base(), "x.php").ok());
    EXPECT_EQ(reply, "abcdefghij");
    ASSERT_TRUE(transport.RequestToBuffer(reply, 1, server.base(), "x.php").ok());
    EXPECT_EQ(reply, "");
}

TEST_F(CurlTransportTest, NulByteEndsTheReplyText) {
    // The explicit length of 5 keeps the NUL inside the body; the reply stops before it, giving
    // "ab".
    Serve(std::string("ab\0cd", 5));
    std::string reply;
    ASSERT_TRUE(transport.RequestToBuffer(reply, 1024, server.base(), "x.php").ok());
    EXPECT_EQ(reply, "ab");
}

TEST_F(CurlTransportTest, EmptyBodyGivesAnEmptyReply) {
    Serve("");
    // The preset text shows that a successful call overwrites the reply even when the body is
    // empty.
    std::string reply = "stale";
    EXPECT_TRUE(transport.RequestToBuffer(reply, 1024, server.base(), "x.php").ok());
    EXPECT_EQ(reply, "");
}

TEST_F(CurlTransportTest, HugeBodyFillsOnlyTheBuffer) {
    // A 10 MiB body against a 1024-byte buffer still succeeds and keeps 1023 bytes, so an overlong
    // reply is cut and not treated as an error.
    Serve(std::string(10 * 1024 * 1024, 'z'));
    std::string reply;
    ASSERT_TRUE(transport.RequestToBuffer(reply, 1024, server.base(), "x.php").ok());
    EXPECT_EQ(reply, std::string(1023, 'z'));
}

// The failure names the cause in Polish, with libcurl's code for support and none of its
// English detail.
TEST_F(CurlTransportTest, FailuresAreDescribedInPolishAndLeaveTheReply) {
    // One socket does not listen and one listens but never answers; below, they are expected to
    // fail with code 7 and code 28.
    test::LoopbackSocket refusing(/*listening=*/false);
    test::LoopbackSocket silent(/*listening=*/true);
    struct Case {
        std::string base;
        const char* failure;
    };
    // The .invalid top-level name is reserved never to resolve, which gives the name-lookup
    // failure (6).
    const Case cases[] = {
        {refusing.base(), "Nie można połączyć się z serwerem (7)"},
        {silent.base(), "Serwer nie odpowiedział w wyznaczonym czasie (28)"},
        {"http://name.invalid/kargolek/", "Nie znaleziono serwera o tej nazwie (6)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        std::string reply = "previous";
        EXPECT_EQ(transport.RequestToBuffer(reply, 1024, c.base, "info.php").failure, c.failure);
        // A failed call leaves the caller's reply string exactly as it was.
        EXPECT_EQ(reply, "previous");
    }
}

TEST_F(CurlTransportTest, DownloadWritesTheBodyAndAsksPastCaches) {
    std::string cacheControl, pragma, target;
    server.server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        cacheControl = req.get_header_value("Cache-Control");
        pragma = req.get_header_value("Pragma");
        target = req.target;
        // 16 bytes including an embedded NUL and a 0xff byte, so the file must be written byte for
        // byte.
        res.set_content(std::string("lastupdate=1\n\0\xff", 16), "text/plain");
    });
    server.Start();

    const fs::path file = dir / "dwd.kgl";
    // The target already exists, so the download has to replace it.
    std::ofstream(file) << "old";
    ASSERT_TRUE(Download(server.base() + "/getdata.php?cid=1&lt=2", file));
    EXPECT_EQ(ReadFile(file), std::string("lastupdate=1\n\0\xff", 16));
    // The double slash comes from base() ending in a slash and the url starting with one; the
    // transport sends the url as given.
    EXPECT_EQ(target, "/kargolek//getdata.php?cid=1&lt=2");
    EXPECT_EQ(cacheControl, "no-cache");
    EXPECT_EQ(pragma, "no-cache");
    // Dereferences the first directory entry, which must be the target itself, so no temporary was
    // left behind.
    EXPECT_EQ(fs::directory_iterator(dir)->path(), file);  // nothing left beside it
}

TEST_F(CurlTransportTest, DownloadReportsItsProgressAndEndsOnCancel) {
    const std::string body(kMaxDownload / 2, 'a');
    // httplib tries handlers in the order they were registered, so this exact path wins over
    // ServeStalling's ".*"; any other path, such as "stalled" below, reaches the stalling handler.
    server.server.Get("/kargolek/whole", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "text/plain");
    });
    // Sends a piece, then waits until the test is over.
    ServeStalling("lastupdate=20261216120000\nadvs=");

    const fs::path file = dir / "dwd.kgl";
    TransferProgress progress;
    // The body is 32768 bytes of 'a', half the bound, so it fits even uncompressed.
    ASSERT_TRUE(transport.DownloadToFile(server.base() + "whole", file, progress).ok());
    // The body travels compressed: the progress counts the bytes that travel, the file holds
    // the body.
    EXPECT_EQ(progress.received, progress.total);
    EXPECT_GT(progress.total, 0u);
    EXPECT_LT(progress.total, body.size());
    EXPECT_EQ(ReadFile(file), body);

    std::ofstream(file) << "old";
    TransferProgress stalled;
    // Polls every 10 ms until the first bytes of the stalled body arrive, so the cancel lands
    // mid-transfer and not before the transfer starts.
    std::thread canceller([&] {
        while (stalled.received == 0)
            std::this_thread::sleep_for(10ms);
        stalled.cancel = true;
    });
    const TransferResult result =
        transport.DownloadToFile(server.base() + "stalled", file, stalled);
    canceller.join();
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.ok());
    // A cancelled download keeps "old" and leaves that one file with no temporary beside it.
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(CurlTransportTest, FailedDownloadLeavesTheFileAsItWas) {
    const fs::path file = dir / "dwd.kgl";
    std::ofstream(file) << "old";

    test::LoopbackSocket refusing(/*listening=*/false);
    EXPECT_FALSE(Download(refusing.base() + "/getdata.php", file));

    ServeStalling("lastupdate=20261216120000\nadvs=");
    // This call has to end on its own time bound, because the gate stays shut until the fixture is
    // destroyed.
    EXPECT_FALSE(Download(server.base() + "/getdata.php", file));

    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A body the disk does not take is told with the file and the disk's own cause, not as a
// transfer that broke off.
TEST_F(CurlTransportTest, DownloadTheDiskDoesNotTakeIsToldByItsCause) {
    // 13 + 32000 bytes, far above the 4096-byte limit used below.
    Serve("lastupdate=1\n" + std::string(32000, 'x'));
    TransferProgress progress;
    // The parent directory "none" does not exist, so the target cannot be created.
    const TransferResult missing = transport.DownloadToFile(server.base() + "/getdata.php",
                                                            dir / "none" / "dwd.kgl", progress);
    EXPECT_EQ(
        missing.failure,
        "Nie można zapisać pobranych danych na dysku – " + (dir / "none" / "dwd.kgl").string() +
            ": katalog, w którym ma się znaleźć plik, nie istnieje albo nie jest katalogiem (23)");

    TransferResult full;
    {
        // The limit holds only inside this block, so the assertions below run without it.
        test::FileSizeLimit diskFull(4096);
        full = transport.DownloadToFile(server.base() + "/getdata.php", dir / "dwd.kgl", progress);
    }
    EXPECT_EQ(full.failure,
              "Nie można zapisać pobranych danych na dysku – " + (dir / "dwd.kgl").string() +
                  ": plik przekroczyłby największy rozmiar dozwolony na tym dysku (23)");
    // Neither failure leaves the file or a temporary in dir.
    EXPECT_EQ(EntriesInDir(), 0u);
}

// Each script answers as its name says; a failure of either call fails like an unreachable
// service and never hands on the error page.
TEST_F(CurlTransportTest, RedirectsAreFollowedAndErrorStatusesFail) {
    // Handler factories: one redirects to a fixed location with the given status; the other
    // answers with the status and a small HTML page that must never reach the caller.
    auto redirect = [](std::string to, int code) {
        return [to, code](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(to, code);
        };
    };
    auto page = [](int code) {
        return [code](const httplib::Request&, httplib::Response& res) {
            res.status = code;
            res.set_content("<html>" + std::to_string(code) + "</html>", "text/html");
        };
    };
    server.server.Get("/kargolek/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("whole", "text/plain");
    });
    server.server.Get("/kargolek/moved", redirect("/kargolek/ok", 301));
    // A relative location, which resolves against /kargolek/found to /kargolek/ok.
    server.server.Get("/kargolek/found", redirect("ok", 302));
    // hop/N redirects to hop/N-1 until hop/0 answers "whole", so hop/N costs exactly N redirects.
    server.server.Get(R"(/kargolek/hop/(\d+))",
                      [](const httplib::Request& req, httplib::Response& res) {
                          const int left = std::stoi(req.matches[1]);
                          if (left == 0)
                              res.set_content("whole", "text/plain");
                          else
                              res.set_redirect("/kargolek/hop/" + std::to_string(left - 1), 302);
                      });
    // Redirects to itself, so only the redirect limit ends it.
    server.server.Get("/kargolek/loop", redirect("/kargolek/loop", 302));
    // Same host and port but the https scheme.
    server.server.Get(
        "/kargolek/https",
        redirect("https://127.0.0.1:" + std::to_string(server.port()) + "/kargolek/ok", 301));
    server.server.Get("/kargolek/missing", page(404));
    server.server.Get("/kargolek/error", page(500));
    server.Start();

    struct Case {
        const char* script;
        // Empty when the call succeeds; else the failure's text.
        std::string failure;
    };
    // hop/5 takes five redirects and succeeds, while hop/6 takes six and fails, so five is the
    // most followed; error statuses fail with code 22 and carry the status number.
    const Case cases[] = {
        {"ok", ""},
        {"moved", ""},
        {"found", ""},
        {"hop/5", ""},
        {"hop/6", "Serwer przekierował zapytanie zbyt wiele razy (47)"},
        {"loop", "Serwer przekierował zapytanie zbyt wiele razy (47)"},
        // Followed up to https, whose handshake this plain server cannot answer.
        {"https", "Nie udało się nawiązać bezpiecznego połączenia z serwerem (35)"},
        {"missing", "Serwer odpowiedział błędem HTTP 404 (22)"},
        {"error", "Serwer odpowiedział błędem HTTP 500 (22)"},
    };
    const fs::path file = dir / "dwd.kgl";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // An empty failure text marks the cases that must succeed.
        const bool ok = c.failure.empty();
        std::string reply = "previous";
        const TransferResult result =
            transport.RequestToBuffer(reply, 1024, server.base(), c.script);
        EXPECT_EQ(reply, ok ? "whole" : "previous");
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.ok(), ok);

        // Rewritten each pass so every case starts from "old"; on success the file holds the final
        // page's body.
        std::ofstream(file) << "old";
        EXPECT_EQ(Download(server.base() + c.script, file), ok);
        EXPECT_EQ(ReadFile(file), ok ? "whole" : "old");
        EXPECT_EQ(EntriesInDir(), 1u);
    }
}

// A server that answers nothing, stops after the first bytes, or sends a byte now and then: each
// call still ends, as a failure, and a download leaves the file as it was.
TEST_F(CurlTransportTest, UnfinishedRepliesEndWithinTheirBounds) {
    // Holds back even the status and headers until the gate opens.
    server.server.Get("/kargolek/silent", [this](const httplib::Request&, httplib::Response& res) {
        gate.Wait();
        res.set_content("late", "text/plain");
    });
    server.server.Get("/kargolek/stalled", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain",
                                         [this](std::size_t, httplib::DataSink& sink) {
                                             // Sends 4 bytes and then blocks, so the body starts
                                             // but never ends.
                                             sink.write("3\n0\n", 4);
                                             gate.Wait();
                                             sink.done();
                                             return true;
                                         });
    });
    // Sends one byte every 200 ms for as long as writing succeeds, so the connection never falls
    // silent; the expected timeout shows the transport still ends such a reply.
    server.server.Get("/kargolek/drip", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(200ms);
            return sink.write("1", 1);
        });
    });
    server.Start();

    const fs::path file = dir / "dwd.kgl";
    std::ofstream(file) << "old";
    // One file serves all three cases, so each pass also shows the earlier ones left it untouched.
    for (const char* script : {"silent", "stalled", "drip"}) {
        SCOPED_TRACE(script);
        std::string reply = "previous";
        EXPECT_EQ(transport.RequestToBuffer(reply, 1024, server.base(), script).failure,
                  "Serwer nie odpowiedział w wyznaczonym czasie (28)");
        EXPECT_EQ(reply, "previous");

        EXPECT_FALSE(Download(server.base() + script, file));
        EXPECT_EQ(ReadFile(file), "old");
        EXPECT_EQ(EntriesInDir(), 1u);
    }
}

TEST_F(CurlTransportTest, DownloadPastTheSizeBoundFailsAndLeavesNoFile) {
    server.server.Get(
        R"(/kargolek/size/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The body has exactly as many bytes as the number in the path.
            res.set_content(std::string(std::stoul(req.matches[1]), 'a'), "text/plain");
        });
    // Many times the bound, in chunks, so its size is known only as it arrives.
    server.server.Get("/kargolek/chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain",
                                         [](std::size_t offset, httplib::DataSink& sink) {
                                             // Stops after 16 × 65536 bytes = 1 MiB, sent as 64
                                             // pieces of 16 KiB with no length announced in
                                             // advance.
                                             if (offset >= 16 * kMaxDownload) {
                                                 sink.done();
                                                 return true;
                                             }
                                             const std::string piece(16 * 1024, 'a');
                                             return sink.write(piece.data(), piece.size());
                                         });
    });
    server.Start();

    const fs::path file = dir / "dwd.kgl";
    struct Case {
        std::string script;
        bool taken;
    };
    // 65536 bytes are taken. 65537 bytes are refused although their length is known up front. The
    // chunked body has to be cut off as it arrives.
    const Case cases[] = {
        {"size/" + std::to_string(kMaxDownload), true},
        {"size/" + std::to_string(kMaxDownload + 1), false},
        {"chunked", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Removed first, so a refused download must leave no entry at all, neither file nor
        // temporary.
        fs::remove(file);
        EXPECT_EQ(Download(server.base() + c.script, file), c.taken);
        ASSERT_EQ(EntriesInDir(), c.taken ? 1u : 0u);
        if (c.taken) {
            EXPECT_EQ(fs::file_size(file), kMaxDownload);
        }
    }
}

// While the body arrives it sits in a temporary beside the file, readable by the user alone and
// named so that a start-up clean-up knows one left by a killed run.
TEST_F(CurlTransportTest, BodyArrivesInAPrivateTemporaryBesideTheFile) {
    std::vector<fs::path> during;
    fs::perms mode{};
    // The handler runs while the transport waits for the reply, so the listing catches the
    // temporary the body will go into, along with its mode.
    server.server.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            during.push_back(entry.path());
        if (!during.empty())
            mode = fs::status(during[0]).permissions();
        res.set_content("lastupdate=1\n", "text/plain");
    });
    server.Start();

    ASSERT_TRUE(Download(server.base() + "getdata.php", dir / "dwd.kgl"));
    ASSERT_EQ(during.size(), 1u);
    EXPECT_TRUE(IsAtomicTempFile(during[0])) << during[0];
    // rfind from position 0 matches only at the start, so the temporary's name must begin with the
    // target's name.
    EXPECT_EQ(during[0].filename().string().rfind("dwd.kgl", 0), 0u) << during[0];
    // Owner read and write only (0600).
    EXPECT_EQ(mode, fs::perms::owner_read | fs::perms::owner_write);
}

// What the service sends is the user's business alone, whatever mode an older file had.
TEST_F(CurlTransportTest, TheDownloadedFileIsPrivateAlsoWhereItReplacesAnother) {
    Serve("new");
    constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
    constexpr fs::perms kShared = kPrivate | fs::perms::group_read;

    // A file created fresh by a download gets the owner-only mode.
    ASSERT_TRUE(Download(server.base() + "company.php", dir / "new.kgl"));
    EXPECT_EQ(fs::status(dir / "new.kgl").permissions(), kPrivate);

    std::ofstream(dir / "dwd.kgl") << "old";
    // The old file is made group-readable; after the download replaces it the mode is owner-only
    // again, so the old mode is not carried over.
    fs::permissions(dir / "dwd.kgl", kShared);
    ASSERT_TRUE(Download(server.base() + "getdata.php", dir / "dwd.kgl"));
    EXPECT_EQ(ReadFile(dir / "dwd.kgl"), "new");
    EXPECT_EQ(fs::status(dir / "dwd.kgl").permissions(), kPrivate);
}

}  // namespace
}  // namespace kgl
