/*
 * Logs sound requests with the current frame, dropping those for which no clip is found.
 */
#include "host/headless/RecordingAudio.h"

namespace vellary::host {

void RecordingAudio::Record(Element e, const char* action) {
    const std::string clip = lookup_ ? lookup_(e) : std::string();
    if (clip.empty()) return;
    events_.push_back({frame_, action, clip, e});
}

}  // namespace vellary::host
