// Tests of the save-slot stores: what a level saves comes back exactly, a crash or a broken file never costs
// the player more than the write in progress, and no store name can reach outside its folder.
#include "platform/store.h"
#include "platform/host/posix_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace latchkey::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A file that cannot be opened reads as an empty string, so a comparison with expected bytes fails
// rather than throws.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes by length, so bytes after a NUL are kept. It makes no folders: the parent must exist
// already.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A stored value as text (which also tells 1 from 1.0 and true from 1), or "(absent)".
std::string textOf(const std::optional<StoreValue>& value) {
    return value ? value->dump() : "(absent)";
}

// Every file and folder under root, relative to it, sorted, so a test can say exactly what is on disk.
std::vector<std::string> listTree(const fs::path& root) {
    // Sorting is needed because directory iteration has no defined order. The root must exist, or
    // the iterator throws.
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        entries.push_back(fs::relative(entry.path(), root).generic_string());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string joined(const std::vector<std::string>& entries) {
    std::string text;
    for (const auto& entry : entries) {
        // The separator comes before each entry but the first; an empty list gives "[]".
        text += (text.empty() ? "" : ", ") + entry;
    }
    return "[" + text + "]";
}

// Names each case of a table after its label, so a failure says which case it was.
template <class Case>
std::string labelOf(const ::testing::TestParamInfo<Case>& testCase) {
    // The label becomes part of the test's name, so labels have to be unique within a table and
    // are kept to letters, digits and underscores.
    return testCase.param.label;
}

// A row of a level table: slot 0 is an empty string, as the levels keep them.
StoreValue row(std::initializer_list<StoreValue> values) {
    // The given values start at index 1: row({7, 8}) is ["", 7, 8], and row({}) is [""].
    StoreValue result = StoreValue::array({""});
    for (const auto& value : values) {
        result.push_back(value);
    }
    return result;
}

// The 16 keys of a level-3 save, in the order a save writes them, with every kind of value a slot holds.
std::vector<std::pair<std::string, StoreValue>> levelSlot() {
    // Two empty slots come before the rows, so the first room's row is at index 2: ["", 1, 1, 0,
    // 0].
    StoreValue buttons = StoreValue::array({"", ""});
    for (int room = 0; room < 4; ++room) {
        buttons.push_back(row({1, 1, room % 2, 0}));
    }
    // This list has no empty slot in front, unlike the tables around it, so both forms are
    // covered.
    StoreValue panel = StoreValue::array();
    for (int item = 1; item <= 38; ++item) {
        panel.push_back(item);
    }
    StoreValue complete = row({});
    for (int hotspot = 1; hotspot <= 38; ++hotspot) {
        complete.push_back(hotspot % 3 == 0);
    }
    StoreValue taken = row({});
    for (int item = 1; item <= 38; ++item) {
        // Rows differ in length and mix types: item 5 gives pieces 0 to 2, that is ["", 50, "",
        // 52], while item 3 gives only ["", 30].
        StoreValue pieces = row({});
        for (int piece = 0; piece <= item % 3; ++piece) {
            pieces.push_back(piece == 1 ? StoreValue("") : StoreValue(item * 10 + piece));
        }
        taken.push_back(pieces);
    }
    StoreValue flags = row({});
    for (int flag = 1; flag <= 64; ++flag) {
        flags.push_back(flag % 2 == 0 ? 1 : 0);
    }
    StoreValue zooms = row({});
    for (int zoom = 1; zoom <= 38; ++zoom) {
        // Rows nest a further list inside: zoom 2 gives ["", true, "", ["", 2, -2]], with a
        // negative number among the values.
        zooms.push_back(row({zoom % 2 == 0, "", row({zoom, -zoom})}));
    }
    // The keys are not in alphabetical order, so a store that sorted them would fail the order
    // check. TIMECNT does not fit in 32 bits, and 2.5 must stay a float beside the integers.
    return {
        {"SameCount", 2.5},
        {"SAME_HIT_ARR", true},
        {"GME_TOPCOUNT", 7},
        {"GME_TOTAL", 38},
        {"GME_FRAME", 3},
        {"GME_ID", 0},
        {"GME_BTNARR", buttons},
        {"GME_ARRAY", panel},
        {"COMPLETE_ARR", complete},
        {"OBJECTTAKE_ARR", taken},
        {"HIT_ID_ARR", flags},
        {"ZOOM_COMPLETE_ARR", zooms},
        {"GME_STARTED", true},
        {"GME_FINKEY", false},
        {"TIMECNT", 123456789012LL},
        {"Score", -1},
    };
}

// Gives each test its own folder tree. saves_ lies one level below root_, so a test can put files
// beside the saves and see whether a store reached them.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in this string, so the path can be taken from it
        // only after the call.
        std::string pattern = (fs::temp_directory_path() / "latchkey-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "could not make a temporary folder from " << pattern;
        root_ = pattern;
        saves_ = root_ / "saves";
        fs::create_directories(saves_);
    }
    void TearDown() override {
        // With an error code the clean-up does not throw, and a folder that cannot be removed does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path root_;
    fs::path saves_;
    PosixFiles files_;
};

// The first store is closed at the end of the inner block and the slot opened anew, so the values
// compared come from the file and not from memory.
TEST_F(StoreTest, LevelSlotComesBackExactlyAfterFlushAndReopen) {
    const auto slot = levelSlot();
    StoreFolder folder(saves_, files_);
    {
        auto store = folder.open("torvi3");
        ASSERT_TRUE(store->isEmpty()) << "a store with no file should open empty";
        for (const auto& [key, value] : slot) {
            store->set(key, value);
        }
        ASSERT_TRUE(store->flush()) << "flush into " << saves_ << " failed";
    }
    EXPECT_EQ(listTree(saves_), std::vector<std::string>{"torvi3.json"})
        << "a flush should leave exactly the store file, found " << joined(listTree(saves_));
    EXPECT_TRUE(folder.holdsData("torvi3"));

    auto reopened = folder.open("torvi3");
    std::vector<std::string> keys;
    for (const auto& item : reopened->data().items()) {
        keys.push_back(item.key());
    }
    std::vector<std::string> expectedKeys;
    for (const auto& [key, value] : slot) {
        expectedKeys.push_back(key);
    }
    EXPECT_EQ(keys, expectedKeys) << "keys should come back in the order they were set";

    for (const auto& [key, value] : slot) {
        // Presence is asserted before the value is read, since looking into an empty optional is
        // undefined.
        const auto got = reopened->get(key);
        ASSERT_TRUE(got.has_value()) << "key " << key << " is missing after reopening";
        // The text form tells integers from floats, booleans from numbers and "" from a missing slot.
        EXPECT_EQ(got->dump(), value.dump()) << "key " << key;
    }
    EXPECT_TRUE(reopened->get("SAME_HIT_ARR")->is_boolean());
    EXPECT_TRUE(reopened->get("SameCount")->is_number_float());
    for (const char* key : {"GME_TOPCOUNT", "GME_TOTAL", "TIMECNT", "Score"}) {
        EXPECT_TRUE(reopened->get(key)->is_number_integer()) << key << " came back as " << *reopened->get(key);
    }
    EXPECT_EQ(reopened->get("HIT_ID_ARR")->at(0).dump(), R"("")") << "slot 0 of a table should stay an empty string";
    // Row 5 was written as ["", 50, "", 52], so the empty string is checked at the inner level as
    // well as at the outer one.
    EXPECT_EQ(reopened->get("OBJECTTAKE_ARR")->at(5).at(0).dump(), R"("")")
        << "slot 0 of a row should stay an empty string";
}

TEST_F(StoreTest, SettingAKeyAgainKeepsItsPlaceAndReplacesItsValue) {
    StoreFolder folder(saves_, files_);
    auto store = folder.open("torvi1");
    store->set("b", 1);
    store->set("a", "x");
    // The second value also has another type, number then list. The key must keep its first place,
    // ahead of "a", although it was set last.
    store->set("b", StoreValue::array({"", true}));
    EXPECT_EQ(store->data().dump(), R"({"b":["",true],"a":"x"})");
    EXPECT_FALSE(store->get("c").has_value()) << "a key never set should read as absent";
}

TEST_F(StoreTest, FlushCreatesMissingFolders) {
    const fs::path deep = root_ / "one" / "two";
    StoreFolder folder(deep, files_);
    auto store = folder.open("torvi2");
    store->set("Score", 5);
    ASSERT_TRUE(store->flush()) << "flush should create " << deep;
    // A second StoreFolder on the same path reads the value, which proves that it reached the
    // disk.
    EXPECT_EQ(textOf(StoreFolder(deep, files_).open("torvi2")->get("Score")), "5")
        << "file holds: " << readBytes(deep / "torvi2.json");
}

TEST_F(StoreTest, WriteInterruptedBeforeItsRenameLeavesTheOldSlot) {
    StoreFolder folder(saves_, files_);
    {
        auto store = folder.open("torvi1");
        store->set("GME_FRAME", 2);
        ASSERT_TRUE(store->flush());
    }
    const std::string good = readBytes(saves_ / "torvi1.json");
    // Cut off inside a key, as a write stopped halfway would leave it. The file beside it is
    // complete and must be the one opened.
    writeBytes(saves_ / "torvi1.json.tmp", "{\"GME_FRAME\": 4, \"HIT_");

    // The capture is ended right after the open, so the text holds what opening the store said and
    // nothing from the flush before.
    testing::internal::CaptureStderr();
    auto store = folder.open("torvi1");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "") << "a leftover temporary file is no problem to report";
    EXPECT_EQ(textOf(store->get("GME_FRAME")), "2") << "the old file should open, not the half-written one";
    EXPECT_EQ(readBytes(saves_ / "torvi1.json"), good);

    store->set("GME_FRAME", 3);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(listTree(saves_), std::vector<std::string>{"torvi1.json"})
        << "the next flush should replace the leftover, found " << joined(listTree(saves_));
    EXPECT_EQ(textOf(folder.open("torvi1")->get("GME_FRAME")), "3");
}

