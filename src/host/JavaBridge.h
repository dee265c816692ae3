#pragma once

#include <string>
#include <variant>
#include <vector>

namespace vellary::host {

// A handle to an object on the Java side; 0 is null.
struct JavaObject {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const JavaObject&, const JavaObject&) = default;
};

using JavaValue = std::variant<std::monostate, bool, int, std::string, JavaObject>;

// Android classes and objects by name. Off Android the bridge records what it was asked and
// answers with null objects (the desktop's share action opens a mail link instead).
class JavaBridge {
  public:
    virtual ~JavaBridge() = default;
    virtual JavaObject NewObject(const std::string& className,
                                 const std::vector<JavaValue>& args) = 0;
    virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                                 const std::vector<JavaValue>& args) = 0;
    virtual JavaValue GetStatic(const std::string& className, const std::string& field) = 0;
    virtual JavaValue Call(JavaObject object, const std::string& method,
                           const std::vector<JavaValue>& args) = 0;
};

}  // namespace vellary::host
