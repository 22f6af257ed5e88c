/*
 * Checks which manager `AudioManager::Instance()` answers with as one is installed, killed or
 * destroyed, and how added audio components are parented. The fixture registers component names
 * before a test asks for the silent manager, and clears the installed instance afterwards because
 * it is static state that the tests share. A last test, outside the fixture, checks the text
 * report of a metadata collector.
 */
#include <gtest/gtest.h>

#include <string>

#include "bootstrap/tests/StandInGameStateMetadataCollector.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "bootstrap/ports/audio/AudioManagerComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

namespace Audio = Brask::Tezra::Audio;

// Both overrides do nothing, so a test sees only what the AudioManager base does. The type is
// unrelated to NullAudioManager, so a dynamic_cast tells an installed manager from the silent one.
class RealManager final : public Audio::AudioManager {
public:
    void AddAssetToAudioHierarchy(Engine::GameObject*, const std::string&) override {}
    void RemovePreset(const std::string&) override {}
};

// Stands for the level's destruction sound manager, which the game registers under this name.
class DestructionSounds final : public Engine::Behaviour {};

class AudioManagerInstance : public ::testing::Test {
protected:
    AudioManagerInstance() {
        // Registered before any test body runs: the silent manager's object is expected to carry a
        // DestructionSounds component, and the first test looks for it there.
        Engine::ComponentRegistry::Register<DestructionSounds>("DestructionSoundManager");
        Audio::RegisterAudioSceneComponents();
    }
    // Without this the next test would begin with a manager that belonged to this one. The body
    // runs before `loop` is destroyed, so the engine loop still exists at this point.
    ~AudioManagerInstance() override { Audio::AudioManager::SetInstance(nullptr); }

    Engine::EngineLoop loop;
};

TEST_F(AudioManagerInstance, WithoutAnInstalledManagerTheOneSilentManagerAnswersOutsideTheServiceLocator) {
    Audio::AudioManager* silent = Audio::AudioManager::Instance();
    ASSERT_NE(dynamic_cast<Audio::NullAudioManager*>(silent), nullptr);
    EXPECT_EQ(silent->GameObject()->Name(), "NullAudioManager");
    EXPECT_NE(silent->GameObject()->GetComponent<DestructionSounds>(), nullptr);
    EXPECT_TRUE(silent->IsAudioManagerComponentsInstalled());
    EXPECT_FALSE(::ServiceLocator<Audio::AudioManager>::Service());

    // An empty scene is loaded and two frames are run to show that the silent manager outlives a
    // scene change: the same pointer must answer afterwards.
    Engine::SceneManager::RegisterScene("Elsewhere", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Elsewhere");
    loop.RunFrames(2, 0.1);
    EXPECT_EQ(Audio::AudioManager::Instance(), silent);
    EXPECT_EQ(Audio::AudioManager::NullAudioManager(), silent);
}

TEST_F(AudioManagerInstance, ASilentManagerAlreadyInTheSceneIsTheOneUsed) {
    auto* placed = Engine::GameObject::Create("Placed")->AddComponent<Audio::NullAudioManager>();
    EXPECT_EQ(Audio::AudioManager::Instance(), placed);
    EXPECT_EQ(Engine::GameObject::Find("NullAudioManager"), nullptr);
}

TEST_F(AudioManagerInstance, AnInstalledManagerAnswersUntilItIsKilledOrDestroyed) {
    auto* real = Engine::GameObject::Create("Real")->AddComponent<RealManager>();
    EXPECT_FALSE(real->IsAudioManagerComponentsInstalled());
    Audio::AudioManager::SetInstance(real);
    EXPECT_EQ(Audio::AudioManager::Instance(), real);
    EXPECT_EQ(::ServiceLocator<Audio::AudioManager>::Service().Get(), real);

    // The reference turns false once the object is destroyed. Kill changes the instance and the
    // locator at once, while the object is checked only after a further frame.
    Engine::Ref<Engine::GameObject> object(real->GameObject());
    real->Kill();
    EXPECT_NE(dynamic_cast<Audio::NullAudioManager*>(Audio::AudioManager::Instance()), nullptr);
    EXPECT_FALSE(::ServiceLocator<Audio::AudioManager>::Service());
    loop.RunFrames(1, 0.1);
    EXPECT_FALSE(object);

    // Destroyed without Kill: the silent manager answers all the same.
    auto* other = Engine::GameObject::Create("Other")->AddComponent<RealManager>();
    Audio::AudioManager::SetInstance(other);
    Engine::Object::DestroyImmediate(other->GameObject());
    EXPECT_NE(dynamic_cast<Audio::NullAudioManager*>(Audio::AudioManager::Instance()), nullptr);
}

TEST_F(AudioManagerInstance, AddedComponentsBecomeChildrenKeepingTheirLocalPose) {
    auto* components = Engine::GameObject::Create("Components")->AddComponent<Audio::AudioManagerComponents>();
    // The parent's offset makes the kept pose visible. The bank stays at local (1, 2, 3) and so
    // moves to x = 11 in the world; keeping its world position instead would give a local x of -9.
    components->Transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    Engine::GameObject* bank = Engine::GameObject::Create("Bank");
    bank->Transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});

    components->Add("Music_Meta", bank);
    ASSERT_EQ(components->Components().size(), 1u);
    EXPECT_EQ(components->Components()[0].ComponentPath, "Music_Meta");
    EXPECT_EQ(components->Components()[0].Component.Get(), bank);
    EXPECT_EQ(bank->Transform()->Parent(), components->Transform());
    EXPECT_EQ(bank->Transform()->LocalPosition(), Engine::Vector3(1.0f, 2.0f, 3.0f));
}

TEST(StandInGameStateMetadataCollector, ReportsTheLatestValueOfEachDataBlob) {
    Brask::Tezra::Analytics::StandInGameStateMetadataCollector collector;
    // With no blob added the section is left out altogether, not printed empty.
    EXPECT_EQ(collector.ToString().find("DataBlobs"), std::string::npos);
    collector.AddBigDataBlob("LoadAudioBundle", "1.5,0.25");
    // The same key again replaces the earlier value, so the report holds a single entry with
    // 6.5,0.75.
    collector.AddBigDataBlob("LoadAudioBundle", "6.5,0.75");
    const std::string report = collector.ToString();
    EXPECT_NE(report.find("\"DataBlobs\": {\n    \"LoadAudioBundle\": \"6.5,0.75\"\n  }"), std::string::npos) << report;
}

}  // namespace
