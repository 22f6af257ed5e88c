/*
 * Exercises the player preferences against real files in a temporary folder: values are set,
 * saved, dropped from memory and read back, often after the file or its ".last-good" copy has been
 * damaged on purpose. The store, the log sink, the data path, the replace hook and the save-health
 * list are reached through static calls, so the fixture and the tests must put back what they
 * change. Unloading stands in for a restart of the program, since the next access loads from disk
 * again. Later tests count flushes and replaced files to check when a save inside a running loop
 * is really written.
 */
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/DataFolderCheck.h"
#include "engine/PlayerPrefs.h"
#include "engine/SaveHealth.h"
#include "runtime/Exception.h"
#include "runtime/File.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

namespace playerPrefsTestsFs = std::filesystem;
using ::testing::HasSubstr;

// Points the persistent-data directory at a fresh folder, starts the
// preferences unloaded and collects what they log.
class PlayerPrefsTests : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place with the name it chose, so the pattern
        // has to be a mutable string and m_folder may only be taken from it afterwards.
        std::string pattern = (playerPrefsTestsFs::temp_directory_path() / "tezra-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        Application::SetPersistentDataPath(m_folder.string());
        // Unloading once the path is set means the first access in a test loads from the new
        // folder, not from values still in memory.
        PlayerPrefs::Unload();
        // Only errors and warnings are kept, so tests can demand an exact count without ordinary
        // log lines disturbing it. The lambda captures this and must not outlive the fixture
        // object.
        m_previousSink = Debug::SetSink([this](LogType type, std::string_view message, std::string_view) {
            if (type == LogType::Error || type == LogType::Warning) m_errors.emplace_back(message);
        });
    }

    void TearDown() override {
        // The sink goes back first because the installed one writes into m_errors of this object.
        // The folder is deleted last, when the preferences are unloaded and the path no longer
        // points at it.
        Debug::SetSink(m_previousSink);
        PlayerPrefs::Unload();
        Application::SetPersistentDataPath({});
        playerPrefsTestsFs::remove_all(m_folder);
    }

    playerPrefsTestsFs::path File() const { return m_folder / "PlayerPrefs.json"; }

    // The temporary stream closes at the end of the statement, so the content can be read by the
    // very next line. Binary mode keeps damaged bytes as they are given.
    void WriteFile(const std::string& content) const { std::ofstream(File(), std::ios::binary) << content; }

    // A file that cannot be opened gives an empty string, not a failure: the iterator over the
    // failed stream equals the end iterator at once.
    std::string ReadFile() const {
        std::ifstream stream(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    // Drops the values in memory; nothing is read until the next access. Outside a loop, changes
    // that were not saved are gone after this.
    static void Restart() { PlayerPrefs::Unload(); }

    playerPrefsTestsFs::path m_folder;
    // Errors and warnings in the order they were logged. Tests that run several cases clear it
    // themselves between them.
    std::vector<std::string> m_errors;
    Debug::Sink m_previousSink;
};

TEST_F(PlayerPrefsTests, KeysAreTypedAndShareOneSpace) {
    PlayerPrefs::SetInt("k", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
    // The key exists but holds an int, so the getter of another type returns the caller's default
    // and converts nothing: "none" here, not "5".
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);

    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
    // Storing the text replaced the int under the same key. If each type had its own space, this
    // would still give 5.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);

    PlayerPrefs::SetFloat("k", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "");

    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
    EXPECT_EQ(PlayerPrefs::GetInt("other", 7), 7);

    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 3.0f), 3.0f);
}

