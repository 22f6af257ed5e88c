/*
 * Applies the climb's rules to event data shared with its other holders. Apart from
 * HasFullChapterCompletion, the rules go through GetCurrentProgression, which fills in missing
 * lists and the selected bird before anything reads them. A run passes through OnRunStarted and
 * then OnRunWon or OnRunLost: a win pays into the stash and raises Level, a loss empties the stash
 * and resets Level to 0. GetRewards has to be read before FinishProgression, which replaces the
 * stash with an empty one.
 */
#include "events/tower_climb/progression/PowerGrindProgressionController.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::PowerGrind {

namespace PowerGrindProgressionModels = GameServer::Common::Models;

PowerGrindProgressionController::PowerGrindProgressionController(
    std::shared_ptr<const PowerGrindEvent> event, std::shared_ptr<Events::PowerGrindEventData> data,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier)
    : m_event(std::move(event)),
      m_data(std::move(data)),
      m_serverTime(std::move(serverTime)),
      m_rewardMultiplier(std::move(rewardMultiplier)) {
    if (!m_event) throw Runtime::ArgumentNullException("event");
    if (!m_data) throw Runtime::ArgumentNullException("data");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_rewardMultiplier) throw Runtime::ArgumentNullException("rewardMultiplier");
    // Reads through m_event, so it has to follow the null check above.
    m_configuration = m_event->Configuration();
    if (!m_configuration) throw Runtime::ArgumentNullException("event", "The tower-climb event has no configuration");
}

const PowerGrindProgressionModels::Events::PowerGrindEventConfiguration&
PowerGrindProgressionController::Configuration() const {
    return *m_configuration;
}

// Returns a copy the caller owns; references to its floors last only as long as that copy.
PowerGrindProgressionModels::Events::BirdChapter PowerGrindProgressionController::RequireSelectedChapter() {
    std::optional<PowerGrindProgressionModels::Events::BirdChapter> chapter = GetSelectedBirdChapter();
    if (!chapter)
        throw Runtime::InvalidOperationException("The tower-climb event has no chapter for the selected bird " +
                                                 m_data->SelectedBird.value_or(""));
    return std::move(*chapter);
}

std::shared_ptr<Events::PowerGrindEventData> PowerGrindProgressionController::GetCurrentProgression() {
    const auto& chapters = Configuration().BirdChapters;
    const bool hasChapters = chapters && !chapters->empty();
    // Each missing part is filled separately, so saved values are not overwritten. A new list
    // starts with the first chapter's bird; if another bird is already selected,
    // GetSelectedBirdProgression adds its entry later.
    if (!m_data->BirdProgressions) {
        m_data->BirdProgressions.emplace();
        if (hasChapters) {
            Events::PowerGrindBirdProgression first;
            first.BirdId = chapters->front().Id.Value;
            m_data->BirdProgressions->push_back(std::move(first));
        }
    }
    if (!m_data->StashedRewards) m_data->StashedRewards.emplace();
    // An empty id counts as no selection. Without chapters the selection stays as it is, and
    // GetSelectedBirdChapter returns none.
    if ((!m_data->SelectedBird || m_data->SelectedBird->empty()) && hasChapters)
        m_data->SelectedBird = chapters->front().Id.Value;
    return m_data;
}

std::optional<PowerGrindProgressionModels::Events::BirdChapter>
PowerGrindProgressionController::GetSelectedBirdChapter() {
    const std::shared_ptr<Events::PowerGrindEventData> data = GetCurrentProgression();
    const auto& chapters = Configuration().BirdChapters;
    if (!chapters || !data->SelectedBird) return std::nullopt;
    for (const auto& chapter : *chapters)
        if (chapter.Id.Value == *data->SelectedBird) return chapter;
    return std::nullopt;
}

void PowerGrindProgressionController::OnRunStarted() {
    const std::shared_ptr<Events::PowerGrindEventData> data = GetCurrentProgression();
    // Throws for a bird without a chapter before the run is marked as started or the cooldown is
    // set.
    const PowerGrindProgressionModels::Events::BirdChapter chapter = RequireSelectedChapter();
    data->HasStartedRun = true;
    // The stored value is the moment the cooldown ends: a start at 12:00:00 with CooldownInSeconds
    // 90 stores 12:01:30.
    PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data).CooldownTimeStamp =
        m_serverTime->Now() + Runtime::TimeSpan::FromSeconds(chapter.CooldownInSeconds);
}

