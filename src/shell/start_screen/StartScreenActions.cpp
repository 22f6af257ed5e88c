/*
 * Runs three start-up actions, each split into a condition and a routine. In the deep link action
 * the condition picks the launcher and the routine only launches that choice, so the condition has
 * to pass first. The jackpot action likewise keeps the popup its condition found. Both of these
 * wait by testing a task once per step and log a failure instead of passing it on, while the clans
 * action marks a record and waits one step.
 */
#include "shell/start_screen/StartScreenActions.h"

#include <utility>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/deeplinks/DeepLinkService.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/sections/social/ClanBattle.h"
#include "runtime/Exception.h"
#include "social/clans/ClanBattleProvider.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEventOver.h"
#include "ui/ports/backend/OfflineAccess.h"

namespace Brask::Tezra::StartScreen {

ActionDeeplinkFeatureLauncher::ActionDeeplinkFeatureLauncher(
    std::shared_ptr<Bootstrap::DeepLinkService> deepLinkService,
    std::shared_ptr<DeeplinkFeatureLaunchers> featureLaunchers)
    : m_deepLinkService(std::move(deepLinkService)), m_featureLaunchers(std::move(featureLaunchers)) {
    if (!m_deepLinkService) throw Runtime::ArgumentNullException("deepLinkService");
    if (!m_featureLaunchers) throw Runtime::ArgumentNullException("featureLaunchers");
}

// The first launcher with a non-empty value in the link settles the search, even if it then fails
// the checks. With launchers keyed a and b and a link carrying both, a wrong value for a returns
// false and b is not tried. A refusal leaves the link as it was, so a later call can still accept
// it.
bool ActionDeeplinkFeatureLauncher::ConditionPassed() {
    std::shared_ptr<IDeeplinkFeatureLauncher> candidate;
    std::string value;
    for (const auto& launcher : m_featureLaunchers->Launchers) {
        if (!launcher) continue;
        std::optional<std::string> found = m_deepLinkService->GetKeyValue(launcher->DeeplinkKey());
        if (found && !found->empty()) {
            candidate = launcher;
            value = *found;
            break;
        }
    }
    if (!candidate) return false;
    if (m_deepLinkService->IsUsed() || value != candidate->DeeplinkValue() || !candidate->CanLaunch()) return false;
    m_launcher = std::move(candidate);
    m_deepLinkService->SetIsUsed(true);
    return true;
}

Engine::Routine ActionDeeplinkFeatureLauncher::Execute(std::shared_ptr<StartupActionContext>) {
    // The local reference keeps the launcher alive across the yields, whatever happens to the
    // member meanwhile. It is null when no condition has passed, and then nothing is launched.
    std::shared_ptr<IDeeplinkFeatureLauncher> launcher = m_launcher;
    if (!launcher) co_return;
    Runtime::Task<void> launched = launcher->Launch();
    while (!launched.IsCompleted()) co_yield nullptr;
    if (!launched.IsCompletedSuccessfully())
        Engine::Debug::LogError("[ActionDeeplinkFeatureLauncher] The feature named by the deep link did not open.");
}

ActionCompletedJackpotEggShardsEvent::ActionCompletedJackpotEggShardsEvent(
    std::shared_ptr<RezidEdUrereru::IJackpotEggShardsEventOverPopup> popup)
    : m_popup(std::move(popup)) {}

bool ActionCompletedJackpotEggShardsEvent::ConditionPassed() {
    // A popup the locator does not have yet is looked up again at the next call; once found it is
    // kept.
    if (!m_popup) m_popup = ::ServiceLocator<RezidEdUrereru::IJackpotEggShardsEventOverPopup>::Service();
    return m_popup && m_popup->ShouldShow();
}

Engine::Routine ActionCompletedJackpotEggShardsEvent::Execute(std::shared_ptr<StartupActionContext>) {
    std::shared_ptr<RezidEdUrereru::IJackpotEggShardsEventOverPopup> popup = m_popup;
    if (!popup) co_return;
    popup->SetSeen();
    Runtime::Task<void> shown = popup->ShowAndWaitUntilClosedAsync();
    while (!shown.IsCompleted()) co_yield nullptr;
    if (!shown.IsCompletedSuccessfully())
        Engine::Debug::LogError("[ActionCompletedJackpotEggShardsEvent] The event's end popup did not show.");
}

ActionClansLeagueAnnouncement::ActionClansLeagueAnnouncement(
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offlineModeChecker,
    std::shared_ptr<Social::IClanBattleProvider> clanBattles)
    : m_offlineModeChecker(std::move(offlineModeChecker)),
      m_clanBattles(std::move(clanBattles)),
      m_servicesGiven(true) {}

Engine::Routine ActionClansLeagueAnnouncement::Execute(std::shared_ptr<StartupActionContext>) {
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offline = m_offlineModeChecker;
    std::shared_ptr<Social::IClanBattleProvider> clanBattles = m_clanBattles;
    // The flag, not a null test, decides where the services come from: a null passed to the
    // constructor stays null and the locator is not asked.
    if (!m_servicesGiven) {
        offline = ::ServiceLocator<Backend::UIPorts::IOfflineModeChecker>::Service();
        clanBattles = ::ServiceLocator<Social::IClanBattleProvider>::Service();
    }
    // Without a checker the player counts as online.
    if (offline && offline->IsOfflineMode()) co_return;
    if (clanBattles) {
        if (auto provider = clanBattles->Get()) {
            if (std::shared_ptr<Social::ClanBattle> record = provider->Value())
                record->HasSeenClansIntroAnnouncement = true;
        }
    }
    co_yield nullptr;
}

}  // namespace Brask::Tezra::StartScreen
