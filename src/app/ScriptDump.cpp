#include "app/ScriptDump.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameLoop.h"
#include "host/core/DiskFiles.h"
#include "host/headless/HeadlessBackend.h"
#include "host/ui/SceneFile.h"
#include "screens/AdSlots.h"

namespace vellary::app {

using nlohmann::json;

namespace {

// A saved value is a few bytes; a file larger than this is shown by its size.
constexpr std::uintmax_t kMostShownBytes = 4096;

// The length of the UTF-8 character at text[i], or 0 when the bytes there are not one (a stray
// continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF).
std::size_t Utf8Length(const std::string& text, std::size_t i) {
    // char may be signed, so bytes are compared as unsigned; otherwise those from 0x80 up could be
    // negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned least = 0, code = 0;
    // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms. The mask
    // keeps the lead's payload bits, and least is the smallest code that needs this length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, least = 0x800, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
    // is refused.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // The lead and continuation checks still let some bad sequences through: E0 80 80 decodes to
    // 0, below 0x800, and ED A0 80 decodes to the surrogate 0xD800.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

// Valid UTF-8 is returned unchanged, backslashes included. Otherwise each bad byte becomes \xNN
// and each backslash is doubled, so that a backslash already in the text cannot be taken for an
// escape: the bytes 61 FF 5C show as a\xFF\\.
std::string ShownText(const std::string& text) {
    bool utf8 = true;
    for (std::size_t i = 0; i < text.size() && utf8;) {
        const std::size_t n = Utf8Length(text, i);
        utf8 = n != 0;
        i += n;
    }
    if (utf8) return text;
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8Length(text, i);
        if (n == 0) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i]));
            shown += escaped;
            // Moves on by one byte only, so a valid character right after a bad byte is still
            // kept.
            ++i;
        } else if (text[i] == '\\') {
            shown += "\\\\";
            ++i;
        } else {
            shown.append(text, i, n);
            i += n;
        }
    }
    return shown;
}

// Applies ShownText to strings and object keys at every level, recursing once per level of
// nesting. Numbers, booleans and null pass through.
json ShownValue(const json& value) {
    if (value.is_string()) return ShownText(value.get<std::string>());
    if (value.is_array()) {
        json shown = json::array();
        for (const json& item : value)
            shown.push_back(ShownValue(item));
        return shown;
    }
    if (value.is_object()) {
        json shown = json::object();
        for (const auto& [key, item] : value.items())
            shown[ShownText(key)] = ShownValue(item);
        return shown;
    }
    return value;
}

json DataFiles(const std::string& directory) {
    json files = json::object();
    std::error_code ec;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        std::error_code entryError;
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(entryError) && !host::IsInterruptedWrite(name))
            paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        // At most one byte past the limit is read, however large the file has grown.
        std::ifstream in(path, std::ios::binary);
        std::string content(kMostShownBytes + 1, '\0');
        in.read(content.data(), static_cast<std::streamsize>(content.size()));
        content.resize(static_cast<std::size_t>(in.gcount()));
        const std::string name = path.filename().string();
        if (content.size() > kMostShownBytes) {
            std::error_code sizeError;
            files[ShownText(name)] = {{"size", std::filesystem::file_size(path, sizeError)}};
        } else {
            files[ShownText(name)] = ShownText(content);
        }
    }
    return files;
}

namespace {

// An empty slot is null. The unit, number and show count appear only when the advert is the
// offline kind; others show just whether they are loaded.
json Slot(const std::shared_ptr<host::InterstitialAd>& advert) {
    if (!advert) return nullptr;
    json j = {{"loaded", advert->IsLoaded()}};
    if (const auto* offline = dynamic_cast<const host::OfflineInterstitial*>(advert.get())) {
        j["unit"] = offline->AdUnitId();
        j["ad"] = offline->Number();
        j["shows"] = offline->ShowsAsked();
    }
    return j;
}

// A Java object is shown by its id alone, and a value of no type tested here becomes null.
json JavaValueJson(const host::JavaValue& v) {
    if (std::holds_alternative<bool>(v)) return std::get<bool>(v);
    if (std::holds_alternative<int>(v)) return std::get<int>(v);
    if (std::holds_alternative<std::string>(v)) return std::get<std::string>(v);
    if (std::holds_alternative<host::JavaObject>(v))
        return {{"object", std::get<host::JavaObject>(v).id}};
    return nullptr;
}

}  // namespace

