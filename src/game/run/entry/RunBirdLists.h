#pragma once
// The lists of cards a run starts with. Saga and tutorial runs take the deck provider's cards (on a
// gate level only the birds above the level's minimum card level, and every spell); event runs may
// dress the birds in the event's hat set, let the player pick a flock, and swap in rule-breaking
// birds, whose launched form is another object template.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/orchestration/runs/RunStrategies.h"
#include "game/run/IRuleBreakingDataExtractor.h"
#include "player/sections/game/run/EventRunType.h"

namespace Brask::Tezra::Events {
class IRunningRuleBreakingEvents;
}
namespace Brask::Tezra::GameStates {
struct StartEventRunInfo;
}

namespace Brask::Tezra::Cards {

// The overrides of the running rule-breaking events of the run's event ("ShootableFactory" of their
// data); a power grind keeps only the bird the player selected for it.
class ShootableRuleBreakingDataExtractor final : public IRuleBreakingDataExtractor {
public:
    static constexpr const char* SHOOTABLE_FACTORY_KEY = "ShootableFactory";

    // Null: the events of the service lookup.
    explicit ShootableRuleBreakingDataExtractor(std::shared_ptr<Events::IRunningRuleBreakingEvents> events = nullptr);
    bool TryGetRelevantRuleBreakingData(const Run::StartRunInfo& startRunInfo,
                                        RuleBreakingOverrides& overrides) override;

    // A packaged asset name (see game/run/PackagedAssetName.h).
    static bool IsPackagedAssetName(const std::string& path);

private:
    std::shared_ptr<Events::IRunningRuleBreakingEvents> m_events;
};

// Replaces the cards of overridden identifiers, in place, with new cards of a rule-breaking clone
// of their template.
class RuleBreakingBirdListOverrider final {
public:
    explicit RuleBreakingBirdListOverrider(std::shared_ptr<IRuleBreakingDataExtractor> extractor);
    void OverrideCards(const Run::StartRunInfo& startRunInfo, std::vector<std::shared_ptr<Card>>& cards);

private:
    std::shared_ptr<IRuleBreakingDataExtractor> m_shootableRuleBreakingDataExtractor;
};

}  // namespace Brask::Tezra::Cards

namespace Brask::Tezra::GameStates {

// A gameplay event run whose gameplay event is a costume event.
bool IsCostumeEvent(const StartEventRunInfo* startEventRunInfo);

class DefaultBirdListProvider final : public IRunBirdListProvider {
public:
    // Whether gate levels filter cards; none: the tuning values of the service lookup.
    using GateLevelsEnabledSource = std::function<bool()>;
    DefaultBirdListProvider(std::shared_ptr<Cards::RuleBreakingBirdListOverrider> overrider,
                            GateLevelsEnabledSource gateLevelsEnabled = nullptr);
    Runtime::Task<std::vector<std::shared_ptr<Cards::Card>>> Get(
        std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    std::shared_ptr<Cards::RuleBreakingBirdListOverrider> m_ruleBreakingBirdListOverrider;
    GateLevelsEnabledSource m_gateLevelsEnabled;
};

class EventRunBirdListProvider final : public IRunBirdListProvider {
public:
    // Gives the current run a hat set; none: the current run of the service lookup.
    using HatSetOverride = std::function<void(const std::string& hatSetId)>;
    EventRunBirdListProvider(std::shared_ptr<IRunBirdListProvider> defaultProvider,
                             std::shared_ptr<Cards::RuleBreakingBirdListOverrider> eventOverrider,
                             HatSetOverride overrideHatSet = nullptr);
    Runtime::Task<std::vector<std::shared_ptr<Cards::Card>>> Get(
        std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    std::shared_ptr<IRunBirdListProvider> m_defaultProvider;
    std::shared_ptr<Cards::RuleBreakingBirdListOverrider> m_ruleBreakingBirdListOverrider;
    HatSetOverride m_overrideHatSet;
};

// Whether an event run may pick its flock before it starts, and how many birds.
class IPickYourFlockRunDataProvider {
public:
    virtual ~IPickYourFlockRunDataProvider() = default;
    virtual bool CanPickFlockBeforeRun(const StartEventRunInfo& startEventRunInfo) = 0;
    virtual int32_t GetSelectableBirdsAmount(const StartEventRunInfo& startEventRunInfo) = 0;
};

// The flock picker popup before an event run.
class IFlockPicker {
public:
    virtual ~IFlockPicker() = default;
    // The chosen cards once the popup has closed; none when it exited (or could not be shown)
    // without a choice.
    virtual Runtime::Task<std::optional<std::vector<std::shared_ptr<Cards::Card>>>> PickAsync(
        int32_t amountOfBirdsToPick, Run::EventRunType eventRunType) = 0;
};

// Lets the player pick the flock of an event run that allows it (not with the extra-bird
// challenge); otherwise, or when the picker closes without a choice, the wrapped provider's list.
class PickYourFlockBirdListProvider final : public IRunBirdListProvider {
public:
    PickYourFlockBirdListProvider(std::shared_ptr<IRunBirdListProvider> defaultProvider,
                                  std::shared_ptr<IPickYourFlockRunDataProvider> dataProvider,
                                  std::shared_ptr<IFlockPicker> flockPicker);
    Runtime::Task<std::vector<std::shared_ptr<Cards::Card>>> Get(
        std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    std::shared_ptr<IRunBirdListProvider> m_defaultProvider;
    std::shared_ptr<IPickYourFlockRunDataProvider> m_pickYourFlockRunDataProvider;
    std::shared_ptr<IFlockPicker> m_flockPicker;
};

// True when the run's active modifier events hold the extra-bird challenge.
bool IsExtraBirdChallengeActive(const StartEventRunInfo& startEventRunInfo);

}  // namespace Brask::Tezra::GameStates
