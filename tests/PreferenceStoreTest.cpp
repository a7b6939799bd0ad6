#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "FileSizeLimit.h"
#include "GameProcess.h"
#include "ProfileCheck.h"
#include "platform/services/FilePreferenceStore.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/WholeFile.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::string_literals;

class TempFolder {
  public:
    TempFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "probeta-prefs-"s + info->name() + "-" + std::to_string(::getpid()) +
                           "-" + std::to_string(counter_++);
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path file() const { return path_ / "prefs.json"; }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    static inline int counter_ = 0;
    fs::path path_;
};

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

json readJson(const fs::path& path) {
    return json::parse(readBytes(path), nullptr, false);
}

std::vector<std::string> errorLines(const LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& line : log.lines()) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
}

// ---------------------------------------------------------------------------------------------

// Stores `value` through replace, from a buffer of the caller's.
void replaceWith(PreferenceStore& store, const std::string& key, const std::string& value) {
    std::string buffer = value;
    store.replace(key, buffer);
}

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PreferenceStore>(const fs::path&)> make;
};

class PreferenceStoreContract : public testing::TestWithParam<StoreKind> {
  protected:
    TempFolder folder_;
};

TEST_P(PreferenceStoreContract, SetGetRemove) {
    auto store = GetParam().make(folder_.file());
    EXPECT_FALSE(store->has("k"));
    EXPECT_EQ(store->get("k", "fallback"), "fallback");

    store->set("k", "");
    EXPECT_TRUE(store->has("k"));
    EXPECT_EQ(store->get("k", "fallback"), "") << "an empty value is still a value";
    store->set("k", "v2");
    store->set("other", "o");
    EXPECT_EQ(store->get("k"), "v2");
    // Replacing hands a buffer over, twice in a row as the save does, and once for a new key.
    std::string buffer = "v3";
    store->replace("k", buffer);
    EXPECT_EQ(store->get("k"), "v3");
    buffer = "v4";
    store->replace("k", buffer);
    EXPECT_EQ(store->get("k"), "v4");
    buffer = "n";
    store->replace("new", buffer);
    EXPECT_EQ(store->get("new"), "n");
    store->remove("new");

    store->remove("k");
    store->remove("never-set");
    EXPECT_FALSE(store->has("k"));
    EXPECT_EQ(store->get("other"), "o");

    store->removeAll();
    EXPECT_FALSE(store->has("other"));
    store->flush();
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreContract,
    testing::Values(StoreKind{"Memory",
                              [](const fs::path&) -> std::unique_ptr<PreferenceStore> {
                                  return std::make_unique<MemoryPreferenceStore>();
                              }},
                    StoreKind{"File",
                              [](const fs::path& path) -> std::unique_ptr<PreferenceStore> {
                                  return std::make_unique<FilePreferenceStore>(path);
                              }},
                    StoreKind{"FileInline",
                              [](const fs::path& path) -> std::unique_ptr<PreferenceStore> {
                                  return std::make_unique<FilePreferenceStore>(
                                      path, FilePreferenceStore::Writing::Inline);
                              }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

TEST(FilePreferenceStoreTest, RoundTripThroughFile) {
    const std::vector<std::pair<std::string, std::string>> values = {
        {"plain", "hello"},
        {"empty", ""},
        {"unicode", "ñandú, 日本語, Ελληνικά, 😀"},
        {"quotes", R"(say "hi" and 'bye')"},
        {"backslashes", R"(C:\path\to\file \" \\)"},
        {"newlines", "line one\nline two\r\n\ttabbed"},
        {"control", "bell\a nul\0 escape\x1b"s},
        {"clave ünicode ✓", "key with unicode"},
        {"json-looking", R"({"a": [1, 2]})"},
    };
    TempFolder folder;
    {
        FilePreferenceStore store(folder.file());
        for (const auto& [key, value] : values) store.set(key, value);
        store.set("removed", "x");
        store.flush();
        // What flush wrote, read directly while the store is still open.
        json expected = json::object();
        for (const auto& [key, value] : values) expected[key] = value;
        expected["removed"] = "x";
        EXPECT_EQ(readJson(folder.file()), expected);
        store.remove("removed");  // written by the destructor
    }
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    {
        FilePreferenceStore reopened(folder.file());
        for (const auto& [key, value] : values) {
            EXPECT_TRUE(reopened.has(key)) << key;
            EXPECT_EQ(reopened.get(key), value) << key;
        }
        EXPECT_FALSE(reopened.has("removed"));
        reopened.removeAll();
        reopened.flush();
        EXPECT_EQ(readJson(folder.file()), json::object());
    }
    FilePreferenceStore emptied(folder.file());
    for (const auto& [key, value] : values) EXPECT_FALSE(emptied.has(key)) << key;
}

// Without threads (the browser) every change is on disk when the call returns, then the
// hook copies the folder on; a change that changes nothing writes nothing.
TEST(FilePreferenceStoreTest, InlineWritingPutsEachChangeOnDiskBeforeTheHook) {
    TempFolder folder;
    int written = 0;
    json onDiskAtHook;
    FilePreferenceStore store(folder.file(), FilePreferenceStore::Writing::Inline, [&] {
        ++written;
        onDiskAtHook = readJson(folder.file());
    });
    struct Step {
        const char* what;
        std::function<void()> change;
        json expected;
        int writes;  // hook calls so far
    };
    const std::vector<Step> steps = {
        {"set", [&] { store.set("a", "1"); }, {{"a", "1"}}, 1},
        {"same value again", [&] { store.set("a", "1"); }, {{"a", "1"}}, 1},
        {"replace", [&] { replaceWith(store, "a", "4"); }, {{"a", "4"}}, 2},
        {"replace with the same", [&] { replaceWith(store, "a", "4"); }, {{"a", "4"}}, 2},
        {"setMany",
         [&] {
             store.setMany({{"b", "2"}, {"c", "3"}});
         },
         {{"a", "4"}, {"b", "2"}, {"c", "3"}},
         3},
        {"remove", [&] { store.remove("b"); }, {{"a", "4"}, {"c", "3"}}, 4},
        {"remove absent", [&] { store.remove("b"); }, {{"a", "4"}, {"c", "3"}}, 4},
        {"replaceAll",
         [&] {
             store.replaceAll({{"z", "9"}});
         },
         {{"z", "9"}},
         5},
        {"removeAll", [&] { store.removeAll(); }, json::object(), 6},
    };
    json before = json::object();
    for (const auto& step : steps) {
        const int writesBefore = written;
        step.change();
        EXPECT_EQ(readJson(folder.file()), step.expected) << step.what;
        EXPECT_EQ(written, step.writes) << step.what;
        EXPECT_EQ(onDiskAtHook, step.expected) << step.what << ": the hook ran before the write";
        if (writesBefore > 0 && written > writesBefore) {
            EXPECT_EQ(readJson(folder.file().string() + ".bak"), before) << step.what;
        }
        before = step.expected;
    }
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(written, 6) << "nothing was pending";
}

std::size_t threadCount() {
    const auto tasks = fs::directory_iterator("/proc/self/task");
    return static_cast<std::size_t>(std::distance(fs::begin(tasks), fs::end(tasks)));
}

// The game opens its store before its window: a thread then would slow every stream call of
// the window's start. Opening and reading start none, even with a restored backup pending;
// the first change starts the writer, and flushing or closing writes what is pending.
TEST(FilePreferenceStoreTest, TheWriterThreadStartsWithTheFirstChange) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "restored backup pending" : "readable file");
        TempFolder folder;
        {
            FilePreferenceStore store(folder.file());
            store.set("Datos", "older");
            store.flush();
            store.set("Datos", "newest");
        }
        if (damaged) writeBytes(folder.file(), "damaged {");
        const std::string expected = damaged ? "older" : "newest";
        const std::size_t before = threadCount();
        {
            FilePreferenceStore store(folder.file());
            EXPECT_EQ(store.get("Datos"), expected);
            EXPECT_TRUE(store.has("Datos"));
            EXPECT_EQ(threadCount(), before);
        }
        EXPECT_EQ(readJson(folder.file()), (json{{"Datos", expected}})) << "written on close";
        FilePreferenceStore store(folder.file());
        store.set("other", "1");
        EXPECT_EQ(threadCount(), before + 1);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(readJson(folder.file()), (json{{"Datos", expected}, {"other", "1"}}));
    }
}

