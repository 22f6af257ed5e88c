#pragma once
// The scripted first run: whether it is on (offered and not yet seen), and the script's answers
// floor by floor. The script is read from the tower configuration at every question; the seen
// flag lives in the game director's flag store under "hasSeenToFTutorial" and the tower never
// clears it. One instance for the application.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/persistence/BoolRepositoryAdapter.h"
#include "commons/persistence/IRepository.h"
#include "rewards/core/IReward.h"
#include "tower_of_fortune/model/cards/Card.h"

namespace Brask::Tezra::Rewards {
class IRewardFactory;
}

namespace Brask::Tezra::RezidEdUrereru {

struct RezidEdUrereruConfiguration;
struct RezidEdUrereruTutorialConfiguration;

class RezidEdUrereruTutorialController {
public:
    static constexpr const char* TUTORIAL_SEEN_KEY = "hasSeenToFTutorial";
    using ConfigurationProvider =
        Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<RezidEdUrereruConfiguration>;

    // `directorFlags` is the game director's flag store.
    RezidEdUrereruTutorialController(
        std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
        std::shared_ptr<Brask::Tezra::Commons::Repositories::IRepository<bool>> directorFlags,
        std::shared_ptr<ConfigurationProvider> rezidEdUrereruConfigurationProvider);

    bool IsTutorialEnabled();
    bool IsTutorialSeen();
    void SetTutorialSeen(bool seen);
    // Enabled and not seen.
    bool IsTutorialActive();
    // The finishing reward, made with the tower's reward source; InvalidOperationException when
    // its description has no "RewardType" text or no "Amount" number.
    Rewards::RewardList GetTutorialRewards();
    // The floor right after the last scripted floor.
    bool ShouldExitOnFloor(int32_t floorNumber);
    bool ShouldEnableExitButton(int32_t floorNumber);
    bool CanAutoPlay(int32_t floorNumber);
    bool ShowVideoRewardContinueButton(int32_t floorNumber);
    bool ShouldSelectPig(int32_t floorNumber);
    bool ShouldSelectBestReward(int32_t floorNumber);
    // Moves the script's card to `index`: the first visible pig on a pig floor, else the first
    // visible lucky draw on a best-reward floor, else a visible non-pig card drawn with the
    // engine's random source. Nothing changes when there is no such card.
    void ChangeSelectedCard(int32_t index, int32_t floorNumber, Cards::CardList& cardContents);

private:
    RezidEdUrereruTutorialConfiguration Script();

    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    Brask::Tezra::Commons::Repositories::BoolRepositoryAdapter m_seen;
};

}  // namespace Brask::Tezra::RezidEdUrereru