TEST_F(StoreTest, LeftoverTemporaryFileAloneOpensEmpty) {
    // This leftover is complete, valid JSON, so the store must ignore it for its name and not for
    // its contents.
    writeBytes(saves_ / "torvi1.json.tmp", "{\"GME_FRAME\": 4}");
    StoreFolder folder(saves_, files_);
    EXPECT_TRUE(folder.open("torvi1")->isEmpty()) << "a write that never reached its rename saved nothing";
    EXPECT_FALSE(folder.holdsData("torvi1"));
}

TEST_F(StoreTest, FailedFlushLeavesTheOldFileAndNoTemporaryFile) {
    StoreFolder folder(saves_, files_);
    auto store = folder.open("torvi1");
    store->set("Score", 1);
    ASSERT_TRUE(store->flush());
    const std::string good = readBytes(saves_ / "torvi1.json");

    // A folder in the place of the next two writes' temporary files makes them fail before anything is
    // renamed.
    const fs::path temp = temporaryFileFor(saves_ / "torvi1.json", PosixFiles::nextWrite());
    // Temporary names carry the number of the write, so both are worked out just before the
    // flushes that will use them. Any other write in between would shift the numbers and leave
    // these folders out of the way.
    const fs::path nextTemp = temporaryFileFor(saves_ / "torvi1.json", PosixFiles::nextWrite() + 1);
    // The inner folder keeps the obstacle from being empty, so a clean-up that simply removed the
    // temporary path could not quietly take it away.
    fs::create_directories(temp / "inside");
    fs::create_directories(nextTemp / "inside");
    std::vector<bool> told;
    // Records each change of the failing state, so the end of the test can tell changes from
    // repeated failures.
    folder.saveHealth().changed.connect([&told](bool failing) { told.push_back(failing); });
    store->set("Score", 2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store->flush()) << "flush should fail when its temporary file cannot be made";
    EXPECT_FALSE(store->flush()) << "a second failure in a row is not said again";
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readBytes(saves_ / "torvi1.json"), good) << "the old file should be untouched";
    EXPECT_TRUE(fs::is_directory(temp / "inside")) << "flush removed what it did not make";
    // The whole output is compared: two failed flushes must give this one message, naming the
    // first temporary file.
    EXPECT_EQ(said, "latchkey: cannot save " + (saves_ / "torvi1.json").string() + ": cannot make " + temp.string() +
                        ": File exists; the game goes on and tries again at the next save\n");
    EXPECT_TRUE(folder.saveHealth().failing);

    // The keys stay in memory and the next save once the disk allows it writes them.
    fs::remove_all(temp);
    fs::remove_all(nextTemp);
    testing::internal::CaptureStderr();
    // The key is not set again: the 2 from before the failures was kept in memory, and this flush
    // writes it and reports the recovery.
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "latchkey: saved " + (saves_ / "torvi1.json").string() + " again\n");
    EXPECT_FALSE(folder.saveHealth().failing);
    EXPECT_EQ(textOf(StoreFolder(saves_, files_).open("torvi1")->get("Score")), "2");
    // Three flushes give two signals, true at the first failure and false at the recovery; the
    // second failure changes nothing and is not announced.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

