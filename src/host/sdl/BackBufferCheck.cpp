/*
 * Tests whether a swap keeps the window's picture by marking one corner pixel before the swap and
 * reading it back at the next frame's start. BeforeDraw and BeforeSwap take turns: the first
 * judges the last mark and sets marked_ to ask for another, the second draws it and moves stage_
 * on.
 */
#include "host/sdl/BackBufferCheck.h"

#include <GLES3/gl3.h>

namespace vellary::host {

namespace {

// Pure colours that survive a window of any depth unchanged.
constexpr unsigned char kFirst[3] = {255, 0, 255};
constexpr unsigned char kSecond[3] = {0, 255, 0};

bool CornerIs(const unsigned char (&colour)[3]) {
    unsigned char pixel[4] = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0] == colour[0] && pixel[1] == colour[1] && pixel[2] == colour[2];
}

void MarkCorner(const unsigned char (&colour)[3]) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor, so only the corner pixel is overwritten.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

bool BackBufferCheck::BeforeDraw() {
    switch (stage_) {
        case Stage::Unchecked:
            marked_ = true;
            return true;
        case Stage::FirstMarked:
            marked_ = CornerIs(kFirst);
            if (!marked_) stage_ = Stage::NotKept;
            return true;
        case Stage::SecondMarked:
            // A driver that swaps between two pictures hands back the first mark here.
            stage_ = CornerIs(kSecond) ? Stage::Kept : Stage::NotKept;
            // No third mark is asked for, so this whole frame paints over the second one.
            marked_ = false;
            return true;  // the mark is still in the picture
        case Stage::Kept:
            return false;
        case Stage::NotKept:
            return true;
    }
    return true;
}

void BackBufferCheck::BeforeSwap() {
    if (!marked_) return;
    marked_ = false;
    if (stage_ == Stage::Unchecked) {
        MarkCorner(kFirst);
        stage_ = Stage::FirstMarked;
    } else if (stage_ == Stage::FirstMarked) {
        MarkCorner(kSecond);
        stage_ = Stage::SecondMarked;
    }
}

void BackBufferCheck::Restart() {
    if (stage_ != Stage::NotKept) stage_ = Stage::Unchecked;
    // A restart between BeforeDraw and BeforeSwap leaves that frame unmarked; the next BeforeDraw
    // asks for the first mark again.
    marked_ = false;
}

}  // namespace vellary::host
