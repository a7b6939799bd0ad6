#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace eng {
namespace {

// Reads errno at once, before anything else can overwrite it.
std::string errnoText(const std::string& step) {
    return step + " failed: " + std::error_code(errno, std::generic_category()).message();
}

// A new file at `path`: never through a link, never an existing file. Whatever holds the name
// (a leftover of a crash, or a link planted there) is unlinked, which leaves its target alone.
int createFresh(const std::string& path) {
    for (int attempt = 0;; ++attempt) {
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST || attempt == 2) return fd;
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    }
}

std::string writeAll(int fd, std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        const ssize_t n = ::write(fd, text.data() + offset, text.size() - offset);
        if (n > 0) {
            offset += static_cast<std::size_t>(n);
        } else if (n == 0) {
            return "write made no progress";
        } else if (errno != EINTR) {
            return errnoText("write");
        }
    }
    return {};
}

// Makes a rename in `folder` survive a power cut.
std::string syncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errnoText("opening folder " + folder);
    std::string problem;
    // EINVAL: a file system that cannot sync folders; the rename is done anyway.
    if (::fsync(dir) != 0 && errno != EINVAL) problem = errnoText("fsync of folder " + folder);
    ::close(dir);
    return problem;
}

}  // namespace

std::filesystem::path AtomicFile::temporaryFor(const std::filesystem::path& path) {
    return path.string() + ".tmp";
}

std::string AtomicFile::write(const std::filesystem::path& path, std::string_view text,
                              const std::function<void()>& beforeReplace) {
    const std::string temp = temporaryFor(path).string();
    const int fd = createFresh(temp);
    if (fd < 0) return errnoText("creating " + temp);

    std::string problem = writeAll(fd, text);
    if (problem.empty() && ::fsync(fd) != 0) problem = errnoText("fsync");
    // Linux closes the descriptor even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR && problem.empty()) problem = errnoText("close");
    if (problem.empty() && beforeReplace) beforeReplace();
    if (problem.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
        problem = errnoText("rename");
    }
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return problem;
    }
    return syncFolder(path.has_parent_path() ? path.parent_path().string() : ".");
}

}  // namespace eng
