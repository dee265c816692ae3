/*
 * Holds the GLSL ES 3.00 sources of two passes: one lights the solid pieces, the other fills the
 * screen behind them. For a piece, the vertex stage hands on each point in world and local space;
 * the fragment stage picks a surface by material number, lights it, dims it by the casters'
 * shadows, adds a reflection and encodes the result. The backdrop needs no vertex buffer:
 * gl_VertexID 0, 1 and 2 give corners (0,0), (2,0) and (0,2), a triangle that covers the screen.
 * Both passes end in the same square-root encoding, so its factors must stay equal in both.
 */
#pragma once

// The lit lane: one program for every 3D piece, the look chosen by a material number. Colours
// come in linear; lighting is done in linear and encoded to sRGB at the end.
namespace vellary::host::shaders {

// Material numbers shared by the renderer and the fragment shader.
enum WorldMaterial : int {
    // The shader tests these numbers as plain literals, so a value changed here must be changed
    // there too. Boards are cut from world x, not local x, which keeps their width whatever the
    // piece's size: x = 0.1 gives 0.1 / 0.062 = 1.61, so board 1, 0.61 of the way across.
    kWood = 0,     // the lane's maple boards
    // Noise moves the colour between 0.9 and 1.0 of uColor. It is sampled at 40 per unit across
    // and 3 along, which draws it out into streaks down the lane.
    kGutter = 1,   // the gutters beside it
    // Takes 0.6 of the colour it is given and almost no highlight, but still receives shadows like
    // the wood and the gutters.
    kPit = 2,      // the dark pit floor behind the pins
    // Uses uColor as it is. It skips the shadow loop, so a caster close by leaves no mark on it.
    kWall = 3,     // side walls and kick-backs
    // Relies on a box whose local coordinates run from -0.5 to 0.5: adding 0.5 gives the 0-1 face
    // position, and z below -0.49 picks the front. The label's v is flipped because texture rows
    // run the other way. An empty label area fails the strict inside tests, so the division by its
    // size is not reached.
    kCurtain = 4,  // the back curtain
    // From this number up, a normal that faces away from the eye is turned round before lighting,
    // so the order of the values matters. Stripe heights are compared with local y and must be in
    // the mesh's own units.
    kPin = 5,      // white lacquered pin with red neck stripes
    // The strongest mirror: seen head-on the fresnel term is 0.22 and 0.22 * 0.6 = 13% of the
    // surroundings is mixed in, rising to 60% at the rim.
    kBall = 6,     // glossy ball in its colour
    // Matches no branch, so it keeps the starting values: plain uColor, a faint wide highlight, no
    // reflection and no shadow.
    kOther = 7,
};

// The version directive must open the source, so nothing may stand between the raw string's
// bracket and it. Locations 0 and 1 are fixed here and the mesh's attributes have to use the same.
// Normals get their own matrix because uModel may stretch a box unequally, which would tilt them
// off the surface; their length is restored per fragment. vLocal is taken before uModel, so the
// pin's stripes and the curtain's label stay fixed to the piece however it moves.
inline constexpr const char* kWorldVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vLocal = aPos;
    gl_Position = uViewProj * world;
}
)";

