#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/JavaBridge.h"

namespace vellary::host {

// One request made of the java bridge.
struct JavaCall {
    std::string call;  // "new", "callStatic", "getStatic", "call"
    std::string className;
    std::string member;  // method or field; "" for new
    int object = 0;      // the object called (call)
    std::vector<JavaValue> args;
};

// The bridge off Android. There are no Java classes, so it knows only what the game's share
// action needs, and realises that the desktop's way:
//   - "android.content.Intent": new objects, the static texts ACTION_SEND, EXTRA_SUBJECT and
//     EXTRA_TEXT (with Android's own values), setAction, setType, putExtra, createChooser;
//   - the host activity (settings::kHostActivityClass, field kHostActivityField), whose
//     startActivity of a chooser around a "send" intent opens a mail link
//     "mailto:?subject=...&body=..." with the subject and text URL-encoded, and answers false
//     when nothing could open it (on Android the call answers nothing).
// Everything else answers null or empty. Every request is recorded, so tests can read what the
// game asked and in which order.
class RecordingJavaBridge : public JavaBridge {
  public:
    // True when the address was opened.
    using OpenUrl = std::function<bool(const std::string&)>;
    explicit RecordingJavaBridge(OpenUrl openUrl = {}) : openUrl_(std::move(openUrl)) {}
    void SetOpenUrl(OpenUrl openUrl) { openUrl_ = std::move(openUrl); }
    // Where the platform has a share sheet of its own (the browser's), the chooser opens it with
    // the subject and the text instead of the mail link; false when it has none there.
    using Share = std::function<bool(const std::string& subject, const std::string& text)>;
    void SetShare(Share share) { share_ = std::move(share); }

    JavaObject NewObject(const std::string& className, const std::vector<JavaValue>& args) override;
    JavaValue CallStatic(const std::string& className, const std::string& method,
                         const std::vector<JavaValue>& args) override;
    JavaValue GetStatic(const std::string& className, const std::string& field) override;
    JavaValue Call(JavaObject object, const std::string& method,
                   const std::vector<JavaValue>& args) override;

    const std::vector<JavaCall>& Calls() const { return calls_; }

    // Percent-encoding for a URL's query: everything but letters, digits and "-_.~".
    static std::string UrlEncode(const std::string& text);

  private:
    struct Intent {
        std::string action, type;
        std::map<std::string, std::string> extras;
    };

    OpenUrl openUrl_;
    Share share_;
    std::vector<JavaCall> calls_;
    int nextObject_ = 1;
    int activity_ = 0;               // the host activity, once it has been read
    std::map<int, Intent> intents_;  // by object
    std::map<int, int> choosers_;    // chooser object -> the intent it wraps
};

}  // namespace vellary::host
