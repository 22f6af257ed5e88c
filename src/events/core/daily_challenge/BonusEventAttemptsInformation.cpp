/*
 * Keeps the win, loss and attempt counts of a challenge in memory and mirrors them as JSON text in
 * the preferences. Initialize loads the text through Parse or falls back to Reset, and should run
 * before results are reported, since it replaces the record in memory. OnWinLevel and OnFailLevel
 * then change the record and save it at once. They share one flag that decides whether a result
 * opens a new attempt: a win clears it and a loss sets it, so an attempt spans a run of wins up to
 * and including the next loss.
 */
#include "events/core/daily_challenge/BonusEventAttemptsInformation.h"

#include <limits>
#include <numeric>
#include <utility>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/engine/IPlayerPrefs.h"

namespace Brask::Tezra::Events {

namespace {

using BonusEventAttemptsJson = nlohmann::ordered_json;

// Unsigned numbers are tested first because the library also reports them as integers, and a value
// above the signed 64-bit range would wrap when read as int64_t. 2147483647 is accepted and
// 2147483648 refused; `out` changes only on success.
bool BonusEventAttemptsReadInt(const BonusEventAttemptsJson& value, int32_t& out) {
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(number);
        return true;
    }
    // Floating-point numbers are refused here, even whole ones such as 3.0.
    if (!value.is_number_integer()) return false;
    const int64_t number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(number);
    return true;
}

// A null counts as valid and leaves `out` as it was. Items are gathered in a local list first, so
// a bad item halfway through cannot leave a partly filled result.
bool BonusEventAttemptsReadList(const BonusEventAttemptsJson& value, std::vector<int32_t>& out) {
    if (value.is_null()) return true;
    if (!value.is_array()) return false;
    std::vector<int32_t> list;
    list.reserve(value.size());
    for (const BonusEventAttemptsJson& item : value) {
        int32_t number = 0;
        if (!BonusEventAttemptsReadInt(item, number)) return false;
        list.push_back(number);
    }
    out = std::move(list);
    return true;
}

}  // namespace

std::optional<BonusEventAttemptsData> BonusEventAttemptsData::Parse(std::string_view text) {
    // The last argument turns parse exceptions off; broken text comes back as a discarded value
    // instead.
    const BonusEventAttemptsJson document = BonusEventAttemptsJson::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    BonusEventAttemptsData data;
    for (const auto& [key, value] : document.items()) {
        bool ok = true;
        if (key == "StreakWins") {
            ok = BonusEventAttemptsReadList(value, data.StreakWins);
        } else if (key == "StreakLosses") {
            ok = BonusEventAttemptsReadList(value, data.StreakLosses);
        } else if (key == "NumStages") {
            ok = BonusEventAttemptsReadInt(value, data.NumStages);
        } else if (key == "Attempts") {
            ok = BonusEventAttemptsReadInt(value, data.Attempts);
        } else if (key == "LastPlayedLevelIndex") {
            ok = BonusEventAttemptsReadInt(value, data.LastPlayedLevelIndex);
        } else if (key == "IncreaseAttemptOnNextEvent") {
            ok = value.is_boolean();
            // The type check has to come first, because get<bool>() throws on a value of another
            // type.
            if (ok) data.IncreaseAttemptOnNextEvent = value.get<bool>();
        }
        // One member of the wrong type rejects the whole record, so counts from a half-readable
        // text are never mixed with defaults.
        if (!ok) return std::nullopt;
    }
    return data;
}

std::string BonusEventAttemptsData::ToJson() const {
    BonusEventAttemptsJson document = BonusEventAttemptsJson::object();
    document["StreakWins"] = StreakWins;
    document["StreakLosses"] = StreakLosses;
    document["NumStages"] = NumStages;
    document["Attempts"] = Attempts;
    document["IncreaseAttemptOnNextEvent"] = IncreaseAttemptOnNextEvent;
    document["LastPlayedLevelIndex"] = LastPlayedLevelIndex;
    return document.dump();
}

BonusEventAttemptsInformation::BonusEventAttemptsInformation(std::shared_ptr<Commons::Stagebind::IPlayerPrefs> prefs)
    : m_prefs(std::move(prefs)) {}

