// The player info panel as the application makes it: the UI core's factory builds the panel
// from its shipped template over the real bars, and the run's initializer makes it in `InRun`
// with a gems button that answers at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/PlayerInfoWiring.h"
#include "client/SceneComponents.h"
#include "client/tests/CompositionRootFixture.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/content/event_tickets/GUIEventTicketBar.h"
#include "game/orchestration/events/EventManager.h"
#include "player/config/FeatureUnlockConfiguration.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "profile/info_bars/GUIEnergyBar.h"
#include "profile/info_bars/GUIGemsBar.h"
#include "profile/info_bars/GUIStarLevelBar.h"
#include "profile/info_bars/GUICounterBar.h"
#include "profile_screens/info_bars/PlayerInfoPanel.h"
#include "pet/shop/FoodShopLauncher.h"
#include "progression/spell_info_bar/SpellInfoBar.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/components/ResourceInventoryBarProvider.h"
#include "ui/widgets/CounterLabels.h"
#include "saga/screens/EnergyController.h"
#include "saga/screens/StarRankUpgradePopup.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using ProfileScreens::InfoBars::PlayerInfoPanel;

// Checks the player info panel in two settings. The first fixture sets up a bare UICore with its
// own coordinator and event manager, installs the application's panel factory and drives the bars
// through events, located services and direct calls. The composition root tests build the
// application's scope and compare the same panel with the player's data and the popup stack. In
// both, CreatePlayerInfo makes the panel and DestroyPlayerInfo ends it, and the coin and ticket
// bars are to be found in the service locator only between the two. Frames must run for counts,
// tasks and popups to move on.
class PlayerInfoWiringTests : public ClientCommonsTests::FrameTest {
protected:
    PlayerInfoWiringTests() {
        // The order counts: component types are registered before a template is built, and the
        // event manager and coordinator are located before the core is initialized, so code that
        // looks them up from then on finds them.
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        core->SetPlayerInfoFactory(Client::MakePlayerInfoFactory(core));
    }
    ~PlayerInfoWiringTests() override {
        // The panel goes while the event manager and coordinator are still located; only then are
        // the locators cleared, so the next test does not find this one's objects. Most tests have
        // destroyed their panel already, so this call must also work when there is none.
        core->DestroyPlayerInfo();
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Declared ahead of the core, so it is destroyed after it.
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(PlayerInfoWiringTests, TheCoreMakesThePanelFromItsTemplateOverTheRealBars) {
    auto layer = std::make_shared<UI::UIInteractionLayer>("MainMenu");
    core->CreatePlayerInfo(Profile::GUIPlayerInfoState::MainMenu, layer);
    auto* panel = dynamic_cast<PlayerInfoPanel*>(core->PlayerInfo());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CurrentState(), Profile::GUIPlayerInfoState::MainMenu);
    EXPECT_EQ(panel->Layer(), layer);
    // The panel hands out interfaces. A cast gives null both for a missing bar and for one of
    // another class, so each of these lines checks presence and type together.
    EXPECT_NE(dynamic_cast<Profile::InfoBars::GUIEnergyBar*>(panel->EnergyBar()), nullptr);
    EXPECT_NE(dynamic_cast<Profile::InfoBars::GUIGemsBar*>(panel->GemsBar()), nullptr);
    EXPECT_NE(dynamic_cast<Profile::InfoBars::GUIStarLevelBar*>(panel->StarLevelBar()), nullptr);
    EXPECT_NE(dynamic_cast<Profile::InfoBars::GUITicketsBar*>(panel->TicketsBar()), nullptr);
    EXPECT_EQ(panel->InfoObject()->Transform()->Parent(), core->UIRoot());

    // One spell bar per spell, in the identifiers' order; a spell's display event brings in its bar only.
    const std::vector<Profile::InfoBars::GUIInfoBar*>& spells = panel->GetBars().spellBars;
    // Fatal, because index 3 is used below.
    ASSERT_EQ(spells.size(), 5u);
    for (Profile::InfoBars::GUIInfoBar* bar : spells) {
        ASSERT_NE(dynamic_cast<Progression::SpellInfoBarView*>(bar), nullptr);
        EXPECT_FALSE(bar->GameObject()->ActiveSelf());
    }
    events->Send(::Core::Player::Wallets::UpdateSpellsVisually{"Chili"});
    EXPECT_EQ(spells[3]->GameObject()->Name(), "SpellChili");
    // Chili is the fourth identifier, so index 3 alone may be active; the streamed index names the
    // bar that breaks the rule.
    for (size_t i = 0; i < spells.size(); ++i) EXPECT_EQ(spells[i]->GameObject()->ActiveSelf(), i == 3) << i;

    // A few frames of the panel's own check, over the core's popup stack.
    Frames(3);
    core->DestroyPlayerInfo();
    EXPECT_EQ(core->PlayerInfo(), nullptr);
}

// The template's counter bars are the real ones, and its eagle-coin bar is what the service
// locator's resource bar provider hands the bootcamp screens while the panel lives.
TEST_F(PlayerInfoWiringTests, TheTemplatesCounterBarsAreRealAndItsEagleCoinBarIsLocated) {
    using Located = ::ServiceLocator<UI::Components::IResourceInventoryBarProvider>;
    core->CreatePlayerInfo(Profile::GUIPlayerInfoState::MainMenu, std::make_shared<UI::UIInteractionLayer>("MainMenu"));
    auto* panel = dynamic_cast<PlayerInfoPanel*>(core->PlayerInfo());
    ASSERT_NE(panel, nullptr);
    auto* pearls = dynamic_cast<Profile::InfoBars::GUIPearlsBar*>(panel->PearlsBar());
    ASSERT_NE(pearls, nullptr);
    auto* food = dynamic_cast<Hatchling::GUIFoodBar*>(panel->FoodBar());
    ASSERT_NE(food, nullptr);
    EXPECT_NE(dynamic_cast<Profile::InfoBars::GUIFreeBirdTokenBar*>(panel->FreeBirdTokenBar()), nullptr);
    EXPECT_NE(dynamic_cast<Profile::InfoBars::GUITOFExpressTicketBar*>(panel->TOFExpressTicketBar()), nullptr);
    EXPECT_NE(dynamic_cast<Profile::InfoBars::GUITOFEntryTicketsBar*>(panel->TOFEntryTicketsBar()), nullptr);

    // A pearls display event counts the template's label.
    ::Core::Player::Wallets::UpdatePearlsVisually gained;
    // Relative adds to the amount on display: 0 + 50 gives the 50 expected below, which also shows
    // that the bar began at zero.
    gained.Mode = ::Core::Player::Wallets::UpdateVisuallyMode::Relative;
    gained.Amount = 50;
    events->Send(gained);
    // The bar's own amount changes while the event is being sent. The label is checked a few
    // frames later, and by its goal, since the number it draws may still be counting.
    EXPECT_EQ(pearls->CurrentlyDisplayedAmount(), 50);
    auto* pearlsLabel = pearls->GameObject()->GetComponentInChildren<UI::AnimatedCounterLabel>(true);
    ASSERT_NE(pearlsLabel, nullptr);
    Frames(3);
    EXPECT_EQ(pearlsLabel->GoalAmount(), 50);

    // The pet's food display event counts the food bar's label the same way.
    events->Send(Profile::UpdateFoodVisually{0, 12});
    EXPECT_EQ(food->CurrentlyDisplayedAmount(), 12);
    auto* foodLabel = food->GameObject()->GetComponentInChildren<UI::AnimatedCounterLabel>(true);
    ASSERT_NE(foodLabel, nullptr);
    Frames(3);
    EXPECT_EQ(foodLabel->GoalAmount(), 12);

    const std::shared_ptr<UI::Components::IResourceInventoryBarProvider> provider = Located::Service();
    ASSERT_NE(provider, nullptr);
    const std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> coins = provider->Get("EagleCoin");
    ASSERT_NE(coins, nullptr);
    // A resource without a bar in the template gives null and not an empty presenter, so callers
    // have to check.
    EXPECT_EQ(provider->Get("DuplicateCostumeCoins"), nullptr) << "the template has no hat-coin bar";
    ASSERT_EQ(panel->GetBars().resourceBars.size(), 1u);
    Profile::InfoBars::GUIInfoBar* coinBar = panel->GetBars().resourceBars[0].view;
    ASSERT_NE(coinBar, nullptr);
    ASSERT_NE(coinBar->CounterLabel(), nullptr);
    // The task is let go and not waited for: it needs frames to finish, and this test is what runs
    // them.
    Runtime::Forget(coins->UpdateWithAnimationAsync(100, 40));
    Frames(3);
    EXPECT_TRUE(coinBar->IsShown()) << "the count shows the bar";
    // The label's goal is the second argument, 40.
    EXPECT_EQ(coinBar->CounterLabel()->GoalAmount(), 40);

    core->DestroyPlayerInfo();
    // The provider is given one frame to leave the locator, whereas the core's PlayerInfo is null
    // as soon as the destroy call returns.
    Frames(1);
    EXPECT_EQ(Located::Service(), nullptr);
    Frames(40);  // the count runs out, so its task ends with the test
}

// The template's event-ticket bar is what the service locator hands the handout's ticket reward
// and the event screens while the panel lives: its icon and count follow the calls, and a handle
// kept after the panel went does nothing.
TEST_F(PlayerInfoWiringTests, TheTemplatesEventTicketBarIsLocatedWhileThePanelLives) {
    using Located = ::ServiceLocator<Events::IEventTicketBar>;
    // Shows that the entry found later comes from this panel and was not left by an earlier test.
    EXPECT_EQ(Located::Service(), nullptr);
    core->CreatePlayerInfo(Profile::GUIPlayerInfoState::MainMenu, std::make_shared<UI::UIInteractionLayer>("MainMenu"));
    auto* panel = dynamic_cast<PlayerInfoPanel*>(core->PlayerInfo());
    ASSERT_NE(panel, nullptr);
    auto* view = panel->InfoObject()->GetComponentInChildren<Events::EventTickets::GUIEventTicketBar>(true);
    ASSERT_NE(view, nullptr);
    // This shared handle is kept beyond the panel's life on purpose, for the calls at the end.
    const std::shared_ptr<Events::IEventTicketBar> bar = Located::Service();
    ASSERT_NE(bar, nullptr);

    bar->ShowIcon("JetpackRun");
    // The sprite name is "Ticket_" plus the identifier given. It is checked on the view and on the
    // sprite widget, so a name that was stored but never applied would fail.
    EXPECT_EQ(view->IconSpriteName(), "Ticket_JetpackRun");
    auto* icon = view->GameObject()->GetComponentInChildren<Engine::Widgets::Sprite>(true);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->SpriteName(), "Ticket_JetpackRun");
    bar->Show(7, false);
    // No frame runs between the calls and the checks, so Show and Hide with false must take effect
    // at once.
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(view->ShownTickets(), 7);
    bar->Hide(false);
    EXPECT_FALSE(view->IsShown());

