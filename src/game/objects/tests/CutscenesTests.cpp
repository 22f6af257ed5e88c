/*
 * Plays cutscenes through their manager on a simulated clock and checks which one runs, when it
 * ends and whether it was skipped. A typical test builds the cutscenes and the manager, runs one
 * frame so that the manager starts, then steps time or scripts taps and reads the events recorded
 * from the shared bus. The camera and spawn point tests leave the manager out and call Init on a
 * cutscene directly. Settings have to be in place before that first frame or Init, because the
 * cutscene starts there.
 */
#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/ScriptedInput.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/objects/cameras/Cutscenes.h"
#include "game/objects/tests/LevelVisualsTestSupport.h"
#include "game/level/SlingshotEvents.h"
#include "game/objects/visuals/PigScenarios.h"
#include "game/orchestration/runstates/FtueRunState.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class CutscenesTest : public LevelVisualsTest {
protected:
    // Nothing starts here. The cutscene waits for a manager or a direct Init, which leaves the
    // caller time to set a camera, spawn points or the skip flag.
    Cutscene* MakeCutscene(float length, const char* name = "Cutscene") {
        auto* cutscene = Engine::GameObject::Create(name)->AddComponent<Cutscene>();
        cutscene->m_cutsceneLength = length;
        return cutscene;
    }
    // The order of the vector is the order of play. With autoInitialize false the start is left to
    // another trigger, such as the shot in the tutorial test.
    CutsceneManager* MakeManager(const std::vector<Cutscene*>& cutscenes, bool autoInitialize = true) {
        auto* manager = Engine::GameObject::Create("Manager")->AddComponent<CutsceneManager>();
        for (Cutscene* cutscene : cutscenes) manager->m_cutscenes.emplace_back(cutscene);
        manager->m_autoInitialize = autoInitialize;
        return manager;
    }
    // Records the scaled time of each stop after the manager's first frame.
    void RecordStopTimes() {
        // A skipped cutscene counts in both results, so skips can never exceed the size of
        // stopTimes.
        bus->RegisterHandler<CutsceneStoppedEventArgs>(
            std::function<void(const CutsceneStoppedEventArgs&)>([this](const CutsceneStoppedEventArgs& e) {
                if (e.Skipped) ++skips;
                stopTimes.push_back(Engine::Time::ScaledTime());
            }));
    }

    std::vector<float> stopTimes;
    int32_t skips = 0;
};

TEST_F(CutscenesTest, ListedCutscenesPlayOneAfterAnotherForTheirLengths) {
    Cutscene* first = MakeCutscene(2.0f);
    Cutscene* second = MakeCutscene(3.0f);
    CutsceneManager* manager = MakeManager({first, second});
    auto started = Record<CutsceneStartedEventArgs>();
    Frames(1);  // every listed cutscene is disabled, then the first starts
    // Read after the frame in which the first cutscene started, so the expected ends are 2 s and 2
    // + 3 = 5 s from here.
    const float start = Engine::Time::ScaledTime();
    ASSERT_EQ(started->size(), 1u);
    EXPECT_EQ(manager->CurrentCutscene(), first);
    RecordStopTimes();
    // One second more than the 5 s both need, so a third stop would also show up.
    Seconds(6.0);
    ASSERT_EQ(stopTimes.size(), 2u);
    // A frame lasts 0.02 s and an end can fall up to one frame late. The second end inherits the
    // first delay, hence two frames of tolerance there, each with a little room for rounding.
    EXPECT_NEAR(stopTimes[0] - start, 2.0f, 0.021f);  // within a frame of each end
    EXPECT_NEAR(stopTimes[1] - start, 5.0f, 0.041f);
    EXPECT_EQ(skips, 0);
    EXPECT_EQ(started->size(), 2u);
    EXPECT_EQ(manager->CurrentCutscene(), nullptr);
    // Played entries leave the list, which is why the StartCutscenes call below finds nothing to
    // start.
    EXPECT_TRUE(manager->Cutscenes().empty());
    manager->StartCutscenes();  // nothing left: nothing happens
    EXPECT_EQ(started->size(), 2u);
}

