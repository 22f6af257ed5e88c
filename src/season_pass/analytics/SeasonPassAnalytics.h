#pragma once
// What the season pass reports to analytics: tier progress ("season_pass_progress"), claimed tier
// rewards ("reward_claimed"), gained season points and sparkles ("resource_gained"), a new avatar
// ("avatar_change"), the end chest unlocked and claimed ("end_chest_unlocked",
// "end_chest_claimed"), the daily reminder, end-chest and info popups, and the season pass's
// player-state fields ("active_season", "active_pass", "sp_progress").
//
// Every event's own fields go first; the player-state and then the session fields are added
// after them and never replace them. The handlers built on SeasonPassEventHandler are given the
// logger and the session analytics (the player-state analytics are located when an event is
// sent); the others locate all three when they send. A missing service is skipped; the
// logger's absence drops the event.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "analytics/core/IAnalyticsEventHandler.h"
#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "runtime/Event.h"
#include "season_pass/end_chest/SeasonEndChest.h"
#include "social/info_popup/InfoPopup.h"

namespace Brask::Tezra::Social {
class IInfoPopupPageTracker;
}
namespace Brask::Tezra::SeasonPass::Configuration {
class SeasonPassProductIdProvider;
}

namespace Brask::Tezra::SeasonPass::Reporting {

namespace TezraAnalytics = ::Brask::Tezra::Analytics;

// Adds the player-state and session fields after `fields` and logs the event; a null service is
// skipped, a null logger drops the event.
void SendSeasonPassEvent(TezraAnalytics::IAnalyticsLogger* logger, TezraAnalytics::IPlayerStateAnalytics* playerState,
                         TezraAnalytics::ISessionAnalytics* session, const std::string& eventId,
                         TezraAnalytics::AnalyticsFields fields);

// The same with the three services of the service locator.
void SendLocatedSeasonPassEvent(const std::string& eventId, TezraAnalytics::AnalyticsFields fields);

class SeasonPassEventHandler {
public:
    SeasonPassEventHandler(std::shared_ptr<TezraAnalytics::ISessionAnalytics> sessionAnalytics,
                           std::shared_ptr<TezraAnalytics::IAnalyticsLogger> analyticsLogger);
    virtual ~SeasonPassEventHandler() = default;

    const std::shared_ptr<TezraAnalytics::ISessionAnalytics>& SessionAnalytics() const { return m_sessionAnalytics; }
    const std::shared_ptr<TezraAnalytics::IAnalyticsLogger>& AnalyticsLogger() const { return m_analyticsLogger; }

protected:
    void LogEvent(const std::string& eventId, TezraAnalytics::AnalyticsFields eventParams) const;

private:
    std::shared_ptr<TezraAnalytics::ISessionAnalytics> m_sessionAnalytics;
    std::shared_ptr<TezraAnalytics::IAnalyticsLogger> m_analyticsLogger;
};

// "season_pass_progress" with "pass_progress" for every tier change.
class SeasonPassProgressEventHandler final : public TezraAnalytics::IAnalyticsEventHandler {
public:
    using Interfaces = std::tuple<TezraAnalytics::IAnalyticsEventHandler>;
    using Dependencies = std::tuple<std::shared_ptr<Tiers::SeasonPassTierController>>;
    explicit SeasonPassProgressEventHandler(std::shared_ptr<Tiers::SeasonPassTierController> tierController);
    ~SeasonPassProgressEventHandler() override;

    void Initialize() override;
    void Dispose() override;

private:
    std::shared_ptr<Tiers::SeasonPassTierController> m_tierController;
    bool m_subscribed = false;
};

// "reward_claimed" for every reward that is not season points.
class SeasonPassRewardClaimingEventHandler final : public TezraAnalytics::IAnalyticsEventHandler {
public:
    using Interfaces = std::tuple<TezraAnalytics::IAnalyticsEventHandler>;
    using Dependencies = std::tuple<std::shared_ptr<EndChest::ISeasonPassRewardsClaimer>>;
    explicit SeasonPassRewardClaimingEventHandler(
        std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> seasonPassRewardsClaimer);

