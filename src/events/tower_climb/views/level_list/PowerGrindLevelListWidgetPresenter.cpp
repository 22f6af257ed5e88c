/*
 * Turns the selected chapter and the bird's progression into calls on the rows that the widget
 * view creates. UpdateHighlightedLevel is the full path: it rebuilds the rows, works out the
 * current floor, highlights it and then sets the checkmarks. The other calls change rows that
 * already exist, so the list must be built before them. Rows are counted from 0 but the chapter's
 * floors from 1, hence the `+ 1` wherever a row index meets a label or a floor lookup.
 */
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetPresenter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/scene/Transform.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/rewards/RewardsProvider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::Events::PowerGrind::UI::LevelList {

namespace {

void AddLevelListRewards(IPowerGrindLevelListItemView& row, const Rewards::RewardList& rewards, bool isHighlighted) {
    for (const Rewards::RewardPtr& reward : rewards) {
        // The row throws on a null reward, so it is dropped here and the rest of the floor's
        // rewards still show.
        if (!reward) {
            Engine::Debug::LogWarning(
                "A tower-climb floor pays a reward the client does not know; its row leaves it out.");
            continue;
        }
        row.AddReward(reward, isHighlighted);
    }
}

}  // namespace

PowerGrindLevelListWidgetPresenter::PowerGrindLevelListWidgetPresenter(
    Engine::Ref<IPowerGrindLevelListWidgetView> widgetView,
    std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindFloorRewardsProvider> floorRewardsProvider,
    std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindProgressionController> progressionController)
    : m_widgetView(std::move(widgetView)),
      m_floorRewardsProvider(std::move(floorRewardsProvider)),
      m_progressionController(std::move(progressionController)) {
    // The members are tested, not the parameters, because the parameters have already been moved
    // from.
    if (!m_widgetView) throw Runtime::ArgumentNullException("widgetView");
    if (!m_floorRewardsProvider) throw Runtime::ArgumentNullException("floorRewardsProvider");
    if (!m_progressionController) throw Runtime::ArgumentNullException("progressionController");
}

int32_t PowerGrindLevelListWidgetPresenter::GetClampedCurrentLevel() {
    const auto chapter = m_progressionController->GetSelectedBirdChapter();
    const int32_t floors = chapter && chapter->Floors ? static_cast<int32_t>(chapter->Floors->size()) : 0;
    const int32_t level = ::Brask::Tezra::PowerGrind::PowerGrindProgressionExtensions::GetSelectedBirdProgression(
                              *m_progressionController->GetCurrentProgression())
                              .Level;
    // With 10 floors, level 10 gives row 9 and level 3 gives row 3. The inner max keeps the upper
    // bound at 0 when there is no chapter or no floor, as std::clamp needs a low bound that is not
    // above the high one.
    return std::clamp(level, 0, std::max(floors - 1, 0));
}

bool PowerGrindLevelListWidgetPresenter::IsBonusLevel(int32_t floorNumber) {
    const auto chapter = m_progressionController->GetSelectedBirdChapter();
    if (!chapter || !chapter->Floors) return false;
    // Uses find, so a floor number the chapter lacks is simply not a bonus floor and nothing is
    // inserted.
    const auto found = chapter->Floors->find(floorNumber);
    return found != chapter->Floors->end() && found->second.IsBonus;
}

void PowerGrindLevelListWidgetPresenter::ClearLevels() {
    // A handle may be empty when its row has already gone with the scene; such a row is skipped.
    for (const auto& row : m_listItems)
        if (row) row->Destroy();
    m_listItems.clear();
}

void PowerGrindLevelListWidgetPresenter::CreateLevels() {
    // The rewards and the current level are fetched before the old rows are cleared, so an
    // exception from either leaves the existing list in place.
    const std::vector<Rewards::RewardList> rewards = m_floorRewardsProvider->GetAllRewardsAndMultiplyCompleted();
    const int32_t current = GetClampedCurrentLevel();
    ClearLevels();
    for (int32_t i = 0; i < static_cast<int32_t>(rewards.size()); ++i) {
        Engine::Ref<IPowerGrindLevelListItemView> row = m_widgetView->CreateLevel();
        row->SetLabel(std::to_string(i + 1));
        if (IsBonusLevel(i + 1)) {
            row->SetBackground(BackgroundType::Gold);
            row->ShowBonusText();
        } else {
            // The shade follows the row index and bonus rows count too: if floor 2 is gold, floors
            // 1 and 3 are both bright.
            row->SetBackground(i % 2 == 0 ? BackgroundType::Bright : BackgroundType::Dark);
            // Row 0 never gets highlighted rewards here, whereas the overload below highlights
            // whichever index it is given, 0 included.
            AddLevelListRewards(*row, rewards[static_cast<size_t>(i)], current != 0 && current == i);
        }
        m_listItems.push_back(std::move(row));
    }
}

void PowerGrindLevelListWidgetPresenter::CreateLevels(const std::vector<Rewards::RewardList>& floorRewards,
                                                      int32_t currentLevel) {
    ClearLevels();
    for (int32_t i = 0; i < static_cast<int32_t>(floorRewards.size()); ++i) {
        Engine::Ref<IPowerGrindLevelListItemView> row = m_widgetView->CreateLevel();
        row->SetLabel(std::to_string(i + 1));
        row->SetBackground(i % 2 == 0 ? BackgroundType::Bright : BackgroundType::Dark);
        AddLevelListRewards(*row, floorRewards[static_cast<size_t>(i)], i == currentLevel);
        m_listItems.push_back(std::move(row));
    }
}

void PowerGrindLevelListWidgetPresenter::HighlightLevel(int32_t index) {
    // An index outside the list throws here, before anything has changed.
    Engine::Ref<IPowerGrindLevelListItemView> row = GetLevelView(index);
    row->Highlight();
    row->SetBackground(IsBonusLevel(index + 1) ? BackgroundType::SelectedGold : BackgroundType::Selected);
    // The handle is what the view tests a frame later, so a row destroyed by a rebuild in between
    // is not centred on.
    Runtime::Forget(m_widgetView->CenterOnLevel(Engine::Ref<Engine::Transform>(row->Transform())));
}

void PowerGrindLevelListWidgetPresenter::UpdateHighlightedLevel() {
    // The rebuild also removes the previous highlight, since new rows start plain.
    CreateLevels();
    const int32_t index = GetClampedCurrentLevel();
    // Without rows the index is still 0, and HighlightLevel(0) would throw.
    if (m_listItems.empty()) return;
    if (m_progressionController->HasCompletedSelectedBirdChapter()) {
        HighlightLevel(index);
        // One more than the index, so the current floor is checked too: in a completed chapter of
        // 10 floors the index is 9 and all 10 rows get a checkmark. At level 3 of an unfinished
        // one, rows 0 to 2 are checked.
        SetCompletedUpTo(index + 1);
        return;
    }
    if (index > 0) HighlightLevel(index);
    SetCompletedUpTo(index);
}

// With 5 rows and index 3, rows 0 to 2 show the checkmark and rows 3 and 4 the label; index 0
// checks none.
void PowerGrindLevelListWidgetPresenter::SetCompletedUpTo(int32_t index) {
    for (int32_t i = 0; i < static_cast<int32_t>(m_listItems.size()); ++i) {
        const auto& row = m_listItems[static_cast<size_t>(i)];
        row->ShowCheckmark(i < index);
        row->ShowLabel(i >= index);
    }
}

// Unlike SetCompletedUpTo, this leaves the label visible beside the checkmark, and it touches no
// other row.
void PowerGrindLevelListWidgetPresenter::SetLevelCompleted(int32_t level) {
    Engine::Ref<IPowerGrindLevelListItemView> row = GetLevelView(level);
    row->ShowCheckmark(true);
    row->ShowLabel(true);
    row->PlayCompletedAnimation();
}

void PowerGrindLevelListWidgetPresenter::SetLevelCompletedForTheFirstTime(int32_t level) {
    Engine::Ref<IPowerGrindLevelListItemView> row = GetLevelView(level);
    row->ShowCheckmark(false);
    row->ShowLabel(true);
}

// Row indices start at 0, so a list of 10 rows accepts 0 to 9.
Engine::Ref<IPowerGrindLevelListItemView> PowerGrindLevelListWidgetPresenter::GetLevelView(int32_t level) const {
    if (level < 0 || level >= static_cast<int32_t>(m_listItems.size()))
        throw Runtime::ArgumentOutOfRangeException("level", "The floor list has no row " + std::to_string(level) + ".");
    return m_listItems[static_cast<size_t>(level)];
}

void PowerGrindLevelListWidgetPresenter::SetFadeOverlayActive(bool active) {
    m_widgetView->SetFadeOverlayActive(active);
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI::LevelList
