// The pet popup from the game's container: the saga's hatchling launcher, as the home screen's
// pet button starts it, opens the shipped popup through the bound opener.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "client/tests/CompositionRootFixture.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "engine/ui/Collider.h"
#include "engine/ui/ScriptedInput.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/tutorial/TutorialToolkit.h"
#include "profile_screens/info_bars/PlayerInfoPanel.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "ui/core/DependencyOwner.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "pet/HatchlingPopupBinding.h"
#include "pet/hatchling/HatchlingVisuals.h"
#include "pet/hatchling/ui/GUIHatchlingPopupAnimator.h"
#include "engine/physics/Collider2D.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "pet/hatchling/ui/GUIHatchlingSlingshotPopup.h"
#include "pet/hatchling/ui/HatchlingSlingshotPopupOpener.h"
#include "saga/screens/HatchlingLauncher.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/NotificationBadges.h"
#include "ui/popups/GUIGenericDialogs.h"
#include "ui/widgets/GUIHelper.h"
#include "flock/ports/social/InfoPopups.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/core/IRewardSystem.h"
#include "store/tests/StoreScreenFakes.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using ClientTests::CompositionRootTests;
namespace Hatchling = Brask::Tezra::Hatchling;

// Builds popups from their shipped templates without the container and checks the references that
// their code relies on. An ASSERT guards each pointer that is followed later, since going on with
// a null would crash the run, while an EXPECT covers the ones that are only looked at, so several
// missing leaves are reported in one run. The later tests add the container, a UI root and running
// frames to see the same popup opened, bound to services and closed.
TEST_F(CompositionRootTests, TheShippedPetPopupWiresItsStatesAndTheYesNoPopupItsButtons) {
    Brask::Tezra::Bootstrap::RegisterSceneComponents();
    auto* popup = Engine::Templates::InstantiateComponent<Hatchling::GUIHatchlingSlingshotPopup>(
        Hatchling::HatchlingSlingshotPopupTemplate);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->m_infoButton.Get(), nullptr);
    ASSERT_NE(popup->m_namingVisuals.Get(), nullptr);
    EXPECT_NE(popup->m_namingVisuals->NameInputField(), nullptr);
    EXPECT_NE(popup->m_namingVisuals->SelectNameButton(), nullptr);
    Brask::Tezra::Profile::PlayerNameInputControl* nameControl = popup->m_namingVisuals->PlayerNameInputControl();
    ASSERT_NE(nameControl, nullptr);
    // The name control and the naming visuals must hold the same input field. With two different
    // fields, the lock checked below could act on one while the player types into the other.
    EXPECT_EQ(nameControl->m_inputField.Get(), popup->m_namingVisuals->NameInputField());
    ASSERT_NE(nameControl->m_inputFieldCollider.Get(), nullptr);
    ASSERT_NE(nameControl->m_editButton.Get(), nullptr);
    // One call has to shut three separate ways into the name: the field's collider, the edit
    // button's object and the field's own interactable flag.
    popup->m_namingVisuals->UpdateInputState(false);
    EXPECT_FALSE(nameControl->m_inputFieldCollider->Enabled());
    EXPECT_FALSE(nameControl->m_editButton->ActiveSelf());
    EXPECT_FALSE(popup->m_namingVisuals->NameInputField()->Interactable());
    ASSERT_NE(popup->m_hatchingVisuals.Get(), nullptr);
    EXPECT_NE(popup->m_hatchingVisuals->DazozButton.Get(), nullptr);
    EXPECT_NE(popup->m_hatchingVisuals->HatchingCostLabel.Get(), nullptr);
    ASSERT_NE(popup->m_ftueVisuals.Get(), nullptr);
    EXPECT_NE(popup->m_ftueVisuals->FoodButton.Get(), nullptr);
    EXPECT_NE(popup->m_ftueVisuals->LevelUpButton.Get(), nullptr);
    EXPECT_NE(popup->m_ftueVisuals->m_feedButtonPanel.Get(), nullptr);
    EXPECT_NE(popup->m_offlineVisuals.Get(), nullptr);
    // The yes/no popup is fetched by a literal path, unlike the pet popup, whose path comes from a
    // shared constant.
    auto* yesNo =
        Engine::Templates::InstantiateComponent<Brask::Tezra::UI::GUIGenericYesNoPopup>("UI/GUIGenericYesNoPopup");
    ASSERT_NE(yesNo, nullptr);
    EXPECT_NE(yesNo->YesButton(), nullptr);
    EXPECT_NE(yesNo->NoButton(), nullptr);
}