struct CorruptCase {
    const char* label;
    // A std::string rather than a C string, so a case can contain NUL bytes.
    std::string bytes;
    // The reason exactly as it appears in the message on stderr, between the file's path and ";
    // moved aside to".
    const char* why;
};

class CorruptStoreTest : public StoreTest, public ::testing::WithParamInterface<CorruptCase> {};

// Asks holdsData first and opens afterwards, because the two differ in their effect: the question
// leaves the broken file where it is, and opening moves it aside.
TEST_P(CorruptStoreTest, IsMovedAsideWithItsBytesAndTheStoreOpensEmpty) {
    const CorruptCase& bad = GetParam();
    const fs::path file = saves_ / "torvi2.json";
    const fs::path aside = saves_ / "torvi2.json.unreadable-1";
    writeBytes(file, bad.bytes);
    StoreFolder folder(saves_, files_);
    EXPECT_FALSE(folder.holdsData("torvi2")) << "an unusable file holds no data";
    ASSERT_TRUE(fs::exists(file)) << "holdsData must not move anything";

    testing::internal::CaptureStderr();
    auto store = folder.open("torvi2");
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(store->isEmpty()) << "store opened with " << store->data().dump();
    EXPECT_FALSE(fs::exists(file)) << "the unusable file should no longer be the store's file";
    ASSERT_TRUE(fs::exists(aside)) << "expected the file at " << aside << ", found " << joined(listTree(saves_));
    EXPECT_EQ(readBytes(aside), bad.bytes) << "the file moved aside should keep its exact bytes";
    EXPECT_EQ(said, "latchkey: store file " + file.string() + " " + bad.why + "; moved aside to " + aside.string() +
                        "\n");

    // Opening freed the store's own path, so a new save has somewhere to go while the broken bytes
    // stay under the other name.
    store->set("GME_STARTED", false);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(readBytes(aside), bad.bytes) << "a new save must not touch the file set aside";
}

