// Tests of the host's file calls that keep two copies of the game out of each other's saves: the
// temporary names of writes, and the hold of a data folder.
#include "platform/host/posix_files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace latchkey::platform {
namespace {

namespace fs = std::filesystem;

class PosixFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "latchkey-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
    PosixFiles files_;
};

// Whether another process could lock the folder's lock file now. A forked child shares this process's
// holds (and their open files), so it opens the lock file afresh and tries the lock itself; it reports
// by its exit.
bool lockableByAnotherProcess(const fs::path& dir) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open((dir / kFolderLockName).c_str(), O_RDWR | O_CLOEXEC);
        ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(TemporaryNames, AreUniquePerWriteAndProcessAndKnownByTheirPattern) {
    const fs::path slot = "/saves/torvi2.json";
    const std::string process = std::to_string(::getpid());
    EXPECT_EQ(temporaryFileFor(slot, 7).string(), "/saves/torvi2.json.tmp-" + process + "-7");
    std::set<fs::path> seen;
    for (std::uint64_t write = 0; write < 100; ++write) seen.insert(temporaryFileFor(slot, write));
    EXPECT_EQ(seen.size(), 100u) << "two writes shared a temporary name";

    for (const char* name : {"torvi2.json.tmp-1234-0", "torvi1.json.tmp-1-99999999999", "a.tmp-0-0"})
        EXPECT_TRUE(isTemporaryFileName(name)) << name;
    for (const char* name : {"torvi2.json", "torvi2.json.tmp", "torvi2.json.unreadable-1", "latchkey.lock",
                             "torvi2.json.tmp-12-", "torvi2.json.tmp--3", "torvi2.json.tmp-x-3", "torvi2.json.tmp-3",
                             ".tmp-1-2", "notes.tmp-1-2x", "-1-2", ""})
        EXPECT_FALSE(isTemporaryFileName(name)) << name;
}

TEST_F(PosixFilesTest, WritesInARowTakeNewTemporaryNamesAndLeaveOnlyTheFile) {
    const std::uint64_t first = PosixFiles::nextWrite();
    ASSERT_FALSE(files_.replaceAtomically(dir_ / "torvi1.json", "{}\n"));
    ASSERT_FALSE(files_.replaceAtomically(dir_ / "torvi1.json", "{\"a\":1}\n"));
    EXPECT_EQ(PosixFiles::nextWrite(), first + 2);
    EXPECT_EQ(names(), std::vector<std::string>{"torvi1.json"});
}

TEST_F(PosixFilesTest, TheFolderStaysLockedForOtherProcessesUntilTheLastHoldGoes) {
    auto hold = files_.holdFolder(dir_);
    ASSERT_EQ(hold.status, FolderHoldStatus::held) << hold.why;
    EXPECT_TRUE(fs::is_regular_file(dir_ / kFolderLockName));
    EXPECT_FALSE(lockableByAnotherProcess(dir_));

    // A second hold in the same process shares the first, and the folder stays held until both go.
    auto again = files_.holdFolder(dir_);
    EXPECT_EQ(again.status, FolderHoldStatus::held);
    EXPECT_EQ(again.hold, hold.hold);
    hold.hold.reset();
    EXPECT_FALSE(lockableByAnotherProcess(dir_));
    again.hold.reset();
    EXPECT_TRUE(lockableByAnotherProcess(dir_));
}

TEST_F(PosixFilesTest, TakingTheHoldRemovesOnlyLeftoverTemporaryFiles) {
    for (const char* name : {"torvi1.json", "torvi1.json.tmp-4242-3", "torvi3.json.tmp-1-0", "notes.txt",
                             "torvi2.json.unreadable-1"})
        std::ofstream(dir_ / name) << "{}";
    fs::create_directories(dir_ / "torvi2.json.tmp-7-7");  // not a file: not a write's leftover
    ASSERT_EQ(files_.holdFolder(dir_).status, FolderHoldStatus::held);
    EXPECT_EQ(names(), (std::vector<std::string>{"latchkey.lock", "notes.txt", "torvi1.json", "torvi2.json.tmp-7-7",
                                                 "torvi2.json.unreadable-1"}));
}

TEST_F(PosixFilesTest, AFolderThatCannotHoldALockFileIsUnavailableNotHeld) {
    fs::create_directories(dir_ / kFolderLockName);
    const auto hold = files_.holdFolder(dir_);
    EXPECT_EQ(hold.status, FolderHoldStatus::unavailable);
    EXPECT_FALSE(hold.why.empty());
    EXPECT_EQ(files_.holdFolder(dir_ / "missing").status, FolderHoldStatus::unavailable);
}

}  // namespace
}  // namespace latchkey::platform
