#pragma once
// What a jetpack run records in the player's data of its live event: whether the tutorial was
// played, and the food collected for the event's own reward claim. The event's data component
// implements it.
//
// Main thread only.

#include <cstdint>

namespace Brask::Tezra::Pet::Jetpack {

class IJetpackRunEventProgress {
public:
    virtual ~IJetpackRunEventProgress() = default;
    virtual bool HasPlayedJetpackTutorial() const = 0;
    virtual void SetHasPlayedJetpackTutorial(bool played) = 0;
    virtual int32_t FoodReward() const = 0;
    virtual void SetFoodReward(int32_t amount) = 0;
};

}  // namespace Brask::Tezra::Pet::Jetpack
