// The golden pig challenge popup from its shipped template on a real UI core: its widgets are
// bound; play is a tracked operation so a second press while an entry runs is refused; a bird
// without a picture keeps the one it has and rewards beyond the slots stay hidden, both logged;
// the completion trigger is fired again when the view becomes active again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "events/core/gameplay/GoldenPigChallengeView.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra {
namespace {

using ::Brask::Tezra::Events::GoldenPig::GoldenPigChallengeView;

// Records what the view asks of it. Show and close finish at once, while play hands out a task the
// test completes itself, so a test can hold the view in the middle of an entry.
class GoldenPigChallengeViewTemplatePresenter final : public Events::GoldenPig::IGoldenPigChallengePresenter {
public:
    Runtime::Task<void> Show(bool, bool) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> OnPlayButtonClick() override {
        ++plays;
        // The task stays pending until the test calls SetResult on entry, which is how the second
        // press meets a running operation.
        return entry.Task();
    }
    Runtime::Task<void> OnCloseButtonClick() override {
        ++closes;
        return Runtime::CompletedTask();
    }
    void Dispose() override { ++disposals; }

    int plays = 0;
    int closes = 0;
    int disposals = 0;
    // Completed by the test and replaced with a fresh source before the next press, so that each
    // entry gets a pending task of its own.
    Runtime::TaskCompletionSource<void> entry;
};

// Wraps a bare scene object that the view can place in a slot. The object is held by raw pointer
// and is not destroyed here.
class GoldenPigChallengeViewTemplateReward final : public Rewards::UI::IRewardContainer {
public:
    explicit GoldenPigChallengeViewTemplateReward(int index)
        : m_object(Engine::GameObject::Create("Reward" + std::to_string(index))) {}
    Engine::Transform* Transform() override { return m_object->Transform(); }

private:
    Engine::GameObject* m_object;
};

class GoldenPigChallengeViewTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    // Components are registered before any template is instantiated. The event manager and
    // coordinator are set as services before the core initializes, and the core becomes a service
    // only once it is initialized; keep this order.
    GoldenPigChallengeViewTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
    }
    // The services are static, so without this they would keep this fixture's objects alive into
    // the next test. They are cleared in the reverse order of their setup, before the members are
    // destroyed.
    ~GoldenPigChallengeViewTemplateTest() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    GoldenPigChallengeView* Open() {
        // The aliasing constructor shares ownership of the core while pointing at its popup stack,
        // so the stack cannot outlive the core that holds it.
        UI::PopupStackAdapter stack(std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
        auto* view = stack.CreateAndInit<GoldenPigChallengeView>();
        // A null view is passed on instead of being dereferenced, so the caller's ASSERT_NE
        // reports the failure.
        if (view != nullptr) view->SetPresenter(presenter);
        return view;
    }
    // Null when the template has no child at that path. Callers that dereference the result rely
    // on the path being right.
    static Engine::GameObject* Part(GoldenPigChallengeView& view, const char* path) {
        Engine::Transform* found = view.Transform()->Find(path);
        return found != nullptr ? found->GameObject() : nullptr;
    }
    // Reads the part's own flag, whatever the state of its parents. A path that is not found
    // counts as inactive, just like a hidden part.
    static bool Active(GoldenPigChallengeView& view, const char* path) {
        Engine::GameObject* part = Part(view, path);
        return part != nullptr && part->ActiveSelf();
    }
    // The template's animator has no controller: each trigger it is given is reported as unknown.
    size_t TriggersFired(const char* trigger) const {
        // The closing quote keeps one hash from matching the start of a longer one: 'Hash 12' is
        // not found in 'Hash 123'.
        const std::string hash = "'Hash " + std::to_string(Engine::Animator::StringToHash(trigger)) + "'";
        size_t count = 0;
        // Counts log entries over the whole test, not since the last call, so the expected numbers
        // grow as triggers are fired.
        for (const auto& entry : log.Entries()) count += entry.message.find(hash) != std::string::npos ? 1 : 0;
        return count;
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<GoldenPigChallengeViewTemplatePresenter> presenter =
        std::make_shared<GoldenPigChallengeViewTemplatePresenter>();
};

TEST_F(GoldenPigChallengeViewTemplateTest, PlayRunsOneEntryAtATimeAndTheLooksFollowTheTickets) {
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetTimeLabelView(), nullptr);
    EXPECT_NE(view->GetNotificationBadgeView(), nullptr);

    // With no free play the ticket count and the gem price are both visible: 0 and 2 become "0/2",
    // and 50 becomes the price text.
    view->SetPlayButton(false, 0, 2, 50, true, nullptr);
    EXPECT_FALSE(Active(*view, "Play/Free"));
    EXPECT_TRUE(Active(*view, "Play/Tickets"));
    EXPECT_TRUE(Active(*view, "Play/GemCost"));
    EXPECT_EQ(Part(*view, "Play/Tickets/Label")->GetComponent<Engine::Widgets::Label>()->Text(), "0/2");
    EXPECT_EQ(Part(*view, "Play/GemCost/Price/Label")->GetComponent<Engine::Widgets::Label>()->Text(), "50");
    EXPECT_TRUE(Active(*view, "Play/Enabled"));
    EXPECT_FALSE(Active(*view, "Play/Disabled"));
    // The same view is set up again with the opposite looks, which shows that every part is
    // switched both ways and that nothing stays on from the first call.
    view->SetPlayButton(true, 2, 2, 0, false, nullptr);
    EXPECT_TRUE(Active(*view, "Play/Free"));
    EXPECT_FALSE(Active(*view, "Play/Tickets"));
    EXPECT_FALSE(Active(*view, "Play/GemCost"));
    EXPECT_FALSE(Active(*view, "Play/Enabled"));
    EXPECT_TRUE(Active(*view, "Play/Disabled"));

    Runtime::Task<void> shown = view->Show();
    // Gives the show at most 50 frames and stops early once it is done; the assertion after it
    // catches one that never finished.
    for (int i = 0; i < 50 && !shown.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    auto* play = Part(*view, "Play")->GetComponent<UI::GUI::Button>();
    ASSERT_NE(play, nullptr);
    play->PerformClick();
    // The first press's task is still pending here, so this press must not reach the presenter and
    // the count stays at 1. The disabled look set above does not stop the first press: the refusal
    // comes from the running entry.
    play->PerformClick();
    EXPECT_EQ(presenter->plays, 1);
    presenter->entry.SetResult();
    // The first entry has ended, so play is accepted again. The source is swapped before the
    // press, because OnPlayButtonClick takes its task from whatever entry holds at that moment.
    presenter->entry = Runtime::TaskCompletionSource<void>();
    play->PerformClick();
    EXPECT_EQ(presenter->plays, 2);
    presenter->entry.SetResult();
}

TEST_F(GoldenPigChallengeViewTemplateTest, AnUnknownBirdAndRewardsBeyondTheSlotsAreLoggedAndNotShown) {
    // The unknown bird and the rewards beyond the slots are logged.
    TestSupport::ExpectLoggedErrors expected1("No picture of the bird");
    // Only a fragment is given; it is part of the full message checked at the end, "6 rewards but
    // 5 slots".
    TestSupport::ExpectLoggedErrors expected2("rewards but 5 slots");
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    auto* picture = Part(*view, "Bird")->GetComponent<Engine::Widgets::Texture>();
    ASSERT_NE(picture, nullptr);

    view->SetBirdSprite("Chuck", true);
    ASSERT_NE(picture->MainTexture(), nullptr);
    EXPECT_EQ(picture->MainTexture()->Name(), "GoldenPig-Bird-Chuck");
    // No error yet, so the one found below comes from the second bird and not from the first.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    view->SetBirdSprite("Stella", false);
    EXPECT_EQ(picture->MainTexture()->Name(), "GoldenPig-Bird-Chuck");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Stella"));
    // The failed picture lookup does not keep the colour from being the one for a call with false.
    EXPECT_FLOAT_EQ(picture->Color().r, 0.3f);

    Events::GoldenPig::GoldenPigRewardWidgets rewards;
    // Six rewards for slots 0 to 4 leave the one at index 5 without a place.
    for (int i = 0; i < 6; ++i) rewards.push_back(std::make_shared<GoldenPigChallengeViewTemplateReward>(i));
    // A scale other than 1 makes the reset visible; at the default scale the check below would
    // pass even if SetRewards left it alone.
    rewards[0]->Transform()->SetLocalScale(Engine::Vector3{2.0f, 2.0f, 2.0f});
    view->SetRewards(rewards);
    // Rewards keep their order: the one at index i ends up under the slot with the same number.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rewards[static_cast<size_t>(i)]->Transform()->Parent(),
                  view->Transform()->Find(("Rewards/Slot" + std::to_string(i)).c_str()));
    }
    EXPECT_FLOAT_EQ(rewards[0]->Transform()->LocalScale().x, 1.0f);
    EXPECT_FALSE(rewards[5]->Transform()->GameObject()->ActiveSelf());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "6 rewards but 5 slots"));
}

TEST_F(GoldenPigChallengeViewTemplateTest, TheCompletionTriggerFiresAgainWhenTheViewIsActiveAgain) {
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    view->SetCompletedEvent(false);
    EXPECT_EQ(TriggersFired("CompleteEvent"), 1u);
    view->GameObject()->SetActive(false);
    // Reactivating the view fires the remembered trigger again, taking the total from 1 to 2.
    view->GameObject()->SetActive(true);
    EXPECT_EQ(TriggersFired("CompleteEvent"), 2u);
    // The other trigger replaces the first as the one to repeat. It fires once here and once on
    // reactivation, giving 2, while the count of "CompleteEvent" stays at 2.
    view->SetCompletedEvent(true);
    view->GameObject()->SetActive(false);
    view->GameObject()->SetActive(true);
    EXPECT_EQ(TriggersFired("JustCompletedEvent"), 2u);
    EXPECT_EQ(TriggersFired("CompleteEvent"), 2u);

    Engine::Object::Destroy(view->GameObject());
    // The disposal is checked only after a frame has run, because destruction is not immediate.
    // The presenter must be disposed exactly once.
    Frame();
    EXPECT_EQ(presenter->disposals, 1);
}

}  // namespace
}  // namespace Brask::Tezra
