/*
 * Shows the eagle shop as pages of item tiles, opens or locks it by the season's times, and runs
 * the button that leads to it. The button fetches the products and, on success, asks for the
 * screen switch. The screen's Init then fills in its services, reads the season and starts two
 * coroutines: one filters the items, builds the pages and plays the opening, the other updates the
 * countdown each second. A countdown that has run out sends the player to the start screen.
 * Coroutines hold an Engine::Ref and test it after each wait, as the component may be gone by
 * then.
 */
#include "competitive/bootcamp/DailyScoreChallengeShop.h"

#include <algorithm>
#include <utility>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/EagleShopFetch.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/YieldInstruction.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/tasks/FireAndForget.h"
#include "rewards/core/IReward.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/GUIHelper.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

// Answers false without a core or a popup stack, so callers then go on as if nothing were open.
bool AnyPopupOpen() {
    std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    return stack && !stack->IsEmpty();
}

std::shared_ptr<UI::UICoordinator> LocatedCoordinator() {
    std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
    return core ? core->Coordinator() : nullptr;
}

}  // namespace

// ---- page ----

void GUIDirurEzorPage::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                            const std::vector<std::shared_ptr<DirurEzorItem>>& items,
                            Engine::Widgets::ScrollView* shopScrollView,
                            const GUIDirurEzorItem::Services& itemServices) {
    // One index runs through both loops: items take the first slots, placeholders the rest. If a
    // page held 4, a list of 3 would fill slots 0 to 2 and leave slot 3 to a placeholder. Items
    // past SupportedItemAmount are ignored, so the caller has to cut its list into page-sized
    // pieces.
    int32_t index = 0;
    for (; index < SupportedItemAmount && index < static_cast<int32_t>(items.size()); ++index) {
        GUIDirurEzorItem* tile = CreatePageItem(index);
        if (!tile) continue;
        tile->SetServices(itemServices);
        tile->Init(layer, items[static_cast<size_t>(index)], shopScrollView);
        m_pageItems.emplace_back(tile);
    }
    for (; index < SupportedItemAmount; ++index) {
        Engine::Transform* slot = index < static_cast<int32_t>(m_itemParents.size())
                                      ? m_itemParents[static_cast<size_t>(index)].Get()
                                      : nullptr;
        if (m_placeholderTemplate && slot) {
            Engine::GameObject* placeholder = Engine::GameObject::Instantiate(m_placeholderTemplate.Get(), slot);
            placeholder->SetActive(true);
        }
        // Counts slots without an item, even where no template or parent was there to show a
        // placeholder.
        ++m_placeholders;
    }
}

GUIDirurEzorItem* GUIDirurEzorPage::CreatePageItem(int32_t index) {
    // The template, index and slot are checked before anything is instantiated, so these failures
    // leave no stray object behind. The result can also be null when the copy carries no tile
    // component.
    if (!m_itemTemplate || index < 0 || index >= static_cast<int32_t>(m_itemParents.size())) return nullptr;
    Engine::Transform* slot = m_itemParents[static_cast<size_t>(index)].Get();
    if (!slot) return nullptr;
    Engine::GameObject* copy = Engine::GameObject::Instantiate(m_itemTemplate.Get(), slot);
    copy->SetActive(true);
    return copy->GetComponent<GUIDirurEzorItem>();
}

// ---- screen ----

