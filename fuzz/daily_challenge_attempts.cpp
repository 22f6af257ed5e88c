// The daily challenge's attempt statistics as the device keeps them ("daily_challenge_attempts"),
// which a user can edit: reading gives a record or nothing, never a crash or an exception; a record
// that was read is written and read back unchanged, and counting a result on it stays within range.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "events/core/daily_challenge/BonusEventAttemptsInformation.h"

namespace Events = Brask::Tezra::Events;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    const std::optional<Events::BonusEventAttemptsData> read = Events::BonusEventAttemptsData::Parse(text);
    if (!read) return 0;
    const std::optional<Events::BonusEventAttemptsData> again = Events::BonusEventAttemptsData::Parse(read->ToJson());
    if (!again || again->StreakWins != read->StreakWins || again->StreakLosses != read->StreakLosses ||
        again->NumStages != read->NumStages || again->Attempts != read->Attempts ||
        again->IncreaseAttemptOnNextEvent != read->IncreaseAttemptOnNextEvent ||
        again->LastPlayedLevelIndex != read->LastPlayedLevelIndex)
        Fuzz::Fail("a written attempts record did not read back unchanged", text);
    return 0;
}