std::vector<PowerGrindProgressionModels::Rewards::RewardQuantity> PowerGrindProgressionController::OnRunWon(
    const std::vector<PowerGrindProgressionModels::Rewards::RewardQuantity>& pickedUpRewards) {
    const std::shared_ptr<Events::PowerGrindEventData> data = GetCurrentProgression();
    const PowerGrindProgressionModels::Events::BirdChapter chapter = RequireSelectedChapter();
    // Taken before Level is raised, since the floor just won is Level + 1. If it does not exist,
    // this throws before anything is paid. The reference points into the local chapter copy, which
    // has to live until the rewards are read.
    const PowerGrindProgressionModels::Events::Floor& floor = PowerGrindProgressionExtensions::GetCurrentFloor(
        chapter, PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data));

    std::vector<PowerGrindProgressionModels::Rewards::RewardQuantity> result;
    if (floor.Rewards && floor.Rewards->RewardQuantities) {
        for (const auto& reward : *floor.Rewards->RewardQuantities) {
            const PowerGrindProgressionModels::Rewards::RewardQuantity product =
                m_rewardMultiplier->Multiply(reward, *floor.Rewards);
            // The stash sums per reward id, while the result keeps one entry per payment: with an
            // empty stash, a product of 5 and a pickup of 3 of the same id leave one stash entry
            // of 8 and two result entries.
            PowerGrindEventDataExtensions::AddRewardToStash(*data, product);
            result.push_back(product);
        }
    }
    // What the run picked up is paid as it was collected.
    for (const auto& reward : pickedUpRewards) {
        PowerGrindEventDataExtensions::AddRewardToStash(*data, reward);
        result.push_back(reward);
    }
    data->HasStartedRun = false;
    Events::PowerGrindBirdProgression& progression = PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data);
    // With Level 2 the win was on floor 3: LastPlayedLevel becomes 2, then Level becomes 3.
    progression.LastPlayedLevel = progression.Level;
    progression.Level = progression.Level + 1;
    progression.CooldownTimeStamp = Runtime::DateTime::MinValue();
    // The check reads Level from the shared data, so it must follow the increase; in a chapter of
    // three floors the win that brings Level to 3 finishes the bird.
    if (HasCompletedSelectedBirdChapter())
        PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data).IsFinished = true;
    return result;
}

void PowerGrindProgressionController::OnRunLost() {
    const std::shared_ptr<Events::PowerGrindEventData> data = GetCurrentProgression();
    Events::PowerGrindBirdProgression& progression = PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data);
    // Copied before the reset: losing floor 5 at Level 4 stores 4, and the next run plays floor 1.
    progression.LastPlayedLevel = progression.Level;
    progression.Level = 0;
    data->StashedRewards->clear();
    data->HasStartedRun = false;
}

bool PowerGrindProgressionController::HasCompletedSelectedBirdChapter() {
    const std::shared_ptr<Events::PowerGrindEventData> data = GetCurrentProgression();
    const PowerGrindProgressionModels::Events::BirdChapter chapter = RequireSelectedChapter();
    const size_t floors = chapter.Floors ? chapter.Floors->size() : 0;
    const int32_t level = PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data).Level;
    // The sign test comes first because a negative level cast to size_t would become huge and pass
    // as complete. With 3 floors, Level 3 is complete and Level 2 is not; a chapter without floors
    // is complete at Level 0.
    return level >= 0 && static_cast<size_t>(level) >= floors;
}

void PowerGrindProgressionController::SelectBird(const std::string& birdId) {
    const std::shared_ptr<Events::PowerGrindEventData> data = GetCurrentProgression();
    if (data->SelectedBird == birdId) return;
    data->StashedRewards->clear();
    // Set before the creation below, which takes the id from SelectedBird. A bird played earlier
    // keeps its level and cooldown, since its entry is reused.
    data->SelectedBird = birdId;
    const bool known =
        std::any_of(data->BirdProgressions->begin(), data->BirdProgressions->end(),
                    [&](const Events::PowerGrindBirdProgression& each) { return each.BirdId == birdId; });
    if (!known) PowerGrindProgressionExtensions::CreateBirdProgressionForSelectedBird(*data);
}

