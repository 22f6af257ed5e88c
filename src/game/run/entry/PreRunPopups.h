#pragma once
// The popups shown before a run, strictly one after another: what is new at the level, the run's
// gameplay modifiers, the bird list and spell selection (left on the run state), the branded-spell
// info and the extra-bird challenge. The first-time tutorial run first takes the player through
// the consent popups and may refetch the master configuration afterwards.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "game/deck/initialization/DeckSetupPorts.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "game/run/entry/SpellUseRules.h"
#include "player/sections/game/run/config/RunConfiguration.h"

namespace Brask::Tezra::GameStates {

class BaseRunState;

class IPreRunPopupHandler {
public:
    virtual ~IPreRunPopupHandler() = default;
    // Completes when the handler is done (at once when it has nothing to show).
    virtual Runtime::Task<void> Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) = 0;
};

enum class PreRunPopup : int32_t { BrandedSpellInfo = 0, GuestBirdChallenge = 1, TermsOfService = 2 };

// The popups of the UI, the saga map and the in-run screens that come before a run. Each wait ends
// when the popup has closed, has exited, or could not be shown (the implementation logs that).
class IPreRunPopupViews {
public:
    virtual ~IPreRunPopupViews() = default;
    // The intro of something new at the level, when there is one.
    virtual Runtime::Task<void> ShowNewThingsAsync(int32_t totalLevelNumber) = 0;
    // The run's gameplay modifiers, when at least one is enabled.
    virtual Runtime::Task<void> ShowGameplayModifiersAsync(std::shared_ptr<Run::StartRunInfo> startRunInfo) = 0;
    // The spell-select popup; none when it exited without a confirmed choice.
    virtual Runtime::Task<std::optional<Run::SpellSelection>> ChooseSpellsAsync(
        SpellSelectPopupInitContext context) = 0;
    // Shows the popup on the full-screen popup stack and completes once it has exited.
    virtual Runtime::Task<void> ShowPopupAndWaitForClose(PreRunPopup popup) = 0;
};

// The run state the popups leave their choices on; InvalidOperationException when the current
// state is not a run state.
using RunStateSource = std::function<BaseRunState&()>;
// The current state of the state machine of the service lookup.
BaseRunState& CurrentRunState();

class PreRunPopupRunner final : public IPreRunPopupRunner {
public:
    explicit PreRunPopupRunner(std::vector<std::shared_ptr<IPreRunPopupHandler>> popups);
    // Each handler in turn; a fault stops the ones after it.
    Runtime::Task<void> Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;
    const std::vector<std::shared_ptr<IPreRunPopupHandler>>& Popups() const noexcept { return m_popups; }

private:
    const std::vector<std::shared_ptr<IPreRunPopupHandler>> m_popups;
};

class NewThingsPopupHandler final : public IPreRunPopupHandler {
public:
    explicit NewThingsPopupHandler(std::shared_ptr<IPreRunPopupViews> views) : m_views(std::move(views)) {}
    Runtime::Task<void> Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    std::shared_ptr<IPreRunPopupViews> m_views;
};

class GameplayModifiersPopupHandler final : public IPreRunPopupHandler {
public:
    explicit GameplayModifiersPopupHandler(std::shared_ptr<IPreRunPopupViews> views) : m_views(std::move(views)) {}
    Runtime::Task<void> Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    std::shared_ptr<IPreRunPopupViews> m_views;
};

// Sets the run state's bird list.
class BirdCardsSelectionHandler final : public IPreRunPopupHandler {
public:
    BirdCardsSelectionHandler(std::shared_ptr<IRunBirdListProvider> birdListProvider, RunStateSource runState);
    Runtime::Task<void> Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    std::shared_ptr<IRunBirdListProvider> m_birdListProvider;
    RunStateSource m_runState;
};

// Sets the run state's spell selection: empty when the run may not use spells or spells are
// chosen inside the level, else the spell-select popup's (empty when it closed unconfirmed).
class SpellCardsSelectionHandler final : public IPreRunPopupHandler {
public:
    SpellCardsSelectionHandler(std::shared_ptr<ISpellUseEvaluator> evaluator,
                               std::shared_ptr<ISpellSelectPopupInitContextFactory> contextFactory,
                               std::shared_ptr<IPreRunPopupViews> views,
                               std::function<Run::RunConfiguration()> runConfiguration, RunStateSource runState);
    Runtime::Task<void> Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;
    Runtime::Task<Run::SpellSelection> GetSpellSelection(std::shared_ptr<Run::StartRunInfo> startRunInfo);

private:
    std::shared_ptr<ISpellUseEvaluator> m_evaluator;
    std::shared_ptr<ISpellSelectPopupInitContextFactory> m_contextFactory;
    std::shared_ptr<IPreRunPopupViews> m_views;
    std::function<Run::RunConfiguration()> m_runConfiguration;
    RunStateSource m_runState;
};

