#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/config/AudioHelper.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/platform/PlatformHelper.h"
#include "bootstrap/ports/analytics/GameStateMetadataCollector.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "bootstrap/ports/audio/AudioManagerComponents.h"
#include "bootstrap/ports/platform/LocalPathResolver.h"
#include "commons/assets/Asset.h"
#include "commons/assets/AssetBundle.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

namespace AudioHelperTestsAudio = Brask::Tezra::Audio;
namespace AB = Brask::Frameworks::Assets::AssetBundles;
namespace AudioHelperTestsAssets = Brask::Frameworks::Assets;
using Brask::Tezra::Commons::Vantor::AudioHelper;

// A real manager: records what is placed in its hierarchy.
class AudioHelperTestsRecordingAudioManager final : public AudioHelperTestsAudio::AudioManager {
public:
    // One call's facts, compared field by field through the defaulted equality, so a whole vector
    // of them can be checked in a single expectation, order included.
    struct Placed {
        std::string name, path;
        bool unparented = false, active = false;
        bool operator==(const Placed&) const = default;
    };
    std::vector<Placed> placed;

    // Copies name, parent state and active state at the moment of the call instead of keeping the
    // pointer, so later changes to the object, or its destruction, can't alter the record. It
    // doesn't attach the asset to anything.
    void AddAssetToAudioHierarchy(Engine::GameObject* asset, const std::string& path) override {
        placed.push_back({asset->Name(), path, asset->Transform()->Parent() == nullptr, asset->ActiveInHierarchy()});
    }
    void RemovePreset(const std::string&) override {}
};

// Stands for the level's destruction sound manager, which the game registers under this name.
class AudioHelperTestsDestructionSounds final : public Engine::Behaviour {};

// Bundle files by name, or bundles already loaded; records each look-up.
class AudioHelperTestsBundles final : public Brask::Tezra::Platform::LocalPathResolver {
public:
    // Keyed by the platform form of the file name, since that is what WriteBundle stores; a plain
    // bundle name would miss.
    std::map<std::string, std::string> paths;
    std::map<std::string, std::shared_ptr<AB::AssetBundle>> loaded;
    std::vector<std::string> asked;

    // The two answers are independent: `bundle` is always overwritten, with null when the name
    // isn't in `loaded`, and the returned path is empty when it isn't in `paths`. An unknown name
    // therefore gives null and an empty string. The name is recorded before either search, so
    // misses and repeats count in `asked` too.
    std::string GetBundleContentOrLocalPathTo(const std::string& name,
                                              std::shared_ptr<AB::AssetBundle>& bundle) override {
        asked.push_back(name);
        auto found = loaded.find(name);
        bundle = found == loaded.end() ? nullptr : found->second;
        auto path = paths.find(name);
        return path == paths.end() ? std::string() : path->second;
    }
};

class AudioHelperTestsCollector final : public Brask::Tezra::Analytics::IGameStateMetadataCollector {
public:
    // Key and data of the reported blobs in call order. The other overrides return neutral values,
    // since these tests read nothing but the blobs.
    std::vector<std::pair<std::string, std::string>> blobs;

    void Init(Brask::Tezra::GameStates::IEventManager&) override {}
    std::string ToString() const override { return {}; }
    bool IsInRun() const override { return false; }
    ::Code::System::GameState CurrentGameState() const override { return {}; }
    Brask::Tezra::Analytics::ApplicationStateData CurrentApplicationState() const override { return {}; }
    std::vector<std::string> PopupStack() const override { return {}; }
    std::vector<std::string> EventQueue() const override { return {}; }
    void AddBigDataBlob(const std::string& key, const std::string& data) override { blobs.emplace_back(key, data); }
};

class AudioHelperTestsTextResources final : public AudioHelperTestsAssets::IAssetLoader {
public:
    std::unordered_map<std::string, std::string> texts;

