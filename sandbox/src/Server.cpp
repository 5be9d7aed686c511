#include "Server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <map>
#include <string>

#include "Exchange.h"
#include "Pages.h"
#include "Scripts.h"
#include "ThrottledBody.h"
#include "Wire.h"

namespace kgl::sandbox {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kPlainCp1250 = "text/plain; charset=windows-1250";
constexpr const char* kHtml = "text/html; charset=utf-8";

// Every open connection holds a worker until it closes, so there are enough of them for a demo's
// clients and their idle connections; more connections than this wait at most kIdleSeconds.
constexpr std::size_t kWorkers = 128;
constexpr int kListenBacklog = 128;
// A request not completed, or a kept-alive connection with no next request, is closed then.
constexpr time_t kIdleSeconds = 3;
// How long one write may wait for the client to take bytes. Per write, not per response: a slow
// but moving download goes on, one that stopped reading frees its worker.
constexpr time_t kWriteSeconds = 10;

using Script = std::string (*)(Exchange&, const Query&);

const std::map<std::string, Script>& Scripts() {
    static const std::map<std::string, Script> scripts = {
        {"passchk.php", PassChkScript}, {"info.php", InfoScript},
        {"getdata.php", GetDataScript}, {"add.php", AddScript},
        {"delete.php", DeleteScript},   {"msg.php", MsgScript},
        {"company.php", CompanyScript}, {"edit.company.php", EditCompanyScript},
    };
    return scripts;
}

void NotFound(httplib::Response& res, const char* what) {
    res.status = 404;
    res.set_content(NotFoundPage(what), kHtml);
}

}  // namespace

struct Server::Impl {
    Exchange& exchange;
    const int64_t throttleBytesPerSecond;
    const bool compression;
    httplib::Server http;
    int listening = -1;  // the listening socket, once bound

    Impl(Exchange& ex, int64_t throttle, bool compress)
        : exchange(ex), throttleBytesPerSecond(throttle), compression(compress) {
        http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
        http.set_read_timeout(kIdleSeconds);
        http.set_keep_alive_timeout(kIdleSeconds);
        http.set_write_timeout(kWriteSeconds);
        http.set_socket_options([this](int sock) {
            httplib::default_socket_options(sock);
            // Accepted connections inherit it. httplib's write timeout bounds only the wait
            // before each send; this bounds the send itself, which for a large body would
            // otherwise block for as long as a client that stopped reading stays connected.
            const timeval timeout{kWriteSeconds, 0};
            setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
            listening = sock;
        });
        Get(R"(/kargolek/+([A-Za-z.]+))",
            [this](const httplib::Request& req, httplib::Response& res) { ServeScript(req, res); });
        Get(R"(/(ladunki|pojazdy)/(\d+)\.php)",
            [this](const httplib::Request& req, httplib::Response& res) {
                const char pl = req.matches[1] == "ladunki" ? 'L' : 'P';
                if (auto page = AdPage(exchange, pl, ParseInt(req.matches[2].str()))) {
                    res.set_content(*page, kHtml);
                } else {
                    NotFound(res, "Nie znaleziono ogłoszenia.");
                }
            });
        Get(R"(/wizytowki/(\d+)\.php)",
            [this](const httplib::Request& req, httplib::Response& res) {
                if (auto page = CardPage(exchange, ParseInt(req.matches[1].str()))) {
                    res.set_content(*page, kHtml);
                } else {
                    NotFound(res, "Nie znaleziono wizytówki.");
                }
            });
        http.set_exception_handler(
            [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
                res.status = 500;
                res.set_content(reply::kError, kPlainCp1250);
                ThrottleBody(req, res, throttleBytesPerSecond, compression);
            });
    }

    // Throttled in the handler, before httplib cuts out a requested range: it then does so for
    // the throttled body as for any other. httplib compresses only whole bodies, so a throttled
    // one is compressed by the throttle itself.
    template <typename Handler>
    void Get(const char* pattern, Handler handler) {
        http.Get(pattern, [this, handler](const httplib::Request& req, httplib::Response& res) {
            handler(req, res);
            ThrottleBody(req, res, throttleBytesPerSecond, compression);
        });
    }

    void ServeScript(const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        if (name == "banner.php") {
            res.set_content(BannerPage(exchange), kHtml);
            return;
        }
        const auto script = Scripts().find(name);
        if (script == Scripts().end()) {
            NotFound(res, "Nie ma takiego skryptu.");
            return;
        }
        // The raw target, not httplib's decoded params: the values are Windows-1250 bytes.
        res.set_content(script->second(exchange, Query::FromTarget(req.target)), kPlainCp1250);
    }
};

Server::Server(Exchange& exchange, int64_t throttleBytesPerSecond, bool compression)
    : impl_(std::make_unique<Impl>(exchange, throttleBytesPerSecond, compression)) {}

Server::~Server() = default;

int Server::Bind(int port) {
    const int bound = port == 0 ? impl_->http.bind_to_any_port(kHost)
                                : (impl_->http.bind_to_port(kHost, port) ? port : -1);
    // httplib listens with a backlog of 5; a burst of clients connecting at once would have
    // their connections dropped and retried a second later. Listening again only widens it.
    if (bound > 0 && impl_->listening >= 0) {
        ::listen(impl_->listening, kListenBacklog);
    }
    return bound;
}

bool Server::Listen() {
    return impl_->http.listen_after_bind();
}

void Server::Stop() {
    impl_->http.stop();
}

}  // namespace kgl::sandbox
