#pragma once

// The 2D layer: every element is one quad; the fragment shader draws its shape as a signed
// distance in canvas pixels, so edges stay smooth at any scale or rotation.
namespace vellary::host::shaders {

enum UiShape : int {
    kPlain = 0,  // rectangle with rounded corners (radius in px)
    kCircle = 1,
    kArrow = 2,   // pointing up: shaft and head
    kGauge = 3,   // a half dial with ticks, the centre at the middle of the bottom edge
    kNeedle = 4,  // a tapered needle pointing up from a hub at 10 % of its height
    kBanner = 5,  // a ribbon with notched ends
    kStar = 6,
    kText = 7,   // a text texture's coverage
    kLevel = 8,  // a dashed line along the top edge: a level whose height is set like a bar's
    // A square-cornered, unturned rectangle (a backdrop, a bar): its edges lie along the pixels,
    // so it needs no distance or smoothing, only its fill. A software renderer fills a
    // full-screen backdrop this way at a fraction of the cost.
    kFlat = 9,
    // The outline of the rounded rectangle (radius px), a band 4 px wide inside its edge: a
    // square with a radius of half its side is a ring (a split on the score sheet), a wider one
    // the gamepad's focus ring round a button.
    kRing = 10,
};

inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat3 uTransform;  // the element's own pixels -> clip space
uniform vec2 uSize;       // element size in canvas pixels
out vec2 vLocal;
out vec2 vUv;
void main() {
    vLocal = aCorner * uSize;
    vUv = vec2(aCorner.x, 1.0 - aCorner.y);
    vec3 p = uTransform * vec3(vLocal, 1.0);
    gl_Position = vec4(p.xy, 0.0, 1.0);
}
)";

// The body of the shape programs: compiled once per shape with SHAPE defined, so each program
// holds only its own shape (a software renderer pays for every branch it carries).
inline constexpr const char* kUiFragmentBody = R"(
precision highp float;
in vec2 vLocal;
in vec2 vUv;
uniform vec2 uSize;
uniform vec4 uColor;
uniform float uRadius;
uniform sampler2D uTexture;
out vec4 fragColor;

float Box(vec2 p, vec2 halfSize, float r) {
    r = min(r, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float Star(vec2 p, float r, float inner) {
    const float pi = 3.14159265;
    float angle = atan(p.x, p.y);
    float sector = 2.0 * pi / 5.0;
    float a = mod(angle + sector * 0.5, sector) - sector * 0.5;
    vec2 q = length(p) * vec2(abs(sin(a)), cos(a));
    vec2 tip = vec2(0.0, r);
    vec2 valley = inner * r * vec2(sin(sector * 0.5), cos(sector * 0.5));
    vec2 e = valley - tip;
    vec2 w = q - tip;
    float h = clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float d = length(w - e * h);
    float side = e.x * w.y - e.y * w.x;
    return side > 0.0 ? d : -d;
}

void main() {
    vec2 halfSize = uSize * 0.5;
    vec2 p = vLocal - halfSize;  // from the element's centre
    vec4 col = uColor;
    float d = 0.0;
#if SHAPE == 7
    fragColor = vec4(uColor.rgb, uColor.a * texture(uTexture, vUv).a);
    return;
#elif SHAPE == 9
    fragColor = vec4(uColor.rgb * mix(0.92, 1.06, vLocal.y / max(uSize.y, 1.0)), uColor.a);
    return;
#elif SHAPE == 0
        d = Box(p, halfSize, uRadius);
        // A light top edge, so buttons and panels read as raised.
        col.rgb *= mix(0.92, 1.06, vLocal.y / max(uSize.y, 1.0));
#elif SHAPE == 1
        d = length(p) - min(halfSize.x, halfSize.y);
#elif SHAPE == 2
        float headHeight = min(uSize.y * 0.4, uSize.x * 0.9);
        float shaftTop = halfSize.y - headHeight * 0.6;
        float shaft = Box(p - vec2(0.0, (shaftTop - halfSize.y) * 0.5), vec2(uSize.x * 0.2, (shaftTop + halfSize.y) * 0.5), uSize.x * 0.08);
        float head = Triangle(p, vec2(-halfSize.x, halfSize.y - headHeight), vec2(halfSize.x, halfSize.y - headHeight), vec2(0.0, halfSize.y));
        d = min(shaft, head);
        col.rgb *= mix(0.85, 1.1, vLocal.y / max(uSize.y, 1.0));
#elif SHAPE == 3
        vec2 c = vec2(halfSize.x, 0.0);
        vec2 q = vLocal - c;
        float outer = min(halfSize.x, uSize.y);
        float band = outer * 0.22;
        float ring = abs(length(q) - (outer - band * 0.5)) - band * 0.5;
        d = max(ring, -q.y);
        // Ticks every 22.5 degrees inside the band, the middle one stronger.
        float angle = atan(q.y, q.x);
        float tick = abs(fract(angle / (3.14159265 / 8.0) + 0.5) - 0.5) * (3.14159265 / 8.0) * length(q);
        float centre = abs(angle - 1.5707963) * length(q);
        float ticks = max(min(tick - 1.2, centre - 2.5), abs(length(q) - (outer - band * 0.5)) - band * 0.32);
        // The dial warms from its ends to its middle: spin is strongest at the ends.
        float t = abs(angle - 1.5707963) / 1.5707963;
        col.rgb = mix(uColor.rgb, vec3(1.0, 0.69, 0.13), smoothstep(0.4, 1.0, t));
        float tickAa = max(fwidth(ticks), 1e-3);
        col.rgb = mix(col.rgb, vec3(0.06, 0.08, 0.11), (1.0 - clamp(ticks / tickAa + 0.5, 0.0, 1.0)) * 0.8);
#elif SHAPE == 4
        vec2 hub = vec2(0.0, -halfSize.y + uSize.y * 0.1);
        float baseWidth = halfSize.x * 0.55;
        float needle = Triangle(p, hub + vec2(-baseWidth, 0.0), hub + vec2(baseWidth, 0.0), vec2(0.0, halfSize.y));
        d = min(needle, length(p - hub) - halfSize.x * 0.95);
#elif SHAPE == 5
        float notch = min(uSize.y * 0.35, uSize.x * 0.1);
        d = Box(p, halfSize, 0.0);
        // V notches cut into both short ends.
        vec2 q = vec2(halfSize.x - abs(p.x), p.y);
        float cut = Triangle(q, vec2(-1.0, -halfSize.y - 1.0), vec2(-1.0, halfSize.y + 1.0), vec2(notch, 0.0));
        d = max(d, -cut);
        col.rgb *= mix(0.85, 1.08, vLocal.y / max(uSize.y, 1.0));
#elif SHAPE == 6
        d = Star(p, min(halfSize.x, halfSize.y), 0.45);
#elif SHAPE == 10
        d = abs(Box(p, halfSize - 2.0, max(uRadius - 2.0, 0.0))) - 2.0;
#elif SHAPE == 8
        d = Box(p - vec2(0.0, halfSize.y - 2.0), vec2(halfSize.x, 2.0), 1.0);
        d = max(d, mod(vLocal.x, 18.0) - 12.0);
#endif
    float aa = max(fwidth(d), 1e-3);
    float coverage = clamp(0.5 - d / aa, 0.0, 1.0);
    fragColor = vec4(col.rgb, col.a * coverage);
}
)";

}  // namespace vellary::host::shaders
