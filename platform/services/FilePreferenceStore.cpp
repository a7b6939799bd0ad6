#include "platform/services/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/services/AtomicFile.h"
#include "platform/services/JsonText.h"
#include "platform/services/Log.h"
#include "platform/services/WholeFile.h"

namespace eng {
namespace {

// Long enough to merge a burst of changes into one write, short enough that a crash soon
// after a change still finds it on disk.
constexpr auto kMergeDelay = std::chrono::milliseconds(20);

// Reads errno at once, before anything else can overwrite it.
std::string errnoText(const std::string& step) {
    return step + " failed: " + std::error_code(errno, std::generic_category()).message();
}

std::string localStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Only a name that is there counts: an unreadable folder must not look full of names.
bool pathExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Fills values from text; returns what is wrong with it, or an empty string.
std::string parseValues(const std::string& text, std::map<std::string, std::string>& values) {
    std::string problem;
    const Json doc = JsonText::parse(text, &problem);
    if (doc.is_discarded()) return problem;
    if (!doc.is_object()) return "not a JSON object";
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) return "value of \"" + key + "\" is not a string";
        values[key] = value.get<std::string>();
    }
    return {};
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path path, Writing writing,
                                         std::function<void()> written)
    : path_(std::move(path)),
      backupPath_(path_.string() + ".bak"),
      writing_(writing),
      written_(std::move(written)) {
    const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        folderProblem_ = "cannot create " + folder.string() + ": " + ec.message();
    } else if (!std::filesystem::is_directory(folder, ec)) {
        folderProblem_ = folder.string() + " is not a folder";
    } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        folderProblem_ = errnoText("access to " + folder.string());
    }
    if (folderProblem_.empty()) load();
}

FilePreferenceStore::~FilePreferenceStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // A restored backup not yet written back still goes to disk.
        if (changeCount_ != doneCount_) startWriter();
    }
    wakeWriter_.notify_one();
    // The writer drains what is pending before it returns.
    if (writer_.joinable()) writer_.join();
}

void FilePreferenceStore::load() {
    // A FIFO, a device or an oversized file counts as unreadable: set aside like a damaged one.
    WholeFile::Result read = WholeFile::load(path_, WholeFile::kTextLimit);
    std::string problem = read.problem;
    switch (read.outcome) {
        case WholeFile::Outcome::Missing:
            // A crash or a failed start may have left the backup alone.
            if (pathExists(backupPath_.string()) && restoreBackup()) ++changeCount_;
            return;
        case WholeFile::Outcome::Refused:
            break;
        case WholeFile::Outcome::Read:
            problem = parseValues(read.bytes, values_);
            if (problem.empty()) return;
            break;
    }
    values_.clear();

    // Keep the bad file for a person to look at; never overwrite an earlier one.
    const std::string base = path_.string() + ".unreadable-" + localStamp();
    std::string aside = base;
    for (int n = 2; pathExists(aside); ++n) aside = base + "-" + std::to_string(n);
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
        Log::error("Preferences file " + path_.string() + " is unreadable (" + problem +
                   "); moved it to " + aside + " and starting with empty preferences");
    } else {
        Log::error("Preferences file " + path_.string() + " is unreadable (" + problem +
                   ") and could not be moved to " + aside + " (" + errnoText("rename") +
                   "); starting with empty preferences");
    }
    // The main file is written again soon from what the backup held.
    if (restoreBackup()) ++changeCount_;
}

bool FilePreferenceStore::restoreBackup() {
    const WholeFile::Result read = WholeFile::load(backupPath_, WholeFile::kTextLimit);
    if (read.outcome != WholeFile::Outcome::Read) return false;
    std::map<std::string, std::string> values;
    const std::string problem = parseValues(read.bytes, values);
    if (!problem.empty()) {
        Log::error("Preferences backup " + backupPath_.string() + " is unreadable too (" + problem +
                   ")");
        return false;
    }
    values_ = std::move(values);
    Log::info("Preferences restored from the backup " + backupPath_.string());
    return true;
}

// The file about to be replaced was read back or written whole, so it is good: a hard link
// under a temporary name, renamed over the backup, keeps it without copying.
void FilePreferenceStore::keepBackup() const {
    const std::string staged = backupPath_.string() + ".tmp";
    ::unlink(staged.c_str());
    if (::link(path_.c_str(), staged.c_str()) != 0) return;  // no file yet
    // When the backup already is this file (a kill after the last link), rename does nothing
    // and leaves the staged name: it goes in every case.
    ::rename(staged.c_str(), backupPath_.c_str());
    ::unlink(staged.c_str());
}

bool FilePreferenceStore::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) > 0;
}

