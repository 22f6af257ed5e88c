#include "saga/quests/SagaMapBadges.h"

#include <algorithm>
#include <any>
#include <utility>

#include "player/config/FeatureConfigurationRecords.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Saga::NotificationBadge {

namespace {

using UI::NotificationBadgeType;

bool SagaMapBadgesContains(const std::vector<NotificationBadgeType>& types, NotificationBadgeType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

std::vector<NotificationBadgeType> StartScreenTypesWithout(const std::vector<NotificationBadgeType>& left) {
    std::vector<NotificationBadgeType> types;
    for (NotificationBadgeType type : UI::StartScreenNotificationBadgeTypes()) {
        if (!SagaMapBadgesContains(left, type)) types.push_back(type);
    }
    return types;
}

class FixedStateFactory final : public UI::IBadgeResolverFactory {
public:
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider&) override {
        return std::make_shared<UI::StaticStateBadgeResolver>(false);
    }
};

std::shared_ptr<UI::INotificationBadgeResolver> CreateFrom(std::shared_ptr<UI::IBadgeResolverFactory> factory,
                                                           UI::IBadgeResolverFactoryProvider& provider) {
    return factory ? factory->Create(provider) : nullptr;
}

}  // namespace

EnterSagaMapBadgeResolverFactory::EnterSagaMapBadgeResolverFactory(
    std::shared_ptr<UI::IReadOnlyNotificationBadgeVisibilityTracker> visibilityTracker)
    : m_visibilityTracker(std::move(visibilityTracker)) {
    if (!m_visibilityTracker) throw Runtime::ArgumentNullException("visibilityTracker");
}

std::vector<NotificationBadgeType> EnterSagaMapBadgeResolverFactory::GetExcludedBadgeTypes() {
    return {NotificationBadgeType::EnterSagaMap};
}

std::vector<NotificationBadgeType> EnterSagaMapBadgeResolverFactory::GetTargetedBadgeTypes() {
    return StartScreenTypesWithout(GetExcludedBadgeTypes());
}

std::shared_ptr<UI::INotificationBadgeResolver> EnterSagaMapBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider&) {
    return std::make_shared<UI::RequiredVisibilityBadgeResolver>(GetTargetedBadgeTypes(), false, m_visibilityTracker);
}

PlaySagaMapBadgeResolverFactory::PlaySagaMapBadgeResolverFactory(
    std::shared_ptr<Events::BossSwapPorts::IRunningEventFetcher> events)
    : m_events(std::move(events)) {}

std::vector<NotificationBadgeType> PlaySagaMapBadgeResolverFactory::GetExcludedBadgeTypes() {
    return {NotificationBadgeType::EnterSagaMap, NotificationBadgeType::GemShopButton};
}

std::vector<NotificationBadgeType> PlaySagaMapBadgeResolverFactory::GetBadgeTypesWithData() {
    return {NotificationBadgeType::SpecialEvents, NotificationBadgeType::DailyDeals};
}

std::vector<NotificationBadgeType> PlaySagaMapBadgeResolverFactory::GetTargetedBadgeTypes() {
    std::vector<NotificationBadgeType> left = GetExcludedBadgeTypes();
    for (NotificationBadgeType type : GetBadgeTypesWithData()) left.push_back(type);
    return StartScreenTypesWithout(left);
}

std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> PlaySagaMapBadgeResolverFactory::CreateEventBadgeResolvers(
    UI::IBadgeResolverFactoryProvider& provider) {
    std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> resolvers;
    if (!m_events) return resolvers;
    for (const Events::BossSwapPorts::LiveEventPtr& event : m_events->GetRunningEvents()) {
        resolvers.push_back(
            CreateFrom(provider.GetResolverFactory(NotificationBadgeType::SpecialEvents, std::any(event)), provider));
    }
    return resolvers;
}

std::shared_ptr<UI::INotificationBadgeResolver> PlaySagaMapBadgeResolverFactory::CreateDailyDealBadgeResolver(
    UI::IBadgeResolverFactoryProvider& provider) {
    return CreateFrom(
        provider.GetResolverFactory(NotificationBadgeType::DailyDeals, std::any(DailyDealBadgeResolverData{})),
        provider);
}

std::shared_ptr<UI::INotificationBadgeResolver> PlaySagaMapBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider& provider) {
    std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> resolvers;
    for (NotificationBadgeType type : GetTargetedBadgeTypes()) {
        resolvers.push_back(CreateFrom(provider.GetResolverFactory(type), provider));
    }
    for (auto& resolver : CreateEventBadgeResolvers(provider)) resolvers.push_back(std::move(resolver));
    resolvers.push_back(CreateDailyDealBadgeResolver(provider));
    return std::make_shared<UI::AllAggregationBadgeResolver>(std::move(resolvers), false);
}

SagaBadgeResolverFactories::SagaBadgeResolverFactories(
    std::shared_ptr<UI::IReadOnlyNotificationBadgeVisibilityTracker> visibilityTracker,
    std::shared_ptr<Events::BossSwapPorts::IRunningEventFetcher> events)
    : m_visibilityTracker(std::move(visibilityTracker)), m_events(std::move(events)) {}

std::shared_ptr<UI::IBadgeResolverFactory> SagaBadgeResolverFactories::GetResolverFactory(
    NotificationBadgeType type, const Player::NotificationBadgeConfiguration& configuration,
    const Player::PlayerProgress& progress) const {
    if (type != NotificationBadgeType::EnterSagaMap && type != NotificationBadgeType::PlaySagaMap) return nullptr;
    bool off = SagaMapBadgesContains(configuration.DisabledNotifications, type);
    for (const Player::NotificationBadgeSagaProgressionCriteria& criteria : configuration.SagaProgressionCriteria) {
        if (criteria.NotificationBadgeType == type && !criteria.IsSatisfied(progress)) off = true;
    }
    if (off) return std::make_shared<FixedStateFactory>();
    if (type == NotificationBadgeType::EnterSagaMap) {
        return std::make_shared<EnterSagaMapBadgeResolverFactory>(m_visibilityTracker);
    }
    return std::make_shared<PlaySagaMapBadgeResolverFactory>(m_events);
}

}  // namespace Brask::Tezra::Saga::NotificationBadge
