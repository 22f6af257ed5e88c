/*
 * Works out and stores when each timed boost ends. Reads go from the stored entry through
 * GetExpirationTime to GetTimeLeft and IsActive, while grants and resets both end in
 * SetRewardTime, which writes the entry, prunes and saves. The saga-energy and spell controllers
 * choose the kind, pass the work to the shared controller and report a grant once it has
 * succeeded.
 */
#include "rewards/timed/TimedRewards.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards::Timed {

const TimedRewardType TimedRewardTypes::NoAds("NoAds");
const TimedRewardType TimedRewardTypes::InfiniteSagaEnergy("InfiniteSagaEnergy");
const TimedRewardType TimedRewardTypes::InfiniteSpell_Blizzard("InfiniteSpell_Blizzard");
const TimedRewardType TimedRewardTypes::InfiniteSpell_AquilorCaller("InfiniteSpell_AquilorCaller");
const TimedRewardType TimedRewardTypes::InfiniteSpell_PigInflater("InfiniteSpell_PigInflater");
const TimedRewardType TimedRewardTypes::InfiniteSpell_Chili("InfiniteSpell_Chili");
const TimedRewardType TimedRewardTypes::InfiniteSpell_MagicDuck("InfiniteSpell_MagicDuck");
// Repeats the names above as text, so a new kind has to be added in both places. A spell's name
// has to equal SPELL_PREFIX plus its identifier, since GetTimedRewardType builds the kind that
// way.
const std::vector<TimedRewardType> TimedRewardTypes::AllTypes{
    TimedRewardType("NoAds"),
    TimedRewardType("InfiniteSagaEnergy"),
    TimedRewardType("InfiniteSpell_Blizzard"),
    TimedRewardType("InfiniteSpell_AquilorCaller"),
    TimedRewardType("InfiniteSpell_PigInflater"),
    TimedRewardType("InfiniteSpell_Chili"),
    TimedRewardType("InfiniteSpell_MagicDuck"),
};

// Asks the provider on each call, so a replaced section is picked up. The local pointer ends with
// the call, so the reference is good only while the provider keeps the section alive; do not store
// it.
TimedRewardData& TimedRewardController::Data() {
    std::shared_ptr<TimedRewardData> data = m_persistentDataProvider->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document holds no timed rewards section");
    return *data;
}

Runtime::DateTime TimedRewardController::GetExpirationTime(const TimedRewardType& type) {
    for (const TimedRewardEntry& entry : Data().ActivatedRewards)
        if (entry.Type == type) return entry.ExpirationTime;
    return Runtime::DateTime::MinValue();
}

// The result is not negative: an end at or before now gives zero. A kind without an entry has the
// earliest date as its end and so gives zero without a check of its own.
Runtime::TimeSpan TimedRewardController::GetTimeLeft(const TimedRewardType& type) {
    const Runtime::DateTime expiration = GetExpirationTime(type);
    const Runtime::DateTime now = m_serverTime->Now();
    return expiration <= now ? Runtime::TimeSpan() : expiration - now;
}

bool TimedRewardController::IsActive(const TimedRewardType& type) { return GetTimeLeft(type) > Runtime::TimeSpan(); }

void TimedRewardController::Activate(const TimedRewardType& type, Runtime::TimeSpan duration) {
    if (duration <= Runtime::TimeSpan())
        throw Runtime::ArgumentException("Duration must be positive: " + duration.ToString());
    // A running kind continues from its end: with 11:00 stored, 60 minutes granted at 10:30 lead
    // to 12:00. An expired end is not used, or part of the grant would lie in the past.
    const Runtime::DateTime start = IsActive(type) ? GetExpirationTime(type) : m_serverTime->Now();
    SetRewardTime(type, start + duration);
}

