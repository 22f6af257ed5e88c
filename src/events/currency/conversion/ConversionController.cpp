/*
 * Turns the wallet amount read at construction into one reward of the configured type. ClearWallet
 * does the whole exchange in one call: it reports the spend, empties the wallet, registers the
 * reward and saves. GiveConvertedReward later hands out the object that ClearWallet kept in
 * m_registeredReward, so it does nothing unless ClearWallet ran first.
 */
#include "events/currency/conversion/ConversionController.h"

#include <cmath>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "events/currency/shop/EventShopModel.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/events/CurrencyEventServices.h"
#include "runtime/Enum.h"
#include "runtime/text/Format.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Events::Currency::Conversion {

namespace {

using ConversionRewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;

}  // namespace

// With a rate of 0.1, 25 units give 2.5 and so 2, while 5 units give 0.5 and so 0, which
// ClearWallet treats as nothing to grant.
int32_t ConversionController::ConvertedAmount(float rate, int32_t amount) {
    const float product = rate * static_cast<float>(amount);
    // Infinity and NaN have no integer value to cast to, so they count as 0.
    if (!std::isfinite(product)) return 0;
    return static_cast<int32_t>(std::trunc(product));
}

ConversionController::ConversionController(Services services, ConversionControllerArgs args)
    : m_services(std::move(services)), m_args(std::move(args)) {
    m_amountAtStart = m_services.EventData ? m_services.EventData->CurrencyAmount() : 0;
}

// Reads the wallet at the time of the call, unlike the conversion, which stays with
// m_amountAtStart.
int32_t ConversionController::GetCurrentEventCurrencyAmount() {
    return m_services.EventData ? m_services.EventData->CurrencyAmount() : 0;
}

std::string ConversionController::GetCurrencyNameKey() { return m_args.eventCurrencyNameKey; }

// Needs a reward factory. The amount is not checked here, so a converted amount of 0 is passed to
// the factory as well.
Rewards::RewardPtr ConversionController::GetConvertedReward() {
    Rewards::RewardData data;
    data[Rewards::RewardDataKeys::RewardType] = Rewards::Box(m_args.conversionRewardType);
    data[Rewards::RewardDataKeys::Amount] = Rewards::Box(ConvertedAmount(m_args.conversionRate, m_amountAtStart));
    return m_services.RewardFactory->CreateReward(data, ConversionRewardSource::CurrencyEventConversion);
}

void ConversionController::ClearWallet() {
    const int32_t convertedAmount = ConvertedAmount(m_args.conversionRate, m_amountAtStart);
    // Built before anything changes: if the factory throws, the wallet is still full and nothing
    // has been reported.
    Rewards::RewardPtr reward = convertedAmount >= 1 ? GetConvertedReward() : nullptr;
    if (m_services.EventManager && m_services.EventData) {
        Player::InventoryChangeEventArgs change;
        // Must be read before RemoveAllCurrency, as it takes the live amount: a wallet of 120 is
        // reported as -120.
        change.HardCurrencyDelta = -m_services.EventData->CurrencyAmount();
        change.Type = Player::InventoryChangeType::EventEndConversion;
        change.CurrencyType = Player::InventoryChangeCurrencyType::EventCurrency;
        change.Details = reward
                             ? Runtime::Format("{0}_{1}", Runtime::EnumToString(reward->RewardType()), reward->Amount())
                             : Runtime::Format("{0}_{1}", m_args.conversionRewardType, convertedAmount);
        change.OriginalSource = "";
        m_services.EventManager->Send(change);
    }
    if (m_services.EventData) m_services.EventData->RemoveAllCurrency();
    // m_registeredReward doubles as the guard against registering twice. The amount is tested
    // again because this is the built reward's own amount, not the computed one.
    if (!m_registeredReward && reward && reward->Amount() >= 1 && m_services.RewardSystem) {
        m_services.RewardSystem->RegisterReward(
            reward, std::make_shared<Rewards::DefaultRewardSource>(ConversionRewardSource::CurrencyEventConversion),
            false);
        m_registeredReward = reward;
    }
    // Stays last: a save made between the emptying and the registration could store an empty
    // wallet without its reward.
    if (m_services.Storage) m_services.Storage->SaveToLocalStorage();
}

Runtime::Task<void> ConversionController::GiveConvertedReward() {
    // A registered reward also proves that the reward system is set, since ClearWallet registers
    // only with one. The member is not cleared afterwards, so callers must call this once; the
    // presenter's flags see to that.
    if (!m_registeredReward) co_return;
    // Registered with the wallet's emptying: the hand-out only shows and grants it.
    Rewards::RewardList rewards{m_registeredReward};
    Runtime::Task<void> handout =
        m_services.RewardSystem->GiveRewardsAsync(std::move(rewards), ConversionRewardSource::CurrencyEventConversion,
                                                  Rewards::RewardCallbackData{}, -1, nullptr, false);
    co_await handout;
}

std::shared_ptr<::Engine::Sprite> ConversionController::GetCurrencyIcon() {
    return m_services.AssetProvider ? m_services.AssetProvider->CurrencyIcon() : nullptr;
}

}  // namespace Brask::Tezra::Events::Currency::Conversion