// The branded-spell info when the current run's metadata has "brandedSpellWasGiven".
class BrandedSpellInfoPopupHandler final : public IPreRunPopupHandler {
public:
    static constexpr const char* BrandedSpellWasGivenKey = "brandedSpellWasGiven";
    // Whether the current run's metadata has a key; none: the current run of the service lookup.
    using MetaDataKeySource = std::function<bool(const std::string& key)>;
    BrandedSpellInfoPopupHandler(std::shared_ptr<IPreRunPopupViews> views, MetaDataKeySource hasMetaData = nullptr);
    Runtime::Task<void> Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    std::shared_ptr<IPreRunPopupViews> m_views;
    MetaDataKeySource m_hasMetaData;
};

// The guest-bird challenge popup of an event run with that modifier event.
class ExtraBirdChallengePopupHandler final : public IPreRunPopupHandler {
public:
    explicit ExtraBirdChallengePopupHandler(std::shared_ptr<IPreRunPopupViews> views) : m_views(std::move(views)) {}
    Runtime::Task<void> Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    std::shared_ptr<IPreRunPopupViews> m_views;
};

// Builds the standard runner: the six handlers in order.
class PreRunPopupRunnerFactory {
public:
    PreRunPopupRunnerFactory(
        std::shared_ptr<IPreRunPopupViews> views,
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Run::RunConfiguration>> runConfiguration,
        RunStateSource runState = nullptr);
    std::shared_ptr<PreRunPopupRunner> CreatePreRunPopupRunner(
        std::shared_ptr<ISpellUseEvaluator> evaluator, std::shared_ptr<IRunBirdListProvider> birdListProvider,
        std::shared_ptr<ISpellSelectPopupInitContextFactory> contextFactory);
    std::vector<std::shared_ptr<IPreRunPopupHandler>> CreatePreRunPopups(
        std::shared_ptr<ISpellUseEvaluator> evaluator, std::shared_ptr<IRunBirdListProvider> birdListProvider,
        std::shared_ptr<ISpellSelectPopupInitContextFactory> contextFactory);

private:
    std::shared_ptr<IPreRunPopupViews> m_views;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Run::RunConfiguration>> m_runConfiguration;
    RunStateSource m_runState;
};

// The consent steps of a first run (terms of service, player age, app tracking, TCF or
// personalised ads) and the configuration reload after them.
class IFirstRunConsents {
public:
    virtual ~IFirstRunConsents() = default;
    virtual bool IsUserConsentRequired(const std::string& consent) = 0;
    enum class PlayerAgeStatus : int32_t { PreCheck = 0, PostCheck = 1 };
    virtual void SendPlayerAgeStatus(PlayerAgeStatus status) = 0;
    virtual bool ShouldLaunchPlayerAgePopup() = 0;
    virtual Runtime::Task<void> LaunchPlayerAgePopupAsync(bool isNewPlayer) = 0;
    virtual bool UseAtt() = 0;
    virtual Runtime::Task<void> LaunchAppTrackingAsync() = 0;
    virtual Runtime::Task<bool> UseTcfConsentAsync(bool ignoreAtt) = 0;
    virtual Runtime::Task<void> TryObtainTcfConsentAsync() = 0;
    virtual Runtime::Task<void> ShowPersonalisedAdsPopupWhenEligibleAsync() = 0;
    virtual bool ReloadConfigAfterConsents() = 0;
    // The master configuration fetched anew and applied ("after_consents").
    virtual Runtime::Task<void> FetchAndOverrideAppConfigDataAsync(bool forceFetchData,
                                                                   const std::string& analyticsContext) = 0;
};

class FtuePreRunPopupRunner final : public IPreRunPopupRunner {
public:
    FtuePreRunPopupRunner(std::shared_ptr<PreRunPopupRunner> runner, std::shared_ptr<IFirstRunConsents> consents,
                          std::shared_ptr<IPreRunPopupViews> views);
    Runtime::Task<void> Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    Runtime::Task<void> ShowConsentPopups();

    std::shared_ptr<PreRunPopupRunner> m_runner;
    std::shared_ptr<IFirstRunConsents> m_consents;
    std::shared_ptr<IPreRunPopupViews> m_views;
};

}  // namespace Brask::Tezra::GameStates