TEST(FilePreferenceStoreTest, ChangeRightBeforeCloseIsWritten) {
    // Quitting straight after a change is the common case; the writer may not be awake yet.
    TempFolder folder;
    for (int i = 1; i <= 20; ++i) {
        FilePreferenceStore(folder.file()).set("round", std::to_string(i));
        EXPECT_EQ(readJson(folder.file()), (json{{"round", std::to_string(i)}})) << "round " << i;
    }
}

// ---------------------------------------------------------------------------------------------

struct BadFile {
    const char* name;
    std::string text;
};

const BadFile kBadFiles[] = {
    {"garbage", "this is {not json"},
    {"truncated", R"({"a": "kept", "b": "cut)"},
    {"array", R"(["a", "kept"])"},
    {"non-string value", R"({"a": "kept", "b": 1})"},
    {"empty", ""},
    {"invalid utf-8", "{\"a\": \"\xff\xfe\"}"},
    {"number too large for a double", R"({"a": "kept", "x": 1e400})"},
};

TEST(FilePreferenceStoreTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
    const std::regex asideName(R"(prefs\.json\.unreadable-\d{8}-\d{6}(-\d+)?)");
    for (const auto& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        TempFolder folder;
        writeBytes(folder.file(), bad.text);
        LogCapture log;
        {
            FilePreferenceStore store(folder.file());
            EXPECT_FALSE(store.has("a")) << "nothing of a bad file may be loaded";

            const auto names = folder.entries();
            ASSERT_EQ(names.size(), 1u);
            EXPECT_TRUE(std::regex_match(names[0], asideName)) << names[0];
            EXPECT_EQ(readBytes(folder.path() / names[0]), bad.text);

            const auto errors = errorLines(log);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(folder.file().string()), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(names[0]), std::string::npos) << errors[0];

            store.set("fresh", "value");
            store.flush();
            EXPECT_EQ(readJson(folder.file()), (json{{"fresh", "value"}}));
        }
        EXPECT_EQ(errorLines(log).size(), 1u);
    }
}

