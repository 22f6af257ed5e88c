/*
 * Answers floor-by-floor questions about the scripted first run and rearranges a hand so that the
 * touched position holds the card the script wants. Every question about the script goes through
 * Script(), which asks the configuration provider again, so nothing from the script is kept
 * between calls. The floor questions and ChangeSelectedCard do not check whether the tutorial is
 * active; that is for the caller to ask first through IsTutorialActive.
 */
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Random.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardDictionaries.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::RezidEdUrereru {

namespace {

using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;

bool Contains(const std::vector<int32_t>& floors, int32_t floor) {
    return std::find(floors.begin(), floors.end(), floor) != floors.end();
}

// Gives a position rather than a card because the caller swaps by position. The lowest matching
// index wins, and every entry looked at is dereferenced, so the hand must hold no null card.
std::optional<size_t> FirstVisible(const Cards::CardList& cards, bool (*matches)(const Cards::Card&)) {
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i]->IsVisible() && matches(*cards[i])) return i;
    return std::nullopt;
}

// A PigDetectorCard is not a PigCard, so it does not match here and can be drawn as an ordinary
// non-pig card below.
bool IsPig(const Cards::Card& card) { return dynamic_cast<const Cards::PigCard*>(&card) != nullptr; }
bool IsLucky(const Cards::Card& card) { return card.IsLuckyDraw(); }

}  // namespace

RezidEdUrereruTutorialController::RezidEdUrereruTutorialController(
    std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
    std::shared_ptr<Brask::Tezra::Commons::Repositories::IRepository<bool>> directorFlags,
    std::shared_ptr<ConfigurationProvider> rezidEdUrereruConfigurationProvider)
    : m_rewardFactory(std::move(rewardFactory)),
      m_configurationProvider(std::move(rezidEdUrereruConfigurationProvider)),
      m_seen(std::move(directorFlags), TUTORIAL_SEEN_KEY) {}

RezidEdUrereruTutorialConfiguration RezidEdUrereruTutorialController::Script() {
    return m_configurationProvider->GetConfiguration().Tutorial;
}

bool RezidEdUrereruTutorialController::IsTutorialEnabled() { return Script().EnableTutorial; }
bool RezidEdUrereruTutorialController::IsTutorialSeen() { return m_seen.Get(); }
void RezidEdUrereruTutorialController::SetTutorialSeen(bool seen) { m_seen.Set(seen); }
// The seen flag is not read while the configuration has the tutorial switched off.
bool RezidEdUrereruTutorialController::IsTutorialActive() { return IsTutorialEnabled() && !IsTutorialSeen(); }

Rewards::RewardList RezidEdUrereruTutorialController::GetTutorialRewards() {
    // The dictionary is held in a local because the iterators below point into it; searching a
    // temporary would leave them dangling.
    const TowerRewardDictionary data = Script().TutorialRewardData;
    auto type = data.find("RewardType");
    auto amount = data.find("Amount");
    // The JSON type is checked before the value is read, so a wrong type ends in the same
    // exception as a missing key. The amount must be a JSON integer: 3 passes, while 2.5 or "3" is
    // refused.
    if (type == data.end() || !type->second.Get().is_string())
        throw Runtime::InvalidOperationException("The tutorial reward has no RewardType text");
    if (amount == data.end() || !amount->second.Get().is_number_integer())
        throw Runtime::InvalidOperationException("The tutorial reward has no Amount number");
    const Rewards::RewardData metadata = Rewards::ToRewardData(data);
    // The factory gets a pointer to the local metadata, which is valid only until this function
    // returns.
    return {m_rewardFactory->CreateReward(Runtime::EnumParse<RewardType>(type->second.Get().get<std::string>()),
                                          amount->second.Get().get<int32_t>(), RewardSource::RezidEdUrereru,
                                          &metadata)};
}

bool RezidEdUrereruTutorialController::ShouldExitOnFloor(int32_t floorNumber) {
    // An exact match, not "from here on": with LastFloor 5 this is true on floor 6 and false again
    // on floor 7.
    return floorNumber == Script().LastFloor + 1;
}
bool RezidEdUrereruTutorialController::ShouldEnableExitButton(int32_t floorNumber) {
    // The exit floor overrides DisableExitButton, so a script can block leaving on its own floors
    // and still let the player out right after them.
    return ShouldExitOnFloor(floorNumber) || !Script().DisableExitButton;
}
bool RezidEdUrereruTutorialController::CanAutoPlay(int32_t floorNumber) {
    return floorNumber == Script().AutoPlayFloor;
}
bool RezidEdUrereruTutorialController::ShowVideoRewardContinueButton(int32_t floorNumber) {
    return Contains(Script().VideoAdFloors, floorNumber);
}
bool RezidEdUrereruTutorialController::ShouldSelectPig(int32_t floorNumber) {
    return Contains(Script().PigFloors, floorNumber);
}
bool RezidEdUrereruTutorialController::ShouldSelectBestReward(int32_t floorNumber) {
    return Contains(Script().GiveBestRewardOnFloors, floorNumber);
}

void RezidEdUrereruTutorialController::ChangeSelectedCard(int32_t index, int32_t floorNumber,
                                                          Cards::CardList& cardContents) {
    std::optional<size_t> target;
    // The pig list is asked first, so a floor in both lists gives a pig. A listed floor without a
    // matching visible card leaves the target empty; it does not fall back to the random draw.
    if (ShouldSelectPig(floorNumber)) {
        target = FirstVisible(cardContents, IsPig);
    } else if (ShouldSelectBestReward(floorNumber)) {
        target = FirstVisible(cardContents, IsLucky);
    } else {
        // Positions are collected first so that the draw is made among eligible cards only. For a
        // hand of pig, reward, hidden card, reward the candidates are 1 and 3. Lucky draws and
        // detectors count as eligible too.
        std::vector<size_t> candidates;
        for (size_t i = 0; i < cardContents.size(); ++i)
            if (cardContents[i]->IsVisible() && !IsPig(*cardContents[i])) candidates.push_back(i);
        if (!candidates.empty())
            target = candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
    }
    // With no target the hand stays as it is and `index` is not checked at all.
    if (!target || static_cast<int32_t>(*target) == index) return;
    // The two cards trade places and the rest stay put: target 3 and index 0 exchange the first
    // and fourth cards. The change is made in the caller's list, and at() throws for an index
    // outside it.
    std::swap(cardContents.at(*target), cardContents.at(static_cast<size_t>(index)));
}

}  // namespace Brask::Tezra::RezidEdUrereru
