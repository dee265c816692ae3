#include "app/Transcript.h"

#include <cinttypes>
#include <cstdio>
#include <set>
#include <vector>

#include "app/GameLoop.h"
#include "app/ScriptDump.h"
#include "host/headless/HeadlessBackend.h"
#include "lane/LaneDef.h"
#include "modes/PlayScreen.h"
#include "modes/SavedGameText.h"

namespace vellary::app {

using nlohmann::json;

namespace {

// A value as a line shows it: bare when it is one plain word, else as a JSON string.
std::string Shown(const json& value) {
    if (!value.is_string()) return value.dump();
    const std::string text = value.get<std::string>();
    bool plain = !text.empty();
    for (const char c : text)
        plain = plain && c > ' ' && c < 0x7F && c != '"' && c != '\\' && c != '|';
    return plain ? text : value.dump();
}

// A file Name<digit>.txt, split into its stem and digit; false for any other name.
bool Numbered(const std::string& name, std::string& stem, int& digit) {
    constexpr std::size_t kSuffix = 4;  // ".txt"
    if (name.size() < kSuffix + 2 || name.compare(name.size() - kSuffix, kSuffix, ".txt") != 0)
        return false;
    const char d = name[name.size() - kSuffix - 1];
    if (d < '0' || d > '9') return false;
    stem = name.substr(0, name.size() - kSuffix - 1);
    digit = d - '0';
    return true;
}

// The changed files as "name=value" entries, with a run Name0..Name9 of one-character values
// (the pins of a rack) written as one entry of ten characters.
std::string Entries(const json& changed, const json& all) {
    std::set<std::string> folded;
    std::string line;
    for (const auto& [name, value] : changed.items()) {
        if (folded.count(name)) continue;
        std::string stem;
        int digit = 0;
        if (Numbered(name, stem, digit) && digit == 0 && !all.contains(stem + "10.txt")) {
            std::string run;
            for (int k = 0; k < lane::kPinCount; ++k) {
                const std::string each = stem + std::to_string(k) + ".txt";
                const json* v = changed.contains(each) ? &changed[each] : nullptr;
                if (!v || !v->is_string() || v->get<std::string>().size() != 1) break;
                run += v->get<std::string>();
            }
            if (run.size() == static_cast<std::size_t>(lane::kPinCount) && Shown(run) == run) {
                for (int k = 0; k < lane::kPinCount; ++k)
                    folded.insert(stem + std::to_string(k) + ".txt");
                line += " " + stem;
                line += "0..9.txt=" + run;
                continue;
            }
        }
        line += " " + name + "=" + Shown(value);
    }
    return line;
}

// The top bar's running score: "Score" on the single player's screen, "Score1", "Score2" ... on
// a match's.
bool IsScoreText(const std::string& tag) {
    if (tag.rfind("Score", 0) != 0) return false;
    for (std::size_t i = 5; i < tag.size(); ++i)
        if (tag[i] < '0' || tag[i] > '9') return false;
    return true;
}

// What most elements have: the screen's lines leave these out where an element has them.
const json kUsualElement = {{"active", true},      {"align", "center"},
                            {"bold", false},       {"clip", ""},
                            {"handler", ""},       {"parent", nullptr},
                            {"pivot", {0.5, 0.5}}, {"radius", 0.0},
                            {"rotation", 0.0},     {"scale", 1.0},
                            {"shape", "plain"},    {"shown", true},
                            {"tag", ""},           {"text", ""},
                            {"font", 32.0},        {"textColor", {0.96, 0.97, 0.98, 1.0}}};

// The roll index of a tenth frame's first ball.
constexpr std::int32_t kTenthFirst = 18;

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

}  // namespace

void Transcript::Frame(GameLoop& game, const host::HeadlessBackend& backend) {
    frame_ = game.FrameCount();
    if (game.ScreenName() != screen_) {
        screen_ = game.ScreenName();
        Line("screen " + screen_);
    }
    if (game.PushedName() != pushed_) {
        Line(game.PushedName().empty() ? "popped " + pushed_ : "pushed " + game.PushedName());
        pushed_ = game.PushedName();
    }

    // A ball: the play screen's throw has counted one more roll since the last frame.
    std::string ball;
    if (const auto* play = dynamic_cast<const modes::PlayScreen*>(game.Controller())) {
        const lane::ThrowController& thrown = play->Throw();
        if (play != thrower_) {
            thrower_ = play;
            rolls_ = 0;
        }
        if (thrown.RollsCounted != rolls_ && thrown.LastRoll) {
            rolls_ = thrown.RollsCounted;
            const lane::RollRecord& roll = *thrown.LastRoll;
            std::string standing;
            for (const bool up : roll.standing)
                standing += up ? '1' : '0';
            // A player's tenth-frame balls come one after another, so the last first ball of
            // a tenth frame seen is this player's.
            if (roll.GameRound == kTenthFirst) tenthStrike_ = standing == std::string(10, '0');
            std::string score;
            for (const host::UiElement& el : game.Ui().Elements())
                if (IsScoreText(el.tag)) score += (score.empty() ? "" : "/") + Shown(el.text);
            ball = "ball " + modes::FrameAndRoll(roll.GameRound, tenthStrike_) + ": standing " +
                   standing + " score " + score + " hash " + Hex(worldBefore_);
        }
    } else {
        thrower_ = nullptr;
    }
    worldBefore_ = game.Physics().StateHash();
    const std::string files = FilesChanged(game);
    if (!ball.empty())
        Line(ball + (files.empty() ? "" : " |" + files));
    else if (!files.empty())
        Line("files |" + files);
    Sounds(backend);
}

void Transcript::Line(const std::string& text) {
    out_ << "+" << frame_ - stamped_ << " " << text << "\n";
    stamped_ = frame_;
}

std::string Transcript::FilesChanged(const GameLoop& game) {
    if (game.FileChanges() == fileChanges_) return "";
    fileChanges_ = game.FileChanges();
    const json now = DataFiles(game.SystemServices().DataDirectory());
    json changed = json::object();
    for (const auto& [name, value] : now.items())
        if (!files_.contains(name) || files_[name] != value) changed[name] = value;
    std::string line = Entries(changed, now);
    for (const auto& [name, value] : files_.items())
        if (!now.contains(name)) line += " " + name + " removed";
    files_ = now;
    return line;
}

void Transcript::Sounds(const host::HeadlessBackend& backend) {
    const auto& events = backend.Sound().Events();
    std::string heard;
    for (; soundsSeen_ < events.size(); ++soundsSeen_) {
        const host::SoundEvent& s = events[soundsSeen_];
        if (s.action != "play") {
            const bool mute = s.action == "mute";
            const auto known = muted_.find(s.clip);
            // Sources start unmuted: an unmute of one never muted changes nothing heard.
            const bool was = known != muted_.end() && known->second;
            muted_[s.clip] = mute;
            if (was == mute) continue;
        }
        heard += (heard.empty() ? "" : ", ") + s.action + " " + s.clip;
    }
    if (!heard.empty()) Line("sound " + heard);
}

void Transcript::Screen(const GameLoop& game, const host::HeadlessBackend& backend,
                        const std::string& why) {
    const json d = DumpState(game, backend);
    out_ << "== " << why << ": screen " << d["screen"].get<std::string>() << ", frame "
         << d["frame"].dump() << ", time " << d["time"].dump() << ", quit " << d["quit"].dump()
         << "\n";
    const auto elements = [this](const json& list, const std::string& indent) {
        for (json el : list) {
            out_ << indent << "element " << Shown(el["name"]) << " "
                 << el["kind"].get<std::string>();
            for (const char* key : {"name", "kind"})
                el.erase(key);
            for (const auto& [key, value] : kUsualElement.items())
                if (el.contains(key) && el[key] == value) el.erase(key);
            out_ << " " << el.dump() << "\n";
        }
    };
    elements(d["elements"], "");
    if (const host::UiTree* pushed = game.PushedUi()) {
        out_ << "pushed " << game.PushedName() << "\n";
        elements(pushed->ToJson(), "  ");
    }
    if (d.contains("focus")) out_ << "focus " << d["focus"].get<std::string>() << "\n";
    for (const auto& [name, value] : d["files"].items())
        out_ << "file " << name << "=" << Shown(value) << "\n";
    out_ << "statics " << d["statics"].dump() << "\n";
    for (const char* list : {"ads", "bridge", "urls"})
        for (const json& item : d[list])
            out_ << list << " " << item.dump() << "\n";
    out_ << "system " << d["system"].dump() << "\n";
}

}  // namespace vellary::app
