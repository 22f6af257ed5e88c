/*
 * Boots the real client on a fake platform, hands a hand-made season to the blueprint provider,
 * and drives the season pass screen through events and button clicks. Each test picks a container
 * scope, enters the start screen, sets its blueprints and only then requests the season pass state
 * or the popup. EnterStartScreen has to come first, because it fills the shared container that the
 * other helpers resolve from. Time moves only through Frame calls inside bounded loops, so a view
 * that does not appear ends in a failed assertion and not in a hang. Tests that replace the logger
 * in the service locator put the previous one back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "client/GameLifetimeScope.h"
#include "client/tests/ClientBootTest.h"
#include "client/tests/SeasonSparklePack.h"
#include "client/tests/StartScreenLanding.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "engine/animation/Animator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/PointerEvents.h"
#include "engine/ui/canvas/RectTransform.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/time/TimeSpan.h"
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "runtime/tasks/Task.h"
#include "season_pass/end_chest/EndChestPopupView.h"
#include "season_pass/end_chest/SeasonEndChestWidget.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "season_pass/screens/ReminderPopupViews.h"
#include "season_pass/ui/MilestoneWidgets.h"
#include "season_pass/ui/RewardWidgets.h"
#include "rewards/core/IReward.h"
#include "rewards/mapping/RewardMapper.h"
#include "flock/birds/Sparkles.h"
#include "commons/assets/IBundledAssetLookup.h"
#include "store/ports/season_pass/PassPurchasePopup.h"
#include "platform_screens/payment/FakePaymentService.h"
#include "profile_screens/info_bars/PlayerInfoPanel.h"
#include "store/billing/IPaymentService.h"
#include "ui/core/IPopupView.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra;

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Shared by the cached pass, the season blueprint and its tiers. The three have to agree, or the
// player's pass would belong to a season other than the running one.
const Runtime::Guid kSeasonId = Runtime::Guid::Parse("00000000-0000-0000-0000-000000000151");

// The player's pass of the season, as a refresh from the server would have cached it.
class CachedPass final : public SeasonPass::Players::PlayerSeasonPassCacheController {
public:
    using PlayerSeasonPassCacheController::PlayerSeasonPassCacheController;
    using Dependencies = PlayerSeasonPassCacheController::Dependencies;
    // Both getters hand out the same shared object, so a change made through one result is visible
    // through the other.
    std::shared_ptr<SeasonPass::Players::PlayerSeasonPass> GetPlayerSeasonPass() const override { return m_pass; }
    // Reports success from the first call on, because the pass exists as soon as the controller is
    // constructed; callers do not meet an empty cache.
    bool TryGetPlayerSeasonPass(std::shared_ptr<SeasonPass::Players::PlayerSeasonPass>& pass) const override {
        pass = m_pass;
        return true;
    }
    // The task is already completed, so a caller that awaits a refresh goes straight on and finds
    // the same pass as before.
    Runtime::Task<void> RefreshAsync(Runtime::CancellationToken) override { return Runtime::CompletedTask(); }

private:
    // Only the season id is filled in. Everything else keeps the defaults of a new pass, and the
    // tests rely on that for a player without points whose rewards are all unreached.
    std::shared_ptr<SeasonPass::Players::PlayerSeasonPass> m_pass = [] {
        auto pass = std::make_shared<SeasonPass::Players::PlayerSeasonPass>();
        pass->SeasonId = kSeasonId;
        return pass;
    }();
};

// The default for `Extras`: an empty function lets Configure call its template argument without a
// special case for scopes that add nothing.
void SeasonPassScreenNoExtras(Runtime::DI::IContainerBuilder&) {}

// The application landing on the start screen with the player's pass cached; `Extras` adds what
// a test's season needs.
template <void (*Extras)(Runtime::DI::IContainerBuilder&) = &SeasonPassScreenNoExtras>
class SeasonPassTestScope final : public Bootstrap::GameLifetimeScope {
protected:
    // The game's own registrations run first, then the landing on the start screen and the cached
    // pass, and `Extras` last, so a test's additions come on top of a complete set.
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        GameLifetimeScope::Configure(builder);
        ClientTests::LandOnStartScreen(builder);
        // Registered under the base controller type, so code that asks for the controller receives
        // this pass without knowing the test class. As a singleton, it gives the whole container
        // one pass.
        builder.Register<CachedPass>(Runtime::DI::Lifetime::Singleton)
            .As<SeasonPass::Players::PlayerSeasonPassCacheController>();
        // `Extras` is part of the type and not a constructor argument, because EnterStartScreen
        // creates the scope through AddComponent, which is given a type and nothing else.
        Extras(builder);
    }
};
using StartScreenScope = SeasonPassTestScope<>;

// The trail name in the last argument has to equal the name of the prototype that the popup test
// creates, since both stand for the same trail object.
void AddSeasonSparkles(Runtime::DI::IContainerBuilder& builder) {
    ClientTests::RegisterSparklePack(builder, "sparkles_seasonsparkles", "season_sparkles_icon", "SeasonSparklesTrail");
}
using SparklesScope = SeasonPassTestScope<&AddSeasonSparkles>;

// The season's sparkle pack and a store that starts offline too (the device's billing does not
// start in an offline session): the premium pass popup opens only over a started store.
void AddSeasonSparklesAndStore(Runtime::DI::IContainerBuilder& builder) {
    // A scope takes a single `Extras` function, so a combination is built by calling one such
    // function from another.
    AddSeasonSparkles(builder);
    builder.Register<PlatformScreens::Payment::FakePaymentService>(Runtime::DI::Lifetime::Singleton)
        .As<Payment::IPaymentService>();
}
using SparklesStoreScope = SeasonPassTestScope<&AddSeasonSparklesAndStore>;

// Maps every reward id to feathers of the given amount, as a loaded reward table would map the
// season's tier rewards.
class AnyRewards final : public Rewards::Mapping::IRewardHandler {
public:
    // Accepts every id because AddTiers draws its reward ids at random, so no fixed list could
    // name them in advance.
    bool CanHandle(Rewards::RewardModels::RewardId) override { return true; }
    // Ignores the id and the source and passes the amount through unchanged. A label in the reward
    // row can therefore be traced straight to a tier's quantity: the premium reward of tier 3
    // becomes 30 feathers.
    Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardId, Rewards::RewardModels::RewardSource,
                                    int32_t amount) override {
        return std::make_shared<Rewards::BaseReward>(Rewards::RewardModels::RewardType::Feathers, amount, "", "",
                                                     "Feathers");
    }
    // There is no table to load, so the handler is ready at once.
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

// Needed by the tests that call AddTiers, whose random reward ids have to be turned into rewards
// before the row can show them.
void AddAnySeasonRewards(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<AnyRewards>(Runtime::DI::Lifetime::Singleton).As<Rewards::Mapping::IRewardHandler>();
}
using RewardsScope = SeasonPassTestScope<&AddAnySeasonRewards>;

// Fixture that holds the boot and the helpers. RunningSeason and OpenScreen dereference
// `container`, which is null until EnterStartScreen has run, so call that one first and stop the
// test if it fails.
class SeasonPassScreenTests : public ClientTests::ClientBootTest {
protected:
    SeasonPassScreenTests() : ClientBootTest("tezra-season-pass-screen") {}

    // Asks the service locator and not the container, because the boot loop polls it before
    // `container` is set. A machine that is absent or has no current state yet counts as not being
    // in the state; the order of the checks keeps CurrentState from being read too early.
    static bool InState(Code::System::GameState state) {
        auto machine = ServiceLocator<GameStates::IGameStateMachine>::Service();
        return machine && machine->HasCurrentState() && machine->CurrentState() == state;
    }

    // Creates the scope as a component, which starts the boot, and then runs at most 600 frames of
    // 1/60 second, ten seconds of game time. Returns false when the start screen is not reached by
    // then, so wrap the call in ASSERT_TRUE.
    template <class Scope = StartScreenScope>
    bool EnterStartScreen() {
        auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Scope>();
        // An object marked like this survives a scene load, so the container is not torn down if
        // the boot changes scenes.
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        // Sends a back press before each frame, so a boot step that waits for one can move on. The
        // event manager may not exist in the first frames, hence the null check. The state is
        // tested before each press, so none is sent once the start screen is current.
        for (int frame = 0; frame < 600 && !InState(Code::System::GameState::StartScreen); ++frame) {
            if (auto events = ServiceLocator<GameStates::IEventManager>::Service())
                events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
            Frame(1.0 / 60.0);
        }
        // Read after the loop, when the scope has had its frames to build the container.
        container = scope->Container();
        return InState(Code::System::GameState::StartScreen);
    }

    // A season that started a day ago and runs for ten more days.
    std::shared_ptr<SeasonPass::Blueprints::SeasonPassBlueprint> RunningSeason() const {
        // Uses the server's clock from the container and not the machine's, so the season is
        // running by the same time that the client's services see.
        auto now = container->Resolve<Commons::ServerTime::IServerTime>()->Now();
        // Tiers, end chests, skin and sparkle stay at their defaults. A test fills in what it
        // checks and then passes the season to the provider itself; nothing is installed here.
        auto season = std::make_shared<SeasonPass::Blueprints::SeasonPassBlueprint>();
        season->SetId(kSeasonId);
        season->StartTime = now - Runtime::TimeSpan::FromDays(1);
        season->EndTime = now + Runtime::TimeSpan::FromDays(10);
        // Two days after the end, so the three times are in ascending order and the current time
        // lies well before both the end and the grace period's end.
        season->GracePeriodEndTime = now + Runtime::TimeSpan::FromDays(12);
        return season;
    }

    // Tiers of 100 points each, out of reach of the player's 0 points; the free reward of tier n is
    // n feathers, the premium one 10 * n.
    static void AddTiers(SeasonPass::Blueprints::SeasonPassBlueprint& season, int32_t count) {
        // Counts from 1, since the number is also the label shown. Three tiers get thresholds 100,
        // 200 and 300, free amounts 1, 2 and 3, and premium amounts 10, 20 and 30. All six amounts
        // differ, so a mixed-up tier or track shows in a label. From ten tiers on they would
        // overlap: free tier 10 and premium tier 1 both give 10.
        for (int32_t number = 1; number <= count; ++number) {
            SeasonPass::Blueprints::SeasonPassTierBlueprint tier;
            tier.SetId(Runtime::Guid::NewGuid());
            tier.SeasonId = kSeasonId;
            tier.TierNumber = number;
            tier.SeasonTierPointThreshold = 100 * number;
            tier.FreeResource.Id = Runtime::Guid::NewGuid();
            tier.FreeResource.RewardQuantity.Id = SeasonPass::Blueprints::RewardId(Runtime::Guid::NewGuid());
            tier.FreeResource.RewardQuantity.Quantity = number;
            tier.PremiumResource.Id = Runtime::Guid::NewGuid();
            tier.PremiumResource.RewardQuantity.Id = SeasonPass::Blueprints::RewardId(Runtime::Guid::NewGuid());
            tier.PremiumResource.RewardQuantity.Quantity = 10 * number;
            // Appended in ascending order, which lets a test find tier n at index n - 1 of the
            // row.
            season.Tiers.push_back(tier);
        }
    }

    // Opens the screen as the start screen's season pass button does; null when it does not show.
    SeasonPass::MainScreen::MainScreenView* OpenScreen() {
        // The event only requests the state. The view is created and the state becomes current
        // during the frames that follow.
        container->Resolve<GameStates::IEventManager>()->Send(
            GameStateChangeEventArgs(Code::System::GameState::SeasonPass, nullptr));
        SeasonPass::MainScreen::MainScreenView* view = nullptr;
        for (int frame = 0; frame < 300; ++frame) {
            Frame(1.0 / 60.0);
            view = Engine::Object::FindObjectOfType<SeasonPass::MainScreen::MainScreenView>();
            // The view and the state are separate conditions, because one can be there a frame or
            // more before the other.
            if (view && InState(Code::System::GameState::SeasonPass)) break;
        }
        // Checked again because the loop also ends when its 300 frames run out, possibly with a
        // view found but the state not reached. That case gives null too.
        if (!view || !InState(Code::System::GameState::SeasonPass)) return nullptr;
        // Another half second lets the view's start and opening animation run before a test looks
        // at it.
        for (int frame = 0; frame < 30; ++frame) Frame(1.0 / 60.0);
        return view;
    }

    // Set by EnterStartScreen, even when it returns false.
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
};

// The season here has no tiers and no end chest, so this test covers the wiring of the screen's
// template and the navigation, not the content of the reward row.
TEST_F(SeasonPassScreenTests, TheSeasonPassStateOpensTheMainScreenWithItsTabsAndBackLeavesIt) {
    // The season's skin bundle is not there.
    TestSupport::ExpectLoggedErrors expected1("Unable to load the asset bundle");
    // Both expectations stay in scope to the end of the test, so the messages may come in any of
    // its frames.
    TestSupport::ExpectLoggedErrors expected2("Could not load asset bundle");
    ASSERT_TRUE(EnterStartScreen());
    auto season = RunningSeason();
    // A name without a bundle makes the skin fail to load on purpose. The expected error further
    // down repeats this name, so change them together.
    season->SkinAsset = "no-such-skin";
    // Has to happen before the state is requested, because the screen is opened over the season
    // the provider holds at that moment.
    container->Resolve<SeasonPass::Blueprints::SeasonalBlueprintProvider>()->SetBlueprints({season});

    auto events = container->Resolve<GameStates::IEventManager>();
    // Put in place after the boot, so the recorder starts empty and the exact comparison of its
    // errors below covers just the screen.
    auto logger = std::make_shared<FakeDebugLogger>();
    // The member initializer saves the current logger at construction, so `loggerScope` has to be
    // declared before the replacement is set. The destructor restores it even when an ASSERT
    // leaves the test early.
    struct LoggerScope {
        std::shared_ptr<Commons::Logging::IDebugLogger> previous =
            ServiceLocator<Commons::Logging::IDebugLogger>::Service();
        ~LoggerScope() { ServiceLocator<Commons::Logging::IDebugLogger>::SetService(previous); }
    } loggerScope;
    ServiceLocator<Commons::Logging::IDebugLogger>::SetService(logger);
    events->Send(GameStateChangeEventArgs(Code::System::GameState::SeasonPass, nullptr));
    SeasonPass::MainScreen::MainScreenView* view = nullptr;
    // Waiting here and not through OpenScreen lets a missing view and an unreached state fail as
    // two separate assertions.
    for (int frame = 0; frame < 300; ++frame) {
        Frame(1.0 / 60.0);
        view = Engine::Object::FindObjectOfType<SeasonPass::MainScreen::MainScreenView>();
        if (view && InState(Code::System::GameState::SeasonPass)) break;
    }
    ASSERT_NE(view, nullptr) << "the main screen is shown";
    ASSERT_TRUE(InState(Code::System::GameState::SeasonPass));
    for (int frame = 0; frame < 30; ++frame) Frame(1.0 / 60.0);
    ASSERT_TRUE(view->m_rewardsTabView.Get() && view->m_questsTabView.Get());
    // The starting tab is recorded and not assumed; the later part of the test uses it to choose
    // which tab to click.
    const bool rewardsShown = view->m_rewardsTabView->GameObject()->ActiveSelf();
    const bool questsShown = view->m_questsTabView->GameObject()->ActiveSelf();
    // Two bools that differ mean that exactly one is true, so this rules out both tabs open as
    // well as both closed.
    EXPECT_NE(rewardsShown, questsShown) << "one starting tab is open";
    EXPECT_EQ(view->IsRewardsTabOpen(), rewardsShown);
    // The screen's player info bar, on its own layer.
    auto core = ServiceLocator<UI::IUICore>::Service();
    ASSERT_NE(core, nullptr);
    // The core returns the port's interface. The cast gives null for another kind of panel as well
    // as for none, and the next assertion catches both.
    auto* bar = dynamic_cast<ProfileScreens::InfoBars::PlayerInfoPanel*>(core->PlayerInfo());
    ASSERT_NE(bar, nullptr) << "the panel's template is mapped";
    EXPECT_EQ(bar->CurrentState(), Profile::GUIPlayerInfoState::SeasonPass);
    ASSERT_NE(bar->Layer(), nullptr);
    EXPECT_EQ(bar->Layer()->ToString(), "SeasonPass");
    EXPECT_NE(bar->GemsBar(), nullptr);
    // The template wires the row, its progress bars and the completion screen.
    const SeasonPass::MainScreen::RewardsTabView& rewardsTab = *view->m_rewardsTabView;
    EXPECT_NE(rewardsTab.rewardsTierScrollRect.Get(), nullptr);
    EXPECT_NE(rewardsTab.rewardsTierScrollContent.Get(), nullptr);
    EXPECT_NE(rewardsTab.m_rewardGroupWidgetTemplate.Get(), nullptr);
    EXPECT_NE(rewardsTab.m_milestoneProgressBarWidget.Get(), nullptr);
    EXPECT_NE(rewardsTab.m_milestoneTierProgressBarWidget.Get(), nullptr);
    EXPECT_NE(rewardsTab.m_rewardsBadgeWidget.Get(), nullptr);
    EXPECT_NE(rewardsTab.m_questBadgeWidget.Get(), nullptr);
    // An ASSERT, unlike its neighbours, because the next check dereferences the template.
    ASSERT_NE(rewardsTab.m_completionScreenTemplate.Get(), nullptr);
    EXPECT_NE(rewardsTab.m_completionScreenTemplate->completionScreen.Get(), nullptr)
        << "the season pass completion screen holds the gameplay completion screen";
    // The end chest stands in the row, with both chests, their descriptions, button, badge and animator states.
    using Chest = SeasonPass::EndChest::SeasonEndChestWidget;
    Chest* chest = rewardsTab.endChestWidget.Get();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->Transform()->Parent(), rewardsTab.rewardGroupContainer.Get());
    EXPECT_NE(chest->ChestTransform(), nullptr);
    EXPECT_NE(chest->GetComponent<Engine::UI::RectTransform>(), nullptr) << "the row scrolls to the chest's rectangle";
    EXPECT_TRUE(chest->freeChest.Get() && chest->premiumChest.Get());
    EXPECT_TRUE(chest->notReachedMaxTierDescription.Get() && chest->reachedMaxTierDescription.Get());
    EXPECT_NE(chest->chestButton.Get(), nullptr);
    // The sizes are asserted before any element is read by index; an empty list would otherwise be
    // read out of bounds here and in the animator checks below.
    ASSERT_EQ(chest->notificationBadges.size(), 1u);
    EXPECT_NE(chest->notificationBadges[0].Get(), nullptr);
    ASSERT_EQ(chest->freeChestAnimator.size(), 1u);
    ASSERT_EQ(chest->premiumChestAnimator.size(), 1u);
    ASSERT_NE(chest->tabAnimator.Get(), nullptr);
    // Shown, the chest's animators load their controllers.
    const bool chestShown = chest->GameObject()->ActiveSelf();
    // This season has no end chest, so the widget may be hidden. Its active flag was saved on the
    // line above and is put back after the animator checks.
    chest->GameObject()->SetActive(true);
    // Looks the names up by hash on layer 0 and stops at the first one missing. A null animator
    // counts as having no states, so the caller gets a failed expectation and not a crash.
    const auto hasStates = [](const Engine::Animator* animator, std::vector<std::string> names) {
        if (!animator) return false;
        for (const std::string& name : names)
            if (!animator->HasState(0, Engine::Animator::StringToHash(name))) return false;
        return true;
    };
    for (bool premium : {false, true}) {
        // Selects the chest before its animator is examined, so each pass of the loop checks the
        // animator of the chest that is currently chosen.
        chest->SetChest(premium);
        const Engine::Animator* animator = (premium ? chest->premiumChestAnimator : chest->freeChestAnimator)[0].Get();
        EXPECT_TRUE(hasStates(animator, {Chest::IDLE_ANIMATION, Chest::DISABLED_ANIMATION})) << premium;
    }
    // Two of the names are constants of the widget, the other two are clip names stored in the
    // instance. This checks that the names the template holds match states in its controller.
    EXPECT_TRUE(hasStates(chest->tabAnimator.Get(), {Chest::FREE_UNLOCKED_ANIMATION, Chest::PREMIUM_UNLOCKED_ANIMATION,
                                                     chest->freeCheckUnlockClip, chest->premiumCheckUnlockClip}));
    EXPECT_GT(chest->freeCheckUnlockClipLength, 0.0f);
    EXPECT_GT(chest->premiumCheckUnlockClipLength, 0.0f);
    // Undoes the changes made for the checks, the chosen chest first and then the active flag, so
    // the rest of the test sees the row as the screen left it.
    chest->SetChest(false);
    chest->GameObject()->SetActive(chestShown);
    // A season skin that is not downloaded leaves the template's art and a working screen.
    EXPECT_EQ(logger->Errors(),
              std::vector<std::string>{"Could not find the configuration for the season skin no-such-skin"});
    EXPECT_EQ(logger->Exceptions().size(), 0u);

    // The tab buttons switch, and the back button returns to the start screen once.
    std::vector<Code::System::GameState> requests;
    // Registered after the screen has opened, so the request that opened it is not in the list and
    // the back button's request will be the first entry.
    events->RegisterHandler<GameStateChangeEventArgs>(std::function<void(const GameStateChangeEventArgs&)>(
        [&](const GameStateChangeEventArgs& e) { requests.push_back(e.RequestedState()); }));
    // Picks the toggle of the closed tab: with the rewards open, the quests toggle is clicked.
    Engine::UI::Button* other = rewardsShown ? view->m_questsTabToggle.Get() : view->m_rewardsTabToggle.Get();
    ASSERT_NE(other, nullptr);
    other->OnPointerClick(Engine::UI::PointerEventData{});
    // The old tab fades out before it is hidden.
    for (int frame = 0; frame < 60; ++frame) Frame(1.0 / 60.0);
    // The expected flags are swapped. If the rewards tab was open at the start, its view is now
    // inactive and the quests view active.
    EXPECT_EQ(view->m_rewardsTabView->GameObject()->ActiveSelf(), !rewardsShown);
    EXPECT_EQ(view->m_questsTabView->GameObject()->ActiveSelf(), rewardsShown);
    ASSERT_NE(view->m_backButton.Get(), nullptr);
    // Taken before the click, because the raw `view` pointer must not be used once the screen is
    // destroyed, whereas the Ref then reads as null.
    Engine::Ref<SeasonPass::MainScreen::MainScreenView> held(view);
    view->m_backButton->OnPointerClick(Engine::UI::PointerEventData{});
    // Comparing the whole list proves a single request. No frame runs between the click and this
    // line, so the button has to send it directly.
    EXPECT_EQ(requests, std::vector<Code::System::GameState>{Code::System::GameState::StartScreen});
    for (int frame = 0; frame < 300 && !InState(Code::System::GameState::StartScreen); ++frame) Frame(1.0 / 60.0);
    EXPECT_TRUE(InState(Code::System::GameState::StartScreen));
    // The state can become current before the old screen's object is gone, so one more frame lets
    // the removal finish.
    Frame(1.0 / 60.0);
    EXPECT_EQ(held.Get(), nullptr) << "leaving the state removes the screen";
}

// The store's purchase flow confirms a season-pass product with the season pass's premium-pass
// purchase popup, reached through the store's port: the popup opens over the running season and
// its back key closes it, which the flow hears.
TEST_F(SeasonPassScreenTests, TheStoresPassPurchasePortOpensThePremiumPassPopupAndHearsItClose) {
    ASSERT_TRUE(EnterStartScreen<SparklesStoreScope>());
    for (int frame = 0; frame < 300; ++frame) Frame(1.0 / 60.0);  // the start screen has come in
    // The pack's trail, as its bundle would hold it.
    ASSERT_NE(Engine::Templates::PrototypeText(R"({"name": "SeasonSparklesTrail"})", "SeasonSparklesTrail"), nullptr);
    auto season = RunningSeason();
    season->SparkleId = "SeasonSparkles";
    container->Resolve<SeasonPass::Blueprints::SeasonalBlueprintProvider>()->SetBlueprints({season});
    // The test goes through the store's port alone to open the popup; the season pass's own view
    // class is used only to see that it appeared.
    auto popups = ServiceLocator<Store::SeasonPass::IPassPurchasePopupFactory>::Service();
    ASSERT_NE(popups, nullptr);
    std::shared_ptr<Store::SeasonPass::IPassPurchasePresenter> presenter = popups->Create("season_pass_screen");
    ASSERT_NE(presenter, nullptr);
    int purchased = 0, closed = 0;
    // Set before the popup is started, so no outcome can be missed. Counters and not flags, so a
    // handler called twice would show as 2.
    presenter->SetHandlers([&] { ++purchased; }, [&] { ++closed; });
    // The task is kept and not waited on: it stays pending while the popup is open, and the same
    // thread has to run the frames that let it finish.
    auto showing = presenter->InitializeAsync();
    SeasonPass::Screens::PassPurchaseView* view = nullptr;
    for (int frame = 0; frame < 120 && !view; ++frame) {
        Frame(1.0 / 60.0);
        view = Engine::Object::FindObjectOfType<SeasonPass::Screens::PassPurchaseView>();
    }
    ASSERT_NE(view, nullptr) << "the popup is shown";
    for (int frame = 0; frame < 30; ++frame) Frame(1.0 / 60.0);
    // Still pending half a second after the view was found, so the completion checked below comes
    // from the back press and not from a popup that ended by itself.
    EXPECT_FALSE(showing.IsCompleted());

    container->Resolve<GameStates::IEventManager>()->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    for (int frame = 0; frame < 120 && !showing.IsCompleted(); ++frame) Frame(1.0 / 60.0);
    EXPECT_TRUE(showing.IsCompleted());
    // Closing with the back key must be reported once and must not count as a purchase.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(purchased, 0);
}

TEST_F(SeasonPassScreenTests, ASeasonWithEndChestsShowsTheLockedFreeChestAtTheEndOfTheRewardRow) {
    // The season's skin bundle is not there.
    TestSupport::ExpectLoggedErrors expected1("Unable to load the asset bundle");
    TestSupport::ExpectLoggedErrors expected2("Could not load asset bundle");
    ASSERT_TRUE(EnterStartScreen<RewardsScope>());
    auto season = RunningSeason();
    // One default entry is enough: it makes the list of end chests non-empty, and the chest's look
    // below follows from the player's progress.
    season->SeasonEndChests.emplace_back();
    // The last threshold is 200 points and the player has none, so the final tier is not reached
    // and the chest stays locked.
    AddTiers(*season, 2);
    container->Resolve<SeasonPass::Blueprints::SeasonalBlueprintProvider>()->SetBlueprints({season});

    // Keeps the skin's error and counts the failures of the screen's start.
    auto logger = std::make_shared<FakeDebugLogger>();
    struct LoggerScope {
        std::shared_ptr<Commons::Logging::IDebugLogger> previous =
            ServiceLocator<Commons::Logging::IDebugLogger>::Service();
        ~LoggerScope() { ServiceLocator<Commons::Logging::IDebugLogger>::SetService(previous); }
    } loggerScope;
    ServiceLocator<Commons::Logging::IDebugLogger>::SetService(logger);
    container->Resolve<GameStates::IEventManager>()->Send(
        GameStateChangeEventArgs(Code::System::GameState::SeasonPass, nullptr));
    SeasonPass::MainScreen::MainScreenView* view = nullptr;
    for (int frame = 0; frame < 300; ++frame) {
        Frame(1.0 / 60.0);
        view = Engine::Object::FindObjectOfType<SeasonPass::MainScreen::MainScreenView>();
        if (view && InState(Code::System::GameState::SeasonPass)) break;
    }
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(InState(Code::System::GameState::SeasonPass));
    for (int frame = 0; frame < 30; ++frame) Frame(1.0 / 60.0);
    // Only exceptions have to be absent. Errors such as the missing skin's are recorded as well
    // but not compared in this test.
    EXPECT_EQ(logger->Exceptions().size(), 0u);
    // The unseen end-chest hint opens the rewards tab, which shows the chest.
    ASSERT_NE(view->m_rewardsTabView.Get(), nullptr);
    EXPECT_TRUE(view->m_rewardsTabView->GameObject()->ActiveSelf());
    SeasonPass::EndChest::SeasonEndChestWidget* chest = view->m_rewardsTabView->endChestWidget.Get();
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->GameObject()->ActiveSelf());
    Engine::Transform* row = view->m_rewardsTabView->rewardGroupContainer.Get();
    ASSERT_NE(row, nullptr);
    // The order of the children is the order in the row, so the last index has to hold the chest,
    // after the groups of both tiers.
    EXPECT_EQ(row->GetChild(row->ChildCount() - 1), chest->Transform()) << "the chest stands last";
    // The cached pass is not premium, so the free chest is the one shown, and with no points the
    // text for an unfinished season goes with it.
    EXPECT_TRUE(chest->freeChest->ActiveSelf());
    EXPECT_FALSE(chest->premiumChest->ActiveSelf());
    EXPECT_TRUE(chest->notReachedMaxTierDescription->ActiveSelf());
    EXPECT_FALSE(chest->reachedMaxTierDescription->ActiveSelf());
    const Engine::Animator* animator = chest->freeChestAnimator[0].Get();
    ASSERT_NE(animator, nullptr);
    // The state info identifies a state by hash and not by name, so the expected name is hashed
    // for the comparison.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash,
              Engine::Animator::StringToHash(SeasonPass::EndChest::SeasonEndChestWidget::DISABLED_ANIMATION));

    // A press on the chest opens the end chest popup.
    ASSERT_NE(chest->chestButton.Get(), nullptr);
    chest->chestButton->OnPointerClick(Engine::UI::PointerEventData{});
    SeasonPass::EndChest::EndChestPopupView* popup = nullptr;
    for (int frame = 0; frame < 120 && !popup; ++frame) {
        Frame(1.0 / 60.0);
        popup = Engine::Object::FindObjectOfType<SeasonPass::EndChest::EndChestPopupView>();
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(logger->Exceptions().size(), 0u);
    ASSERT_NE(popup->GameObject()->GetComponent<UI::IPopupView>(), nullptr);
    // Closes this popup through its own interface and not with a back event, so the main screen
    // behind it stays open for the last step.
    popup->GameObject()->GetComponent<UI::IPopupView>()->Back();
    for (int frame = 0; frame < 120; ++frame) {
        Frame(1.0 / 60.0);
        // The argument includes inactive objects, so a popup that is merely hidden still counts as
        // present. The test passes only when it has been removed.
        if (!Engine::Object::FindObjectOfType<SeasonPass::EndChest::EndChestPopupView>(true)) break;
    }
    EXPECT_EQ(Engine::Object::FindObjectOfType<SeasonPass::EndChest::EndChestPopupView>(true), nullptr) << "closed";

    view->m_backButton->OnPointerClick(Engine::UI::PointerEventData{});
    for (int frame = 0; frame < 300 && !InState(Code::System::GameState::StartScreen); ++frame) Frame(1.0 / 60.0);
    EXPECT_TRUE(InState(Code::System::GameState::StartScreen));
}

// Each tier of the season shows its number, and its free and premium rewards with their amounts
// and art, both in the not-reached state for a player without points.
TEST_F(SeasonPassScreenTests, EachTierShowsItsNumberAndItsFreeAndPremiumRewards) {
    // The season's skin bundle is not there.
    TestSupport::ExpectLoggedErrors expected1("Unable to load the asset bundle");
    TestSupport::ExpectLoggedErrors expected2("Could not load asset bundle");
    ASSERT_TRUE(EnterStartScreen<RewardsScope>());
    auto season = RunningSeason();
    AddTiers(*season, 3);
    container->Resolve<SeasonPass::Blueprints::SeasonalBlueprintProvider>()->SetBlueprints({season});
    auto logger = std::make_shared<FakeDebugLogger>();
    struct LoggerScope {
        std::shared_ptr<Commons::Logging::IDebugLogger> previous =
            ServiceLocator<Commons::Logging::IDebugLogger>::Service();
        ~LoggerScope() { ServiceLocator<Commons::Logging::IDebugLogger>::SetService(previous); }
    } loggerScope;
    ServiceLocator<Commons::Logging::IDebugLogger>::SetService(logger);
    // Called after the logger is replaced, so exceptions thrown while the screen starts are
    // counted by the check below.
    SeasonPass::MainScreen::MainScreenView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(logger->Exceptions().size(), 0u);
    ASSERT_NE(view->m_rewardsTabView.Get(), nullptr);
    // Without an end chest there is no hint that forces the rewards tab open, so the starting tab
    // may be either one. The click is made only when needed, followed by a second of frames for
    // the fade between the tabs.
    if (!view->m_rewardsTabView->GameObject()->ActiveSelf()) {
        view->m_rewardsTabToggle->OnPointerClick(Engine::UI::PointerEventData{});
        for (int frame = 0; frame < 60; ++frame) Frame(1.0 / 60.0);
    }
    // Stricter than the check above: the parents have to be active too, or the widgets would not
    // be visible.
    ASSERT_TRUE(view->m_rewardsTabView->GameObject()->ActiveInHierarchy());
    ASSERT_EQ(view->m_rewardsTabView->GroupCount(), 3u);

    using Widgets = SeasonPass::Rewards::UI::Widgets::MilestoneRewards::MilestoneRewardGroupWidget;
    std::vector<Widgets*> groups;
    Engine::Transform* row = view->m_rewardsTabView->rewardGroupContainer.Get();
    ASSERT_NE(row, nullptr);
    // The row holds other children besides the tiers, such as the end chest, so only those with
    // the group component are collected. Child order is kept, which puts tier n at index n - 1.
    for (int32_t i = 0; i < row->ChildCount(); ++i)
        if (auto* group = row->GetChild(i)->GameObject()->GetComponent<Widgets>()) groups.push_back(group);
    ASSERT_EQ(groups.size(), 3u);
    for (int32_t number = 1; number <= 3; ++number) {
        Widgets* group = groups[number - 1];
        // Adds the tier to any failure message inside the loop, since the same lines run for each
        // of the three.
        SCOPED_TRACE("tier " + std::to_string(number));
        EXPECT_TRUE(group->GameObject()->ActiveInHierarchy());
        ASSERT_NE(group->m_milestoneRewardTierWidget.Get(), nullptr);
        ASSERT_NE(group->m_milestoneRewardTierWidget->m_milestoneNotReachedLabel.Get(), nullptr);
        EXPECT_EQ(group->m_milestoneRewardTierWidget->m_milestoneNotReachedLabel->GetText(), std::to_string(number));
        // Runs the same checks on both tracks, each paired with its expected amount. For tier 2
        // the free label has to read 2 and the paid label 20.
        for (const auto& [track, amount] : {std::pair{group->m_freeTrackRewardWidget.Get(), number},
                                            std::pair{group->m_paidTrackRewardWidget.Get(), 10 * number}}) {
            ASSERT_NE(track, nullptr);
            auto* reward = track->m_rewardWidget.Get();
            ASSERT_NE(reward, nullptr);
            EXPECT_TRUE(reward->GameObject()->ActiveInHierarchy());
            ASSERT_NE(reward->rewardAmountLabel.Get(), nullptr);
            EXPECT_EQ(reward->rewardAmountLabel->GetText(), std::to_string(amount));
            // The reward's art: an instance of the sprite presentation, shown, under the widget.
            auto* art = reward->GetComponentInChildren<SeasonPass::Rewards::UI::Widgets::SpriteRewardWidget>();
            ASSERT_NE(art, nullptr);
            // The art must be a copy made for this reward; finding the template object itself
            // would mean that nothing had been instantiated.
            EXPECT_NE(art->GameObject(), reward->spriteRewardWidgetTemplate.Get());
            EXPECT_EQ(track->m_rewardWidgetStateController->CurrentState(),
                      SeasonPass::Rewards::UI::Widgets::RewardWidgetState::MilestoneNotReached);
        }
    }
    // Leaves the screen the way a player would, which also checks that a row filled with tiers
    // does not keep the state from changing back.
    view->m_backButton->OnPointerClick(Engine::UI::PointerEventData{});
    for (int frame = 0; frame < 300 && !InState(Code::System::GameState::StartScreen); ++frame) Frame(1.0 / 60.0);
    EXPECT_TRUE(InState(Code::System::GameState::StartScreen));
}

}  // namespace