GUIDailyScoreChallengeShopScreen::Services GUIDailyScoreChallengeShopScreen::Services::FromServiceLocator() {
    // The clock, tweak data, costume inventory, popup stack and loading screen are looked up at
    // each call, so a service registered later is still found. The shop, event manager,
    // coordinator and performance monitor are taken once, here.
    Services services;
    services.Shop = ::ServiceLocator<IEagleShopFetch>::Service();
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.Coordinator = LocatedCoordinator();
    services.ServerNow = [] {
        auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
        return time ? time->Now() : Runtime::DateTime::UtcNow();
    };
    services.AlwaysOpenShopActive = [] {
        auto data = ::ServiceLocator<Player::IGameDataProvider>::Service();
        auto tweak = data ? data->TweakData() : nullptr;
        // Without tweak data the shop counts as always open, so no season time can lock it.
        return tweak ? tweak->AlwaysOpenAQBShopActive : true;
    };
    services.IsRewardReleased = [](const Rewards::RewardPtr& reward) {
        auto costumes = ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::Service();
        return IsDirurEzorRewardReleased(reward, costumes.get());
    };
    services.PostSound = [](const std::string& name) { Audio::AudioManagerPort::PostEvent(name); };
    services.IsAnyPopupOpen = AnyPopupOpen;
    services.ShowLoadingScreen = [](std::function<void()> loaded) {
        std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
        if (core) core->ShowLoadingScreen(nullptr, std::move(loaded), false, false);
    };
    if (auto monitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service())
        services.StartMeasure = [monitor](const std::string& name) { monitor->StartMeasure(name); };
    services.FormatTimer = [](const std::string& key, const std::string& timeLeft) {
        return Frameworks::Localization::LocalizationStore::Format(key, {Runtime::FormatArg(timeLeft)});
    };
    services.ShowEventInformation =
        GUIDailyScoreChallengeScreenHandler::Services::FromServiceLocator().ShowEventInformation;
    return services;
}

void GUIDailyScoreChallengeShopScreen::ResolveServices() {
    Services located = Services::FromServiceLocator();
    // Fills only what is still empty, so a service set before Init wins over the located one.
    // Moving out of `theirs` is fine because `located` is a local that nobody reads afterwards.
    auto fill = [](auto& mine, auto& theirs) {
        if (!mine) mine = std::move(theirs);
    };
    fill(m_services.Shop, located.Shop);
    fill(m_services.Events, located.Events);
    fill(m_services.Coordinator, located.Coordinator);
    fill(m_services.ServerNow, located.ServerNow);
    fill(m_services.AlwaysOpenShopActive, located.AlwaysOpenShopActive);
    fill(m_services.IsRewardReleased, located.IsRewardReleased);
    fill(m_services.PostSound, located.PostSound);
    fill(m_services.IsAnyPopupOpen, located.IsAnyPopupOpen);
    fill(m_services.ShowLoadingScreen, located.ShowLoadingScreen);
    fill(m_services.StartMeasure, located.StartMeasure);
    fill(m_services.FormatTimer, located.FormatTimer);
    fill(m_services.ShowEventInformation, located.ShowEventInformation);
}

Runtime::DateTime GUIDailyScoreChallengeShopScreen::Now() const {
    return m_services.ServerNow ? m_services.ServerNow() : Runtime::DateTime::UtcNow();
}

bool GUIDailyScoreChallengeShopScreen::IsOpen() const {
    // Without the flag and without a season the shop counts as closed. The close time itself is
    // outside: with a close at 12:00:00 it is open at 11:59:59 and closed at 12:00:00.
    return m_alwaysOpenShopActive || (m_currentSeason && Now() < m_currentSeason->SeasonShopCloseTime);
}

void GUIDailyScoreChallengeShopScreen::Init(
    std::shared_ptr<DailyScoreChallengeBaseContext> baseContext, std::shared_ptr<IScoreTournamentController> controller,
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> eagleCoinsBarPresenter) {
    // Cast before baseContext is moved on and before any state changes, so a null context or one
    // of another kind throws with the screen as it was. The cast pointer shares ownership, which
    // keeps m_context valid after the move.
    auto context = std::dynamic_pointer_cast<DailyScoreChallengeShopInitContext>(baseContext);
    if (!context) throw Runtime::ArgumentException("The eagle shop screen needs a shop context.");
    ResolveServices();
    GUIDailyScoreChallengeScreenBase::Init(std::move(baseContext), std::move(controller),
                                           std::move(eagleCoinsBarPresenter));
    m_context = std::move(context);
    if (m_controller) m_currentSeason = m_controller->CurrentSeason();
    // Read once per Init. The opening, the timer and the exit sound all go by this stored value,
    // so a tweak change while the screen is up cannot make them disagree.
    m_alwaysOpenShopActive = m_services.AlwaysOpenShopActive ? m_services.AlwaysOpenShopActive() : false;
    m_shopPages.clear();

    auto lobby = std::make_shared<DailyScoreChallengeLobbyInitContext>();
    // Copied out of m_services so that the callback holds no pointer to this screen, which may be
    // gone when the lobby uses it.
    std::function<void()> showInformation = m_services.ShowEventInformation;
    lobby->InfoCallback = [showInformation] {
        if (showInformation) showInformation();
    };
    if (m_context->OverrideBackButton)
        m_context->OverrideBackButton(DailyScoreChallengeScreenType::GUIDailyScoreChallengeLobby, std::move(lobby));
    if (m_context->SetCustomOverlay) m_context->SetCustomOverlay(DailyScoreChallengeAnchor::BackButton);
    if (EagleCoinsBarPresenter) EagleCoinsBarPresenter->Show(true, GameObject());
    if (m_services.Events) m_services.Events->Send(Competitive::EnteredDailyScoreChallengeShopEventArgs{});

    std::vector<std::shared_ptr<DirurEzorItem>> items;
    // Without a shop or a list there are no items: InitShop then builds no pages but still runs to
    // its end.
    if (AQB::DirurEzor::DirurEzorItems all = m_services.Shop ? m_services.Shop->Items() : nullptr) {
        // Aliased into the shop's own list, so that a purchase counts on the shop's objects.
        for (DirurEzorItem& item : *all) items.emplace_back(all, &item);
    }
    StartCoroutine(InitShop(Engine::Ref<GUIDailyScoreChallengeShopScreen>(this), std::move(items)));
    SetupTimers();
}

