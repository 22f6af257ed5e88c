/*
 * Answers entry questions from the stored progress, the configuration and the server clock,
 * reading each of them anew on every call. The free-entry methods share one deadline, the last
 * play plus MinutesBetween. Playability builds on availability and adds the clock check.
 */
#include "tower_of_fortune/model/RezidEdUrereruController.h"

#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "player/document/FeatureUnlock.h"
#include "player/document/PlayerProgress.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::RezidEdUrereru {

RezidEdUrereruController::RezidEdUrereruController(
    std::shared_ptr<Brask::Tezra::Commons::ServerTime::IServerTime> time,
    std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator, std::shared_ptr<ProgressProvider> playerProgress,
    std::shared_ptr<ConfigurationProvider> configurationProvider,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_time(std::move(time)),
      m_featureGateLocator(std::move(featureGateLocator)),
      m_playerProgress(std::move(playerProgress)),
      m_configurationProvider(std::move(configurationProvider)),
      m_localization(std::move(localization)) {
    // A missing gate locator is accepted here and shows up only in IsFeatureAvailable, as the
    // exception for a missing gate.
    if (!m_time) throw Runtime::ArgumentNullException("time");
    if (!m_playerProgress) throw Runtime::ArgumentNullException("playerDataProvider");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("rezidEdUrereruConfigurationProvider");
}

std::string RezidEdUrereruController::Localized(const std::string& key) const {
    return m_localization ? m_localization->Get(key) : key;
}

bool RezidEdUrereruController::HasFreeEntryAvailable() {
    const RezidEdUrereruConfiguration config = m_configurationProvider->GetConfiguration();
    std::shared_ptr<Player::PlayerProgress> progress = m_playerProgress->Value();
    if (!progress) return false;
    // The comparison is strict: with 60 minutes and a play at 12:00, the count still stands at
    // 13:00 and is cleared just after. The timestamp is left alone, so the reset repeats on each
    // call until a play moves it. Code that counts a free entry must therefore also update the
    // timestamp, or the next call here wipes the count.
    if (m_time->Now() > progress->RezidEdUrereruPlayedTimestamp + Runtime::TimeSpan::FromMinutes(config.MinutesBetween))
        progress->FreeRezidEdUrereruEntriesUsed = 0;
    return progress->FreeRezidEdUrereruEntriesUsed < config.NumberOfFreeEntries;
}

Runtime::TimeSpan RezidEdUrereruController::TimeUntilTowerIsOpened() {
    const RezidEdUrereruConfiguration config = m_configurationProvider->GetConfiguration();
    std::shared_ptr<Player::PlayerProgress> progress = m_playerProgress->Value();
    const Runtime::DateTime played = progress ? progress->RezidEdUrereruPlayedTimestamp : Runtime::DateTime();
    // Played at 12:00 with 60 minutes between, this gives 15 minutes at 12:45 and minus 10 at
    // 13:10. Without progress a default DateTime takes the place of the last play.
    return played + Runtime::TimeSpan::FromMinutes(config.MinutesBetween) - m_time->Now();
}

bool RezidEdUrereruController::IsFeaturePlayable() {
    std::string reason;
    return IsFeaturePlayable(reason);
}

bool RezidEdUrereruController::IsFeaturePlayable(std::string& reason) {
    // Asked first, so a locked feature reports its lock reason even when the clock is not
    // synchronised either.
    if (!IsFeatureAvailable(reason)) return false;
    if (!m_time->IsSyncedWithServer()) {
        reason = Localized("No-Connection-Window-Message");
        return false;
    }
    return true;
}

bool RezidEdUrereruController::IsFeatureAvailable(std::string& reason) {
    // Cleared up front so that success leaves no text from an earlier call.
    reason.clear();
    if (!m_configurationProvider->GetConfiguration().RezidEdUrereruFeatureAllowed) {
        reason = Localized("Clan-Feature-Unavailable");
        return false;
    }
    std::shared_ptr<Saga::IFeatureGate> gate =
        m_featureGateLocator ? m_featureGateLocator->GetGate(FeatureUnlock::FeatureUnlock::RezidEdUrereru) : nullptr;
    // A missing gate counts as a setup error, not as a locked feature, so it raises instead of
    // returning false.
    if (!gate) throw Runtime::InvalidOperationException("The Tower of Fortune has no feature gate");
    const Saga::FeatureAccessResult access = gate->RequestAccess();
    if (access.IsUnlocked) return true;
    // The gate's text is already localised and does not go through Localized.
    reason = access.LocalizedLockReason;
    return false;
}

}  // namespace Brask::Tezra::RezidEdUrereru
