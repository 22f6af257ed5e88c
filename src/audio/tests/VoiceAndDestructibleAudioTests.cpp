/*
 * Checks the sounds requested for character animations and for destructible objects, pigs and
 * statues. Events go over the bus to the registered handlers, and the manager of the base fixture
 * records each request as a line, with "@Name" for the object it plays on. The destructible tests
 * also need a current run and a sound batch service, both reached through the service locator, so
 * their fixture installs these before registering and takes them out again. Damage sounds are the
 * exception: they are looked up in the destruction sound manager, not in the recorded lines.
 */
#include <gtest/gtest.h>

#include "audio/handlers/AnimationAudio.h"
#include "audio/handlers/DestructibleAudio.h"
#include "audio/manager/AudioManagerPorts.h"
#include "audio/tests/HandlerTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "game/birds/Shootable.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/objects/PigStatue.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/props/TapInteraction.h"
#include "game/orchestration/sounds/DestructionSounds.h"
#include "game/run/Destructible.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/RunInfo.h"
#include "game/run/pigs/AnimationCallbacks.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Handlers::AnimationAudio;
using Handlers::DestructibleAudio;
using Handlers::FlowerAudio;

class AnimationAudioTest : public HandlerTest {
protected:
    AnimationAudioTest() { audio.RegisterEventHandlers(bus); }
    ~AnimationAudioTest() override { audio.RemoveEventHandlers(bus); }

    void Animate(Engine::GameObject* object, const std::string& character, const std::string& animation,
                 bool looped = false) {
        // The event names its character separately from the object, so any object can speak for
        // any character.
        bus.Send(Run::AnimationChangedEventArgs{object, character, animation, false, looped});
    }

    AnimationAudio audio;
};

TEST_F(AnimationAudioTest, LinesFollowTheirEntryDelayOverrideAndLooping) {
    // Pins the size of the handler's table, so adding or removing an entry means changing this
    // number too.
    EXPECT_EQ(audio.EntryCount(), 169u);
    Engine::GameObject* pig = Make("Pig");
    // This entry is delayed by 0.22: the running voice is stopped at 0.22 and the new line starts
    // 0.001 later, at 0.221. It also plays a sound whose name differs from the animation's.
    Animate(pig, "Grubling", "sleeping_two");
    Animate(pig, "Grubling", "Fear");
    // The two Fear events yield one stop and one voice between them, while the looped Sleep below
    // still plays, so looping is treated entry by entry.
    Animate(pig, "Grubling", "Fear", true);
    Animate(pig, "Grubling", "Sleep", true);
    Animate(pig, "Grubling", "rateMinion1");
    // An animation without an entry does not even stop the running voice. rateMinion1 before it
    // shows an entry that is not limited to the screen.
    Animate(pig, "Grubling", "NoVoice");
    EXPECT_EQ(
        manager->lines,
        (std::vector<std::string>{
            "Play Animations/Grubling/StopVoice after 0.22 @Pig",
            "Play Animations/Grubling/ChapterSleepInhale onscreen-only after 0.221 @Pig",
            "Play Animations/Grubling/StopVoice @Pig", "Play Animations/Grubling/Fear onscreen-only after 0.001 @Pig",
            "Play Animations/Grubling/StopVoice @Pig", "Play Animations/Grubling/Sleep onscreen-only after 0.001 @Pig",
            "Play Animations/Grubling/StopVoice @Pig", "Play Animations/Grubling/rateMinion1 after 0.001 @Pig"}));
}

TEST_F(AnimationAudioTest, AnUnderWaterBirdHasNoVoiceAndTheLoseScreenLaughs) {
    Engine::GameObject* bird = Make("Bird");
    bird->AddComponent<Run::Shootable>()->IsUnderWater = true;
    Engine::GameObject* body = Make("Body");
    body->Transform()->SetParent(bird->Transform(), false);
    // The event carries the child, while the under-water flag is on its parent, so the handler has
    // to look up the hierarchy.
    Animate(body, "PinkBird", "JoyInto");
    EXPECT_TRUE(manager->lines.empty());
    // The lose screen gets past the under-water silence, and its three laughs play on no object
    // and belong to other characters than the one sent.
    Animate(bird, "PinkBird", "LoseScreen");
    EXPECT_EQ(manager->lines,
              (std::vector<std::string>{"Play Animations/Grunthar/Laugh", "Play Animations/Wumpett/Laugh",
                                        "Play Animations/Brakkel/Laugh"}));
}