// The shipped popup carries the egg and the bird: the animator reaches the visuals handler and the
// two tap colliders, and the handler shows the egg before hatching and the bird after.
TEST_F(CompositionRootTests, TheShippedPetPopupShowsTheEggOrTheBirdAndTakesTheirTaps) {
    Brask::Tezra::Bootstrap::RegisterSceneComponents();
    auto* popup = Engine::Templates::InstantiateComponent<Hatchling::GUIHatchlingSlingshotPopup>(
        Hatchling::HatchlingSlingshotPopupTemplate);
    ASSERT_NE(popup, nullptr);
    auto* animator = popup->GameObject()->GetComponent<Hatchling::GUIHatchlingPopupAnimator>();
    ASSERT_NE(animator, nullptr);
    Hatchling::HatchlingVisualsHandler* visuals = animator->m_hatchlingVisualsHandler.Get();
    ASSERT_NE(visuals, nullptr);
    ASSERT_NE(visuals->m_eggLoader.Get(), nullptr);
    ASSERT_NE(visuals->m_hatchlingLoader.Get(), nullptr);
    // The handler switches whole objects on and off, so the test keeps the objects that carry the
    // two loaders and reads their active flags.
    Engine::GameObject* egg = visuals->m_eggLoader->GameObject();
    Engine::GameObject* bird = visuals->m_hatchlingLoader->GameObject();
    ASSERT_NE(animator->m_eggCollider.Get(), nullptr);
    ASSERT_NE(animator->m_hatchlingCollider.Get(), nullptr);
    // Each collider has to sit on the very object its loader is on. Then hiding the egg or the
    // bird takes its tap area away too, and a tap cannot land on the one that is not shown.
    EXPECT_EQ(animator->m_eggCollider->GameObject(), egg);
    EXPECT_EQ(animator->m_hatchlingCollider->GameObject(), bird);

    using State = Hatchling::HatchlingVisualsHandler::State;
    // The two SetVisuals calls differ only in the state, so the swap from egg to bird can come
    // from nothing else. Both objects are checked each time, since showing one without hiding the
    // other would leave the two on screen together.
    visuals->SetVisuals(State::Hatching, 1, true, false);
    EXPECT_TRUE(egg->ActiveSelf());
    EXPECT_FALSE(bird->ActiveSelf());
    visuals->SetVisuals(State::Fed, 1, true, false);
    EXPECT_FALSE(egg->ActiveSelf());
    EXPECT_TRUE(bird->ActiveSelf());

    // The toggle covers both colliders whichever creature is visible. At this point the egg's
    // object is inactive, yet its collider's enabled flag still follows the call, because that
    // flag is kept apart from the object's active state.
    animator->ToggleTapInteraction(false);
    EXPECT_FALSE(animator->m_eggCollider->Enabled());
    EXPECT_FALSE(animator->m_hatchlingCollider->Enabled());
    animator->ToggleTapInteraction(true);
    EXPECT_TRUE(animator->m_eggCollider->Enabled());
    EXPECT_TRUE(animator->m_hatchlingCollider->Enabled());
}

// The headless client has no game-server player: the bound opener shows the shipped popup, which
// opens on its offline state.
TEST_F(CompositionRootTests, TheBoundOpenerShowsThePetPopupOnItsOfflineState) {
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    // An ASSERT that fails inside the helper only returns from the helper; the wrapper stops this
    // test too, before it uses an unset container or core.
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto opener = ServiceLocator<Hatchling::IHatchlingSlingshotPopupOpener>::Service();
    ASSERT_TRUE(opener);
    // The locator and the container must hand out one and the same instance, so code that reaches
    // the opener either way shares its state.
    EXPECT_EQ(opener, container->Resolve<Hatchling::IHatchlingSlingshotPopupOpener>());
    // Tells the real opener from another implementation of the interface.
    EXPECT_NE(std::dynamic_pointer_cast<Hatchling::HatchlingSlingshotPopupOpener>(opener), nullptr);

    Brask::Tezra::UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
    ASSERT_NE(stack, nullptr);
    auto* shown = opener->ShowHatchlingSlingshotPopup(std::nullopt);
    ASSERT_NE(shown, nullptr);
    auto* popup = stack->Find<Hatchling::GUIHatchlingSlingshotPopup>();
    // The opener returns the popup as its base class, so the found popup is converted to that base
    // before the pointers are compared. Equality shows that the popup on the stack is the one just
    // opened.
    ASSERT_EQ(static_cast<Brask::Tezra::UI::GUIFullscreenPopup*>(popup), shown);
    // The popup reaches its state over several frames. The loop leaves as soon as it does and
    // gives up after 200 frames, so a popup that never gets there fails the next check and does
    // not hang the run.
    for (int i = 0; i < 200 && popup->State() != Hatchling::PopupState::Offline; ++i) Frame();
    EXPECT_EQ(popup->State(), Hatchling::PopupState::Offline);
    // Offline means that the popup neither ticks nor holds a response.
    EXPECT_FALSE(popup->Ticking());
    EXPECT_FALSE(popup->Response().has_value());
}

}  // namespace