    core->DestroyPlayerInfo();
    Frames(1);
    EXPECT_EQ(Located::Service(), nullptr);
    // No bar is left to read a result from, so getting through both calls is the check. The raw
    // view and panel pointers are stale by now and must not be used here.
    bar->Show(3, false);
    bar->AnimateCount(3, 5);
}

// A count still running when the panel goes (the screen that started it ended) finishes without
// touching the gone bar.
TEST_F(PlayerInfoWiringTests, AnEagleCoinCountOutlivingThePanelLeavesItsGoneBarAlone) {
    core->CreatePlayerInfo(Profile::GUIPlayerInfoState::MainMenu, std::make_shared<UI::UIInteractionLayer>("MainMenu"));
    const std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> coins =
        ::ServiceLocator<UI::Components::IResourceInventoryBarProvider>::Service()->Get("EagleCoin");
    ASSERT_NE(coins, nullptr);
    bool ended = false;
    // The bar and the flag are passed as parameters and not captured: the lambda is a temporary
    // that is gone after this statement, while the coroutine frame keeps its parameters across the
    // wait. The flag is a reference to a local, so the task has to end before the test does.
    Runtime::Forget(
        [](std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> bar, bool& done) -> Runtime::Task<> {
            co_await bar->UpdateWithAnimationAsync(100, 40);
            done = true;
        }(coins, ended));
    // The count must be under way when the panel goes, but not yet over.
    Frames(3);
    core->DestroyPlayerInfo();
    Frames(40);
    // The awaiting screen code has to be resumed even though the bar is gone; a count that simply
    // stopped would leave it waiting for good.
    EXPECT_TRUE(ended);
    EXPECT_FALSE(coins->IsShown());
    coins->Update(7);
    coins->Show(false);
    coins->Hide(false);
}