// The s suffix keeps the bytes after a NUL; without it the trailing NUL case would be plain valid
// JSON. Thirty-three opening braces are one more than the limit of 32, and since they are no valid
// JSON either, the message shows that depth is reported first. The nested key case repeats "k"
// within one object; the "k" in the other object is no repeat. In the size case the letters alone
// make up kMaxStoreBytes, so the text around them takes the file past it.
INSTANTIATE_TEST_SUITE_P(
    BadContents, CorruptStoreTest,
    ::testing::Values(CorruptCase{"truncated", R"({"SameCount": 1, "HIT_ID_ARR": ["", 0, )", "is not valid JSON"},
                      CorruptCase{"array_at_top", R"(["", 1, 2])", "does not hold a JSON object"},
                      CorruptCase{"number_at_top", "42", "does not hold a JSON object"},
                      CorruptCase{"binary", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe"s, "is not valid JSON"},
                      CorruptCase{"empty", "", "is not valid JSON"},
                      CorruptCase{"not_utf8", "{\"k\": \"\xc3\x28\"}", "is not valid JSON"},
                      CorruptCase{"trailing_garbage", "{\"k\": 1} {", "is not valid JSON"},
                      CorruptCase{"trailing_nul", "{\"k\": 1}\0"s, "is not valid JSON"},
                      CorruptCase{"nul_in_a_text", "{\"k\": \"a\0b\"}"s, "is not valid JSON"},
                      CorruptCase{"key_twice", R"({"GME_STARTED": true, "Score": 1, "GME_STARTED": false})",
                                  "holds a key twice in one object"},
                      CorruptCase{"key_twice_in_a_nested_object", R"({"a": {"k": 1, "k": 2}, "b": {"k": 3}})",
                                  "holds a key twice in one object"},
                      CorruptCase{"deep_list", "{\"a\":" + std::string(60000, '[') + std::string(60000, ']') + ",\"b\":0}",
                                  "holds values nested more than 32 deep"},
                      CorruptCase{"deep_object", std::string(33, '{') + std::string(33, '}'),
                                  "holds values nested more than 32 deep"},
                      CorruptCase{"past_the_size_limit", "{\"k\": \"" + std::string(kMaxStoreBytes, 'x') + "\"}",
                                  "is larger than 1 MB"}),
    labelOf<CorruptCase>);

TEST_F(StoreTest, ValuesAtTheDepthLimitAndBracketsInTextsAreRead) {
    // The 31 lists and the object around them make 32 levels, exactly the limit; one more would be
    // refused.
    const std::string deepest = std::string(31, '[') + std::string(31, ']');
    writeBytes(saves_ / "torvi1.json", "{\"deep\": " + deepest + ", \"text\": \"[[[[\\\"{{{{\"}");
    StoreFolder folder(saves_, files_);
    auto store = folder.open("torvi1");
    EXPECT_EQ(textOf(store->get("text")), R"("[[[[\"{{{{")");
    EXPECT_EQ(textOf(store->get("deep")), deepest);
}

// A FIFO at a store's path would block the reader for ever, a link to /dev/zero fill its memory: both are
// moved aside unread, at once.
TEST_F(StoreTest, ASpecialFileAtTheStorePathIsMovedAsideUnread) {
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"link_to_dev_zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"folder", [](const fs::path& p) { fs::create_directories(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The label doubles as the store's name, so it must be a valid one. Each case thus has its
        // own file, and each expects the number 1 in its aside name.
        const fs::path file = saves_ / (std::string(c.label) + ".json");
        c.make(file);
        StoreFolder folder(saves_, files_);
        // This must answer without reading: opening the FIFO for reading would wait for a writer
        // that never comes.
        EXPECT_FALSE(folder.holdsData(c.label));
        testing::internal::CaptureStderr();
        EXPECT_TRUE(folder.open(c.label)->isEmpty());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "latchkey: store file " + file.string() +
                                                              " is not a regular file; moved aside to " +
                                                              file.string() + ".unreadable-1\n");
        // symlink_status looks at the entry itself. Following the link would ask about /dev/zero,
        // which exists wherever the link has gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    }
}

// A link to nothing at a store's path is set aside like any other file that is no slot: a save must
// neither write through it nor replace it.
TEST_F(StoreTest, ALinkToNothingAtTheStorePathIsSetAsideNotReplaced) {
    const fs::path file = saves_ / "torvi2.json";
    fs::create_directories(saves_);
    // The target is never created, so the path exists as a link but leads nowhere; a check that
    // follows links would take it for a missing file.
    fs::create_symlink(saves_ / "gone.json", file);
    StoreFolder folder(saves_, files_);
    EXPECT_FALSE(folder.holdsData("torvi2"));
    testing::internal::CaptureStderr();
    auto store = folder.open("torvi2");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "latchkey: store file " + file.string() +
                                                          " is a link to nothing; moved aside to " + file.string() +
                                                          ".unreadable-1\n");
    EXPECT_TRUE(store->isEmpty());
    const fs::path aside = saves_ / "torvi2.json.unreadable-1";
    // The entry must still be a link. A copy of its contents could not exist, as there is nothing
    // behind it.
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(aside))) << "the link itself should be kept aside";
    EXPECT_EQ(fs::read_symlink(aside), saves_ / "gone.json");
    store->set("Score", 1);
    ASSERT_TRUE(store->flush());
    // Checked without following links: the save has to make a real file of its own at the freed
    // path.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_FALSE(fs::exists(saves_ / "gone.json")) << "the save must not have written through the link";
}

TEST_F(StoreTest, TwoCorruptFilesInARowGetDistinctAsideNames) {
    StoreFolder folder(saves_, files_);
    const fs::path file = saves_ / "torvi1.json";
    writeBytes(file, "first{");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(folder.open("torvi1")->isEmpty());
    // The first open moved the file away, so this makes a new one at the same path and the second
    // open has to find another free name.
    writeBytes(file, "second[");
    EXPECT_TRUE(folder.open("torvi1")->isEmpty());
    // Ends the capture and drops the messages, whose wording other tests check.
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(readBytes(saves_ / "torvi1.json.unreadable-1"), "first{");
    EXPECT_EQ(readBytes(saves_ / "torvi1.json.unreadable-2"), "second[");
    EXPECT_EQ(listTree(saves_), (std::vector<std::string>{"torvi1.json.unreadable-1", "torvi1.json.unreadable-2"}))
        << "found " << joined(listTree(saves_));
}

TEST_F(StoreTest, SetFileAsideTakesTheFirstFreeNumber) {
    const fs::path file = saves_ / "torvi3.json";
    writeBytes(file, "x");
    writeBytes(saves_ / "torvi3.json.unreadable-1", "one");
    // Numbers 1 and 3 are taken, so the file must go to 2: the search fills the first gap rather
    // than going on after the highest number.
    writeBytes(saves_ / "torvi3.json.unreadable-3", "three");
    testing::internal::CaptureStderr();
    // The reason is passed in by the caller and goes into the message as it stands; the file's
    // contents play no part.
    StoreFolder(saves_, files_).setFileAside(file, "is broken");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "latchkey: store file " + file.string() +
                                                           " is broken; moved aside to " + file.string() +
                                                           ".unreadable-2\n");
    EXPECT_EQ(readBytes(saves_ / "torvi3.json.unreadable-2"), "x");
    EXPECT_EQ(readBytes(saves_ / "torvi3.json.unreadable-1"), "one") << "a taken name must not be overwritten";
    EXPECT_EQ(readBytes(saves_ / "torvi3.json.unreadable-3"), "three") << "a taken name must not be overwritten";
}

