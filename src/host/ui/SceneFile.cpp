#include "host/ui/SceneFile.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "host/core/ElementIds.h"

namespace vellary::host {

using nlohmann::json;

namespace {

// Thrown inside the reader only; ReadSceneElements turns it into its error text.
struct SceneFault {
    // Holds the bare complaint; the catching reader puts the screen, and for elements the index
    // and a label, in front.
    std::string what;
};

// Works on an entry that is not an object as well, since contains() is then false and the index
// alone is given. The first key present as a string wins: element 3 with tag "play" and a text
// becomes: element 3 (tag "play").
std::string Describe(const json& raw, int index) {
    std::string who = "element " + std::to_string(index);
    for (const char* key : {"tag", "name", "handler", "text"})
        if (raw.contains(key) && raw[key].is_string()) {
            who += std::string(" (") + key + " \"" + raw[key].get<std::string>() + "\")";
            break;
        }
    return who;
}

// Whole numbers pass as well as fractions, but a quoted "12" does not. The value is narrowed to
// float.
float Number(const json& v, const char* field) {
    if (!v.is_number()) throw SceneFault{std::string("\"") + field + "\" must be a number"};
    return v.get<float>();
}

Vec2 Pair(const json& v, const char* field) {
    if (!v.is_array() || v.size() != 2)
        throw SceneFault{std::string("\"") + field + "\" must be [x, y]"};
    return {Number(v[0], field), Number(v[1], field)};
}

Vec3 Triple(const json& v, const char* field) {
    if (!v.is_array() || v.size() != 3)
        throw SceneFault{std::string("\"") + field + "\" must be [x, y, z]"};
    return {Number(v[0], field), Number(v[1], field), Number(v[2], field)};
}

// Alpha is optional and defaults to 1, opaque. The components are not clamped to any range.
Color Colour(const json& v, const char* field) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        throw SceneFault{std::string("\"") + field + "\" must be [r, g, b] or [r, g, b, a]"};
    Color c{Number(v[0], field), Number(v[1], field), Number(v[2], field), 1};
    if (v.size() == 4) c.a = Number(v[3], field);
    return c;
}

std::string Text(const json& v, const char* field) {
    if (!v.is_string()) throw SceneFault{std::string("\"") + field + "\" must be a string"};
    return v.get<std::string>();
}

// Only JSON true and false pass; 0, 1 and quoted words are refused rather than converted.
bool Flag(const json& v, const char* field) {
    if (!v.is_boolean()) throw SceneFault{std::string("\"") + field + "\" must be true or false"};
    return v.get<bool>();
}

UiKind KindOf(const std::string& kind) {
    // Static, so the table is built on the first call and shared by later ones.
    static const std::map<std::string, UiKind> kinds = {{"panel", UiKind::Panel},
                                                        {"image", UiKind::Image},
                                                        {"text", UiKind::Text},
                                                        {"button", UiKind::Button},
                                                        {"sound", UiKind::Sound}};
    const auto it = kinds.find(kind);
    if (it == kinds.end())
        throw SceneFault{"unknown kind \"" + kind + "\" (panel, image, text, button or sound)"};
    return it->second;
}

TextAlign AlignOf(const std::string& align) {
    if (align == "left") return TextAlign::Left;
    if (align == "center") return TextAlign::Center;
    if (align == "right") return TextAlign::Right;
    throw SceneFault{"unknown align \"" + align + "\" (left, center or right)"};
}

// The one list of accepted shape names. A new shape must be added here, or scenes that use it are
// refused.
const std::set<std::string>& Shapes() {
    static const std::set<std::string> shapes = {"plain", "arrow",  "gauge", "needle", "banner",
                                                 "star",  "circle", "level", "ring"};
    return shapes;
}

UiElement ReadElement(const json& raw, const HandlerTable& handlers, std::string& parentKey) {
    if (!raw.is_object()) throw SceneFault{"must be an object"};
    if (!raw.contains("kind")) throw SceneFault{"has no \"kind\""};
    UiElement el;
    el.kind = KindOf(Text(raw["kind"], "kind"));
    // Colours: a text's "color" is its text colour; everything else is filled with it.
    if (el.kind == UiKind::Text) el.color = kTextColor;
    for (const auto& [key, v] : raw.items()) {
        // The kind is read above; "_comment" and friends are notes for the reader.
        if (key == "kind" || key.rfind('_', 0) == 0)
            continue;
        else if (key == "tag")
            el.tag = Text(v, "tag");
        else if (key == "name")
            el.name = Text(v, "name");
        else if (key == "parent")
            parentKey = Text(v, "parent");
        else if (key == "pos")
            el.pos = Pair(v, "pos");
        else if (key == "size")
            el.size = Pair(v, "size");
        else if (key == "pivot")
            el.pivot = Pair(v, "pivot");
        else if (key == "color")
            el.color = Colour(v, "color");
        else if (key == "textColor")
            el.textColor = Colour(v, "textColor");
        else if (key == "text")
            el.text = Text(v, "text");
        else if (key == "font")
            el.font = Number(v, "font");
        else if (key == "bold")
            el.bold = Flag(v, "bold");
        else if (key == "align")
            el.align = AlignOf(Text(v, "align"));
        else if (key == "rotation")
            el.rotation = Number(v, "rotation");
        else if (key == "scale")
            el.scale = Number(v, "scale");
        else if (key == "shape") {
            el.shape = Text(v, "shape");
            if (!Shapes().count(el.shape)) throw SceneFault{"unknown shape \"" + el.shape + "\""};
        } else if (key == "radius")
            el.radius = Number(v, "radius");
        else if (key == "clip")
            el.clip = Text(v, "clip");
        else if (key == "loop")
            el.loop = Flag(v, "loop");
        else if (key == "volume")
            el.volume = Number(v, "volume");
        else if (key == "active")
            el.active = Flag(v, "active");
        else if (key == "modal")
            el.modal = Flag(v, "modal");
        else if (key == "default")
            el.isDefault = Flag(v, "default");
        else if (key == "handler")
            el.handler = Text(v, "handler");
        else
            throw SceneFault{"unknown field \"" + key + "\""};
    }
    if (!el.handler.empty()) {
        if (el.kind != UiKind::Button) throw SceneFault{"only a button may call a handler"};
        if (!handlers.count(el.handler))
            throw SceneFault{"calls handler \"" + el.handler +
                             "\", which the screen does not have"};
    }
    if (el.isDefault && el.kind != UiKind::Button)
        throw SceneFault{"only a button may be a dialog's default"};
    if (el.name.empty())
        el.name = el.kind == UiKind::Button && !el.handler.empty() ? el.handler : el.tag;
    return el;
}

// Parents before children, children right after their parent, otherwise file order.
void PlaceInDrawOrder(int index, const std::vector<std::vector<int>>& children,
                      std::vector<UiElement>& from, std::vector<UiElement>& to) {
    // Copies the element, so its id and parent must already be set. The recursion ends only
    // because parent loops were ruled out beforehand.
    to.push_back(from[index]);
    for (int child : children[index])
        PlaceInDrawOrder(child, children, from, to);
}

}  // namespace