// The template's gems bar has its amount, particles, badges and a get-more button the pointer
// hits; the bar stays off until an owner holds it.
TEST_F(PlayerInfoWiringTests, TheTemplatesGemsBarHasItsPartsAndAGetMoreButton) {
    core->CreatePlayerInfo(Profile::GUIPlayerInfoState::MainMenu, std::make_shared<UI::UIInteractionLayer>("MainMenu"));
    auto* gems = dynamic_cast<Profile::InfoBars::GUIGemsBar*>(core->PlayerInfo()->GemsBar());
    ASSERT_NE(gems, nullptr);
    // Accepts a part only if it exists and hangs directly below the bar; one nested deeper or
    // placed elsewhere in the template fails.
    auto childOfBar = [gems](Engine::Component* part) {
        return part != nullptr && part->Transform()->Parent() == gems->Transform();
    };
    EXPECT_TRUE(childOfBar(gems->GemsLabel()));
    EXPECT_TRUE(childOfBar(gems->GemsParticles()));
    EXPECT_TRUE(childOfBar(gems->NotificationBadge()));
    EXPECT_TRUE(childOfBar(gems->SubscriptionBadge()));
    EXPECT_TRUE(childOfBar(gems->InformationBadge()));
    EXPECT_FLOAT_EQ(gems->DurationToStayWhenGemsGiven(), 0.8f);
    UI::GUI::Button* getMore = gems->GetMoreButton();
    ASSERT_TRUE(childOfBar(getMore));
    EXPECT_NE(getMore->GameObject()->GetComponent<Engine::BoxCollider>(), nullptr);
    EXPECT_FALSE(gems->GameObject()->ActiveSelf()) << "no owner holds the bar";
    Engine::GameObject* owner = Engine::GameObject::Create("owner");
    gems->AddDependency(owner, false);
    // Asked of the button and not of the bar, so it also proves that each object above the button
    // is active.
    EXPECT_TRUE(getMore->GameObject()->ActiveInHierarchy());
    // The hold is released before its owner is destroyed, so the bar does not keep a dependency on
    // an object that has gone.
    gems->RemoveDependency(owner, false);
    Engine::Object::DestroyImmediate(owner);
}

