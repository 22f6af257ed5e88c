/*
 * Answers whether a notification badge should show, through resolvers that return a task of bool.
 * One turns a condition's answer around; the other asks an aggregation of several badge types, but
 * answers false while the evaluator reports a return from a run. The factories assemble them, and
 * the aggregating one fetches its parts from the provider it is given.
 */
#include "shell/start_screen/StartScreenBadgeResolver.h"

#include <utility>
#include <vector>

#include "game/deck/buildyourdeck/DeckPopups.h"
#include "runtime/Exception.h"
#include "shell/app/GameStateAdapters.h"

namespace Brask::Tezra::StartScreen::NotificationBadge {

namespace {

// Takes both pointers by value so that the coroutine's frame owns them: the task can outlive the
// resolver that started it.
Runtime::Task<bool> AnswerUnlessComingFromRun(std::shared_ptr<::Core::GameState::IComingFromRunEvaluator> evaluator,
                                              std::shared_ptr<UI::INotificationBadgeResolver> aggregation) {
    // Tested before the aggregation, which is then not queried at all. A missing evaluator counts
    // as not coming from a run.
    if (evaluator && evaluator->IsComingFromRun()) co_return false;
    co_return aggregation ? co_await aggregation->GetNotificationState() : false;
}

}  // namespace

StartScreenBadgeResolver::StartScreenBadgeResolver(std::shared_ptr<BuildYourDeck::IDeckCondition> ftueCondition)
    : m_ftueCondition(std::move(ftueCondition)) {
    if (!m_ftueCondition) throw Runtime::ArgumentNullException("ftueCondition");
}

Runtime::Task<bool> StartScreenBadgeResolver::GetNotificationState() {
    // The badge is on while the condition is unmet: met gives false, unmet gives true. The task is
    // already complete when returned.
    return Runtime::FromResult(!m_ftueCondition->IsMet());
}

StartScreenBadgeResolverFactory::StartScreenBadgeResolverFactory(FtueConditionFactory ftueConditionFactory)
    : m_ftueConditionFactory(std::move(ftueConditionFactory)) {}

std::shared_ptr<UI::INotificationBadgeResolver> StartScreenBadgeResolverFactory::Create() {
    // With no condition factory a null reaches the constructor, which throws
    // ArgumentNullException.
    return std::make_shared<StartScreenBadgeResolver>(m_ftueConditionFactory ? m_ftueConditionFactory() : nullptr);
}

BackToStartScreenBadgeResolver::BackToStartScreenBadgeResolver(
    std::shared_ptr<::Core::GameState::IComingFromRunEvaluator> comingFromRunEvaluator,
    std::shared_ptr<UI::INotificationBadgeResolver> aggregationResolver)
    : m_comingFromRunEvaluator(std::move(comingFromRunEvaluator)),
      m_aggregationResolver(std::move(aggregationResolver)) {}

Runtime::Task<bool> BackToStartScreenBadgeResolver::GetNotificationState() {
    return AnswerUnlessComingFromRun(m_comingFromRunEvaluator, m_aggregationResolver);
}

std::shared_ptr<UI::INotificationBadgeResolver> BackToStartScreenBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider& provider) {
    auto evaluator = std::make_shared<::Core::GameState::ComingFromRunEvaluator>(
        std::make_shared<::Core::GameState::GameStateControllerAdapter>());
    std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> resolvers;
    for (UI::NotificationBadgeType type :
         {UI::NotificationBadgeType::Gacha, UI::NotificationBadgeType::RezidEdUrereruFreePlay,
          UI::NotificationBadgeType::EnterDailyQuests, UI::NotificationBadgeType::EnterDailyChallenge}) {
        // The provider needs a factory for each of the four types, as the result is used directly.
        resolvers.push_back(provider.GetResolverFactory(type)->Create(provider));
    }
    return std::make_shared<BackToStartScreenBadgeResolver>(
        std::move(evaluator), std::make_shared<UI::AnyAggregationBadgeResolver>(std::move(resolvers), true));
}

}  // namespace Brask::Tezra::StartScreen::NotificationBadge