// Shadow measures the distance in xz to each caster's axis. For radius 0.1 resting at the surface,
// soft is 0.07, so the shade is full within 0.034 and gone at 0.17; a caster 2.3 or more above
// leaves none. Casters past kMaxCasters are ignored, and a shadow reaching outside uCasterBounds
// would be cut off at its edge. Full shade still keeps a quarter of the light, so the lane does
// not go black. The encoding comes last, since sums and mixes before it need linear values; its
// three factors add up to 1, so white stays white.
inline constexpr const char* kWorldFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
uniform int uMaterial;
uniform vec3 uColor;          // linear albedo
uniform vec3 uEye;
uniform vec3 uHalfExtents;    // lane pieces: half size, so the pattern keeps world scale
uniform vec4 uStripes;        // pin: two neck stripes as (from, to, from, to) local heights
const int kMaxCasters = 16;
uniform vec4 uCasterA[kMaxCasters];  // xyz one end of a caster's axis, w its radius
uniform vec4 uCasterB[kMaxCasters];  // xyz the other end, w the shadow's strength
uniform int uCasterCount;
uniform vec4 uCasterBounds;  // xz rectangle (min x, min z, max x, max z) holding every shadow
uniform sampler2D uLabel;    // the game's name, white with its coverage in alpha
uniform vec4 uLabelArea;     // where it sits on the curtain's front face: (u0, v0, u1, v1), 0-1
uniform vec3 uVelvet;        // the curtain's colour once lit (linear)
uniform float uCurtainLight; // 0 dark (the home view) to 1 lit (the close-up)
out vec4 fragColor;

// pow() and exp() cost a software renderer a library call per pixel and channel; these do the
// same with multiplies and square roots.
// x^n for a highlight's sharpness n: (1 - n(1 - x)/16)^16, within a few per cent of x^n where
// a highlight shows (x near 1) and zero where x^n is too small to see.
float Sharpen(float x, float n) {
    float y = max(1.0 - n * (1.0 - x) / 16.0, 0.0);
    y *= y;
    y *= y;
    y *= y;
    return y * y;
}
// Linear light to the screen's encoding (x^(1/2.2)) from three square roots.
vec3 Encode(vec3 c) {
    c = max(c, vec3(0.0));
    vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
    return 0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3;
}

// Hashes by multiply and fract alone: a software renderer pays dearly for sin() per pixel.
float Hash(float n) {
    n = fract(n * 0.1031);
    n *= n + 33.33;
    return fract(n * (n + n));
}
float Hash2(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash2(i), Hash2(i + vec2(1, 0)), u.x),
               mix(Hash2(i + vec2(0, 1)), Hash2(i + vec2(1, 1)), u.x), u.y);
}

// Maple boards running along the lane, 39 across it, with fine grain, seams, the joints of
// the board lengths and the aiming arrows.
vec3 Wood(vec3 p, vec3 tint) {
    const float boardWidth = 0.062;
    float board = floor(p.x / boardWidth);
    float across = fract(p.x / boardWidth);
    float lengthOffset = Hash(board * 3.7) * 3.0;
    float piece = floor((p.z + lengthOffset) / 3.2);
    float tone = 0.82 + 0.3 * Hash(board * 1.31 + piece * 7.7);
    float grain = Noise(vec2(p.x * 90.0, p.z * 2.2 + board * 5.0));
    grain = 0.85 + 0.3 * grain;
    float streak = Noise(vec2(p.x * 300.0, p.z * 0.8)) * 0.12;
    vec3 col = tint * tone * (grain - streak);
    float seam = smoothstep(0.0, 0.06, across) * smoothstep(1.0, 0.94, across);
    float joint = smoothstep(0.0, 0.01, abs(fract((p.z + lengthOffset) / 3.2) - 0.5) * 3.2 - 1.59 + 0.01);
    col *= mix(0.55, 1.0, seam) * mix(1.0, 0.7, joint);
    // Darker wood of the pin deck where the pins stand.
    col *= mix(1.0, 0.86, smoothstep(4.9, 5.3, p.z));
    // The aiming arrows: seven small dark triangles across the lane at about a third of the way.
    float ax = abs(p.x);
    for (int k = 0; k < 4; ++k) {
        float cx = float(k) * 0.31;
        float tipZ = -2.6 - float(k) * 0.3;
        float dz = p.z - (tipZ - 0.45);
        float halfWidth = 0.045 * (1.0 - clamp(dz / 0.45, 0.0, 1.0));
        if (dz > 0.0 && dz < 0.45 && abs(ax - cx) < halfWidth) col = tint * vec3(0.10, 0.05, 0.03);
    }
    return col;
}