TEST_F(AnimationAudioTest, AVoiceInAPopupPlaysOnTheManagersObject) {
    Engine::GameObject* popup = Make("Popup");
    popup->AddComponent<UI::GUIPopupContainer>();
    Engine::GameObject* pig = Make("Pig");
    pig->Transform()->SetParent(popup->Transform(), false);
    Animate(pig, "Grubling", "Laugh");
    // Neither line ends in "@Pig": the popup container above the pig takes the sound off its
    // object.
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"Play Animations/Grubling/StopVoice",
                                                        "Play Animations/Grubling/Laugh onscreen-only after 0.001"}));
}

// A run whose answer to the last-room question can be switched in the middle of a test.
class LastRoomRun final : public Run::Testing::FakeRun {
public:
    bool last = false;
    bool IsAtLastRoom() const override { return last; }
};

class DestructibleAudioTest : public HandlerTest {
protected:
    DestructibleAudioTest() {
        ::ServiceLocator<ISoundBatchAudio>::SetService(std::make_shared<ManagerSoundBatchAudio>());
        // The run info gets the address of a member of this fixture, which is why the destructor
        // sets it back to null.
        runInfo->SetCurrentRun(&run);
        ::ServiceLocator<Run::RunInfo>::SetService(runInfo);
        audio.RegisterEventHandlers(bus);
        flowers.RegisterEventHandlers(bus);
    }
    ~DestructibleAudioTest() override {
        // Handlers leave the bus before the services are withdrawn, so no event can reach them in
        // between.
        audio.RemoveEventHandlers(bus);
        flowers.RemoveEventHandlers(bus);
        runInfo->SetCurrentRun(nullptr);
        ::ServiceLocator<Run::RunInfo>::SetService(nullptr);
        ::ServiceLocator<ISoundBatchAudio>::SetService(nullptr);
    }

    // Builds a pig the way the handlers expect it: the destructible and the pig component share
    // one object, and the character name sits on a child. Bosses get the same character name as
    // the others, so only their component tells them apart.
    Run::Destructible* Pig(const std::string& name, bool boss = false) {
        Engine::GameObject* object = Make(name);
        auto* destructible = object->AddComponent<Run::Destructible>();
        destructible->m_destructibleType = Run::DestructibleType::Pig;
        if (boss) {
            object->AddComponent<Run::BossPig>();
        } else {
            object->AddComponent<Run::Grubling>();
        }
        Engine::GameObject* visuals = Make("Visuals");
        visuals->Transform()->SetParent(object->Transform(), false);
        visuals->AddComponent<Run::AnimationCallbacks>()->m_characterName = "Grubling";
        return destructible;
    }
    // Sends the death event without destroying anything; an under-water death is marked on the
    // destructible, a fall in the event.
    void Die(Run::Destructible* destructible, bool falling = false) {
        Run::DestructibleDiedEventArgs died;
        died.Sender = destructible;
        died.Pig = destructible->GameObject()->GetComponent<Run::Pig>();
        died.DeathFromFalling = falling;
        bus.Send(died);
    }

    // Member initialisers run before the constructor body, so this object exists before the two
    // services are set.
    Run::DestructionSoundManager* sounds = MakeWith<Run::DestructionSoundManager>("Sounds");
    std::shared_ptr<Run::RunInfo> runInfo = std::make_shared<Run::RunInfo>(nullptr);
    LastRoomRun run;
    DestructibleAudio audio;
    FlowerAudio flowers;
};

