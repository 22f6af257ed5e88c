/*
 * Runs a RoomEvent component's post-construction, pre-construction and room-completed coroutines
 * in a stepped frame loop and checks when entries fire, what they send and which animators they
 * touch. The fixture records sound and sequence events from the bus and stamps each sound with the
 * level time, which the timing tests compare with the moment Begin started the coroutine. A test
 * fills the entry lists while the object is still inactive, then activates it and advances frames.
 * The last test builds rooms from JSON text instead and checks how entries and their references to
 * child objects are read and carried over to a copy.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "runtime/Exception.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/orchestration/room/RoomEvent.h"
#include "game/run/RoomEvents.h"

namespace Brask::Tezra::GameStates {
namespace {

using Run::FunctionalPigsBehaviour;
using Run::RoomEventSequence;
using Run::RoomEventSequencePhase;

// Parsed on the first call and shared by every animator afterwards. The one state has no
// transitions, so nothing in the controller reacts to the parameters and the tests can read back
// what an entry wrote.
std::shared_ptr<const Engine::RuntimeAnimatorController> ScriptedController() {
    static const auto controller = Engine::RuntimeAnimatorController::Parse(R"({
        "parameters": [{"name": "Wake", "type": "Trigger"}, {"name": "FunctionalEvent_HasChanged", "type": "Trigger"},
                       {"name": "FunctionalEvent_Type", "type": "Int"}],
        "clips": [{"name": "Idle", "length": 1.0, "loop": true}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]}]
    })",
                                                                            "Scripted");
    return controller;
}

class RoomEventTest : public Run::Testing::BirdTest {
protected:
    // The extra sound handler runs beside the recorder, so soundTimes[i] is the arrival time of
    // (*sounds)[i]. The object is deactivated before the component is added, which leaves a test
    // free to fill the entries before activation.
    RoomEventTest() {
        sounds = Record<RoomEventSoundEventArgs>();
        sequences = Record<Run::RoomEventSequenceEventArgs>();
        bus->RegisterHandler<RoomEventSoundEventArgs>(std::function<void(const RoomEventSoundEventArgs&)>(
            [this](const RoomEventSoundEventArgs&) { soundTimes.push_back(Engine::Time::TimeSinceLevelLoad()); }));
        Engine::GameObject* object = Engine::GameObject::Create("RoomEvent");
        object->SetActive(false);
        roomEvent = object->AddComponent<RoomEvent>();
    }
    // The time scale is static state. Restoring it here keeps a test that stopped time, or ended
    // early while it was stopped, from freezing the tests after it.
    ~RoomEventTest() override { Engine::Time::SetTimeScale(1.0f); }

    static RoomEventEntry Sound(float delay, std::string name) {
        RoomEventEntry entry;
        entry.m_delay = delay;
        entry.m_soundEventName = std::move(name);
        return entry;
    }
    // The animator sits on a child of the owner, so an entry that names the owner must look below
    // it to find the animator. Owners are appended in call order: owners[0] belongs to the first
    // animator returned.
    Engine::Animator* MakeOwner() {
        Engine::GameObject* owner = Engine::GameObject::Create("Owner");
        Engine::GameObject* body = Engine::GameObject::Create("Body");
        body->Transform()->SetParent(owner->Transform(), false);
        auto* animator = body->AddComponent<Engine::Animator>();
        animator->SetController(ScriptedController());
        owners.push_back(owner);
        return animator;
    }
    // Activates the room, lets two frames pass and only then takes the start time, so delays are
    // measured from the start of the coroutine and not from activation. Entries must be filled in
    // before this call.
    void Begin(Engine::Routine (RoomEvent::*sequence)()) {
        roomEvent->GameObject()->SetActive(true);
        Frames(2);
        start = Engine::Time::TimeSinceLevelLoad();
        roomEvent->StartCoroutine((roomEvent->*sequence)());
    }

    RoomEvent* roomEvent = nullptr;
    std::vector<Engine::GameObject*> owners;
    std::shared_ptr<std::vector<RoomEventSoundEventArgs>> sounds;
    std::shared_ptr<std::vector<Run::RoomEventSequenceEventArgs>> sequences;
    std::vector<float> soundTimes;
    float start = 0.0f;
};

TEST_F(RoomEventTest, EntriesFireAtTheirDelaysAfterThePreviousAndTheSequenceEndsAfterItsEndTime) {
    // Delays count from the previous entry, not from the start: 1.0, then 1.0 + 1.0 = 2.0, then
    // 2.0 + 0.5 = 2.5 seconds.
    roomEvent->m_postContructionEntries = {Sound(1.0f, "a"), Sound(1.0f, "b"), Sound(0.5f, "c")};
    roomEvent->m_postConstructionSequenceEndTime = 1.0f;
    Begin(&RoomEvent::RunPostConstructionSequence);
    Frames(200);
    ASSERT_EQ(soundTimes.size(), 3u);
    // A wait ends on a frame boundary, so it can overshoot a little, and the overshoots add up
    // along the chain. The tolerance therefore widens from entry to entry.
    EXPECT_NEAR(soundTimes[0] - start, 1.0f, 0.05f);
    EXPECT_NEAR(soundTimes[1] - start, 2.0f, 0.07f);
    EXPECT_NEAR(soundTimes[2] - start, 2.5f, 0.09f);
    EXPECT_EQ((*sounds)[2].EventName, "c");
    ASSERT_EQ(sequences->size(), 2u);
    EXPECT_EQ((*sequences)[0].Sequence, RoomEventSequence::PostConstructionSequence);
    EXPECT_EQ((*sequences)[0].Phase, RoomEventSequencePhase::SequenceBegan);
    EXPECT_EQ((*sequences)[1].Phase, RoomEventSequencePhase::SequenceCompleted);
    // The event carries an interface pointer. The cast makes both sides point to the same base
    // subobject before they are compared.
    EXPECT_EQ((*sequences)[1].RoomEvent, static_cast<Run::IRoomEventSequences*>(roomEvent));
}

TEST_F(RoomEventTest, ThePreConstructionSequenceCompletesAfterTheTowerDelayWhileItsEntriesGoOn) {
    // The second entry is due at 0.5 + 2.0 = 2.5 seconds, well after the tower delay of 1.0, so
    // completion has to arrive while an entry is still waiting.
    roomEvent->m_preContructionEntries = {Sound(0.5f, "early"), Sound(2.0f, "late")};
    roomEvent->m_towerConstructionDelay = 1.0f;
    // The negative start value makes the timing check fail if no completion event arrives.
    float completedAt = -1.0f;
    bus->RegisterHandler<Run::RoomEventSequenceEventArgs>(
        std::function<void(const Run::RoomEventSequenceEventArgs&)>([&](const Run::RoomEventSequenceEventArgs& e) {
            if (e.Phase == RoomEventSequencePhase::SequenceCompleted) completedAt = Engine::Time::TimeSinceLevelLoad();
        }));
    Begin(&RoomEvent::RunPreConstructionSequence);
    // This stretch must pass the completion at 1.0 second but stop short of the entry at 2.5,
    // which is why exactly one sound is expected after it.
    Frames(60);
    EXPECT_NEAR(completedAt - start, 1.0f, 0.05f);
    EXPECT_EQ(soundTimes.size(), 1u);
    Frames(80);
    ASSERT_EQ(soundTimes.size(), 2u);
    EXPECT_NEAR(soundTimes[1] - start, 2.5f, 0.07f);
}

TEST_F(RoomEventTest, AnEntryFiresItsTriggerOverItsBehaviourAndOwnersAnimatorsWaitDisabledUntilThen) {
    Engine::Animator* triggered = MakeOwner();
    Engine::Animator* behaved = MakeOwner();
    // Has both a trigger and a behaviour. The trigger wins, so the behaviour integer is expected
    // to stay at 0 further down.
    RoomEventEntry both;
    both.m_delay = 0.5f;
    both.m_animatorOwner = owners[0];
    both.m_triggerName = "Wake";
    both.m_functionalEventType = FunctionalPigsBehaviour::Laugh;
    RoomEventEntry behaviour;
    behaviour.m_animatorOwner = owners[1];
    behaviour.m_functionalEventType = FunctionalPigsBehaviour::Sing1;
    RoomEventEntry silent = Sound(0.0f, "only_sound");
    roomEvent->m_roomCompletedEntries = {both, behaviour, silent};
    // Begin is not used here, because the animators have to be inspected between activation and
    // the start of the coroutine. They are already disabled by then, before any entry has run.
    roomEvent->GameObject()->SetActive(true);
    Frames(2);
    EXPECT_FALSE(triggered->Enabled());
    EXPECT_FALSE(behaved->Enabled());
    roomEvent->StartCoroutine(roomEvent->RunRoomCompletedSequence());
    Frames(30);
    EXPECT_TRUE(triggered->Enabled());
    EXPECT_EQ(triggered->GetInteger("FunctionalEvent_Type"), 0);
    EXPECT_TRUE(behaved->Enabled());
    EXPECT_EQ(behaved->GetInteger("FunctionalEvent_Type"), static_cast<int32_t>(FunctionalPigsBehaviour::Sing1));
    ASSERT_EQ(sounds->size(), 1u);
    EXPECT_EQ(sounds->front().EventName, "only_sound");
    // An entry without a sound source still sends its sound, with a null source in the event.
    EXPECT_EQ(sounds->front().SoundSource, nullptr);
}

TEST_F(RoomEventTest, AtTimeScaleZeroNoEntryFires) {
    roomEvent->m_postContructionEntries = {Sound(0.5f, "a")};
    Begin(&RoomEvent::RunPostConstructionSequence);
    // Time stops after the coroutine has been started, so it is a sequence already under way that
    // must hold still.
    Engine::Time::SetTimeScale(0.0f);
    Frames(100);
    EXPECT_TRUE(sounds->empty());
    // With time running again the entry still fires, once: the stop postpones it and does not drop
    // it.
    Engine::Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_EQ(sounds->size(), 1u);
}

TEST_F(RoomEventTest, ATemplateNamesEntriesWhoseOwnersACopyOfTheRoomFindsInItself) {
    // The template below refers to the component by this name, so it has to be registered before
    // the text is instantiated.
    Engine::ComponentRegistry::Register<RoomEvent>("RoomEvent");
    // Owners and sound sources are written as object names and resolve to the child called Pig.
    // The behaviour is written as its enum name, and the second entry leaves out every other
    // field.
    const std::string room = R"({"name": "Room", "active": false,
        "components": [{"type": "RoomEvent", "fields": {"m_showBossDelay": 2,
            "m_postContructionEntries": [{"m_delay": 0.5, "m_animatorOwner": "Pig", "m_triggerName": "Wake",
                                          "m_soundSource": "Pig", "m_soundEventName": "Play_Wake"},
                                         {"m_functionalEventType": "Sing1"}]}}],
        "children": [{"name": "Pig"}]})";
    Engine::GameObject* original = Engine::Templates::InstantiateText(room, "Room");
    const auto* read = original->GetComponent<RoomEvent>();
    ASSERT_EQ(read->m_postContructionEntries.size(), 2u);
    const RoomEventEntry& first = read->m_postContructionEntries[0];
    Engine::GameObject* pig = original->Transform()->Find("Pig")->GameObject();
    EXPECT_FLOAT_EQ(first.m_delay, 0.5f);
    EXPECT_EQ(first.m_animatorOwner.Get(), pig);
    EXPECT_EQ(first.m_soundSource.Get(), pig);
    EXPECT_EQ(first.m_triggerName, "Wake");
    EXPECT_EQ(first.m_soundEventName, "Play_Wake");
    EXPECT_EQ(read->m_postContructionEntries[1].m_functionalEventType, FunctionalPigsBehaviour::Sing1);
    EXPECT_FLOAT_EQ(read->m_showBossDelay, 2.0f);

    Engine::GameObject* copy = Engine::Object::Instantiate(original);
    const RoomEventEntry& copied = copy->GetComponent<RoomEvent>()->m_postContructionEntries[0];
    Engine::GameObject* copiedPig = copy->Transform()->Find("Pig")->GameObject();
    // References into the copied hierarchy must point to the copy's own child. If they kept the
    // old target, a copied room would act on the original's Pig.
    EXPECT_EQ(copied.m_animatorOwner.Get(), copiedPig);
    EXPECT_EQ(copied.m_soundSource.Get(), copiedPig);

    // An unknown field name inside an entry and a number where an entry object belongs must both
    // be refused, so a typing error in a template surfaces at load instead of leaving a default
    // value behind.
    for (const char* entry : {R"({"m_dleay": 1})", R"(3)"}) {
        const std::string bad = std::string(R"({"name": "Room", "components": [{"type": "RoomEvent", "fields":
            {"m_roomCompletedEntries": [)") +
                                entry + "]}}]}";
        EXPECT_THROW(Engine::Templates::InstantiateText(bad, "Room"), Runtime::FormatException) << entry;
    }
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
