/*
 * Turns one wallet reward into the line the player reads, the event that moves the matching
 * currency bar, and the reward sound. The methods share only the reward and services given at
 * construction and change none of these pointers, so they can be called in any order. The bar's
 * starting value is worked back from the current balance, which must therefore already include the
 * reward.
 */
#include "rewards/ui/handout/CurrencyRewardVisualizationPresenter.h"

#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/audio/RewardAudio.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards::UI {

using RewardModels::RewardType;

// The reward and the services must not be null, as the methods dereference them without a test.
CurrencyRewardVisualizationPresenter::CurrencyRewardVisualizationPresenter(
    RewardPtr reward, std::shared_ptr<GameStates::IEventManager> eventManager,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Player::IRewardPlayerController> playerController)
    : m_eventManager(std::move(eventManager)),
      m_localization(std::move(localization)),
      m_playerController(std::move(playerController)),
      m_reward(std::move(reward)) {}

// True only for an ExtraBirdKey whose dictionary carries a non-empty identifier; a missing entry
// and an empty one both give false. Other types return before the dictionary is built.
bool CurrencyRewardVisualizationPresenter::IsPrioritizedGuestBirdKey() const {
    if (m_reward->RewardType() != RewardType::ExtraBirdKey) return false;
    const RewardData data = m_reward->ToDictionary();
    auto identifier = data.find(RewardDataKeys::Identifier);
    return identifier != data.end() && !ValueText(identifier->second).empty();
}

std::string CurrencyRewardVisualizationPresenter::ReceivedText() const {
    // Most rewards name themselves in the current language already; an event currency's name is a
    // key. Only a key is looked up once more: a text looked up as a key finds nothing.
    const std::string rewardName = m_reward->RewardName();
    // The guest bird test comes first, so its fixed key wins even when the reward's own name is
    // also a key.
    const std::string name = IsPrioritizedGuestBirdKey()          ? m_localization->Get("PrioritizedExtraBird-Key")
                             : m_localization->HasKey(rewardName) ? m_localization->Get(rewardName)
                                                                  : rewardName;
    return m_localization->Format("Shop-Bonus-System-Earned", {Amount(), name});
}

// With 120 gems in the wallet after a reward of 20, the event carries 100 and 120. The wallet is
// fetched only in the cases that need a balance.
void CurrencyRewardVisualizationPresenter::SendUpdateCurrencyEvent() {
    const int32_t amount = Amount();
    auto wallet = [this] { return m_playerController->GetWallet(); };
    switch (m_reward->RewardType()) {
        case RewardType::HardCurrency: {
            const int32_t to = wallet()->GetGems();
            m_eventManager->Send(Profile::UpdateGemsVisually{to - amount, to});
            break;
        }
        case RewardType::ArenaTicket:
            m_eventManager->Send(Profile::UpdateArenaTicketsVisually{});
            break;
        case RewardType::FreeBirdToken: {
            const int32_t to = wallet()->GetFreeBirdTokens();
            m_eventManager->Send(Profile::UpdateFreeBirdTokenVisually{to - amount, to});
            break;
        }
        case RewardType::TOFExpressTicket: {
            const int32_t to = wallet()->GetTOFExpressTickets();
            m_eventManager->Send(Profile::UpdateTOFExpressTicketVisually{to - amount, to});
            break;
        }
        case RewardType::TOFEntryTicket: {
            const int32_t to = wallet()->GetTOFEntryTickets();
            m_eventManager->Send(Profile::UpdateTOFEntryTicketsVisually{to - amount, to});
            break;
        }
        case RewardType::SagaEnergy:
            m_eventManager->Send(Profile::UpdateSagaEnergyVisually{});
            break;
        // These types are valid but send no event here. They are listed to keep them from the
        // default, which throws for a type without a case.
        case RewardType::EagleCoin:
        case RewardType::BirdKey:
        case RewardType::Food:
        case RewardType::EventCurrency:
        case RewardType::ExtraBirdKey:
            break;
        default:
            throw Mapping::InvalidProgramException("Invalid behaviour!");
    }
}

void CurrencyRewardVisualizationPresenter::SendAudioEvent() {
    m_eventManager->Send(Audio::PopupRewardAudioEventArgs{false, m_reward, 0.0f});
}

}  // namespace Brask::Tezra::Rewards::UI