    void Initialize() override;
    void Dispose() override;

private:
    std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> m_seasonPassRewardsClaimer;
    Runtime::Connection m_rewardClaimed;
};

// "resource_gained" for season points (the source is the kind of the quest that gave them; a
// quest no known season holds leaves the source out) and for sparkles.
class SeasonPassResourceGainedEventHandler final : public TezraAnalytics::IAnalyticsEventHandler {
public:
    using Interfaces = std::tuple<TezraAnalytics::IAnalyticsEventHandler>;
    using Dependencies = std::tuple<std::shared_ptr<EndChest::ISeasonPassRewardsClaimer>,
                                    std::shared_ptr<Blueprints::SeasonalBlueprintProvider>>;
    SeasonPassResourceGainedEventHandler(std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> seasonPassRewardsClaimer,
                                         std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider);

    void Initialize() override;
    void Dispose() override;

private:
    void OnRewardClaimed(const EndChest::SeasonPassRewardClaimedContext& context) const;

    std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> m_seasonPassRewardsClaimer;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_blueprintProvider;
    Runtime::Connection m_rewardClaimed;
};

// "avatar_change" for an avatar reward.
class SeasonPassAvatarGainedEventHandler final : public TezraAnalytics::IAnalyticsEventHandler {
public:
    using Interfaces = std::tuple<TezraAnalytics::IAnalyticsEventHandler>;
    using Dependencies = std::tuple<std::shared_ptr<EndChest::ISeasonPassRewardsClaimer>>;
    explicit SeasonPassAvatarGainedEventHandler(
        std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> seasonPassRewardsClaimer);

