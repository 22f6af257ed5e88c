/*
 * Turns a pet's record, its state and a given moment into what the popup shows, without reading a
 * clock or keeping anything between calls. ReadMeter picks a range and the share left of it, and
 * MeterArrowY turns that same pair into a height between two checkpoints. IsNameValid judges the
 * text as it is, so a typed name goes through NormalizeHatchlingName first or its emoji would
 * count toward the length.
 */
#include "pet/hatchling/ui/HatchlingPopupRules.h"

#include <algorithm>
#include <cmath>

#include "runtime/text/StringUtil.h"
#include "runtime/text/Utf.h"

namespace Brask::Tezra::Hatchling {

bool IsHatchedState(PopupState state) {
    return state == PopupState::FTUE || state == PopupState::Happy || state == PopupState::Hungry ||
           state == PopupState::Starving;
}

PopupState GetPopupStateFromHatchlingState(PetState state, bool deathSeen) {
    switch (state) {
        case PetState::Hatching:
        case PetState::Hatchable:
            return PopupState::Hatching;
        case PetState::Hungry:
            return PopupState::Hungry;
        case PetState::Fed:
            return PopupState::Happy;
        case PetState::Sad:
        case PetState::Dying:
            return PopupState::Starving;
        case PetState::Dead:
            // Once the death has been seen, the player is back at naming, as with any state that
            // has no case here.
            return deathSeen ? PopupState::Naming : PopupState::Dead;
        default:
            return PopupState::Naming;
    }
}

std::string NormalizeHatchlingName(std::string_view name) {
    const std::string_view trimmed = Runtime::Trim(name);
    std::string kept;
    kept.reserve(trimmed.size());
    // Going by code point drops an emoji whole instead of cutting its bytes. The trim has already
    // run, so an emoji followed by " Rosie" leaves " Rosie" with its space.
    for (char32_t c : Runtime::CodePoints(trimmed))
        if (c <= 0xFFFF) Runtime::AppendUtf8(kept, c);
    return kept;
}

bool IsNameValid(std::string_view name) {
    if (name.empty()) return false;
    const size_t length = Runtime::Utf16Length(name);
    return length >= kMinNameLength && length <= kMaxNameLength;
}

int32_t DazozCost(Runtime::DateTime dazozEnd, Runtime::DateTime now, int32_t costPerHour) {
    // Half an hour at 10 gems per hour gives 5; one second gives about 0.003, which rounds up to
    // 1.
    const float hours = static_cast<float>((dazozEnd - now).TotalHours());
    const double cost = std::ceil(static_cast<double>(hours * static_cast<float>(costPerHour)));
    // Converting a double outside the int32_t range is undefined, so the clamp has to come before
    // the cast.
    return static_cast<int32_t>(std::clamp(cost, -2147483648.0, 2147483647.0));
}

std::string FoodProgressText(int32_t timesFed, int32_t totalForLevel) {
    // std::clamp needs its lower bound no higher than its upper one, which a negative total would
    // break.
    const int32_t total = std::max(totalForLevel, 0);
    return std::to_string(std::clamp(timesFed, 0, total)) + "/" + std::to_string(totalForLevel);
}

float FoodProgressShare(int32_t timesFed, int32_t totalForLevel) {
    if (totalForLevel <= 0) return 1.0f;
    return static_cast<float>(timesFed) / static_cast<float>(totalForLevel);
}

float RemainingShare(Runtime::DateTime from, Runtime::DateTime to, Runtime::DateTime now) {
    const double length = (to - from).TotalSeconds();
    if (length == 0.0) return 0.0f;
    return static_cast<float>((to - now).TotalSeconds() / length);
}

MeterReading ReadMeter(const PetRecord& pet, PetState stateNow, Runtime::DateTime now) {
    // A missing time counts as `now`: without an end the share is 0, and with only the start
    // missing it is 1.
    auto at = [now](const std::optional<Runtime::DateTime>& time) { return time.value_or(now); };
    MeterReading reading;
    switch (stateNow) {
        case PetState::Fed:
            reading = {0, RemainingShare(at(pet.LastFedTime), at(pet.FeedAgainTime), now), "Hatchling-Happy"};
            break;
        case PetState::Hungry:
        case PetState::Sad:
            reading = {1, RemainingShare(at(pet.FeedAgainTime), at(pet.GracePeriodStartTime), now), "Hatchling-Hungry"};
            break;
        case PetState::Dying:
            reading = {2, RemainingShare(at(pet.GracePeriodStartTime), at(pet.DeathTime), now), "Hatchling-Starving"};
            break;
        case PetState::Dead:
            reading = {2, 0.0f, "Hatchling-Starving"};
            break;
        default:
            break;
    }
    return reading;
}

float MeterArrowY(const std::vector<float>& checkpoints, int32_t index, float share) {
    if (checkpoints.empty()) return 0.0f;
    if (index < 0 || static_cast<size_t>(index) + 1 >= checkpoints.size()) return checkpoints.back();
    const float a = checkpoints[static_cast<size_t>(index)];
    const float b = checkpoints[static_cast<size_t>(index) + 1];
    // With checkpoints 10, 30 and 50, index 1 and share 0.5 give 30 + 0.5 * 20 = 40.
    return a + (1.0f - std::clamp(share, 0.0f, 1.0f)) * (b - a);
}

LevelButtonStatus GetLevelButtonStatus(const PetRecord& pet) {
    LevelButtonStatus status;
    const auto levels = static_cast<int64_t>(pet.Config.HatchlingLevels.size());
    if (pet.Level >= levels) {
        status.Visible = false;
        return status;
    }
    // Widened to 64 bits before subtracting and multiplying. Three meals missing at 10 gems cost
    // 30; an overfed pet gives a negative product, which is held at 0.
    const int64_t missing = static_cast<int64_t>(pet.TotalFeedCountForLevel) - pet.TimesFedForLevel;
    status.Cost = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(pet.Config.GemCostPerMeal) * missing, 0, 2147483647));
    const bool belowCutoff = pet.Level < pet.Config.FastFeedLevelCutoff;
    status.PriceShown = belowCutoff && status.Cost > 0;
    // From the cutoff level on, missing meals cannot be bought, so the button works there only
    // when none are missing.
    status.Enabled = belowCutoff || status.Cost == 0;
    status.Glow = status.Cost == 0;
    return status;
}

}  // namespace Brask::Tezra::Hatchling
