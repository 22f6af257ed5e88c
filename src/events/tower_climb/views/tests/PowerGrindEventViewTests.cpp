// The tower-climb event screen's view and its towers, built in code over a frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/EngineLoop.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/widgets/Widget.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Sprite2D.h"
#include "events/tower_climb/data/PowerGrindVisualsConfig.h"
#include "events/tower_climb/views/AnimationEventSignal.h"
#include "events/tower_climb/views/PowerGrindEventView.h"
#include "events/tower_climb/views/PowerGrindSmallViews.h"
#include "events/tower_climb/views/towers/PowerGrindLevelPod.h"
#include "events/tower_climb/views/towers/PowerGrindTowerView.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardContainer.h"
#include "rewards/ui/GameObjectTemplateAsset.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/components/GUIScrollView.h"

namespace Brask::Tezra::Events::PowerGrind::UI {
namespace {

using ::Brask::Tezra::PowerGrind::UI::PowerGrindLevelPod;
using ::Brask::Tezra::UI::Components::GUIScrollView;

// Parents the object before returning it, so callers can chain AddComponent or Transform on a
// child that is already in the hierarchy.
Engine::GameObject* PowerGrindEventViewTestsChild(Engine::GameObject* parent, const std::string& name) {
    Engine::GameObject* child = Engine::GameObject::Create(name);
    child->Transform()->SetParent(parent->Transform(), false);
    return child;
}

// The curve spans times 0 to 1, the range of the counter the tower feeds to it, so the value at
// 0.5 is halfway between from and to.
Engine::AnimationCurve PowerGrindEventViewTestsLine(float from, float to) {
    return Engine::AnimationCurve::Linear(0.0f, from, 1.0f, to);
}

// A tower of three pods, three pigs (the two lower ones at the same height, the upper one first
// in the hierarchy), one static feather and one tinted widget.
struct PowerGrindEventViewTestsTowerFixture {
    // Members are built in declaration order, so the loop exists before the first object is
    // created, and root before the component that is added to it.
    Engine::EngineLoop loop;
    Engine::GameObject* root = Engine::GameObject::Create("tower");
    PowerGrindTowerView* tower = root->AddComponent<PowerGrindTowerView>();
    std::vector<Engine::Transform*> pigs;
    Engine::Widgets::Sprite* feather = nullptr;
    Engine::Widgets::Sprite* tinted = nullptr;
    Engine::GameObject* vfx = Engine::GameObject::Create("vfx");

    PowerGrindEventViewTestsTowerFixture() {
        for (int i = 0; i < 3; ++i)
            tower->levelPods.emplace_back(
                PowerGrindEventViewTestsChild(root, "pod" + std::to_string(i))->AddComponent<PowerGrindLevelPod>());
        Engine::GameObject* pigsParent = PowerGrindEventViewTestsChild(root, "pigs");
        tower->pigsParent = pigsParent->Transform();
        // The heights 5, 1, 1 force both a reorder and a tie: sorted by height the pigs come out
        // as 1, 2, 0 by index.
        for (float y : {5.0f, 1.0f, 1.0f}) {
            Engine::Transform* pig = PowerGrindEventViewTestsChild(pigsParent, "pig")->Transform();
            pig->SetPosition(Engine::Vector3(0.0f, y, 0.0f));
            // A scale other than 1 shows whether the tower restores the pig's own scale or just
            // some default.
            pig->SetLocalScale(Engine::Vector3(2.0f, 2.0f, 2.0f));
            pigs.push_back(pig);
        }
        Engine::GameObject* feathers = PowerGrindEventViewTestsChild(root, "feathers");
        tower->feathersParent = feathers->Transform();
        // The feather sits two levels below the feathers parent, because the tower walks the
        // parent's children and searches each one's subtree.
        feather = PowerGrindEventViewTestsChild(PowerGrindEventViewTestsChild(feathers, "row"), "feather")
                      ->AddComponent<Engine::Widgets::Sprite>();
        Engine::GameObject* tint = PowerGrindEventViewTestsChild(root, "tint");
        tinted = PowerGrindEventViewTestsChild(tint, "widget")->AddComponent<Engine::Widgets::Sprite>();
        tower->elementsToTintParents.emplace_back(tint->Transform());
        // Only "red" gets an entry, so any other bird id takes the tower's fallback path.
        auto visuals = std::make_shared<::Brask::Tezra::PowerGrind::PowerGrindVisualsConfig>();
        ::Brask::Tezra::PowerGrind::PowerGrindVisualConfig red;
        red.BirdId = "red";
        red.Color = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        visuals->Overrides.push_back(red);
        tower->visualOverrides = visuals;
        // The effect object is a template to be copied, so it is switched off itself; its copies
        // are counted later as children of the pigs.
        vfx->SetActive(false);
    }

