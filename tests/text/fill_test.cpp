#include "text/fill.h"

#include <gtest/gtest.h>

namespace velmora::text {
namespace {

TEST(FillTest, PiecesTakeThePlacesOfTheirNumbers)
{
    struct Case
    {
        std::string_view pattern;
        std::initializer_list<std::string_view> pieces;
        std::string filled;
    };
    const Case cases[] = {
        {"sent %1 of %2 bytes", {"3", "10"}, "sent 3 of 10 bytes"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"group %1: usermod -aG %1", {"dialout"}, "group dialout: usermod -aG dialout"},
        // A piece is put in as it is, placeholders and all.
        {"file %1 (%2)", {"100%2.txt", "x"}, "file 100%2.txt (x)"},
        // What is not a placeholder, or has no piece, stays.
        {"100% of %1, %0, %3 and 50%", {"it"}, "100% of it, %0, %3 and 50%"},
        {"%1", {""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(fill(c.pattern, c.pieces), c.filled);
    }
}

} // namespace
} // namespace velmora::text
