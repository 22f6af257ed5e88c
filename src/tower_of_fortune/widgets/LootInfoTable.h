#pragma once
// The loot info table beside the tower: one row per listed floor with up to four small reward
// cards. The row of the player's floor, or of the next listed floor above it, is enlarged and
// centred; passed floors show an unlit badge; won rewards are dimmed. After the player scrolls by
// hand the table returns to that row 5 s after the drag ends, unless a new drag starts first.
//
// The presenter decides; the view (the scene component with the scroll view, the grids and the
// card templates) draws. The view drives time through Update with game seconds.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "tower_of_fortune/model/FloorRewardInfo.h"

namespace Brask::Tezra::RezidEdUrereru {

struct ToFFloorRewardPickedArgs;

namespace UI::LootInfoTable {

struct FloorRewardVisualData {
    RezidEdUrereru::RewardTierPair RewardTierPair;
    bool Picked = false;
};

// The badge sprites of a row.
inline constexpr const char* BADGE_CURRENT = "ToF_floorButton_Glow";
inline constexpr const char* BADGE_PASSED = "ToF_floorButton_noGlow";
inline constexpr const char* BADGE_AHEAD = "ToF_floorButton";

class ILootInfoTableView {
public:
    virtual ~ILootInfoTableView() = default;
    // A new row under the grid, with its floor number and cards (at most four).
    virtual void AddRow(int32_t floor, const std::vector<FloorRewardVisualData>& cards) = 0;
    // The top decoration under the first row.
    virtual void PlaceTopDecoration(int32_t rowIndex) = 0;
    // Badge and cards scale up, and the grid takes the selected cell size, on the focused row.
    virtual void RestyleRow(int32_t rowIndex, bool focused, const std::string& badgeSprite) = 0;
    virtual void CenterOnRow(int32_t rowIndex) = 0;
    virtual void SetJackpotDecorationsShown(bool shown) = 0;
    // The card shows its picked sprite and its sprites at half brightness.
    virtual void SetCardPicked(int32_t rowIndex, int32_t cardIndex) = 0;
};

class LootInfoTablePresenter {
public:
    static constexpr size_t MAX_REWARDS_PER_ROW = 4;
    static constexpr float BACK_TO_CURRENT_FLOOR_DELAY = 5.0f;

    // Listens to won floor rewards on `events` until destroyed.
    LootInfoTablePresenter(std::shared_ptr<ILootInfoTableView> view, std::shared_ptr<GameStates::IEventManager> events);
    ~LootInfoTablePresenter();
    LootInfoTablePresenter(const LootInfoTablePresenter&) = delete;
    LootInfoTablePresenter& operator=(const LootInfoTablePresenter&) = delete;

    // An empty list makes no rows and no top decoration.
    void Init(const std::vector<FloorRewardInfo>& rewardInfo);
    void UpdateFloorStates(int32_t floorNumber);
    // The row with the smallest floor at or above `floorNumber`; above the highest row, the last
    // row; none without rows.
    std::optional<int32_t> GetClosestItemToFloorNumber(int32_t floorNumber) const;

    void OnScrollDragStarted();
    void OnScrollDragFinished();
    void Update(float deltaSeconds);

    int32_t RowCount() const { return static_cast<int32_t>(m_rows.size()); }
    const std::vector<FloorRewardVisualData>& RowCards(int32_t rowIndex) const { return m_rows.at(rowIndex).Cards; }

private:
    struct Row {
        int32_t Floor = 0;
        std::vector<FloorRewardVisualData> Cards;
    };
    void OnFloorRewardPicked(const ToFFloorRewardPickedArgs& args);
    void Center();

    std::shared_ptr<ILootInfoTableView> m_view;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::optional<GameStates::EventHandlerKey> m_pickedKey;
    std::vector<Row> m_rows;
    int32_t m_currentFloor = 0;
    std::optional<float> m_backToCurrentFloorIn;
};

}  // namespace UI::LootInfoTable
}  // namespace Brask::Tezra::RezidEdUrereru