namespace {

// The home screen's pet button runs the launcher on the locator's services. The headless client
// is offline, so the offline guard keeps the popup closed; once the guard lets it through, the
// login fails without a backend and the popup opens without data, on its offline state, and the
// flow ends when it is closed.
TEST_F(CompositionRootTests, TheLauncherOpensThePetPopupOnceTheOfflineGuardLetsItThrough) {
    // The tests set no game-server secret.
    TestSupport::ExpectLoggedErrors expected("TEZRA_GAME_SERVER_SECRET is missing");
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    Brask::Tezra::UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
    ASSERT_NE(stack, nullptr);

    // Read after the scope is built, because the services come from the locator. The same set is
    // used for two launches, with only the guard changed in between.
    auto services = Hatchling::HatchlingLauncherServices::FromServiceLocator();
    ASSERT_TRUE(services.TryBlockOffline);
    ASSERT_TRUE(services.SlingshotPopup);
    // First launch, with the guard in place: the flow has to finish by itself within 30 frames and
    // leave no popup on the stack.
    auto blocked = Hatchling::HatchlingLauncher(services).OpenHatchlingAsync(nullptr);
    for (int i = 0; i < 30 && !blocked.IsCompleted(); ++i) Frame();
    EXPECT_TRUE(blocked.IsCompleted());
    EXPECT_EQ(stack->Find<Hatchling::GUIHatchlingSlingshotPopup>(), nullptr);

    // The failed login is answered off the frame loop, so the waits below run frames until a
    // wall-clock limit rather than for a fixed number of frames.
    const auto runUntil = [this](const std::function<bool()>& done) {
        // The steady clock is used because changes to the system time do not move it. If the
        // condition never holds, the wait ends after 20 seconds and the check that follows it
        // reports the failure.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            Frame();
            // Without the pause the loop would spin through frames at full speed; a millisecond
            // per turn leaves time for the login's answer to arrive from outside the frame loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // With an empty guard the launcher has nothing to ask, so the second launch goes on to the
    // login and the popup.
    services.TryBlockOffline = nullptr;
    auto flow = Hatchling::HatchlingLauncher(services).OpenHatchlingAsync(nullptr);
    Hatchling::GUIHatchlingSlingshotPopup* popup = nullptr;
    // The condition also stores what it finds, so the popup is ready to use once the wait ends.
    runUntil([&] { return (popup = stack->Find<Hatchling::GUIHatchlingSlingshotPopup>()) != nullptr; });
    ASSERT_NE(popup, nullptr);
    runUntil([&] { return popup->State() == Hatchling::PopupState::Offline; });
    EXPECT_EQ(popup->State(), Hatchling::PopupState::Offline);
    // The flow lasts as long as the popup is open. Checking that it is still pending here gives
    // the completion after Back its meaning: closing the popup is what ends it.
    EXPECT_FALSE(flow.IsCompleted());
    popup->Back();
    runUntil([&] { return flow.IsCompleted(); });
    EXPECT_TRUE(flow.IsCompleted());
}

}  // namespace

namespace {

// The shipped popup's badge objects and age label, bound through the game's services: each
// state's badge view gets a presenter of its own kind from the badge layer, and the hatched
// state's age label reads the pet's age in whole days on the server clock.
TEST_F(CompositionRootTests, TheShippedPetPopupsBadgesAndAgeLabelAreBound) {
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto* popup = Engine::Templates::InstantiateComponent<Hatchling::GUIHatchlingSlingshotPopup>(
        Hatchling::HatchlingSlingshotPopupTemplate);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->m_namingVisuals.Get(), nullptr);
    ASSERT_NE(popup->m_hatchingVisuals.Get(), nullptr);
    ASSERT_NE(popup->m_ftueVisuals.Get(), nullptr);
    // The three badge views sit on different parts of the popup: naming, hatching and feeding.
    // They are kept here because each is paired with its own badge type further down.
    Brask::Tezra::UI::NotificationBadgeView* nameBadge = popup->m_namingVisuals->m_notificationBadge.Get();
    Brask::Tezra::UI::NotificationBadgeView* dazozBadge = popup->m_hatchingVisuals->DazozNotificationBadge.Get();
    Brask::Tezra::UI::NotificationBadgeView* feedBadge = popup->m_ftueVisuals->FeedNotificationBadge.Get();
    Engine::Widgets::Label* age = popup->m_ftueVisuals->HatchlingAgeLabel.Get();
    ASSERT_NE(nameBadge, nullptr);
    ASSERT_NE(dazozBadge, nullptr);
    ASSERT_NE(feedBadge, nullptr);
    ASSERT_NE(age, nullptr);
    EXPECT_NE(popup->m_ftueVisuals->FoodPriceLabel.Get(), nullptr) << "the feed button's food price";
    EXPECT_NE(popup->m_flockpowerInfo.Get(), nullptr) << "the flock-power boost panel";
    // Age and name need separate labels; sharing one would let the age text overwrite the pet's
    // name.
    EXPECT_NE(age, popup->m_ftueVisuals->NameHeader.Get());
    // The badges start hidden; their presenters show them.
    EXPECT_FALSE(nameBadge->GetVisibility());
    EXPECT_FALSE(dazozBadge->GetVisibility());
    EXPECT_FALSE(feedBadge->GetVisibility());