TEST_F(StoreTest, ClearRemovesTheFileAndEveryKey) {
    StoreFolder folder(saves_, files_);
    auto store = folder.open("torvi1");
    store->set("GME_STARTED", true);
    ASSERT_TRUE(store->flush());
    ASSERT_TRUE(folder.holdsData("torvi1"));

    store->clear();
    EXPECT_TRUE(store->isEmpty());
    EXPECT_FALSE(fs::exists(saves_ / "torvi1.json")) << "clear should remove the file from disk";
    EXPECT_FALSE(folder.holdsData("torvi1"));
    // Opening again looks at the disk, so this shows that the keys are gone there too and not just
    // from this object.
    EXPECT_TRUE(folder.open("torvi1")->isEmpty());

    store->clear();  // a second clear finds no file, which is fine
    EXPECT_TRUE(listTree(saves_).empty()) << "found " << joined(listTree(saves_));
}

// The file here is valid JSON. Setting it aside is the caller's decision, for a slot that can be
// read but whose values are no use to the caller.
TEST_F(StoreTest, SetAsideMovesTheFileAndEmptiesTheStore) {
    StoreFolder folder(saves_, files_);
    auto store = folder.open("torvi2");
    store->set("GME_FRAME", "not a frame");
    ASSERT_TRUE(store->flush());
    const std::string bytes = readBytes(saves_ / "torvi2.json");

    testing::internal::CaptureStderr();
    store->setAside();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->isEmpty());
    EXPECT_FALSE(fs::exists(saves_ / "torvi2.json"));
    EXPECT_EQ(readBytes(saves_ / "torvi2.json.unreadable-1"), bytes);
    EXPECT_FALSE(folder.holdsData("torvi2"));
}

