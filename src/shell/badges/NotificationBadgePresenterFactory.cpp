/*
 * Builds the badge presenter behind a button view, along with the helpers that keep it up to date.
 * CreatePresenter collects services from the service locator, lets the resolver factory turn kind
 * and data into a single resolver, and hides the new presenter before returning it. The resolver
 * factory reaches the kind's own factory through a provider and may combine the result with the
 * start screen's resolver. Afterwards the updater can refresh a presenter on ticks, and the
 * tracker helper starts a tracker over a list of kinds.
 */
#include "shell/badges/NotificationBadgePresenterFactory.h"

#include <utility>

#include "bootstrap/commons/tick/ITicker.h"
#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Exception.h"
#include "shell/badges/BadgeResolverFactoryProvider.h"
#include "shell/badges/NotificationBadgeCriteria.h"

namespace Brask::Tezra::UI::NotificationBadge {

// m_provider stays null with this constructor, which is what makes Provider() build one from the
// game data.
NotificationBadgeResolverFactory::NotificationBadgeResolverFactory(
    NotificationBadgeType notificationBadgeType, std::shared_ptr<Player::IGameMasterDataProvider> gameDataProvider,
    Tezra::StartScreen::NotificationBadge::StartScreenBadgeResolverFactory startScreenBadgeResolverFactory)
    : m_notificationBadgeType(notificationBadgeType),
      m_gameDataProvider(std::move(gameDataProvider)),
      m_startScreenBadgeResolverFactory(std::move(startScreenBadgeResolverFactory)) {}

// m_gameDataProvider stays null here and is not read, because Provider() returns the given
// provider first.
NotificationBadgeResolverFactory::NotificationBadgeResolverFactory(
    NotificationBadgeType notificationBadgeType, std::shared_ptr<IBadgeResolverFactoryProvider> provider,
    Tezra::StartScreen::NotificationBadge::StartScreenBadgeResolverFactory startScreenBadgeResolverFactory)
    : m_notificationBadgeType(notificationBadgeType),
      m_provider(std::move(provider)),
      m_startScreenBadgeResolverFactory(std::move(startScreenBadgeResolverFactory)) {}

// Two sources of game data meet here: the disabled kinds come from the argument, while the
// criteria controller looks up its own game data and player data in the service locator. Passing
// another provider therefore does not change the criteria, and the call can also throw because the
// locator lacks player data.
std::shared_ptr<IBadgeResolverFactoryProvider> CreateBadgeResolverFactoryProvider(
    std::shared_ptr<Player::IGameMasterDataProvider> gameDataProvider) {
    if (!gameDataProvider) throw Runtime::InvalidOperationException("The badge resolvers need the game data");
    auto evaluator = std::make_shared<StaticStateResolverUsageEvaluator>(
        std::make_shared<Player::ConfigurationDataProvider<Player::NotificationBadgeConfiguration>>(
            std::move(gameDataProvider)),
        NotificationBadgeCriteriaControllerFactory::Create());
    return std::make_shared<BadgeResolverFactoryProvider>(std::move(evaluator));
}

std::shared_ptr<IBadgeResolverFactoryProvider> NotificationBadgeResolverFactory::Provider() {
    if (m_provider) return m_provider;
    return CreateBadgeResolverFactoryProvider(m_gameDataProvider);
}

std::shared_ptr<INotificationBadgeResolver> NotificationBadgeResolverFactory::Create(const std::any& data) {
    // Kept in a local for the whole call: a provider freshly made by Provider() is not stored in a
    // member, and the kind's factory receives it by reference below.
    std::shared_ptr<IBadgeResolverFactoryProvider> provider = Provider();
    // The overload matters, since the provider raises ArgumentOutOfRangeException for a kind
    // without a factory for the one asked. An empty std::any must therefore not be passed on as if
    // it were data.
    std::shared_ptr<IBadgeResolverFactory> factory = data.has_value()
                                                         ? provider->GetResolverFactory(m_notificationBadgeType, data)
                                                         : provider->GetResolverFactory(m_notificationBadgeType);
    std::shared_ptr<INotificationBadgeResolver> resolver = factory->Create(*provider);
    // A kind whose factory answers no resolver shows no badge.
    if (!resolver) resolver = std::make_shared<StaticStateBadgeResolver>(false);
    // Kinds outside the start screen leave with their own resolver. StartScreenBirdCard does count
    // as a start-screen kind, but the second test lets it out too, so the start screen's condition
    // is not applied to it.
    if (!IsStartScreenNotificationBadge(m_notificationBadgeType) ||
        m_notificationBadgeType == NotificationBadgeType::StartScreenBirdCard) {
        return resolver;
    }
    // The fixed hidden resolver from above is combined as well, so a start-screen kind whose
    // factory answered null still reaches the aggregation with two resolvers, the start screen's
    // first and its own second.
    return std::make_shared<AllAggregationBadgeResolver>(
        std::vector<std::shared_ptr<INotificationBadgeResolver>>{m_startScreenBadgeResolverFactory.Create(),
                                                                 std::move(resolver)},
        true);
}

// The view is held as a plain pointer and handed to the presenter as one, so this class does not
// keep it alive; the caller has to.
NotificationBadgePresenterFactory::NotificationBadgePresenterFactory(NotificationBadgeType notificationBadgeType,
                                                                     INotificationBadgeView* notificationBadgeView)
    : m_notificationBadgeType(notificationBadgeType), m_notificationBadgeView(notificationBadgeView) {}

std::shared_ptr<INotificationBadgePresenter> NotificationBadgePresenterFactory::CreatePresenter(const std::any& data) {
    auto flags = ::ServiceLocator<Commons::Repositories::IRepository<bool>>::Service();
    // The flags are captured by value, so the lambda keeps its own share of them after this
    // function returns. The condition itself is created only when the lambda is called.
    Tezra::StartScreen::NotificationBadge::StartScreenBadgeResolverFactory startScreen(
        [flags] { return BuildYourDeck::BuildYourDeckConditionFactory::CreateFtueCondition(flags); });
    NotificationBadgeResolverFactory resolvers(
        m_notificationBadgeType, ::ServiceLocator<Player::IGameMasterDataProvider>::Service(), std::move(startScreen));
    // resolvers.Create runs while the arguments are evaluated, so missing game data or a kind
    // without a fitting factory throws before a presenter exists.
    std::shared_ptr<NotificationBadgePresenter> presenter =
        NotificationBadgePresenter::Create(m_notificationBadgeType, m_notificationBadgeView, resolvers.Create(data),
                                           ::ServiceLocator<INotificationBadgeVisibilityTracker>::Service(),
                                           ::ServiceLocator<INotificationBadgeAnimationCoordinator>::Service());
    presenter->HideNotification();
    return presenter;
}

std::shared_ptr<INotificationBadgePresenter> NotificationBadgePresenters::CreatePresenter(NotificationBadgeType type,
                                                                                          INotificationBadgeView* view,
                                                                                          std::any data) {
    return NotificationBadgePresenterFactory(type, view).CreatePresenter(data);
}

// Both pointers are checked once here, which lets StartUpdate and StopUpdate use them without a
// test.
NotificationBadgePresenterUpdater::NotificationBadgePresenterUpdater(
    std::shared_ptr<INotificationBadgePresenter> badgePresenter, std::shared_ptr<Commons::Tick::ITimeTicker> timeTicker)
    : m_badgePresenter(std::move(badgePresenter)), m_timeTicker(std::move(timeTicker)) {
    if (!m_badgePresenter) throw Runtime::ArgumentNullException("badgePresenter");
    if (!m_timeTicker) throw Runtime::ArgumentNullException("timeTicker");
}

void NotificationBadgePresenterUpdater::StartUpdate(float updateTimeInSeconds) {
    // The tick handler holds the presenter weakly, so the subscription does not prolong its life;
    // a tick that arrives after the last owner has gone does nothing.
    std::weak_ptr<INotificationBadgePresenter> presenter = m_badgePresenter;
    m_tick = m_timeTicker->OnTick().Subscribe([presenter] {
        if (auto held = presenter.lock()) held->UpdateVisibility(true);
    });
    // The ticker starts only after the handler is subscribed, so the first tick already finds it
    // in place.
    m_timeTicker->StartTick(updateTimeInSeconds);
}

// Only the ticker is stopped; m_tick is left as it is until the next StartUpdate assigns it or the
// updater is destroyed.
void NotificationBadgePresenterUpdater::StopUpdate() { m_timeTicker->StopTick(); }

NotificationBadgeVisibilityEventTrackerFactory::NotificationBadgeVisibilityEventTrackerFactory(
    std::vector<NotificationBadgeType> targetNotificationBadgeTypes,
    std::shared_ptr<INotificationBadgePresenter> notificationBadgePresenter)
    : m_targetNotificationBadgeTypes(std::move(targetNotificationBadgeTypes)),
      m_notificationBadgePresenter(std::move(notificationBadgePresenter)) {}

// The members are passed without being moved, so a further Create builds another tracker over the
// same kinds and presenter. The visibility tracker is looked up again each time.
std::shared_ptr<NotificationBadgeVisibilityEventTracker> NotificationBadgeVisibilityEventTrackerFactory::Create() {
    return std::make_shared<NotificationBadgeVisibilityEventTracker>(
        m_targetNotificationBadgeTypes, m_notificationBadgePresenter,
        ::ServiceLocator<INotificationBadgeVisibilityTracker>::Service());
}

std::shared_ptr<NotificationBadgeVisibilityEventTracker> StartScreenNotificationBadgeHelper::TrackVisibility(
    std::shared_ptr<INotificationBadgePresenter> presenter, std::vector<NotificationBadgeType> types) {
    // The tracker factory is a temporary that ends with this statement, so the returned pointer is
    // the one the caller must hold on to.
    auto tracker = NotificationBadgeVisibilityEventTrackerFactory(std::move(types), std::move(presenter)).Create();
    tracker->Track();
    return tracker;
}

}  // namespace Brask::Tezra::UI::NotificationBadge
