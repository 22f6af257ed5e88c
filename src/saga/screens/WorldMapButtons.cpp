/*
 * Drives two buttons: one launches the saga map, the other sends the game back to the start
 * screen. Both fill their services from the service locator on Init unless SetServices was called
 * before, and both carry a notification badge. The map button also picks its layout from the saga
 * map info provider and refreshes its badge on a ticker, which OnDestroy has to stop.
 */
#include "saga/screens/WorldMapButtons.h"

#include <string>
#include <utility>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/tick/RoutineTimeTicker.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/states/GameStateBase.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/text/Format.h"
#include "saga/map/WorldMapLauncher.h"
#include "saga/catalogue/SagaProgression.h"
#include "saga/ports/progression/InfiniteHeartIcon.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kWorldMapButtonsLogTag = "[WorldMapButtons] ";

// A badge of `type` over `view`, its resolver from the badge layer's factory of that type; null
// while the badge layer is not there.
std::shared_ptr<UI::INotificationBadgePresenter> CreateBadgePresenter(const WorldMapButtonServices& services,
                                                                      UI::NotificationBadgeType type,
                                                                      UI::NotificationBadgeView* view) {
    // The view, the resolver provider and the tracker are required. The animation coordinator is
    // not tested and is passed on even when null.
    if (view == nullptr || !services.BadgeResolvers || !services.BadgeTracker) return nullptr;
    std::shared_ptr<UI::IBadgeResolverFactory> factory = services.BadgeResolvers->GetResolverFactory(type);
    // A type without a factory still gets a badge presenter, but with a null resolver.
    std::shared_ptr<UI::INotificationBadgeResolver> resolver =
        factory ? factory->Create(*services.BadgeResolvers) : nullptr;
    return UI::NotificationBadgePresenter::Create(type, view, std::move(resolver), services.BadgeTracker,
                                                  services.BadgeAnimations);
}

void WorldMapButtonsSetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// Fills in just the empty members of a copy, so a caller can supply some services and leave the
// rest to the locator. A member can still be null afterwards, which is why users of the result
// test it.
WorldMapButtonServices WorldMapButtonServices::Resolved() const {
    WorldMapButtonServices s = *this;
    if (!s.TweakData) {
        // Fetched once here, so the button keeps this tweak data even if the provider later
        // returns another object.
        if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) s.TweakData = gameData->TweakData();
    }
    if (!s.Localization) s.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!s.BadgeResolvers) s.BadgeResolvers = ::ServiceLocator<UI::IBadgeResolverFactoryProvider>::Service();
    if (!s.BadgeTracker) s.BadgeTracker = ::ServiceLocator<UI::INotificationBadgeVisibilityTracker>::Service();
    if (!s.BadgeAnimations) {
        s.BadgeAnimations = ::ServiceLocator<UI::INotificationBadgeAnimationCoordinator>::Service();
    }
    if (!s.InfiniteHeartIcons)
        s.InfiniteHeartIcons = ::ServiceLocator<Progression::IInfiniteHeartIconFactory>::Service();
    if (!s.Performance) s.Performance = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service();
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    return s;
}

// --- GUIWorldMapButton ---

GUIWorldMapButton::GUIWorldMapButton() = default;

GUIWorldMapButton::~GUIWorldMapButton() = default;

// The flag keeps Init from replacing these services with a set taken wholly from the locator.
void GUIWorldMapButton::SetServices(WorldMapButtonServices services) {
    m_services = services.Resolved();
    m_servicesSet = true;
}

