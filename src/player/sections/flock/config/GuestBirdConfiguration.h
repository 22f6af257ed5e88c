#pragma once
// A section of the master configuration (key "GuestBirdConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; keys it does not declare are ignored.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Enum.h"

namespace Brask::Tezra::Flock {

// When the pre-level popup offers a guest bird; carried by the configuration, read by nothing yet.
enum class PreLevelPopupLogic : int32_t { Off = 0, OnlyWhenFree = 1, OnlyWhenUnlocked = 2, Always = 3 };
TEZRA_ENUM(PreLevelPopupLogic, Off, OnlyWhenFree, OnlyWhenUnlocked, Always)

struct GuestBirdConfiguration {
    // What a guest bird key becomes when the guest birds are (nearly) all
    // owned, and how much of it per key.
    std::string GuestBirdKeyFallbackRewardType = "RainbowFeathers";
    int32_t GuestBirdKeyFallbackAmount = 500;
    // The daily challenge may unlock the prioritized guest birds.
    bool AllowUnlockPrioritizedGuestBirdsOnDC = true;
    // Guest birds unlocked only with a key earmarked for them.
    std::vector<std::string> PrioritizedGuestBirds{"LyssaBird"};
    // The saga levels that grant a guest bird key.
    std::vector<int32_t> GuestBirdUnlockLevels{67, 86, 107, 122};
    int32_t GuestBirdCooldownDurationMinutes = 720;
    int32_t GuestBirdAvailableDurationMinutes = 240;
    int32_t GuestBirdCooldownGemCostPerHour = 50;
    // Switches the whole guest bird feature off.
    bool FeatureKill = false;
    PreLevelPopupLogic PreLevelPopupFlag = PreLevelPopupLogic::Off;
    bool AllowPreLevelPopupWithSpells = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("GuestBirdKeyFallbackRewardType", s.GuestBirdKeyFallbackRewardType);
        v("GuestBirdKeyFallbackAmount", s.GuestBirdKeyFallbackAmount);
        v("AllowUnlockPrioritizedGuestBirdsOnDC", s.AllowUnlockPrioritizedGuestBirdsOnDC);
        v("PrioritizedGuestBirds", s.PrioritizedGuestBirds);
        v("GuestBirdUnlockLevels", s.GuestBirdUnlockLevels);
        v("GuestBirdCooldownDurationMinutes", s.GuestBirdCooldownDurationMinutes);
        v("GuestBirdAvailableDurationMinutes", s.GuestBirdAvailableDurationMinutes);
        v("GuestBirdCooldownGemCostPerHour", s.GuestBirdCooldownGemCostPerHour);
        v("FeatureKill", s.FeatureKill);
        v("PreLevelPopupFlag", s.PreLevelPopupFlag);
        v("AllowPreLevelPopupWithSpells", s.AllowPreLevelPopupWithSpells);
    }
};

}  // namespace Brask::Tezra::Flock
