#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/services/PreferenceStore.h"

namespace eng {

// The desktop store: one JSON object of string values in a file. Changes only touch memory;
// a background thread, started by the first change (never while the game is still opening its
// window: it would make every later C-library stream call lock), rewrites the whole file
// shortly after (bursts merge into one write)
// through a temporary file and a rename, so a crash leaves either the old or the new file.
// The file each write replaces is kept as a backup ("prefs.json.bak"), restored when the
// main file is unreadable: the player loses at most the last change.
class FilePreferenceStore : public PreferenceStore {
  public:
    // Background: a writer thread merges bursts. Inline: each change is written before the
    // call returns, then `written` runs (where there are no threads: the browser, whose
    // file system is copied to its database after the write).
    enum class Writing { Background, Inline };

    // Reads the file if present. A file that cannot be read is moved aside and the store
    // starts from the backup, or empty without one. Creates the folder if it is missing; see
    // folderProblem().
    explicit FilePreferenceStore(std::filesystem::path path, Writing writing = Writing::Background,
                                 std::function<void()> written = {});
    // Writes what is pending, then stops the writer.
    ~FilePreferenceStore() override;

    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    bool has(const std::string& key) const override;
    std::string get(const std::string& key, const std::string& fallback = {}) const override;
    void set(const std::string& key, const std::string& value) override;
    void replace(const std::string& key, std::string& value) override;
    void remove(const std::string& key) override;
    void removeAll() override;
    bool flush() override;
    std::string keepAside(const std::string& label, const std::string& content) override;

    // Sets several keys as one change: no write ever holds only some of them.
    void setMany(const std::vector<std::pair<std::string, std::string>>& entries);

    // Replaces every key by these, as one change (an imported profile).
    void replaceAll(const std::map<std::string, std::string>& values);
    // Every key and value (an exported profile).
    std::map<std::string, std::string> values() const;

    const std::filesystem::path& path() const { return path_; }
    // Why the folder cannot hold the file (it is a file, or cannot be created, searched or
    // written), or empty. Such a store reads nothing and cannot save.
    const std::string& folderProblem() const { return folderProblem_; }
    const std::filesystem::path& backupPath() const { return backupPath_; }

  private:
    void load();
    bool restoreBackup();
    void keepBackup() const;
    void markChanged();
    // After a change: wakes the writer, or writes now.
    void changed();
    // Starts the background writer unless it runs already; `mutex_` is held.
    void startWriter();
    void writerLoop();
    // Writes the values as they are now and records the outcome; `lock` holds mutex_.
    void writeNow(std::unique_lock<std::mutex>& lock);
    // Writes now, then reports it through `written`; releases `lock`.
    void writeInline(std::unique_lock<std::mutex>& lock);
    // Returns an empty string on success, else what failed.
    std::string writeFile(const std::string& text) const;

    const std::filesystem::path path_;
    std::string folderProblem_;
    const std::filesystem::path backupPath_;
    const Writing writing_;
    const std::function<void()> written_;

    mutable std::mutex mutex_;
    std::condition_variable wakeWriter_;
    std::condition_variable writeDone_;
    std::map<std::string, std::string> values_;
    std::uint64_t changeCount_ = 0;  // bumped by every change
    std::uint64_t doneCount_ = 0;    // changes written or given up on
    int flushWaiters_ = 0;
    bool stopping_ = false;
    bool writeFailed_ = false;  // the last write failed, so the file is behind memory

    std::thread writer_;  // Background writing only, from the first change on; under mutex_
};

}  // namespace eng
