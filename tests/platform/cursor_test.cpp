/*
 * Checks the cursor's show count and its clip rectangle by calling the platform cursor and reading
 * the state that the installed fake recorded.
 */
#include <gtest/gtest.h>

#include "platform/fake/fake_cursor.h"

namespace {

TEST(Cursor, VisibilityFollowsTheShowCountNotTheLastCall) {
    platform::ScopedFakeCursor fake;
    auto& cursor = platform::GetCursor();
    struct Step {
        bool show;
        int32_t count;
        bool visible;
    };
    // Two hides need two shows; an extra show only raises the count.
    const Step steps[] = {{false, -1, false}, {false, -2, false}, {true, -1, false}, {true, 0, true},
                          {true, 1, true},    {false, 0, true},   {false, -1, false}};
    for (const Step& s : steps) {
        EXPECT_EQ(cursor.Show(s.show), s.count);
        EXPECT_EQ(fake->visible, s.visible) << "at count " << s.count;
    }
}

TEST(Cursor, ClipTakesARectangleAndNullReleases) {
    platform::ScopedFakeCursor fake;
    const platform::Rect r{10, 20, 810, 620};
    EXPECT_TRUE(platform::GetCursor().Clip(&r));
    EXPECT_EQ(fake->clip, r);
    EXPECT_TRUE(platform::GetCursor().Clip(nullptr));
    EXPECT_FALSE(fake->clip.has_value());
}

}  // namespace
