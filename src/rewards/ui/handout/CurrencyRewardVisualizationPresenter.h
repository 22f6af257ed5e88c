#pragma once
// What the handout screen's currency visualization shows under a
// currency-like reward, the event that makes the matching wallet bar count
// up, and the reward sound. The reward has been consumed already, so the
// wallet holds the new value.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "rewards/core/IReward.h"
#include "rewards/ports/player/RewardPlayerServices.h"

namespace Brask::Tezra::Rewards::UI {

class CurrencyRewardVisualizationPresenter {
public:
    CurrencyRewardVisualizationPresenter(RewardPtr reward, std::shared_ptr<GameStates::IEventManager> eventManager,
                                         std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                         std::shared_ptr<Player::IRewardPlayerController> playerController);

    const RewardPtr& CurrencyReward() const { return m_reward; }
    int32_t Amount() const { return m_reward->Amount(); }
    // "Shop-Bonus-System-Earned" with the amount and the reward's name: "PrioritizedExtraBird-Key"
    // for a prioritized guest-bird key, else RewardName, looked up once more when it is a key of
    // the localisation (an event currency's) and shown as it is when it is a text already.
    std::string ReceivedText() const;
    // InvalidProgramException "Invalid behaviour!" for a reward type that is
    // not currency-like; nothing is sent then.
    void SendUpdateCurrencyEvent();
    void SendAudioEvent();
    // An extra bird key that names its bird.
    bool IsPrioritizedGuestBirdKey() const;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Player::IRewardPlayerController> m_playerController;
    RewardPtr m_reward;
};

}  // namespace Brask::Tezra::Rewards::UI