TEST_F(CutscenesTest, SkippingTheManagerSkipsEveryRemainingCutscene) {
    std::vector<Cutscene*> cutscenes = {MakeCutscene(2.0f), MakeCutscene(2.0f), MakeCutscene(2.0f)};
    // Engine references read as null once their object is destroyed. The raw pointers would dangle
    // instead, so they can't be used for the check at the end.
    std::vector<Engine::Ref<Engine::GameObject>> objects;
    for (Cutscene* cutscene : cutscenes) objects.emplace_back(cutscene->GameObject());
    CutsceneManager* manager = MakeManager(cutscenes);
    Frames(1);
    RecordStopTimes();
    // The skip works through the list within this one call: the running cutscene and the two that
    // never started each report a skipped stop before any further frame.
    manager->Skip();
    EXPECT_EQ(skips, 3);
    EXPECT_EQ(stopTimes.size(), 3u);
    EXPECT_EQ(manager->CurrentCutscene(), nullptr);
    // Destruction may be deferred to the end of a frame, so one frame runs before the references
    // are read.
    Frames(1);
    for (const auto& object : objects) EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(CutscenesTest, ATapSkipsTheRunningCutsceneAndTheManagerPlaysTheNext) {
    Engine::ScriptedInput input;
    Cutscene* first = MakeCutscene(2.0f);
    Cutscene* second = MakeCutscene(2.0f);
    CutsceneManager* manager = MakeManager({first, second});
    Frames(1);
    RecordStopTimes();
    // Five frames are about 0.1 s, far short of the 2 s length, so a stop by then can come only
    // from the tap.
    const int32_t frame = Engine::ScriptedInput::NextFrame() + 5;
    input.Tap(frame, {10.0f, 10.0f});
    StepTo(frame);
    EXPECT_EQ(skips, 1);  // the tap reaches the first only
    EXPECT_EQ(manager->CurrentCutscene(), second);
    EXPECT_TRUE(second->IsRunning());
    // Long enough for the second cutscene to reach its own end, which adds a stop but no skip.
    Seconds(2.1);
    EXPECT_EQ(stopTimes.size(), 2u);
    EXPECT_EQ(manager->CurrentCutscene(), nullptr);
}

TEST_F(CutscenesTest, TapsChangeNothingWhenSkippingIsDisabled) {
    Engine::ScriptedInput input;
    Cutscene* cutscene = MakeCutscene(2.0f);
    // Set before the manager's first frame, so the cutscene has the flag from its start.
    cutscene->m_disableSkip = true;
    CutsceneManager* manager = MakeManager({cutscene});
    Frames(1);
    RecordStopTimes();
    const int32_t frame = Engine::ScriptedInput::NextFrame();
    input.Tap(frame, {10.0f, 10.0f});
    // A second, separate tap, so that ignoring just the first one would not pass. Both fall well
    // inside the 2 s length.
    input.Tap(frame + 3, {10.0f, 10.0f});
    StepTo(frame + 5);
    EXPECT_TRUE(stopTimes.empty());
    EXPECT_EQ(manager->CurrentCutscene(), cutscene);
    EXPECT_TRUE(cutscene->IsRunning());
}

TEST_F(CutscenesTest, VisualsAreCopiedToAsManySpawnPointsAsThereAreOfBoth) {
    Cutscene* cutscene = MakeCutscene(1.0f);
    std::vector<Engine::Transform*> spawns;
    // Three spawn points against two visuals give min(3, 2) = 2 copies, and the last point stays
    // empty.
    for (int32_t i = 0; i < 3; ++i) {
        spawns.push_back(Engine::GameObject::Create("Spawn")->Transform());
        cutscene->m_spawnPoints.emplace_back(spawns.back());
    }
    std::vector<CutsceneVisual*> visuals = {Engine::GameObject::Create("A")->AddComponent<CutsceneVisual>(),
                                            Engine::GameObject::Create("B")->AddComponent<CutsceneVisual>()};
    cutscene->Init(visuals);
    EXPECT_EQ(spawns[0]->ChildCount(), 1);
    EXPECT_EQ(spawns[1]->ChildCount(), 1);
    EXPECT_EQ(spawns[2]->ChildCount(), 0);
}

TEST_F(CutscenesTest, AnOwnCameraReplacesTheMainCameraWhileItRuns) {
    Engine::Camera* main = MakeMainCamera();
    auto started = Record<CutsceneStartedEventArgs>();
    auto stopped = Record<CutsceneStoppedEventArgs>();

    // Without a camera of its own a cutscene leaves the main camera active throughout.
    Cutscene* plain = MakeCutscene(1.0f);
    plain->m_soundEventName = "Cutscene/Intro";
    plain->Init({});
    EXPECT_TRUE(main->GameObject()->ActiveSelf());
    // Disabling ends the cutscene before its length is up, yet this counts as a stop and not as a
    // skip.
    plain->Disable();
    ASSERT_EQ(started->size(), 1u);
    EXPECT_EQ(started->at(0).SoundEventName, "Cutscene/Intro");
    EXPECT_EQ(started->at(0).SceneObject(), plain->GameObject());
    ASSERT_EQ(stopped->size(), 1u);
    EXPECT_FALSE(stopped->at(0).Skipped);
    EXPECT_TRUE(main->GameObject()->ActiveSelf());

    Cutscene* filmed = MakeCutscene(1.0f);
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Cutscene Camera");
    // Inactive before the camera is added, so the new camera can't compete for the main role until
    // Init turns its object on.
    cameraObject->SetActive(false);
    filmed->m_cutsceneCamera = cameraObject->AddComponent<Engine::Camera>();
    filmed->Init({});
    EXPECT_FALSE(main->GameObject()->ActiveSelf());
    EXPECT_TRUE(cameraObject->ActiveSelf());
    EXPECT_EQ(Engine::Camera::Main(), filmed->CutsceneCamera());
    // Ending the cutscene undoes both switches: the main camera comes back and the cutscene's own
    // one goes off.
    filmed->Disable();
    EXPECT_TRUE(main->GameObject()->ActiveSelf());
    EXPECT_FALSE(cameraObject->ActiveSelf());
}

// The first-time tutorial plays the manager's cutscenes on a shot and reports their end once the
// last one stops, also when a tap skips it.
TEST_F(CutscenesTest, TheTutorialPlaysTheCutscenesOnAShotAndHearsTheEndOfTheLast) {
    ::ServiceLocator<GameStates::EventManager>::SetService(bus);
    Engine::ScriptedInput input;
    Cutscene* first = MakeCutscene(2.0f);
    Cutscene* second = MakeCutscene(2.0f);
    CutsceneManager* manager = MakeManager({first, second}, false);
    manager->GameObject()->AddComponent<GameStates::FTUECutsceneManager>();
    auto ended = Record<GameStates::FTUECutscenesEndedEventArgs>();
    Frames(1);
    // The shot starts the first cutscene inside Send, with no frame in between.
    bus->Send(FireSlingshotEventArgs{});
    EXPECT_TRUE(first->IsRunning());
    Seconds(2.1);
    EXPECT_TRUE(second->IsRunning());
    EXPECT_TRUE(ended->empty());
    // The second cutscene has run for only about 0.1 s here, so the tap and not its length ends
    // it.
    const int32_t frame = Engine::ScriptedInput::NextFrame() + 2;
    input.Tap(frame, {10.0f, 10.0f});
    StepTo(frame);
    EXPECT_EQ(ended->size(), 1u);
    EXPECT_FALSE(manager->HasCutscenes());
    // With the list used up, another shot must not report the end a second time.
    bus->Send(FireSlingshotEventArgs{});
    EXPECT_EQ(ended->size(), 1u);
    // This last frame runs while the bus is still registered. The service is cleared afterwards
    // because the locator is global and would carry this bus into later tests.
    Frames(1);
    ::ServiceLocator<GameStates::EventManager>::SetService(nullptr);
}

TEST_F(CutscenesTest, ACutsceneWhoseNextEntryIsGoneEndsOnce) {
    Cutscene* first = MakeCutscene(1.0f);
    Cutscene* gone = MakeCutscene(1.0f);
    CutsceneManager* manager = MakeManager({first, gone});
    Frames(1);
    // Destroyed at once and after the manager has taken up its list, so the manager meets a dead
    // entry when the first cutscene ends.
    Engine::Object::DestroyImmediate(gone->GameObject());
    RecordStopTimes();
    // Covers 1 + 1 s, the time both would need. The single stop belongs to the first, and the dead
    // entry adds none.
    Seconds(2.0);
    EXPECT_EQ(stopTimes.size(), 1u);
    EXPECT_EQ(manager->CurrentCutscene(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
