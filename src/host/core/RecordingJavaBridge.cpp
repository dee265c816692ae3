#include "host/core/RecordingJavaBridge.h"

namespace vellary::host {

JavaObject RecordingJavaBridge::NewObject(const std::string& className,
                                          const std::vector<JavaValue>& args) {
    calls_.push_back({"new", className, "", 0, args});
    return {};
}

JavaValue RecordingJavaBridge::CallStatic(const std::string& className, const std::string& method,
                                          const std::vector<JavaValue>& args) {
    calls_.push_back({"callStatic", className, method, 0, args});
    return {};
}

JavaValue RecordingJavaBridge::GetStatic(const std::string& className, const std::string& field) {
    calls_.push_back({"getStatic", className, field, 0, {}});
    return {};
}

JavaValue RecordingJavaBridge::Call(JavaObject object, const std::string& method,
                                    const std::vector<JavaValue>& args) {
    calls_.push_back({"call", "", method, object.id, args});
    return {};
}

}  // namespace vellary::host
