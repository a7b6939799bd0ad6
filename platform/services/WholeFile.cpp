#include "platform/services/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/services/Log.h"

namespace eng {
namespace {

std::string errnoText(const std::string& step) {
    return step + " failed: " + std::error_code(errno, std::generic_category()).message();
}

// Why a file of this type is not read, or empty for a regular file.
std::string notRegular(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "it is a folder, not a regular file";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

std::string overLimit(std::uintmax_t limit) {
    return "it is larger than the limit of " + std::to_string(limit) + " bytes";
}

// Reads to the end, but never more than `limit` bytes: the file may grow while it is read
// (and some report no size at all).
std::string readAll(int fd, std::uintmax_t limit, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return {};
        if (n < 0) {
            if (errno == EINTR) continue;
            return errnoText("read");
        }
        if (static_cast<std::uintmax_t>(n) > limit - bytes.size()) return overLimit(limit);
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

WholeFile::Result WholeFile::load(const std::filesystem::path& file, std::uintmax_t limit) {
    Result r;
    // Non-blocking: opening a FIFO would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return r;
        r.outcome = Outcome::Refused;
        r.problem = errnoText("open");
        return r;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        r.problem = errnoText("fstat");
    } else if (r.problem = notRegular(info.st_mode); r.problem.empty()) {
        if (static_cast<std::uintmax_t>(info.st_size) > limit) {
            r.problem = overLimit(limit);
        } else {
            r.bytes.reserve(static_cast<std::size_t>(info.st_size));
            r.problem = readAll(fd, limit, r.bytes);
        }
    }
    ::close(fd);
    r.outcome = r.problem.empty() ? Outcome::Read : Outcome::Refused;
    if (!r.problem.empty()) r.bytes.clear();
    return r;
}

std::optional<std::string> WholeFile::read(const std::filesystem::path& file,
                                           std::uintmax_t limit) {
    Result r = load(file, limit);
    if (r.outcome == Outcome::Refused) Log::error(file.string() + " is not read: " + r.problem);
    if (r.outcome != Outcome::Read) return std::nullopt;
    return std::move(r.bytes);
}

}  // namespace eng
