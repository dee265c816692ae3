#include "host/sdl/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>

extern char** environ;

namespace vellary::host {

UrlOpener::~UrlOpener() {
    // An opener still running goes on by itself; it is only no longer waited for.
    for (const Running& r : running_)
        waitpid(r.pid, nullptr, WNOHANG);
}

bool UrlOpener::Open(const std::string& url) {
    std::string program = program_, address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        std::fprintf(stderr, "vellary: cannot start %s (%s)\n", program_.c_str(),
                     std::strerror(error));
        return false;
    }
    running_.push_back({pid, url, std::chrono::steady_clock::now()});
    return true;
}

std::vector<std::string> UrlOpener::TakeFailed() {
    std::vector<std::string> failed;
    const auto now = std::chrono::steady_clock::now();
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        const pid_t done = waitpid(it->pid, &status, WNOHANG);
        const bool watched = now - it->started < kPatience;
        if (done == 0) {
            ++it;
            continue;
        }
        // Ended (or no longer ours to wait for): a failure counts while it was still watched.
        const bool ok = done == it->pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok && watched) {
            std::fprintf(stderr, "vellary: %s could not open %s\n", program_.c_str(),
                         it->url.c_str());
            failed.push_back(it->url);
        }
        it = running_.erase(it);
    }
    return failed;
}

}  // namespace vellary::host