void GUIWorldMapButton::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                             std::shared_ptr<IWorldMapLauncher> worldMapLauncher,
                             std::shared_ptr<ISagaMapInfoProvider> sagaMapInfoProvider) {
    if (!m_servicesSet) SetServices({});
    if (UI::GUI::Button* button = m_worldMapButton.Get()) {
        button->SetClickDelegate(std::move(layer), [this] { return OnWorldMapButtonPressed(); });
    }
    m_worldMapLauncher = std::move(worldMapLauncher);
    m_sagaMapInfoProvider = std::move(sagaMapInfoProvider);
    // Has to run before RefreshLayout, whose hidden layout reads the level number and type. With
    // the map visible those are not read, so the refresh is skipped.
    if (m_sagaMapInfoProvider && m_sagaMapInfoProvider->HideSagaMap()) m_sagaMapInfoProvider->RefreshLevelInfo();
    RefreshLayout();
    CreateBadgeUpdater();
    // Without tweak data this is false and the normal button shows. One of the two variants is
    // switched on and the other off.
    const bool labels = m_services.TweakData && m_services.TweakData->ShowLabelsOnStartScreenButtons;
    WorldMapButtonsSetActive(m_labelButton, labels);
    WorldMapButtonsSetActive(m_normalButton, !labels);
    InitializeInfiniteHeartsIcon();
}

// With the map visible, just the two containers are switched. The level label, pods and pickup
// belong to the hidden layout and are left as they are.
void GUIWorldMapButton::RefreshLayout() {
    const bool hidden = m_sagaMapInfoProvider && m_sagaMapInfoProvider->HideSagaMap();
    WorldMapButtonsSetActive(m_sagaMapContainer, !hidden);
    WorldMapButtonsSetActive(m_sagaMapKilledContainer, hidden);
    // Past this line the provider is known to exist, since hidden can be true only with one.
    if (!hidden) return;
    for (const auto& toggled : m_activeToggle) WorldMapButtonsSetActive(toggled, false);
    // At the end of the map there is no next level to describe, so the label, pods and pickup are
    // cleared and the coming-soon object takes their place.
    if (m_sagaMapInfoProvider->IsAtEndOfWorldMap()) {
        if (Engine::Widgets::Label* label = m_levelLabel.Get()) label->SetText("");
        WorldMapButtonsSetActive(m_comingSoonObject, true);
        for (const auto& pod : m_levelPods) WorldMapButtonsSetActive(pod, false);
        WorldMapButtonsSetActive(m_pickupContainer, false);
        return;
    }
    if (Engine::Widgets::Label* label = m_levelLabel.Get()) {
        label->SetText(std::to_string(m_sagaMapInfoProvider->LastUnlockedLevelNumber()));
    }
    const auto type = static_cast<size_t>(m_sagaMapInfoProvider->LastUnlockedLevelType());
    // The level type's number is the pod's index: type 2 lights the third pod and turns the others
    // off. A type beyond the list lights none.
    for (size_t i = 0; i < m_levelPods.size(); ++i) WorldMapButtonsSetActive(m_levelPods[i], i == type);
    WorldMapButtonsSetActive(m_comingSoonObject, false);
    VisualizePickup();
}

void GUIWorldMapButton::VisualizePickup() {
    std::optional<NextPickup> next = m_sagaMapInfoProvider ? m_sagaMapInfoProvider->TryGetNextPickup() : std::nullopt;
    // A pickup past the last playable level is not announced: one on level 120 is hidden while
    // level 100 is the last playable, but one on level 100 itself is shown.
    if (!next || next->LevelNumber > m_sagaMapInfoProvider->LastPlayableLevel()) {
        WorldMapButtonsSetActive(m_pickupContainer, false);
        return;
    }
    // Cards and guest bird keys share the key icon; the other pickup types show the chest.
    const bool key = next->Pickup.Type == Levels::LevelPickupType::Card ||
                     next->Pickup.Type == Levels::LevelPickupType::GuestBirdKey;
    WorldMapButtonsSetActive(m_pickupIconKey, key);
    WorldMapButtonsSetActive(m_pickupIconChest, !key);
    Engine::Widgets::Label* text = m_pickupText.Get();
    if (text == nullptr) return;
    const auto& localization = m_services.Localization;
    // A pickup on the last unlocked level has a fixed text. With level 42 unlocked and the pickup
    // on 45, the other text is used with 45 filled in. Without localization the bare key is shown,
    // with no number.
    if (next->LevelNumber == m_sagaMapInfoProvider->LastUnlockedLevelNumber()) {
        text->SetText(localization ? localization->Get(PickupOnLastUnlockedKey) : PickupOnLastUnlockedKey);
    } else {
        text->SetText(localization ? localization->Format(PickupAheadKey, {next->LevelNumber})
                                   : std::string(PickupAheadKey));
    }
}