    // Ignores the asset type and returns null for an unknown key, which is how a test provokes the
    // missing-template error. A known text is turned into bytes and wrapped in a new TextAsset on
    // every call.
    std::shared_ptr<AudioHelperTestsAssets::Asset> LoadAsset(const std::string& key,
                                                             AudioHelperTestsAssets::AssetType) override {
        auto found = texts.find(key);
        if (found == texts.end()) return nullptr;
        return AudioHelperTestsAssets::TextAsset::Create(
            key, std::vector<uint8_t>(found->second.begin(), found->second.end()));
    }
    // Does the load at once and hands back an already finished task, so there is nothing to wait
    // for.
    Runtime::Task<std::shared_ptr<AudioHelperTestsAssets::Asset>> LoadAssetAsync(
        std::string key, AudioHelperTestsAssets::AssetType type) override {
        return Runtime::FromResult(LoadAsset(key, type));
    }
    void ReleaseAsset(const std::shared_ptr<AudioHelperTestsAssets::Asset>&) override {}
    std::vector<std::shared_ptr<AudioHelperTestsAssets::Asset>> LoadAllAssets(
        const std::string&, AudioHelperTestsAssets::AssetType) override {
        return {};
    }
};

// The "type" string must equal the name the fixture registers for the recording manager. The
// object is called "Middleware" so that tests can tell the template's own name from the
// "AudioManager" name found after an installation.
constexpr const char* AudioHelperTestskManagerTemplate =
    R"({"name": "Middleware", "components": [{"type": "RecordingAudioManager"}]})";
// Valid as a template but without components, so it loads and then fails the check for the
// expected component. It serves both the manager and the components failure cases.
constexpr const char* AudioHelperTestskNoManagerTemplate = R"({"name": "Middleware"})";
// Four records: one to place, one without a path, one without content, one nested in the template.
constexpr const char* AudioHelperTestskComponentsTemplate = R"({
  "name": "Components",
  "components": [{"type": "AudioManagerComponents", "fields": {"m_components": [
    {"ComponentPath": "Music_Meta", "Component": "MusicBank"},
    {"ComponentPath": "", "Component": "NoPath"},
    {"ComponentPath": "Sfx", "Component": null},
    {"ComponentPath": "Sfx_Meta", "Component": "Holder/SfxBank"}]}}],
  "children": [{"name": "MusicBank"}, {"name": "NoPath"}, {"name": "Holder", "children": [{"name": "SfxBank"}]}]
})";

// An empty `error` means success only when `ended` is true; a routine still waiting has an empty
// error as well.
struct AudioHelperTestsOutcome {
    bool ended = false;
    std::string error;
};

// Yields the inner routine and waits for it, so an exception raised in a later frame surfaces here
// and not in the test body. `ended` is set after success and after a caught Runtime::Exception
// alike; other exception types are not caught. The outcome is shared by value because the
// coroutine can outlive the call that started it.
Engine::Routine AudioHelperTestsCapture(Engine::Routine routine, std::shared_ptr<AudioHelperTestsOutcome> outcome) {
    try {
        co_yield std::move(routine);
    } catch (const Runtime::Exception& error) {
        outcome->error = error.Message();
    }
    outcome->ended = true;
}

