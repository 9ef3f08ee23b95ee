#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/postgres/ServerAddress.h"

namespace kelvane::testing {
namespace {

TEST(ServerAddressTest, ShowsTheServerWithoutItsPassword) {
    struct Case {
        std::string uri;
        std::optional<std::string> shown;  // nullopt: no server
    };
    const std::vector<Case> cases = {
        {"postgresql://line@db.example/results", "postgresql://line@db.example/results"},
        {"postgres://line@db.example:5433/results", "postgresql://line@db.example:5433/results"},
        {"postgresql://line:s3cret@db.example/results", "postgresql://line@db.example/results"},
        {"postgresql://line:p%40ss@[::1]:5432/results?sslmode=require",
         "postgresql://line@[::1]:5432/results?sslmode=require"},
        {"postgresql://db.example/results?password=s3cret&connect_timeout=9",
         "postgresql://db.example/results?connect_timeout=9"},
        {"postgresql://line@db.example/", std::nullopt},  // no database
        {"postgresql:///results", std::nullopt},          // no host
        {"postgresq://line@db.example/results", std::nullopt},
        {"results.sqlite", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto address = ServerAddress::Parse(c.uri);
        EXPECT_EQ(address ? std::optional<std::string>(address->Shown()) : std::nullopt, c.shown)
            << c.uri;
        if (address) {
            EXPECT_EQ(address->Uri(), c.uri);
        }
    }
}

TEST(ServerAddressTest, ScrubsThePasswordAsWrittenAndDecoded) {
    const auto address = ServerAddress::Parse("postgresql://line:p%40ss@db.example/results");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->Scrub("password \"p@ss\" or p%40ss refused"),
              "password \"***\" or *** refused");
}

}  // namespace
}  // namespace kelvane::testing
