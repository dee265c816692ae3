#pragma once

#include <cstdint>
#include <functional>

namespace vellary::host {

// World units: 1 unit is about 17 cm (pin spots 0.7 apart stand for 12 inches).
struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// Each channel 0-1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
// The game's accent pink: strikes and spares on the sheets, player 1, the standing pins.
inline constexpr Color kAccent{1, 0.31f, 0.64f, 1};

// A small value handle to something the host made: a 3D body, a UI element, the camera.
// Handles are never reused within a process, so a handle to a destroyed element stays invalid
// rather than pointing at a newer one. Id 0 is "no element".
// A rotation as a unit quaternion (x, y, z imaginary, w real). Identity by default.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(const Quat&, const Quat&) = default;
};

struct Element {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const Element&, const Element&) = default;
};

}  // namespace vellary::host

template <>
struct std::hash<vellary::host::Element> {
    std::size_t operator()(const vellary::host::Element& e) const noexcept { return e.id; }
};
