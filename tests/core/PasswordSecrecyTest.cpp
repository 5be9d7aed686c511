/*
 * Checks that the password reaches only the secret store. Saving data and filters, with remember
 * on and then off, must leave no file under the data directory holding the password. The secret
 * store keeps an entry only while remember is 1. Reloading restores the password from that entry
 * alone. A refused connection during the account check must show no part of the password in
 * prompts or status texts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/app/AppData.h"
#include "core/app/CheckAccount.h"
#include "core/app/Settings.h"
#include "core/filters/FilterFile.h"
#include "core/service/ServiceSession.h"
#include "core/service/SystemTransport.h"
#include "support/AdSpec.h"
#include "support/Fakes.h"
#include "support/LocalHttpServer.h"
#include "support/LoopbackSocket.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

// A plain substring search finds this value only where it is written unchanged; an escaped copy
// would not match.
const std::string kPassword = "Tajne#Has\xb3o-4711";

// Walks every regular file under the directory, including subdirectories, so both data and filter
// files are covered.
void ExpectNoFileHoldsThePassword(const fs::path& dir) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(test::ReadBytes(entry.path()).find(kPassword), std::string::npos)
                << entry.path();
        }
    }
}

TEST(PasswordSecrecyTest, OnlyTheSecretStoreEverHoldsThePassword) {
    test::TempDir dir;
    test::FakePlatform platform;
    AppData app;
    app.data_dir = dir.path();
    app.login = "trans_pol";
    app.password = kPassword;
    app.ads.Merge(test::MakeAd({.id = 1, .login = "trans_pol"}));
    app.filters.emplace_back().name = "trasa";

    // Saving with remember 1 first and then 0 checks that the second save removes the entry the
    // first one stored.
    for (const int remember : {1, 0}) {
        SCOPED_TRACE(remember);
        app.remember = remember;
        EXPECT_TRUE(SaveData(app, platform.secrets, platform.clock).ok());
        ASSERT_EQ(SaveFilters(dir.path(), app.filters), FileError::None);
        ExpectNoFileHoldsThePassword(dir.path());
        EXPECT_EQ(platform.secrets.entries.count("trans_pol"), static_cast<std::size_t>(remember));
    }

    app.remember = 1;
    EXPECT_TRUE(SaveData(app, platform.secrets, platform.clock).ok());
    AppData reloaded;
    reloaded.data_dir = dir.path();
    ASSERT_EQ(LoadData(reloaded, platform.secrets, platform.prompter), DataLoad::Loaded);
    EXPECT_EQ(reloaded.password, kPassword);
    // With the secret store emptied, loading still succeeds but gives an empty password, so no
    // file supplied it.
    platform.secrets.entries.clear();
    AppData withoutSecret;
    withoutSecret.data_dir = dir.path();
    ASSERT_EQ(LoadData(withoutSecret, platform.secrets, platform.prompter), DataLoad::Loaded);
    EXPECT_EQ(withoutSecret.password, "");
}

// A failed account check tells the user why, never with the address that carried the password.
TEST(PasswordSecrecyTest, ConnectionErrorsDoNotShowThePassword) {
    // Nothing listens on this socket, so the account check fails with ConnectionError.
    test::LoopbackSocket refusing(/*listening=*/false);
    const test::LoopbackService service;
    test::RecordingPrompter prompter;
    test::RecordingStatus status;
    SystemTransport transport;
    InPlaceRunner runner;
    ServiceSession session(refusing.base(), transport, prompter, status, runner);
    AppData app;
    EXPECT_EQ(CheckAccount(app, session, "trans_pol", kPassword),
              AccountCheckResult::ConnectionError);
    ASSERT_FALSE(prompter.shown.empty());
    for (const test::ShownMessage& shown : prompter.shown) {
        // "Has" is a plain ASCII piece of the password; query escaping leaves letters unchanged,
        // so it catches the password shown raw or inside an escaped address.
        EXPECT_EQ(shown.text.find("Has"), std::string::npos) << shown.text;
        EXPECT_EQ(shown.caption.find("Has"), std::string::npos);
    }
    for (const std::string& text : status.texts)
        EXPECT_EQ(text.find("Has"), std::string::npos) << text;
}

}  // namespace
}  // namespace kgl