std::string FilePreferenceStore::get(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void FilePreferenceStore::set(const std::string& key, const std::string& value) {
    setMany({{key, value}});
}

void FilePreferenceStore::replace(const std::string& key, std::string& value) {
    {
        std::lock_guard lock(mutex_);
        auto [it, inserted] = values_.try_emplace(key);
        const bool changed = inserted || it->second != value;
        if (changed) it->second.swap(value);
        // Setting what is already there is free, unless the disk is behind after a failure.
        if (!changed && !writeFailed_) return;
        ++changeCount_;
    }
    changed();
}

void FilePreferenceStore::setMany(const std::vector<std::pair<std::string, std::string>>& entries) {
    {
        std::lock_guard lock(mutex_);
        bool changed = false;
        for (const auto& [key, value] : entries) {
            auto [it, inserted] = values_.try_emplace(key, value);
            if (inserted) {
                changed = true;
            } else if (it->second != value) {
                it->second = value;
                changed = true;
            }
        }
        // Setting what is already there is free, unless the disk is behind after a failure.
        if (!changed && !writeFailed_) return;
        ++changeCount_;
    }
    changed();
}

void FilePreferenceStore::remove(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        if (values_.erase(key) == 0 && !writeFailed_) return;
        ++changeCount_;
    }
    changed();
}

void FilePreferenceStore::removeAll() {
    {
        std::lock_guard lock(mutex_);
        values_.clear();
        ++changeCount_;
    }
    changed();
}

void FilePreferenceStore::replaceAll(const std::map<std::string, std::string>& values) {
    {
        std::lock_guard lock(mutex_);
        values_ = values;
        ++changeCount_;
    }
    changed();
}

std::map<std::string, std::string> FilePreferenceStore::values() const {
    std::lock_guard lock(mutex_);
    return values_;
}

void FilePreferenceStore::changed() {
    std::unique_lock lock(mutex_);
    if (writing_ == Writing::Background) {
        startWriter();
        lock.unlock();
        wakeWriter_.notify_one();
        return;
    }
    writeInline(lock);
}

void FilePreferenceStore::startWriter() {
    if (writing_ == Writing::Background && !writer_.joinable()) {
        writer_ = std::thread([this] { writerLoop(); });
    }
}

void FilePreferenceStore::writeInline(std::unique_lock<std::mutex>& lock) {
    writeNow(lock);
    lock.unlock();
    if (written_) written_();
}

bool FilePreferenceStore::flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = changeCount_;
    if (doneCount_ >= target) return !writeFailed_;
    if (writing_ == Writing::Inline) {
        writeInline(lock);
        return !writeFailed_;
    }
    ++flushWaiters_;
    startWriter();
    wakeWriter_.notify_one();
    writeDone_.wait(lock, [&] { return doneCount_ >= target; });
    --flushWaiters_;
    return !writeFailed_;
}

void FilePreferenceStore::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wakeWriter_.wait(lock, [&] { return stopping_ || changeCount_ != doneCount_; });
        if (changeCount_ == doneCount_) return;  // stopping, nothing pending
        wakeWriter_.wait_for(lock, kMergeDelay, [&] { return stopping_ || flushWaiters_ > 0; });
        writeNow(lock);
    }
}

void FilePreferenceStore::writeNow(std::unique_lock<std::mutex>& lock) {
    const std::uint64_t target = changeCount_;
    const std::map<std::string, std::string> snapshot = values_;
    lock.unlock();

    std::string problem;
    try {
        Json doc = Json::object();
        for (const auto& [key, value] : snapshot) doc[key] = value;
        // Bytes that are not UTF-8 become U+FFFD rather than stopping every later write.
        const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
        problem = writeFile(text);
    } catch (const std::exception& e) {
        problem = e.what();
    }

    // Report before waking flush(), so a caller that flushed sees the log line.
    const bool failed = !problem.empty();
    const bool wasFailing = writeFailed_;  // only the writer changes it
    if (failed && !wasFailing) {
        // One line per run of failures; the next change tries again.
        Log::error("Could not save preferences to " + path_.string() + ": " + problem);
    } else if (!failed && wasFailing) {
        Log::info("Preferences saved to " + path_.string() + " again");
    }

    lock.lock();
    writeFailed_ = failed;
    doneCount_ = target;
    writeDone_.notify_all();
}

std::string FilePreferenceStore::writeFile(const std::string& text) const {
    return AtomicFile::write(path_, text, [this] { keepBackup(); });
}

std::string FilePreferenceStore::keepAside(const std::string& label, const std::string& content) {
    const std::string base = (path_.parent_path() / (label + "-" + localStamp())).string();
    std::string file = base + ".txt";
    for (int n = 2; pathExists(file); ++n) file = base + "-" + std::to_string(n) + ".txt";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    for (std::size_t done = 0; ok && done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (fd >= 0) {
        if (::fsync(fd) != 0) ok = false;
        if (::close(fd) != 0) ok = false;
    }
    if (!ok) {
        Log::error("could not keep a copy in " + file + ": " + errnoText("write"));
        return {};
    }
    return file;
}

}  // namespace eng