    // Binds the popup's services from the container. The rest of the test calls these functions
    // directly, with no popup state running, so each one is checked by itself.
    auto services = Hatchling::Wirework::BindHatchlingPopup(*container);
    ASSERT_TRUE(services);
    const Hatchling::HatchlingStateServices& states = services->States;
    ASSERT_TRUE(states.CreateBadge);
    // The badges come from the badge layer on the service locator: each view gets a presenter of
    // its kind, which keeps the badge hidden until it is asked to update.
    EXPECT_NE(::ServiceLocator<Brask::Tezra::StartScreen::INotificationBadgePresenterFactory>::Service(), nullptr);
    // Pairs each badge type with the view it belongs to, in one table, so all three go through the
    // same checks.
    const std::pair<Brask::Tezra::UI::NotificationBadgeType, Brask::Tezra::UI::NotificationBadgeView*> badges[] = {
        {Brask::Tezra::UI::NotificationBadgeType::NameHatchling, nameBadge},
        {Brask::Tezra::UI::NotificationBadgeType::DazozHatchling, dazozBadge},
        {Brask::Tezra::UI::NotificationBadgeType::FeedHatchling, feedBadge}};
    for (const auto& [type, view] : badges) {
        std::shared_ptr<Brask::Tezra::UI::INotificationBadgePresenter> presenter;
        // A type that the factory does not know may show as an exception or as a null presenter.
        // Both are caught, and the type's number is printed to tell which row failed.
        ASSERT_NO_THROW(presenter = states.CreateBadge(type, view)) << static_cast<int>(type);
        ASSERT_NE(presenter, nullptr) << static_cast<int>(type);
        EXPECT_FALSE(presenter->GetVisibility()) << static_cast<int>(type);
        // Presenter and view are both asked, because creating a presenter must not make the view
        // appear.
        EXPECT_FALSE(view->GetVisibility()) << static_cast<int>(type);
    }

    ASSERT_TRUE(states.UpdateAge);
    ASSERT_TRUE(states.Now);
    Hatchling::PetRecord pet;
    // 49 hours is two full days and one hour, so the label has to start with 2; rounding up would
    // give 3. The extra hour also keeps the value clear of the exact day boundary.
    pet.HatchedTime = states.Now() - Runtime::TimeSpan::FromHours(49);
    states.UpdateAge(age, pet);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test. The text after the number is left open, since its wording may depend on the
    // language.
    EXPECT_EQ(age->Text().rfind("2 ", 0), 0u) << age->Text();
    // A pet with no hatching time has no age. The same label is used again, so the empty result
    // also shows that the earlier text is cleared and not left standing.
    pet.HatchedTime.reset();
    states.UpdateAge(age, pet);
    EXPECT_EQ(age->Text(), "");

    // The feed button's countdowns use the shared countdown text, not bare seconds.
    ASSERT_TRUE(states.FormatCountdown);
    // 9000 seconds is two and a half hours, long enough for a designed countdown and a bare count
    // of seconds to look different. The expected text comes from the shared helper, so a change of
    // its format does not break this check.
    const Runtime::TimeSpan wait = Runtime::TimeSpan::FromSeconds(9000);
    EXPECT_EQ(states.FormatCountdown(wait), Brask::Tezra::UI::GUIHelper::GetDesignedStringForOffer(wait));