TEST_F(DestructibleAudioTest, APigDiesByCharacterAndHowItDied) {
    Run::Destructible* drowned = Pig("Drowned");
    drowned->IsUnderWater = true;
    Die(drowned);
    Die(Pig("Fallen"), true);
    Die(Pig("Hit"));
    // Drowning and falling each replace the ordinary death with a single sound. Only the plain hit
    // adds the pop, which is shared and lies outside the character's folder.
    EXPECT_EQ(manager->lines,
              (std::vector<std::string>{"Play Enemies/Grubling/UnderwaterDeath @Drowned",
                                        "Play Enemies/Grubling/DeathFalling @Fallen", "Play Enemies/PigPop @Hit",
                                        "Play Enemies/Grubling/Death @Hit"}));
}

TEST_F(DestructibleAudioTest, TheBossDyingInTheLastRoomStopsTheMusic) {
    Die(Pig("Boss", true));
    EXPECT_TRUE(manager->With("StopMusic").empty());
    run.last = true;
    Die(Pig("Boss", true));
    // Still in the last room, but not a boss, so the count of StopMusic stays at one.
    Die(Pig("Minion"));
    EXPECT_EQ(manager->With("StopMusic").size(), 1u);
    // run.last is still true here; what silences the boss is that there is no current run.
    runInfo->SetCurrentRun(nullptr);
    manager->lines.clear();
    Die(Pig("Boss", true));
    EXPECT_TRUE(manager->lines.empty()) << "without a run nothing dies aloud";
}

TEST_F(DestructibleAudioTest, TapsSoundByMaterialAndPlugsAsMeat) {
    Engine::GameObject* plug = Make("Plug");
    auto* plugged = plug->AddComponent<Run::Destructible>();
    plugged->m_destructibleType = Run::DestructibleType::GeyserPlug;
    // Rock on purpose: the expected Meat sound shows that the plug's type wins over its material.
    plugged->m_destructibleMaterial = Run::DestructibleMaterial::Rock;
    auto* ice = Make("Ice")->AddComponent<Run::Destructible>();
    ice->m_destructibleMaterial = Run::DestructibleMaterial::Ice;
    for (Run::Destructible* tapped : {plugged, ice, Pig("Pig")}) {
        Run::DestructibleTappedEventArgs tap;
        tap.Sender = tapped;
        bus.Send(tap);
    }
    // Three taps give two pairs of lines, because the pig adds none. The force parameter is set
    // after the impact has started, on the same object.
    EXPECT_EQ(manager->lines,
              (std::vector<std::string>{
                  "Play Destructibles/Meat/Impact @Plug", "SetParameter Destructibles/Meat/Impact force 0.5 @Plug",
                  "Play Destructibles/Ice/Impact @Ice", "SetParameter Destructibles/Ice/Impact force 0.5 @Ice"}));
}

TEST_F(DestructibleAudioTest, ADamagedBlockRegistersADamagedPigNothing) {
    Run::DestructibleChangedDamagedStateEventArgs damaged;
    damaged.Sender = Pig("Pig");
    bus.Send(damaged);
    damaged.Sender = Make("Block")->AddComponent<Run::Destructible>();
    bus.Send(damaged);
    // Stops the test here if the list is empty, since the next line reads its first element.
    ASSERT_EQ(sounds->RegisteredSounds().size(), 1u);
    EXPECT_EQ(sounds->RegisteredSounds()[0].m_destructionType, Run::DestructionSoundManager::DestructionType::Damage);
}

TEST_F(DestructibleAudioTest, AStatueEnteredAndLeftStartsThenStopsItsParticleLoop) {
    Run::PigStatueEventArgs statue(Make("Statue"));
    // One event carries all three flags. The lines come in the order awake, enter, exit, whatever
    // the order of assignment, and the loop is stopped before the exit sound plays.
    statue.TriggerEnter = true;
    statue.TriggerExit = true;
    statue.Awake = true;
    bus.Send(statue);
    EXPECT_EQ(manager->lines,
              (std::vector<std::string>{
                  "Play Misc/PigStatue/Awake after 0.8 @Statue", "Play Misc/PigStatue/TriggerEnter @Statue",
                  "Play Misc/PigStatue/ParticleLoop @Statue", "Stop Misc/PigStatue/ParticleLoop @Statue",
                  "Play Misc/PigStatue/TriggerExit @Statue"}));
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