// What is no regular file, or too large for a profile, is set aside unread like a damaged
// file: a FIFO would hang the start, a link to a device or a padded file fill the memory.
TEST(FilePreferenceStoreTest, WhatIsNoRegularFileOrTooLargeIsSetAsideUnread) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
        const char* reason;
    } cases[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "it is a FIFO, not a regular file"},
        {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "it is a device, not a regular file"},
        {"padded past the limit",
         [](const fs::path& p) {
             writeBytes(p, "{\"a\": \"" + std::string(WholeFile::kTextLimit, ' ') + "\"}");
         },
         "larger than the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.plant(folder.file());
        LogCapture log;
        FilePreferenceStore store(folder.file());
        EXPECT_FALSE(store.has("a"));
        const auto errors = errorLines(log);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder.file())));
        store.set("fresh", "value");
        store.flush();
        EXPECT_EQ(readJson(folder.file()), (json{{"fresh", "value"}}));
    }
}

TEST(FilePreferenceStoreTest, EachWriteKeepsThePreviousFileAsTheBackup) {
    TempFolder folder;
    FilePreferenceStore store(folder.file());
    store.set("step", "1");
    store.flush();
    EXPECT_FALSE(fs::exists(store.backupPath())) << "nothing to keep before the first file";
    store.set("step", "2");
    store.flush();
    store.set("step", "3");
    store.flush();
    EXPECT_EQ(readJson(folder.file()), (json{{"step", "3"}}));
    EXPECT_EQ(readJson(store.backupPath()), (json{{"step", "2"}}));
}