    // The info button opens the more-info popup's pet page.
    struct Popups final : Brask::Tezra::Social::IMoreInfoPopups {
        using Brask::Tezra::Social::IMoreInfoPopups::ShowAsync;
        // Records the request and finishes at once, so no popup is opened. The using-declaration
        // above keeps the base's other ShowAsync overloads visible, which this override would
        // otherwise hide.
        Runtime::Task<void> ShowAsync(Brask::Tezra::Social::MoreInfoPopupRequest request) override {
            requests.push_back(std::move(request));
            co_return;
        }
        std::vector<Brask::Tezra::Social::MoreInfoPopupRequest> requests;
    };
    auto popups = std::make_shared<Popups>();
    // The service locator is shared by the whole process, so the service in place is kept and put
    // back right after the call, before the recorded requests are checked. The same swap is used
    // for the analytics and reward services below.
    auto served = ::ServiceLocator<Brask::Tezra::Social::IMoreInfoPopups>::Service();
    ::ServiceLocator<Brask::Tezra::Social::IMoreInfoPopups>::SetService(popups);
    ASSERT_TRUE(services->OpenInfoPopup);
    services->OpenInfoPopup();
    ::ServiceLocator<Brask::Tezra::Social::IMoreInfoPopups>::SetService(served);
    // The count is asserted first because the next lines read element 0.
    ASSERT_EQ(popups->requests.size(), 1u);
    EXPECT_EQ(popups->requests[0].Type, Brask::Tezra::Social::InfoPopupType::HatchlingLifecycleInfo);
    EXPECT_EQ(popups->requests[0].HeaderKey, "Hatchling-Feature");

    // Without a pet fever running the popup reports no fever start.
    struct FeverReports final : Brask::Tezra::Events::ILiveEventAnalytics {
        // Only fever starts are recorded; the two other reporting calls do nothing.
        void ReportLiveEventStarted(Brask::Tezra::GameServer::Common::Models::Events::EventType type,
                                    std::optional<Runtime::DateTime>) override {
            started.push_back(type);
        }
        void TrySendEvent(Brask::Tezra::Events::LiveEventAction,
                          Brask::Tezra::GameServer::Common::Models::Events::EventType, Runtime::DateTime) override {}
        void SendEvent(Brask::Tezra::Events::LiveEventAction, const std::string&, const std::string&,
                       Runtime::DateTime) override {}
        std::vector<Brask::Tezra::GameServer::Common::Models::Events::EventType> started;
    };
    auto reports = std::make_shared<FeverReports>();
    auto servedReports = ::ServiceLocator<Brask::Tezra::Events::ILiveEventAnalytics>::Service();
    ::ServiceLocator<Brask::Tezra::Events::ILiveEventAnalytics>::SetService(reports);
    ASSERT_TRUE(services->ReportFeverIfRunning);
    services->ReportFeverIfRunning();
    ::ServiceLocator<Brask::Tezra::Events::ILiveEventAnalytics>::SetService(servedReports);
    // The call itself has to be made and come back without a report; an empty list shows that it
    // found no running fever.
    EXPECT_TRUE(reports->started.empty());

