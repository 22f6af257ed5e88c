#pragma once
// Start-up actions of the start screen's own: the launcher of the feature the deep link names, the
// jackpot egg shards event's end popup, and the clans league announcement (switched off: its
// condition never holds).
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "ui/ports/shell/DeeplinkFeatureLauncher.h"

namespace Brask::Tezra::Bootstrap {
class DeepLinkService;
}
namespace Brask::Tezra::Backend::UIPorts {
class IOfflineModeChecker;
}
namespace Brask::Tezra::Social {
class IClanBattleProvider;
}
namespace Brask::Tezra::RezidEdUrereru {
class IJackpotEggShardsEventOverPopup;
}

namespace Brask::Tezra::StartScreen {

// Opens the feature of the first launcher whose key the deep link names, when the link's value is
// the launcher's (ordinal comparison), the link is unused and the launcher can launch; choosing it
// consumes the link, so it launches nothing again.
class ActionDeeplinkFeatureLauncher final : public StartupAction {
public:
    static constexpr const char* Id = "StartScreen.Actions.Deeplink.ActionDeeplinkFeatureLauncher";

    using Dependencies =
        std::tuple<std::shared_ptr<Bootstrap::DeepLinkService>, std::shared_ptr<DeeplinkFeatureLaunchers>>;

    // ArgumentNullException for a missing service; an empty list launches nothing.
    ActionDeeplinkFeatureLauncher(std::shared_ptr<Bootstrap::DeepLinkService> deepLinkService,
                                  std::shared_ptr<DeeplinkFeatureLaunchers> featureLaunchers);

    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    std::shared_ptr<Bootstrap::DeepLinkService> m_deepLinkService;
    std::shared_ptr<DeeplinkFeatureLaunchers> m_featureLaunchers;
    std::shared_ptr<IDeeplinkFeatureLauncher> m_launcher;
};

// The end popup of the jackpot egg shards event, marked seen before it opens, so that closing the
// game while it shows does not bring it back.
class ActionCompletedJackpotEggShardsEvent final : public StartupAction {
public:
    static constexpr const char* Id = "Brask.Tezra.StartScreen.Actions.ActionCompletedJackpotEggShardsEvent";

    // None: the service locator's, read when the condition is asked.
    explicit ActionCompletedJackpotEggShardsEvent(
        std::shared_ptr<RezidEdUrereru::IJackpotEggShardsEventOverPopup> popup = nullptr);

    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    std::shared_ptr<RezidEdUrereru::IJackpotEggShardsEventOverPopup> m_popup;
};

class ActionClansLeagueAnnouncement final : public StartupAction {
public:
    static constexpr const char* Id = "StartScreen.Actions.ActionClansLeagueAnnouncement";

    // The services of the service locator when none are given.
    ActionClansLeagueAnnouncement() = default;
    ActionClansLeagueAnnouncement(std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offlineModeChecker,
                                  std::shared_ptr<Social::IClanBattleProvider> clanBattles);

    bool ConditionPassed() override { return false; }
    // Online: marks the clans introduction seen and ends after one frame; offline: ends at once.
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> m_offlineModeChecker;
    std::shared_ptr<Social::IClanBattleProvider> m_clanBattles;
    bool m_servicesGiven = false;
};

}  // namespace Brask::Tezra::StartScreen
