/*
 * Drives both sound batchers through whole frames against a recording audio service and checks
 * what reaches it. The SoundsTest fixture puts the recorder into the service locator, a test
 * registers requests, Frames lets the batchers flush them, and the assertions read the recorded
 * posts and parameters. Requests refused at registration are checked on the manager's own list,
 * with no frame run in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/orchestration/sounds/DestructionSounds.h"
#include "game/ports/audio/SoundBatchPorts.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Type = DestructionSoundManager::DestructionType;
using Material = DestructibleMaterial;

class DestructionSoundsTestsRecordingAudio final : public Audio::ISoundBatchAudio {
public:
    // emitterPosition is copied at the moment of the post. The batchers reuse one emitter object,
    // so the pointer alone would show only where that object ended up.
    struct Post {
        std::string name;
        Audio::SoundEventAction action;
        float parameter;
        Engine::GameObject* emitter;
        Engine::Vector3 emitterPosition;
    };
    void PostEvent(const std::string& name, Audio::SoundEventAction action, float parameter,
                   Engine::GameObject* emitter) override {
        posts.push_back({name, action, parameter, emitter, emitter->Transform()->Position()});
    }
    void SetParameter(const std::string& name, const std::string& parameterName, float value,
                      Engine::GameObject*) override {
        parameters.push_back(name + ":" + parameterName + "=" + std::to_string(value));
    }
    // On screen: |x| <= 10.
    bool IsOnScreen(Engine::Vector3 position, float) const override { return std::fabs(position.x) <= 10.0f; }
    // Maps x from -10..10 to a pan of -1..1, so a recorded pan also tells which request was
    // played: x = 2 gives 0.2, x = 3 gives 0.3.
    float PositionToPan(Engine::Vector3 position) const override { return position.x / 10.0f; }

    // Leaves out the SetPan posts, so a test can compare sound names in order; indices into posts
    // still count both kinds.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& p : posts) {
            if (p.action == Audio::SoundEventAction::Play) names.push_back(p.name);
        }
        return names;
    }

    std::vector<Post> posts;
    std::vector<std::string> parameters;
};

class SoundsTest : public BirdTest {
protected:
    // The audio member is initialised before this body runs, although it is declared further down,
    // so the locator receives a live recorder.
    SoundsTest() { ::ServiceLocator<Audio::ISoundBatchAudio>::SetService(audio); }
    // Empties the slot so that this test's recorder does not serve the next one.
    ~SoundsTest() override { ::ServiceLocator<Audio::ISoundBatchAudio>::SetService(nullptr); }

    DestructionSoundManager* MakeManager() {
        return Engine::GameObject::Create("Sounds")->AddComponent<DestructionSoundManager>();
    }

    std::shared_ptr<DestructionSoundsTestsRecordingAudio> audio =
        std::make_shared<DestructionSoundsTestsRecordingAudio>();
};

TEST_F(SoundsTest, TwentyBlocksBreakingInOneFramePostOneDeathAndTheNextFrameWithinTheCoolDownNone) {
    DestructionSoundManager* manager = MakeManager();
    for (int32_t i = 0; i < 20; ++i) manager->RegisterEvent({}, Type::Destruction, Material::Wood, false, false, 0.0f);
    Frames(1);
    EXPECT_EQ(audio->Played(), std::vector<std::string>{"Destructibles/Wood/Death"});
    // One sound makes two posts: Play first, then SetPan.
    ASSERT_EQ(audio->posts.size(), 2u);
    EXPECT_EQ(audio->posts[1].action, Audio::SoundEventAction::SetPan);
    EXPECT_EQ(audio->posts[0].emitter, manager->PlaybackObject());
    EXPECT_EQ(audio->posts[0].emitter->Name(), "Playback object");
    manager->RegisterEvent({}, Type::Destruction, Material::Wood, false, false, 0.0f);
    Frames(1);  // 0.02 s later
    EXPECT_EQ(audio->Played().size(), 1u);
    // A request that falls within the 0.1 s cool-down is discarded, not kept for a later frame.
    EXPECT_TRUE(manager->RegisteredSounds().empty());
}

TEST_F(SoundsTest, TheGreatestImpactAboveFivePlaysWithItsForceAndUnderWaterDamageUsesTheUnderwaterFamily) {
    DestructionSoundManager* manager = MakeManager();
    manager->RegisterEvent({1.0f, 0.0f, 0.0f}, Type::Impact, Material::Wood, false, false, 3.0f);
    manager->RegisterEvent({2.0f, 0.0f, 0.0f}, Type::Impact, Material::Rock, false, false, 7.0f);
    // Ties with the Rock impact at 7. The earlier request has to win, which the name and the pan
    // below both show.
    manager->RegisterEvent({3.0f, 0.0f, 0.0f}, Type::Impact, Material::Ice, false, false, 7.0f);
    // The underwater flag replaces the material in the name, so Rock does not appear in it.
    manager->RegisterEvent({}, Type::Damage, Material::Rock, true, false, 0.0f);
    Frames(1);
    EXPECT_EQ(audio->Played(),
              (std::vector<std::string>{"Destructibles/Rock/Impact", "Destructibles/Underwater/Damaged"}));
    EXPECT_FLOAT_EQ(audio->posts[1].parameter, 0.2f);  // the pan of the first 7
    // Only the impact sets a force; the damage sound adds no parameter.
    ASSERT_EQ(audio->parameters.size(), 1u);
    EXPECT_EQ(audio->parameters[0], "Destructibles/Rock/Impact:force=" + std::to_string(std::sqrt(7.0f / 25.0f)));

    audio->posts.clear();
    // Ten frames of 0.02 s make 0.2 s, twice the cool-down. The silence below therefore comes from
    // the threshold: exactly 5 is not above 5.
    Frames(10);  // past every cool-down
    manager->RegisterEvent({}, Type::Impact, Material::Wood, false, false, 5.0f);
    Frames(1);
    EXPECT_TRUE(audio->Played().empty());
}

TEST_F(SoundsTest, ForceParameterOffScreenRequestsAndTheStaticSlots) {
    // The parameter is sqrt(force / 25) and is not capped at 1: 100 / 25 = 4 gives 2.
    EXPECT_FLOAT_EQ(DestructionSoundManager::ForceToImpactParameter(25.0f), 1.0f);
    EXPECT_FLOAT_EQ(DestructionSoundManager::ForceToImpactParameter(100.0f), 2.0f);
    DestructionSoundManager* manager = MakeManager();
    EXPECT_EQ(DestructionSoundManager::Instance(), manager);
    manager->RegisterEvent({11.0f, 0.0f, 0.0f}, Type::Destruction, Material::Wood, false, false, 0.0f);
    EXPECT_TRUE(manager->RegisteredSounds().empty());
    ::ServiceLocator<Audio::ISoundBatchAudio>::SetService(nullptr);
    // This request is on screen, so it is the empty service slot that keeps it off the list.
    manager->RegisterEvent({}, Type::Destruction, Material::Wood, false, false, 0.0f);
    EXPECT_TRUE(manager->RegisteredSounds().empty());
    Engine::Object::DestroyImmediate(manager->GameObject());
    EXPECT_EQ(DestructionSoundManager::Instance(), nullptr);
}

TEST_F(SoundsTest, TwoBirdRequestsInOneFramePostBothInOrderOnTheOneEmitter) {
    auto* killer = Engine::GameObject::Create("BirdAudio")->AddComponent<BirdAudioKiller>();
    EXPECT_EQ(BirdAudioKiller::Instance(), killer);
    killer->RegisterEvent({1.0f, 0.0f, 0.0f}, "Birds/Orange/Death", 0.0f);
    killer->RegisterEvent({2.0f, 3.0f, 0.0f}, "Birds/Snot/Splash", 0.0f);
    Frames(1);
    // Exactly two posts: the bird batcher sends no SetPan and does not cut a frame down to one
    // sound.
    ASSERT_EQ(audio->posts.size(), 2u);
    EXPECT_EQ(audio->Played(), (std::vector<std::string>{"Birds/Orange/Death", "Birds/Snot/Splash"}));
    EXPECT_EQ(audio->posts[0].emitter, audio->posts[1].emitter);
    // The emitter is moved before each post, so the first post saw the first position while the
    // object itself rests at the second.
    EXPECT_EQ(audio->posts[0].emitterPosition, (Engine::Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(killer->PlaybackObject()->Transform()->Position(), (Engine::Vector3{2.0f, 3.0f, 0.0f}));
    Engine::Object::DestroyImmediate(killer->GameObject());
    EXPECT_EQ(BirdAudioKiller::Instance(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