Engine::Routine GUIDailyScoreChallengeShopScreen::InitShop(Engine::Ref<GUIDailyScoreChallengeShopScreen> self,
                                                           std::vector<std::shared_ptr<DirurEzorItem>> items) {
    // Tracked on the layer for the whole set-up and finished only after the pages, the opening and
    // the page indicator are done.
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (self->m_services.Coordinator && self->m_layer)
        self->m_services.Coordinator->TrackOperation(*self->m_layer, operation);

    std::vector<std::shared_ptr<DirurEzorItem>> kept;
    for (std::shared_ptr<DirurEzorItem>& item : items) {
        const bool costume = item->Reward && item->Reward->RewardType() == Rewards::RewardModels::RewardType::Costume;
        // Release matters for costumes alone; other rewards, and items without one, are kept.
        // Filtering comes before paging so that dropped items leave no gaps in the pages.
        if (costume && self->m_services.IsRewardReleased && !self->m_services.IsRewardReleased(item->Reward)) continue;
        kept.push_back(std::move(item));
    }
    const int32_t perPage = GUIDirurEzorPage::SupportedItemAmount;
    // Rounds up. With 4 to a page, 9 items give (9 + 3) / 4 = 3 pages, holding items 0 to 3, 4 to
    // 7 and 8; the min below ends the last range at the list's end. No items give 3 / 4 = 0 pages.
    const int32_t pageCount = (static_cast<int32_t>(kept.size()) + perPage - 1) / perPage;
    Engine::Widgets::Grid* grid = self->m_pageGrid.Get();
    for (int32_t page = 0; page < pageCount; ++page) {
        if (!self->m_pageTemplate || !grid) break;
        Engine::GameObject* copy = Engine::GameObject::Instantiate(self->m_pageTemplate.Get(), grid->Transform());
        copy->SetActive(true);
        auto* shopPage = copy->GetComponent<GUIDirurEzorPage>();
        if (!shopPage) continue;
        const auto first = kept.begin() + page * perPage;
        const auto last = kept.begin() + std::min<int32_t>((page + 1) * perPage, static_cast<int32_t>(kept.size()));
        shopPage->Init(self->m_layer, std::vector<std::shared_ptr<DirurEzorItem>>(first, last),
                       self->m_shopScrollView.Get(), self->m_services.ItemServices);
        self->m_shopPages.emplace_back(shopPage);
    }
    // Positions the grid once, after the last page was added, and yields before the grid is hidden
    // or shown.
    if (grid) grid->Reposition();
    co_yield nullptr;
    if (!self) co_return;

    // Hidden first and shown again only for an open shop, so a locked one keeps its pages built
    // but out of sight.
    if (grid) grid->GameObject()->SetActive(false);
    const bool open = self->IsOpen();
    if (open) {
        if (grid) grid->GameObject()->SetActive(true);
        const bool always = self->m_alwaysOpenShopActive;
        const bool useLonger = self->m_context && self->m_context->UseLongerOpening;
        std::shared_ptr<IEagleShopFetch> shop = self->m_services.Shop;
        // Picks the long unlock or the short opening. With the flag off, the unlock plays until
        // the shop has been viewed once, and UseLongerOpening has no effect. With it on, the
        // unlock plays on the day's first view or when the context asks for it. For example, flag
        // on, viewed today and UseLongerOpening false make all three terms false, so the short
        // opening plays.
        const bool unlock = (shop && !shop->ShopAlreadyViewed() && !always) || (useLonger && always) ||
                            (shop && !shop->ShopAlreadyViewedToday() && always);
        if (unlock) {
            // Comes after the choice above, which reads the viewed state, and before the wait, so
            // a player who leaves during the animation has still viewed the shop.
            if (shop) shop->MarkShopViewed();
            if (Engine::PlayTween* tween = self->m_animationPlayTween.Get()) {
                tween->SetTweenGroup(UnlockTweenGroup);
                tween->Play(true);
            }
            if (Engine::Animator* animator = self->m_shopAnimator.Get()) animator->Play("UnlockShop");
            if (self->m_services.PostSound) self->m_services.PostSound(OpenSound);
            // Waits in real time, so the time scale does not stretch it. Only the unlock holds
            // back the rest of the set-up; the short opening goes straight on.
            co_yield Engine::WaitForSecondsRealtime(self->m_introAnimationLength);
            if (!self) co_return;
        } else {
            if (Engine::PlayTween* tween = self->m_animationPlayTween.Get()) {
                tween->SetTweenGroup(OpenTweenGroup);
                tween->Play(true);
            }
            if (Engine::Animator* animator = self->m_shopAnimator.Get()) animator->Play("LockOpen");
        }
    }
    if (!self->m_alwaysOpenShopActive && self->m_currentSeason &&
        self->Now() > self->m_currentSeason->SeasonShopCloseTime && self->m_services.PostSound)
        self->m_services.PostSound(LockedPanelEnterSound);
    // Takes the number of pages really built, not pageCount, since a copy without a page component
    // is skipped above. Page 0 is the one selected.
    if (UI::Toolkit::GUIPageIndicator* indicator = self->m_pageIndicator.Get())
        indicator->Init(self->m_layer, static_cast<int32_t>(self->m_shopPages.size()), 0);
    self->m_setUp = true;
    operation->MarkAsFinished();
}