    void Initialize() override;
    void Dispose() override;

private:
    std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> m_seasonPassRewardsClaimer;
    Runtime::Connection m_rewardClaimed;
};

// "end_chest_unlocked" when the last tier is reached in a season with end chests.
class SeasonPassEndChestUnlockEventHandler final : public SeasonPassEventHandler,
                                                   public TezraAnalytics::IAnalyticsEventHandler {
public:
    using Interfaces = std::tuple<TezraAnalytics::IAnalyticsEventHandler>;
    using Dependencies = std::tuple<
        std::shared_ptr<TezraAnalytics::ISessionAnalytics>, std::shared_ptr<TezraAnalytics::IAnalyticsLogger>,
        std::shared_ptr<EndChest::ISeasonPassRewardsClaimer>, std::shared_ptr<Blueprints::SeasonalBlueprintProvider>>;
    SeasonPassEndChestUnlockEventHandler(std::shared_ptr<TezraAnalytics::ISessionAnalytics> sessionAnalytics,
                                         std::shared_ptr<TezraAnalytics::IAnalyticsLogger> analyticsLogger,
                                         std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> seasonPassRewardsClaimer,
                                         std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider);

    void Initialize() override;
    void Dispose() override;

private:
    std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> m_seasonPassRewardsClaimer;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_blueprintProvider;
    Runtime::Connection m_reachedLastTier;
};

// "end_chest_claimed" for a chest claimed with points.
class SeasonPassEndChestClaimingEventHandler final : public SeasonPassEventHandler,
                                                     public TezraAnalytics::IAnalyticsEventHandler {
public:
    using Interfaces = std::tuple<TezraAnalytics::IAnalyticsEventHandler>;
    using Dependencies = std::tuple<std::shared_ptr<TezraAnalytics::ISessionAnalytics>,
                                    std::shared_ptr<TezraAnalytics::IAnalyticsLogger>,
                                    std::shared_ptr<EndChest::EndChestRewardsClaimer>>;
    SeasonPassEndChestClaimingEventHandler(std::shared_ptr<TezraAnalytics::ISessionAnalytics> sessionAnalytics,
                                           std::shared_ptr<TezraAnalytics::IAnalyticsLogger> analyticsLogger,
                                           std::shared_ptr<EndChest::EndChestRewardsClaimer> endChestRewardsClaimer);
    ~SeasonPassEndChestClaimingEventHandler() override;

    void Initialize() override;
    void Dispose() override;

private:
    std::shared_ptr<EndChest::EndChestRewardsClaimer> m_endChestRewardsClaimer;
    bool m_subscribed = false;
};

// The daily reminder popup's "popup_shown" and "popup_closed".
class SeasonPassDailyPopupAnalytics {
public:
    SeasonPassDailyPopupAnalytics(std::shared_ptr<TezraAnalytics::IAnalyticsLogger> logger,
                                  std::shared_ptr<TezraAnalytics::IPlayerStateAnalytics> playerState,
                                  std::shared_ptr<TezraAnalytics::ISessionAnalytics> session);
    virtual ~SeasonPassDailyPopupAnalytics() = default;
    virtual void LogPopupShown(bool claimRewards);
    virtual void LogPopupClosed(bool claimRewards, bool goToSeasonPass);

private:
    TezraAnalytics::PopupAnalytics m_popupAnalytics;
};

class IEndChestPopupAnalytics {
public:
    virtual ~IEndChestPopupAnalytics() = default;
    virtual void LogPopupShown() = 0;
    // `action` is "claim", "closed" or "upgrade"; empty when none.
    virtual void LogPopupClosed(const std::string& action) = 0;
};

class SeasonPassEndChestPopupAnalytics final : public IEndChestPopupAnalytics {
public:
    SeasonPassEndChestPopupAnalytics(std::shared_ptr<TezraAnalytics::IAnalyticsLogger> logger,
                                     std::shared_ptr<TezraAnalytics::IPlayerStateAnalytics> playerState,
                                     std::shared_ptr<TezraAnalytics::ISessionAnalytics> session);
    void LogPopupShown() override;
    void LogPopupClosed(const std::string& action) override;

private:
    TezraAnalytics::PopupAnalytics m_popupAnalytics;
};

// The season pass info popup's analytics, over the located analytics services.
class SeasonPassInfoPopupAnalytics final : public Social::IInfoPopupAnalytics {
public:
    explicit SeasonPassInfoPopupAnalytics(std::shared_ptr<Social::IInfoPopupPageTracker> pageTracker);
    void LogPopupShown(bool isFtue) override;
    void LogPopupClosed(bool isFtue) override;

private:
    std::shared_ptr<Social::IInfoPopupPageTracker> m_pageTracker;
    TezraAnalytics::PopupAnalytics m_popupAnalytics;
};

// The season pass's player-state fields; a key already present is left as it is.
class SeasonPassPlayerStateAppender final : public TezraAnalytics::IPlayerStateAnalyticsPlugin {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<SeasonPassConfiguration>;
    using Interfaces = std::tuple<TezraAnalytics::IPlayerStateAnalyticsPlugin>;
    using Dependencies = std::tuple<std::shared_ptr<ConfigurationProvider>, std::shared_ptr<EndChest::PlayerResources>,
                                    std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                                    std::shared_ptr<Tiers::SeasonPassTierController>,
                                    std::shared_ptr<Configuration::SeasonPassProductIdProvider>>;
    SeasonPassPlayerStateAppender(std::shared_ptr<ConfigurationProvider> configurationProvider,
                                  std::shared_ptr<EndChest::PlayerResources> playerResourcesCache,
                                  std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasonalBlueprintProvider,
                                  std::shared_ptr<Tiers::SeasonPassTierController> seasonPassTierController,
                                  std::shared_ptr<Configuration::SeasonPassProductIdProvider> productIdProvider);

    void AddFields(TezraAnalytics::AnalyticsFields& data) override;

private:
    int64_t AmountOf(const std::string& resourceId) const;

    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<EndChest::PlayerResources> m_playerResourcesCache;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_seasonalBlueprintProvider;
    std::shared_ptr<Tiers::SeasonPassTierController> m_seasonPassTierController;
    std::shared_ptr<Configuration::SeasonPassProductIdProvider> m_seasonPassProductIdProvider;
};

}  // namespace Brask::Tezra::SeasonPass::Reporting