TEST_F(StoreTest, HoldsDataOnlyForAnObjectWithKeys) {
    StoreFolder folder(saves_, files_);
    EXPECT_FALSE(folder.holdsData("torvi1")) << "no file";
    writeBytes(saves_ / "torvi1.json", "{}");
    EXPECT_FALSE(folder.holdsData("torvi1")) << "an empty object";
    // The value 0 is chosen on purpose: having a key is what counts, whatever its value.
    writeBytes(saves_ / "torvi1.json", R"({"GME_ID": 0})");
    EXPECT_TRUE(folder.holdsData("torvi1")) << "an object with one key";
}

struct NameCase {
    const char* label;
    // A std::string, so a name can hold a NUL in the middle and be judged by its whole length.
    std::string name;
    bool valid;
};

class StoreNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(StoreNameTest, OnlyLettersDigitsUnderscoreAndDashUpTo64) {
    const NameCase& c = GetParam();
    EXPECT_EQ(StoreFolder::validName(c.name), c.valid) << "name \"" << c.name << "\"";
}

// The lengths 64 and 65 stand on either side of the limit. The NUL case needs the s suffix, or the
// name would end after "a" and be valid. The accented letter is refused because only ASCII letters
// count.
INSTANTIATE_TEST_SUITE_P(Names, StoreNameTest,
                         ::testing::Values(NameCase{"level", "torvi1", true}, NameCase{"mixed", "A-z_09", true},
                                           NameCase{"longest", std::string(64, 'n'), true},
                                           NameCase{"too_long", std::string(65, 'n'), false},
                                           NameCase{"empty", "", false}, NameCase{"dot", ".", false},
                                           NameCase{"dot_dot", "..", false}, NameCase{"up", "../x", false},
                                           NameCase{"slash", "a/b", false}, NameCase{"space", "a b", false},
                                           NameCase{"absolute", "/tmp/x", false},
                                           NameCase{"extension", "x.json", false},
                                           NameCase{"nul", "a\0b"s, false}, NameCase{"backslash", "a\\b", false},
                                           NameCase{"non_ascii", "tórvi", false}),
                         labelOf<NameCase>);