void GUIDailyScoreChallengeShopScreen::SetupTimers() {
    // An always open shop has nothing to count down to, so the label goes and no ticker starts.
    if (m_alwaysOpenShopActive) {
        if (m_shopOpeningTimerLabel) m_shopOpeningTimerLabel->GameObject()->SetActive(false);
        return;
    }
    // Set before the first update, because that update can already find the time run out and clear
    // the flag through StopTimer. The check after it then keeps the ticker from starting.
    m_timerRunning = true;
    UpdateTimeToShopOpening();
    if (m_timerRunning) m_timer = StartCoroutine(TickEverySecond(Engine::Ref<GUIDailyScoreChallengeShopScreen>(this)));
}

Engine::Routine GUIDailyScoreChallengeShopScreen::TickEverySecond(Engine::Ref<GUIDailyScoreChallengeShopScreen> self) {
    // StopTimer can be called from inside this loop, through UpdateTimeToShopOpening, and the
    // cleared flag is what ends it then. The second test after the wait covers a screen left
    // during that second.
    while (self && self->m_timerRunning) {
        co_yield Engine::WaitForSeconds(1.0f);
        if (!self || !self->m_timerRunning) co_return;
        self->UpdateTimeToShopOpening();
    }
}

void GUIDailyScoreChallengeShopScreen::UpdateTimeToShopOpening() {
    // Without a season the label and m_timeLeft stay as they are and CheckTimeLeft is not reached,
    // so the ticker goes on but does not leave the screen.
    if (!m_currentSeason) return;
    const Runtime::DateTime now = Now();
    const bool beforeClose = now < m_currentSeason->SeasonShopCloseTime;
    // Counts down to the close while the shop is open, then to the end of the grace period. With a
    // close at 12:00 and a grace end at 14:00, 11:30 shows half an hour under ClosesKey and 13:00
    // shows one hour under OpensKey. Past the grace end the span is negative.
    const Runtime::DateTime target =
        beforeClose ? m_currentSeason->SeasonShopCloseTime : m_currentSeason->GracePeriodEndTime;
    m_timeLeft = target - now;
    if (m_shopOpeningTimerLabel && m_services.FormatTimer)
        m_shopOpeningTimerLabel->SetText(m_services.FormatTimer(beforeClose ? ClosesKey : OpensKey,
                                                                UI::GUIHelper::GetDesignedStringForOffer(m_timeLeft)));
    CheckTimeLeft();
}