    // A meal's feathers: one reward of the amount, handed out and registered at the given queue.
    struct Handouts final : Brask::Tezra::Rewards::IRewardSystem {
        using Source = Brask::Tezra::Rewards::RewardModels::RewardSource;
        using List = Brask::Tezra::Rewards::RewardList;
        using Callbacks = Brask::Tezra::Rewards::RewardCallbackData;
        using Info = Brask::Tezra::Rewards::RewardSourceInfoPtr;
        // A routine that ends without waiting, returned wherever the interface asks for one.
        static Engine::Routine Done() { co_return; }
        // An ordinary function and not a coroutine, so the arguments are recorded at the moment of
        // the call and not when somebody runs the returned routine.
        Engine::Routine GiveRewards(List given, Source source, Callbacks, int32_t queue, Info,
                                    bool registers) override {
            rewards = std::move(given);
            sources.push_back(source);
            renderQueue = queue;
            registered = registers;
            return Done();
        }
        // The members from here on record nothing. Feathers handed out through one of them, such
        // as GiveRewardsAsync, would leave the reward list empty and fail the size check below.
        void RegisterReward(Brask::Tezra::Rewards::RewardPtr, Info, bool) override {}
        void RegisterRewards(const List&, Info) override {}
        void BeginHandoutFlow(int32_t, Source) override {}
        Engine::Routine EndHandoutFlow(Source) override { return Done(); }
        Engine::Routine HandoutRegisteredRewards(Callbacks) override { return Done(); }
        Runtime::Task<void> GiveRewardsAsync(List, Source, Callbacks, int32_t, Info, bool) override {
            return Runtime::CompletedTask();
        }
        Runtime::Task<void> GiveRewardsAsync(Brask::Tezra::Rewards::RewardsWithSources, Callbacks, int32_t) override {
            return Runtime::CompletedTask();
        }
        Engine::Routine ClaimUnclaimedRewards() override { return Done(); }
        Engine::Routine HandoutFirstRegisteredRewardInQueue(Callbacks) override { return Done(); }
        bool IsHandoutFlowInProgress() const override { return false; }
        void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
        Engine::Routine CreateRepeatableFreeGachaReward() override { return Done(); }
        Engine::Routine CreateFreeGatchaReward() override { return Done(); }
        List GetQueuedRewards(Brask::Tezra::Rewards::RewardModels::RewardType) override { return {}; }
        List rewards;
        std::vector<Source> sources;
        int32_t renderQueue = 0;
        bool registered = false;
    };
    // This factory makes the reward and notes the source it was asked for, so the source can be
    // checked both where the reward is made and where it is handed out.
    auto factory = std::make_shared<Brask::Tezra::StoreTesting::PresetRewardFactory>();
    auto handouts = std::make_shared<Handouts>();
    auto servedFactory = ::ServiceLocator<Brask::Tezra::Rewards::IRewardFactory>::Service();
    auto servedSystem = ::ServiceLocator<Brask::Tezra::Rewards::IRewardSystem>::Service();
    ::ServiceLocator<Brask::Tezra::Rewards::IRewardFactory>::SetService(factory);
    ::ServiceLocator<Brask::Tezra::Rewards::IRewardSystem>::SetService(handouts);
    ASSERT_TRUE(services->GiveFeathers);
    // The amount and the render queue are different numbers, so swapped arguments would show in
    // the checks. The test does not run the returned routine, so GiveFeathers has to reach the
    // reward system during this call, while the fakes are still in the locator.
    Engine::Routine handout = services->GiveFeathers(1000, 2999);
    ::ServiceLocator<Brask::Tezra::Rewards::IRewardFactory>::SetService(servedFactory);
    ::ServiceLocator<Brask::Tezra::Rewards::IRewardSystem>::SetService(servedSystem);
    ASSERT_EQ(handouts->rewards.size(), 1u);
    EXPECT_EQ(handouts->rewards[0]->RewardType(), Brask::Tezra::Rewards::RewardModels::RewardType::RainbowFeathers);
    EXPECT_EQ(handouts->rewards[0]->Amount(), 1000);
    // Comparing with a list of one also proves that the factory was asked just once.
    EXPECT_EQ(factory->sources, std::vector<Handouts::Source>{Handouts::Source::FeedHatchling});
    EXPECT_EQ(handouts->sources, std::vector<Handouts::Source>{Handouts::Source::FeedHatchling});
    EXPECT_EQ(handouts->renderQueue, 2999);
    // The flag arrives as the last argument of GiveRewards; its default in the recorder is false,
    // so true can only come from the call.
    EXPECT_TRUE(handouts->registered);
}

// Runs a step to its end inside another routine and then sets the flag, which lets a test see from
// outside whether the step is over. The step is moved in, as the wrapper takes it over, and the
// flag must outlive the routine because it is written through a pointer.
Engine::Routine WatchTutorialStep(Engine::Routine step, bool* ended) {
    co_yield std::move(step);
    *ended = true;
}

// The pet tutorial speaks through the tutorial toolkit: all interaction is locked from its
// beginning; a message shows on the advisor, waits half a second and then for a tap (one during
// the wait does not count); the feed step lets only the feed button through and ends with its
// press; the end gives interaction back and removes the overlay.
TEST_F(CompositionRootTests, ThePetTutorialSpeaksThroughTheToolkitAndHoldsInteractionUntilItEnds) {
    namespace UITypes = Brask::Tezra::UI;
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<UITypes::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto services = Hatchling::Wirework::BindHatchlingPopup(*container);
    ASSERT_TRUE(services);
    const Hatchling::HatchlingStateServices& states = services->States;
    ASSERT_TRUE(states.BeginTutorial && states.Say && states.SayUntilPressed && states.EndTutorial);
    std::shared_ptr<UITypes::UICoordinator> coordinator = core->Coordinator();
    ASSERT_TRUE(coordinator);
    UITypes::UIInteractionLayer* global = coordinator->GlobalLayer.get();
    // A plain button made by the test stands in the popup's feed button place. It sits on the
    // global layer, the one the tutorial locks, so that the lock and its exception can both be
    // seen on it.
    auto* feed = Engine::GameObject::Create("Feed")->AddComponent<UITypes::GUI::Button>();
    feed->SetClickDelegate(
        coordinator->GlobalLayer, [] { return std::make_shared<UITypes::FinishedOperation>(); }, coordinator);
    // The starting point: interaction is allowed before the tutorial begins, so the refusal after
    // BeginTutorial is the tutorial's doing.
    EXPECT_TRUE(coordinator->IsInteractionAllowed(global));

    states.BeginTutorial();
    EXPECT_FALSE(coordinator->IsInteractionAllowed(global));
    EXPECT_NE(Engine::Object::FindObjectOfType<UITypes::Tutorial::TutorialToolkit>(true), nullptr);

    auto* host = MakeHost();
    bool said = false;
    // The host runs the step as a coroutine while the test drives the frames. One frame is enough
    // for the message to reach the advisor.
    host->StartCoroutine(WatchTutorialStep(states.Say("Hatchling-Congratulations"), &said));
    Frame();
    ASSERT_NE(core->Advisor(), nullptr);
    auto localization = ::ServiceLocator<Brask::Tezra::Frameworks::Localization::ILocalizationAdapter>::Service();
    // The expected text is the translation when a localization service is present and the bare key
    // when there is none, so the check holds in both setups.
    EXPECT_EQ(core->Advisor()->CurrentText(),
              localization ? localization->Get("Hatchling-Congratulations") : "Hatchling-Congratulations");
    Engine::ScriptedInput input;
    // A tap is a press in one frame and a release in the next, at the same point. Eight frames
    // make 0.8 s, so one frame is 0.1 s and this tap is over about 0.2 s in, well inside the
    // half-second wait.
    const int32_t early = Engine::ScriptedInput::NextFrame();
    input.PointerDown(early, {5, 5});
    input.PointerUp(early + 1, {5, 5});
    Frames(8);  // 0.8 s
    EXPECT_FALSE(said) << "a tap during the wait does not count";
    // By now the wait has passed, so only a tap is still needed. Four frames cover the press, the
    // release and the step's own end.
    const int32_t late = Engine::ScriptedInput::NextFrame();
    input.PointerDown(late, {5, 5});
    input.PointerUp(late + 1, {5, 5});
    Frames(4);
    EXPECT_TRUE(said);

    bool pressed = false;
    // This step gets the button itself, as it has to open interaction for that one button and
    // watch for its press.
    host->StartCoroutine(WatchTutorialStep(states.SayUntilPressed("Hatchling-Onboarding7", feed), &pressed));
    Frames(2);
    EXPECT_FALSE(pressed);
    // The same layer is asked twice: with the feed button the answer is yes, without it no.
    // Checking only the first would not notice a step that had unlocked everything.
    EXPECT_TRUE(coordinator->IsInteractionAllowed(global, feed->EnabledButtonImpl().get()));
    EXPECT_FALSE(coordinator->IsInteractionAllowed(global)) << "only the feed button";
    // The press is made on the button directly, with no scripted pointer, so the result does not
    // depend on where the button lies on screen.
    feed->PerformClick();
    Frames(2);
    EXPECT_TRUE(pressed);

    states.EndTutorial();
    // Frames run before the overlay is looked for, so that its removal has taken place.
    Frames(2);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(global));
    EXPECT_EQ(Engine::Object::FindObjectOfType<UITypes::Tutorial::TutorialToolkit>(true), nullptr);
    // The button and the host were made by this test in the shared scene, so it removes them
    // itself and runs one more frame afterwards.
    Engine::Object::Destroy(feed->GameObject());
    Engine::Object::Destroy(host->GameObject());
    Frame();
}

