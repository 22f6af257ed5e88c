/*
 * Works out which start-screen badge kinds hold back each of the two saga badges and builds a
 * resolver over them. Both factories get their list by subtracting from
 * StartScreenNotificationBadgeTypes, so a kind added there is targeted here without a change. One
 * hands its list to a single resolver with the visibility tracker; the other asks the provider for
 * each kind's own resolver and aggregates the answers.
 */
#include "saga/quests/SagaMapBadges.h"

#include <algorithm>
#include <any>
#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Saga::NotificationBadge {

namespace {

using UI::NotificationBadgeType;

bool SagaMapBadgesContains(const std::vector<NotificationBadgeType>& types, NotificationBadgeType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Keeps the order of the start-screen list: kinds A, B, C with B left out give A, C. A left-out
// kind that is not in that list has no effect.
std::vector<NotificationBadgeType> StartScreenTypesWithout(const std::vector<NotificationBadgeType>& left) {
    std::vector<NotificationBadgeType> types;
    for (NotificationBadgeType type : UI::StartScreenNotificationBadgeTypes()) {
        if (!SagaMapBadgesContains(left, type)) types.push_back(type);
    }
    return types;
}

// A kind without a factory gives a null resolver, and the callers add it to their lists unchecked.
std::shared_ptr<UI::INotificationBadgeResolver> CreateFrom(std::shared_ptr<UI::IBadgeResolverFactory> factory,
                                                           UI::IBadgeResolverFactoryProvider& provider) {
    return factory ? factory->Create(provider) : nullptr;
}

}  // namespace

EnterSagaMapBadgeResolverFactory::EnterSagaMapBadgeResolverFactory(
    std::shared_ptr<UI::IReadOnlyNotificationBadgeVisibilityTracker> visibilityTracker)
    : m_visibilityTracker(std::move(visibilityTracker)) {
    // Tests the member, because the parameter is already empty after the move.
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

// EnterSagaMap lights when the other badges are dark, so counting it here would hold this badge
// back just then.
std::vector<NotificationBadgeType> PlaySagaMapBadgeResolverFactory::GetExcludedBadgeTypes() {
    return {NotificationBadgeType::EnterSagaMap, NotificationBadgeType::GemShopButton};
}

// These kinds are asked for with a data argument, so the plain loop in Create must skip them.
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
        // The std::any holds a LiveEventPtr, and an any_cast on the receiving side must name
        // exactly that type.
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

// Running events are read once, here: an event that starts later has no resolver until Create runs
// again. With two running events the list holds the plain kinds, two event entries and one
// daily-deal entry.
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

}  // namespace Brask::Tezra::Saga::NotificationBadge
