/*
 * Runs the built exchange-sandbox program as a child process and checks it from outside. It
 * verifies that the server listens on loopback only, takes its settings from the command line,
 * keeps a seeded database, produces news on its own and exits with status 2 on bad options.
 * SandboxProcess forks and execs the binary with its stdout on a pipe. Tests read its first line
 * to learn the port and then talk HTTP to it. The destructor sends SIGTERM and reaps any child
 * that Wait has not already collected.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The real exchange-sandbox program, started on a free port and stopped at the end.
class SandboxProcess {
public:
    // The binary path is put first as argv[0]. If pipe fails, no child is started, stdout_ stays
    // -1, and FirstLine times out with "", so tests see port 0.
    explicit SandboxProcess(std::vector<std::string> args) {
        args.insert(args.begin(), SANDBOX_BINARY);
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            // In the child, stdout is redirected to the pipe's write end, and both original
            // descriptors are closed so that only the redirected one keeps the pipe open.
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            // execv returns only on failure; _exit(127) then ends the child without running exit
            // handlers inherited from the test process.
            execv(argv[0], argv.data());
            _exit(127);
        }
        // The parent must close its write end, or reads would never see end of file after the
        // child exits.
        close(out[1]);
        stdout_ = out[0];
    }

    // A child that Wait has not reaped is sent SIGTERM and then reaped, so no test leaves a server
    // running.
    ~SandboxProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGTERM);
            Wait();
        }
        if (stdout_ >= 0) {
            close(stdout_);
        }
    }

    // The first line of its output, or "" after `timeoutMs`.
    std::string FirstLine(int timeoutMs = 10000) {
        std::string line;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // The output is read one byte at a time so nothing past the first newline is consumed.
        // poll waits at most 100 ms per round so the deadline keeps being rechecked.
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd fd{stdout_, POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0) {
                continue;
            }
            char c = 0;
            // End of file or a read error means the child stopped before finishing a line, and the
            // partial line is dropped.
            if (read(stdout_, &c, 1) != 1) {
                break;
            }
            if (c == '\n') {
                return line;
            }
            line += c;
        }
        return "";
    }

    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        // Returns the exit code of a normal exit, and -1 otherwise, for example when the child was
        // ended by a signal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
    bool exited_ = false;
};

int PortOf(const std::string& line) {
    const std::string prefix = "listening on 127.0.0.1:";
    return line.rfind(prefix, 0) == 0 ? std::stoi(line.substr(prefix.size())) : 0;
}

// The local addresses of the listening TCP sockets on `port`, as the kernel lists them in
// /proc/net/tcp and /proc/net/tcp6 (hexadecimal: 127.0.0.1 reads "0100007F").
std::vector<std::string> ListeningAddresses(int port) {
    std::vector<std::string> addresses;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);  // the column names
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            const auto colon = local.rfind(':');
            constexpr const char* kListening = "0A";
            // In these tables, state 0A is the kernel's listening state. The port after the last
            // colon is hexadecimal, so port 8080 reads "1F90".
            if (state == kListening && colon != std::string::npos &&
                std::stoi(local.substr(colon + 1), nullptr, 16) == port) {
                addresses.push_back(local.substr(0, colon));
            }
        }
    }
    return addresses;
}

TEST(BinaryTest, ListensOnLoopbackAloneWhateverTheOptions) {
    // --port 0 asks for any free port. The second set adds the other options to show that none of
    // them changes the bind address.
    const std::vector<std::vector<std::string>> optionSets = {
        {"--port", "0"},
        {"--port", "0", "--seed", "2", "--poll-ms", "1000", "--banner", "0", "--new-ads-every",
         "60"},
    };
    for (const auto& options : optionSets) {
        SandboxProcess sandbox(options);
        const int port = PortOf(sandbox.FirstLine());
        ASSERT_GT(port, 0);
        // Exactly one listening socket is expected on the port, and it must be IPv4 loopback; an
        // any-address bind would add an entry to tcp or tcp6.
        EXPECT_EQ(ListeningAddresses(port), std::vector<std::string>{"0100007F"});
    }
    // No option widens it.
    for (const char* option : {"--host", "--bind", "--listen", "--address"}) {
        SandboxProcess widened({option, "0.0.0.0", "--port", "0"});
        // Each of these names is rejected as a bad option with status 2, so the server never
        // starts listening.
        EXPECT_EQ(widened.Wait(), 2) << option;
    }
}

TEST(BinaryTest, StartsOnAFreePortWithTheGivenSettings) {
    SandboxProcess sandbox({"--port", "0", "--seed", "3", "--poll-ms", "5000", "--banner", "0",
                            "--throttle", "1000000"});
    const int port = PortOf(sandbox.FirstLine());
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10);
    const auto reply = client.Get("/kargolek/passchk.php?login=demo&password=demo&version=104");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body.rfind("LOGIN_OK\n", 0), 0u);
    // The --poll-ms and --banner values come back as the third and fourth lines of the login
    // reply.
    EXPECT_NE(reply->body.find("\n5000\n0\n"), std::string::npos);
}

// What "demo" downloads from a fresh start: the lines that count ads and messages.
std::string DemoCounts(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10);
    const auto login = client.Get("/kargolek/passchk.php?login=demo&password=demo&version=104");
    if (!login || login->body.rfind("LOGIN_OK\n", 0) != 0) {
        return "<no login>";
    }
    // The client id sits between the 9-byte "LOGIN_OK\n" prefix and the next newline.
    const std::string cid = login->body.substr(9, login->body.find('\n', 9) - 9);
    // An empty lt asks for the full download, so its advs= and msgs= lines count everything.
    const auto data = client.Get("/kargolek//getdata.php?lt=&cid=" + cid);
    if (!data) {
        return "<no download>";
    }
    std::istringstream lines(data->body);
    std::string line, counts;
    while (std::getline(lines, line)) {
        if (line.rfind("advs=", 0) == 0 || line.rfind("msgs=", 0) == 0) {
            counts += line + "\n";
        }
    }
    return counts;
}

TEST(BinaryTest, SeedingAgainOnTheSameDatabaseAddsNothing) {
    // The pid in the file name keeps concurrent runs apart, and the file is removed first in case
    // an earlier run left it behind.
    const auto db = std::filesystem::temp_directory_path() /
                    ("sandbox-seed-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(db);
    std::string first;
    {
        SandboxProcess sandbox({"--port", "0", "--db", db.string(), "--seed", "5"});
        first = DemoCounts(PortOf(sandbox.FirstLine()));
    }
    EXPECT_NE(first.find("advs="), std::string::npos) << first;
    // The first start must have seeded some ads, shown by an advs= line whose count is not 0.
    EXPECT_EQ(first.find("advs=0\n"), std::string::npos) << first;
    {
        SandboxProcess again({"--port", "0", "--db", db.string(), "--seed", "5"});
        // The same seed on the existing file must give identical counts, so a second start adds no
        // second batch.
        EXPECT_EQ(DemoCounts(PortOf(again.FirstLine())), first);
    }
    std::filesystem::remove(db);
}

TEST(BinaryTest, NewsArriveByThemselves) {
    SandboxProcess sandbox({"--port", "0", "--seed", "0", "--new-ads-every", "1"});
    const int port = PortOf(sandbox.FirstLine());
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10);
    std::string info = "0\n0\n";
    // info.php is polled every 100 ms, for up to about ten seconds, until its reply no longer
    // starts with "0\n". Only the server's own news can change it, since nothing else writes.
    for (int i = 0; i < 100 && info.rfind("0\n", 0) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto reply = client.Get("/kargolek/info.php?cid=0&lt=");
        ASSERT_TRUE(reply);
        info = reply->body;
    }
    EXPECT_NE(info.rfind("0\n", 0), 0u) << info;
}

TEST(BinaryTest, HelpAndBadOptions) {
    SandboxProcess help({"--help"});
    // --help prints usage starting with the program name and exits 0. A bad port value, an unknown
    // option and a negative throttle each exit 2.
    EXPECT_EQ(help.FirstLine().rfind("Użycie: exchange-sandbox", 0), 0u);
    EXPECT_EQ(help.Wait(), 0);
    SandboxProcess bad({"--port", "x"});
    EXPECT_EQ(bad.Wait(), 2);
    SandboxProcess unknown({"--nie-ma"});
    EXPECT_EQ(unknown.Wait(), 2);
    SandboxProcess badRate({"--throttle", "-1"});
    EXPECT_EQ(badRate.Wait(), 2);
}

}  // namespace