float Shadow(vec3 p) {
    float lit = 1.0;
    // Most of the lane is far from the ball and the pins: skip the casters there.
    if (p.x < uCasterBounds.x || p.z < uCasterBounds.y || p.x > uCasterBounds.z ||
        p.z > uCasterBounds.w)
        return lit;
    for (int i = 0; i < kMaxCasters; ++i) {
        if (i >= uCasterCount) break;
        vec3 a = uCasterA[i].xyz, b = uCasterB[i].xyz;
        vec2 pa = p.xz - a.xz, ba = b.xz - a.xz;
        float t = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-6), 0.0, 1.0);
        float d = length(pa - ba * t);
        float height = max(mix(a.y, b.y, t) - p.y, 0.0);
        float r = uCasterA[i].w;
        float soft = r * 0.7 + height * 0.35;
        float occ = 1.0 - smoothstep(r * 0.55 - soft * 0.3, r + soft, d);
        occ *= uCasterB[i].w * clamp(1.15 - height * 0.5, 0.0, 1.0);
        lit *= 1.0 - clamp(occ, 0.0, 1.0);
    }
    return lit;
}

vec3 Environment(vec3 r) {
    // A dim hall: bright light strips overhead, warm lane below.
    float up = clamp(r.y, -1.0, 1.0);
    vec3 sky = mix(vec3(0.05, 0.05, 0.07), vec3(0.5, 0.5, 0.55), smoothstep(0.3, 0.95, up));
    vec3 floorCol = vec3(0.35, 0.2, 0.09);
    return up > 0.0 ? sky : mix(vec3(0.05), floorCol, smoothstep(0.0, -0.4, up));
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    if (dot(n, v) < 0.0 && uMaterial >= 5) n = -n;
    vec3 albedo = uColor;
    float specular = 0.08, shininess = 24.0, reflectAmount = 0.0;
    bool receivesShadow = false;
    if (uMaterial == 0) {
        albedo = Wood(vWorld, uColor);
        specular = 0.3; shininess = 160.0; reflectAmount = 0.10;
        receivesShadow = true;
    } else if (uMaterial == 1) {
        albedo = uColor * (0.9 + 0.1 * Noise(vWorld.xz * vec2(40.0, 3.0)));
        specular = 0.25; shininess = 40.0;
        receivesShadow = true;
    } else if (uMaterial == 2) {
        albedo = uColor * 0.6;
        specular = 0.02;
        receivesShadow = true;
    } else if (uMaterial == 3) {
        specular = 0.1; shininess = 30.0;
    } else if (uMaterial == 4) {
        // Heavy velvet in vertical folds. As the camera closes on the pins its light comes up:
        // a wash from below on the game's name, which is woven into the front face in gold.
        float fold = 0.75 + 0.25 * sin(vWorld.x * 22.0 + sin(vWorld.y * 2.0) * 0.6);
        vec2 face = vLocal.xy + 0.5;
        vec2 mid = (uLabelArea.xy + uLabelArea.zw) * 0.5;
        vec2 off = (face - mid) * vec2(1.0, 2.2);
        float wash = 1.0 + 2.2 / (1.0 + 18.0 * dot(off, off));
        vec3 lit = uVelvet * wash;
        if (vLocal.z < -0.49 && face.x > uLabelArea.x && face.x < uLabelArea.z &&
            face.y > uLabelArea.y && face.y < uLabelArea.w) {
            vec2 t = (face - uLabelArea.xy) / (uLabelArea.zw - uLabelArea.xy);
            float ink = texture(uLabel, vec2(t.x, 1.0 - t.y)).a;
            lit = mix(lit, vec3(1.0, 0.72, 0.38), ink);
        }
        albedo = mix(uColor, lit, uCurtainLight) * fold;
        specular = 0.0;
    } else if (uMaterial == 5) {
        float h = vLocal.y;
        bool stripe = (h > uStripes.x && h < uStripes.y) || (h > uStripes.z && h < uStripes.w);
        albedo = stripe ? vec3(0.62, 0.015, 0.02) : uColor * 1.15;
        specular = 0.5; shininess = 70.0; reflectAmount = 0.06;
    } else if (uMaterial == 6) {
        specular = 1.0; shininess = 240.0; reflectAmount = 0.22;
    }

    // Two overhead lights: the main one above the pins, a weaker one over the approach.
    const vec3 lightA = vec3(0.0, 6.0, 3.8);
    const vec3 lightB = vec3(0.0, 6.0, -5.0);
    float shadow = receivesShadow ? Shadow(vWorld) : 1.0;
    vec3 col = vec3(0.0);
    for (int i = 0; i < 2; ++i) {
        vec3 lp = i == 0 ? lightA : lightB;
        float power = i == 0 ? 1.8 : 0.28;
        vec3 l = lp - vWorld;
        float dist = length(l);
        l /= dist;
        float atten = power * 40.0 / (dist * dist + 30.0);
        float wrap = max((dot(n, l) + 0.25) / 1.25, 0.0);  // soft, wide light
        vec3 h = normalize(l + v);
        float spec = Sharpen(max(dot(n, h), 0.0), shininess) * specular * (shininess + 8.0) / 25.0;
        col += (albedo * wrap + vec3(spec)) * atten * vec3(1.0, 0.97, 0.92);
    }
    vec3 ambient = mix(vec3(0.07, 0.06, 0.055), vec3(0.19, 0.19, 0.21), n.y * 0.5 + 0.5);
    col += albedo * ambient;
    col *= mix(0.25, 1.0, shadow);
    if (reflectAmount > 0.0) {
        float m = 1.0 - max(dot(n, v), 0.0);
        float m2 = m * m;
        float fresnel = reflectAmount + (1.0 - reflectAmount) * m2 * m2 * m;
        col = mix(col, Environment(reflect(-v, n)), fresnel * (uMaterial == 6 ? 0.6 : 0.35) * shadow);
    }
    // A gentle falloff into the dark hall far from the lights.
    col = col / (1.0 + col * 0.35);
    fragColor = vec4(Encode(col), 1.0);
}
)";

}  // namespace vellary::host::shaders

