#include "host/core/DiskFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <system_error>

namespace vellary::host {

namespace {

// A write goes to NAME.tmp first.
constexpr std::string_view kTemporarySuffix = ".tmp";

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

// What a file that is there but not a regular file is, for messages.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

std::string NotRegular(const std::string& path, mode_t mode) {
    return path + ": " + KindOf(mode) + ", not a regular file";
}

std::string Failure(const std::string& path, int error) {
    return path + ": " + std::strerror(error);
}

// Opens without waiting (a FIFO with no one at its other end would block), then makes sure the
// name was a regular file. -1 with why set otherwise.
int OpenRegular(const std::string& path, int flags, std::string& why) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == ENXIO ? NotRegular(path, S_IFIFO) : Failure(path, errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = NotRegular(path, st.st_mode);
        ::close(fd);
        return -1;
    }
    // Reads and writes of a regular file wait as they always do.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string ReadNamedFile(const std::string& path, std::string& content) {
    std::string why;
    const int fd = OpenRegular(path, O_RDONLY, why);
    if (fd < 0) return why;
    content.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = Failure(path, errno);
            break;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return why;
}

std::string CheckOutputFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return NotRegular(path, st.st_mode);
        if (::access(path.c_str(), W_OK) != 0) return Failure(path, errno);
        return "";
    }
    if (errno != ENOENT) return Failure(path, errno);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) return Failure(path, errno);
    return "";
}

std::string WriteOutputFile(const std::string& path, std::string_view bytes) {
    std::string why = CheckOutputFile(path);
    if (!why.empty()) return why;
    const int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC, why);
    if (fd < 0) return why;
    int error = WriteAll(fd, bytes) ? 0 : errno;
    // A full disk on some file systems shows only when the data is flushed, or at the close.
    if (!error && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error) return "";
    ::unlink(path.c_str());
    return Failure(path, error);
}

bool DiskFiles::Exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool DiskFiles::Present(const std::string& path) const {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::optional<std::string> DiskFiles::ReadAllText(const std::string& path) const {
    std::string content;
    if (!ReadNamedFile(path, content).empty()) return std::nullopt;
    return content;
}

std::optional<std::string> DiskFiles::ReadAtMost(const std::string& path, std::size_t most) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::size_t>(st.st_size) > most)
        return std::nullopt;
    std::optional<std::string> text = ReadAllText(path);
    if (text && text->size() > most) return std::nullopt;
    return text;
}

bool DiskFiles::Fail(const std::string& path, int error) {
    lastFailure_ = Failure(path, error);
    return false;
}

bool DiskFiles::WriteAllText(const std::string& path, const std::string& text) {
    ++changes_;
    if (fault) {
        if (const int error = fault(path)) return Fail(path, error);
    }
    // A saved value's name that is a folder, a FIFO, a device or a link that leads nowhere is
    // never replaced.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (::stat(path.c_str(), &st) != 0) return Fail(path, errno);
        if (!S_ISREG(st.st_mode)) {
            lastFailure_ = NotRegular(path, st.st_mode);
            return false;
        }
    }
    // A stale temporary file (a killed write's, or a name planted there: a hard link to
    // another file, a symlink) is unlinked, never written through; the new one is made afresh.
    const std::string temp = path + std::string(kTemporarySuffix);
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return Fail(temp, errno);
    std::string why;
    const int fd = OpenRegular(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, why);
    if (fd < 0) {
        lastFailure_ = why;
        return false;
    }
    int error = WriteAll(fd, text) ? 0 : errno;
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && beforeRename && !beforeRename(temp)) return false;
    if (!error && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return Fail(path, error);
    }
    return SyncFolderOf(path) || Fail(path, errno);
}

bool DiskFiles::Remove(const std::string& path) {
    ++changes_;
    if (fault) {
        if (const int error = fault(path)) return Fail(path, error);
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(path, errno);
    return SyncFolderOf(path) || Fail(path, errno);
}

bool DiskFiles::Rename(const std::string& from, const std::string& to) {
    if (fault) {
        if (const int error = fault(to)) return Fail(to, error);
    }
    ++changes_;
    if (std::rename(from.c_str(), to.c_str()) != 0) return Fail(from, errno);
    return SyncFolderOf(to) || Fail(to, errno);
}

bool IsInterruptedWrite(const std::string& fileName) {
    return fileName.size() > kTemporarySuffix.size() && fileName.ends_with(kTemporarySuffix);
}

void RemoveInterruptedWrites(const std::string& directory) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        std::error_code entryError;
        // Whatever it is (a file, a link, a folder someone made), a temporary name is only
        // ever a write that did not finish: the link itself goes, never what it points at.
        if (IsInterruptedWrite(entry.path().filename().string()) &&
            entry.symlink_status(entryError).type() != std::filesystem::file_type::directory)
            std::filesystem::remove(entry.path(), entryError);
    }
}

std::string CheckDataFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Failure(path, ec ? ec.value() : errno);
    if (!S_ISDIR(st.st_mode))
        return path + " is " + (S_ISREG(st.st_mode) ? std::string("a file") : KindOf(st.st_mode)) +
               ", not a folder";
    // A folder the game cannot write in (read-only, another user's) keeps nothing.
    std::string probe = path + "/.vellary-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return Failure(path, errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

namespace {

// The folders this process holds, each locked once however many games in it ask (a game
// started afresh in the same process, a test's, is the same owner).
struct HeldFolder {
    int fd = -1;
    int holders = 0;
};
std::map<std::string, HeldFolder>& HeldFolders() {
    static std::map<std::string, HeldFolder> held;
    return held;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    Release();
}

std::string DataFolderLock::Take(const std::string& folder) {
    Release();
    std::error_code ec;
    const std::string key = std::filesystem::weakly_canonical(folder, ec).string();
    HeldFolder& held = HeldFolders()[key];
    if (held.holders == 0) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return Failure(folder, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? std::string(kFolderInUse) : Failure(folder, error);
        }
        held.fd = fd;
    }
    ++held.holders;
    key_ = key;
    return "";
}

void DataFolderLock::Release() {
    if (key_.empty()) return;
    auto it = HeldFolders().find(key_);
    if (it != HeldFolders().end() && --it->second.holders == 0) {
        ::close(it->second.fd);
        HeldFolders().erase(it);
    }
    key_.clear();
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    const std::filesystem::path inside =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    const std::filesystem::path root =
        std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    if (ec) return false;
    auto r = root.begin();
    auto i = inside.begin();
    for (; r != root.end() && !r->empty(); ++r, ++i)
        if (i == inside.end() || *i != *r) return false;
    return true;
}

bool EnsureDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

}  // namespace vellary::host
