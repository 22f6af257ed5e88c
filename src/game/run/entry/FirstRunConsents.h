#pragma once
// The consent steps of the first tutorial run over the compliance services: the consent
// controller's terms answer, the player-age status analytics and popup, the app-tracking prompt,
// the TCF consent or the personalised-ads popup, and the configuration reload after them. A
// platform piece this client does not have (the app-tracking prompt, the TCF and personalised-ads
// packages) is left out: its step has nothing to show.
//
// Main thread only.

#include <functional>
#include <memory>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "game/run/entry/PreRunPopups.h"

namespace Brask::Tezra::Backend::Compliance {
class IConsentController;
class IPlayerAgeStatusAnalytics;
class IPlayerAgePopupLauncher;
class ITcfService;
struct ConsentConfiguration;
}  // namespace Brask::Tezra::Backend::Compliance
namespace Brask::Tezra::Player {
struct LaunchStateConfiguration;
class IGameMasterDataSynchronizer;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::GameStates {

struct FirstRunConsentServices {
    std::shared_ptr<Backend::Compliance::IConsentController> ConsentController;
    // The members below may be left empty: their step then does nothing.
    std::shared_ptr<Backend::Compliance::IPlayerAgeStatusAnalytics> PlayerAgeStatus;
    std::shared_ptr<Backend::Compliance::IPlayerAgePopupLauncher> PlayerAgePopup;
    std::function<Runtime::Task<void>()> AppTracking;
    std::shared_ptr<Backend::Compliance::ITcfService> Tcf;
    std::function<Runtime::Task<void>()> PersonalisedAdsPopup;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Backend::Compliance::ConsentConfiguration>>
        ConsentConfiguration;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Player::LaunchStateConfiguration>> LaunchState;
    std::shared_ptr<Player::IGameMasterDataSynchronizer> MasterDataSynchronizer;
};

class FirstRunConsents final : public IFirstRunConsents {
public:
    explicit FirstRunConsents(FirstRunConsentServices services);

    bool IsUserConsentRequired(const std::string& consent) override;
    void SendPlayerAgeStatus(PlayerAgeStatus status) override;
    bool ShouldLaunchPlayerAgePopup() override;
    Runtime::Task<void> LaunchPlayerAgePopupAsync(bool isNewPlayer) override;
    // The consent configuration's flag (its default without the section).
    bool UseAtt() override;
    Runtime::Task<void> LaunchAppTrackingAsync() override;
    // False without the TCF package.
    Runtime::Task<bool> UseTcfConsentAsync(bool ignoreAtt) override;
    Runtime::Task<void> TryObtainTcfConsentAsync() override;
    Runtime::Task<void> ShowPersonalisedAdsPopupWhenEligibleAsync() override;
    // The launch configuration's flag (its default without the section).
    bool ReloadConfigAfterConsents() override;
    // Nothing to fetch with (logged) without the synchroniser.
    Runtime::Task<void> FetchAndOverrideAppConfigDataAsync(bool forceFetchData,
                                                           const std::string& analyticsContext) override;

private:
    FirstRunConsentServices m_services;
};

}  // namespace Brask::Tezra::GameStates
