// What the player reads when the spin is fixed, and the comment a roll earns.

#include <gtest/gtest.h>

#include "lane/CommentMsg.h"
#include "lane/WindMsg.h"

namespace vellary::lane {
namespace {

// The sign of the wind picks the arrows' direction and its size picks their number and the
// message. Spin 0.7875 gives 40 - 63 = -23, so three left arrows and Strong; a spin below zero
// goes past 40, as -0.025 gives 42.
TEST(WindMsg, BandsArrowsAndNumberByWind) {
    struct Case {
        float spin;
        float wind;
        const char* arrows;
        WindMessage message;
        // The size without its sign: -10 and 10 both read "10 rpm", so only the arrows tell the
        // two directions apart.
        const char* text;
    };
    // Spin s gives 40 - round(80 s); the spins below hit each band's edges exactly.
    const Case cases[] = {
        {0.0f, 40, "\u25B6\u25B6\u25B6\u25B6", WindMessage::Powerful, "40 rpm"},
        {0.03125f, 38, "\u25B6\u25B6\u25B6\u25B6", WindMessage::Powerful, "38 rpm"},
        {0.1125f, 31, "\u25B6\u25B6\u25B6\u25B6", WindMessage::Powerful, "31 rpm"},
        {0.125f, 30, "\u25B6\u25B6\u25B6", WindMessage::Strong, "30 rpm"},
        {0.25f, 20, "\u25B6\u25B6", WindMessage::Normal, "20 rpm"},
        {0.375f, 10, "\u25B6", WindMessage::Weak, "10 rpm"},
        {0.5f, 0, " ", WindMessage::No, "0 rpm"},
        {0.625f, -10, "\u25C0", WindMessage::Weak, "10 rpm"},
        {0.75f, -20, "\u25C0\u25C0", WindMessage::Normal, "20 rpm"},
        {0.7875f, -23, "\u25C0\u25C0\u25C0", WindMessage::Strong, "23 rpm"},
        {0.875f, -30, "\u25C0\u25C0\u25C0", WindMessage::Strong, "30 rpm"},
        {0.8875f, -31, "\u25C0\u25C0\u25C0\u25C0", WindMessage::Powerful, "31 rpm"},
        {-0.025f, 42, "\u25B6\u25B6\u25B6\u25B6", WindMessage::Powerful, "42 rpm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        const WindReading r = WindMsg(c.spin);
        // Exact comparison of floats holds here because each expected wind is a whole number.
        EXPECT_EQ(r.Wind, c.wind);
        EXPECT_EQ(r.arrows, c.arrows);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.text, c.text);
    }
}

TEST(CommentMsg, EveryCountHasOneCommentAndTenDependsOnTheRoll) {
    struct Case {
        int round;
        int count;
        // Empty for a count outside 0 to 10, as the 11 and -1 cases expect.
        std::optional<Comment> comment;
    };
    // Ten pins earn Strike in rounds 0 and 20 but Spare in rounds 1 and 21.
    const Case cases[] = {
        {0, 10, Comment::Strike}, {20, 10, Comment::Strike}, {1, 10, Comment::Spare},
        {21, 10, Comment::Spare}, {0, 9, Comment::Almost},   {3, 8, Comment::Almost},
        {0, 7, Comment::Okay},    {0, 5, Comment::Okay},     {0, 4, Comment::Poor},
        {1, 3, Comment::Poor},    {0, 1, Comment::Poor},     {0, 0, Comment::Bad},
        {0, 11, std::nullopt},    {0, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.round << " " << c.count);
        EXPECT_EQ(CommentMsg(c.round, c.count), c.comment);
    }
    // The tags are indexed by the enum's value, so reordering Comment without the table would pair
    // comments with the wrong sounds.
    EXPECT_STREQ(kCommentSoundTags[static_cast<int>(Comment::Almost)], "AkkaSound");
    EXPECT_STREQ(kCommentSoundTags[static_cast<int>(Comment::Bad)], "HullSound");
}

}  // namespace
}  // namespace vellary::lane
