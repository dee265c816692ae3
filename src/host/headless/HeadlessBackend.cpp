/*
 * Starts each frame by advancing the scripted input, then numbering the audio's frame from 1.
 */
#include "host/headless/HeadlessBackend.h"

namespace vellary::host {

bool HeadlessBackend::BeginFrame() {
    input_.BeginFrame();
    audio_.SetFrame(++frames_);
    return true;
}

}  // namespace vellary::host
