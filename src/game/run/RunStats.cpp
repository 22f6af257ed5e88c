/*
 * Counts a run's events into one record per stat type. Three bus handlers, registered on
 * construction, feed the private UpdateRecord, which creates a record on first use and lets it add
 * the amount. Stars do not come from an event: FinalizeStats pulls them in, so readers who want
 * them must call it first. Dispose ends the counting and empties the records.
 */
#include "game/run/RunStats.h"

#include <utility>

#include "engine/PlayerPrefs.h"
#include "game/run/DestructibleEvents.h"

namespace Brask::Tezra::Run {

void RunStatRecord::UpdateRecord(const std::string& parameter, int32_t value) {
    // Two blocks of one material and one of another give a Value of 3 and entries of 2 and 1.
    Value += value;
    if (!parameter.empty()) ParameterValue[parameter] += value;
}

int32_t RunStatRecord::GetValue(const std::string& parameter) const {
    if (parameter.empty()) return Value;
    // Looks up with find because indexing would insert an entry, which a const read must not do.
    const auto found = ParameterValue.find(parameter);
    return found == ParameterValue.end() ? 0 : found->second;
}

RunStats::RunStats(GameStates::IEventManager& eventManager, StarsGained starsGained)
    : m_eventManager(&eventManager), m_starsGained(std::move(starsGained)) {
    if (!m_starsGained) m_starsGained = [] { return Engine::PlayerPrefs::GetInt("StarsGained", 0); };
    // The handlers capture this, so they have to be removed before the object goes away.
    m_diedKey = m_eventManager->RegisterHandler<DestructibleDiedEventArgs>(
        [this](const DestructibleDiedEventArgs& args) { OnDestructibleDied(args); });
    m_tntKey = m_eventManager->RegisterHandler<TNTExplodeEventArgs>(
        [this](const TNTExplodeEventArgs& args) { OnTntExploded(args); });
    m_birdBackKey = m_eventManager->RegisterHandler<GotBirdBackEventArgs>(
        [this](const GotBirdBackEventArgs& args) { OnGotBirdBack(args); });
}

RunStats::~RunStats() { Dispose(); }

void RunStats::Dispose() {
    // A null manager marks the object as disposed, which lets the destructor run after an explicit
    // Dispose without removing the handlers twice.
    if (m_eventManager != nullptr) {
        m_eventManager->RemoveHandler<DestructibleDiedEventArgs>(m_diedKey);
        m_eventManager->RemoveHandler<TNTExplodeEventArgs>(m_tntKey);
        m_eventManager->RemoveHandler<GotBirdBackEventArgs>(m_birdBackKey);
        m_eventManager = nullptr;
    }
    m_statsRecords.clear();
}

bool RunStats::TryGetRecordForStatType(const std::string& statType, RunStatRecord& record) const {
    const auto found = m_statsRecords.find(statType);
    if (found == m_statsRecords.end()) return false;
    record = found->second;
    return true;
}

// Creates the record even when the stars gained are 0.
void RunStats::FinalizeStats() { UpdateRecord("StarsGained", "", m_starsGained()); }

std::vector<RunStatRecord> RunStats::GetStatsRecords() const {
    std::vector<RunStatRecord> records;
    for (const auto& [type, record] : m_statsRecords) records.push_back(record);
    return records;
}

void RunStats::UpdateRecord(const std::string& statType, const std::string& parameter, int32_t value) {
    auto [entry, added] = m_statsRecords.try_emplace(statType);
    // A new record does not know its own key yet; GetStatsRecords returns records without keys, so
    // the type must be stored inside.
    if (added) entry->second.StatType = statType;
    entry->second.UpdateRecord(parameter, value);
}

void RunStats::OnDestructibleDied(const DestructibleDiedEventArgs& args) {
    // Tested before the type, so a pig is never counted as a block as well.
    if (args.Pig != nullptr) {
        UpdateRecord("PigsKilled", "", 1);
        return;
    }
    if (args.Type == DestructibleType::Default) {
        UpdateRecord("BlocksDestroyed", Runtime::EnumToString(args.Material), 1);
    }
}

void RunStats::OnTntExploded(const TNTExplodeEventArgs&) { UpdateRecord("TntDestroyed", "", 1); }

void RunStats::OnGotBirdBack(const GotBirdBackEventArgs&) { UpdateRecord("GotBirdBack", "", 1); }

}  // namespace Brask::Tezra::Run
