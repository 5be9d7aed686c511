/*
 * Helpers for the sandbox's HTTP tests. Escape and QueryOf build the percent-escaped query strings
 * that requests carry, and ParseDownload cuts a getdata reply into a stamp plus ad and message
 * records. SetUp seeds an in-memory exchange under its lock, binds a server to a free local port,
 * runs the server loop on its own thread and waits for a first answer; TearDown stops the server
 * and joins that thread. Every request helper goes through Script, which prefixes the script
 * folder.
 */
#include "SandboxFixture.h"

#include <sstream>

#include "AdFactory.h"
#include "ComboValues.h"
#include "Seeder.h"
#include "StampClock.h"

namespace kgl::sandbox::test {

std::string Escape(const std::string& bytes) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The byte < 0x80 test keeps isalnum from passing a high byte that a locale calls a
        // letter, so every non-ASCII byte is escaped; for example 0xB3 becomes "%b3".
        if (std::isalnum(byte) != 0 && byte < 0x80) {
            out += c;
        } else if (c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

std::string QueryOf(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [key, value] : pairs) {
        // Only values are escaped and the separator is skipped before the first pair, so
        // {{"a","1"},{"b","x y"}} gives "a=1&b=x%20y".
        out += (out.empty() ? "" : "&") + key + "=" + Escape(value);
    }
    return out;
}

std::string Download::Value(const std::vector<std::pair<std::string, std::string>>& record,
                            const std::string& key) {
    for (const auto& [k, v] : record) {
        if (k == key) {
            return v;
        }
    }
    // A marker rather than an empty string, so a missing key cannot pass a check that expects an
    // empty value.
    return "<missing>";
}

Download ParseDownload(const std::string& body) {
    Download download;
    std::istringstream in(body);
    std::string line;
    const auto split = [](const std::string& text) {
        const auto eq = text.find('=');
        // A line without '=' becomes a key with an empty value.
        return std::pair(text.substr(0, eq), eq == std::string::npos ? "" : text.substr(eq + 1));
    };
    // Reads a header "name=count", then count records, each a run of key=value lines ended by
    // "koniec=1"; a wrong header or early end of input gives false.
    const auto section = [&](const char* name, auto& records) {
        if (!std::getline(in, line) || split(line).first != name) {
            return false;
        }
        const int count = std::stoi(split(line).second);
        for (int i = 0; i < count; ++i) {
            records.emplace_back();
            while (true) {
                if (!std::getline(in, line)) {
                    return false;
                }
                if (line == "koniec=1") {
                    break;
                }
                records.back().push_back(split(line));
            }
        }
        return true;
    };
    if (!std::getline(in, line) || split(line).first != "lastupdate") {
        return download;
    }
    download.stamp = split(line).second;
    // Well formed only if the ads section, then the messages section, parse and no line follows.
    // For example, "lastupdate=S\nadvs=1\nid=5\nkoniec=1\nmsgs=0\n" gives stamp S, one ad {id=5}
    // and no messages.
    download.wellFormed = section("advs", download.ads) && section("msgs", download.messages) &&
                          !std::getline(in, line);
    return download;
}

void SandboxTest::SetUp() {
    exchange_ = std::make_unique<Exchange>("", ServiceSettings{kPollMs, false});
    {
        AdFactory factory(BuiltInComboValues(), 7);
        // The exchange is locked only while seeding; the lock ends with the block, before the
        // server exists.
        const auto lock = exchange_->Lock();
        ASSERT_EQ(SeedDemoData(*exchange_, SeededAds(), factory), SeedOutcome::Seeded);
    }
    server_ = std::make_unique<Server>(*exchange_, ThrottleBytesPerSecond(), Compression());
    // Port 0 lets the system pick a free port, which Bind returns.
    port_ = server_->Bind(0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Listen(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    // Escape and QueryOf already encode paths and queries, so the client must not encode them
    // again.
    client_->set_url_encode(false);
    client_->set_connection_timeout(5);
    client_->set_read_timeout(10);
    // The first answer also shows the server loop runs, so Stop() cannot come too early.
    ASSERT_TRUE(RawGet("/kargolek/banner.php"));
}

void SandboxTest::TearDown() {
    // An assertion in SetUp may have returned before the server or its thread existed, so both are
    // checked.
    if (server_) {
        server_->Stop();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

httplib::Result SandboxTest::RawGet(const std::string& path) {
    return client_->Get(path);
}

std::string SandboxTest::Script(const std::string& path) {
    const auto result = RawGet("/kargolek/" + path);
    return result ? result->body : "<no reply>";
}

int64_t SandboxTest::Login(const std::string& login, const std::string& password) {
    const std::string reply = Script(
        "passchk.php?" + QueryOf({{"login", login}, {"password", password}, {"version", "104"}}));
    std::istringstream in(reply);
    std::string status, cid;
    std::getline(in, status);
    std::getline(in, cid);
    // Any status other than LOGIN_OK yields 0.
    return status == "LOGIN_OK" ? std::stoll(cid) : 0;
}

Download SandboxTest::GetData(int64_t cid, const std::string& lt) {
    // The client's download address has a doubled slash.
    return ParseDownload(Script("/getdata.php?cid=" + std::to_string(cid) + "&lt=" + Escape(lt)));
}

std::string SandboxTest::Info(int64_t cid, const std::string& lt) {
    return Script("info.php?cid=" + std::to_string(cid) + "&lt=" + Escape(lt));
}

std::string SandboxTest::AddAd(const std::string& login, const std::string& password, int64_t id,
                               const std::vector<std::pair<std::string, std::string>>& overrides) {
    // The ad runs from the local time now until five days (5 × 86400 seconds) later.
    const int64_t now = StampClock::LocalCivilNow();
    std::vector<std::pair<std::string, std::string>> query = {
        {"login", login},
        {"password", password},
        {"pl", "L"},
        {"date_from", StampClock::Format(now)},
        {"date_to", StampClock::Format(now + 5 * 86400)},
        {"country_from", "Polska"},
        {"country_to", "Niemcy"},
        {"city_from", "Opole"},
        {"city_to", "Berlin"},
        {"type", "Zestaw"},
        {"length", "13"},
        {"capacity", "90"},
        {"tons", "24"},
        {"body", "Plandeka"},
        {"adr", "NIE"},
        {"prize", "2000 zl"},
        {"comment", "Pilne"},
        {"state_from", "opolskie"},
        {"state_to", ""},
        {"id", std::to_string(id)},
    };
    // An override replaces every pair with its key, and a new key is appended: {{"ocp","TAK"}}
    // adds "&ocp=TAK" at the end.
    for (const auto& [key, value] : overrides) {
        bool replaced = false;
        for (auto& pair : query) {
            if (pair.first == key) {
                pair.second = value;
                replaced = true;
            }
        }
        if (!replaced) {
            query.emplace_back(key, value);
        }
    }
    return Script("add.php?" + QueryOf(query));
}

}  // namespace kgl::sandbox::test