TEST_F(PlayerInfoWiringTests, TheRunsPanelIsMadeInRunAndItsGemsButtonAnswersOnTheGlobalLayer) {
    UI::GUI::Button* getMore = nullptr;
    // Takes the place of the template factory with a panel that is given just a gems bar. The
    // button is passed out through the captured reference, so the test can click it without
    // searching the scene.
    core->SetPlayerInfoFactory([&getMore](Engine::Transform*) -> Profile::IGUIPlayerInfo* {
        auto* panel = Engine::GameObject::Create("panel")->AddComponent<PlayerInfoPanel>();
        auto* gems = Engine::GameObject::Create("gems")->AddComponent<Profile::InfoBars::GUIGemsBar>();
        getMore = Engine::GameObject::Create("get more")->AddComponent<UI::GUI::Button>();
        gems->Configure({.getMoreButton = getMore});
        PlayerInfoPanel::Bars bars;
        bars.gems = gems;
        panel->Configure(std::move(bars), {});
        return panel;
    });
    int clicks = 0;
    events->RegisterHandler<UI::GUI::ButtonClickedEventArgs>(
        std::function<void(const UI::GUI::ButtonClickedEventArgs&)>([&clicks](const auto&) { ++clicks; }));

    Client::GameplayPlayerInfoInitializer initializer(core);
    auto hud = std::make_shared<UI::UIInteractionLayer>("HUD");
    Profile::IGUIPlayerInfo* info = initializer.Initialize(hud);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info, core->PlayerInfo());
    EXPECT_EQ(info->CurrentState(), Profile::GUIPlayerInfoState::InRun);
    // The panel sits on the HUD layer it was given, while the operation of its gems button is
    // found on the coordinator's global layer below.
    EXPECT_EQ(dynamic_cast<PlayerInfoPanel*>(info)->Layer(), hud);

    ASSERT_NE(getMore, nullptr);
    getMore->PerformClick();
    getMore->PerformClick();
    // Each click that is let through raises the event twice, so two clicks give 4. If the first
    // had left an operation pending and the second had been turned away, the count would be 2.
    EXPECT_EQ(clicks, 4) << "both clicks ran (two sounds each), on the global layer: the first left nothing pending";
    ASSERT_NE(core->Coordinator()->GlobalLayer->CurrentOperation, nullptr);
    EXPECT_TRUE(core->Coordinator()->GlobalLayer->CurrentOperation->HasFinished());

    initializer.Destroy();
    EXPECT_EQ(core->PlayerInfo(), nullptr);
}

}  // namespace
// In the application the star bar counts the player's own stars: its rank is the player's.
using ::ClientTests::CompositionRootTests;