json DumpState(const GameLoop& game, const host::HeadlessBackend& backend) {
    json d = DumpState(game);
    json sounds = json::array();
    for (const auto& s : backend.Sound().Events())
        sounds.push_back({{"frame", s.frame}, {"action", s.action}, {"clip", s.clip}});
    d["sounds"] = sounds;
    return d;
}

json DumpState(const GameLoop& game) {
    json d;
    d["screen"] = game.ScreenName();
    d["frame"] = game.FrameCount();
    d["time"] = host::CleanNumber(game.Time());
    d["quit"] = game.QuitRequested();

    // The same elements keyed by name (the first of a name), for short expect paths.
    const auto byName = [](const json& elements) {
        json named = json::object();
        for (const auto& el : elements)
            if (!el["name"].get<std::string>().empty() &&
                !named.contains(el["name"].get<std::string>()))
                named[el["name"].get<std::string>()] = el;
        return named;
    };
    const host::UiTree& ui = game.Ui();
    d["elements"] = ui.ToJson();
    d["named"] = byName(d["elements"]);
    // A screen pushed over the current one (a replay): its name and its elements by name.
    if (const host::UiTree* pushed = game.PushedUi()) {
        d["pushed"] = {{"screen", game.PushedName()}, {"named", byName(pushed->ToJson())}};
        // Its button under the focus ring, by name, while one is.
        if (const host::UiElement* focused = pushed->Get(pushed->Focused()))
            d["pushed"]["focus"] = focused->name;
    }
    // The button the gamepad's focus ring is on, by name, while one is.
    if (const host::UiElement* focused = ui.Get(ui.Focused())) d["focus"] = focused->name;

    // Where the camera stands (world units), as the renderer would place it this frame.
    const host::Vec3 camera = game.Physics().CameraPosition();
    d["camera"] = {host::CleanNumber(camera.x), host::CleanNumber(camera.y),
                   host::CleanNumber(camera.z)};
    d["sounds"] = json::array();  // only the headless host records them
    d["files"] = DataFiles(game.SystemServices().DataDirectory());

    // Only the slots a screen has filled: a screen that was never opened adds nothing.
    json slots = json::object();
    for (screens::AdSlot slot : screens::kAllAdSlots)
        if (const auto& advert = game.Context().Interstitial(slot))
            slots[screens::SlotScreen(slot)] = Slot(advert);
    d["statics"] = {{"InitialCheck", game.Context().InitialCheck}, {"interstitial", slots}};

    json ads = json::array();
    for (const auto& c : game.Advertising().Calls()) {
        json j = {{"call", c.call}};
        if (c.call == "initialize") j["appId"] = c.id;
        if (c.call != "initialize") {
            j["unit"] = c.id;
            j["ad"] = c.ad;
        }
        if (c.call == "show") j["loaded"] = c.loaded;
        ads.push_back(j);
    }
    d["ads"] = ads;

    json bridge = json::array();
    for (const auto& c : game.Bridge().Calls()) {
        json args = json::array();
        for (const auto& a : c.args)
            args.push_back(JavaValueJson(a));
        bridge.push_back({{"call", c.call},
                          {"class", c.className},
                          {"member", c.member},
                          {"object", c.object},
                          {"args", args}});
    }
    d["bridge"] = bridge;
    d["urls"] = game.SystemServices().OpenedUrls();

    const auto& system = game.SystemServices();
    d["system"] = {{"keepAwake", system.KeepingAwake()},
                   {"resolution", {system.Width(), system.Height()}},
                   {"fullScreen", system.FullScreen()},
                   {"backKeyIgnored", game.BackKeyIgnored()}};
    return d;
}

// Numbers match within one millionth of the larger magnitude, or within 0.000001 when both are
// below 1: 1000 matches 1000.0005, but 0 does not match 0.000002. Integers and floating-point
// numbers compare by value, so 1 equals 1.0.
bool SameValue(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::fabs(x - y) <= 1e-6 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // With equal sizes, finding each key of a in b is enough to show that b has no extra keys.
        if (a.size() != b.size()) return false;
        for (const auto& [key, v] : a.items())
            if (!b.contains(key) || !SameValue(v, b[key])) return false;
        return true;
    }
    // Strings, booleans, null and values of different types must match exactly; true is not a
    // number here, so it does not equal 1.
    return a == b;
}

}  // namespace vellary::app