// Members are public because the failure table's lambdas reach them through an AudioInstallation
// reference, which protected access would not allow from a derived test class.
class AudioInstallation : public ::testing::Test {
public:
    AudioInstallation() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tezra-audio-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so `pattern` holds the real folder
        // name afterwards and must be a writable string.
        if (::mkdtemp(pattern.data()) == nullptr) throw Runtime::IOException("no scratch folder");
        folder = pattern;
        Engine::ComponentRegistry::Register<AudioHelperTestsRecordingAudioManager>("RecordingAudioManager");
        Engine::ComponentRegistry::Register<AudioHelperTestsDestructionSounds>("DestructionSoundManager");
        AudioHelperTestsAudio::RegisterAudioSceneComponents();
        ::ServiceLocator<Brask::Tezra::Platform::LocalPathResolver>::SetService(bundles);
        ::ServiceLocator<Brask::Tezra::Analytics::IGameStateMetadataCollector>::SetService(collector);
        // A static flag that outlives a test. Left true by an earlier one, it would make
        // InstallAudioManager skip the bundle, as the first test shows.
        AudioHelper::bLoadedTutorial = false;
    }
    ~AudioInstallation() override {
        AudioHelperTestsAudio::AudioManager::SetInstance(nullptr);
        AudioHelper::bLoadedTutorial = false;
        Engine::Time::SetTimeScale(1.0f);
        ::ServiceLocator<Brask::Tezra::Platform::LocalPathResolver>::SetService(nullptr);
        ::ServiceLocator<Brask::Tezra::Analytics::IGameStateMetadataCollector>::SetService(nullptr);
        ::ServiceLocator<AudioHelperTestsAssets::IAssetLoader>::SetService(nullptr);
        // Loaded bundles are dropped before their files are deleted below.
        AB::AssetBundle::UnloadAllAssetBundles(true);
        std::error_code ignored;
        // The error_code overload reports failure through its argument, so a folder that can't be
        // removed doesn't throw out of the destructor.
        std::filesystem::remove_all(folder, ignored);
    }

    // Writes the bundle `name` (in its platform form) and lets the look-up give its path.
    std::string WriteBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& assets) {
        // Returns this file name, not the full path, because tests compare it with the recorded
        // look-ups. For example, the default bundle becomes
        // "AudioManagerDefaultBundle_Android.asset".
        const std::string fileName = Brask::Tezra::Bootstrap::PlatformHelper::PlatformifyAssetBundleName(name);
        std::vector<AB::AssetBundle::ArchiveEntry> entries;
        for (const auto& [asset, text] : assets) entries.push_back({asset, {text.begin(), text.end()}});
        const std::string path = (folder / fileName).string();
        AB::AssetBundle::WriteArchive(path, entries);
        bundles->paths[fileName] = path;
        return fileName;
    }

    // Steps a fixed number of 0.1 s frames, 0.5 s by default, and returns whether or not the
    // routine has finished. Callers must check `ended`. With zero frames the routine is started
    // and the caller steps the loop itself.
    std::shared_ptr<AudioHelperTestsOutcome> Run(Engine::Routine routine, int32_t frames = 5) {
        auto outcome = std::make_shared<AudioHelperTestsOutcome>();
        RoutineHelper::RunRoutine(AudioHelperTestsCapture(std::move(routine), outcome));
        loop.RunFrames(frames, 0.1);
        return outcome;
    }

    // Static, so that table lambdas without a capture can call it. The new manager starts with no
    // components installed, which the components routine needs in order to do any work.
    static AudioHelperTestsRecordingAudioManager* InstallRealManager() {
        auto* manager = Engine::GameObject::Create("Real")->AddComponent<AudioHelperTestsRecordingAudioManager>();
        AudioHelperTestsAudio::AudioManager::SetInstance(manager);
        return manager;
    }

    // Declared first, so it is built before the other members and destroyed after them; it is also
    // still alive while the destructor body resets the engine state.
    Engine::EngineLoop loop;
    std::filesystem::path folder;
    std::shared_ptr<AudioHelperTestsBundles> bundles = std::make_shared<AudioHelperTestsBundles>();
    std::shared_ptr<AudioHelperTestsCollector> collector = std::make_shared<AudioHelperTestsCollector>();
};

