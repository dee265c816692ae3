#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vellary::lane {

// The six roll comments, best first.
enum class Comment { Strike, Spare, Almost, Okay, Poor, Bad };
// The scene's tag of each comment's message, and of the element whose sound goes with it.
inline constexpr std::array<const char*, 6> kCommentTags = {"StrikeMsg", "SpareMsg", "AlmostMsg",
                                                            "OkayMsg",   "PoorMsg",  "BadMsg"};
inline constexpr std::array<const char*, 6> kCommentSoundTags = {
    "StrikeSound", "SpareSound", "AkkaSound", "OkaySound", "EgungSound", "HullSound"};

// The comment on the pins down in the frame so far (FallCnt2, the first roll's pins included on
// a second roll): ten is a strike on a frame's first roll (or a bonus roll on an even index)
// and a spare on a second; 8-9 almost, 5-7 okay, 1-4 poor, none bad. A count outside 0-10
// chooses nothing, and the comment stays as it was.
std::optional<Comment> CommentMsg(std::int32_t GameRound, std::int32_t FallCnt2);

}  // namespace vellary::lane