void GUIDailyScoreChallengeShopScreen::CheckTimeLeft() {
    // Less than a second counts as run out, negative spans included: 1.0 stays, 0.9 leaves. This
    // applies to the approaching close as well as to the end of the grace period.
    if (m_timeLeft.TotalSeconds() >= 1.0) return;
    // While a popup is open the next tick checks again.
    if (m_services.IsAnyPopupOpen && m_services.IsAnyPopupOpen()) return;
    StopTimer();
    if (m_alwaysOpenShopActive) return;
    LeaveForStartScreen();
}

void GUIDailyScoreChallengeShopScreen::LeaveForStartScreen() {
    // Keeps a second call from asking for another loading screen. The callback below captures the
    // event manager and the measure by value instead of this screen, which may be gone when it
    // runs.
    if (m_leaving) return;
    m_leaving = true;
    std::shared_ptr<GameStates::IEventManager> events = m_services.Events;
    std::function<void(const std::string&)> measure = m_services.StartMeasure;
    auto leave = [events, measure] {
        if (measure) measure(MeasureName);
        if (events) events->Send(::GameStateChangeEventArgs(::Code::System::GameState::StartScreen, nullptr));
    };
    if (m_services.ShowLoadingScreen) m_services.ShowLoadingScreen(std::move(leave));
    else leave();
}

// Can be called repeatedly: the timeout, Exit and OnDestroy all come here, and the handle is
// cleared after the stop so that it is not stopped twice.
void GUIDailyScoreChallengeShopScreen::StopTimer() {
    m_timerRunning = false;
    if (m_timer) StopCoroutine(m_timer);
    m_timer = {};
}

void GUIDailyScoreChallengeShopScreen::Exit() {
    // Stopped first, so that no later tick sends the player to the start screen while this screen
    // is on its way out.
    StopTimer();
    if (Engine::Animator* animator = m_shopAnimator.Get()) animator->SetTrigger("LockLeaves");
    if (EagleCoinsBarPresenter) EagleCoinsBarPresenter->Hide(true, GameObject());
    GUIDailyScoreChallengeScreenBase::Exit();
    if (!m_alwaysOpenShopActive && m_currentSeason && Now() > m_currentSeason->SeasonShopCloseTime &&
        m_services.PostSound)
        m_services.PostSound(LockedPanelExitSound);
}

void GUIDailyScoreChallengeShopScreen::OnDestroy() { StopTimer(); }

void GUIDailyScoreChallengeShopScreen::LockClickedAudioTrigger() {
    if (m_services.Events) m_services.Events->Send(DailyScoreChallengeShopAudioEventArgs("LockClick"));
}

// ---- shop button ----

GUIDailyScoreChallengeShopButton::Services GUIDailyScoreChallengeShopButton::Services::FromServiceLocator() {
    Services services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.Coordinator = LocatedCoordinator();
    // The shop is looked up at the press. A missing one answers false, which FetchShopAsync treats
    // like a failed fetch.
    services.FetchShopProducts = []() -> Runtime::Task<bool> {
        std::shared_ptr<IEagleShopFetch> shop = ::ServiceLocator<IEagleShopFetch>::Service();
        if (!shop) co_return false;
        const bool fetched = co_await shop->GrantUnclaimedAndFetchAsync();
        co_return fetched;
    };
    services.IsAnyPopupOpen = AnyPopupOpen;
    return services;
}

void GUIDailyScoreChallengeShopButton::ResolveServices() {
    Services located = Services::FromServiceLocator();
    if (!m_services.Events) m_services.Events = located.Events;
    if (!m_services.Coordinator) m_services.Coordinator = located.Coordinator;
    if (!m_services.FetchShopProducts) m_services.FetchShopProducts = located.FetchShopProducts;
    if (!m_services.IsAnyPopupOpen) m_services.IsAnyPopupOpen = located.IsAnyPopupOpen;
}

