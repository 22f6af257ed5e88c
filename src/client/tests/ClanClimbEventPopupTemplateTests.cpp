// The clan climb popup from its shipped template on a real UI core: the factory binds its
// countdown and leaderboard, the slots show their milestones' states, the board holds its member
// and filler rows, a slot's claim button claims through the handler, and closing the popup ends
// the presenter's hold on the view.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "events/core/clan_climb/ClanClimbEventPopup.h"
#include "events/core/clan_climb/ClanClimbLeaderboard.h"
#include "events/core/clan_climb/tests/ClanClimbScreensTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra {
namespace {

namespace ClanClimbEventPopupTemplateTestsPopup = ::Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup;

// Sets up a real UI core with fake data, time and claim handling, then walks the clan climb popup
// from opening to closing. The fixture publishes its services and fills the provider before the
// factory runs, so the popup finds its milestones, scores and dates ready. The test stores the
// found view in the fixture, and the path helpers read the popup's parts through it. The claim
// handler's answer stays pending until the test gives it, which lets the test see the slot on both
// sides of a claim.
class ClanClimbEventPopupTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    ClanClimbEventPopupTemplateTest() {
        // Component types are registered first, because a template can only be built from types
        // the scene already knows.
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // The coordinator is published before the core initializes and the core itself afterwards,
        // so code that asks for the core gets one that is ready.
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        // With a total of 15 against 10, 20 and 40, the first milestone is reached and the other
        // two are not, so one setup covers both a claimable and a locked slot.
        provider->milestones = ClanClimbScreensTests::Milestones({10, 20, 40});
        provider->total = 15;
        provider->scored = true;
        provider->board = {ClanClimbScreensTests::Row("me", 9), ClanClimbScreensTests::Row("b", 6)};
        provider->place = 0;
        provider->placements = ClanClimbScreensTests::Placements({0, 0, 0});
        // Grace begins two days from the fake clock's present and the event ends a day later, so
        // the popup opens while the event is still running.
        provider->graceBegin = clock->now + Runtime::TimeSpan::FromDays(2);
        provider->end = clock->now + Runtime::TimeSpan::FromDays(3);
    }
    // The service slots are static and outlive the fixture, so they are emptied here, or a later
    // test would find this fixture's services.
    ~ClanClimbEventPopupTemplateTest() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Paths are relative to the popup's root and a path that is not there gives null. The view
    // must be set before the first call.
    Engine::GameObject* Part(const std::string& path) const {
        Engine::Transform* found = view->Transform()->Find(path);
        return found != nullptr ? found->GameObject() : nullptr;
    }
    // Reads the part's own switch and ignores its parents. A part that is not found counts as
    // inactive too.
    bool Active(const std::string& path) const {
        Engine::GameObject* part = Part(path);
        return part != nullptr && part->ActiveSelf();
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<ClanClimbScreensTests::FakeProvider> provider =
        std::make_shared<ClanClimbScreensTests::FakeProvider>();
    std::shared_ptr<ClanClimbScreensTests::FakeClaimHandler> claims =
        std::make_shared<ClanClimbScreensTests::FakeClaimHandler>();
    // Not owned: the test sets it once the factory has built the popup, and it must not be used
    // after the popup has closed.
    ClanClimbEventPopupTemplateTestsPopup::ClanClimbEventPopupView* view = nullptr;
};

TEST_F(ClanClimbEventPopupTemplateTest, ThePopupShowsItsMilestonesAndBoardAndAClaimButtonClaimsItsSlot) {
    // This shared pointer shares ownership of the core but points at its popup stack, so the
    // adapter keeps the core alive while it uses the stack.
    auto stack = std::make_shared<UI::PopupStackAdapter>(
        std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
    auto leaderboards =
        std::make_shared<ClanClimbEventPopupTemplateTestsPopup::Leaderboard::ClanClimbLeaderboardFactory>(
            provider,
            std::make_shared<ClanClimbEventPopupTemplateTestsPopup::Leaderboard::ClanClimbLeaderboardEntryFactory>());
    ClanClimbEventPopupTemplateTestsPopup::ClanClimbEventPopupFactory factory(stack, provider, clock, leaderboards,
                                                                              claims, {});
    auto presenter = factory.Create();
    // The weak pointer watches the presenter's lifetime without prolonging it, which the check
    // after closing depends on.
    std::weak_ptr<ClanClimbEventPopupTemplateTestsPopup::ClanClimbEventPopupPresenter> weakPresenter = presenter;
    // The view already exists when Create returns, before initialization has started.
    view = Engine::Object::FindObjectOfType<ClanClimbEventPopupTemplateTestsPopup::ClanClimbEventPopupView>(true);
    ASSERT_NE(view, nullptr);

    Runtime::Task<void> shown = presenter->InitializeAsync();
    // The test gives up its own reference, so from here the presenter lives by what the popup and
    // the running task hold. Kept, this reference would stop the weak pointer from ever expiring.
    presenter.reset();
    // Waits at most 50 frames, so an initialization that hangs fails the next assertion instead of
    // blocking the run.
    for (int i = 0; i < 50 && !shown.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(shown.IsCompletedSuccessfully());

    EXPECT_TRUE(Active("Milestones/Slot0/Claim"));
    EXPECT_FALSE(Active("Milestones/Slot0/Locked"));
    EXPECT_TRUE(Active("Milestones/Slot1/Locked"));
    EXPECT_EQ(Part("Milestones/Slot2/Amount")->GetComponent<Engine::Widgets::Label>()->Text(), "40");
    EXPECT_EQ(Part("Milestones/Bar/Amount")->GetComponent<Engine::Widgets::Label>()->Text(), "15");
    Engine::Transform* grid = Part("Leaderboard/List/Scroll/Grid")->Transform();
    // Two member rows come from the provider, so the other four of the six are fillers.
    ASSERT_EQ(grid->ChildCount(), 6);
    for (int32_t i = 0; i < grid->ChildCount(); ++i)
        EXPECT_TRUE(grid->GetChild(i)->GameObject()->ActiveInHierarchy()) << i;
    EXPECT_FALSE(Active("ClaimPlacement"));

    Part("Milestones/Slot0/Claim")->GetComponent<UI::GUI::Button>()->PerformClick();
    // The click reaches the handler with slot index 0, and its answer is still open at this point.
    ASSERT_EQ(claims->milestoneClaims, std::vector<int32_t>{0});
    claims->answer.SetResult(true);
    // No frame runs between the answer and these checks, so the slot has to change to done while
    // the answer is being delivered.
    EXPECT_TRUE(Active("Milestones/Slot0/Done"));
    EXPECT_FALSE(Active("Milestones/Slot0/Claim"));

    Part("Close")->GetComponent<UI::GUI::Button>()->PerformClick();
    // Closing may take several frames, so the loop runs until the presenter is gone or 50 frames
    // have passed.
    for (int i = 0; i < 50 && !weakPresenter.expired(); ++i) Frame();
    EXPECT_TRUE(weakPresenter.expired());
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

}  // namespace
}  // namespace Brask::Tezra
