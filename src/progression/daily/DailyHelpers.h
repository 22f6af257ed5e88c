#pragma once
// What the daily challenge, the daily quests and the feats tab share with the rest of the game:
// the bird and the guest bird of the daily day (a day that begins at the daily challenge's start
// time of day), and the badge resolvers of the daily-quests entry and tab, the feats tab and the
// daily challenge. Only the feats badge follows live state; the daily badges never light.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/time/DateTime.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
}
namespace Brask::Tezra::Feats {
class IFeatsController;
}

namespace Brask::Tezra::Progression {

class DailyBirdProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<Player::IGameDataProvider>>;

    // ArgumentNullException without the game data.
    explicit DailyBirdProvider(std::shared_ptr<Player::IGameDataProvider> gameData);

    // The bird of the weekday of the daily day `date` falls in.
    std::string GetDailyBirdIdentifier(const Runtime::DateTime& date) const;
    Runtime::DayOfWeek GetDayOfTheWeekForDailyBird(const Runtime::DateTime& date) const;
    // The tuning data's rotation, one entry per daily day from 2020-01-01 on (before it too, counted
    // backwards); none for an empty rotation.
    std::optional<std::string> GetDailyGuestBirdIdentifier(const Runtime::DateTime& date) const;

private:
    Runtime::DateTime Adjusted(const Runtime::DateTime& date) const;

    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

}  // namespace Brask::Tezra::Progression

namespace Brask::Tezra::Progression::NotificationBadge {

// Always off; its children (the daily-quests tab's resolver, which the tab never makes) are kept.
class EnterDailyQuestsBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    explicit EnterDailyQuestsBadgeResolver(std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> children)
        : m_children(std::move(children)) {}
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> m_children;
};

class EnterDailyQuestsBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

// Makes no resolver: the tab shows no badge.
class DailyQuestsTabBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider&) override {
        return nullptr;
    }
};

// For EnterDailyChallenge and DailyChallengePlay: makes no resolver.
class DailyChallengeBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider&) override {
        return nullptr;
    }
};

// On exactly while some feat tier is reached and unclaimed.
class FeatsBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    explicit FeatsBadgeResolver(std::shared_ptr<Feats::IFeatsController> feats);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<Feats::IFeatsController> m_feats;
};

// Over the feats controller of the service locator (or the one given); none without one.
class FeatsBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    explicit FeatsBadgeResolverFactory(std::function<std::shared_ptr<Feats::IFeatsController>()> feats = {})
        : m_feats(std::move(feats)) {}
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;

private:
    std::function<std::shared_ptr<Feats::IFeatsController>()> m_feats;
};

}  // namespace Brask::Tezra::Progression::NotificationBadge
