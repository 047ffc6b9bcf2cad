/*
 * Holds the path and block colour lists to one set of rules: a size within limits, full opacity,
 * enough brightness and enough distance between colours of the same list.
 */
#include "game/Palette.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using Engine::Rgba;

namespace {

// Path colours are shown on dark backgrounds and must be told apart from each other.
TEST(PaletteTest, ColoursAreOpaqueBrightAndDistinct) {
    struct Case {
        const char* name;
        std::vector<Rgba> colors;
        std::size_t min, max;
    };
    const Case cases[] = {{"path", Tolvane::PathColors(), 8, 10}, {"block", Tolvane::BlockColors(), 6, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GE(c.colors.size(), c.min);
        EXPECT_LE(c.colors.size(), c.max);
        for (std::size_t i = 0; i < c.colors.size(); ++i) {
            const Rgba& a = c.colors[i];
            EXPECT_EQ(a.a, 1.0f);
            // These are the Rec. 709 luminance weights: pure green scores 0.7152 and passes, pure
            // blue scores 0.0722 and fails.
            EXPECT_GT(0.2126f * a.r + 0.7152f * a.g + 0.0722f * a.b, 0.3f) << i;
            for (std::size_t j = i + 1; j < c.colors.size(); ++j)
                EXPECT_GT(glm::length(Engine::Vec3(a) - Engine::Vec3(c.colors[j])), 0.15f)
                    << i << " vs " << j;
        }
    }
}

} // namespace