void TimedRewardController::SetRewardTime(const TimedRewardType& type, Runtime::DateTime expirationTime) {
    std::vector<TimedRewardEntry>& entries = Data().ActivatedRewards;
    auto existing =
        std::find_if(entries.begin(), entries.end(), [&](const TimedRewardEntry& e) { return e.Type == type; });
    if (existing != entries.end()) existing->ExpirationTime = expirationTime;
    else entries.emplace_back(type, expirationTime);
    const Runtime::DateTime now = m_serverTime->Now();
    // Runs after the write, which is how ResetTime gets its kind removed. The <= agrees with
    // GetTimeLeft, where an end equal to now is already inactive. The iterator found above must
    // not be used after this, as erasing invalidates it.
    std::erase_if(entries, [&](const TimedRewardEntry& e) { return e.ExpirationTime <= now; });
    m_storageController->SaveToLocalStorage();
}

// Removes the kind by giving it an end that has already come. A kind without an entry is added and
// pruned within the same call, and a save follows either way.
void TimedRewardController::ResetTime(const TimedRewardType& type) { SetRewardTime(type, m_serverTime->Now()); }

void ReportTimedRewardGrant(Analytics::IAnalyticsLogger& logger, const std::string& source, const std::string& details,
                            int32_t durationInMinutes) {
    // The minutes are widened to 64 bits before the multiplication: above 35,791,394 minutes the
    // seconds would no longer fit into 32 bits.
    Analytics::AnalyticsFields fields{
        {"details", details},
        {"source", source},
        {"description", std::to_string(static_cast<int64_t>(durationInMinutes) * 60)},
        {"delta_points", "1"},
    };
    if (auto playerState = ::ServiceLocator<Analytics::IPlayerStateAnalytics>::Service())
        playerState->SetPlayerState(fields);
    if (auto session = ::ServiceLocator<Analytics::ISessionAnalytics>::Service()) session->SetSessionData(fields);
    logger.LogEvent("resource_gained", fields);
}

void InfiniteSagaEnergyController::Activate(const std::string& source, const std::string&, int32_t durationInMinutes) {
    // Throws for zero or negative minutes before anything is reported, so a refused grant leaves
    // no analytics.
    m_controller->Activate(TimedRewardTypes::InfiniteSagaEnergy, Runtime::TimeSpan::FromMinutes(durationInMinutes));
    ReportTimedRewardGrant(*m_analyticsLogger, source, "InfiniteSagaEnergy", durationInMinutes);
}

bool InfiniteSagaEnergyController::IsActive() { return m_controller->IsActive(TimedRewardTypes::InfiniteSagaEnergy); }

Runtime::TimeSpan InfiniteSagaEnergyController::GetTimeLeft() {
    return m_controller->GetTimeLeft(TimedRewardTypes::InfiniteSagaEnergy);
}

TimedRewardType InfiniteSpellController::GetTimedRewardType(const std::string& spellIdentifier) {
    return TimedRewardType(SPELL_PREFIX + spellIdentifier);
}

void InfiniteSpellController::Activate(const std::string& source, const std::string& spellIdentifier,
                                       int32_t durationInMinutes) {
    m_controller->Activate(GetTimedRewardType(spellIdentifier), Runtime::TimeSpan::FromMinutes(durationInMinutes));
    // Raised once the new end is stored, so a subscriber that asks IsActive already sees it. A
    // refused duration throws above and raises nothing.
    m_onSpellActivated.Raise(spellIdentifier);
    ReportTimedRewardGrant(*m_analyticsLogger, source, "Infinite" + spellIdentifier, durationInMinutes);
}

bool InfiniteSpellController::IsActive(const std::string& spellIdentifier) {
    return m_controller->IsActive(GetTimedRewardType(spellIdentifier));
}

Runtime::TimeSpan InfiniteSpellController::GetTimeLeft(const std::string& spellIdentifier) {
    return m_controller->GetTimeLeft(GetTimedRewardType(spellIdentifier));
}

Runtime::DateTime InfiniteSpellController::GetExpirationTime(const std::string& spellIdentifier) {
    return m_controller->GetExpirationTime(GetTimedRewardType(spellIdentifier));
}

}  // namespace Brask::Tezra::Rewards::Timed