TEST_F(AudioInstallation, TheDefaultManagerComesFromItsBundleOnceAndOutlivesSceneLoads) {
    const std::string fileName =
        WriteBundle(AudioHelper::DefaultBundleName, {{"AudioManagerDefault", AudioHelperTestskManagerTemplate}});
    EXPECT_EQ(fileName, "AudioManagerDefaultBundle_Android.asset");

    auto outcome = Run(AudioHelper::InstallAudioManager(false));
    ASSERT_TRUE(outcome->ended);
    EXPECT_EQ(outcome->error, "");
    auto* manager =
        dynamic_cast<AudioHelperTestsRecordingAudioManager*>(AudioHelperTestsAudio::AudioManager::Instance());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GameObject()->Name(), "AudioManager");
    EXPECT_EQ(::ServiceLocator<AudioHelperTestsAudio::AudioManager>::Service().Get(), manager);
    EXPECT_TRUE(AudioHelper::bLoadedTutorial);
    // Installing from the bundle brings the manager alone; its components are a separate step,
    // unlike the installation from resources in the last test.
    EXPECT_FALSE(manager->IsAudioManagerComponentsInstalled());

    // An empty scene is enough: loading it replaces the current one, and the manager must still be
    // the instance two frames later.
    Engine::SceneManager::RegisterScene("Elsewhere", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Elsewhere");
    loop.RunFrames(2, 0.1);
    EXPECT_EQ(AudioHelperTestsAudio::AudioManager::Instance(), manager);

    // A real manager is in place: nothing is looked up again.
    EXPECT_TRUE(Run(AudioHelper::InstallAudioManager(true))->ended);
    EXPECT_EQ(bundles->asked, std::vector<std::string>{fileName});

    // Once killed, the silent manager answers; the bundle installation happened before, so it is
    // not repeated.
    manager->Kill();
    loop.RunFrames(1, 0.1);
    EXPECT_NE(dynamic_cast<AudioHelperTestsAudio::NullAudioManager*>(AudioHelperTestsAudio::AudioManager::Instance()),
              nullptr);
    EXPECT_TRUE(Run(AudioHelper::InstallAudioManager(false))->ended);
    EXPECT_EQ(bundles->asked.size(), 1u);
    EXPECT_NE(dynamic_cast<AudioHelperTestsAudio::NullAudioManager*>(AudioHelperTestsAudio::AudioManager::Instance()),
              nullptr);
}

TEST_F(AudioInstallation, TheSilentManagerTakesNoComponentsAndCountsAsNoRealManager) {
    AudioHelper::InstallNullAudioManager();
    Engine::GameObject* object = Engine::GameObject::Find("AudioManager");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<Engine::AudioListener>(), nullptr);
    EXPECT_NE(object->GetComponent<AudioHelperTestsDestructionSounds>(), nullptr);
    auto* silent = object->GetComponent<AudioHelperTestsAudio::NullAudioManager>();
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(AudioHelperTestsAudio::AudioManager::Instance(), silent);
    EXPECT_EQ(::ServiceLocator<AudioHelperTestsAudio::AudioManager>::Service().Get(), silent);
    // The silent manager reports its components as installed, so the routine below ends without
    // asking for a bundle.
    EXPECT_TRUE(silent->IsAudioManagerComponentsInstalled());

    EXPECT_TRUE(Run(AudioHelper::InstallAudioManagerComponentsRoutine())->ended);
    EXPECT_TRUE(bundles->asked.empty());

    // Written only now, after the check that nothing was looked up. The silent manager must not
    // block a real installation, so the same call that does nothing beside a real manager replaces
    // this one.
    WriteBundle(AudioHelper::DefaultBundleName, {{"AudioManagerDefault", AudioHelperTestskManagerTemplate}});
    auto outcome = Run(AudioHelper::InstallAudioManager(false));
    EXPECT_EQ(outcome->error, "");
    EXPECT_NE(dynamic_cast<AudioHelperTestsRecordingAudioManager*>(AudioHelperTestsAudio::AudioManager::Instance()),
              nullptr);
}

