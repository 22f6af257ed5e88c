/*
 * Tests how animation callbacks turn an animator's progress and clip events into bus events. The
 * fixture installs a popup stack that a test fills by hand and records clip changes and sounds
 * into shared vectors; a test then builds a character, lets frames of 0.02 s pass and reads what
 * was recorded. A clip change carries HasLooped, which tells a repeat of the running clip from the
 * start of a new one. The cases cover looping, visibility, covering popups, the special treatment
 * of "idle2", and the events that change a point of interest or play an effect.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/root/Game.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/run/pigs/AnimationCallbacks.h"
#include "game/run/pigs/tests/PigTestSupport.h"
#include "ui/core/FullScreenPopupStack.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// A popup stack whose content is the public vector, so a test opens or closes popups by assigning
// it. The last element is the top: {own, cover} means that cover lies over own.
class ListedPopupStack final : public UI::IFullScreenPopupStack {
public:
    std::vector<UI::GUIFullscreenPopup*> popups;
    int32_t Count() const override { return static_cast<int32_t>(popups.size()); }
    void RemoveHandlers() override {}
    // Needs at least one popup, since back() on an empty vector is undefined; IsOnTop checks for
    // that case itself.
    UI::GUIFullscreenPopup* Peek() const override { return popups.back(); }
    bool IsOnTop(const UI::GUIFullscreenPopup* popup) const override {
        return !popups.empty() && popups.back() == popup;
    }

protected:
    Engine::Transform* PopupParent() const override { return nullptr; }
    void Initialise(Engine::Component*, InitContext, bool, std::function<void()>) override {}
    std::vector<UI::GUIFullscreenPopup*> Popups() const override { return popups; }
};

// "Idle" loops (1 s); the trigger "Hat" plays "HatLevel" (0.5 s, firing ModifyPOI with "Joy", 0
// and 0 and a sound), which goes on to "idle2" (1 s, looping).
std::shared_ptr<const Engine::RuntimeAnimatorController> CharacterController() {
    // Parsed on the first call and shared by all characters afterwards, which works because the
    // controller is const and each animator keeps its own playback state.
    static const auto controller = Engine::RuntimeAnimatorController::Parse(R"({
        "parameters": [{"name": "Hat", "type": "Trigger"}],
        "clips": [{"name": "Idle", "length": 1.0, "loop": true},
                  {"name": "HatLevel", "length": 0.5, "events": [
                      {"time": 0.1, "function": "ModifyPOI", "parameter": "String", "string": "Joy"},
                      {"time": 0.2, "function": "OnAudioAnimationEvent", "parameter": "String",
                       "string": "Play_Hat"}]},
                  {"name": "idle2", "length": 1.0, "loop": true}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "HatLevel", "clip": "HatLevel"},
                               {"name": "idle2", "clip": "idle2"}],
                    "transitions": [
                        {"from": "Idle", "to": "HatLevel", "conditions": [{"parameter": "Hat", "mode": "If"}]},
                        {"from": "HatLevel", "to": "idle2", "hasExitTime": true, "exitTime": 1.0}]}]
    })",
                                                                            "Character");
    return controller;
}

class AnimationCallbacksTest : public PigTest {
protected:
    // The stack is registered before a test can make a character, and both recorders are in place
    // by then, so a character's first announcement is caught as well.
    AnimationCallbacksTest() {
        Engine::GameObject::Create("Game")->AddComponent<GameStates::Game>();
        ::ServiceLocator<UI::IFullScreenPopupStack>::SetService(stack);
        changed = Record<AnimationChangedEventArgs>();
        sounds = Record<CustomAnimationAudioEventArgs>();
    }
    // The service locator outlives the fixture, so the stack is taken out again and cannot reach
    // into the next test.
    ~AnimationCallbacksTest() override { ::ServiceLocator<UI::IFullScreenPopupStack>::SetService(nullptr); }

    // The object is put together while inactive, so that its parent, controller and character name
    // are all set by the time it becomes active. The parent matters in the popup test, where it
    // places the character inside a popup.
    AnimationCallbacks* MakeCharacter(Engine::Transform* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create("Character");
        object->SetActive(false);
        if (parent != nullptr) object->Transform()->SetParent(parent, false);
        object->AddComponent<Engine::Animator>()->SetController(CharacterController());
        auto* callbacks = object->AddComponent<AnimationCallbacks>();
        callbacks->m_characterName = "DarEzid";
        object->SetActive(true);
        return callbacks;
    }
    UI::GUIFullscreenPopup* MakePopup(const char* name) {
        return Engine::GameObject::Create(name)->AddComponent<UI::GUIFullscreenPopup>();
    }
    // Counts the announced repeats; the other entries in the vector are starts of a new clip.
    int32_t Looped() const {
        return static_cast<int32_t>(
            std::count_if(changed->begin(), changed->end(), [](auto& e) { return e.HasLooped; }));
    }

    std::shared_ptr<ListedPopupStack> stack = std::make_shared<ListedPopupStack>();
    std::shared_ptr<std::vector<AnimationChangedEventArgs>> changed;
    std::shared_ptr<std::vector<CustomAnimationAudioEventArgs>> sounds;
};

TEST_F(AnimationCallbacksTest, ALoopingClipAnnouncesItselfOnceAndThenEachLoopAndARestartAsALoop) {
    AnimationCallbacks* character = MakeCharacter();
    Frames(160);  // 3.2 s
    ASSERT_FALSE(changed->empty());
    EXPECT_EQ(changed->front().AnimationName, "Idle");
    EXPECT_EQ(changed->front().CharacterName, "DarEzid");
    EXPECT_FALSE(changed->front().HasLooped);
    // In 3.2 s the 1 s clip passes its end at 1, 2 and 3 s, which gives three loops; with the
    // first announcement that makes four events.
    EXPECT_EQ(Looped(), 3);
    EXPECT_EQ(changed->size(), 4u);

    Frames(15);  // 3.5 s
    // Playing the same clip from 0 at 3.5 s throws the animator's progress back without a change
    // of clip, and this counts as one more loop. The 24 frames that follow are 0.48 s, too short
    // for a further one.
    character->GetComponent<Engine::Animator>()->Play("Idle", 0, 0.0f);
    Frames(4);
    EXPECT_EQ(Looped(), 4);
    Frames(20);  // before the next whole loop
    EXPECT_EQ(Looped(), 4);
}

TEST_F(AnimationCallbacksTest, AnInvisibleCharacterIsNotTrackedUntilItIsSeenAgain) {
    AnimationCallbacks* character = MakeCharacter();
    auto* renderer = character->GameObject()->AddComponent<Engine::MeshRenderer>();
    Frames(10);
    ASSERT_EQ(changed->size(), 1u);
    // Hiding the renderer disables the callbacks component, so three seconds of looping leave the
    // count at the one event from the start.
    renderer->SetVisible(false);
    EXPECT_FALSE(character->Enabled());
    Frames(150);
    EXPECT_EQ(changed->size(), 1u);
    renderer->SetVisible(true);
    // 1.2 s is longer than the clip, so the end of a loop falls into it whatever point the
    // animation had reached when the character came back into view.
    Frames(60);
    EXPECT_TRUE(character->Enabled());
    EXPECT_GE(Looped(), 1);
}

TEST_F(AnimationCallbacksTest, ACharacterCoveredByAnotherPopupIsQuietUntilTheCoverCloses) {
    UI::GUIFullscreenPopup* own = MakePopup("Own");
    UI::GUIFullscreenPopup* cover = MakePopup("Cover");
    stack->popups = {own, cover};
    AnimationCallbacks* character = MakeCharacter(own->Transform());
    // 2.2 s would hold two loop ends, and the 0.4 s after the trigger would pass the sound at 0.2
    // s, so the empty vectors show that both clip changes and sounds are held back.
    Frames(110);
    character->GetComponent<Engine::Animator>()->SetTrigger("Hat");
    Frames(20);
    EXPECT_TRUE(changed->empty());
    EXPECT_TRUE(sounds->empty());

    stack->popups = {own};
    Frames(60);
    EXPECT_FALSE(changed->empty());
    // The first hat went by under the cover, so the clip is played again from its start. 15 frames
    // are 0.3 s: past the sound at 0.2 s but short of the clip's end at 0.5 s, hence exactly one
    // sound.
    character->GetComponent<Engine::Animator>()->Play("HatLevel", 0, 0.0f);
    Frames(15);
    ASSERT_EQ(sounds->size(), 1u);
    EXPECT_EQ(sounds->front().EventName, "Play_Hat");
    EXPECT_EQ(sounds->front().animatorObject, character->GameObject());
}

TEST_F(AnimationCallbacksTest, OutsideTheRunSceneIdle2AfterTheHatIsNotAnnounced) {
    AnimationCallbacks* character = MakeCharacter();
    Frames(10);
    character->GetComponent<Engine::Animator>()->SetTrigger("Hat");
    // 1.2 s takes the animator through the 0.5 s hat and well into "idle2", yet no new clip is
    // announced for it.
    Frames(60);
    std::vector<std::string> names;
    for (const auto& e : *changed) {
        if (!e.HasLooped) names.push_back(e.AnimationName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "HatLevel"}));
    // Another second brings a loop end, which shows that leaving out the start of "idle2" does not
    // stop loops from being reported.
    Frames(50);
    EXPECT_GE(Looped(), 1);
}

TEST_F(AnimationCallbacksTest, InTheRunSceneIdle2IsNeverAnnouncedAsANewClip) {
    // The scene has an empty builder and is loaded once, before both passes, so the passes differ
    // in the character's scene and not in whether "Run" is loaded.
    Engine::SceneManager::RegisterScene("Run", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Run", Engine::LoadSceneMode::Additive);
    Frames(1);
    const Engine::Scene runScene = Engine::SceneManager::GetSceneByName("Run");
    ASSERT_TRUE(runScene.IsValid());
    for (const bool inRun : {false, true}) {
        SCOPED_TRACE(inRun ? "run scene" : "other scene");
        changed->clear();
        AnimationCallbacks* character = MakeCharacter();
        if (inRun) Engine::SceneManager::MoveGameObjectToScene(character->GameObject(), runScene);
        Frames(10);
        character->GetComponent<Engine::Animator>()->Play("idle2", 0, 0.0f);  // not after "HatLevel"
        Frames(10);
        std::vector<std::string> names;
        for (const auto& e : *changed) {
            if (!e.HasLooped) names.push_back(e.AnimationName);
        }
        EXPECT_EQ(names, inRun ? std::vector<std::string>{"Idle"} : (std::vector<std::string>{"Idle", "idle2"}));
        // The first character goes before the second pass begins, or its announcements would mix
        // with those of the next one.
        Engine::Object::Destroy(character->GameObject());
        Frames(1);
    }
}

TEST_F(AnimationCallbacksTest, ModifyPOIGivesThePigsPointTheNamedTypeWithDefaultsForFiveSeconds) {
    // The setup callback swaps the pig's controller for the one with the hat clip and adds the
    // callbacks. The room event afterwards is what hands them the room's point of interest
    // manager.
    AIControllerPig* pig = MakePig({}, [](AIControllerPig&, Engine::GameObject& object) {
        object.GetComponent<Engine::Animator>()->SetController(CharacterController());
        object.AddComponent<AnimationCallbacks>();
    });
    auto* callbacks = pig->GetComponent<AnimationCallbacks>();
    Frames(2);
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, pigRoom, nullptr));
    EXPECT_EQ(callbacks->POIManager, pigRoom->manager.get());
    pig->GetComponent<Engine::Animator>()->SetTrigger("Hat");
    // 0.2 s takes the clip past the event at 0.1 s. Its zero numbers stand for defaults, radius 20
    // and power 10, and the five second timer has run for about 0.1 s by now, which the tolerance
    // of 0.2 allows for.
    Frames(10);
    AIPointOfInterest* outside = pig->OutsidePOI();
    EXPECT_EQ(outside->Type(), AIPointOfInterestType::Joy);
    EXPECT_EQ(outside->Radius(), 20.0f);
    EXPECT_EQ(outside->Power(), 10.0f);
    EXPECT_TRUE(outside->WillReset());
    EXPECT_NEAR(outside->ResetTimer(), 5.0f, 0.2f);
}

TEST_F(AnimationCallbacksTest, PlayEffectAnnouncesTheTemplatesVisualEffectAtTheCharacterAndNothingWithoutOne) {
    auto effects = Record<AnimationCallbackEffectEventArgs>();
    AnimationCallbacks* character = MakeCharacter();
    Engine::GameObject* withEffect = Engine::GameObject::Create("Dust");
    withEffect->SetActive(false);
    auto* effect = withEffect->AddComponent<VisualEffect>();
    Engine::GameObject* plain = Engine::GameObject::Create("Plain");
    plain->SetActive(false);
    // A null template, one without a visual effect and one with it are sent in turn. All three
    // events count as handled, but just the last is announced, and it carries the template's own
    // component.
    for (Engine::GameObject* effectTemplate : {static_cast<Engine::GameObject*>(nullptr), plain, withEffect}) {
        Engine::AnimationEvent event;
        event.functionName = "PlayEffect";
        event.parameter = Engine::AnimationEventParameter::Object;
        event.objectParameter = effectTemplate;
        EXPECT_TRUE(character->ReceiveAnimationEvent(event));
    }
    ASSERT_EQ(effects->size(), 1u);
    EXPECT_EQ(effects->front().VisualEffect, effect);
    EXPECT_EQ(effects->front().SceneObject(), character->GameObject());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
