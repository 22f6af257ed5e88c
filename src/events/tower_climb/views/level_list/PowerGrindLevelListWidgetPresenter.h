#pragma once
// Fills the tower-climb floor list from the selected bird's chapter: one row per floor, in floor
// order, the bonus floors gold without rewards, the others alternating light and dark; the
// current floor (the bird's level, clamped to the chapter) is highlighted and the floors below
// it checked.
//
// Main thread only; made once per event screen. Row indices are the caller's to keep in range.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "events/tower_climb/views/level_list/IPowerGrindLevelListWidgetView.h"
#include "rewards/core/IReward.h"

namespace Brask::Tezra::PowerGrind {
class IPowerGrindProgressionController;
class PowerGrindFloorRewardsProvider;
}  // namespace Brask::Tezra::PowerGrind

namespace Brask::Tezra::Events::PowerGrind::UI::LevelList {

class PowerGrindLevelListWidgetPresenter {
public:
    // ArgumentNullException for a missing view or service.
    PowerGrindLevelListWidgetPresenter(
        Engine::Ref<IPowerGrindLevelListWidgetView> widgetView,
        std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindFloorRewardsProvider> floorRewardsProvider,
        std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindProgressionController> progressionController);
    virtual ~PowerGrindLevelListWidgetPresenter() = default;

    // Rebuilds the rows of the selected chapter (completed floors' rewards multiplied).
    virtual void CreateLevels();
    // Enlarges row `index`, gives it the selected (or selected gold) background and centres the
    // list on it without waiting.
    virtual void HighlightLevel(int32_t index);
    // Lays out the given rewards, one row per list, without bonus floors.
    virtual void CreateLevels(const std::vector<Rewards::RewardList>& floorRewards, int32_t currentLevel);

    // Rebuilds the rows, highlights the current floor (not floor 0 of an unfinished chapter) and
    // checks the floors below it (and the current one of a completed chapter).
    void UpdateHighlightedLevel();
    // Rows below `index` show their checkmark, the others their label.
    void SetCompletedUpTo(int32_t index);
    // Checked, label shown and the completed animation played at once.
    void SetLevelCompleted(int32_t level);
    // Unchecked with its label, ready for the completed animation.
    void SetLevelCompletedForTheFirstTime(int32_t level);
    Engine::Ref<IPowerGrindLevelListItemView> GetLevelView(int32_t level) const;
    void SetFadeOverlayActive(bool active);
    // The floor of that number (from 1) in the selected chapter is a bonus floor.
    bool IsBonusLevel(int32_t floorNumber);

    // The selected bird's level, clamped to 0 .. floors − 1.
    int32_t GetClampedCurrentLevel();
    int32_t LevelCount() const noexcept { return static_cast<int32_t>(m_listItems.size()); }

private:
    void ClearLevels();

    Engine::Ref<IPowerGrindLevelListWidgetView> m_widgetView;
    std::vector<Engine::Ref<IPowerGrindLevelListItemView>> m_listItems;
    std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindFloorRewardsProvider> m_floorRewardsProvider;
    std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindProgressionController> m_progressionController;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI::LevelList