TEST_F(AudioInstallation, ComponentsWithContentAndPathAreCopiedUnparentedIntoTheManagerOnce) {
    AudioHelperTestsRecordingAudioManager* manager = InstallRealManager();
    // The bundle is loaded already: the look-up hands it over without a path.
    const std::string fileName = WriteBundle(AudioHelper::ComponentsBundleName,
                                             {{"AudioManagerComponents", AudioHelperTestskComponentsTemplate}});
    // The file has to be loaded while its path is still known; clearing the paths afterwards
    // leaves the loaded bundle as the look-up's only answer.
    bundles->loaded[fileName] = AB::AssetBundle::LoadFromFile(bundles->paths[fileName]);
    bundles->paths.clear();

    auto outcome = Run(AudioHelper::InstallAudioManagerComponentsRoutine());
    ASSERT_TRUE(outcome->ended);
    EXPECT_EQ(outcome->error, "");
    // Of the four records, "NoPath" drops out for its empty path and "Sfx" for its null component.
    // "Holder/SfxBank" is resolved through the child path and arrives as "SfxBank" without its
    // Holder parent.
    EXPECT_EQ(manager->placed, (std::vector<AudioHelperTestsRecordingAudioManager::Placed>{
                                   {"MusicBank", "Music_Meta", true, true}, {"SfxBank", "Sfx_Meta", true, true}}));
    EXPECT_TRUE(manager->IsAudioManagerComponentsInstalled());
    // The template itself is gone; only the copies stay.
    EXPECT_EQ(Engine::GameObject::Find("Components"), nullptr);

    // The second run must stop at the installed flag: one look-up and two placed objects remain,
    // not two and four.
    EXPECT_TRUE(Run(AudioHelper::InstallAudioManagerComponentsRoutine())->ended);
    EXPECT_EQ(bundles->asked.size(), 1u);
    EXPECT_EQ(manager->placed.size(), 2u);
}

TEST_F(AudioInstallation, AFailedInstallationSaysWhatIsMissingAndChangesNothing) {
    // A bundle file that is not there is logged by the bundle loader.
    ::TestSupport::ExpectLoggedErrors expected;
    struct Case {
        const char* what;
        bool components;
        std::function<void(AudioInstallation&)> arrange;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"no bundle anywhere", false, [](AudioInstallation&) {}, "Failed to load AudioManager bundle"},
        {"a path to nothing", false,
         [](AudioInstallation& test) {
             // The look-up succeeds here but the file doesn't exist, and the message must be the
             // same as when no path is given.
             test.bundles->paths["AudioManagerDefaultBundle_Android.asset"] = (test.folder / "gone").string();
         },
         "Failed to load AudioManager bundle"},
        {"a bundle without the template", false,
         [](AudioInstallation& test) {
             test.WriteBundle(AudioHelper::DefaultBundleName, {{"Other", "{}"}});
         },
         "Failed to load the template AudioManagerDefault from AudioManagerDefaultBundle_Android.asset"},
        {"a template without a manager", false,
         [](AudioInstallation& test) {
             test.WriteBundle(AudioHelper::DefaultBundleName,
                              {{"AudioManagerDefault", AudioHelperTestskNoManagerTemplate}});
         },
         "Failed to load AudioManager: the template AudioManagerDefault has no audio manager"},
        {"no components bundle", true, [](AudioInstallation&) { InstallRealManager(); },
         "Failed to load AudioManagerComponents bundle"},
        {"a components template without its component", true,
         [](AudioInstallation& test) {
             InstallRealManager();
             test.WriteBundle(AudioHelper::ComponentsBundleName,
                              {{"AudioManagerComponents", AudioHelperTestskNoManagerTemplate}});
         },
         "Failed to load AudioManagerComponents (audioManagerComponents == null)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        test.arrange(*this);
        // Read after `arrange`, which may have installed a real manager. Without one, Instance()
        // still answers with a manager, so `before` can be dereferenced below.
        AudioHelperTestsAudio::AudioManager* before = AudioHelperTestsAudio::AudioManager::Instance();
        auto outcome = Run(test.components ? AudioHelper::InstallAudioManagerComponentsRoutine()
                                           : AudioHelper::InstallAudioManagerFromBundle());
        EXPECT_TRUE(outcome->ended);
        EXPECT_EQ(outcome->error, test.error);
        EXPECT_EQ(AudioHelperTestsAudio::AudioManager::Instance(), before);
        // The components cases start from a fresh real manager whose flag must stay false. The
        // others have no real manager, and the one that answers reports true.
        EXPECT_EQ(before->IsAudioManagerComponentsInstalled(), !test.components);
        EXPECT_FALSE(AudioHelper::bLoadedTutorial);
        EXPECT_EQ(Engine::GameObject::Find("Middleware"), nullptr);
        EXPECT_EQ(Engine::GameObject::Find("Components"), nullptr);
        // Undoes the case, so the next one starts without a manager, a known path or a loaded
        // bundle. "no components bundle" would otherwise depend on what ran before it.
        AudioHelperTestsAudio::AudioManager::SetInstance(nullptr);
        bundles->paths.clear();
        AB::AssetBundle::UnloadAllAssetBundles(true);
    }
    InstallRealManager();
    try {
        // Called directly and not as a routine, so the exception arrives here at once and needs no
        // outcome.
        AudioHelper::InstallAudioManagerComponents(nullptr);
        ADD_FAILURE() << "a missing template installs nothing";
    } catch (const Runtime::Exception& error) {
        EXPECT_EQ(error.Message(), "Failed to load AudioManagerComponents (audioManagerComponents == null)");
    }
}