class InvalidStoreNameTest : public StoreTest, public ::testing::WithParamInterface<NameCase> {};

// A store with a refused name still works, but in memory only: it opens empty, keeps what is set,
// and none of flush, setAside and clear may touch the disk.
TEST_P(InvalidStoreNameTest, LivesInMemoryAndTouchesNoFile) {
    const std::string& name = GetParam().name;
    // Files that a name reaching outside the store's own files would find.
    writeBytes(root_ / "x.json", R"({"outside": 1})");
    // With these files in place a name used unchecked would find something: "../x" from saves_
    // leads to root_/x.json, and "a/b" to saves_/a/b.json.
    fs::create_directories(saves_ / "a");
    writeBytes(saves_ / "a" / "b.json", R"({"inside": 1})");
    // Lists everything from root_ down and not just saves_, so a file made beside the saves folder
    // shows as well.
    const auto before = listTree(root_);

    StoreFolder folder(saves_, files_);
    EXPECT_FALSE(folder.holdsData(name));
    auto store = folder.open(name);
    EXPECT_TRUE(store->isEmpty()) << "store \"" << name << "\" read " << store->data().dump();
    store->set("Score", 9);
    EXPECT_EQ(textOf(store->get("Score")), "9") << "the store should still work in memory";
    EXPECT_FALSE(store->flush()) << "flush of store \"" << name << "\" should refuse";
    // Both would move or delete a file if the name were turned into a path, so they are called
    // although the store has nothing on disk.
    store->setAside();
    store->clear();

    EXPECT_EQ(listTree(root_), before) << "store \"" << name << "\" changed the disk: " << joined(listTree(root_));
    // The listing compares names alone; reading the bytes also catches a file overwritten in
    // place.
    EXPECT_EQ(readBytes(root_ / "x.json"), R"({"outside": 1})");
    EXPECT_EQ(readBytes(saves_ / "a" / "b.json"), R"({"inside": 1})");
}

