#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/Scene.h"
#include "host/physics/MaterialCombine.h"
#include "host/physics/PhysicsTypes.h"

namespace vellary::host {

// One fixed piece of the lane as scenes/Lane.json describes it.
struct LanePieceDesc {
    StaticPiece piece;  // element left empty; the world gives it one
    PhysicsMaterial material;
    // Resistance to rolling on this piece, as a lever arm in units: the pit's mat stops a
    // rolling ball or pin, which friction alone never does. The stronger of the two wins.
    float rollingFriction = 0;
    // How a pin in play meets this piece, where that differs from what the two materials
    // give: a kickback throws pins back while a ball along it stays in its gutter.
    OwnKindFigures againstPins;
};

// scenes/Lane.json:
//   { "camera": [x, y, z],
//     "volume": { "min": [x, y, z], "max": [x, y, z] } (optional),
//     "materials": { "<name>": { "bounciness": 0, "dynamicFriction": 0.2,
//                                "staticFriction": 0.2, "frictionCombine": "average",
//                                "bounceCombine": "average",
//                                "rollingFriction": 0,
//                                "pinFriction": 0.3, "pinBounciness": 0.8 (both or neither:
//                                what a pin in play meets here) }, ... },
//     "pieces": [ { "kind": "lane" | "gutter" | "pitFloor" | "wall" | "curtain" | "other",
//                   "name": "Lane", "center": [x, y, z], "halfExtents": [x, y, z],
//                   "rotation": [x, y, z] (degrees, applied x then y then z; optional),
//                   "material": "<name>", "color": [r, g, b, a] }, ... ] }
// The box the lane's play happens in (world units). A ball or pin that leaves it has left the
// lane for good: the world stops it there and drops it below the floor, so a pin that left
// counts as down, as it would after falling away.
struct LaneVolume {
    Vec3 min, max;
};

struct LaneDesc {
    std::optional<Vec3> camera;
    std::optional<LaneVolume> volume;
    std::vector<LanePieceDesc> pieces;
};

// Nothing on a malformed description; error says what is wrong and where.
std::optional<LaneDesc> ParseLane(const nlohmann::json& lane, std::string& error);

// Reads a lane file's JSON into out. False, with error naming the file, when it cannot be read
// or is not JSON; the description itself is checked by ParseLane.
bool ReadLaneJson(const std::string& path, nlohmann::json& out, std::string& error);

}  // namespace vellary::host