bool ReadSceneElements(const json& scene, const HandlerTable& handlers,
                       const std::vector<std::string>& requiredTags, SceneElements& out,
                       std::string& error) {
    // Clears results of an earlier call. The element list is filled in the last step, so it stays
    // empty on failure.
    out = {};
    // Worked out before the object check so that even that error can name a screen.
    const std::string screen =
        scene.is_object() && scene.contains("screen") && scene["screen"].is_string()
            ? scene["screen"].get<std::string>()
            : std::string("(unnamed)");
    const std::string where = "scene " + screen + ": ";
    if (!scene.is_object()) {
        error = where + "the file must hold one object";
        return false;
    }
    out.screen = scene.contains("screen") ? screen : std::string();
    // A named object, so that the reference below binds to it or to the scene's own list without a
    // copy. A scene with no "elements" is an empty screen, but its required tags are still
    // checked.
    const json empty = json::array();
    const json& list = scene.contains("elements") ? scene["elements"] : empty;
    if (!list.is_array()) {
        error = where + "\"elements\" must be a list";
        return false;
    }

    std::vector<UiElement> read;
    std::vector<std::string> parentKeys;
    std::map<std::string, int> tags;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // Fresh for each element, so one without a parent cannot inherit the key of the one
        // before.
        std::string parentKey;
        try {
            read.push_back(ReadElement(list[i], handlers, parentKey));
        } catch (const SceneFault& fault) {
            error = where + Describe(list[i], i) + ": " + fault.what;
            return false;
        }
        const auto& tag = read.back().tag;
        // emplace keeps the first index when the tag is taken. If elements 2 and 5 share a tag, it
        // fails at 5 and the map still says 2 for the message. Elements without a tag are not
        // compared.
        if (!tag.empty() && !tags.emplace(tag, i).second) {
            error = where + Describe(list[i], i) + ": tag \"" + tag +
                    "\" is already used by element " + std::to_string(tags[tag]);
            return false;
        }
        // Kept in step with read: the same index means the same element in both.
        parentKeys.push_back(parentKey);
    }

    // Parents by name or tag, anywhere in the file.
    std::vector<int> parentOf(read.size(), -1);
    std::vector<std::vector<int>> children(read.size());
    std::vector<int> roots;
    for (int i = 0; i < static_cast<int>(read.size()); ++i) {
        if (parentKeys[i].empty()) {
            roots.push_back(i);
            continue;
        }
        // All tags are tried before any name, so a tag match wins even over a name earlier in the
        // file. Names may repeat; the first in file order is taken.
        int found = -1;
        for (int j = 0; j < static_cast<int>(read.size()) && found < 0; ++j)
            if (read[j].tag == parentKeys[i]) found = j;
        for (int j = 0; j < static_cast<int>(read.size()) && found < 0; ++j)
            if (read[j].name == parentKeys[i]) found = j;
        // An element that names itself is refused here, together with a key that matches nothing.
        if (found < 0 || found == i) {
            error = where + Describe(list[i], i) + ": parent \"" + parentKeys[i] +
                    "\" is no other element of the screen";
            return false;
        }
        parentOf[i] = found;
        children[found].push_back(i);
    }
    // Elements in a loop hang from no root, so without this check they would drop out of the
    // drawing order unnoticed. A loop-free chain among n elements has at most n - 1 steps up; with
    // 3 elements, the fourth step proves a loop.
    for (int i = 0; i < static_cast<int>(read.size()); ++i) {
        int steps = 0;
        for (int p = parentOf[i]; p >= 0; p = parentOf[p])
            if (++steps > static_cast<int>(read.size())) {
                error = where + Describe(list[i], i) + ": its parents form a loop";
                return false;
            }
    }

    // Makes a tag the screen depends on fail at load, with its name in the error, instead of at a
    // later lookup.
    for (const auto& tag : requiredTags)
        if (!tags.count(tag)) {
            error = where + "the screen looks up the tag \"" + tag + "\", but no element has it";
            return false;
        }

    // Ids are created only after every check has passed, so a refused scene uses none up.
    for (auto& el : read)
        el.id = NewElement();
    // A second pass, because a parent may stand after its child and needs its id first.
    for (int i = 0; i < static_cast<int>(read.size()); ++i)
        if (parentOf[i] >= 0) read[i].parent = read[parentOf[i]].id;
    // For a file holding A with parent B, then B, then C, the roots are B and C, and the output
    // runs B, A, C.
    for (int root : roots)
        PlaceInDrawOrder(root, children, read, out.elements);
    return true;
}