// A damaged (or vanished) main file gives way to the backup: all but the last change kept,
// the damaged file still kept aside, and the main file written again.
TEST(FilePreferenceStoreTest, TheBackupIsRestoredWhenTheMainFileIsUnreadable) {
    std::vector<BadFile> damages(std::begin(kBadFiles), std::end(kBadFiles));
    damages.push_back({"missing", "(removed)"});
    for (const auto& bad : damages) {
        SCOPED_TRACE(bad.name);
        TempFolder folder;
        {
            FilePreferenceStore store(folder.file());
            store.set("Datos", "older");
            store.flush();
            store.set("Datos", "newest");
        }
        if (bad.text == "(removed)") {
            fs::remove(folder.file());
        } else {
            writeBytes(folder.file(), bad.text);
        }
        LogCapture log;
        {
            FilePreferenceStore store(folder.file());
            EXPECT_EQ(store.get("Datos"), "older");
            store.flush();
            EXPECT_EQ(readJson(folder.file()), (json{{"Datos", "older"}}));
        }
        EXPECT_TRUE(log.contains("restored from the backup"));
        const auto names = folder.entries();
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [](const std::string& n) {
                                    return n.find(".unreadable-") != std::string::npos;
                                }),
                  bad.text == "(removed)" ? 0 : 1);
    }
}

TEST(FilePreferenceStoreTest, AnUnreadableBackupLeavesTheStoreEmpty) {
    TempFolder folder;
    writeBytes(folder.file(), "damaged {");
    writeBytes(folder.path() / "prefs.json.bak", "damaged [");
    LogCapture log;
    FilePreferenceStore store(folder.file());
    EXPECT_FALSE(store.has("Datos"));
    EXPECT_EQ(errorLines(log).size(), 2u);
}

TEST(FilePreferenceStoreTest, EarlierUnreadableCopiesAreNeverOverwritten) {
    // Three bad files in quick succession usually share a timestamp.
    TempFolder folder;
    std::vector<std::string> garbage = {"first {", "second [", "third ]"};
    for (const auto& text : garbage) {
        writeBytes(folder.file(), text);
        FilePreferenceStore store(folder.file());
    }
    std::vector<std::string> kept;
    for (const auto& name : folder.entries()) kept.push_back(readBytes(folder.path() / name));
    std::sort(kept.begin(), kept.end());
    std::sort(garbage.begin(), garbage.end());
    EXPECT_EQ(kept, garbage);
}

TEST(FilePreferenceStoreTest, SaveNeverWritesThroughWhatHoldsTheTemporaryName) {
    // A link planted under the temporary name must not let a save overwrite a file elsewhere.
    struct Case {
        const char* name;
        std::function<void(const fs::path& outside, const fs::path& temp)> plant;
    } cases[] = {
        {"symlink",
         [](const fs::path& outside, const fs::path& temp) { fs::create_symlink(outside, temp); }},
        {"hard link", [](const fs::path& outside,
                         const fs::path& temp) { fs::create_hard_link(outside, temp); }},
        {"leftover", [](const fs::path&, const fs::path& temp) { writeBytes(temp, "{half"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path profile = folder.path() / "profile";
        fs::create_directories(profile);
        const fs::path outside = folder.path() / "elsewhere.txt";
        writeBytes(outside, "not the game's");
        c.plant(outside, profile / "prefs.json.tmp");
        {
            FilePreferenceStore store(profile / "prefs.json");
            store.set("k", "v");
            store.flush();
        }
        EXPECT_EQ(readBytes(outside), "not the game's");
        EXPECT_FALSE(fs::is_symlink(profile / "prefs.json"));
        EXPECT_EQ(readJson(profile / "prefs.json"), (json{{"k", "v"}}));
        EXPECT_FALSE(fs::exists(fs::symlink_status(profile / "prefs.json.tmp")));
    }
}

// ---------------------------------------------------------------------------------------------

TEST(FilePreferenceStoreTest, FailedWriteKeepsLastGoodFileAndLogsOnce) {
    TempFolder folder;
    FilePreferenceStore store(folder.file());
    store.set("keep", "old");
    EXPECT_TRUE(store.flush());
    const std::string good = readBytes(folder.file());
    ASSERT_FALSE(good.empty());

    LogCapture log;
    const std::string big(16 * 1024, 'x');
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        store.set("big", big);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(readBytes(folder.file()), good);
        EXPECT_FALSE(store.flush()) << "nothing new was written, so the file is still behind";
        store.set("big2", big);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(readBytes(folder.file()), good);
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"prefs.json"})
            << "the failed temporary file must be removed";
    }
    auto errors = errorLines(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(folder.file().string()), std::string::npos) << errors[0];

    store.set("after", "1");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readJson(folder.file()),
              (json{{"keep", "old"}, {"big", big}, {"big2", big}, {"after", "1"}}));
    EXPECT_EQ(errorLines(log).size(), 1u);

    // After a good write, a new failure is news again.
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        store.set("big3", big);
        store.flush();
    }
    EXPECT_EQ(errorLines(log).size(), 2u);
}

