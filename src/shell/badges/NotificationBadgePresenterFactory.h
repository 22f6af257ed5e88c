#pragma once
// How a button view gets its badge: a presenter of the badge kind over the view, whose resolver is
// the kind's feature resolver (or the fixed "hidden" one the static-state rule picks), combined for
// start-screen kinds with the start screen's first-time condition. Also the periodic refresh of a
// presenter and the tracker that refreshes it when other kinds change visibility.
//
// Factories are built per presenter and not kept. Main thread only.

#include <any>
#include <memory>
#include <tuple>
#include <vector>

#include "game/deck/ports/shell/BadgePresenters.h"
#include "runtime/Event.h"
#include "shell/start_screen/StartScreenBadgeResolver.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Player {
class IGameMasterDataProvider;
}
namespace Brask::Tezra::Commons::Tick {
class ITimeTicker;
}

namespace Brask::Tezra::UI::NotificationBadge {

// The badge layer's provider over the game data's badge configuration and the badge criteria;
// InvalidOperationException without game data.
std::shared_ptr<IBadgeResolverFactoryProvider> CreateBadgeResolverFactoryProvider(
    std::shared_ptr<Player::IGameMasterDataProvider> gameDataProvider);

class NotificationBadgeResolverFactory final {
public:
    // The badge-layer provider is made afresh for each Create, over the game data's badge
    // configuration and the criteria of the moment.
    NotificationBadgeResolverFactory(
        NotificationBadgeType notificationBadgeType, std::shared_ptr<Player::IGameMasterDataProvider> gameDataProvider,
        Tezra::StartScreen::NotificationBadge::StartScreenBadgeResolverFactory startScreenBadgeResolverFactory);
    // Over a given provider instead.
    NotificationBadgeResolverFactory(
        NotificationBadgeType notificationBadgeType, std::shared_ptr<IBadgeResolverFactoryProvider> provider,
        Tezra::StartScreen::NotificationBadge::StartScreenBadgeResolverFactory startScreenBadgeResolverFactory);

    // An empty `data` asks the kind's factory without data.
    std::shared_ptr<INotificationBadgeResolver> Create(const std::any& data);

private:
    std::shared_ptr<IBadgeResolverFactoryProvider> Provider();

    NotificationBadgeType m_notificationBadgeType;
    std::shared_ptr<Player::IGameMasterDataProvider> m_gameDataProvider;
    std::shared_ptr<IBadgeResolverFactoryProvider> m_provider;
    Tezra::StartScreen::NotificationBadge::StartScreenBadgeResolverFactory m_startScreenBadgeResolverFactory;
};

class NotificationBadgePresenterFactory final {
public:
    NotificationBadgePresenterFactory(NotificationBadgeType notificationBadgeType,
                                      INotificationBadgeView* notificationBadgeView);
    // Over the service locator's game data, director flags, visibility tracker and badge animation
    // coordinator; the badge starts hidden, and the caller asks the presenter to update when ready.
    std::shared_ptr<INotificationBadgePresenter> CreatePresenter(const std::any& data);

private:
    NotificationBadgeType m_notificationBadgeType;
    INotificationBadgeView* m_notificationBadgeView;
};

// The badge layer as the run and deck screens reach it.
class NotificationBadgePresenters final : public Tezra::StartScreen::INotificationBadgePresenterFactory {
public:
    using Interfaces = std::tuple<Tezra::StartScreen::INotificationBadgePresenterFactory>;
    std::shared_ptr<INotificationBadgePresenter> CreatePresenter(NotificationBadgeType type,
                                                                 INotificationBadgeView* view, std::any data) override;
};

class NotificationBadgePresenterUpdater final {
public:
    NotificationBadgePresenterUpdater(std::shared_ptr<INotificationBadgePresenter> badgePresenter,
                                      std::shared_ptr<Commons::Tick::ITimeTicker> timeTicker);
    // Each tick refreshes the presenter and records its state in the visibility tracker.
    void StartUpdate(float updateTimeInSeconds);
    void StopUpdate();

private:
    std::shared_ptr<INotificationBadgePresenter> m_badgePresenter;
    std::shared_ptr<Commons::Tick::ITimeTicker> m_timeTicker;
    Runtime::Connection m_tick;
};

class NotificationBadgeVisibilityEventTrackerFactory final {
public:
    NotificationBadgeVisibilityEventTrackerFactory(
        std::vector<NotificationBadgeType> targetNotificationBadgeTypes,
        std::shared_ptr<INotificationBadgePresenter> notificationBadgePresenter);
    // Over the service locator's visibility tracker.
    std::shared_ptr<NotificationBadgeVisibilityEventTracker> Create();

private:
    std::vector<NotificationBadgeType> m_targetNotificationBadgeTypes;
    std::shared_ptr<INotificationBadgePresenter> m_notificationBadgePresenter;
};

struct StartScreenNotificationBadgeHelper {
    // The started tracker, for the caller to stop; without types it follows StartScreenBirdCard.
    static std::shared_ptr<NotificationBadgeVisibilityEventTracker> TrackVisibility(
        std::shared_ptr<INotificationBadgePresenter> presenter,
        std::vector<NotificationBadgeType> types = {NotificationBadgeType::StartScreenBirdCard});
};

}  // namespace Brask::Tezra::UI::NotificationBadge
