/*
 * Checks that AdPageAddress picks its path from the kind ('L' or 'P') and that both addresses
 * append the number unchanged, even a negative one, followed by ".php".
 */
#include "core/adeditor/AdPages.h"

#include <gtest/gtest.h>

namespace kgl {
namespace {

TEST(AdPagesTest, PagesAreBuiltFromTheNumbers) {
    const std::string host = "http://127.0.0.1:8080";
    EXPECT_EQ(AdPageAddress(host, 'L', 4711), "http://127.0.0.1:8080/ladunki/4711.php");
    EXPECT_EQ(AdPageAddress(host, 'P', 12), "http://127.0.0.1:8080/pojazdy/12.php");
    EXPECT_EQ(AdPageAddress(host, 'P', -3), "http://127.0.0.1:8080/pojazdy/-3.php");
    EXPECT_EQ(BusinessCardAddress(host, 88), "http://127.0.0.1:8080/wizytowki/88.php");
}

}  // namespace
}  // namespace kgl
