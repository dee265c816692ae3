#include "host/core/RecordingJavaBridge.h"

#include "host/BuildSettings.h"

namespace vellary::host {

namespace {

constexpr const char* kIntent = "android.content.Intent";

const std::map<std::string, std::string>& IntentStatics() {
    static const std::map<std::string, std::string> statics = {
        {"ACTION_SEND", "android.intent.action.SEND"},
        {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
        {"EXTRA_TEXT", "android.intent.extra.TEXT"}};
    return statics;
}

// Null both when the argument is missing and when it holds another type, so callers need one test.
const std::string* TextArg(const std::vector<JavaValue>& args, std::size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

}  // namespace

std::string RecordingJavaBridge::UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned matters: as a negative char, a byte above 127 would make c >> 4 index before kHex.
    // Bytes are encoded one by one, so a space (0x20) becomes %20 and the UTF-8 pair C3 A9 becomes
    // %C3%A9.
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

JavaObject RecordingJavaBridge::NewObject(const std::string& className,
                                          const std::vector<JavaValue>& args) {
    calls_.push_back({"new", className, "", 0, args});
    if (className != kIntent) return {};
    const int id = nextObject_++;
    intents_[id] = {};
    return {id};
}

JavaValue RecordingJavaBridge::CallStatic(const std::string& className, const std::string& method,
                                          const std::vector<JavaValue>& args) {
    calls_.push_back({"callStatic", className, method, 0, args});
    if (className != kIntent || method != "createChooser" || args.empty()) return {};
    const auto* target = std::get_if<JavaObject>(&args[0]);
    if (!target || !intents_.count(target->id)) return {};
    const int id = nextObject_++;
    // Keeps the intent's id, not a copy, so extras put in after this call still reach the link.
    choosers_[id] = target->id;
    return JavaObject{id};
}

JavaValue RecordingJavaBridge::GetStatic(const std::string& className, const std::string& field) {
    calls_.push_back({"getStatic", className, field, 0, {}});
    if (className == kIntent) {
        const auto it = IntentStatics().find(field);
        if (it != IntentStatics().end()) return it->second;
        return {};
    }
    if (className == settings::kHostActivityClass && field == settings::kHostActivityField) {
        // The id is given on the first read and kept, so later reads name the same object.
        if (!activity_) activity_ = nextObject_++;
        return JavaObject{activity_};
    }
    return {};
}

JavaValue RecordingJavaBridge::Call(JavaObject object, const std::string& method,
                                    const std::vector<JavaValue>& args) {
    calls_.push_back({"call", "", method, object.id, args});
    if (const auto it = intents_.find(object.id); it != intents_.end()) {
        Intent& intent = it->second;
        const std::string* first = TextArg(args, 0);
        const std::string* second = TextArg(args, 1);
        if (method == "setAction" && first) intent.action = *first;
        if (method == "setType" && first) intent.type = *first;
        if (method == "putExtra" && first && second) intent.extras[*first] = *second;
        return object;  // Java's builders hand the intent back
    }
    if (object.id == activity_ && activity_ && method == "startActivity" && !args.empty()) {
        const auto* chooser = std::get_if<JavaObject>(&args[0]);
        if (!chooser || !choosers_.count(chooser->id)) return {};
        const Intent& intent = intents_.at(choosers_.at(chooser->id));
        if (intent.action != IntentStatics().at("ACTION_SEND")) return {};
        auto extra = [&](const char* name) {
            const auto e = intent.extras.find(IntentStatics().at(name));
            return e == intent.extras.end() ? std::string() : e->second;
        };
        if (share_) {
            if (!share_(extra("EXTRA_SUBJECT"), extra("EXTRA_TEXT"))) return false;
            return {};
        }
        // The desktop's share sheet: the mail program, with the subject and the text.
        if (openUrl_ && !openUrl_("mailto:?subject=" + UrlEncode(extra("EXTRA_SUBJECT")) +
                                  "&body=" + UrlEncode(extra("EXTRA_TEXT"))))
            return false;
    }
    return {};
}

}  // namespace vellary::host
