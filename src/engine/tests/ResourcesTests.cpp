/*
 * Checks resource loading against real files in a temporary folder that is built before each test
 * and removed after it. SetUp points the global resource root at that folder and swaps the global
 * log sink for one that collects error messages; TearDown puts both back, since they would
 * otherwise leak into later tests. The tests then look up paths without extension and compare the
 * content, the empty answers and the number of logged errors. The last one rewrites files behind
 * the loader's back to tell a cached asset from one read again.
 */
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace resourcesTestsFs = std::filesystem;

// A resource root inside a scratch folder, with one file beside the root that
// no path may reach.
class ResourcesTests : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place and creates the folder, so the pattern must
        // be a writable string; afterwards it holds the real path.
        std::string pattern = (resourcesTestsFs::temp_directory_path() / "tezra-resources-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_scratch = pattern;
        m_root = m_scratch / "root";
        Write(m_scratch / "outside.json", "secret");
        Write(m_root / "Wirework" / "WireworkSettings.json", R"({"Speed": 2})");
        Write(m_root / "Notes.txt", "plain text");
        Write(m_root / "Both.txt", "from txt");
        Write(m_root / "Both.json", "from json");
        // The explicit length is needed because the content starts with a zero byte, where a plain
        // C string would end.
        Write(m_root / "Blob.bytes", std::string("\x00\x01\xff\n\r", 5));
        Write(m_root / "Empty.txt", "");
        // A folder whose name carries a resource extension: looking up "Folder" must not take it
        // for a file.
        resourcesTestsFs::create_directories(m_root / "Folder.json");
        Resources::SetRoot(m_root.string());
        // The sink captures this fixture, so it must not stay installed once the fixture is gone.
        m_previousSink = Debug::SetSink([this](LogType type, std::string_view message, std::string_view) {
            if (type == LogType::Error) m_errors.emplace_back(message);
        });
    }

    void TearDown() override {
        Debug::SetSink(m_previousSink);
        Resources::SetRoot({});
        resourcesTestsFs::remove_all(m_scratch);
    }

    static void Write(const resourcesTestsFs::path& file, const std::string& content) {
        resourcesTestsFs::create_directories(file.parent_path());
        // Binary mode keeps line-end bytes as given, and the temporary stream closes at the end of
        // the statement, so the content is on disk before a test reads it.
        std::ofstream(file, std::ios::binary) << content;
    }

    resourcesTestsFs::path m_scratch;
    resourcesTestsFs::path m_root;
    std::vector<std::string> m_errors;
    Debug::Sink m_previousSink;
};

TEST_F(ResourcesTests, FindsFilesByPathWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Wirework/WireworkSettings"), R"({"Speed": 2})");
    EXPECT_EQ(Resources::LoadText("Notes"), "plain text");
    // Two files share this name; the .json one wins over the .txt one.
    EXPECT_EQ(Resources::LoadText("Both"), "from json");
    // An empty file is a found resource with empty text, unlike a missing one, which gives
    // nullopt.
    EXPECT_EQ(Resources::LoadText("Empty"), "");
    EXPECT_EQ(Resources::LoadBytes("Blob"), (std::vector<uint8_t>{0x00, 0x01, 0xff, '\n', '\r'}));
    EXPECT_TRUE(Resources::Exists("Wirework/WireworkSettings"));
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(ResourcesTests, MissingResourcesAnswerNothing) {
    // "Notes.txt" fails although the file exists, because the path must be given without its
    // extension.
    for (const char* path : {"Missing", "Wirework/Missing", "Notes.txt", "Folder", "Wirework"}) {
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_EQ(Resources::LoadBytes(path), std::nullopt) << path;
        EXPECT_FALSE(Resources::Exists(path)) << path;
    }
    // A missing resource is an ordinary answer and logs nothing, unlike a refused path.
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(ResourcesTests, PathsThatCouldLeaveTheRootAreRefused) {
    const std::string absolute = (m_scratch / "outside").string();
    // Several of these would lead to outside.json if followed. The last has a zero byte inside,
    // and its length of 7 keeps the part behind that byte.
    const std::vector<std::string> refused = {"../outside", "Wirework/../../outside",  absolute, "",
                                              "..",         std::string("Notes\0x", 7)};
    for (const std::string& path : refused) {
        m_errors.clear();
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_FALSE(Resources::Exists(path)) << path;
        // One error comes from LoadText and one from Exists.
        EXPECT_EQ(m_errors.size(), 2u) << path;
    }
    // A ".." that would stay inside is refused all the same: the rule is on
    // the path, not on where it happens to lead.
    EXPECT_EQ(Resources::LoadText("Wirework/../Notes"), std::nullopt);
}

TEST_F(ResourcesTests, TheDefaultRootIsTheShippedAssetsFolder) {
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), Application::StreamingAssetsPath());
}

TEST_F(ResourcesTests, AnUnloadDropsOnlyUnusedAssetsWithoutTheKeepFlag) {
    // Drives the unload routine to its end on the spot, as no frame loop runs here.
    const auto run = [](Routine routine) {
        while (routine.MoveNext()) {
        }
    };
    auto held = Resources::LoadAsset("Notes");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Text(), "plain text");
    EXPECT_EQ(Resources::LoadAsset("Notes"), held) << "one asset per file while loaded";
    auto kept = Resources::LoadAsset("Both");
    kept->SetHideFlags(kept->hideFlags() | HideFlags::DontUnloadUnusedAsset);
    // Only the raw address is kept: a second shared pointer would count as a use and hide the
    // effect of the flag.
    const LoadedAsset* keptAddress = kept.get();
    kept.reset();
    auto released = Resources::LoadAsset("Empty");
    released.reset();
    EXPECT_EQ(Resources::LoadAsset("Missing"), nullptr);

    // The files change after loading, so old text proves a cached asset and new text proves a
    // fresh read.
    Write(m_root / "Notes.txt", "changed notes");
    Write(m_root / "Both.json", "changed json");
    Write(m_root / "Empty.txt", "changed empty");
    run(Resources::UnloadUnusedAssets());

    // Still referred to: the same asset.
    EXPECT_EQ(Resources::LoadAsset("Notes"), held);
    // Unused but flagged: kept, so a later load answers it without reading the file again.
    auto again = Resources::LoadAsset("Both");
    EXPECT_EQ(again.get(), keptAddress);
    EXPECT_EQ(again->Text(), "from json");
    // Unused and unflagged: dropped, so the next load reads the file anew.
    auto reloaded = Resources::LoadAsset("Empty");
    // The text is compared and not the address, since a new asset may be allocated where the old
    // one was.
    EXPECT_EQ(reloaded->Text(), "changed empty");
}

}  // namespace
}  // namespace Engine