TEST_F(AudioInstallation, ALongLoadReportsItsProgressEveryFiveSecondsOfUnscaledTime) {
    auto load = std::make_shared<Engine::AsyncOperation>();
    load->SetProgress(0.5f);
    // Scaled time stands still at zero, so reports can appear only if the wait counts unscaled
    // time.
    Engine::Time::SetTimeScale(0.0f);
    // Zero frames, so that the helper's own 0.1 s steps don't add to the 40 frames of 0.3 s
    // counted below.
    auto outcome = Run(AudioHelper::WaitForLoad(load, AudioHelper::BundleBlobName), 0);
    // Reports after 5.1 s and 10.5 s of 0.3 s frames; 12 s have passed.
    loop.RunFrames(40, 0.3);
    EXPECT_FALSE(outcome->ended);
    ASSERT_EQ(collector->blobs.size(), 2u);
    for (const auto& [key, value] : collector->blobs) {
        EXPECT_EQ(key, "LoadAudioBundle");
        // A report is a number, a comma and the progress. The number is checked only for not being
        // negative, while the rest must be exactly ",0.5", the progress set above.
        const size_t comma = value.find(',');
        ASSERT_NE(comma, std::string::npos) << value;
        EXPECT_GE(std::stod(value.substr(0, comma)), 0.0) << value;
        EXPECT_EQ(value.substr(comma), ",0.5");
    }
    // One frame is enough for the waiting routine to notice the completion, and finishing adds no
    // third report.
    load->Complete();
    loop.RunFrames(1, 0.3);
    EXPECT_TRUE(outcome->ended);
    EXPECT_EQ(collector->blobs.size(), 2u);
}

TEST_F(AudioInstallation, AManagerFromTheBuiltInResourcesComesWithItsComponents) {
    auto resources = std::make_shared<AudioHelperTestsTextResources>();
    // The resource key is also the path passed to the installer; "Audio/Missing" below has no
    // entry and so loads as null.
    resources->texts["Audio/AudioManager"] = AudioHelperTestskManagerTemplate;
    ::ServiceLocator<AudioHelperTestsAssets::IAssetLoader>::SetService(resources);

    AudioHelper::InstallAudioManagerFromResources("Audio/AudioManager");
    auto* manager =
        dynamic_cast<AudioHelperTestsRecordingAudioManager*>(AudioHelperTestsAudio::AudioManager::Instance());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GameObject()->Name(), "AudioManager");
    EXPECT_TRUE(manager->IsAudioManagerComponentsInstalled());

    try {
        AudioHelper::InstallAudioManagerFromResources("Audio/Missing");
        ADD_FAILURE() << "a missing template installs nothing";
    } catch (const Runtime::Exception& error) {
        EXPECT_EQ(error.Message(), "Failed to load the AudioManager template Audio/Missing");
    }
    // The failed second attempt must leave the manager from the first one in place.
    EXPECT_EQ(AudioHelperTestsAudio::AudioManager::Instance(), manager);
}

}  // namespace
