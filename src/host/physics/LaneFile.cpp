#include "host/physics/LaneFile.h"

#include <cmath>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "host/FloatMath.h"
#include "host/core/DiskFiles.h"

namespace vellary::host {

namespace {

using nlohmann::json;

// The length must match exactly: two or four numbers fail where three are asked for. On failure
// out may be partly written, as [1, 2, "a"] stores 1 and 2 first, so callers must not use it then.
bool ReadFloats(const json& j, std::size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// The match is exact and case-sensitive: "Average" gives nothing, and the caller turns that into
// an error.
std::optional<CombineMode> ModeNamed(const std::string& name) {
    if (name == "average") return CombineMode::Average;
    if (name == "minimum") return CombineMode::Minimum;
    if (name == "multiply") return CombineMode::Multiply;
    if (name == "maximum") return CombineMode::Maximum;
    return std::nullopt;
}

// The table is built once, on the first call, and is only read afterwards.
std::optional<PieceKind> KindNamed(const std::string& name) {
    static const std::map<std::string, PieceKind> kinds = {
        {"lane", PieceKind::Lane},         {"gutter", PieceKind::Gutter},
        {"pitFloor", PieceKind::PitFloor}, {"wall", PieceKind::Wall},
        {"curtain", PieceKind::Curtain},   {"other", PieceKind::Other}};
    auto it = kinds.find(name);
    if (it == kinds.end()) return std::nullopt;
    return it->second;
}

bool ReadMaterial(const json& j, PhysicsMaterial& m, float& rolling, OwnKindFigures& pins,
                  std::string& error) {
    if (!j.is_object()) {
        error = "a material is not an object";
        return false;
    }
    auto number = [&](const char* key, float& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number()) {
            error = std::string("material value \"") + key + "\" is not a number";
            return false;
        }
        out = j[key].get<float>();
        return true;
    };
    auto mode = [&](const char* key, CombineMode& out) {
        if (!j.contains(key)) return true;
        auto found = j[key].is_string() ? ModeNamed(j[key].get<std::string>()) : std::nullopt;
        if (!found) {
            error = std::string("material \"") + key +
                    "\" is not one of average, minimum, multiply, maximum";
            return false;
        }
        out = *found;
        return true;
    };
    if (!(number("bounciness", m.bounciness) && number("rollingFriction", rolling) &&
          number("dynamicFriction", m.dynamicFriction) &&
          number("staticFriction", m.staticFriction) &&
          mode("frictionCombine", m.frictionCombine) && mode("bounceCombine", m.bounceCombine) &&
          number("pinFriction", pins.friction) && number("pinBounciness", pins.bounce)))
        return false;
    pins.given = j.contains("pinFriction") || j.contains("pinBounciness");
    if (pins.given && !(j.contains("pinFriction") && j.contains("pinBounciness"))) {
        error = "a material gives \"pinFriction\" and \"pinBounciness\" together or neither";
        return false;
    }
    return true;
}

Quat FromEulerDegrees(const float deg[3]) {
    // Applied about x, then y, then z: q = qz * qy * qx.
    const float k = 3.14159265358979f / 360.0f;
    float cx = Cos(deg[0] * k), sx = Sin(deg[0] * k);
    float cy = Cos(deg[1] * k), sy = Sin(deg[1] * k);
    float cz = Cos(deg[2] * k), sz = Sin(deg[2] * k);
    Quat q;
    q.w = cz * cy * cx + sz * sy * sx;
    q.x = cz * cy * sx - sz * sy * cx;
    q.y = cz * sy * cx + sz * cy * sx;
    q.z = sz * cy * cx - cz * sy * sx;
    return q;
}

}  // namespace

std::optional<LaneDesc> ParseLane(const json& lane, std::string& error) {
    if (!lane.is_object()) {
        error = "the lane description is not an object";
        return std::nullopt;
    }
    LaneDesc desc;
    if (lane.contains("camera")) {
        float c[3];
        if (!ReadFloats(lane["camera"], 3, c)) {
            error = "\"camera\" is not three numbers";
            return std::nullopt;
        }
        desc.camera = Vec3{c[0], c[1], c[2]};
    }
    if (lane.contains("volume")) {
        const json& v = lane["volume"];
        float lo[3], hi[3];
        if (!v.is_object() || !v.contains("min") || !v.contains("max") ||
            !ReadFloats(v["min"], 3, lo) || !ReadFloats(v["max"], 3, hi) || lo[0] >= hi[0] ||
            lo[1] >= hi[1] || lo[2] >= hi[2]) {
            error = "\"volume\" is not a box of \"min\" and \"max\" corners";
            return std::nullopt;
        }
        desc.volume = LaneVolume{{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}};
    }
    struct NamedMaterial {
        PhysicsMaterial material;
        float rolling = 0;
        OwnKindFigures pins;
    };
    std::map<std::string, NamedMaterial> materials;
    if (lane.contains("materials")) {
        if (!lane["materials"].is_object()) {
            error = "\"materials\" is not an object";
            return std::nullopt;
        }
        for (const auto& [name, value] : lane["materials"].items()) {
            NamedMaterial m;
            if (!ReadMaterial(value, m.material, m.rolling, m.pins, error)) {
                error += " (material \"" + name + "\")";
                return std::nullopt;
            }
            materials[name] = m;
        }
    }
    if (!lane.contains("pieces") || !lane["pieces"].is_array()) {
        error = "\"pieces\" is missing or not a list";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < lane["pieces"].size(); ++i) {
        const json& p = lane["pieces"][i];
        const std::string where = " (piece " + std::to_string(i) + ")";
        LanePieceDesc d;
        if (!p.is_object() || !p.contains("kind") || !p["kind"].is_string()) {
            error = "a piece has no \"kind\"" + where;
            return std::nullopt;
        }
        auto kind = KindNamed(p["kind"].get<std::string>());
        if (!kind) {
            error = "unknown piece kind \"" + p["kind"].get<std::string>() + "\"" + where;
            return std::nullopt;
        }
        d.piece.kind = *kind;
        if (p.contains("name") && p["name"].is_string()) d.piece.name = p["name"];
        float c[3], h[3], r[3] = {0, 0, 0}, col[4] = {1, 1, 1, 1};
        if (!p.contains("center") || !ReadFloats(p["center"], 3, c)) {
            error = "\"center\" is not three numbers" + where;
            return std::nullopt;
        }
        if (!p.contains("halfExtents") || !ReadFloats(p["halfExtents"], 3, h) || h[0] <= 0 ||
            h[1] <= 0 || h[2] <= 0) {
            error = "\"halfExtents\" is not three positive numbers" + where;
            return std::nullopt;
        }
        if (p.contains("rotation") && !ReadFloats(p["rotation"], 3, r)) {
            error = "\"rotation\" is not three numbers" + where;
            return std::nullopt;
        }
        if (p.contains("color") && !ReadFloats(p["color"], 4, col)) {
            error = "\"color\" is not four numbers" + where;
            return std::nullopt;
        }
        if (p.contains("material")) {
            auto it = p["material"].is_string() ? materials.find(p["material"]) : materials.end();
            if (it == materials.end()) {
                error = "unknown material" + where;
                return std::nullopt;
            }
            d.material = it->second.material;
            d.rollingFriction = it->second.rolling;
            d.againstPins = it->second.pins;
        }
        d.piece.center = {c[0], c[1], c[2]};
        d.piece.halfExtents = {h[0], h[1], h[2]};
        d.piece.rotation = FromEulerDegrees(r);
        d.piece.color = {col[0], col[1], col[2], col[3]};
        desc.pieces.push_back(d);
    }
    return desc;
}

bool ReadLaneJson(const std::string& path, json& out, std::string& error) {
    // Only a regular file: a FIFO or a device given as the lane is refused, never waited on.
    std::string text;
    // An empty string from ReadNamedFile means success; otherwise it is the reason, and out is
    // left untouched.
    if (const std::string why = ReadNamedFile(path, text); !why.empty()) {
        error = "cannot read " + why;
        return false;
    }
    // The false turns parse exceptions off, so bad text comes back as a discarded value, tested
    // next. By then out has been overwritten.
    out = json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        error = path + " is not valid JSON";
        return false;
    }
    return true;
}

}  // namespace vellary::host