// The popup's bars: the player info panel's gem and food bars each keep the
// popup as an owner while it shows them, their get-more buttons acting on the popup's layer (a
// second show keeps it), and when it hides them they lose the owner and get their layer back.
TEST_F(CompositionRootTests, ThePetPopupHoldsThePanelsGemAndFoodBarsOnItsLayerWhileShown) {
    namespace UITypes = Brask::Tezra::UI;
    namespace ProfileTypes = Brask::Tezra::Profile;
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<UITypes::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto services = Hatchling::Wirework::BindHatchlingPopup(*container);
    ASSERT_TRUE(services);
    ASSERT_TRUE(services->ToggleGemBar && services->ToggleFoodBar);
    std::shared_ptr<UITypes::UICoordinator> coordinator = core->Coordinator();
    // Two distinct layers, so that the pointer comparisons below can tell whose layer a button is
    // on: its own at first, the popup's while the popup shows the bar.
    auto own = std::make_shared<UITypes::UIInteractionLayer>("StartScreen");
    auto popupLayer = std::make_shared<UITypes::UIInteractionLayer>("GUIHatchlingSlingshotPopup");
    // Makes a get-more button that starts on its own layer. The click operation is already
    // finished, since only the button's layer matters here.
    auto makeMore = [&](const char* name) {
        auto* button = Engine::GameObject::Create(name)->AddComponent<UITypes::GUI::Button>();
        button->SetClickDelegate(
            own, [] { return std::make_shared<UITypes::FinishedOperation>(); }, coordinator);
        return button;
    };
    core->CreatePlayerInfo(ProfileTypes::GUIPlayerInfoState::StartScreen, own);
    ProfileTypes::IGUIPlayerInfo* info = core->PlayerInfo();
    ASSERT_NE(info, nullptr);
    // The cast makes sure that the real panel is under test; its bar set is also needed below to
    // add the food bar.
    auto* panel = dynamic_cast<Brask::Tezra::ProfileScreens::InfoBars::PlayerInfoPanel*>(info);
    ASSERT_NE(panel, nullptr) << "the real player info panel";
    auto* gems = dynamic_cast<ProfileTypes::InfoBars::GUIInfoBar*>(info->GemsBar());
    ASSERT_NE(gems, nullptr) << "the panel's real gem bar";
    UITypes::GUI::Button* gemsMore = makeMore("GemsMore");
    // One settings object serves both bars, with only the get-more button changed before the food
    // bar is configured.
    ProfileTypes::InfoBars::GUIInfoBar::Settings settings;
    settings.getMoreButton = gemsMore;
    gems->Configure(settings);
    // The shipped panel has no food bar yet: one on the panel's bar base, as its template would give.
    auto* food = Engine::GameObject::Create("FoodBar")->AddComponent<ProfileTypes::InfoBars::GUIInfoBar>();
    food->Transform()->SetParent(panel->Transform(), false);
    UITypes::GUI::Button* foodMore = makeMore("FoodMore");
    settings.getMoreButton = foodMore;
    food->Configure(settings);
    // Starts from the panel's present bars and fills in only the food bar, so configuring the
    // panel again does not drop the gem bar and the others.
    Brask::Tezra::ProfileScreens::InfoBars::PlayerInfoPanel::Bars bars = panel->GetBars();
    bars.food = food;
    panel->Configure(std::move(bars), {});
    ASSERT_EQ(info->FoodBar(), food);

    using Toggle = std::function<void(bool, const void*, std::shared_ptr<UITypes::UIInteractionLayer>)>;
    // One row for each bar, so both toggles go through the same sequence; the name tells in a
    // failure message which bar it was.
    struct Case {
        const char* name;
        Toggle toggle;
        ProfileTypes::IInfoBarView* bar;
        UITypes::GUI::Button* more;
    };
    const Case cases[] = {{"gems", services->ToggleGemBar, info->GemsBar(), gemsMore},
                          {"food", services->ToggleFoodBar, info->FoodBar(), foodMore}};
    // The toggles know the popup only as an address, used to tell owners apart. The address of a
    // local variable will do, as long as the same one is passed to show and to hide.
    int popupIdentity = 0;
    const void* popup = &popupIdentity;
    for (const Case& c : cases) {
        c.toggle(true, popup, popupLayer);
        EXPECT_TRUE(c.bar->HasDependency(UITypes::DependencyOwner(popup))) << c.name;
        EXPECT_EQ(c.more->EnabledButtonImpl()->Layer(), popupLayer) << c.name;
        // A second show without a hide in between. It must not count as a second owner, or the
        // single hide below would leave one behind. Nor may it note the popup's layer as the one
        // to go back to: the button is already on that layer, and the hide would then restore the
        // wrong one.
        c.toggle(true, popup, popupLayer);
        c.toggle(false, popup, popupLayer);
        EXPECT_FALSE(c.bar->HasDependency(UITypes::DependencyOwner(popup))) << c.name;
        // Must be the layer from before the first show, not merely some layer other than the
        // popup's.
        EXPECT_EQ(c.more->EnabledButtonImpl()->Layer(), own) << c.name << ": the layer it had";
    }
    core->DestroyPlayerInfo();
    for (Engine::Component* made : {static_cast<Engine::Component*>(gemsMore), static_cast<Engine::Component*>(food),
                                    static_cast<Engine::Component*>(foodMore)})
        Engine::Object::Destroy(made->GameObject());
    Frame();
}

}  // namespace
