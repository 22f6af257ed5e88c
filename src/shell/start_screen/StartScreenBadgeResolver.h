#pragma once
// The start screen's own badge conditions: the first-time condition that start-screen badges are
// combined with (on while the deck-building first-time flow has not been satisfied), and the
// back-to-start-screen badge, off when the player comes from a run, else on when any of the
// gacha, Tower of Fortune free play, daily quests or daily challenge badges is.
//
// Main thread only.

#include <functional>
#include <memory>

#include "runtime/tasks/Task.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::BuildYourDeck {
class IDeckCondition;
}
namespace Core::GameState {
class IComingFromRunEvaluator;
}

namespace Brask::Tezra::StartScreen::NotificationBadge {

class StartScreenBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    explicit StartScreenBadgeResolver(std::shared_ptr<BuildYourDeck::IDeckCondition> ftueCondition);
    // True while the first-time condition is not met.
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<BuildYourDeck::IDeckCondition> m_ftueCondition;
};

class StartScreenBadgeResolverFactory final {
public:
    using FtueConditionFactory = std::function<std::shared_ptr<BuildYourDeck::IDeckCondition>()>;
    explicit StartScreenBadgeResolverFactory(FtueConditionFactory ftueConditionFactory);
    // ArgumentNullException when the condition factory gives none.
    std::shared_ptr<UI::INotificationBadgeResolver> Create();

private:
    FtueConditionFactory m_ftueConditionFactory;
};

class BackToStartScreenBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    BackToStartScreenBadgeResolver(std::shared_ptr<::Core::GameState::IComingFromRunEvaluator> comingFromRunEvaluator,
                                   std::shared_ptr<UI::INotificationBadgeResolver> aggregationResolver);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<::Core::GameState::IComingFromRunEvaluator> m_comingFromRunEvaluator;
    std::shared_ptr<UI::INotificationBadgeResolver> m_aggregationResolver;
};

class BackToStartScreenBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

}  // namespace Brask::Tezra::StartScreen::NotificationBadge
