/*
 * Derives a bird's state from its timestamps and the feeding intervals of its level.
 * GetHatchlingState runs the predicates in a fixed order and returns the first that holds; several
 * of them overlap, so the order is part of the rule. The score multiplier functions build on that
 * state.
 */
#include "server/model/hatchlings/HatchlingStateHelper.h"

#include "server/model/hatchlings/PlayerHatchlingResponse.h"

namespace Brask::Tezra::GameServer::Common::Models::Hatchlings {

namespace {

// A dying bird still lends its multiplier; one that is hatching, hatchable or dead does not.
bool LendsMultiplier(HatchlingState state) {
    return state == HatchlingState::Hungry || state == HatchlingState::Fed || state == HatchlingState::Sad ||
           state == HatchlingState::Dying;
}

}  // namespace

HatchlingState HatchlingStateHelper::GetHatchlingState(const PlayerHatchlingResponse* hatchling, DateTime now) {
    if (hatchling == nullptr) return HatchlingState::None;
    const PlayerHatchlingResponse& h = *hatchling;
    if (IsHatching(h, now)) return HatchlingState::Hatching;
    // Must precede IsDying, which holds for any hatched bird with a death time, even one already
    // past.
    if (IsDead(h, now)) return HatchlingState::Dead;
    if (IsDying(h)) return HatchlingState::Dying;

    // Without a configured level the three times below stay empty, so the fed, hungry and sad
    // tests all fail.
    const Level* level = GetHatchlingLevel(h, h.Config);
    OptionalTime lastFed;
    OptionalTime timeTillHunger;
    OptionalTime timeTillSadness;
    if (level != nullptr) {
        // A bird never fed counts as fed one feeding interval before it
        // hatched, so it is hungry at once.
        if (h.LastFedTime) {
            lastFed = h.LastFedTime;
        } else if (h.HatchedTime) {
            lastFed = h.HatchedTime->AddMinutes(-level->DurationBetweenFeedingMinutes);
        }
        // With a feeding interval of 60 minutes and an emergency interval of 30, a bird fed at
        // 12:00 is Fed before 13:00, Hungry from 13:00 and Sad from 13:30.
        if (lastFed) timeTillHunger = lastFed->AddMinutes(level->DurationBetweenFeedingMinutes);
        if (timeTillHunger) timeTillSadness = timeTillHunger->AddMinutes(level->DurationUntilEmergencyMinutes);
    }

    if (IsFed(h, now, level, timeTillHunger)) return HatchlingState::Fed;
    if (IsHungry(h, now, level, timeTillHunger, timeTillSadness)) return HatchlingState::Hungry;
    if (IsSad(h, now, level, timeTillSadness)) return HatchlingState::Sad;
    // Looks only at the end time, which may also have passed for a hatched bird, so it follows the
    // feeding states.
    if (IsHatchable(h, now)) return HatchlingState::Hatchable;
    // Left for a hatched bird that has no configured level and whose end time is still ahead.
    return HatchlingState::Unknown;
}

const HatchlingStateHelper::Level* HatchlingStateHelper::GetHatchlingLevel(
    const PlayerHatchlingResponse& hatchling, const Configs::HatchlingConfiguration& config) {
    if (hatchling.Level < 1) return nullptr;
    // Levels count from 1 and the list from 0: with three entries, level 3 reads index 2 and level
    // 4 gives null. The result points into config and must not outlive it.
    const auto index = static_cast<size_t>(hatchling.Level - 1);
    if (index >= config.HatchlingLevels.size()) return nullptr;
    return &config.HatchlingLevels[index];
}

bool HatchlingStateHelper::IsHatching(const PlayerHatchlingResponse& hatchling, DateTime now) {
    // At the exact end time this is already false and IsHatchable true, so the two never hold
    // together.
    return hatchling.DazozEndTime > now && !hatchling.HatchedTime;
}

bool HatchlingStateHelper::IsHatchable(const PlayerHatchlingResponse& hatchling, DateTime now) {
    return hatchling.DazozEndTime <= now;
}

bool HatchlingStateHelper::IsDead(const PlayerHatchlingResponse& hatchling, DateTime now) {
    // The comparison is strict: at the exact death time the bird is still Dying, and IsActive
    // agrees.
    return hatchling.HatchedTime && hatchling.DeathTime && *hatchling.DeathTime < now;
}

bool HatchlingStateHelper::IsDying(const PlayerHatchlingResponse& hatchling) {
    return hatchling.HatchedTime && hatchling.DeathTime;
}

bool HatchlingStateHelper::IsFed(const PlayerHatchlingResponse& hatchling, OptionalTime now, const Level* level,
                                 OptionalTime timeTillHunger) {
    return level != nullptr && hatchling.HatchedTime && now && timeTillHunger && *now < *timeTillHunger;
}

bool HatchlingStateHelper::IsHungry(const PlayerHatchlingResponse& hatchling, DateTime now, const Level* level,
                                    OptionalTime timeTillHunger, OptionalTime timeTillSadness) {
    // The window includes its start and excludes its end, so it meets IsFed and IsSad without gap
    // or overlap.
    return level != nullptr && hatchling.HatchedTime && timeTillHunger && now >= *timeTillHunger && timeTillSadness &&
           now < *timeTillSadness;
}

bool HatchlingStateHelper::IsSad(const PlayerHatchlingResponse& hatchling, DateTime now, const Level* level,
                                 OptionalTime timeTillSadness) {
    // Has no upper limit; a bird with a death time is kept out only because GetHatchlingState
    // tests Dead and Dying earlier.
    return level != nullptr && hatchling.HatchedTime && timeTillSadness && now >= *timeTillSadness;
}

bool HatchlingStateHelper::IsActive(const PlayerHatchlingResponse& hatchling, DateTime now) {
    // Does not look at HatchedTime, so an unhatched bird without a death time counts as active.
    return !hatchling.DeathTime || *hatchling.DeathTime >= now;
}

bool HatchlingStateHelper::CanGiveScoreMultiplier(const PlayerHatchlingResponse& hatchling, DateTime now) {
    return hatchling.Level > 0 && LendsMultiplier(GetHatchlingState(&hatchling, now));
}

// For callers that already know the state; it applies the same level and state rule without
// needing timestamps.
bool HatchlingStateHelper::CanGiveScoreMultiplier(int32_t hatchlingLevel, HatchlingState hatchlingState) {
    return hatchlingLevel >= 1 && LendsMultiplier(hatchlingState);
}

int32_t HatchlingStateHelper::GetHatchlingScoreMultiplier(const PlayerHatchlingResponse* hatchling, DateTime now) {
    if (hatchling == nullptr) return 0;
    return CanGiveScoreMultiplier(*hatchling, now) ? hatchling->ScoreMultiplier : 0;
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Hatchlings
