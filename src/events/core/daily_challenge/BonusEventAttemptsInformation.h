#pragma once
// The attempt statistics of the current daily challenge (wins and losses per level, attempts),
// kept as JSON text in the device preferences under "daily_challenge_attempts". The daily and the
// pro variant share this one record.
//
// The stored text can be edited on the device: it is read without exceptions and with a type check
// of every member; text that does not read as a record gives a fresh 3-stage record.
//
// Level indices are 0-based. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brask::Tezra::Commons::Stagebind {
class IPlayerPrefs;
}

namespace Brask::Tezra::Events {

struct BonusEventAttemptsData {
    std::vector<int32_t> StreakWins;
    std::vector<int32_t> StreakLosses;
    // Carried in the record; never written by the client.
    int32_t NumStages = 0;
    int32_t Attempts = 0;
    // The next win or loss opens a new attempt.
    bool IncreaseAttemptOnNextEvent = false;
    // The level last won or lost; -1 for none.
    int32_t LastPlayedLevelIndex = 0;

    // The record of the text, or nothing when the text is not a JSON object whose known members have
    // their types (lists of 32-bit integers, 32-bit integers, a boolean). Missing members keep their
    // defaults; unknown members are ignored. Never throws.
    static std::optional<BonusEventAttemptsData> Parse(std::string_view text);
    std::string ToJson() const;
};

class BonusEventAttemptsInformation {
public:
    static constexpr const char* kPreferencesKey = "daily_challenge_attempts";

    explicit BonusEventAttemptsInformation(std::shared_ptr<Commons::Stagebind::IPlayerPrefs> prefs);

    // Reads the stored record; without a readable one, Reset(3).
    void Initialize();
    // A record with `numStages` zeros per list, no attempts, the next result opening an attempt and no
    // level played; saved.
    void Reset(int32_t numStages);
    void Save();

    // -1 for an index outside the list.
    int32_t GetStreakWins(int32_t levelIndex) const;
    int32_t GetStreakLosses(int32_t levelIndex) const;
    int32_t GetSumOfFailures() const;
    int32_t GetAttempts() const { return m_data.Attempts; }
    int32_t GetLastPlayedLevelIndex() const { return m_data.LastPlayedLevelIndex; }
    // The final level has been won.
    bool IsTodaysOutcomeVictory() const;

    // A win at a level inside the list: counts the attempt it opens, the win, and saves; any other
    // index changes nothing.
    void OnWinLevel(int32_t levelIndex);
    // A loss: counted when inside the list; in every case the attempt it opens is counted, the next
    // result opens another, the level is remembered and the record saved.
    void OnFailLevel(int32_t levelIndex);

    const BonusEventAttemptsData& Data() const { return m_data; }

private:
    std::shared_ptr<Commons::Stagebind::IPlayerPrefs> m_prefs;
    BonusEventAttemptsData m_data;
};

}  // namespace Brask::Tezra::Events
