#pragma once
// What happened during one run, counted from the event bus, so that the saga
// map's quests can read the run's contribution afterwards:
//
//   "PigsKilled"       every dying destructible whose event names a pig
//   "BlocksDestroyed"  every other dying destructible of type Default, by material name
//   "TntDestroyed"     every TNT explosion
//   "GotBirdBack"      every bird got back
//   "StarsGained"      the device preference "StarsGained", added by FinalizeStats
//
// A stat type has a record only once something of it was counted. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Run {

struct DestructibleDiedEventArgs;
struct GotBirdBackEventArgs;
struct TNTExplodeEventArgs;

struct RunStatRecord {
    std::string StatType;
    Runtime::OrderedDictionary<std::string, int32_t> ParameterValue;
    // The total over all parameters.
    int32_t Value = 0;

    // Adds `value` to Value and, for a parameter that is not empty, to its entry.
    void UpdateRecord(const std::string& parameter, int32_t value);
    // Value for the empty parameter, else the parameter's entry or 0.
    int32_t GetValue(const std::string& parameter) const;
};

class IRunStats {
public:
    virtual ~IRunStats() = default;
    // The record of a stat type once something of it was counted.
    virtual bool TryGetRecordForStatType(const std::string& statType, RunStatRecord& record) const = 0;
    // Adds the stars gained; each call adds them again.
    virtual void FinalizeStats() = 0;
};

class RunStats final : public IRunStats {
public:
    // The stars gained of the run; by default the device preference "StarsGained" (0 when absent).
    using StarsGained = std::function<int32_t()>;

    // Registers its handlers on the bus, which must outlive Dispose.
    explicit RunStats(GameStates::IEventManager& eventManager, StarsGained starsGained = nullptr);
    ~RunStats() override;
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    bool TryGetRecordForStatType(const std::string& statType, RunStatRecord& record) const override;
    void FinalizeStats() override;
    std::vector<RunStatRecord> GetStatsRecords() const;
    // Unregisters the handlers and forgets every record.
    void Dispose();

private:
    void UpdateRecord(const std::string& statType, const std::string& parameter, int32_t value);
    void OnDestructibleDied(const DestructibleDiedEventArgs& args);
    void OnTntExploded(const TNTExplodeEventArgs& args);
    void OnGotBirdBack(const GotBirdBackEventArgs& args);

    GameStates::IEventManager* m_eventManager;
    StarsGained m_starsGained;
    Runtime::OrderedDictionary<std::string, RunStatRecord> m_statsRecords;
    GameStates::EventHandlerKey m_diedKey = 0;
    GameStates::EventHandlerKey m_tntKey = 0;
    GameStates::EventHandlerKey m_birdBackKey = 0;
};

}  // namespace Brask::Tezra::Run
