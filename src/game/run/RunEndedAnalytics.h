#pragma once
// Why an event run ended, when the run's own result does not tell it: the
// player quit from the pause menu, or the event's day ended during the run.
// The reason lives in the analytics context service, so every instance sees
// the one recorded by another; the level-finished event reads it through
// AddRunEndedData.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "analytics/context/IAnalyticsContextService.h"

namespace Brask::Tezra::Run {

struct RunEndedAnalyticsContext {
    std::optional<std::string> LevelOutcomeReason;
};

class IRunEndedAnalytics {
public:
    virtual ~IRunEndedAnalytics() = default;
    virtual void SetTimeoutAsEndReason() = 0;
    virtual void SetQuitFromPauseAsEndReason() = 0;
};

class RunEndedAnalytics final : public IRunEndedAnalytics {
public:
    using Dependencies = std::tuple<std::shared_ptr<Analytics::IAnalyticsContextService>>;
    using Interfaces = std::tuple<IRunEndedAnalytics>;

    static constexpr const char* QuitReason = "QUIT";
    static constexpr const char* TimeoutReason = "KICKED_DAY_RESET";
    static constexpr const char* OutcomeReasonField = "level_outcome_reason";

    explicit RunEndedAnalytics(std::shared_ptr<Analytics::IAnalyticsContextService> contextService);

    // Records "KICKED_DAY_RESET".
    void SetTimeoutAsEndReason() override;
    // Records "QUIT".
    void SetQuitFromPauseAsEndReason() override;
    // Sets "level_outcome_reason" of the event being built: the recorded
    // reason, or "" when there is none. The field is always written.
    void AddRunEndedData(Analytics::AnalyticsFields& data);

private:
    void SetReason(const char* reason);

    std::shared_ptr<Analytics::IAnalyticsContextService> m_contextService;
};

}  // namespace Brask::Tezra::Run
