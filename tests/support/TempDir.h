#pragma once

#include <string>

namespace vellary::testsupport {

// A fresh private directory under the system's temporary folder (mkdtemp), removed with
// everything in it when the object goes. Tests that write saved files or content use one each,
// so parallel runs never share a folder.
class TempDir {
  public:
    explicit TempDir(const std::string& tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Path() joined with a relative name ("data", "scenes/Lane.json").
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace vellary::testsupport
