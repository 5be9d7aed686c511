#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Exchange.h"
#include "Server.h"

namespace kgl::sandbox::test {

// Percent-escapes every byte but ASCII letters, digits and "-_.~", as the client does.
std::string Escape(const std::string& bytes);

// "key=value&..." with every value escaped.
std::string QueryOf(const std::vector<std::pair<std::string, std::string>>& pairs);

// A downloaded update, cut as the client reads it.
struct Download {
    bool wellFormed = false;
    std::string stamp;
    std::vector<std::vector<std::pair<std::string, std::string>>> ads, messages;
    static std::string Value(const std::vector<std::pair<std::string, std::string>>& record,
                             const std::string& key);
};
Download ParseDownload(const std::string& body);

// An in-memory exchange with the demo accounts and `SeededAds()` ads, served on a free port of
// 127.0.0.1 for the test's lifetime (throttled when `ThrottleBytesPerSecond()` says so);
// requests go over real HTTP.
class SandboxTest : public ::testing::Test {
protected:
    static constexpr int kPollMs = 1234;

    void SetUp() override;
    void TearDown() override;
    virtual int SeededAds() const { return 16; }
    virtual int64_t ThrottleBytesPerSecond() const { return 0; }
    virtual bool Compression() const { return true; }

    // GET of "/kargolek/" + path; the body, or "<no reply>" when nothing came back.
    std::string Script(const std::string& path);
    httplib::Result RawGet(const std::string& path);

    int64_t Login(const std::string& login, const std::string& password);
    Download GetData(int64_t cid, const std::string& lt);
    std::string Info(int64_t cid, const std::string& lt);
    // add.php with a complete valid ad; `overrides` replace or add query values.
    std::string AddAd(const std::string& login, const std::string& password, int64_t id,
                      const std::vector<std::pair<std::string, std::string>>& overrides = {});

    std::unique_ptr<Exchange> exchange_;
    std::unique_ptr<Server> server_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
    int port_ = 0;
};

}  // namespace kgl::sandbox::test