TEST_F(PlayerPrefsTests, SavedValuesSurviveARestartExactly) {
    // The quotes, newline and tab need escaping in JSON, and the unicode text mixes UTF-8
    // characters of two, three and four bytes.
    const std::vector<std::pair<std::string, std::string>> texts = {{"empty", ""},
                                                                    {"quotes", "say \"hi\"\n\ttab"},
                                                                    {"unicode", "Ärger \xE2\x9C\x93 \xF0\x9F\x90\xA6"},
                                                                    {"", "empty key"}};
    for (const auto& [key, value] : texts) PlayerPrefs::SetString(key, value);
    PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetFloat("tenth", 0.1f);
    // The smallest positive float, about 1.4e-45: any loss of digits on the way through the text
    // could turn it into zero.
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    // JSON has no number for NaN or infinity, so these two check that the file format still has a
    // way to carry them.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetFloat("minusInfinity", -std::numeric_limits<float>::infinity());
    ASSERT_TRUE(PlayerPrefs::Save());

    // The float is written in its shortest form, not as the double nearest to it.
    EXPECT_THAT(ReadFile(), HasSubstr("0.1"));
    // 0.1f widened to a double is 0.10000000149..., so a float printed with a double's digits
    // would contain this text.
    EXPECT_THAT(ReadFile(), ::testing::Not(HasSubstr("0.100000001")));

    Restart();
    // The default "missing" differs from every stored text, so a key that was lost cannot pass for
    // one whose text is empty.
    for (const auto& [key, value] : texts) EXPECT_EQ(PlayerPrefs::GetString(key, "missing"), value) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // NaN is unequal to itself, so EXPECT_EQ could never succeed here.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("minusInfinity"), -std::numeric_limits<float>::infinity());
    // Types survive too.
    EXPECT_EQ(PlayerPrefs::GetString("max", "typed"), "typed");
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(PlayerPrefsTests, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    // The byte FF cannot occur in UTF-8. The literal is split because b is a hex digit and would
    // otherwise be read as part of the escape.
    PlayerPrefs::SetString("broken",
                           "a\xFF"
                           "b");
    ASSERT_TRUE(PlayerPrefs::Save());
    // The save succeeds in spite of the bad text and logs one message; a single bad string does
    // not hold back the other values.
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_THAT(m_errors[0], HasSubstr("not valid UTF-8"));
    Restart();
    // The one bad byte becomes EF BF BD, the UTF-8 form of U+FFFD, so three bytes went in and five
    // come back.
    EXPECT_EQ(PlayerPrefs::GetString("broken"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST_F(PlayerPrefsTests, ChangesReachTheDiskOnlyThroughSave) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("lost", 2);
    PlayerPrefs::DeleteKey("kept");
    // Neither the new key nor the deletion was saved, so both are forgotten and the file's state,
    // kept = 1, returns.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));

    // DeleteAll also changes memory only; the Save after it is what makes the removal outlast the
    // restart.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
}

TEST_F(PlayerPrefsTests, LoadsAnExistingFileOnFirstUse) {
    // The file has one section for each type. Writing it here is early enough because loading
    // waits for the first access, which is the GetInt below.
    WriteFile(R"({"strings": {"name": "bird"}, "ints": {"StarsGained": 12}, "floats": {"volume": 0.25}})");
    EXPECT_EQ(PlayerPrefs::GetInt("StarsGained"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "bird");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    // Written after the first use: the loaded copy stays in force.
    WriteFile(R"({"ints": {"StarsGained": 99}})");
    EXPECT_EQ(PlayerPrefs::GetInt("StarsGained"), 12);
}

TEST_F(PlayerPrefsTests, SaveCreatesTheFolderAndLeavesNoTemporaryFile) {
    const playerPrefsTestsFs::path nested = m_folder / "deeper" / "still";
    Application::SetPersistentDataPath(nested.string());
    // Values are tied to the folder they were loaded from, so a changed path is followed by an
    // unload before the store is used again.
    Restart();
    EXPECT_EQ(PlayerPrefs::FilePath(), (nested / "PlayerPrefs.json").string());
    PlayerPrefs::SetString("a", "b");
    ASSERT_TRUE(PlayerPrefs::Save());
    std::vector<std::string> names;
    for (const auto& entry : playerPrefsTestsFs::directory_iterator(nested))
        names.push_back(entry.path().filename().string());
    // The exact list of names matters: a temporary file left beside the two would make this fail,
    // as would a missing copy.
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("PlayerPrefs.json", "PlayerPrefs.json.last-good"));
}

TEST_F(PlayerPrefsTests, AFailedSaveIsReportedAndKeepsTheChangesPending) {
    PlayerPrefs::SetInt("score", 3);
    // A folder where the file belongs: the rename over it fails.
    playerPrefsTestsFs::create_directory(File());
    // The copy is written before the file, so it already exists when the rename over the folder
    // fails. That explains the two entries counted below.
    EXPECT_FALSE(PlayerPrefs::Save());
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_THAT(m_errors[0], HasSubstr("could not save"));
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 3);
    std::vector<playerPrefsTestsFs::path> leftovers;
    for (const auto& entry : playerPrefsTestsFs::directory_iterator(m_folder)) leftovers.push_back(entry.path());
    EXPECT_EQ(leftovers.size(), 2u) << "the temporary file is removed (the folder and the last good copy stay)";

    playerPrefsTestsFs::remove(File());
    // Nothing was set since the failure, yet this call must write: the failed save left the change
    // pending. The restart then proves that the 3 came from disk.
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 3);
}

// The end of the run reads what is still unsaved: a failed save is listed until a later one
// succeeds.
TEST_F(PlayerPrefsTests, AFailedSaveIsUnsavedUntilALaterSaveSucceeds) {
    // The list is shared by the whole process, so entries left by another test would upset the
    // counts below.
    SaveHealth::Reset();
    PlayerPrefs::SetInt("score", 3);
    playerPrefsTestsFs::create_directory(File());
    EXPECT_FALSE(PlayerPrefs::Save());
    const auto unsaved = SaveHealth::Unsaved();
    ASSERT_EQ(unsaved.size(), 1u);
    EXPECT_EQ(unsaved[0].first, "PlayerPrefs.json");
    ASSERT_TRUE(SaveHealth::Summary().has_value());
    EXPECT_THAT(*SaveHealth::Summary(), HasSubstr("progress could not be saved: PlayerPrefs.json ("));

    // Two failures under one name make one entry with the later reason. With PlayerPrefs.json
    // still listed, the total is two, and this name comes second.
    SaveHealth::Failed("CombinedPlayerData", "No space left on device");
    SaveHealth::Failed("CombinedPlayerData", "still no space");
    EXPECT_EQ(SaveHealth::Unsaved().size(), 2u) << "one entry a name, with its last reason";
    EXPECT_EQ(SaveHealth::Unsaved()[1].second, "still no space");

    playerPrefsTestsFs::remove(File());
    // A successful save takes its own name off the list, while the other name needs its own Saved
    // call. Summary has no value only once the list is empty.
    EXPECT_TRUE(PlayerPrefs::Save());
    SaveHealth::Saved("CombinedPlayerData");
    EXPECT_TRUE(SaveHealth::Unsaved().empty());
    EXPECT_FALSE(SaveHealth::Summary().has_value());
}

TEST_F(PlayerPrefsTests, ADataFolderIsUsableWhenItIsOrCanBeMadeAWritableFolder) {
    const playerPrefsTestsFs::path file = m_folder / "a-file";
    std::ofstream(file) << "x";
    struct Case {
        playerPrefsTestsFs::path folder;
        const char* problem;  // nullptr: usable
    };
    // The order counts: m_folder is examined while it holds just "a-file". Were the "new" case
    // first, the entry count expected for m_folder would be wrong.
    const std::vector<Case> cases{
        {m_folder, nullptr},
        {m_folder / "new" / "deeper", nullptr},
        {file, "it is not a folder."},
        {file / "below", "it cannot be made ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const std::optional<std::string> problem = DataFolderProblem(c.folder.string());
        if (c.problem == nullptr) {
            // The dereference is evaluated only when the expectation fails, that is, when there is
            // a problem text to show.
            EXPECT_FALSE(problem.has_value()) << *problem;
            EXPECT_TRUE(playerPrefsTestsFs::is_directory(c.folder));
            // The check may write a probe into the folder but must remove it: m_folder keeps its
            // one file, and the folder just created stays empty.
            EXPECT_EQ(std::distance(playerPrefsTestsFs::directory_iterator(c.folder),
                                    playerPrefsTestsFs::directory_iterator()),
                      c.folder == m_folder ? 1 : 0)
                << "the probe is gone";
        } else {
            ASSERT_TRUE(problem.has_value());
            EXPECT_THAT(*problem, HasSubstr("The data folder " + c.folder.string() + " cannot be used: " + c.problem));
        }
    }
    // Root may write regardless of permission bits, so the locked folder would be usable and this
    // part would prove nothing.
    if (::geteuid() != 0) {
        const playerPrefsTestsFs::path locked = m_folder / "locked";
        playerPrefsTestsFs::create_directory(locked);
        playerPrefsTestsFs::permissions(locked,
                                        playerPrefsTestsFs::perms::owner_read | playerPrefsTestsFs::perms::owner_exec);
        const std::optional<std::string> problem = DataFolderProblem(locked.string());
        // Full rights come back before the ASSERT, which may leave the test early, so TearDown
        // does not meet a locked folder.
        playerPrefsTestsFs::permissions(locked, playerPrefsTestsFs::perms::owner_all);
        ASSERT_TRUE(problem.has_value());
        EXPECT_THAT(*problem, HasSubstr("it cannot be written ("));
    }
}

TEST_F(PlayerPrefsTests, AnInterruptedSaveLeavesTheOldFileWhole) {
    PlayerPrefs::SetInt("coins", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string saved = ReadFile();

    // Fails once the new content is written but before it replaces the file.
    Runtime::File::SetBeforeReplaceHook([](const std::string&) { throw Runtime::IOException("power lost"); });
    PlayerPrefs::SetInt("coins", 2);
    const bool result = PlayerPrefs::Save();
    // The hook is shared by all later saves, so it is removed before any check; otherwise those
    // saves would fail as well.
    Runtime::File::SetBeforeReplaceHook({});
    EXPECT_FALSE(result);
    EXPECT_EQ(ReadFile(), saved);
    Restart();
    // The copy must be untouched too: it wins where it differs from the file, so a copy already
    // holding 2 would show up here.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
}

TEST_F(PlayerPrefsTests, AnUnreadableFileIsLoggedAndStartsEmpty) {
    WriteFile("not json {");
    // This access triggers the load. No last good copy exists in the fresh folder, so nothing can
    // stand in for the file and the store is empty.
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_THAT(m_errors[0], HasSubstr(File().string()));
}

// The file is damaged in each way a disk damages it, or left behind by a save cut short after the
// copy; the last good copy, written first at every save, gives its values back. A file that does
// not read is kept aside with one error; one that reads (changed, or missing) is simply replaced.
TEST_F(PlayerPrefsTests, ADamagedFileFallsBackToItsLastGoodCopy) {
    struct Case {
        const char* name;
        // Receives the text just saved and returns what the file shall hold instead; the marker
        // "<missing>" asks for the file to be deleted.
        std::function<std::string(const std::string&)> damage;
        bool unreadable;
    };
    const std::vector<Case> cases{
        {"emptied", [](const std::string&) { return std::string(); }, true},
        {"cut to half", [](const std::string& text) { return text.substr(0, text.size() / 2); }, true},
        {"random bytes", [](const std::string& text) { return std::string(text.size(), '\x9c'); }, true},
        {"one byte changed, still JSON",
         [](const std::string& text) {
             std::string changed = text;
             // Overwrites the first digit, so 12345 becomes 92345. The file still parses, and only
             // the difference from the copy reveals the change.
             changed[changed.find("12345")] = '9';
             return changed;
         },
         false},
        {"missing", [](const std::string&) { return std::string("<missing>"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts in an empty folder, so the file set aside is always numbered 1 and no
        // copy from the case before can help.
        playerPrefsTestsFs::remove_all(m_folder);
        playerPrefsTestsFs::create_directory(m_folder);
        m_errors.clear();
        Restart();
        PlayerPrefs::SetInt("coins", 12345);
        PlayerPrefs::SetString("fidx", "the checksums of the save");
        ASSERT_TRUE(PlayerPrefs::Save());
        const std::string damaged = c.damage(ReadFile());
        if (damaged == "<missing>") {
            playerPrefsTestsFs::remove(File());
        } else {
            WriteFile(damaged);
        }

        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12345);
        EXPECT_EQ(PlayerPrefs::GetString("fidx"), "the checksums of the save");
        const playerPrefsTestsFs::path aside = File().string() + ".unreadable-1";
        if (c.unreadable) {
            ASSERT_EQ(m_errors.size(), 1u) << "one line says what was not used";
            EXPECT_THAT(m_errors[0], HasSubstr("its last good copy is used"));
            ASSERT_TRUE(playerPrefsTestsFs::exists(aside));
            std::ifstream stream(aside, std::ios::binary);
            // The file set aside holds the damaged bytes unchanged, so nothing is lost by writing
            // a new one in its place.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()), damaged);
        } else {
            EXPECT_TRUE(m_errors.empty());
            EXPECT_FALSE(playerPrefsTestsFs::exists(aside));
        }
        // No value was changed since the load, yet Save must write, because the file on disk does
        // not match the values taken from the copy.
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_NE(ReadFile(), damaged) << "the file is written again from the copy";
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12345);
    }
}

// A file in the preferences' place that no read can use (a FIFO, a link to an endless device)
// gives way to its copy at once: it is moved aside (the link itself) and written again.
TEST_F(PlayerPrefsTests, AFileThatIsNoRegularFileFallsBackToItsCopy) {
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never
    // reaches an end, so a plain read of either would hang or grow without limit.
    for (const char* kind : {"a FIFO", "a link to /dev/zero"}) {
        SCOPED_TRACE(kind);
        playerPrefsTestsFs::remove_all(m_folder);
        playerPrefsTestsFs::create_directory(m_folder);
        m_errors.clear();
        Restart();
        PlayerPrefs::SetInt("coins", 12345);
        ASSERT_TRUE(PlayerPrefs::Save());
        playerPrefsTestsFs::remove(File());
        if (std::string(kind) == "a FIFO") {
            ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
        } else {
            playerPrefsTestsFs::create_symlink("/dev/zero", File());
        }

        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12345);
        ASSERT_EQ(m_errors.size(), 1u);
        EXPECT_THAT(m_errors[0], HasSubstr("its last good copy is used"));
        const playerPrefsTestsFs::path aside = File().string() + ".unreadable-1";
        // symlink_status looks at the link itself. Following it would describe /dev/zero and not
        // tell whether the link was moved.
        EXPECT_FALSE(playerPrefsTestsFs::is_regular_file(playerPrefsTestsFs::symlink_status(aside)));
        EXPECT_TRUE(playerPrefsTestsFs::exists(playerPrefsTestsFs::symlink_status(aside)));
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(playerPrefsTestsFs::is_regular_file(playerPrefsTestsFs::symlink_status(File())));
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12345);
    }
}

// An entry nested deeper than any walk of it could go is one short error line and is dropped: the
// next save leaves it out of the file and the copy, and the next start says nothing.
TEST_F(PlayerPrefsTests, ADeeplyNestedEntryIsReportedShortlyOnceAndDropped) {
    // 100,000 arrays inside each other: code that recurses once per level could exhaust the stack
    // while parsing, printing or destroying it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string text = R"({"strings": {"name": "Red"}, "ints": {"Deep": )" + deep + R"(, "coins": 3}})";
    WriteFile(text);
    // The copy holds the same entry, so falling back to it would not get rid of "Deep". Still only
    // one error is expected for the two files.
    std::ofstream(File().string() + ".last-good", std::ios::binary) << text;

    // "coins" stands after the deep entry in the same section, so this shows that reading goes on
    // past it.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Red");
    EXPECT_FALSE(PlayerPrefs::HasKey("Deep"));
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_THAT(m_errors[0], HasSubstr("entry \"Deep\" of section \"ints\""));
    // The entry alone is 200,000 characters long; a message that quoted it whole would far exceed
    // this limit.
    EXPECT_LT(m_errors[0].size(), 300u);
    ASSERT_TRUE(PlayerPrefs::Save());
    m_errors.clear();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
    EXPECT_TRUE(m_errors.empty());
    EXPECT_EQ(ReadFile().find("Deep"), std::string::npos);
}

// A plain value that cannot be read is shown cut short, never whole.
TEST_F(PlayerPrefsTests, AnUnreadableLongValueIsShownCutShort) {
    // The JSON is well formed but holds a string where an int belongs, so just the entry is
    // refused, not the file.
    WriteFile(R"({"ints": {"long": ")" + std::string(10000, 'x') + R"("}})");
    EXPECT_FALSE(PlayerPrefs::HasKey("long"));
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_THAT(m_errors[0], HasSubstr("xxx..."));
    EXPECT_LT(m_errors[0].size(), 300u);
}

TEST_F(PlayerPrefsTests, ADamagedCopyOrAFileWithoutOneKeepsTheFile) {
    PlayerPrefs::SetInt("coins", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    { std::ofstream(File().string() + ".last-good", std::ios::binary) << "{ cut"; }
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
    // The file reads, so a damaged copy is passed over without a message; the player has lost
    // nothing.
    EXPECT_TRUE(m_errors.empty());

    // A folder from before the copies: the next save writes one.
    playerPrefsTestsFs::remove(File().string() + ".last-good");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
    // Save creates the missing copy even though no value changed. Emptying the file next proves
    // it, since the 7 can then only come from the copy.
    ASSERT_TRUE(PlayerPrefs::Save());
    WriteFile("");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
}

// Only preferences that were there but could not be read, file and copy, count as lost to damage;
// none at all (never saved, or both deleted), or one of the two that reads, do not.
TEST_F(PlayerPrefsTests, OnlyPreferencesThatDoNotReadAreLostToDamage) {
    const std::string copy = File().string() + ".last-good";
    const std::string good = R"({"ints": {"coins": 7}})";
    struct Row {
        const char* what;
        // No value means the file does not exist, which is a different case from a file whose
        // content cannot be read.
        std::optional<std::string> file;
        std::optional<std::string> copy;
        bool lost;
    };
    const Row rows[] = {
        {"none", std::nullopt, std::nullopt, false},
        {"both read", good, good, false},
        {"the file damaged, the copy reads", "{ cut", good, false},
        {"the file reads, the copy damaged", good, "{ cut", false},
        {"the copy alone, it reads", std::nullopt, good, false},
        {"both damaged", "{ cut", "\x01\x02", true},
        {"the file damaged, no copy", "", std::nullopt, true},
        {"no file, the copy damaged", std::nullopt, "{ cut", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (const std::string& path : {File().string(), copy}) playerPrefsTestsFs::remove(path);
        if (row.file) WriteFile(*row.file);
        if (row.copy) std::ofstream(copy, std::ios::binary) << *row.copy;
        Restart();
        // Asked straight after the unload, before any getter, so the answer may not depend on a
        // value having been read first.
        EXPECT_EQ(PlayerPrefs::LostToDamage(), row.lost);
        // The default 0 is expected both when the values are lost and when there never were any;
        // LostToDamage is what tells these apart. In the other rows one readable file is enough
        // for 7.
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), row.lost || (!row.file && !row.copy) ? 0 : 7);
    }
}

TEST_F(PlayerPrefsTests, BadEntriesAreDroppedOneByOne) {
    // 4294967296 is 2 to the power of 32, beyond the int32 maximum of 2147483647, and cut to 32
    // bits it would silently become 0. 1.5 is no int, but the whole number 2 is accepted as a
    // float.
    WriteFile(R"({"strings": {"ok": "yes", "bad": 5},
                  "ints": {"big": 4294967296, "fraction": 1.5, "fine": -4},
                  "floats": {"word": "many", "good": 2}})");
    EXPECT_EQ(PlayerPrefs::GetString("ok"), "yes");
    EXPECT_EQ(PlayerPrefs::GetInt("fine"), -4);
    EXPECT_EQ(PlayerPrefs::GetFloat("good"), 2.0f);
    for (const char* key : {"bad", "big", "fraction", "word"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // One message for each dropped entry, while the good neighbours in the same sections are kept.
    EXPECT_EQ(m_errors.size(), 4u);
}

TEST_F(PlayerPrefsTests, QuittingTheLoopSavesPendingChanges) {
    {
        // Save is never called here. The loop is gone before the unload, so the 3 read afterwards
        // must have come from disk.
        EngineLoop loop;
        PlayerPrefs::SetInt("launches", 3);
        loop.Step(0.02);
        loop.Quit();
    }
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("launches"), 3);
}

// Inside the running loop the saves asked for until the end of a frame are one write there, with
// one flush: the copy's, which carries no check and wins where it differs, before it replaces the
// old copy (the file, torn by a power cut, gives way to it). Outside a loop Save writes at once.
TEST_F(PlayerPrefsTests, TheSavesOfAFrameAreOneWriteAtItsEnd) {
    PlayerPrefs::SetInt("launches", 1);
    // Creates both files before the counting starts, so the flush a new name needs in its folder
    // does not add to the one expected below.
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(playerPrefsTestsFs::exists(File()));
    {
        EngineLoop loop;
        const std::string before = ReadFile();
        for (int i = 2; i <= 4; ++i) {
            PlayerPrefs::SetInt("launches", i);
            // True here means the request was accepted; the file is still unchanged until the
            // frame ends.
            EXPECT_TRUE(PlayerPrefs::Save());
        }
        EXPECT_EQ(ReadFile(), before) << "nothing written before the frame's end";
        // FlushCount is a running total, so the test works with differences from this value.
        const uint64_t flushes = Runtime::File::FlushCount();
        std::vector<std::pair<std::string, uint64_t>> replaced;  // each name replaced, flushes by then
        Runtime::File::SetBeforeReplaceHook([&](const std::string& temporary) {
            replaced.emplace_back(temporary, Runtime::File::FlushCount() - flushes);
        });
        loop.Step(0.02);
        // The hook holds references to locals of this block and must be gone before they are.
        Runtime::File::SetBeforeReplaceHook(nullptr);
        // Three requests end in one write of two files, and only the copy is flushed. The file
        // needs no flush, as the copy can restore it.
        EXPECT_EQ(Runtime::File::FlushCount() - flushes, 1u);
        ASSERT_EQ(replaced.size(), 2u);
        EXPECT_THAT(replaced[0].first, HasSubstr("PlayerPrefs.json.last-good"));
        EXPECT_EQ(replaced[0].second, 1u) << "the copy is flushed before it replaces the old one";
        EXPECT_THAT(replaced[1].first, ::testing::Not(HasSubstr("last-good")));
        EXPECT_NE(ReadFile().find("\"launches\": 4"), std::string::npos) << ReadFile();
        EXPECT_EQ(ReadFile(),
                  std::string(std::istreambuf_iterator<char>(
                                  std::ifstream(m_folder / "PlayerPrefs.json.last-good", std::ios::binary).rdbuf()),
                              {}));

        // A save asked for and the preferences unloaded (a restart) before the frame's end.
        PlayerPrefs::SetInt("launches", 5);
        PlayerPrefs::Save();
        // No Step follows the request, so the unload must not drop it: reading 5 shows that a
        // requested save survives, unlike a change for which Save was never called.
        PlayerPrefs::Unload();
        EXPECT_EQ(PlayerPrefs::GetInt("launches"), 5);
    }
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("launches"), 5);
}

// What must be on the disk before something that cannot be undone is written at once, also in a
// frame of the running loop; a kill before the frame's end leaves it in both files.
TEST_F(PlayerPrefsTests, SaveNowWritesAtOnceInsideTheLoop) {
    PlayerPrefs::SetString("intent", "none");
    ASSERT_TRUE(PlayerPrefs::Save());  // both names exist: no folder flush for a new name
    EngineLoop loop;
    // Finishes one frame first, so anything the loop writes then falls outside the counts below.
    loop.Step(0.02);
    PlayerPrefs::SetString("intent", "pack");
    const uint64_t flushes = Runtime::File::FlushCount();
    ASSERT_TRUE(PlayerPrefs::SaveNow());
    // Same cost as a save at the frame's end: both files are written, with one flush for the copy.
    EXPECT_EQ(Runtime::File::FlushCount() - flushes, 1u);
    const std::string written = ReadFile();
    EXPECT_NE(written.find("\"intent\": \"pack\""), std::string::npos) << written;
    EXPECT_EQ(written,
              std::string(std::istreambuf_iterator<char>(
                              std::ifstream(m_folder / "PlayerPrefs.json.last-good", std::ios::binary).rdbuf()),
                          {}));
    // Nothing is left to write at the frame's end.
    const uint64_t before = Runtime::File::FlushCount();
    loop.Step(0.02);
    // An unchanged count shows that SaveNow also settled the pending change; otherwise this Step
    // would write and flush it a second time.
    EXPECT_EQ(Runtime::File::FlushCount(), before);
}

}  // namespace
}  // namespace Engine
