/*
 * Builds the sample records that the pet's tests start from and wipes the stored preferences
 * between them. The records are plain values, which a test adjusts before handing them on.
 */
#include "pet/hatchling/tests/HatchlingTestSupport.h"

#include "engine/PlayerPrefs.h"
#include "pet/hatchling/HatchlingPreferences.h"

namespace Brask::Tezra::Hatchling::Testing {

void PetWorld::ClearPreferences() {
    for (const char* key : {HATCHLING_DEATH_VIEWS, LAST_HATCHLING_LEVEL, LAST_HATCHLING_STATE})
        Engine::PlayerPrefs::DeleteKey(key);
}

// DeathTime and LastFedTime are not assigned, so a test that needs a dead or a fed pet sets them
// itself.
Models::PlayerHatchlingResponse HatchedPet(Runtime::DateTime hatched) {
    Models::PlayerHatchlingResponse pet;
    pet.Id = 7;
    pet.Level = 1;
    pet.ScoreMultiplier = 3;
    pet.State = State::Fed;
    pet.DazozEndTime = hatched;
    pet.HatchedTime = hatched;
    GameServer::Common::Models::Configs::HatchlingLevel level;
    level.ScoreMultiplier = 3;
    level.DurationBetweenFeedingMinutes = 60;
    level.DurationUntilEmergencyMinutes = 120;
    pet.Config.HatchlingLevels = {level};
    return pet;
}

Http::HatchlingDailyFoodResponse DailyList(std::vector<Models::HatchlingDailyFoodEntry> entries) {
    Http::HatchlingDailyFoodResponse list;
    list.Entries = std::move(entries);
    // The day on which PetWorld's clock stands.
    list.Date = Runtime::DateTime(2024, 3, 10);
    return list;
}

Models::HatchlingDailyFoodEntry Entry(Source source, int32_t amount, bool claimed) {
    Models::HatchlingDailyFoodEntry entry;
    // A new id on each call keeps two entries with equal contents distinguishable when they are
    // claimed.
    entry.Id = Runtime::Guid::NewGuid();
    entry.Source = source;
    entry.Amount = amount;
    entry.Claimed = claimed;
    return entry;
}

}  // namespace Brask::Tezra::Hatchling::Testing