TEST_F(CompositionRootTests, TheAppsStarBarShowsThePlayersStarRank) {
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<UI::UICore> core;
    // A fatal failure inside the helper only returns from the helper. The wrapper ends the test as
    // well, before the unfilled container and core are used.
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    ASSERT_TRUE(player);
    const int32_t rank = player->CalculateCurrentStarRank();
    // With a rank of at least 1, a bar that was never given its rank and still reads 0 cannot pass
    // the comparison below.
    ASSERT_GE(rank, 1);
    core->CreatePlayerInfo(Profile::GUIPlayerInfoState::MainMenu, std::make_shared<UI::UIInteractionLayer>("MainMenu"));
    Profile::IGUIPlayerInfo* info = core->PlayerInfo();
    ASSERT_NE(info, nullptr);
    Profile::IStarLevelBarView* stars = info->StarLevelBar();
    ASSERT_NE(stars, nullptr);
    // Removing zero stars serves as a way to read the rank without changing the count.
    EXPECT_EQ(stars->RemoveStars(0), rank) << "taking no stars keeps the rank the bar was given";

    // The next-reward tag follows the master data's flag (off by default).
    auto* starBar = dynamic_cast<Profile::InfoBars::GUIStarLevelBar*>(stars);
    ASSERT_NE(starBar, nullptr);
    // Fixes the stored preference so that a value left on the device cannot decide the result;
    // between the checks only the master data's flag changes. The key is deleted again afterwards.
    Engine::PlayerPrefs::SetInt(Profile::InfoBars::StarsGainedPreference, 0);
    EXPECT_FALSE(starBar->ShouldShowNextReward());
    auto master = container->Resolve<Player::IGameDataProvider>()->GameMasterData();
    ASSERT_TRUE(master && master->FeatureUnlockConfiguration);
    master->FeatureUnlockConfiguration->ShowNextStarRankReward = true;
    EXPECT_TRUE(starBar->ShouldShowNextReward());
    master->FeatureUnlockConfiguration->ShowNextStarRankReward = false;
    Engine::PlayerPrefs::DeleteKey(Profile::InfoBars::StarsGainedPreference);

    // The lives bar has the player's lives and their maximum; the energy timer runs on the panel.
    auto* energy = dynamic_cast<Profile::InfoBars::GUIEnergyBar*>(info->EnergyBar());
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->MaxLives(), player->GetMaxAmountOfEnergy());
    // Without this, a maximum of zero on both sides would pass as equal.
    EXPECT_GT(energy->MaxLives(), 0);
    EXPECT_EQ(energy->GetCurrentEnergy(), player->GetCurrentAmountOfEnergy());
    EXPECT_NE(info->InfoObject()->GetComponent<Saga::EnergyController>(), nullptr);
    core->DestroyPlayerInfo();
}