// Can be called apart from ReadSceneElements. On failure out may already hold the parts read
// before the fault, so the caller should use it only when this returns true.
bool ReadScreenLook(const json& scene, ScreenLook& out, std::string& error) {
    out = {};
    // Not an error here: the defaults stand, and ReadSceneElements is the one that reports such a
    // file.
    if (!scene.is_object()) return true;
    const std::string screen = scene.contains("screen") && scene["screen"].is_string()
                                   ? scene["screen"].get<std::string>()
                                   : std::string("(unnamed)");
    try {
        if (scene.contains("world")) {
            const std::string world = Text(scene["world"], "world");
            if (world != "Lane")
                throw SceneFault{"unknown world \"" + world + "\" (only \"Lane\")"};
            out.hasWorld = true;
        }
        if (scene.contains("camera")) {
            const json& cam = scene["camera"];
            if (!cam.is_object()) throw SceneFault{"\"camera\" must be an object"};
            if (cam.contains("position")) {
                out.cameraPosition = Triple(cam["position"], "position");
                // Set by a position alone, after it has been read without fault; a camera with
                // only "lookAt" or "fov" changes those values but leaves this unset.
                out.hasCamera = true;
            }
            if (cam.contains("lookAt")) out.cameraLookAt = Triple(cam["lookAt"], "lookAt");
            if (cam.contains("fov")) out.fov = Number(cam["fov"], "fov");
        }
        if (scene.contains("background"))
            out.background = Colour(scene["background"], "background");
    } catch (const SceneFault& fault) {
        error = "scene " + screen + ": " + fault.what;
        return false;
    }
    return true;
}

double CleanNumber(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
#else
    // A standard library without the floating-point to_chars (the browser build's): the fewest
    // significant digits that read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
#endif
    return std::strtod(buffer, nullptr);
}

namespace {

json Array(std::initializer_list<float> values) {
    json a = json::array();
    for (float v : values)
        a.push_back(CleanNumber(v));
    return a;
}

}  // namespace

// Writes the values as they stand after reading, so a name filled in from the handler or tag
// appears here. Colours always get four components, even if the scene gave three. The parent is
// not written, so the place in the tree has to come from elsewhere.
json ElementToJson(const UiElement& el) {
    json j;
    j["tag"] = el.tag;
    j["name"] = el.name;
    j["kind"] = KindName(el.kind);
    j["active"] = el.active;
    j["text"] = el.text;
    j["color"] = Array({el.color.r, el.color.g, el.color.b, el.color.a});
    j["textColor"] = Array({el.textColor.r, el.textColor.g, el.textColor.b, el.textColor.a});
    j["pos"] = Array({el.pos.x, el.pos.y});
    j["size"] = Array({el.size.x, el.size.y});
    j["pivot"] = Array({el.pivot.x, el.pivot.y});
    j["rotation"] = CleanNumber(el.rotation);
    j["scale"] = CleanNumber(el.scale);
    j["font"] = CleanNumber(el.font);
    j["bold"] = el.bold;
    j["align"] = AlignName(el.align);
    j["shape"] = el.shape;
    j["radius"] = CleanNumber(el.radius);
    j["clip"] = el.clip;
    j["handler"] = el.handler;
    return j;
}

}  // namespace vellary::host
