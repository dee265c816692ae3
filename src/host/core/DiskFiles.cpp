#include "host/core/DiskFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace vellary::host {

namespace {

// A write goes to NAME.tmp first; the game's values are all NAME.txt.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kValueSuffix = ".txt.tmp";

// A rename or a removal lives in the folder: until the folder is on disk too, a power loss can
// bring back the old name. A file system that cannot sync a folder has nothing more to do.
bool SyncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dir =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return true;
    const bool synced = ::fsync(dir) == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(dir);
    return synced;
}

}  // namespace

bool DiskFiles::Exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> DiskFiles::ReadAllText(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return content.str();
}

bool DiskFiles::WriteAllText(const std::string& path, const std::string& text) {
    const std::string temp = path + std::string(kTemporarySuffix);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* data = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && beforeRename && !beforeRename(temp)) return false;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return SyncFolderOf(path);
}

bool DiskFiles::Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
    return SyncFolderOf(path);
}

bool IsInterruptedWrite(const std::string& fileName) {
    return fileName.size() > kValueSuffix.size() &&
           fileName.compare(fileName.size() - kValueSuffix.size(), kValueSuffix.size(),
                            kValueSuffix) == 0;
}

void RemoveInterruptedWrites(const std::string& directory) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        std::error_code entryError;
        if (entry.is_regular_file(entryError) &&
            IsInterruptedWrite(entry.path().filename().string()))
            std::filesystem::remove(entry.path(), entryError);
    }
}

bool EnsureDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

}  // namespace vellary::host
