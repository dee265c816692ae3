#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace vellary::host {

// Opens addresses through the desktop's opener program (xdg-open), one process an address, and
// watches each: an opener that is missing, cannot start, or ends with a failure (its exit codes
// 3 and 4 when no browser is found or the browser refuses) has not opened the address, and the
// game is told so, so that it can show the address instead. An opener still running after
// kPatience has handed the address on (a browser it started and waits for): it is no longer
// watched, only reaped when it ends.
class UrlOpener {
  public:
    // program: found on the PATH, or a path to it.
    explicit UrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // False when the opener cannot be started at all.
    bool Open(const std::string& url);
    // The addresses whose opener ended in failure since the last call, each once.
    std::vector<std::string> TakeFailed();

    static constexpr std::chrono::seconds kPatience{15};

  private:
    struct Running {
        pid_t pid;
        std::string url;
        std::chrono::steady_clock::time_point started;
    };
    std::string program_;
    std::vector<Running> running_;
};

}  // namespace vellary::host