void BonusEventAttemptsInformation::Initialize() {
    std::optional<BonusEventAttemptsData> stored;
    if (m_prefs->HasKey(kPreferencesKey)) stored = BonusEventAttemptsData::Parse(m_prefs->GetString(kPreferencesKey));
    if (stored) {
        m_data = std::move(*stored);
    } else {
        // Reset also saves, so text that could not be read is overwritten here.
        Reset(3);
    }
}

void BonusEventAttemptsInformation::Reset(int32_t numStages) {
    // A negative count would turn into a huge size_t; it gives empty lists instead, for which each
    // level lookup answers -1.
    const size_t stages = numStages > 0 ? static_cast<size_t>(numStages) : 0;
    m_data = BonusEventAttemptsData{};
    m_data.StreakWins.assign(stages, 0);
    m_data.StreakLosses.assign(stages, 0);
    m_data.Attempts = 0;
    m_data.IncreaseAttemptOnNextEvent = true;
    m_data.LastPlayedLevelIndex = -1;
    Save();
}

void BonusEventAttemptsInformation::Save() { m_prefs->SetString(kPreferencesKey, m_data.ToJson()); }

namespace {

// A count read from the device may already stand at the largest value; it stays there.
void BonusEventAttemptsCount(int32_t& count) {
    if (count < std::numeric_limits<int32_t>::max()) ++count;
}

int32_t BonusEventAttemptsAt(const std::vector<int32_t>& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return -1;
    return list[static_cast<size_t>(index)];
}

}  // namespace

int32_t BonusEventAttemptsInformation::GetStreakWins(int32_t levelIndex) const {
    return BonusEventAttemptsAt(m_data.StreakWins, levelIndex);
}

int32_t BonusEventAttemptsInformation::GetStreakLosses(int32_t levelIndex) const {
    return BonusEventAttemptsAt(m_data.StreakLosses, levelIndex);
}

int32_t BonusEventAttemptsInformation::GetSumOfFailures() const {
    // The int64_t start value makes the whole addition 64-bit. Two stored losses of 2147483647 add
    // up to 4294967294, which is then capped at 2147483647 rather than overflowing. The lower
    // bound matters too, as Parse accepts negative numbers.
    int64_t sum = std::accumulate(m_data.StreakLosses.begin(), m_data.StreakLosses.end(), int64_t{0});
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

bool BonusEventAttemptsInformation::IsTodaysOutcomeVictory() const {
    // back() on an empty list is undefined, hence the check before it.
    return !m_data.StreakWins.empty() && m_data.StreakWins.back() > 0;
}

void BonusEventAttemptsInformation::OnWinLevel(int32_t levelIndex) {
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= m_data.StreakWins.size()) return;
    // After Reset(3), a win at index 0 makes Attempts 1 and clears the flag. A loss at index 1
    // belongs to the same attempt and sets the flag again, so a second loss there makes Attempts
    // 2.
    if (m_data.IncreaseAttemptOnNextEvent) {
        BonusEventAttemptsCount(m_data.Attempts);
        m_data.IncreaseAttemptOnNextEvent = false;
    }
    m_data.LastPlayedLevelIndex = levelIndex;
    BonusEventAttemptsCount(m_data.StreakWins[static_cast<size_t>(levelIndex)]);
    Save();
}

void BonusEventAttemptsInformation::OnFailLevel(int32_t levelIndex) {
    if (levelIndex >= 0 && static_cast<size_t>(levelIndex) < m_data.StreakLosses.size())
        BonusEventAttemptsCount(m_data.StreakLosses[static_cast<size_t>(levelIndex)]);
    // The flag must be tested before it is set below, or a loss that ends a run of wins would be
    // counted as a new attempt.
    if (m_data.IncreaseAttemptOnNextEvent) BonusEventAttemptsCount(m_data.Attempts);
    m_data.IncreaseAttemptOnNextEvent = true;
    m_data.LastPlayedLevelIndex = levelIndex;
    Save();
}

}  // namespace Brask::Tezra::Events
