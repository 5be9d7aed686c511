#include <gtest/gtest.h>

#include <cstdlib>

#include "service/ServiceAddress.h"
#include "support/ScopedEnv.h"

namespace kgl {
namespace {

// Sets KARGOLEK_SERVICE_URL for one test and restores it afterwards.
class ServiceAddressTest : public ::testing::Test {
private:
    test::ScopedEnv url_{"KARGOLEK_SERVICE_URL"};
};

TEST_F(ServiceAddressTest, BuildSettingIsTheDefault) {
    unsetenv("KARGOLEK_SERVICE_URL");
    EXPECT_EQ(ServiceBaseUrl(), NormalizeBaseUrl(KARGOLEK_SERVICE_URL_UNDER_TEST));
    setenv("KARGOLEK_SERVICE_URL", "", 1);
    EXPECT_EQ(ServiceBaseUrl(), NormalizeBaseUrl(KARGOLEK_SERVICE_URL_UNDER_TEST));
}

TEST_F(ServiceAddressTest, EnvironmentOverridesAndGetsItsSlash) {
    setenv("KARGOLEK_SERVICE_URL", "http://gielda.example:9000/kargolek", 1);
    EXPECT_EQ(ServiceBaseUrl(), "http://gielda.example:9000/kargolek/");
    EXPECT_EQ(ServiceHostUrl(), "http://gielda.example:9000");
}

TEST(HostUrlOfTest, KeepsSchemeAndAuthorityOnly) {
    EXPECT_EQ(HostUrlOf("http://127.0.0.1:8080/kargolek/"), "http://127.0.0.1:8080");
    EXPECT_EQ(HostUrlOf("https://host/"), "https://host");
    EXPECT_EQ(HostUrlOf("http://host"), "http://host");
    EXPECT_EQ(HostUrlOf("host:81/a/b/"), "host:81");
}

}  // namespace
}  // namespace kgl