void PowerGrindProgressionController::FinishProgression() {
    const std::shared_ptr<Events::PowerGrindEventData> data = GetCurrentProgression();
    // Level stays as it is, so HasFullChapterCompletion can still tell how far the climb got.
    data->StashedRewards.emplace();
    PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data).IsFinished = true;
}

std::vector<Events::PersistentRewardQuantity> PowerGrindProgressionController::GetRewards() {
    return *GetCurrentProgression()->StashedRewards;
}

bool PowerGrindProgressionController::HasFullCompletion() {
    const std::shared_ptr<Events::PowerGrindEventData> data = GetCurrentProgression();
    const auto& chapters = Configuration().BirdChapters;
    const size_t chapterCount = chapters ? chapters->size() : 0;
    // Progressions are created on demand, so with three chapters and only two birds tried the
    // counts differ and the answer is false.
    if (chapterCount != data->BirdProgressions->size()) return false;
    return std::all_of(data->BirdProgressions->begin(), data->BirdProgressions->end(),
                       [](const Events::PowerGrindBirdProgression& each) { return each.IsFinished; });
}

bool PowerGrindProgressionController::HasFullChapterCompletion(const std::string& birdId) {
    // Reads m_data directly, so asking about a bird creates no lists, selection or progression.
    const std::shared_ptr<Events::PowerGrindEventData> data = m_data;
    if (!data->BirdProgressions) return false;
    const auto progression =
        std::find_if(data->BirdProgressions->begin(), data->BirdProgressions->end(),
                     [&](const Events::PowerGrindBirdProgression& each) { return each.BirdId == birdId; });
    if (progression == data->BirdProgressions->end()) return false;
    const auto& chapters = Configuration().BirdChapters;
    if (!chapters) return false;
    const auto chapter =
        std::find_if(chapters->begin(), chapters->end(), [&](const auto& each) { return each.Id.Value == birdId; });
    if (chapter == chapters->end()) return false;
    // Signed, so that floors - 1 is -1 for a chapter without floors instead of wrapping. With 10
    // floors, a finished bird at Level 9 counts and one at Level 8 does not.
    const int64_t floors = chapter->Floors ? static_cast<int64_t>(chapter->Floors->size()) : 0;
    // A climb cashed out with only its last floor left counts as complete.
    return progression->Level >= floors - 1 && progression->IsFinished;
}

void PowerGrindProgressionController::CaptureForceExit() {
    const std::shared_ptr<Events::PowerGrindEventData> data = GetCurrentProgression();
    // The snapshot copies the stash, so a later loss or cash-out does not alter it. Level, stash
    // and HasStartedRun are left as they are.
    Events::ForceExitHistory history;
    history.BirdId = data->SelectedBird;
    history.Level = PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data).Level;
    history.StashedRewards = *data->StashedRewards;
    data->ForceExitHistories.push_back(std::move(history));
}

// The chapter is looked up through m_data, the bird and level through the argument; they agree
// because both callers here pass the shared object. The chapter is matched by the bird's id, so
// that id occurs twice: bird "red" at Level 2 gives a key ending in "-red-red-2".
std::string PowerGrindProgressionController::GetUniqueLevelId(Events::PowerGrindEventData& eventData) {
    const PowerGrindProgressionModels::Events::BirdChapter chapter = RequireSelectedChapter();
    const std::string bird = eventData.SelectedBird.value_or("");
    const int32_t level = PowerGrindProgressionExtensions::GetSelectedBirdProgression(eventData).Level;
    return m_event->Id().ToString() + "-" + chapter.Id.Value + "-" + bird + "-" + std::to_string(level);
}

void PowerGrindProgressionController::IncrementLevelAttempts() {
    const std::shared_ptr<Events::PowerGrindEventData> data = GetCurrentProgression();
    const std::string id = GetUniqueLevelId(*data);
    const auto found = data->LevelAttempts.find(id);
    // The first count stores 1, the second makes it 2. A loss does not remove entries, so a
    // level's count goes on when the bird returns to it.
    if (found == data->LevelAttempts.end()) data->LevelAttempts.insert_or_assign(id, 1);
    else ++found->second;
}

int32_t PowerGrindProgressionController::GetCurrentLevelAttempts() {
    const std::shared_ptr<Events::PowerGrindEventData> data = GetCurrentProgression();
    const auto found = data->LevelAttempts.find(GetUniqueLevelId(*data));
    return found == data->LevelAttempts.end() ? 1 : found->second;
}

}  // namespace Brask::Tezra::PowerGrind