// A rank reached while stars are given opens the rank-up popup from its template on the core's
// popup stack; the count waits for it and goes on once its OK button has closed it.
TEST_F(CompositionRootTests, TheAppsStarBarWaitsForTheRankUpPopupUntilItsButtonClosesIt) {
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    core->CreatePlayerInfo(Profile::GUIPlayerInfoState::MainMenu, std::make_shared<UI::UIInteractionLayer>("MainMenu"));
    Profile::IGUIPlayerInfo* info = core->PlayerInfo();
    ASSERT_NE(info, nullptr);
    auto* starBar = dynamic_cast<Profile::InfoBars::GUIStarLevelBar*>(info->StarLevelBar());
    ASSERT_NE(starBar, nullptr);
    const int32_t rank = starBar->CurrentRank();
    const int32_t next = starBar->NextLevelStarRequirement();
    // One star short of the next rank, so that two stars cross the border with one to spare. With
    // a requirement of 10 the bar starts at 9, stops at 10 for the popup and ends at 11.
    starBar->SetCurrentStars(next - 1);

    // Empty means that the callback has not run, which a plain number could not tell from a gain
    // of no ranks.
    std::optional<int32_t> gained;
    starBar->AddStars(2, [&gained](int32_t levels) { gained = levels; });
    Frames(60);
    UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
    ASSERT_NE(stack, nullptr);
    auto* popup = stack->Find<Saga::GUIStarRankUpgradePopup>();
    ASSERT_NE(popup, nullptr) << "the rank reached opens the popup";
    EXPECT_TRUE(popup->IsOpen());
    ASSERT_NE(popup->Presenter(), nullptr);
    // Kept as a bare address because the presenter goes with the popup; afterwards it is only a
    // key for HasDependency and is never dereferenced.
    const void* owner = popup->Presenter();
    EXPECT_TRUE(starBar->HasDependency(owner)) << "the star bar stays while the popup is open";
    EXPECT_EQ(starBar->CurrentRank(), rank + 1);
    EXPECT_FALSE(gained.has_value()) << "the count waits while the popup is open";
    // Only the first of the two stars has been counted; the second is held back until the popup
    // closes.
    EXPECT_EQ(starBar->CurrentStars(), next);

    Engine::GameObject* ok = Engine::GameObject::Find(Saga::kStarRankUpgradeOkButtonName);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->ActiveInHierarchy());
    auto* button = ok->GetComponent<UI::GUI::Button>();
    ASSERT_NE(button, nullptr);
    button->PerformClick();
    // Frames run singly so that the loop ends as soon as the callback has reported, with 100 as
    // the limit.
    for (int32_t i = 0; i < 100 && !gained; ++i) Frames(1);
    EXPECT_EQ(stack->Find<Saga::GUIStarRankUpgradePopup>(), nullptr);
    EXPECT_FALSE(starBar->HasDependency(owner)) << "the popup's hold on the star bar ends with it";
    ASSERT_TRUE(gained.has_value()) << "the count goes on once the popup has gone";
    // The callback reports ranks and not stars: two stars were given, one rank was reached.
    EXPECT_EQ(*gained, 1);
    // next - 1 + 2 = next + 1, so the star held back during the popup was not lost.
    EXPECT_EQ(starBar->CurrentStars(), next + 1);
    core->DestroyPlayerInfo();
}

}  // namespace Brask::Tezra
