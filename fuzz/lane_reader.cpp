// The lane reader on any text: parsed as scenes/Lane.json is and checked piece by piece.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "host/physics/LaneFile.h"

using namespace vellary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json lane = nlohmann::json::parse(data, data + size, nullptr, false);
    if (lane.is_discarded()) return 0;
    std::string error;
    host::ParseLane(lane, error);
    return 0;
}
