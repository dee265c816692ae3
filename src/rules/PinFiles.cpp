#include "rules/PinFiles.h"

#include "rules/SavedFiles.h"

namespace vellary::rules {

Leave ReadPinFiles(const SavedState& state, std::string_view prefix) {
    Leave pins{};
    for (int k = 0; k < saved::kPins; ++k)
        pins[k] = state.ReadInt(saved::PinFile(k, prefix)) != 0;
    return pins;
}

bool WritePinFiles(SavedState& state, std::string_view prefix, const Leave& standing) {
    bool all = true;
    for (int k = 0; k < saved::kPins; ++k)
        all = state.WriteText(saved::PinFile(k, prefix), standing[k] ? "1" : "0") && all;
    return all;
}

}  // namespace vellary::rules