namespace vellary::host::shaders {

// One triangle over the whole target at the far plane, vScreen 0-1 across it: the dim hall
// behind the lane, and the edge smoothing pass over the lane's picture.
inline constexpr const char* kFullScreenVertex = R"(#version 300 es
out vec2 vScreen;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vScreen = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The dim hall behind the lane, drawn last at the far plane: darker overhead and faintly warm
// where the pin deck's light spills onto the back wall.
inline constexpr const char* kBackdropFragment = R"(#version 300 es
precision mediump float;
in vec2 vScreen;
uniform vec2 uGlow;  // where the pins' light sits on screen, 0-1
out vec4 fragColor;
void main() {
    vec3 top = vec3(0.010, 0.012, 0.022);
    vec3 low = vec3(0.045, 0.038, 0.045);
    vec3 col = mix(low, top, smoothstep(0.3, 1.0, vScreen.y));
    vec2 d = (vScreen - uGlow) * vec2(1.0, 1.8);
    // exp(-q) as (1 - q/16)^16, and the encoding from square roots: no library calls a pixel.
    float glow = max(1.0 - dot(d, d) * 22.0 / 16.0, 0.0);
    glow *= glow;
    glow *= glow;
    glow *= glow;
    col += vec3(0.07, 0.05, 0.045) * glow * glow;
    vec3 s1 = sqrt(col), s2 = sqrt(s1), s3 = sqrt(s2);
    fragColor = vec4(0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3, 1.0);
}
)";

}  // namespace vellary::host::shaders
