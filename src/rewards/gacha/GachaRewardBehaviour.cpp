/*
 * Runs the picks from a chest: cards are generated at the first pick, and each pick moves one
 * random card from the content to the consumed list and registers its reward.
 * InitializeRepickInfoAsync has to come first, because it creates the two source descriptions, one
 * for the first pick and one for later picks. The caller owns both card lists, and the consumed
 * list's size tells which pick is being made. Repick analytics write into the same RepickInfo that
 * was handed to the repick source.
 */
#include "rewards/gacha/GachaRewardBehaviour.h"

#include <algorithm>
#include <random>

#include "commons/system/ServiceLocator.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/analytics/RewardAnalytics.h"
#include "rewards/ports/saga/GachaEvents.h"
#include "player/ports/season_pass/QuestActions.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards::Gacha {

GachaRewardBehaviour::GachaRewardBehaviour(Screens::GachaType gachaType,
                                           std::shared_ptr<Screens::IGachaController> gachaController,
                                           int32_t maximumNumberOfRewards, std::string birdType)
    : m_gachaType(gachaType),
      m_gachaController(std::move(gachaController)),
      m_birdType(std::move(birdType)),
      m_maximumNumberOfRewards(maximumNumberOfRewards) {}

// `info` must not be null. The sources are set before the quest call is awaited, so they remain in
// place even if that call fails. Without a quest processor the step is skipped.
Runtime::Task<void> GachaRewardBehaviour::InitializeRepickInfoAsync(RewardSourceInfoPtr info,
                                                                    RewardModels::RewardSource source,
                                                                    Runtime::CancellationToken token) {
    m_repickInfo = std::make_shared<RepickInfo>();
    m_repickInfo->OriginalSource = Analytics::GetGachaAnalyticsSource(info->Source());
    m_gachaSource = std::make_shared<GachaSource>(info->Source(), info->Details(), info->Context());
    m_gachaRepickSource = std::make_shared<GachaRepickSource>(source, m_repickInfo);
    std::shared_ptr<SeasonPass::IQuestActionProcessor> quests =
        ServiceLocator<SeasonPass::IQuestActionProcessor>::Service();
    if (quests) co_await quests->ProcessAsync("OpenChest", Runtime::EnumToString(m_gachaType), 1, token);
}

void GachaRewardBehaviour::ConsumeContent(int32_t index, GachaContent& content, GachaContent& consumedContent) {
    // Counts finished picks: with a maximum of 3, calls with 0, 1 or 2 consumed cards pass and a
    // fourth pick throws.
    if (static_cast<int32_t>(consumedContent.size()) >= m_maximumNumberOfRewards) {
        throw Runtime::InvalidOperationException(
            "Can't consume more content, the gacha is empty! You're probably doing something wrong.");
    }
    // An empty consumed list is the only sign of a first pick, so callers must keep passing the
    // same list and not clear it between picks of one chest.
    const bool firstPick = consumedContent.empty();
    RewardSourceInfoPtr sourceInfo =
        firstPick ? RewardSourceInfoPtr(m_gachaSource) : RewardSourceInfoPtr(m_gachaRepickSource);
    if (!sourceInfo) throw Runtime::InvalidOperationException("The chest was picked before it was prepared.");
    if (firstPick) {
        // A Custom chest takes however many cards the controller returns for the bird type; other
        // types get exactly m_maximumNumberOfRewards.
        if (m_gachaType == Screens::GachaType::Custom) {
            for (Screens::GachaCard& card :
                 m_gachaController->GenerateFeatherBonusGachaRewards(m_birdType, sourceInfo->Source()))
                content.push_back(std::move(card));
        } else {
            for (int32_t i = 0; i < m_maximumNumberOfRewards; ++i)
                content.push_back(m_gachaController->GenerateNewGachaRewardWithTier(m_gachaType, sourceInfo->Source()));
        }
        m_onUserConsumeReward.Raise();
    }
    // Checked only now because the first pick has just filled the content. The valid range shrinks
    // with each pick: three cards allow 0 to 2, then 0 to 1.
    if (index < 0 || index >= static_cast<int32_t>(content.size())) {
        throw Runtime::InvalidOperationException(Runtime::Format(
            "Invalid index to consume at! The gacha contains {0} items!", static_cast<int32_t>(content.size())));
    }
    // Reshuffled on every pick, so `index` doesn't select a known card. The copy and the erase
    // below both rely on the order staying fixed from here on.
    std::shuffle(content.begin(), content.end(), std::mt19937(std::random_device{}()));
    Screens::GachaCard picked = content[static_cast<size_t>(index)];
    auto events = ServiceLocator<GameStates::IEventManager>::Service();
    if (firstPick && events) {
        events->Send(Saga::GachaOpenedEventArgs{picked.second, m_gachaType,
                                                Analytics::GetGachaAnalyticsSource(sourceInfo->Source()), sourceInfo});
    }
    // A costume may offer a replacement, and then that is what gets registered. The opened event
    // and the consumed list still carry the card's original reward.
    RewardPtr toRegister = picked.second;
    if (const auto* costume = dynamic_cast<const ICostumeReward*>(picked.second.get())) {
        if (RewardPtr replacement = costume->ReplacementReward()) toRegister = replacement;
    }
    std::shared_ptr<IRewardSystem> rewardSystem = ServiceLocator<IRewardSystem>::Service();
    if (!rewardSystem) throw Runtime::InvalidOperationException("No reward system is registered to hand out the pick.");
    rewardSystem->RegisterReward(toRegister, sourceInfo, true);
    // Erasing by `index` removes the very card copied above. The copy is what makes it possible to
    // hand the card to the consumed list after its slot is gone.
    content.erase(content.begin() + index);
    consumedContent.push_back(std::move(picked));
}

void GachaRewardBehaviour::SendAnalyticsForRepickState(int32_t currentRepickCost, Player::InventoryChangeType type,
                                                       int32_t consumedCount) {
    // Recorded before the event manager is looked up, so the repick text is updated even when no
    // event can be sent. It joins the change type's name and the count with an underscore, ending
    // in "_2" for a count of 2.
    if (!m_repickInfo) m_repickInfo = std::make_shared<RepickInfo>();
    m_repickInfo->RepickSourceAndAmount = Runtime::Format("{0}_{1}", Runtime::EnumToString(type), consumedCount);
    auto events = ServiceLocator<GameStates::IEventManager>::Service();
    if (!events) return;
    Player::InventoryChangeEventArgs args;
    // The cost is passed as a positive number and reported as a loss: a cost of 10 becomes a delta
    // of -10.
    args.HardCurrencyDelta = -currentRepickCost;
    args.Type = type;
    args.CurrencyType = Player::InventoryChangeCurrencyType::Gems;
    args.Details = *m_repickInfo->RepickSourceAndAmount;
    args.OriginalSource = m_repickInfo->OriginalSource.value_or("");
    args.CurrencyDetails = "";
    args.Context = m_gachaSource ? m_gachaSource->Context() : "";
    events->Send(args);
}

}  // namespace Brask::Tezra::Rewards::Gacha
