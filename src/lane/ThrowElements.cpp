/*
 * Turns scene tags into the element handles ThrowController works through, and hides those that a
 * throw shows only later. Find must run before the controller's first frame, because the phases
 * use the handles without looking them up again. Tags lists the names separately, so a tag added
 * to Find needs adding there too.
 */
#include "lane/ThrowElements.h"

#include <iterator>

#include "lane/CommentMsg.h"
#include "lane/WindMsg.h"

namespace vellary::lane {

namespace {

constexpr const char* kFrameTags[10] = {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5",
                                        "Frame6", "Frame7", "Frame8", "Frame9", "Frame10"};

}  // namespace

void ThrowElements::Find(host::Ui& ui) {
    DirectionArrow = ui.FindByTag("Direction");
    WindString = ui.FindByTag("Wind");
    WindDirection = ui.FindByTag("WindDirection");
    SpinArrow = ui.FindByTag("Spin");
    SpinPos = ui.FindByTag("SpinPos");
    Frame = ui.FindByTag("Frame");
    Score = ui.FindByTag("Score");
    StrikeNum = ui.FindByTag("StrikeNum");
    SpareNum = ui.FindByTag("SpareNum");
    BallSound = ui.FindByTag("BallSound");
    Back = ui.FindByTag("Back");
    ui.SetActive(Back, false);
    // RollingPhase indexes Comments and kCommentSoundTags with the same Comment value, so both tag
    // lists must keep that order.
    for (std::size_t i = 0; i < Comments.size(); ++i) {
        Comments[i] = ui.FindByTag(kCommentTags[i]);
        ui.SetActive(Comments[i], false);
    }
    for (std::size_t i = 0; i < WindMsgs.size(); ++i) {
        WindMsgs[i] = ui.FindByTag(kWindMessageTags[i]);
        ui.SetActive(WindMsgs[i], false);
    }
    // FrameCal picks the banner by GameRound / 2, so round 18 shows slot 9, "Frame10".
    for (int i = 0; i < 10; ++i) {
        Frames[i] = ui.FindByTag(kFrameTags[i]);
        ui.SetActive(Frames[i], false);
    }
    Bonus = ui.FindByTag("Bonus");
    ui.SetActive(Bonus, false);
    // Left as it is here; SpinPhase hides it every frame it runs.
    BackNum = ui.FindByTag("BackNum");
    ShowBoard = ui.FindByTag("ShowBoard");
    ui.SetActive(ShowBoard, false);
    Replay = ui.FindByTag("ReplayBtn");
    ui.SetActive(Replay, false);
    BowlingSound = ui.FindByTag("BowlingSound");
}

std::vector<std::string> ThrowElements::Tags() {
    std::vector<std::string> tags = {
        "Direction", "Wind",    "WindDirection", "Spin",  "SpinPos",      "Frame",    "BallSound",
        "Back",      "BackNum", "ShowBoard",     "Bonus", "BowlingSound", "ReplayBtn"};
    tags.insert(tags.end(), kCommentTags.begin(), kCommentTags.end());
    // Find keeps no handles for these; RollingPhase looks the sound up by tag when it chooses a
    // comment.
    tags.insert(tags.end(), kCommentSoundTags.begin(), kCommentSoundTags.end());
    tags.insert(tags.end(), kWindMessageTags.begin(), kWindMessageTags.end());
    tags.insert(tags.end(), std::begin(kFrameTags), std::end(kFrameTags));
    return tags;
}

}  // namespace vellary::lane
