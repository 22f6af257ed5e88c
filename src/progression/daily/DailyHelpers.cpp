/*
 * Works out which bird belongs to a date's daily day and builds the badge resolvers for the
 * daily-quests entry and the feats tab. Both bird lookups go through Adjusted, so the weekday bird
 * and the guest bird change at the same moment. The configuration is fetched from the game data on
 * every call and nothing is cached here. The badge factories either hand back a resolver or null
 * for no badge.
 */
#include "progression/daily/DailyHelpers.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "events/core/daily_challenge/DailyUtil.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Progression {

namespace {

// The first daily day of the guest-bird rotation.
const Runtime::DateTime kGuestBirdReferenceDate(2020, 1, 1, 0, 0, 0);

}  // namespace

DailyBirdProvider::DailyBirdProvider(std::shared_ptr<Player::IGameDataProvider> gameData)
    : m_gameData(std::move(gameData)) {
    if (!m_gameData) throw Runtime::ArgumentNullException("gameDataProvider");
}

Runtime::DateTime DailyBirdProvider::Adjusted(const Runtime::DateTime& date) const {
    auto daily = m_gameData->DailyChallengeConfiguration();
    // Without a daily challenge configuration the start time is a zero span.
    const Runtime::TimeSpan start = daily ? daily->ParsedDailyChallengeStartTime() : Runtime::TimeSpan();
    return Events::DailyUtil::AdjustDateUsingDailyChallengeStartTime(date, start);
}

std::string DailyBirdProvider::GetDailyBirdIdentifier(const Runtime::DateTime& date) const {
    return Events::DailyUtil::GetDailyBirdIdentifier(static_cast<int32_t>(GetDayOfTheWeekForDailyBird(date)));
}

Runtime::DayOfWeek DailyBirdProvider::GetDayOfTheWeekForDailyBird(const Runtime::DateTime& date) const {
    return Adjusted(date).DayOfWeek();
}

std::optional<std::string> DailyBirdProvider::GetDailyGuestBirdIdentifier(const Runtime::DateTime& date) const {
    auto tuning = m_gameData->TweakData();
    // The empty check also protects the modulo below from a division by zero.
    if (!tuning || tuning->DailyGuestBirdRotation.empty()) return std::nullopt;
    const auto& rotation = tuning->DailyGuestBirdRotation;
    // Date() drops the time of day, so the difference is a whole number of days.
    const int64_t days = (Adjusted(date).Date() - kGuestBirdReferenceDate).Days();
    // A day before the reference date counts backwards through the rotation.
    const auto size = static_cast<int64_t>(rotation.size());
    // In C++ the remainder of a negative number is negative, hence the added size. With 7 entries,
    // day -1 gives -1, then 6, the last entry; day 7 gives 0, then 7, and the second modulo brings
    // it back to 0.
    const int64_t index = ((days % size) + size) % size;
    return rotation[static_cast<size_t>(index)];
}

}  // namespace Brask::Tezra::Progression

namespace Brask::Tezra::Progression::NotificationBadge {

Runtime::Task<bool> EnterDailyQuestsBadgeResolver::GetNotificationState() { return Runtime::FromResult(false); }

std::shared_ptr<UI::INotificationBadgeResolver> EnterDailyQuestsBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider& provider) {
    std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> children;
    // A tab factory that answers null adds no child; the entry's resolver is made all the same.
    if (auto tab = DailyQuestsTabBadgeResolverFactory().Create(provider)) children.push_back(std::move(tab));
    return std::make_shared<EnterDailyQuestsBadgeResolver>(std::move(children));
}

FeatsBadgeResolver::FeatsBadgeResolver(std::shared_ptr<Feats::IFeatsController> feats) : m_feats(std::move(feats)) {
    if (!m_feats) throw Runtime::ArgumentNullException("featsController");
}

// Asks the controller at each call, so a claimed reward shows at the next query.
Runtime::Task<bool> FeatsBadgeResolver::GetNotificationState() {
    return Runtime::FromResult(m_feats->HasUnclaimedRewards());
}

std::shared_ptr<UI::INotificationBadgeResolver> FeatsBadgeResolverFactory::Create(UI::IBadgeResolverFactoryProvider&) {
    // A given getter replaces the service locator entirely: if it returns null, the locator is not
    // tried.
    std::shared_ptr<Feats::IFeatsController> feats =
        m_feats ? m_feats() : ::ServiceLocator<Feats::IFeatsController>::Service();
    // Has to come before the construction, as the resolver's constructor throws on null.
    if (!feats) return nullptr;
    return std::make_shared<FeatsBadgeResolver>(std::move(feats));
}

}  // namespace Brask::Tezra::Progression::NotificationBadge
