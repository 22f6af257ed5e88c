/*
 * Drives the audio manager control through real engine frames, with a recording manager in place
 * of the real one and small asset bundles written to a scratch folder. The control acts on
 * whichever manager is the current global instance and asks the path resolver for its bundle file,
 * so a test first installs a manager, then writes a bundle or leaves it out, and then runs frames
 * until the work is done. What reached the manager and how often the resolver was asked show which
 * path the control took. The current instance, the tutorial flag and the loaded bundles are global
 * state, which the fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/config/AudioHelper.h"
#include "bootstrap/platform/PlatformHelper.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "bootstrap/ports/platform/LocalPathResolver.h"
#include "client/AudioWiring.h"
#include "client/SceneComponents.h"
#include "commons/assets/AssetBundle.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "rewards/tests/FakeGameData.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

namespace Audio = Brask::Tezra::Audio;
namespace AB = Brask::Frameworks::Assets::AssetBundles;
using Brask::Tezra::Commons::Vantor::AudioHelper;

// A component like any other manager, so it can be added directly to an object or built by type
// name from a bundle's template. It only notes the calls it gets.
class RecordingManager final : public Audio::AudioManager {
public:
    // Each placement is kept as object name, space, path, for example "Bank Music_Meta".
    std::vector<std::string> placed, removedPresets;
    void AddAssetToAudioHierarchy(Engine::GameObject* asset, const std::string& path) override {
        placed.push_back(asset->Name() + " " + path);
    }
    void RemovePreset(const std::string& presetName) override { removedPresets.push_back(presetName); }
};

// The bundle files it was given, by name; counts the look-ups.
class BundleFiles final : public Brask::Tezra::Platform::LocalPathResolver {
public:
    // Filled by WriteBundle. The same path answers every look-up, whichever bundle name is asked
    // for.
    std::string path;
    int32_t asked = 0;
    std::string GetBundleContentOrLocalPathTo(const std::string&, std::shared_ptr<AB::AssetBundle>& bundle) override {
        ++asked;
        // No loaded bundle is handed over, only a path, so opening the file is left to the caller.
        bundle = nullptr;
        return path;
    }
};

class AudioManagerControlTests : public ::testing::Test {
protected:
    AudioManagerControlTests() {
        // As the client does: the silent manager then finds the level's destruction sound manager.
        Brask::Tezra::Bootstrap::RegisterSceneComponents();
        ::ServiceLocator<Brask::Tezra::Platform::LocalPathResolver>::SetService(files);
    }
    // Resets everything that outlives the fixture. The bundles are unloaded before their folder is
    // deleted, so none is still loaded from a file that is about to go.
    ~AudioManagerControlTests() override {
        Audio::AudioManager::SetInstance(nullptr);
        AudioHelper::bLoadedTutorial = false;
        ::ServiceLocator<Brask::Tezra::Platform::LocalPathResolver>::SetService(nullptr);
        AB::AssetBundle::UnloadAllAssetBundles(true);
        // The overload taking an error code does not throw for a failed removal. An exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

    // Makes a new manager the current one. The returned pointer is not owned by the test: the
    // component belongs to its game object.
    static RecordingManager* InstallManager(const std::string& name) {
        auto* manager = Engine::GameObject::Create(name)->AddComponent<RecordingManager>();
        Audio::AudioManager::SetInstance(manager);
        return manager;
    }

    // The entry ties the child object "Bank" to the path "Music_Meta". Once installed, the
    // recording manager should therefore have noted exactly "Bank Music_Meta".
    void WriteComponentsBundle() {
        const std::string text = R"({"name": "Components", "components": [{"type": "AudioManagerComponents",
            "fields": {"m_components": [{"ComponentPath": "Music_Meta", "Component": "Bank"}]}}],
            "children": [{"name": "Bank"}]})";
        WriteBundle(AudioHelper::ComponentsBundleName, AudioHelper::ComponentsTemplateName, text);
    }

    void WriteBundle(const std::string& bundleName, const std::string& templateName, const std::string& text) {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable string
        // of the test's own. Each call gets a folder with a unique name.
        std::string pattern = (std::filesystem::temp_directory_path() / "tezra-audio-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw Runtime::IOException("no scratch folder");
        folder = pattern;
        // The file carries the platform's form of the bundle name, and from here on the resolver
        // answers with it.
        files->path =
            (folder / Brask::Tezra::Bootstrap::PlatformHelper::PlatformifyAssetBundleName(bundleName)).string();
        AB::AssetBundle::WriteArchive(files->path, {{templateName, {text.begin(), text.end()}}});
    }

    // Members are destroyed in reverse order, so the control goes first and the engine loop last.
    Engine::EngineLoop loop;
    std::filesystem::path folder;
    std::shared_ptr<BundleFiles> files = std::make_shared<BundleFiles>();
    Brask::Tezra::Wirework::AudioManagerControl control;
};

TEST_F(AudioManagerControlTests, TheSilentManagerNeedsNoComponentsAndPresetsGoToTheInstalledManager) {
    EXPECT_TRUE(control.IsAudioManagerComponentsInstalled());
    control.InstallAudioManagerComponents();
    loop.RunFrames(3, 0.1);
    EXPECT_EQ(files->asked, 0);

    // Installed after the control was built and used, so the control has to look up the current
    // manager at the time of the call.
    RecordingManager* manager = InstallManager("Real");
    control.RemovePreset("MuteMusic");
    EXPECT_EQ(manager->removedPresets, std::vector<std::string>{"MuteMusic"});
}

TEST_F(AudioManagerControlTests, InstalledComponentsEndTheWaitAndOneInstallationRunsAtATime) {
    RecordingManager* manager = InstallManager("Real");
    WriteComponentsBundle();
    EXPECT_FALSE(control.IsAudioManagerComponentsInstalled());
    control.InstallAudioManagerComponents();
    // Asked again before any frame has run. A second installation would show as a second look-up
    // or a second placement below.
    control.InstallAudioManagerComponents();
    loop.RunFrames(5, 0.1);
    EXPECT_TRUE(control.IsAudioManagerComponentsInstalled());
    EXPECT_TRUE(manager->IsAudioManagerComponentsInstalled());
    EXPECT_EQ(manager->placed, std::vector<std::string>{"Bank Music_Meta"});
    EXPECT_EQ(files->asked, 1);
}

TEST_F(AudioManagerControlTests, AFailedInstallationIsLoggedAndEndsTheWaitForThatManagerOnly) {
    ::TestSupport::ExpectLoggedErrors expected("Failed to load AudioManagerComponents bundle");
    RecordingManager* manager = InstallManager("Real");
    control.InstallAudioManagerComponents();
    loop.RunFrames(3, 0.1);
    EXPECT_EQ(expected.Count(), 1u);
    EXPECT_TRUE(control.IsAudioManagerComponentsInstalled()) << "a run waits for components that cannot come";
    // The two answers differ on purpose: the control says the wait is over, while the manager
    // still reports that it has no components.
    EXPECT_FALSE(manager->IsAudioManagerComponentsInstalled());

    // A new manager is tried again, and this time its bundle is there.
    RecordingManager* next = InstallManager("Next");
    // The failure is remembered for the manager it happened to, so a new instance makes the
    // control answer false again.
    EXPECT_FALSE(control.IsAudioManagerComponentsInstalled());
    WriteComponentsBundle();
    control.InstallAudioManagerComponents();
    loop.RunFrames(5, 0.1);
    EXPECT_TRUE(next->IsAudioManagerComponentsInstalled());
    // One look-up for the manager that failed and one for its successor.
    EXPECT_EQ(files->asked, 2);
}

TEST_F(AudioManagerControlTests, LeavingTheFirstRunReplacesTheManagerAndAFailedInstallationStillEndsTheWait) {
    ::TestSupport::ExpectLoggedErrors expected("Failed to load AudioManager bundle");
    // The template written further down names this type, and it can only be built once it is
    // registered under that name.
    Engine::ComponentRegistry::Register<RecordingManager>("RecordingManager");
    Audio::IAudioManagerInstaller& installer = control;

    // No bundle: the wait ends all the same, the error is logged and the silent manager answers.
    InstallManager("Tutorial");
    EXPECT_FALSE(installer.HasLoadedTutorialAudio());
    installer.KillAudioManager();
    // The removal is checked after a frame has passed, not straight after the call.
    loop.RunFrames(1, 0.1);
    EXPECT_EQ(Engine::GameObject::Find("Tutorial"), nullptr);
    Runtime::Task<void> failed = installer.InstallAudioManager();
    loop.RunFrames(3, 0.1);
    ASSERT_TRUE(failed.IsCompleted());
    // The failure is reported through the log only. The task completes normally, so whoever awaits
    // it carries on.
    EXPECT_FALSE(failed.IsFaulted());
    EXPECT_EQ(expected.Count(), 1u);
    EXPECT_NE(dynamic_cast<Audio::NullAudioManager*>(Audio::AudioManager::Instance()), nullptr);
    // Falling back to the silent manager does not count as loaded tutorial audio; the flag turns
    // true only after the bundled manager is in place.
    EXPECT_FALSE(installer.HasLoadedTutorialAudio());

    WriteBundle(AudioHelper::DefaultBundleName, AudioHelper::DefaultTemplateName,
                R"({"name": "Middleware", "components": [{"type": "RecordingManager"}]})");
    Runtime::Task<void> installed = installer.InstallAudioManager();
    loop.RunFrames(5, 0.1);
    ASSERT_TRUE(installed.IsCompleted());
    EXPECT_FALSE(installed.IsFaulted());
    auto* manager = dynamic_cast<RecordingManager*>(Audio::AudioManager::Instance());
    ASSERT_NE(manager, nullptr);
    // The template's root is called "Middleware", so the object was given this name during the
    // installation.
    EXPECT_EQ(manager->GameObject()->Name(), "AudioManager");
    EXPECT_TRUE(installer.HasLoadedTutorialAudio());
}

TEST_F(AudioManagerControlTests, WithTheSilentManagerWantedLeavingTheFirstRunInstallsItAgainWithoutTheBundle) {
    // As the launch's audio step reads it: no bundle ships, so the silent manager is the one.
    auto gameData = std::make_shared<RewardTesting::FakeGameData>();
    gameData->tweak->UseNullAudioManager = true;
    // A second control, built with the game data, because the fixture's own control has none and
    // would go looking for the bundle.
    Brask::Tezra::Wirework::AudioManagerControl silent(gameData);
    Audio::IAudioManagerInstaller& installer = silent;

    AudioHelper::InstallNullAudioManager();
    installer.KillAudioManager();
    loop.RunFrames(1, 0.1);
    Runtime::Task<void> installed = installer.InstallAudioManager();
    loop.RunFrames(3, 0.1);
    ASSERT_TRUE(installed.IsCompleted());
    EXPECT_FALSE(installed.IsFaulted());
    EXPECT_EQ(files->asked, 0) << "the bundled manager was looked for";
    Audio::AudioManager* manager = Audio::AudioManager::Instance();
    ASSERT_NE(dynamic_cast<Audio::NullAudioManager*>(manager), nullptr);
    EXPECT_EQ(manager->GameObject()->Name(), AudioHelper::ManagerObjectName);

    // Asked again while it is installed: the same manager stays.
    Runtime::Task<void> again = installer.InstallAudioManager();
    loop.RunFrames(1, 0.1);
    EXPECT_TRUE(again.IsCompleted());
    // Compares the pointer, not just the type: a newly built silent manager would fail here.
    EXPECT_EQ(Audio::AudioManager::Instance(), manager);
}

}  // namespace