// ---------------------------------------------------------------------------------------------

// Must match tests/support/PrefsWriterMain.cpp.
std::string payloadFor(long long i) {
    const std::string unit = std::to_string(i) + ";";
    std::string payload;
    for (int k = 0; k < 500; ++k) payload += unit;
    return payload;
}

// The file parses and all its keys encode the same number.
testing::AssertionResult holdsOneState(const std::string& text, long long& number) {
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return testing::AssertionFailure()
               << "not a JSON object (" << text.size() << " bytes): " << text.substr(0, 120);
    }
    for (const char* key : {"counter", "payload", "check"}) {
        if (!doc.contains(key) || !doc[key].is_string()) {
            return testing::AssertionFailure() << "missing " << key << " in " << doc.dump();
        }
    }
    if (doc.size() != 3) return testing::AssertionFailure() << "extra keys: " << doc.dump();
    const std::string counter = doc["counter"];
    char* end = nullptr;
    number = std::strtoll(counter.c_str(), &end, 10);
    if (counter.empty() || *end != '\0') {
        return testing::AssertionFailure() << "counter is not a number: " << counter;
    }
    if (doc["check"] != counter || doc["payload"] != payloadFor(number)) {
        return testing::AssertionFailure()
               << "keys disagree with counter " << counter << ": check " << doc["check"]
               << ", payload starts " << doc["payload"].get<std::string>().substr(0, 24);
    }
    return testing::AssertionSuccess();
}

unsigned testSeed() {
    if (const char* fixed = std::getenv("PROBETA_TEST_SEED")) {
        return static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
    }
    return std::random_device{}();
}

TEST(FilePreferenceStoreCrashTest, KilledWriterAlwaysLeavesOneWholeState) {
    const unsigned seed = testSeed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with PROBETA_TEST_SEED)");
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runMillis(1, 25);

    TempFolder folder;
    long long last = 0;
    int kills = 0;
    int newStates = 0;
    // Enough kills that many land inside a write, even on a slow machine.
    while (kills < 200 || (newStates < 20 && kills < 1000)) {
        ChildProcess writer({PREFS_WRITER_PATH, folder.file().string()});
        const bool ready = writer.waitUntilReady();
        if (!ready) {
            const int status = writer.killAndWait();
            FAIL() << "prefs_writer did not start (status " << status << ") at kill " << kills + 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(runMillis(random)));
        const int status = writer.killAndWait();
        ++kills;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "prefs_writer ended on its own (status " << status << ") at kill " << kills;

        if (!fs::exists(folder.file())) {
            ASSERT_EQ(last, 0) << "the file vanished at kill " << kills;
            continue;
        }
        long long number = 0;
        ASSERT_TRUE(holdsOneState(readBytes(folder.file()), number)) << "at kill " << kills;
        ASSERT_GE(number, last) << "went backwards at kill " << kills;
        if (number > last) ++newStates;
        last = number;
    }
    std::printf("[ stats    ] %d kills, %d new states on disk, last state %lld\n", kills, newStates,
                last);
    EXPECT_GE(newStates, 20);

    // Whatever the last kill left behind must not trouble the next open.
    LogCapture log;
    {
        FilePreferenceStore store(folder.file());
        EXPECT_EQ(store.get("counter"), std::to_string(last));
        const std::string next = std::to_string(last + 1);
        store.setMany({{"counter", next}, {"payload", payloadFor(last + 1)}, {"check", next}});
        store.flush();
    }
    EXPECT_TRUE(errorLines(log).empty());
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    long long number = 0;
    EXPECT_TRUE(holdsOneState(readBytes(folder.file()), number));
    EXPECT_EQ(number, last + 1);
    EXPECT_TRUE(holdsOneState(readBytes(folder.path() / "prefs.json.bak"), number));
    EXPECT_EQ(number, last);
}

