/*
 * Answers whether a run qualifies for the extra reward by passing it through a chain of checks,
 * each of which can end in a refusal.
 */
#include "game/deck/refill/CardsRefillExtraRewardController.h"

#include <algorithm>

#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/IRun.h"

namespace Brask::Tezra::CardRefill {

// The configuration is held by value, so every later answer comes from what the provider returned
// here.
CardsRefillExtraRewardController::CardsRefillExtraRewardController(
    Commons::Configuration::IConfigurationDataProvider<Cards::CardsRefillExtraRewardConfiguration>& provider)
    : m_configuration(provider.GetConfiguration()) {}

bool CardsRefillExtraRewardController::IsAdditionalChiliActivated(int32_t timesExtraBirdWasBought,
                                                                  const Run::IRun& run) const {
    const auto& c = m_configuration;
    // With FailsBeforeRedrawReplacement at 2, a count of 1 is refused and a count of 2 goes on to
    // the run type.
    if (!c.UseRedrawReplacementOption || timesExtraBirdWasBought < c.FailsBeforeRedrawReplacement) return false;
    const Run::RunType runType = run.RunType();
    // An empty list matches no run type, so the answer is then false for every run.
    if (std::find(c.RedrawReplacementActiveRunTypes.begin(), c.RedrawReplacementActiveRunTypes.end(), runType) ==
        c.RedrawReplacementActiveRunTypes.end())
        return false;
    if (runType != Run::RunType::Event) return true;
    // An event run without an event description has no listed event type.
    const auto* eventInfo = dynamic_cast<const GameStates::StartEventRunInfo*>(run.StartRunInfo().get());
    // The cast also gives null when the run has no start information at all.
    if (eventInfo == nullptr) return false;
    const auto eventType = static_cast<Run::EventRunType>(eventInfo->EventType);
    return std::find(c.RedrawReplacementActiveEventTypes.begin(), c.RedrawReplacementActiveEventTypes.end(),
                     eventType) != c.RedrawReplacementActiveEventTypes.end();
}

}  // namespace Brask::Tezra::CardRefill
