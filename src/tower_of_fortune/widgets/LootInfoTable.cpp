/*
 * Keeps the state of the loot table and tells the view what to draw. Init turns floor rewards into
 * rows, and rows are then addressed by their index in m_rows, which the view is expected to share.
 * UpdateFloorStates stores the player's floor, and Center later uses it to scroll back once the
 * countdown started by a finished drag runs out in Update. Won rewards arrive separately, through
 * the event manager.
 */
#include "tower_of_fortune/widgets/LootInfoTable.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "runtime/text/Format.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"

namespace Brask::Tezra::RezidEdUrereru::UI::LootInfoTable {

LootInfoTablePresenter::LootInfoTablePresenter(std::shared_ptr<ILootInfoTableView> view,
                                               std::shared_ptr<GameStates::IEventManager> events)
    : m_view(std::move(view)), m_events(std::move(events)) {
    // The handler captures this, so the destructor has to remove it. Without an event manager the
    // table works but marks no wins.
    if (m_events)
        m_pickedKey = m_events->RegisterHandler<ToFFloorRewardPickedArgs>(
            [this](const ToFFloorRewardPickedArgs& args) { OnFloorRewardPicked(args); });
}

LootInfoTablePresenter::~LootInfoTablePresenter() {
    if (m_pickedKey) m_events->RemoveHandler<ToFFloorRewardPickedArgs>(*m_pickedKey);
}

// Rows are appended and earlier ones are not cleared.
void LootInfoTablePresenter::Init(const std::vector<FloorRewardInfo>& rewardInfo) {
    for (const FloorRewardInfo& info : rewardInfo) {
        Row row{info.Floor, {}};
        if (info.RewardTierPairs.size() > MAX_REWARDS_PER_ROW)
            Engine::Debug::LogError(Runtime::Format(
                "Invalid number of items in jackpot floor rewards. Can at most be {0}", MAX_REWARDS_PER_ROW));
        // Surplus rewards are reported and cut off: of six pairs, the first four become cards.
        const size_t shown = std::min(info.RewardTierPairs.size(), MAX_REWARDS_PER_ROW);
        for (size_t i = 0; i < shown; ++i) row.Cards.push_back({info.RewardTierPairs[i], false});
        m_view->AddRow(row.Floor, row.Cards);
        m_rows.push_back(std::move(row));
    }
    if (!m_rows.empty()) m_view->PlaceTopDecoration(0);
    m_view->SetJackpotDecorationsShown(false);
}

// One pass in any row order, with the first row winning ties. With floors 10, 20, 30, floor 12
// gives the row of 20 and floor 35 falls back to the row of 30.
std::optional<int32_t> LootInfoTablePresenter::GetClosestItemToFloorNumber(int32_t floorNumber) const {
    std::optional<int32_t> best;
    std::optional<int32_t> highest;
    for (int32_t i = 0; i < RowCount(); ++i) {
        const int32_t floor = m_rows[i].Floor;
        if (floor >= floorNumber && (!best || floor < m_rows[*best].Floor)) best = i;
        if (!highest || floor > m_rows[*highest].Floor) highest = i;
    }
    return best ? best : highest;
}

void LootInfoTablePresenter::UpdateFloorStates(int32_t floorNumber) {
    m_currentFloor = floorNumber;
    const std::optional<int32_t> focus = GetClosestItemToFloorNumber(floorNumber);
    bool onListedFloor = false;
    for (int32_t i = 0; i < RowCount(); ++i) {
        const int32_t floor = m_rows[i].Floor;
        const char* badge = floor == floorNumber ? BADGE_CURRENT : floor < floorNumber ? BADGE_PASSED : BADGE_AHEAD;
        onListedFloor = onListedFloor || floor == floorNumber;
        // Compared by floor and not by index, so rows that share the focused floor are all
        // enlarged, though only one is centred.
        m_view->RestyleRow(i, focus && m_rows[*focus].Floor == floor, badge);
    }
    if (focus) m_view->CenterOnRow(*focus);
    m_view->SetJackpotDecorationsShown(onListedFloor);
}

void LootInfoTablePresenter::OnFloorRewardPicked(const ToFFloorRewardPickedArgs& args) {
    for (int32_t i = 0; i < RowCount(); ++i) {
        if (m_rows[i].Floor != args.pick.FloorNumber) continue;
        auto& cards = m_rows[i].Cards;
        // The very same reward object, not an equal one.
        for (size_t c = 0; c < cards.size(); ++c) {
            // A reward object can sit on two cards of a floor after the egg swap; only the first
            // is marked.
            if (cards[c].RewardTierPair.Reward && cards[c].RewardTierPair.Reward == args.pick.PickedReward) {
                cards[c].Picked = true;
                m_view->SetCardPicked(i, static_cast<int32_t>(c));
                return;
            }
        }
    }
}

void LootInfoTablePresenter::OnScrollDragStarted() { m_backToCurrentFloorIn.reset(); }

void LootInfoTablePresenter::OnScrollDragFinished() { m_backToCurrentFloorIn = BACK_TO_CURRENT_FLOOR_DELAY; }

// Does nothing unless a drag has finished. The countdown is cleared before centring, so the table
// returns once per drag.
void LootInfoTablePresenter::Update(float deltaSeconds) {
    if (!m_backToCurrentFloorIn) return;
    *m_backToCurrentFloorIn -= deltaSeconds;
    if (*m_backToCurrentFloorIn > 0.0f) return;
    m_backToCurrentFloorIn.reset();
    Center();
}

void LootInfoTablePresenter::Center() {
    if (const std::optional<int32_t> focus = GetClosestItemToFloorNumber(m_currentFloor)) m_view->CenterOnRow(*focus);
}

}  // namespace Brask::Tezra::RezidEdUrereru::UI::LootInfoTable
