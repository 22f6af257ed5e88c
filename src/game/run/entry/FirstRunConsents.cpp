/*
 * Passes each consent step of the first run on to the service responsible for it and supplies a
 * neutral answer where that service is absent. Only the consent controller is required. For the
 * others, an absent service means a completed task, a false answer or the default value of a
 * configuration struct, so the caller can await the steps in turn without knowing which services
 * exist. The order of the steps is the caller's business; nothing is remembered here between
 * calls.
 */
#include "game/run/entry/FirstRunConsents.h"

#include <utility>

#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentConfiguration.h"
#include "backend/compliance/PlayerAgeAnalytics.h"
#include "backend/compliance/PlayerAgePopups.h"
#include "backend/compliance/Tcf.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "engine/Debug.h"
#include "player/controller/GameMasterDataSynchronizer.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

FirstRunConsents::FirstRunConsents(FirstRunConsentServices services) : m_services(std::move(services)) {
    // Checks the member, since the parameter has already been moved from.
    if (!m_services.ConsentController) throw Runtime::ArgumentNullException("consentController");
}

bool FirstRunConsents::IsUserConsentRequired(const std::string& consent) {
    return m_services.ConsentController->IsUserConsentRequired(consent);
}

// Any status other than PreCheck is sent as post_check.
void FirstRunConsents::SendPlayerAgeStatus(PlayerAgeStatus status) {
    if (!m_services.PlayerAgeStatus) return;
    m_services.PlayerAgeStatus->SendPlayerAgeStatus(status == PlayerAgeStatus::PreCheck
                                                        ? Backend::Compliance::PlayerAgeStatus::pre_check
                                                        : Backend::Compliance::PlayerAgeStatus::post_check);
}

bool FirstRunConsents::ShouldLaunchPlayerAgePopup() {
    // Answering false makes the caller pass over the popup; the warning is the only trace that the
    // age check did not take place.
    if (!m_services.PlayerAgePopup) {
        Engine::Debug::LogWarning(
            "There is no player-age popup launcher: the age check before the first run is skipped.");
        return false;
    }
    return m_services.PlayerAgePopup->ShouldLaunchPopup();
}

Runtime::Task<void> FirstRunConsents::LaunchPlayerAgePopupAsync(bool isNewPlayer) {
    // Tested again here because the method can be called without asking ShouldLaunchPlayerAgePopup
    // first.
    if (!m_services.PlayerAgePopup) return Runtime::CompletedTask();
    return m_services.PlayerAgePopup->LaunchAsync(isNewPlayer);
}

bool FirstRunConsents::UseAtt() {
    // A default-constructed configuration supplies the fallback, so the default is kept in one
    // place, the struct itself.
    return m_services.ConsentConfiguration ? m_services.ConsentConfiguration->GetConfiguration().UseAtt
                                           : Backend::Compliance::ConsentConfiguration().UseAtt;
}

Runtime::Task<void> FirstRunConsents::LaunchAppTrackingAsync() {
    // An empty function counts as a missing prompt; calling it would throw std::bad_function_call.
    return m_services.AppTracking ? m_services.AppTracking() : Runtime::CompletedTask();
}

Runtime::Task<bool> FirstRunConsents::UseTcfConsentAsync(bool ignoreAtt) {
    // False sends FtuePreRunPopupRunner down its other branch, the personalised-ads popup.
    if (!m_services.Tcf) return Runtime::FromResult(false);
    return m_services.Tcf->UseTcfConsentAsync(ignoreAtt);
}

Runtime::Task<void> FirstRunConsents::TryObtainTcfConsentAsync() {
    if (!m_services.Tcf) return Runtime::CompletedTask();
    return m_services.Tcf->TryObtainTcfConsentAsync();
}

Runtime::Task<void> FirstRunConsents::ShowPersonalisedAdsPopupWhenEligibleAsync() {
    return m_services.PersonalisedAdsPopup ? m_services.PersonalisedAdsPopup() : Runtime::CompletedTask();
}

bool FirstRunConsents::ReloadConfigAfterConsents() {
    return m_services.LaunchState ? m_services.LaunchState->GetConfiguration().ReloadConfigAfterConsents
                                  : Player::LaunchStateConfiguration().ReloadConfigAfterConsents;
}

Runtime::Task<void> FirstRunConsents::FetchAndOverrideAppConfigDataAsync(bool forceFetchData,
                                                                         const std::string& analyticsContext) {
    // Logs and completes normally instead of failing, so a continuation that looks for a faulted
    // task does not see this case.
    if (!m_services.MasterDataSynchronizer) {
        Engine::Debug::LogError("There is no master data synchroniser to fetch the configuration again with.");
        return Runtime::CompletedTask();
    }
    return m_services.MasterDataSynchronizer->FetchAndOverrideAppConfigDataAsync(forceFetchData, analyticsContext);
}

}  // namespace Brask::Tezra::GameStates
