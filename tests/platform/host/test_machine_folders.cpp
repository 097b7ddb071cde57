// Tests of the machine's folders: a fresh temporary folder goes where it was preferred only when files
// can be written there, and else in the system's temporary folder.
#include "platform/host/machine_folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace latchkey::platform {
namespace {

namespace fs = std::filesystem;

struct MadeFolder {
    explicit MadeFolder(const fs::path& preferred) { path = makeFreshTemporaryFolder("latchkey-test-", error, preferred); }
    ~MadeFolder() {
        std::error_code ec;
        if (path) fs::remove_all(*path, ec);
    }
    std::optional<fs::path> path;
    std::string error;
};

TEST(FreshTemporaryFolder, GoesWhereItIsPreferredWhenFilesCanBeWrittenThere) {
    const MadeFolder base(fs::path{});
    ASSERT_TRUE(base.path) << base.error;
    const MadeFolder made(*base.path);
    ASSERT_TRUE(made.path) << made.error;
    EXPECT_EQ(made.path->parent_path(), *base.path);
    EXPECT_TRUE(fs::is_empty(*made.path)) << "the check that files can be written there left its file";
}

TEST(FreshTemporaryFolder, FallsBackToTheSystemsTemporaryFolderWhereNoFileCanBeWritten) {
    // /proc is a folder in which no one, root included, can make a folder or a file; a regular file is no
    // folder at all; a missing folder has nothing to put one in.
    const MadeFolder base(fs::path{});
    ASSERT_TRUE(base.path) << base.error;
    std::ofstream(*base.path / "plain") << "x";
    for (const fs::path& preferred : {fs::path("/proc"), *base.path / "plain", *base.path / "missing"}) {
        const MadeFolder made(preferred);
        ASSERT_TRUE(made.path) << preferred << ": " << made.error;
        EXPECT_EQ(made.path->parent_path(), fs::temp_directory_path()) << preferred;
        EXPECT_TRUE(fs::is_directory(*made.path));
    }
}

}  // namespace
}  // namespace latchkey::platform