void GUIDailyScoreChallengeShopButton::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                                            SwitchScreenDelegate switchScreen) {
    ResolveServices();
    m_layer = std::move(layer);
    m_switchScreen = std::move(switchScreen);
    const Engine::Ref<GUIDailyScoreChallengeShopButton> self(this);
    if (m_shopButton) {
        UI::UIHelper::SetClickAsyncDelegate(m_layer, m_shopButton.Get(), [self]() -> Runtime::Task<void> {
            if (!self) co_return;
            co_await self->FetchShopAsync();
        });
    }
    // Registered after the bootcamp back button's, which has the key first.
    if (m_services.Events && !m_backKeyHandler) {
        m_backKeyHandler = m_services.Events->RegisterHandler<GameStates::AndroidBackButtonPressedEventArgs>(
            [self](const GameStates::AndroidBackButtonPressedEventArgs&) {
                if (self) self->OnBackKey();
            });
    }
}

void GUIDailyScoreChallengeShopButton::OnDestroy() {
    // Removal needs the event manager that registered the handler; ResolveServices keeps an Events
    // that is already set, so a repeated Init does not swap it.
    if (m_services.Events && m_backKeyHandler)
        m_services.Events->RemoveHandler<GameStates::AndroidBackButtonPressedEventArgs>(*m_backKeyHandler);
    m_backKeyHandler.reset();
}

Runtime::Task<void> GUIDailyScoreChallengeShopButton::FetchShopAsync() {
    if (!m_services.FetchShopProducts) co_return;
    const Engine::Ref<GUIDailyScoreChallengeShopButton> self(this);
    const bool fetched = co_await m_services.FetchShopProducts();
    // A failed fetch leaves the player on the current screen. The reference is tested before the
    // member is read, as the button can be destroyed during the request.
    if (!fetched || !self || !self->m_switchScreen) co_return;
    auto context = std::make_shared<DailyScoreChallengeShopInitContext>();
    // Entered this way, an always open shop plays the long unlock only on the day's first view.
    context->UseLongerOpening = false;
    self->m_switchScreen(DailyScoreChallengeScreenType::GUIDailyScoreChallengeShopScreen, std::move(context));
}

void GUIDailyScoreChallengeShopButton::OnBackKey() {
    // The key starts the same fetch as a press on the button, so it must pass its own checks
    // first: it is ignored while blocked, under an open popup, and when the coordinator does not
    // allow interaction on this layer. A missing coordinator or layer also ends it here, since the
    // fetch is tracked through both.
    if (BlockAndroidBackButton) return;
    if (m_services.IsAnyPopupOpen && m_services.IsAnyPopupOpen()) return;
    if (!m_services.Coordinator || !m_layer) return;
    if (!m_services.Coordinator->IsInteractionAllowed(m_layer.get())) return;
    const Engine::Ref<GUIDailyScoreChallengeShopButton> self(this);
    std::shared_ptr<UI::UIInteractionLayer> layer = m_layer;
    auto fetch = [self]() -> Runtime::Task<void> {
        if (!self) co_return;
        co_await self->FetchShopAsync();
    };
    Runtime::Forget(m_services.Coordinator->TrackOperationAsync(layer, fetch()));
}

// Registers the screen, button, page, tile and confirmation popup under their names. A name that
// changes here has to change wherever the component is asked for by name.
void RegisterDailyScoreChallengeShopSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<GUIDailyScoreChallengeShopScreen>("GUIDailyScoreChallengeShopScreen");
    ComponentRegistry::Register<GUIDailyScoreChallengeShopButton>("GUIDailyScoreChallengeShopButton");
    ComponentRegistry::Register<GUIDirurEzorPage>("GUIDirurEzorPage");
    ComponentRegistry::Register<GUIDirurEzorItem>("GUIDirurEzorItem");
    ComponentRegistry::Register<GUIDirurEzorConfirmationPopup>("GUIDirurEzorConfirmationPopup");
}

}  // namespace Brask::Tezra::ScoreTournament
