#pragma once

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

// The bridge off Android: there are no Java classes, so every object it hands out is null and
// every value empty; each request is recorded so tests can read what the game asked.
class RecordingJavaBridge : public JavaBridge {
  public:
    JavaObject NewObject(const std::string& className, const std::vector<JavaValue>& args) override;
    JavaValue CallStatic(const std::string& className, const std::string& method,
                         const std::vector<JavaValue>& args) override;
    JavaValue GetStatic(const std::string& className, const std::string& field) override;
    JavaValue Call(JavaObject object, const std::string& method,
                   const std::vector<JavaValue>& args) override;

    const std::vector<JavaCall>& Calls() const { return calls_; }

  private:
    std::vector<JavaCall> calls_;
};

}  // namespace vellary::host
