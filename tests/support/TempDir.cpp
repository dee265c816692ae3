/*
 * Makes a uniquely named directory in the constructor and deletes it in the destructor.
 */
#include "TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace vellary::testsupport {

TempDir::TempDir(const std::string& tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("vellary-" + tag + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place, so pattern then holds the real path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace vellary::testsupport