void GUIWorldMapButton::CreateBadgeUpdater() {
    m_badgePresenter =
        CreateBadgePresenter(m_services, UI::NotificationBadgeType::EnterSagaMap, m_notificationBadge.Get());
    if (!m_badgePresenter) return;
    m_badgeTicker = std::make_unique<Commons::Tick::RoutineTimeTicker>();
    // The tick holds the presenter weakly, so the subscription neither keeps the badge alive nor
    // calls into one that has been released.
    std::weak_ptr<UI::INotificationBadgePresenter> presenter = m_badgePresenter;
    m_badgeTickConnection = m_badgeTicker->OnTick().Subscribe([presenter] {
        if (auto badge = presenter.lock()) badge->UpdateVisibility();
    });
    // Started after the subscription is in place, so that no tick is missed.
    m_badgeTicker->StartTick(BadgeUpdatePeriod);
}

// The icon is optional: without the factory or the scene object no presenter is made, and
// OnDestroy allows for that.
void GUIWorldMapButton::InitializeInfiniteHeartsIcon() {
    if (!m_services.InfiniteHeartIcons || !m_infiniteHeartIcon) return;
    m_infiniteHeartIconPresenter = m_services.InfiniteHeartIcons->CreatePresenter(m_infiniteHeartIcon.Get());
    if (m_infiniteHeartIconPresenter) m_infiniteHeartIconPresenter->Initialize();
}

std::shared_ptr<UI::UIOperation> GUIWorldMapButton::OnWorldMapButtonPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (m_worldMapLauncher) {
        // The launcher receives the same operation that is returned to the button, so the end of
        // the launch can be reported through it.
        m_worldMapLauncher->Launch(operation);
    } else {
        Engine::Debug::LogError(std::string(kWorldMapButtonsLogTag) + "The map button has no launcher.");
        // With no launcher to pass it to, the operation is finished here; otherwise the caller
        // would wait on it forever.
        operation->MarkAsFinished();
    }
    return operation;
}

// Acts like a press of the button, but nobody waits on the operation, so it is dropped.
void GUIWorldMapButton::HandleSagaAnnouncementClick() { OnWorldMapButtonPressed(); }

// The connection is cut before the ticker stops, so no further tick reaches the badge. The null
// checks cover a button that was never initialised or has no badge.
void GUIWorldMapButton::OnDestroy() {
    m_badgeTickConnection.Disconnect();
    if (m_badgeTicker) m_badgeTicker->StopTick();
    if (m_infiniteHeartIconPresenter) m_infiniteHeartIconPresenter->TearDown();
}

// --- GUIStartScreenButton ---

void GUIStartScreenButton::SetServices(WorldMapButtonServices services) {
    m_services = services.Resolved();
    m_servicesSet = true;
}

void GUIStartScreenButton::Init(std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (!m_servicesSet) SetServices({});
    if (UI::GUI::Button* button = m_startScreenButton.Get()) {
        button->SetClickDelegate(std::move(layer), [this] { return OnWorldMapButtonPressed(); });
    }
    UpdateBadgeVisibility();
}

// Builds a new presenter on each call and drops the earlier one. There is no ticker here, unlike
// on the map button, so the badge is updated just when this is called.
void GUIStartScreenButton::UpdateBadgeVisibility() {
    m_badgePresenter =
        CreateBadgePresenter(m_services, UI::NotificationBadgeType::BackToStartScreen, m_notificationBadge.Get());
    if (m_badgePresenter) m_badgePresenter->UpdateVisibility(true);
}

std::shared_ptr<UI::UIOperation> GUIStartScreenButton::OnWorldMapButtonPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // Started before the state change is sent, so the measured span covers the whole switch.
    if (m_services.Performance) m_services.Performance->StartMeasure(MeasureName);
    // Finished before the event goes out, so the press is already complete when handlers begin to
    // change the state. Without an event manager the press still completes but changes nothing.
    operation->MarkAsFinished();
    if (m_services.Events) {
        m_services.Events->Send(GameStateChangeEventArgs(Code::System::GameState::StartScreen, nullptr));
    }
    return operation;
}

}  // namespace Brask::Tezra::Saga
