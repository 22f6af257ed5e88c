#pragma once
// One row of the tower-climb floor list: the floor's number, its rewards, its background, its
// checkmark and the highlight of the current floor.
//
// Main thread only. Rows are scene components; hold them by Engine::Ref.

#include <cstdint>
#include <string>

#include "rewards/core/IReward.h"
#include "runtime/Enum.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Events::PowerGrind::UI::LevelList {

enum class BackgroundType : int32_t {
    Bright = 0,
    Dark = 1,
    Selected = 2,
    Gold = 3,
    SelectedGold = 4,
};
TEZRA_ENUM(BackgroundType, Bright, Dark, Selected, Gold, SelectedGold)

class IPowerGrindLevelListItemView {
public:
    virtual ~IPowerGrindLevelListItemView() = default;
    virtual Engine::Transform* Transform() = 0;
    // The floor number's text; the row's object takes the same name.
    virtual void SetLabel(const std::string& value) = 0;
    virtual void ShowBonusText() = 0;
    // A highlighted reward is drawn in the current floor's kind.
    virtual void AddReward(Rewards::RewardPtr reward, bool isHighlighted) = 0;
    // Enlarges the row and shows its glow.
    virtual void Highlight() = 0;
    virtual void PlayCompletedAnimation() = 0;
    // Shows only the first background of that type. KeyNotFoundException when the row has none.
    virtual void SetBackground(BackgroundType backgroundType) = 0;
    virtual void ShowCheckmark(bool show) = 0;
    virtual void ShowLabel(bool show) = 0;
    virtual void Destroy() = 0;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI::LevelList
