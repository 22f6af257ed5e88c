/*
 * Drives the tutorial pointer, the key-tips widget and the aim widget through their public calls
 * and checks the object state that results. Objects are built in code rather than loaded: the
 * fixture makes parents, children and animators, and SceneFields callbacks fill in fields by name
 * or type. Wiring comes before Initialize, and Initialize before the first placing call. Timed
 * behaviour advances only when a test steps the fixture's loop, so durations are counted in frames
 * of 0.1. Animator checks read state names, which therefore have to exist in the small controller
 * defined at the top.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Renderer.h"
#include "game/orchestration/trajectory/TrajectoryLine.h"
#include "engine/tests/EngineTestSupport.h"
#include "shell/tutorials/TutorialWidgets.h"
#include "ui/ports/shell/TutorialPointer.h"

namespace Brask::Tezra::StartScreen {
namespace {

// The states share one looping clip because the tests look at state names, not at motion. Both key
// states, the static one being the default, and the pointer's two states live in one layer, so the
// same controller serves keys and hands. Renaming a state here breaks the tests that compare
// against it.
constexpr const char* kKeyController = R"({
  "clips": [{"name": "Clip", "length": 1, "loop": true}],
  "layers": [{"name": "Base Layer", "defaultState": "Anim_UI_anniu_static",
              "states": [{"name": "Anim_UI_anniu_static", "clip": "Clip"},
                         {"name": "Anim_UI_anniu_moving", "clip": "Clip"},
                         {"name": "HandTest", "clip": "Clip"}, {"name": "Swipe", "clip": "Clip"}]}]
})";

// The function-local static parses the JSON on the first call and hands the same controller to
// every later animator.
std::shared_ptr<const Engine::RuntimeAnimatorController> KeyController() {
    static auto controller = Engine::RuntimeAnimatorController::Parse(kKeyController, "Keys");
    return controller;
}

class TutorialWidgetTest : public EngineTests::EngineTest {
protected:
    Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent) {
        auto* child = Make(name);
        child->Transform()->SetParent(parent->Transform());
        return child;
    }
    Engine::Animator* AnimatorOn(Engine::GameObject* object) {
        auto* animator = object->AddComponent<Engine::Animator>();
        animator->SetController(KeyController());
        return animator;
    }
    // Dereferences the animator without a check, so it suits keys from MakeTips() but not from
    // MakeTips(false), whose images have none. Layer 0 is the controller's only layer.
    static std::string StateOf(Engine::Transform* key) {
        return key->GameObject()->GetComponent<Engine::Animator>()->GetCurrentStateName(0);
    }

    // A key-tips widget whose eleven key images have animators (unless `animators` is false) and
    // whose nine key sprites are 40 units wide.
    TutorialZIV* MakeTips(bool animators = true) {
        auto* root = Make("Tips");
        root->AddComponent<Engine::Widgets::Widget>();
        auto* tips = root->AddComponent<TutorialZIV>();
        Child("Label", root)->AddComponent<Engine::Widgets::Label>();
        for (int key = 0; key < TutorialZIV::KeyCount; ++key) {
            auto* image = Child("Key" + std::to_string(key), root);
            image->AddComponent<Engine::Widgets::Widget>();
            if (animators) AnimatorOn(image);
            tips->SetKeyImage(static_cast<TutorialZIV::Key>(key), image->Transform());
            // Keys numbered from Select upwards get an image but no sprite, so helpers that read
            // KeySprite have to stop below Select as well.
            if (key < TutorialZIV::Select) {
                auto* sprite = Child("Sprite" + std::to_string(key), root)->AddComponent<Engine::Widgets::Sprite>();
                sprite->SetWidth(40);
                tips->SetKeySprite(static_cast<TutorialZIV::Key>(key), sprite);
            }
        }
        tips->SetBackground(Child("Background", root)->AddComponent<Engine::Widgets::Sprite>());
        // The images, sprites, label and background are all in place before Initialize runs. One
        // frame then passes, so tests start from a visible widget that has already been through
        // the loop.
        tips->Initialize();
        tips->SetVisible(true);
        loop.Step(kFrame);
        return tips;
    }
    // Collects keys in ascending enum order, so expected lists must be written in that order too.
    // ActiveSelf reads the object's own flag, so a hidden parent does not change the result.
    static std::vector<int> ShownSprites(TutorialZIV* tips) {
        std::vector<int> shown;
        for (int key = 0; key < TutorialZIV::Select; ++key) {
            if (tips->KeySprite(static_cast<TutorialZIV::Key>(key))->GameObject()->ActiveSelf()) shown.push_back(key);
        }
        return shown;
    }
    static int32_t LeftOf(TutorialZIV* tips, TutorialZIV::Key key) {
        return tips->KeySprite(key)->LeftAnchor().absolute;
    }
};

TEST_F(TutorialWidgetTest, APointerPlacedWithoutAnimationKeepsItsAnimatorOffAndTapSpritesHidden) {
    auto* root = Make("Pointer");
    auto* pointer = root->AddComponent<TutorialPointer>();
    auto* hand = Child("Hand", root);
    Engine::Animator* animator = AnimatorOn(hand);
    auto* tap = Child("Tap", hand);
    tap->AddComponent<Engine::SpriteRenderer>();
    auto* other = Child("Finger", hand);
    other->AddComponent<Engine::SpriteRenderer>();
    Engine::Ref<Engine::Animator> held(animator);
    // The template names the hand's animator.
    struct Fields {
        Engine::Ref<Engine::Animator>& animator;
        void operator()(const char* name, Engine::Ref<Engine::Animator>& field) {
            if (std::string(name) == "m_pointerAnimator") field = animator;
        }
    } fields{held};
    TutorialPointer::SceneFields(fields, *pointer);
    pointer->Initialize();
    EXPECT_FALSE(pointer->Visible());
    auto* target = Make("Target");

    // The last argument asks for animation. With true the hand plays Swipe; the next call passes
    // false, which still selects the Tap state, HandTest, but then switches the animator off and
    // hides the child named Tap.
    pointer->PlacePointerAtTransform(target->Transform(), 25.0f, PointerAnimationState::Swipe, 1.0f, true);
    EXPECT_TRUE(pointer->Visible());
    EXPECT_EQ(animator->GetCurrentStateName(0), "Swipe");
    pointer->PlacePointerAtTransform(target->Transform(), 25.0f, PointerAnimationState::Tap, 2.0f, false);
    EXPECT_EQ(animator->GetCurrentStateName(0), "HandTest");
    EXPECT_FALSE(animator->Enabled());
    EXPECT_FALSE(tap->ActiveSelf());
    EXPECT_TRUE(other->ActiveSelf()) << "only the sprites named Tap";
    // Asking for animation again after a placement without it must not revive the animator or the
    // Tap sprite: the switch-off is permanent for this pointer.
    pointer->PlacePointerAtTransform(target->Transform(), 0.0f, PointerAnimationState::Tap, 1.0f, true);
    EXPECT_FALSE(animator->Enabled()) << "for the rest of its life";
    EXPECT_FALSE(tap->ActiveSelf());
}

TEST_F(TutorialWidgetTest, APointerAtAWorldPositionTurnsAboutItsOwnAxisUnderATurnedParent) {
    auto* parent = Make("Screen");
    // The parent's quarter turn separates local from world rotation. The pointer must end with a
    // local z of 25, which is 115 in the world, while its position of x = 3 is checked in world
    // space. With an unturned parent the two readings would agree and the test would prove
    // nothing.
    parent->Transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    auto* root = Child("Pointer", parent);
    auto* pointer = root->AddComponent<TutorialPointer>();
    pointer->Initialize();
    pointer->PositionPointer({3.0f, 4.0f, 0.0f}, 25.0f, PointerAnimationState::Tap);
    EXPECT_TRUE(pointer->Visible());
    EXPECT_NEAR(root->Transform()->Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(root->Transform()->LocalEulerAngles().z, 25.0f, 1e-3f);
}

TEST_F(TutorialWidgetTest, MaskTwoHundredShowsYLeftAndRightWithLeftAndRightAlternating) {
    TutorialZIV* tips = MakeTips();
    // 200 is 128 + 64 + 8, the bits for Right, Left and Y. The three offsets go to the shown
    // sprites in key order: Y takes 10, Left 20 and Right 30. The right anchor keeps the sprite's
    // width, so Y ends at 10 + 40 = 50.
    tips->ShowTweenAndSL(200, {10.0f, 20.0f, 30.0f});
    EXPECT_EQ(ShownSprites(tips), (std::vector<int>{TutorialZIV::Y, TutorialZIV::Left, TutorialZIV::Right}));
    EXPECT_EQ(LeftOf(tips, TutorialZIV::Y), 10);
    EXPECT_EQ(tips->KeySprite(TutorialZIV::Y)->RightAnchor().absolute, 50);
    EXPECT_EQ(LeftOf(tips, TutorialZIV::Left), 20);
    EXPECT_EQ(LeftOf(tips, TutorialZIV::Right), 30);
    EXPECT_EQ(StateOf(tips->KeyImage(TutorialZIV::Y)), TutorialZIV::kMovingState);
    for (auto key : {TutorialZIV::A, TutorialZIV::B, TutorialZIV::X, TutorialZIV::Up, TutorialZIV::Down}) {
        EXPECT_EQ(StateOf(tips->KeyImage(key)), TutorialZIV::kStaticState) << key;
    }

    // Left moves first, then right, each for half a second of game time.
    std::vector<std::string> sequence;
    // Records a letter only when it differs from the last one, so the list's length counts phases,
    // not frames. Left is tested first, so a frame with both keys moving would read as L, and "-"
    // means neither moves.
    auto note = [&] {
        const std::string state = StateOf(tips->KeyImage(TutorialZIV::Left)) == TutorialZIV::kMovingState    ? "L"
                                  : StateOf(tips->KeyImage(TutorialZIV::Right)) == TutorialZIV::kMovingState ? "R"
                                                                                                             : "-";
        if (sequence.empty() || sequence.back() != state) sequence.push_back(state);
    };
    note();
    int frames = 0;
    // 100 steps of 0.1 make ten seconds, or about 20 phases of half a second. The bounds of 18 and
    // 22 leave room for a switch that lands a frame late.
    for (; frames < 100; ++frames) {
        loop.Step(0.1);
        note();
    }
    EXPECT_EQ(sequence.front(), "L");
    EXPECT_GE(sequence.size(), 18u) << "about one switch per half second over ten seconds";
    EXPECT_LE(sequence.size(), 22u);
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "-"), 0) << "one of the two always moves";
}

TEST_F(TutorialWidgetTest, MasksPlaceTheirSpritesInOrder) {
    // One mask with its expected outcome. The lists shown and lefts run in parallel and need equal
    // lengths, because the loop below indexes lefts by positions in shown.
    struct Case {
        int32_t mask;
        std::vector<int> shown;
        std::vector<int32_t> lefts;
        bool alternating;
    };
    const std::vector<Case> cases{
        {129, {TutorialZIV::A, TutorialZIV::Right}, {5, 6}, false},
        {48, {TutorialZIV::Up}, {5}, true},
        {12, {TutorialZIV::X, TutorialZIV::Y}, {5, 6}, false},
        {2, {TutorialZIV::B}, {5}, false},
    };
    TutorialZIV* tips = MakeTips();
    for (const Case& c : cases) {
        // The cases reuse one widget, so each also proves that the previous one was cleared: 12
        // follows the alternating 48 and must report no alternation.
        tips->ShowTweenAndSL(c.mask, {5.0f, 6.0f, 7.0f});
        EXPECT_EQ(ShownSprites(tips), c.shown) << c.mask;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(LeftOf(tips, static_cast<TutorialZIV::Key>(c.shown[i])), c.lefts[i]) << c.mask;
        }
        EXPECT_EQ(tips->Alternating(), c.alternating) << c.mask;
    }
}

TEST_F(TutorialWidgetTest, AlternatingKeysWithoutAnimatorsWaitInsteadOfFreezingTheFrame) {
    TutorialZIV* tips = MakeTips(false);
    tips->StartAlternateColorABLoop(tips->KeyImage(TutorialZIV::Left), tips->KeyImage(TutorialZIV::Right));
    // With no animator there is no state to wait on, so the loop has to yield each frame. If it
    // spun instead, Step would never return and the test would hang here.
    for (int i = 0; i < 10; ++i) loop.Step(0.1);
    EXPECT_TRUE(tips->Alternating());
    tips->StopAlternateColorABLoop(tips->KeyImage(TutorialZIV::Left), tips->KeyImage(TutorialZIV::Right));
    EXPECT_FALSE(tips->Alternating());
}

TEST_F(TutorialWidgetTest, TheExtraAreaGrowsTheBackgroundAndTurningItOffRestoresIt) {
    TutorialZIV* tips = MakeTips();
    auto* background = Engine::GameObject::Find("Background")->GetComponent<Engine::Widgets::Sprite>();
    tips->SetExtraAreaState(true);
    EXPECT_EQ(background->Height(), 400);
    EXPECT_EQ(background->Transform()->LocalPosition().y, 80.0f);
    EXPECT_TRUE(tips->KeyImage(TutorialZIV::Power)->GameObject()->ActiveSelf());
    tips->SetExtraAreaState(false);
    // MakeTips sets neither a background size nor a label position, so the values checked from
    // here on do not come from the fixture.
    EXPECT_EQ(background->Width(), 600);
    EXPECT_EQ(background->Height(), 288);
    EXPECT_EQ(background->Transform()->LocalPosition().y, 0.0f);
    EXPECT_EQ(tips->Label()->Transform()->LocalPosition().x, -30.0f);
    EXPECT_EQ(tips->Label()->Transform()->LocalPosition().y, -199.0f);
    EXPECT_FALSE(tips->KeyImage(TutorialZIV::Start)->GameObject()->ActiveSelf());
    EXPECT_FALSE(tips->KeyImage(TutorialZIV::Select)->GameObject()->ActiveSelf());
}

TEST_F(TutorialWidgetTest, ThePointerStateOfTheKeyTipsIsPlacedWithTheAKey) {
    TutorialZIV* tips = MakeTips();
    // Hidden first, so that the visibility check below proves the placing call shows the widget
    // itself.
    tips->SetVisible(false);
    auto* target = Make("Target");
    tips->PlacePointerAtTransform(target->Transform(), 10.0f, PointerAnimationState::ZIV_A, "");
    EXPECT_TRUE(tips->Visible());
    EXPECT_EQ(ShownSprites(tips), std::vector<int>{TutorialZIV::A});
    EXPECT_EQ(LeftOf(tips, TutorialZIV::A), 230);
    EXPECT_TRUE(tips->Label()->GameObject()->ActiveSelf()) << "the label shows exactly when the words are empty";
    EXPECT_EQ(tips->CurrentState(), PointerAnimationState::ZIV_A);
}

TEST_F(TutorialWidgetTest, TheAimLosingItsPerfectAimFinishesItsPulseBeforeItRests) {
    auto* root = Make("AimWidget");
    root->AddComponent<Engine::Widgets::Widget>();
    auto* aim = root->AddComponent<TutorialAim>();
    auto* aimChild = Child("Aim", root);
    aimChild->AddComponent<Engine::Widgets::Widget>();
    auto* colour = aimChild->AddComponent<Engine::ColorTween>();
    auto* pulse = Child("Pulse", root)->AddComponent<Engine::PositionTween>();
    pulse->SetStyle(Engine::TweenStyle::PingPong);
    pulse->SetDuration(1.0f);
    Engine::Ref<Engine::Transform> spinner(Child("Spinner", root)->Transform());
    // SceneFields passes fields of several types, so the branches are chosen at compile time; a
    // plain if would try to assign a float to a colour and fail to compile. Every float becomes
    // 90, only the named colour turns green, and fields of other types keep their values.
    auto fields = [&](const char* name, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::vector<Engine::Ref<Engine::Transform>>>) {
            field = {spinner};
        } else if constexpr (std::is_same_v<std::decay_t<decltype(field)>, float>) {
            field = 90.0f;
        } else if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Engine::Color>) {
            if (std::string(name) == "m_perfectAimTo") field = Engine::Color(0, 1, 0, 1);
        }
    };
    TutorialAim::SceneFields(fields, *aim);
    aim->Initialize();
    aim->PositionPointer({0, 0, 0}, 0.0f, false);

    aim->HandlePerfectAimChanged(Run::PerfectAimChangedEventArgs{true});
    EXPECT_EQ(colour->To(), Engine::Color(0, 1, 0, 1));
    // Three steps take the one-second pulse to about 0.3 of its way up, so it is caught in
    // mid-rise when the perfect aim is lost.
    for (int i = 0; i < 3; ++i) loop.Step(0.1);
    EXPECT_TRUE(pulse->Enabled());
    EXPECT_NE(spinner->LocalRotation(), Engine::Quaternion::Identity()) << "the aim parts spin";

    // Mid-way up its first half: it goes on to the top, comes back down and rests at the start.
    aim->HandlePerfectAimChanged(Run::PerfectAimChangedEventArgs{false});
    EXPECT_EQ(colour->To(), Engine::Color::White());
    int frames = 0;
    // About 0.7 s remain to the top and 1 s back down, roughly 17 frames, which the bounds of 12
    // and 20 enclose. The cap of 100 turns a pulse that never ends into a failed check instead of
    // a hang.
    while (pulse->Enabled() && frames < 100) {
        loop.Step(0.1);
        ++frames;
    }
    EXPECT_GE(frames, 12) << "not at once: the pulse ends first";
    EXPECT_LE(frames, 20);
    EXPECT_FALSE(pulse->Enabled());
    EXPECT_FALSE(colour->Enabled());
    EXPECT_EQ(pulse->TweenFactor(), 0.0f);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