    // Pigs appear along a curve rising from 0 to 1, disappear along one falling from 1 to 0, and
    // wait 1 s before the first one appears.
    void Initialize(const std::string& bird, bool focus) {
        tower->Initialize(bird, focus, Engine::Ref<Engine::GameObject>(vfx), PowerGrindEventViewTestsLine(0.0f, 1.0f),
                          PowerGrindEventViewTestsLine(1.0f, 0.0f), 1.0f);
    }
};

TEST(PowerGrindTowerViewTest, APodPastTheTopLogsAndGivesTheTopPod) {
    PowerGrindEventViewTestsTowerFixture f;
    f.Initialize("red", true);
    TestSupport::ExpectLoggedErrors logged("Failed to find level pod 3 on tower. Returning last pod.");
    // Index 2 is the last valid one of three pods, so it gives the same pod as the call below but
    // must not log.
    EXPECT_EQ(f.tower->GetPod(2), f.tower->levelPods[2].Get());
    EXPECT_EQ(logged.Count(), 0u);
    // Index 3 equals the pod count, the first value past the end: one error is logged and the top
    // pod stands in.
    EXPECT_EQ(f.tower->GetPod(3), f.tower->levelPods[2].Get());
    EXPECT_EQ(logged.Count(), 1u);
    // A negative index is not clamped like one that is too high; it throws.
    EXPECT_THROW(f.tower->GetPod(-1), Runtime::ArgumentOutOfRangeException);
}

TEST(PowerGrindTowerViewTest, AnUnfocusedTowerStartsDimmedWithItsPigsShrunkLowestFirst) {
    PowerGrindEventViewTestsTowerFixture f;
    f.Initialize("red", false);
    const auto& ordered = f.tower->OrderedPigs();
    // An ASSERT, since the lines below index into the list and must not run if it is shorter.
    ASSERT_EQ(ordered.size(), 3u);
    // Equal heights keep the hierarchy order.
    EXPECT_EQ(ordered[0].Transform.Get(), f.pigs[1]);
    EXPECT_EQ(ordered[1].Transform.Get(), f.pigs[2]);
    EXPECT_EQ(ordered[2].Transform.Get(), f.pigs[0]);
    // Without focus Initialize shrinks the pigs to nothing at once, with no frame run in between.
    for (Engine::Transform* pig : f.pigs) EXPECT_EQ(pig->LocalScale(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    // The stored scale is still 2 although the pig is now at 0, so it was captured before the
    // shrinking. Showing the pigs later depends on this.
    EXPECT_EQ(ordered[0].OriginalScale, Engine::Vector3(2.0f, 2.0f, 2.0f));
    // The fixture leaves the tower's tints alone, so this half grey is the default unfocused tint.
    EXPECT_EQ(f.tinted->Color(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(PowerGrindTowerViewTest, PigsAppearWithAnEffectEachOnlyWhenFocusing) {
    PowerGrindEventViewTestsTowerFixture f;
    f.Initialize("red", false);
    f.tower->ShowOrHidePigsSequence(true, 0.2f, 0.2f);
    // The lowest pig starts after the 1 s appear delay.
    f.loop.RunFrames(9, 0.1f);
    EXPECT_EQ(f.pigs[1]->ChildCount(), 0);
    // With an interval of 0.2 s the pigs start at 1.0, 1.2 and 1.4 s and grow for 0.2 s, so the
    // last is done at 1.6 s. The 29 frames so far reach 2.9 s.
    f.loop.RunFrames(20, 0.1f);
    for (Engine::Transform* pig : f.pigs) {
        EXPECT_EQ(pig->ChildCount(), 1);
        EXPECT_EQ(pig->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
    }
    // Hiding skips the 1 s delay: the pigs start at 0, 0.2 and 0.4 s and the last has shrunk by
    // 0.6 s, well within the 2 s run below.
    f.tower->ShowOrHidePigsSequence(false, 0.2f, 0.2f);
    f.loop.RunFrames(20, 0.1f);
    for (Engine::Transform* pig : f.pigs) {
        // The count stays at one: hiding adds no effect, and the one created on appearing is still
        // there.
        EXPECT_EQ(pig->ChildCount(), 1);
        EXPECT_EQ(pig->LocalScale(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    }
}

TEST(PowerGrindTowerViewTest, ABirdWithoutVisualsOpensWithWhiteFeathersAndALog) {
    PowerGrindEventViewTestsTowerFixture f;
    // Blue to begin with, so that white can only come from the tower's fallback colour.
    f.feather->SetColor(Engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    TestSupport::ExpectLoggedErrors logged("no entry for bird blue");
    EXPECT_NO_THROW(f.Initialize("blue", true));
    // One Initialize logs the missing entry once, although it searches the overrides twice.
    EXPECT_EQ(logged.Count(), 1u);
    EXPECT_EQ(f.tower->VisualConfig().BirdId, "blue");
    EXPECT_EQ(f.feather->Color(), Engine::Color::White());
    // A missing entry affects the feathers only; the pigs of a focused tower keep their full
    // scale.
    for (Engine::Transform* pig : f.pigs) EXPECT_EQ(pig->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
    // The focus fade still runs, between white and its dimmed form.
    f.tower->TintFocus(false, 0.5f, Engine::Tweening::Ease::Linear);
    // Eight frames make 0.8 s, enough for the 0.5 s fade to reach its end.
    f.loop.RunFrames(8, 0.1f);
    // Feathers dim less than the tinted widgets do: white ends at 0.75, while the widgets'
    // unfocused tint is 0.5.
    EXPECT_EQ(f.feather->Color(), Engine::Color(0.75f, 0.75f, 0.75f, 1.0f));
}

// Builds the controller from JSON text, so each test can declare just the states and transitions
// it needs.
Engine::Animator* PowerGrindEventViewTestsAnimatorWith(Engine::GameObject* object, const std::string& controller) {
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(Engine::RuntimeAnimatorController::Parse(controller, object->Name()));
    return animator;
}

TEST(PowerGrindLevelPodTest, PlaysItsThreeStatesAndRejectsAnyOther) {
    using ::Brask::Tezra::PowerGrind::UI::PodAnimation;
    Engine::EngineLoop loop;
    Engine::GameObject* object = Engine::GameObject::Create("pod");
    auto* pod = object->AddComponent<PowerGrindLevelPod>();
    pod->podAnimator =
        PowerGrindEventViewTestsAnimatorWith(object, R"({"layers": [{"name": "Base", "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "New"}, {"name": "Complete"}]}]})");
    loop.Step(0.1f);
    // Idle comes last because it is also the default state; after Complete, finding it again
    // proves that PlayAnimation switched back to it.
    const std::pair<PodAnimation, const char*> cases[] = {
        {PodAnimation::New, "New"}, {PodAnimation::Complete, "Complete"}, {PodAnimation::Idle, "Idle"}};
    for (const auto& [animation, state] : cases) {
        pod->PlayAnimation(animation);
        // No frame is stepped between the call and this check, so the state has to change at once.
        EXPECT_TRUE(pod->podAnimator->GetCurrentAnimatorStateInfo(0).IsName(state)) << state;
    }
    try {
        // The value 3 is one past Complete. The enum has a fixed underlying type, so the cast is
        // well defined and reaches the default branch of the switch.
        pod->PlayAnimation(static_cast<PodAnimation>(3));
        // Reached only if nothing was thrown. The try block is used in place of EXPECT_THROW
        // because the exception's parameter name is checked as well.
        ADD_FAILURE() << "an unknown pod animation plays";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "podAnimation");
    }
}

TEST(PowerGrindCollectButtonViewTest, TurnsGreenAndBackToTheSpriteItStartedWith) {
    Engine::EngineLoop loop;
    Engine::GameObject* original = Engine::GameObject::Create("collect");
    auto* sprite = original->AddComponent<Engine::Widgets::Sprite2D>();
    auto defaultSprite = std::make_shared<Engine::Sprite>("default");
    auto green = std::make_shared<Engine::Sprite>("green");
    sprite->SetSprite2D(defaultSprite);
    auto* view = original->AddComponent<PowerGrindCollectButtonView>();
    view->buttonSprite = sprite;
    view->greenSprite = green;
    // The button is copied before any colour change, so the copy has to find its starting sprite
    // by itself and must act on its own Sprite2D, not on the original's.
    Engine::GameObject* copy = Engine::Object::Instantiate(original);
    auto* copied = copy->GetComponent<PowerGrindCollectButtonView>();
    copied->SetGreen();
    EXPECT_EQ(copy->GetComponent<Engine::Widgets::Sprite2D>()->GetSprite2D(), green);
    copied->SetDefaultSprite();
    // Going back must give the very sprite object set before the copy was made, since shared
    // pointers compare by address.
    EXPECT_EQ(copy->GetComponent<Engine::Widgets::Sprite2D>()->GetSprite2D(), defaultSprite);
}

// Stands in for the asset loader and serves tower templates from memory. Only LoadAllAssets
// returns anything; the single-asset calls give null, and releasing does nothing because the
// templates vector keeps ownership.
class PowerGrindEventViewTestsTemplateAssets final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    std::vector<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> templates;

    std::shared_ptr<::Brask::Frameworks::Assets::Asset> LoadAsset(const std::string&,
                                                                  ::Brask::Frameworks::Assets::AssetType) override {
        return nullptr;
    }
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAssetAsync(
        std::string, ::Brask::Frameworks::Assets::AssetType) override {
        // The task is already completed and holds a null asset, so awaiting it needs no frame.
        return Runtime::FromResult(std::shared_ptr<::Brask::Frameworks::Assets::Asset>());
    }
    void ReleaseAsset(const std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {}
    std::vector<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAllAssets(
        const std::string& key, ::Brask::Frameworks::Assets::AssetType) override {
        // Templates are handed out under the one key "PowerGrind"; another key gives an empty
        // list, not an error.
        return key == "PowerGrind" ? templates : std::vector<std::shared_ptr<::Brask::Frameworks::Assets::Asset>>{};
    }

    // Writes a tower template as JSON text: a root with the tower component and one child per pod.
    // The tower's levelPods field refers to the children by name, so both lists must use the same
    // names in the same order.
    void AddTower(const std::string& name, int pods) {
        std::string refs;
        std::string children;
        for (int i = 0; i < pods; ++i) {
            const std::string pod = "Pod" + std::to_string(i);
            // The separator is written before each entry but the first, so two pods give "Pod0",
            // "Pod1" with no trailing comma.
            refs += (i ? ", \"" : "\"") + pod + "\"";
            // Pods are stacked 100 units apart: for three pods the y positions are 0, 100 and 200.
            children += std::string(i ? ", " : "") + R"({"name": ")" + pod + R"(", "position": [0, )" +
                        std::to_string(100 * i) + R"(, 0], "components": [{"type": "PowerGrind.PowerGrindLevelPod"}]})";
        }
        const std::string text =
            R"({"name": ")" + name +
            R"(", "components": [{"type": "PowerGrind.PowerGrindTowerView", "fields": {"levelPods": [)" + refs +
            R"(]}}], "children": [)" + children + "]}";
        // The template asset takes its content as bytes, so the text is copied into a byte vector.
        templates.push_back(
            Rewards::UI::GameObjectTemplateAsset::Create(name, std::vector<uint8_t>(text.begin(), text.end())));
    }
};

struct PowerGrindEventViewTestsViewFixture {
    Engine::EngineLoop loop;
    std::shared_ptr<PowerGrindEventViewTestsTemplateAssets> assets =
        std::make_shared<PowerGrindEventViewTestsTemplateAssets>();
    Engine::GameObject* root = Engine::GameObject::Create("screen");
    PowerGrindEventView* view = nullptr;
    GUIScrollView* scroll = nullptr;
    Engine::Widgets::Sprite* content = nullptr;
    int lefts = 0;
    int rights = 0;

    PowerGrindEventViewTestsViewFixture() {
        // Runs before a test spawns towers, whose templates name their components by type string.
        RegisterPowerGrindEventViewSceneComponents();
        Engine::GameObject* scrollObject = PowerGrindEventViewTestsChild(root, "scroll");
        scroll = scrollObject->AddComponent<GUIScrollView>();
        // Its own frame step would move the content; the tests place it themselves.
        scroll->SetEnabled(false);
        content = PowerGrindEventViewTestsChild(scrollObject, "content")->AddComponent<Engine::Widgets::Sprite>();
        scroll->SetContent(content);
        view = root->AddComponent<PowerGrindEventView>();
        view->scrollView = scroll;
        // No reward art is supplied here; the test that fills the reward grid sets the services
        // again with its own.
        view->SetServices({assets, nullptr});
        // The swipe callbacks capture this fixture's address, so a fixture has to stay where it
        // was built.
        view->SetOnSwipeLeft([this] { ++lefts; });
        view->SetOnSwipeRight([this] { ++rights; });
    }

    // Plays one drag: press, drag, put the content where the drag would have left it, then run a
    // frame so the view can react to that position.
    void Drag(float contentX) {
        scroll->OnPress(true);
        // The drag delta is the same for each case of the swipe test, so its outcomes depend on
        // contentX alone.
        scroll->OnDrag(Engine::Vector2(20.0f, 0.0f));
        content->Transform()->SetLocalPosition(Engine::Vector3(contentX, 0.0f, 0.0f));
        loop.Step(0.1f);
    }

    void SpawnOneTower(int pods) {
        assets->AddTower("Tower" + std::to_string(pods), pods);
        // The template sets only levelPods and no visual overrides, so even "red" has no entry and
        // spawning logs an error, which is expected here.
        TestSupport::ExpectLoggedErrors unknownBird("no entry for bird");
        view->SpawnTowers({"red"}, {pods}, 0);
    }
};

TEST(PowerGrindEventViewTest, ASidewaysDragPastTheThresholdSwipesOnceAndStopsInput) {
    struct Case {
        float x;
        int lefts;
        int rights;
    };
    // The threshold of 10 is inclusive: 10 and -10 swipe, 9.99 and -9.99 do not. Content moved to
    // positive x counts as a left swipe, to negative x as a right one.
    for (const Case& c : {Case{10.0f, 1, 0}, Case{-10.0f, 0, 1}, Case{9.99f, 0, 0}, Case{-9.99f, 0, 0}}) {
        // A fresh fixture for each case, since a swipe leaves scrolling turned off and the
        // counters raised.
        PowerGrindEventViewTestsViewFixture f;
        f.Drag(c.x);
        EXPECT_EQ(f.lefts, c.lefts) << c.x;
        EXPECT_EQ(f.rights, c.rights) << c.x;
        const bool swiped = c.lefts + c.rights > 0;
        // A swipe turns the scroll view off, while a drag that falls short leaves it on.
        EXPECT_EQ(f.scroll->IsInteractable(), !swiped) << c.x;
        // The same drag again: after a swipe the total must stay at 1, and two short drags must
        // not add up to a swipe.
        f.Drag(c.x);
        EXPECT_EQ(f.lefts + f.rights, swiped ? 1 : 0) << "no input until scrolling is turned on again";
        f.view->ToggleTowerScroll(true);
        EXPECT_TRUE(f.scroll->IsInteractable());
    }
}

TEST(PowerGrindEventViewTest, TowersComeFromTheOneTemplateWithTheirFloorCount) {
    {
        PowerGrindEventViewTestsViewFixture f;
        // A template with the wrong floor count is added first, so taking the first template found
        // would give 2 pods instead of 3.
        f.assets->AddTower("Tower2", 2);
        f.SpawnOneTower(3);
        ASSERT_EQ(f.view->TowerViews().size(), 1u);
        EXPECT_EQ(f.view->TowerViews()[0]->PodCount(), 3);
        EXPECT_EQ(f.view->TowerViews()[0]->Transform()->Parent(), f.content->Transform());
        // The first tower, at index 0, is placed at x 10000 within the scroll content.
        EXPECT_EQ(f.view->TowerViews()[0]->Transform()->LocalPosition().x, 10000.0f);
    }
    // No template, or two, with the floor count.
    for (const std::vector<int>& podCounts : {std::vector<int>{2}, std::vector<int>{3, 3}}) {
        PowerGrindEventViewTestsViewFixture f;
        // The names differ even where the pod counts match, so in the {3, 3} case it is the floor
        // count that is ambiguous.
        for (size_t i = 0; i < podCounts.size(); ++i) f.assets->AddTower("Tower" + std::to_string(i), podCounts[i]);
        EXPECT_THROW(f.view->SpawnTowers({"red"}, {3}, 0), Runtime::InvalidOperationException);
        // The failure leaves no half-built tower in the view's list.
        EXPECT_TRUE(f.view->TowerViews().empty());
    }
}

TEST(PowerGrindEventViewTest, ScrollsToABadPodLogAndCompleteAtOnce) {
    PowerGrindEventViewTestsViewFixture f;
    f.SpawnOneTower(3);
    // Both neighbours of the valid range 0 to 2 for a tower of three pods.
    for (int index : {-1, 3}) {
        TestSupport::ExpectLoggedErrors outOfBounds("Index " + std::to_string(index) + " out of bounds 3");
        TestSupport::ExpectLoggedErrors failed("Failed to get tower position for index " + std::to_string(index));
        Runtime::Task<void> scroll = f.view->AnimateTowerScrollAsync(0, index, 0.3f);
        // A bad index does not fail the task or leave it waiting: it is complete before a frame
        // has run, so a caller awaiting it carries on.
        EXPECT_TRUE(scroll.IsCompleted());
        // Two separate errors are expected per call, one for the index itself and one for the
        // position that could not be found.
        EXPECT_EQ(outOfBounds.Count(), 1u);
        EXPECT_EQ(failed.Count(), 1u);
    }
    // Equal pods only centre the view.
    Runtime::Task<void> same = f.view->AnimateTowerToLevelPodAsync(0, 1, 1);
    EXPECT_TRUE(same.IsCompletedSuccessfully());
    Runtime::Task<void> up = f.view->AnimateTowerToLevelPodAsync(0, 0, 2);
    // Moving from pod 0 to pod 2 is a real scroll and needs frames to finish.
    EXPECT_FALSE(up.IsCompleted());
    // Twelve frames give the scroll 1.2 s, which must be enough for it to end.
    f.loop.RunFrames(12, 0.1f);
    EXPECT_TRUE(up.IsCompletedSuccessfully());
}

TEST(PowerGrindEventViewTest, HidingTheArrowsScrollsVerticallyWithoutTheAxisLock) {
    PowerGrindEventViewTestsViewFixture f;
    // Vertical movement starts off, so the check after showing the arrows proves that this call
    // leaves the flag alone and only sets the axis lock.
    f.scroll->SetIsVertical(false);
    f.view->ToggleTowerNavigationArrows(true);
    EXPECT_TRUE(f.scroll->CanMoveInCardinalDirections());
    EXPECT_FALSE(f.scroll->IsVertical());
    f.view->ToggleTowerNavigationArrows(false);
    EXPECT_FALSE(f.scroll->CanMoveInCardinalDirections());
    EXPECT_TRUE(f.scroll->IsVertical());
}

TEST(PowerGrindEventViewTest, AnEmptyTotalRewardListEmptiesTheGrid) {
    PowerGrindEventViewTestsViewFixture f;
    Engine::GameObject* grid = PowerGrindEventViewTestsChild(f.root, "grid");
    // An existing child makes the test meaningful: an empty list must clear what an earlier call
    // left.
    PowerGrindEventViewTestsChild(grid, "old reward");
    f.view->rewardGridParent = grid->Transform();
    f.view->SetTotalRewards({});
    // The child is gone right after the call, without a frame being stepped.
    EXPECT_EQ(grid->Transform()->ChildCount(), 0);
}

TEST(PowerGrindEventViewTest, RuleBreakEffectsShowOnlyOnScreenWithRuleBreaking) {
    PowerGrindEventViewTestsViewFixture f;
    // The avatar calls below need tower 0 with a pod at index 0.
    f.SpawnOneTower(3);
    for (int i = 0; i < 2; ++i)
        f.view->birdAvatarScreenParticles.emplace_back(PowerGrindEventViewTestsChild(f.root, "effect"));
    // Counts the effects that are switched on themselves, whatever the state of their parents.
    const auto shown = [&f] {
        int count = 0;
        for (const auto& effect : f.view->birdAvatarScreenParticles) count += effect->ActiveSelf() ? 1 : 0;
        return count;
    };
    f.view->InitAvatarOnScreen(true);
    EXPECT_EQ(shown(), 2);
    f.view->InitAvatarOnTower(f.view->GetLevelPod(0, 0)->transform());
    EXPECT_EQ(shown(), 0);
    // The effects are shown again before each way of hiding them, so a count of 0 afterwards is
    // due to that call and not to the one before.
    f.view->InitAvatarOnScreen(true);
    f.view->InitAvatarOffScreen();
    EXPECT_EQ(shown(), 0);
    f.view->InitAvatarOnScreen(true);
    Runtime::Task<void> toTower = f.view->MoveAvatarToTower(0);
    // The effects go off as soon as the move starts; no frame has run and the task is not awaited.
    EXPECT_EQ(shown(), 0);
    f.view->InitAvatarOnScreen(true);
    Runtime::Task<void> offScreen = f.view->MoveOffscreenAvatar();
    EXPECT_EQ(shown(), 0);
    f.view->InitAvatarOnScreen(false);
    EXPECT_EQ(shown(), 0);
    // With rule breaking off, moving the avatar to the screen must not switch the effects on.
    Runtime::Task<void> toScreen = f.view->MoveToScreenAvatar(false);
    EXPECT_EQ(shown(), 0);
}

// Makes an empty reward container per reward and records how it was asked for.
class PowerGrindEventViewTestsTotalRewardArt final : public Rewards::Screens::IRewardArt {
public:
    // Keeps just the arguments the test compares; the others are ignored by the fake.
    struct Call {
        Rewards::Size size;
        Rewards::RewardContainerType type;
        bool usePrefix;
        int32_t renderQueue;
        std::string suffix;
    };
    std::vector<Call> calls;

    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size, Rewards::RewardContainerType,
                                                       int32_t, const std::string&) override {
        // Calling the shorter overload is a test failure, because it has no way to pass the
        // suffix.
        ADD_FAILURE() << "the total rewards name their suffix";
        return nullptr;
    }
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size size,
                                                       Rewards::RewardContainerType type, bool usePrefix,
                                                       int32_t renderQueue, const std::string&,
                                                       const Rewards::RewardDisplayContext&, const std::string&,
                                                       std::optional<int32_t>, const std::string& suffix) override {
        calls.push_back({size, type, usePrefix, renderQueue, suffix});
        Engine::GameObject* made = Engine::GameObject::Create("container");
        made->AddComponent<Rewards::Screens::RewardContainer>();
        return made;
    }
};

TEST(PowerGrindEventViewTest, TotalRewardsFillTheGridAndOnlyFeathersEndInAPlus) {
    PowerGrindEventViewTestsViewFixture f;
    auto art = std::make_shared<PowerGrindEventViewTestsTotalRewardArt>();
    // Replaces the fixture's services, which hold no reward art, while keeping the same asset
    // loader.
    f.view->SetServices({f.assets, art});
    Engine::GameObject* grid = PowerGrindEventViewTestsChild(f.root, "grid");
    f.view->rewardGridParent = grid->Transform();
    // The item template hangs under the screen root and not under the grid, so it is not counted
    // among the grid's children.
    Engine::GameObject* item = PowerGrindEventViewTestsChild(f.root, "item");
    item->AddComponent<PowerGrindTotalRewardItemView>()->rewardParent =
        PowerGrindEventViewTestsChild(item, "RewardParent")->Transform();
    f.view->rewardTemplate = item;
    // Feathers first and gems second, so the order of the recorded calls tells the two apart.
    const Rewards::RewardPtr feathers = std::make_shared<Rewards::Classes::FeatherReward>(
        10, "red", "red", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    const Rewards::RewardPtr gems = std::make_shared<Rewards::Classes::CurrencyReward>(
        3, Rewards::RewardModels::RewardType::HardCurrency, false, nullptr, nullptr);

    f.view->SetTotalRewards({feathers, gems});
    // Stops the test here if a call is missing, as the next lines index into the list.
    ASSERT_EQ(art->calls.size(), 2u);
    EXPECT_EQ(art->calls[0].suffix, "+");
    EXPECT_EQ(art->calls[1].suffix, "");
    for (const PowerGrindEventViewTestsTotalRewardArt::Call& call : art->calls) {
        EXPECT_EQ(call.size, Rewards::Size::Small);
        EXPECT_EQ(call.type, Rewards::RewardContainerType::WithArtSidewaysAndSideNumberGreenColor);
        EXPECT_FALSE(call.usePrefix);
        EXPECT_EQ(call.renderQueue, 5000);
    }
    ASSERT_EQ(grid->Transform()->ChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // Looked up by name in each copied item, since the template's own RewardParent must not
        // receive the containers.
        Engine::Transform* parent = grid->Transform()->GetChild(i)->Find("RewardParent");
        ASSERT_NE(parent, nullptr);
        ASSERT_EQ(parent->ChildCount(), 1);
        // The fake's containers come without a scale set, so the half size is applied by the view.
        EXPECT_EQ(parent->GetChild(0)->LocalScale(), Engine::Vector3(0.5f, 0.5f, 0.5f));
    }
    f.view->SetTotalRewards({gems});
    // One child, not three: a second call replaces the earlier rewards instead of adding to them.
    EXPECT_EQ(grid->Transform()->ChildCount(), 1);
}

TEST(PowerGrindEventViewTest, TheLoseAnimationRunsUntilPlayedThroughAndRelaysTheStashSignal) {
    PowerGrindEventViewTestsViewFixture f;
    Engine::GameObject* content = PowerGrindEventViewTestsChild(f.root, "content");
    // A trigger leads from Idle to a Lose state whose clip lasts 1 s, which gives the routine an
    // end that can be timed.
    f.view->contentAnimator =
        PowerGrindEventViewTestsAnimatorWith(content, R"({"parameters": [{"name": "Lose", "type": "Trigger"}],
        "clips": [{"name": "Lose", "length": 1.0}],
        "layers": [{"name": "Base", "defaultState": "Idle",
          "states": [{"name": "Idle"}, {"name": "Lose", "clip": "Lose"}],
          "transitions": [{"from": "Idle", "to": "Lose", "conditions": [{"parameter": "Lose", "mode": "If"}]}]}]})");
    auto* signal = content->AddComponent<::Brask::Tezra::PowerGrind::Animation::AnimationEventSignal>();
    f.view->stashHiddenAnimationSignal = signal;
    f.loop.Step(0.1f);
    int hidden = 0;
    Runtime::Task<bool> lose = RoutineHelper::RunRoutineAsTask(
        f.view, std::make_shared<Engine::Routine>(f.view->PlayLoseScreenAnimation([&hidden] { ++hidden; })));
    // Signalled before another frame is stepped, so the routine must have subscribed to the signal
    // when it was started.
    signal->Signal();
    EXPECT_EQ(hidden, 1);
    // After six frames, 0.6 s, the 1 s clip is still playing and the task must still be open.
    f.loop.RunFrames(6, 0.1f);
    EXPECT_TRUE(f.view->contentAnimator->GetCurrentAnimatorStateInfo(0).IsName("Lose"));
    EXPECT_FALSE(lose.IsCompleted());
    // Fourteen frames make 1.4 s in all, which is past the end of the clip.
    f.loop.RunFrames(8, 0.1f);
    EXPECT_TRUE(lose.IsCompletedSuccessfully());
}

TEST(PowerGrindEventViewTest, GetWidgetFindsTheWidgetViewOfItsTypeOrRaises) {
    PowerGrindEventViewTestsViewFixture f;
    auto* list =
        PowerGrindEventViewTestsChild(f.root, "list")->AddComponent<LevelList::PowerGrindLevelListWidgetView>();
    f.view->m_levelListWidgetView = list;
    EXPECT_EQ(f.view->GetWidget<LevelList::PowerGrindLevelListWidgetView>(), list);
    // The stash widget was never set on this view, so asking for it throws instead of returning
    // null.
    EXPECT_THROW(f.view->GetWidget<Stash::PowerGrindStashWidgetView>(), Runtime::InvalidOperationException);
}

TEST(GUIAnimatedAnchorsTest, TheFieldsDriveTheAnchorOffsetsOfTheWidgetOnTheSameObject) {
    Engine::EngineLoop loop;
    // An object with the anchors component but no widget has to get through a frame without harm.
    Engine::GameObject* bare = Engine::GameObject::Create("Bare");
    auto* idle = bare->AddComponent<GUIAnimatedAnchors>();
    idle->left = 7;
    loop.Step(0.02);

    Engine::GameObject* object = Engine::GameObject::Create("Animated");
    // The anchors are added before the widget, so the widget cannot be looked up when the
    // component is added; it has to be found later.
    auto* anchors = object->AddComponent<GUIAnimatedAnchors>();
    auto* widget = object->AddComponent<Engine::Widgets::Widget>();
    // Four different values with mixed signs, so a swapped side or a lost sign would show.
    anchors->left = 1;
    anchors->right = -2;
    anchors->bottom = 3;
    anchors->top = -4;
    loop.Step(0.02);
    EXPECT_EQ(widget->LeftAnchor().absolute, 1);
    EXPECT_EQ(widget->RightAnchor().absolute, -2);
    EXPECT_EQ(widget->BottomAnchor().absolute, 3);
    EXPECT_EQ(widget->TopAnchor().absolute, -4);
    // Changed after the first frame has applied the old values, as an animation would do.
    anchors->top = 9;
    loop.Step(0.02);
    EXPECT_EQ(widget->TopAnchor().absolute, 9) << "followed every frame";
}

}  // namespace
}  // namespace Brask::Tezra::Events::PowerGrind::UI