// Refused names again, this time followed through a whole store's life. The absolute one is built
// at run time from the system's temporary folder.
INSTANTIATE_TEST_SUITE_P(Names, InvalidStoreNameTest,
                         ::testing::Values(NameCase{"up", "../x", false}, NameCase{"slash", "a/b", false},
                                           NameCase{"empty", "", false}, NameCase{"dot", ".", false},
                                           NameCase{"space", "a b", false}, NameCase{"dot_dot", "..", false},
                                           NameCase{"absolute", (fs::temp_directory_path() / "x").string(), false}),
                         labelOf<NameCase>);

TEST_F(StoreTest, AFolderThatStoppedWritingKeepsItsStoresInMemoryAndTouchesNoFile) {
    StoreFolder folder(saves_, files_);
    {
        auto store = folder.open("torvi1");
        store->set("Score", 1);
        ASSERT_TRUE(store->flush());
    }
    writeBytes(saves_ / "torvi2.json", "not json");
    const std::string good = readBytes(saves_ / "torvi1.json");
    // Called after one good save, so the rest of the test has a file that must survive. The text
    // given here comes back as the reason in the message about the broken file.
    folder.stopWriting("another copy of the game holds the saves");

    auto store = folder.open("torvi1");
    EXPECT_EQ(textOf(store->get("Score")), "1") << "the slot is still read";
    store->set("Score", 2);
    EXPECT_FALSE(store->flush());
    // Empties the store in memory; the file must stay, which the comparison with the saved bytes
    // shows further down.
    store->clear();
    testing::internal::CaptureStderr();
    // A broken file still opens as an empty store, but it may not be moved now, since moving it
    // would also change the folder.
    EXPECT_TRUE(folder.open("torvi2")->isEmpty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "latchkey: store file " + (saves_ / "torvi2.json").string() +
                  " is not valid JSON; left in place: another copy of the game holds the saves\n");
    EXPECT_FALSE(folder.saveHealth().failing) << "not writing is said once at the start, not as a failing save";
    EXPECT_EQ(readBytes(saves_ / "torvi1.json"), good);
    EXPECT_EQ(listTree(saves_), (std::vector<std::string>{"torvi1.json", "torvi2.json"}));
}

TEST_F(StoreTest, FlushIntoAFolderThatCannotBeMadeFails) {
    // A regular file where a parent folder should be: no user, not even root, can write below it.
    writeBytes(root_ / "blocker", "not a folder");
    StoreFolder folder(root_ / "blocker" / "saves", files_);
    auto store = folder.open("torvi1");
    // A store whose path cannot exist opens empty, like one with no file yet; the trouble shows
    // first when it is flushed.
    EXPECT_TRUE(store->isEmpty());
    store->set("Score", 1);
    EXPECT_FALSE(store->flush()) << "flush below a regular file should fail";
    EXPECT_EQ(readBytes(root_ / "blocker"), "not a folder");
    EXPECT_FALSE(folder.holdsData("torvi1"));
}

}  // namespace
}  // namespace latchkey::platform
