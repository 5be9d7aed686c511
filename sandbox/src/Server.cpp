#include "Server.h"

#include <httplib.h>

#include <map>
#include <string>

#include "Exchange.h"
#include "Pages.h"
#include "Scripts.h"
#include "Wire.h"

namespace kgl::sandbox {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kPlainCp1250 = "text/plain; charset=windows-1250";
constexpr const char* kHtml = "text/html; charset=utf-8";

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
    httplib::Server http;

    explicit Impl(Exchange& ex) : exchange(ex) {
        http.Get(
            R"(/kargolek/+([A-Za-z.]+))",
            [this](const httplib::Request& req, httplib::Response& res) { ServeScript(req, res); });
        http.Get(R"(/(ladunki|pojazdy)/(\d+)\.php)",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     const char pl = req.matches[1] == "ladunki" ? 'L' : 'P';
                     if (auto page = AdPage(exchange, pl, ParseInt(req.matches[2].str()))) {
                         res.set_content(*page, kHtml);
                     } else {
                         NotFound(res, "Nie znaleziono ogłoszenia.");
                     }
                 });
        http.Get(R"(/wizytowki/(\d+)\.php)",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     if (auto page = CardPage(exchange, ParseInt(req.matches[1].str()))) {
                         res.set_content(*page, kHtml);
                     } else {
                         NotFound(res, "Nie znaleziono wizytówki.");
                     }
                 });
        http.set_exception_handler(
            [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
                res.status = 500;
                res.set_content(reply::kError, kPlainCp1250);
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

Server::Server(Exchange& exchange) : impl_(std::make_unique<Impl>(exchange)) {}

Server::~Server() = default;

int Server::Bind(int port) {
    if (port == 0) {
        return impl_->http.bind_to_any_port(kHost);
    }
    return impl_->http.bind_to_port(kHost, port) ? port : -1;
}

bool Server::Listen() {
    return impl_->http.listen_after_bind();
}

void Server::Stop() {
    impl_->http.stop();
}

}  // namespace kgl::sandbox