// The real game, playing under random input and so saving all the time, killed at
// random moments: every kill leaves the last whole profile or the one before it, never a
// torn or empty file, and the next start reads it without setting anything aside.
TEST(FilePreferenceStoreCrashTest, KilledGameAlwaysLeavesAWholeProfile) {
    const unsigned seed = testSeed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with PROBETA_TEST_SEED)");
    std::mt19937 random(seed);
    // The kill comes within `window` ms of the start; the window widens while kills find
    // nothing new on disk and narrows when they do, so a slow (sanitizer) build that needs
    // longer to reach its first save is killed mid-save as often as a fast one.
    double window = 120;

    TempFolder folder;
    const fs::path& dir = folder.path();
    const std::string profile = (dir / "prefs.json").string();
    std::string last;
    int kills = 0;
    int newStates = 0;
    int midWrite = 0;  // kills that left the temporary file behind
    bool saved = false;
    for (int run = 0; kills < 200 && run < 2000; ++run) {
        // From the main menu: a level started by the flag is refused once the monkey has
        // spent every heart.
        ChildProcess game({PROBETA_BINARY_PATH, "--headless", "--ads", "none", "--profile-dir",
                           dir.string(), "--seed", std::to_string(random()), "--monkey",
                           "1000000"});
        ASSERT_TRUE(game.waitUntilReady()) << "the game did not start at run " << run;
        std::uniform_int_distribution<int> runMillis(1, static_cast<int>(window));
        std::this_thread::sleep_for(std::chrono::milliseconds(runMillis(random)));
        const int status = game.killAndWait();
        // The monkey may find the game's exit first: that run saved and quit on its own.
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "status " << status << " at run " << run;
        kills += WIFSIGNALED(status);
        midWrite += fs::exists(profile + ".tmp");

        std::string why;
        if (saved || fs::exists(profile)) {
            ASSERT_TRUE(ProfileCheck::read(dir, why)) << why << " after kill " << kills;
        }
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            // The backup is staged as a link under its own temporary name.
            const bool known = name == "prefs.json" || name == "prefs.json.tmp" ||
                               name == "prefs.json.bak" || name == "prefs.json.bak.tmp";
            ASSERT_TRUE(known) << name << " beside the profile after kill " << kills;
        }
        std::string now = fs::exists(profile) ? readBytes(profile) : std::string();
        saved = saved || !now.empty();
        newStates += now != last;
        window = std::clamp(now != last ? window * 0.9 : window * 1.5, 20.0, 3000.0);
        last = now;
    }
    std::printf(
        "[ stats    ] %d kills of the game, %d new profiles on disk, %d inside a write, "
        "last window %.0f ms\n",
        kills, newStates, midWrite, window);
    EXPECT_EQ(kills, 200);
    EXPECT_GE(newStates, 20);

    GameProcess::Result next =
        GameProcess::run("--headless --frames 30 --profile-dir '" + dir.string() + "'");
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find("unreadable"), std::string::npos) << next.output;
    EXPECT_EQ(next.output.find("not valid JSON"), std::string::npos) << next.output;
    std::string why;
    EXPECT_TRUE(ProfileCheck::read(dir, why)) << why;
}

}  // namespace
}  // namespace eng
