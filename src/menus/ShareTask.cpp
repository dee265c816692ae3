#include "menus/ShareTask.h"

#include <stdexcept>

#include "host/BuildSettings.h"
#include "menus/Setting.h"

namespace vellary::menus {

bool ShareTask::MoveNext() {
    const int now = step;
    step = -1;
    if (now == 0) {
        // The chooser opens over a drawn frame, not in the middle of one.
        current = host::TaskWait::EndOfFrame;
        if (!disposing) step = 1;
        return true;
    }
    if (now == 1) {
        ShowChooser();
        step = -1;
    }
    return false;
}

void ShareTask::ShowChooser() {
    host::JavaBridge& java = owner.Java();
    intentClass = "android.content.Intent";
    intentObject = java.NewObject(intentClass, {});
    java.Call(intentObject, "setAction", {java.GetStatic(intentClass, "ACTION_SEND")});
    java.Call(intentObject, "setType", {std::string("text/plain")});
    java.Call(intentObject, "putExtra",
              {java.GetStatic(intentClass, "EXTRA_SUBJECT"), owner.subject});
    java.Call(intentObject, "putExtra", {java.GetStatic(intentClass, "EXTRA_TEXT"), owner.body});
    hostActivityClass = host::settings::kHostActivityClass;
    const host::JavaValue activity =
        java.GetStatic(hostActivityClass, host::settings::kHostActivityField);
    if (const auto* object = std::get_if<host::JavaObject>(&activity)) currentActivity = *object;
    const host::JavaValue chooser =
        java.CallStatic(intentClass, "createChooser", {intentObject, std::string("Share Via")});
    if (const auto* object = std::get_if<host::JavaObject>(&chooser)) jChooser = *object;
    // Off Android the chooser is a mail link; where nothing opens it the bridge answers false,
    // and the screen shows the text to send instead.
    const host::JavaValue started = java.Call(currentActivity, "startActivity", {jChooser});
    if (started == host::JavaValue(false)) owner.ShowShareText();
}

void ShareTask::Dispose() {
    disposing = true;
    step = -1;
}

void ShareTask::Reset() {
    throw std::logic_error("a share task cannot be started over");
}

}  // namespace vellary::menus
