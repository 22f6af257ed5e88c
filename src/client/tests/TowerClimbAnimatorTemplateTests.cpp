// The tower climb's screen over its shipped templates: every animator of the screen and its towers
// plays a controller, each with the parameters and states the screen's code sets and plays, and the
// lose animation of the content tells when the stash is hidden and then ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "client/tests/PopupTemplateFixture.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "events/tower_climb/views/PowerGrindEventView.h"
#include "events/tower_climb/views/PowerGrindSmallViews.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListItemView.h"
#include "events/tower_climb/views/towers/PowerGrindLevelPod.h"
#include "events/tower_climb/views/towers/PowerGrindTowerView.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

namespace Screen = Events::PowerGrind::UI;
using Engine::AnimatorControllerParameterType;
using Pod = ::Brask::Tezra::PowerGrind::UI::PowerGrindLevelPod;

// Opens the climb's screen through a popup stack of its own for both tests: one compares the
// animators with what the code expects of them, the other plays the lose animation.
class TowerClimbAnimatorTemplateTests : public ClientTests::PopupTemplateTest {
protected:
    // Gives back a raw pointer to the opened view, or null if the popup could not be created, so
    // callers assert on it before use.
    Screen::PowerGrindEventView* OpenScreen() {
        // This shared_ptr points at the core's popup stack but shares ownership of the core
        // itself, so the core stays alive as long as the adapter holds the pointer.
        stack = std::make_unique<UI::PopupStackAdapter>(
            std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
        auto* view = stack->CreateAndInit<Screen::PowerGrindEventView>();
        if (view == nullptr) return nullptr;
        // The task of showing the view is not awaited; the ten frames after it give it time to
        // run.
        Runtime::Forget(view->ShowAsync());
        Frames(10);
        return view;
    }

    // A member, so that the adapter outlives OpenScreen and is still there while a test works with
    // the view.
    std::unique_ptr<UI::PopupStackAdapter> stack;
};

// Name and type must both match: a Bool with a trigger's name does not count. An animator without
// a controller has no parameters, so the answer is false.
bool HasParameter(const Engine::Animator& animator, const std::string& name, AnimatorControllerParameterType type) {
    if (!animator.Controller()) return false;
    for (const auto& parameter : animator.Controller()->Parameters())
        if (parameter.name == name && parameter.type == type) return true;
    return false;
}

// Looks through the states of every layer, so a state counts wherever it sits. Without a
// controller the answer is false.
bool HasState(const Engine::Animator& animator, const std::string& name) {
    if (!animator.Controller()) return false;
    for (const auto& layer : animator.Controller()->Layers())
        for (const auto& state : layer.states)
            if (state.name == name) return true;
    return false;
}

// Spawns two towers, checks that each animator under the view has a controller, then checks the
// parameters and states by name, since a name missing from the content would not show up when the
// code is compiled.
TEST_F(TowerClimbAnimatorTemplateTests, EveryAnimatorOfTheScreenAndItsTowersPlaysAControllerWithWhatTheCodeSets) {
    Screen::PowerGrindEventView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    Engine::Ref<Screen::PowerGrindEventView> held(view);
    view->SetServices({std::make_shared<Brask::Frameworks::Assets::ResourcesAssetLoader>(), nullptr});
    // Two towers of 3 and 5 floors give the 8 pods counted below, and the second tower has the
    // floors 0 to 4 that the last loop visits.
    view->SpawnTowers({"DarEzid", "PinkBird"}, {3, 5}, 0);
    Frame();

    // An inactive template object (the floor row's) loads its controller once a copy of it is
    // active, as the list makes its rows.
    size_t rows = 0;
    size_t animators = 0;
    // The argument true brings in inactive objects too. The list is gathered before the first
    // pass, so the copies made inside the loop are not counted as animators.
    for (Engine::Animator* animator : view->GameObject()->GetComponentsInChildren<Engine::Animator>(true)) {
        ++animators;
        Engine::GameObject* object = animator->GameObject();
        if (object->ActiveInHierarchy()) {
            EXPECT_TRUE(animator->Controller()) << object->Name() << " plays no controller";
            continue;
        }
        // The copy hangs directly under the view and not under the template's own parent, which
        // may be inactive and would keep the copy inactive after SetActive.
        Engine::GameObject* copy = Engine::Object::Instantiate(object, view->Transform());
        copy->SetActive(true);
        auto* copied = copy->GetComponent<Engine::Animator>();
        ASSERT_NE(copied, nullptr);
        EXPECT_TRUE(copied->Controller()) << object->Name() << " plays no controller";
        // Only the copy that carries the floor row's component is counted as a row and has to know
        // the completed state.
        if (copy->GetComponent<Screen::LevelList::PowerGrindLevelListItemView>() != nullptr) {
            ++rows;
            EXPECT_TRUE(HasState(*copied, Screen::LevelList::PowerGrindLevelListItemView::CompletedState));
        }
        Engine::Object::Destroy(copy);
    }
    // 3 + 8 = 11 is a lower bound: further animators in the content are fine, as each has passed
    // the controller check above.
    EXPECT_GE(animators, 3u + 8u) << "the content, bubble and bird state, and one per floor pod";
    EXPECT_EQ(rows, 1u) << "the floor row's template";

    // One row of the table below: an animator and a parameter it must have, with "what" naming the
    // animator in a failure message.
    struct Expected {
        const char* what;
        Engine::Animator* animator;
        std::string parameter;
        AnimatorControllerParameterType type;
    };
    constexpr auto Trigger = AnimatorControllerParameterType::Trigger;
    Engine::Animator* content = view->contentAnimator.Get();
    Engine::Animator* bubble = view->speechBubbleAnimator.Get();
    // A missing label view gives null here, so the test stops at the assertion below and does not
    // dereference it.
    Engine::Animator* birdState = view->BirdStateLabelView() ? view->BirdStateLabelView()->animator.Get() : nullptr;
    ASSERT_NE(content, nullptr);
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(birdState, nullptr);
    // The bird state label's triggers are the presenter's, one per state of the selected bird.
    const std::vector<Expected> table = {
        {"content", content, Screen::PowerGrindEventView::LoseTrigger, Trigger},
        {"content", content, Screen::PowerGrindEventView::EncounterBossTrigger, Trigger},
        {"content", content, Screen::PowerGrindEventView::HideElementsBool, AnimatorControllerParameterType::Bool},
        {"bubble", bubble, Screen::PowerGrindEventView::BubbleOpeningTrigger, Trigger},
        {"bubble", bubble, Screen::PowerGrindEventView::BubbleClosingTrigger, Trigger},
        {"bubble", bubble, Screen::PowerGrindEventView::BubbleCloseInstantlyTrigger, Trigger},
        {"bird state", birdState, "isAvailable", Trigger},
        {"bird state", birdState, "isLocked", Trigger},
        {"bird state", birdState, "isCooldown", Trigger},
        {"bird state", birdState, "isAdventureStarted", Trigger},
        {"bird state", birdState, "isAdventureEnded", Trigger},
        {"bird state", birdState, "isAdventurePartiallyEnded", Trigger},
    };
    // EXPECT lets the loop go on after a failure, so one run names every missing parameter.
    for (const Expected& expected : table)
        EXPECT_TRUE(HasParameter(*expected.animator, expected.parameter, expected.type))
            << expected.what << " lacks " << expected.parameter;

    // The states the floor pods play by name.
    ASSERT_EQ(view->TowerViews().size(), 2u);
    // Index 1 is the second tower, with 5 floors. The cast gives null if a floor's pod is of
    // another type, which ends the test.
    for (int32_t floor = 0; floor < 5; ++floor) {
        auto* pod = dynamic_cast<Pod*>(view->GetLevelPod(1, floor));
        ASSERT_NE(pod, nullptr);
        ASSERT_NE(pod->podAnimator.Get(), nullptr);
        for (const char* state : {Pod::IdleState, Pod::NewState, Pod::CompleteState})
            EXPECT_TRUE(HasState(*pod->podAnimator, state)) << "floor " << floor << " lacks " << state;
    }
}

// Plays the lose animation twice on one view and checks that each run calls back once and then
// finishes.
TEST_F(TowerClimbAnimatorTemplateTests, TheLoseAnimationTellsTheStashIsHiddenAndEnds) {
    Screen::PowerGrindEventView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    Engine::Ref<Screen::PowerGrindEventView> held(view);

    // A counter and not a flag, so that a callback made twice in one run would fail the check.
    int hidden = 0;
    bool ended = false;
    // Sets done only after the inner routine has finished. The routine is taken by value and lives
    // in the coroutine's own frame, while done refers to the test's local, which must outlive the
    // run.
    auto run = [](Engine::Routine routine, bool& done) -> Engine::Routine {
        co_yield std::move(routine);
        done = true;
    };
    view->StartCoroutine(run(view->PlayLoseScreenAnimation([&] { ++hidden; }), ended));
    // Three frames in, the run must still be going; an animation that ended at once would pass the
    // later checks but fail here.
    Frames(3);
    EXPECT_FALSE(ended) << "the animation runs over frames";
    Frames(30);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(ended);

    // A second lose plays again.
    ended = false;
    // The ended flag was reset but hidden was not, so a second run that calls back once brings the
    // count from 1 to 2.
    view->StartCoroutine(run(view->PlayLoseScreenAnimation([&] { ++hidden; }), ended));
    Frames(30);
    EXPECT_EQ(hidden, 2);
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace Brask::Tezra
