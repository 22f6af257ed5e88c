#pragma once
// The pet popup's arithmetic and choices that do not need a scene: which popup state shows a
// pet state, the name a player picked, the gem price of a dazoz, the meal bar, the meter's arrow
// and the level-up button. The popup states call these.
//
// Thread-safe, no state.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/time/DateTime.h"
#include "server/model/hatchlings/PlayerHatchlingResponse.h"

namespace Brask::Tezra::Hatchling {

using PetState = GameServer::Common::Models::Hatchlings::HatchlingState;
using PetRecord = GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse;

enum class PopupState : int32_t {
    None = 0,
    Offline = 1,
    Naming = 2,
    Hatching = 3,
    FTUE = 4,
    Happy = 5,
    Hungry = 6,
    Starving = 7,
    Dead = 8,
};

// The tutorial, happy, hungry and starving states share one panel that stays on screen.
bool IsHatchedState(PopupState state);

// `deathSeen`: the player has already watched this pet leave.
PopupState GetPopupStateFromHatchlingState(PetState state, bool deathSeen);

// The shortest and longest pet name, in UTF-16 code units.
inline constexpr size_t kMinNameLength = 3;
inline constexpr size_t kMaxNameLength = 15;

// White space trimmed from both ends, then every character outside the basic plane (an emoji:
// two UTF-16 surrogate units) removed. What is left of the text's ends stays.
std::string NormalizeHatchlingName(std::string_view name);
// Not empty and 3 to 15 UTF-16 code units long.
bool IsNameValid(std::string_view name);

// Gems to dazoz now: the hours left times the price per hour, rounded up; 0 or less once the time
// is over.
int32_t DazozCost(Runtime::DateTime dazozEnd, Runtime::DateTime now, int32_t costPerHour);

// "{eaten}/{needed}", the meals eaten held within 0 and the meals the level needs.
std::string FoodProgressText(int32_t timesFed, int32_t totalForLevel);
// The meal bar's fill; a level that needs no meals shows a full bar.
float FoodProgressShare(int32_t timesFed, int32_t totalForLevel);

// The meter's range for a pet state: 0 happy, 1 hungry, 2 starving (dying and dead).
struct MeterReading {
    int32_t Range = 0;
    float Share = 0.0f;  // 1 at the range's start, 0 at its end
    const char* StatusKey = "Hatchling-Happy";
};
// The share left of a range is (to - now) / (to - from); a range of no length gives 0.
float RemainingShare(Runtime::DateTime from, Runtime::DateTime to, Runtime::DateTime now);
MeterReading ReadMeter(const PetRecord& pet, PetState stateNow, Runtime::DateTime now);
// The arrow's local y inside range `index` of the four checkpoints; a full share stands at the
// range's start. An index without a following checkpoint gives the last checkpoint (0 without any).
float MeterArrowY(const std::vector<float>& checkpoints, int32_t index, float share);

struct LevelButtonStatus {
    bool Visible = true;
    bool PriceShown = false;
    int32_t Cost = 0;
    bool Enabled = false;
    bool Glow = false;
};
LevelButtonStatus GetLevelButtonStatus(const PetRecord& pet);

}  // namespace Brask::Tezra::Hatchling
