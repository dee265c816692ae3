#include "app/ScriptDump.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "host/headless/HeadlessBackend.h"
#include "host/ui/SceneFile.h"
#include "kit/AdSlots.h"
#include "menus/MainMenu.h"

namespace vellary::app {

using nlohmann::json;

namespace {

json DataFiles(const std::string& directory) {
    json files = json::object();
    std::error_code ec;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.is_regular_file(ec)) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        files[path.filename().string()] = content.str();
    }
    return files;
}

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

json JavaValueJson(const host::JavaValue& v) {
    if (std::holds_alternative<bool>(v)) return std::get<bool>(v);
    if (std::holds_alternative<int>(v)) return std::get<int>(v);
    if (std::holds_alternative<std::string>(v)) return std::get<std::string>(v);
    if (std::holds_alternative<host::JavaObject>(v))
        return {{"object", std::get<host::JavaObject>(v).id}};
    return nullptr;
}

}  // namespace

json DumpState(const Game& game, const host::HeadlessBackend& backend) {
    json d;
    d["screen"] = game.ScreenName();
    d["frame"] = game.FrameCount();
    d["time"] = host::CleanNumber(game.Time());
    d["quit"] = game.QuitRequested();

    const host::UiTree& ui = game.Ui();
    d["elements"] = ui.ToJson();
    // The same elements keyed by name (the first of a name), for short expect paths.
    json named = json::object();
    for (const auto& el : d["elements"])
        if (!el["name"].get<std::string>().empty() &&
            !named.contains(el["name"].get<std::string>()))
            named[el["name"].get<std::string>()] = el;
    d["named"] = named;

    json sounds = json::array();
    for (const auto& s : backend.Sound().Events())
        sounds.push_back({{"frame", s.frame}, {"action", s.action}, {"clip", s.clip}});
    d["sounds"] = sounds;

    d["files"] = DataFiles(game.SystemServices().DataDirectory());

    json slots = json::object();
    for (kit::AdSlot slot : kit::kAllAdSlots)
        slots[kit::SlotScreen(slot)] = Slot(kit::Interstitial(slot));
    d["statics"] = {{"InitialCheck", menus::MainMenu::InitialCheck}, {"interstitial", slots}};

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
        if (a.size() != b.size()) return false;
        for (const auto& [key, v] : a.items())
            if (!b.contains(key) || !SameValue(v, b[key])) return false;
        return true;
    }
    return a == b;
}

}  // namespace vellary::app
