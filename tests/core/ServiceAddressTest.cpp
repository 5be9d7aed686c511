/*
 * Checks that the service base comes from the build setting unless overridden, always ends in a
 * slash, and that HostUrlOf keeps scheme and authority only.
 */
#include <gtest/gtest.h>

#include "core/service/ServiceAddress.h"

namespace kgl {
namespace {

TEST(ServiceAddressTest, BuildSettingIsTheDefault) {
    EXPECT_EQ(ResolveServiceBaseUrl(""), NormalizeBaseUrl(KARGOLEK_SERVICE_URL_UNDER_TEST));
}

TEST(ServiceAddressTest, OverrideReplacesItAndGetsItsSlash) {
    EXPECT_EQ(ResolveServiceBaseUrl("http://gielda.example:9000/kargolek"),
              "http://gielda.example:9000/kargolek/");
    EXPECT_EQ(HostUrlOf(ResolveServiceBaseUrl("http://gielda.example:9000/kargolek")),
              "http://gielda.example:9000");
}

TEST(HostUrlOfTest, KeepsSchemeAndAuthorityOnly) {
    EXPECT_EQ(HostUrlOf("http://127.0.0.1:8080/kargolek/"), "http://127.0.0.1:8080");
    EXPECT_EQ(HostUrlOf("https://host/"), "https://host");
    EXPECT_EQ(HostUrlOf("http://host"), "http://host");
    // Without a scheme, everything before the first slash is kept as the authority.
    EXPECT_EQ(HostUrlOf("host:81/a/b/"), "host:81");
}

}  // namespace
}  // namespace kgl
