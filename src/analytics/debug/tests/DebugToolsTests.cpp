/*
 * Tests the debug tools against real files, preferences and engine frames. The backup tests each
 * get their own temporary folder as persistent data, fill it with a tagged player through
 * MakePlayer, act on it, and compare with ExpectPlayer, so a mix of two players' values shows up
 * as a wrong tag. RunFps drives the frame-rate label with fixed steps and records when a text
 * appears. Preferences, the data path, the time scale and the target frame rate are shared by the
 * whole process, so the tests put back what they change.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "analytics/debug/FPST.h"
#include "analytics/debug/VoidAnalytics.h"
#include "analytics/debug/devtools/PlayerBackup.h"
#include "bootstrap/ports/platform/ApplicationEx.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/Exception.h"
#include "runtime/File.h"

namespace Brask::Tezra::Analytics::Debug {
namespace {

namespace fs = std::filesystem;
using Engine::PlayerPrefs;

std::string Read(const fs::path& path) { return Runtime::File::ReadAllText(path.string()); }
void Write(const fs::path& path, const std::string& text) {
    // Creates the parents first, so a test can name a deep path such as save/deep/cards directly.
    fs::create_directories(path.parent_path());
    Runtime::File::WriteAllText(path.string(), text);
}

// A fresh persistent-data folder holding a player: the registry file, the
// device preferences and a save folder with a subfolder.
class PlayerBackupTests : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezra-backup-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Engine::Application::SetPersistentDataPath(root.string());
        // Drops preferences still loaded from earlier, so that they do not leak into this test.
        PlayerPrefs::Unload();
    }
    void TearDown() override {
        PlayerPrefs::Unload();
        Engine::Application::SetPersistentDataPath({});
        fs::remove_all(root);
    }

    // Overwrites its own files and keys but clears nothing: files and preferences of an earlier
    // tag that it does not name stay. The "other" key stands for a preference that a backup does
    // not hold.
    void MakePlayer(const std::string& tag) {
        Write(root / "vantor.registry", "registry " + tag);
        PlayerPrefs::SetString("VantorRegistry", "prefs registry " + tag);
        PlayerPrefs::SetString("fidx", "index " + tag);
        PlayerPrefs::SetInt("other " + tag, 1);
        Write(root / "save" / "player", "player " + tag);
        Write(root / "save" / "deep" / "cards", "cards " + tag);
    }

    // Leaves the "other" key out, since a restore loses it; tests that care check it themselves.
    void ExpectPlayer(const std::string& tag) {
        EXPECT_EQ(Read(root / "vantor.registry"), "registry " + tag);
        EXPECT_EQ(PlayerPrefs::GetString("VantorRegistry"), "prefs registry " + tag);
        EXPECT_EQ(PlayerPrefs::GetString("fidx"), "index " + tag);
        EXPECT_EQ(Read(root / "save" / "player"), "player " + tag);
        EXPECT_EQ(Read(root / "save" / "deep" / "cards"), "cards " + tag);
    }

    fs::path Backup(const std::string& name) const { return root / "Player Backup" / name; }

    fs::path root;
};

// Backs up twice under one name and then restores over a third player, so leftovers could come
// from the first backup or from the state being replaced.
TEST_F(PlayerBackupTests, ABackupReplacesTheOneBeforeAndRestoresExactlyWhatItHolds) {
    EXPECT_TRUE(PlayerBackup::GetBackedUpPlayers().empty());

    MakePlayer("old");
    Write(root / "save" / "stale", "only in the first backup");
    PlayerBackup::BackupPlayer("slot");
    // MakePlayer would leave this file, and the second backup would then rightly contain it.
    fs::remove(root / "save" / "stale");
    MakePlayer("a");
    PlayerBackup::BackupPlayer("slot");
    EXPECT_EQ(PlayerBackup::GetBackedUpPlayers(), std::vector<std::string>{Backup("slot").string()});
    EXPECT_FALSE(fs::exists(Backup("slot") / "save" / "stale"));
    EXPECT_EQ(Read(Backup("slot") / "fidx"), "index a");

    MakePlayer("b");
    Write(root / "save" / "extra", "b only");
    PlayerBackup::RestorePlayer("slot");
    ExpectPlayer("a");
    // The save folder is replaced as a whole, not merged with the backup's.
    EXPECT_FALSE(fs::exists(root / "save" / "extra"));
    EXPECT_FALSE(PlayerPrefs::HasKey("other b")) << "every preference is cleared first";
    EXPECT_FALSE(PlayerPrefs::HasKey("other a")) << "only the registry and the index are kept in a backup";

    PlayerPrefs::Unload();  // what the restore wrote reached the disk
    EXPECT_EQ(PlayerPrefs::GetString("fidx"), "index a");

    PlayerBackup::DeletePlayer("slot");
    EXPECT_TRUE(PlayerBackup::GetBackedUpPlayers().empty());
}

// Covers both ends: a name without a folder returns before anything is cleared, while a backup of
// an empty state is a real one and clears the current player.
TEST_F(PlayerBackupTests, AnUnknownNameChangesNothingAndAnEmptyBackupRestoresNoRegistryOrIndex) {
    MakePlayer("a");
    PlayerBackup::RestorePlayer("nobody");
    ExpectPlayer("a");
    EXPECT_TRUE(PlayerPrefs::HasKey("other a"));

    PlayerPrefs::DeleteAll();
    fs::remove(root / "vantor.registry");
    fs::remove_all(root / "save");
    PlayerBackup::BackupPlayer("bare");
    EXPECT_EQ(Read(Backup("bare") / "VantorRegistry"), "");
    EXPECT_FALSE(fs::exists(Backup("bare") / "vantor.registry"));
    EXPECT_FALSE(fs::exists(Backup("bare") / "fidx"));
    EXPECT_FALSE(fs::exists(Backup("bare") / "save"));

    MakePlayer("b");
    PlayerBackup::RestorePlayer("bare");
    EXPECT_FALSE(fs::exists(root / "vantor.registry"));
    EXPECT_FALSE(PlayerPrefs::HasKey("fidx"));
    EXPECT_FALSE(fs::exists(root / "save"));
    // The default "absent" tells a key stored as "" from a missing key.
    EXPECT_EQ(PlayerPrefs::GetString("VantorRegistry", "absent"), "");
}

TEST_F(PlayerBackupTests, NamesThatLeaveTheBackupFolderAreRefused) {
    MakePlayer("a");
    Write(root / "outside" / "keep", "keep");
    // The absolute path matters because joining a path with an absolute one discards the left
    // side. The explicit length 3 keeps the NUL inside the string.
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("a/b"), std::string("a\\b"),
          (root / "outside").string(), std::string("x\0y", 3), std::string("../outside")}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(PlayerBackup::BackupPlayer(name), Runtime::ArgumentException);
        EXPECT_THROW(PlayerBackup::RestorePlayer(name), Runtime::ArgumentException);
        EXPECT_THROW(PlayerBackup::DeletePlayer(name), Runtime::ArgumentException);
    }
    EXPECT_EQ(Read(root / "outside" / "keep"), "keep");
    // Shows that the name is refused before any folder is created.
    EXPECT_FALSE(fs::exists(root / "Player Backup"));
    ExpectPlayer("a");
}

TEST_F(PlayerBackupTests, SymbolicLinksAreNeitherCopiedNorFollowedWhenDeleting) {
    Write(root / "outside" / "secret", "outside");
    MakePlayer("a");
    // One link to a folder and one to a file, as CopyDirectory could go wrong on either: by
    // walking into the first or by copying the content behind the second.
    fs::create_directory_symlink(root / "outside", root / "save" / "linked-folder");
    fs::create_symlink(root / "outside" / "secret", root / "save" / "linked-file");
    PlayerBackup::BackupPlayer("slot");
    EXPECT_TRUE(fs::exists(Backup("slot") / "save" / "player"));
    // Uses symlink_status because a plain exists would ask about the link's target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Backup("slot") / "save" / "linked-folder")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Backup("slot") / "save" / "linked-file")));

    // A link planted inside a backup goes with it; its target stays.
    fs::create_directory_symlink(root / "outside", Backup("slot") / "save" / "planted");
    // The planted link is skipped while staging, so it does not reach the live save folder.
    PlayerBackup::RestorePlayer("slot");
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "save" / "planted")));
    PlayerBackup::DeletePlayer("slot");
    PlayerBackup::ClearCurrentPlayerState();
    EXPECT_FALSE(fs::exists(Backup("slot")));
    EXPECT_EQ(Read(root / "outside" / "secret"), "outside");
}

// The pipe makes the staging copy throw at a time when the registry, and perhaps part of the save,
// is already staged.
TEST_F(PlayerBackupTests, ARestoreWhoseCopyFailsLeavesTheCurrentStateAndNoStagingBehind) {
    MakePlayer("a");
    PlayerBackup::BackupPlayer("slot");
    // A file the copy cannot take, after ones it can.
    ASSERT_EQ(::mkfifo((Backup("slot") / "save" / "deep" / "pipe").c_str(), 0600), 0);
    // Makes the current state differ from the backup, so a partial restore would show as tag "a".
    MakePlayer("b");

    EXPECT_ANY_THROW(PlayerBackup::RestorePlayer("slot"));
    ExpectPlayer("b");
    EXPECT_TRUE(PlayerPrefs::HasKey("other b"));
    // Both staging places sit directly in root, beside the registry file and the save folder, so a
    // flat scan finds them.
    for (const auto& entry : fs::directory_iterator(root)) {
        EXPECT_EQ(entry.path().filename().string().find(".restoring"), std::string::npos) << entry.path();
    }
}

// The missing source must give the exact message; then one source is copied twice, first flat and
// then with its folders.
TEST_F(PlayerBackupTests, CopyDirectoryNeedsItsSourceAndKeepsWhatTheDestinationHolds) {
    try {
        PlayerBackup::CopyDirectory((root / "missing").string(), (root / "to").string(), true);
        // Reached only when nothing was thrown, which would otherwise pass unnoticed.
        ADD_FAILURE() << "a missing source is an error";
    } catch (const Runtime::DirectoryNotFoundException& error) {
        EXPECT_EQ(std::string(error.Message()), "Source directory not found: " + (root / "missing").string());
    }
    Write(root / "from" / "file", "new");
    Write(root / "from" / "sub" / "inner", "inner");
    Write(root / "to" / "file", "kept");
    PlayerBackup::CopyDirectory((root / "from").string(), (root / "to").string(), false);
    // The source holds "new", so reading "kept" proves the existing file was not overwritten.
    EXPECT_EQ(Read(root / "to" / "file"), "kept");
    EXPECT_FALSE(fs::exists(root / "to" / "sub"));
    PlayerBackup::CopyDirectory((root / "from").string(), (root / "to").string(), true);
    EXPECT_EQ(Read(root / "to" / "sub" / "inner"), "inner");
}

TEST_F(PlayerBackupTests, StartUpRequestsAndTheLocalServerSwitchLiveInThePreferences) {
    MakePlayer("a");
    PlayerBackup::ClearCurrentPlayerStateAndUseLocalServer();
    EXPECT_FALSE(fs::exists(root / "vantor.registry"));
    EXPECT_FALSE(fs::exists(root / "save"));
    EXPECT_FALSE(PlayerPrefs::HasKey("fidx"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerBackup_LocalServer"), 1);
    // The switch was just read back as 1, so the false answer comes from the editor check alone.
    EXPECT_FALSE(PlayerBackup::IsUsingLocalServer()) << "only inside the development editor";

    PlayerBackup::ClearCurrentPlayerStateOnStartup();
    PlayerBackup::RestorePlayerOnStartup("slot");
    // Dropping the loaded values makes the reads below show what was saved.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerBackup_DeleteOnStartup"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerBackup_RestoreOnStartup")) << "the restore request is not saved";
    EXPECT_EQ(PlayerBackup::GetVantorRegistryPath(), (root / "vantor.registry").string());
}

// Steps frames of 1/60 s; the frames at which FPST wrote, with the texts.
std::vector<std::pair<int, std::string>> RunFps(float timeScale, int frames) {
    Engine::EngineLoop loop;
    Engine::Time::SetTimeScale(timeScale);
    auto* object = Engine::GameObject::Create("fps");
    auto* label = object->AddComponent<Engine::Widgets::Label>();
    object->AddComponent<FPST>()->fpsText = label;
    std::vector<std::pair<int, std::string>> texts;
    for (int i = 1; i <= frames; ++i) {
        loop.Step(1.0 / 60.0);
        // The text is emptied after each reading, so a non-empty one means that FPST wrote during
        // this very step.
        if (!label->Text().empty()) {
            texts.emplace_back(i, label->Text());
            label->SetText("");
        }
    }
    // The time scale outlives the loop, so it is put back for later tests.
    Engine::Time::SetTimeScale(1.0f);
    return texts;
}

TEST(FPSTTests, WritesTheRateAndTheTargetEveryHalfSecondAndZeroWhenPaused) {
    const int previousTarget = Platform::ApplicationEx::TargetFrameRate();
    Platform::ApplicationEx::SetTargetFrameRate(30);
    // 95 frames last about 1.58 s, enough for three intervals of 0.5 s. Each frame adds 1 / (1/60)
    // = 60, so the mean is 60.
    const auto running = RunFps(1.0f, 95);
    // 35 frames last about 0.58 s, so one text is due. With time scale 0 each frame adds 0, but
    // the countdown uses unscaled time and still ends.
    const auto paused = RunFps(0.0f, 35);
    Platform::ApplicationEx::SetTargetFrameRate(previousTarget);

    ASSERT_EQ(running.size(), 3u) << "a text every half second";
    int previousFrame = 0;
    for (const auto& [frame, text] : running) {
        // Half a second is 30 frames; the tolerance of one allows for rounding in the float
        // countdown.
        EXPECT_NEAR(frame - previousFrame, 30, 1);
        EXPECT_EQ(text, "FPS: 60__30");
        previousFrame = frame;
    }
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_EQ(paused[0].second, "FPS: 0__30");
}

// Starts with one field, so both an added and a removed or changed field would fail the
// comparison.
TEST(VoidAnalyticsTests, LeavesTheFieldsAloneAndCountsNoSession) {
    VoidAnalytics analytics;
    AnalyticsFields fields{{"a", "1"}};
    analytics.Initialize();
    analytics.Log("e", fields);
    analytics.SetPlayerState(fields);
    analytics.SetSessionData(fields);
    analytics.LogEvent("e", fields);
    EXPECT_EQ(fields, (AnalyticsFields{{"a", "1"}}));
    EXPECT_EQ(analytics.SessionCount(), 0);
}

}  // namespace
}  // namespace Brask::Tezra::Analytics::Debug
