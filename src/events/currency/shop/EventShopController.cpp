/*
 * Answers the questions of the shop screen from the event configuration, the wallet and the
 * costume and evolution services, and carries out purchases. Listing runs from the configured
 * items through the visibility rules to built rewards, while the price and limit checks read the
 * wallet's purchase count afresh on each call, so an answer can change after a purchase.
 * PurchaseItem looks the item up again by id instead of taking a listed one, and builds its own
 * reward for it. Its order of work matters: price, reward, spending, registration, save, and only
 * then the hand-out it waits for.
 */
#include "events/currency/shop/EventShopController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "costumes/CostumeController.h"
#include "engine/Debug.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardExtensions.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"
#include "server/client/status/IConnectionChecker.h"

namespace Brask::Tezra::Events::Currency::Shop {

namespace {

using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
using ::Brask::Tezra::Rewards::RewardData;

// One source tag for building, registering and handing out, so a shop reward carries the same
// origin at each stage.
constexpr RewardSource kEventShopControllerSource = RewardSource::CurrencyEventShop;

// The text of an entry of the reward dictionary; empty when absent.
std::string EventShopControllerEntryText(const RewardData& data, const char* key) {
    auto found = data.find(key);
    return found == data.end() ? std::string() : Rewards::ValueText(found->second);
}

bool EventShopControllerIsCostume(const Rewards::IReward* reward) {
    return reward && reward->RewardType() == RewardType::Costume;
}

}  // namespace

// ---- CostumeControllerEventShopCostumes ----

CostumeControllerEventShopCostumes::CostumeControllerEventShopCostumes(
    std::shared_ptr<Costumes::CostumeController> controller)
    : m_controller(std::move(controller)) {}

bool CostumeControllerEventShopCostumes::IsPartOwned(const Costumes::CostumePartId& part) {
    return m_controller->IsPartOwned(part);
}

bool CostumeControllerEventShopCostumes::CanGetDuplicateRewardForEventCostume(const Costumes::CostumePartId& part) {
    return m_controller->CanGetDuplicateRewardForEventCostume(part);
}

float CostumeControllerEventShopCostumes::GetScoreMultiplierForSet(const std::string& setId) {
    // The second argument is fixed here, so users of the interface cannot choose another value for
    // it.
    return m_controller->GetScoreMultiplierForSet(setId, true);
}

int32_t CostumeControllerEventShopCostumes::GetCurrentDuplicationMultiplierBonusForSet(const std::string& setId) {
    return m_controller->GetCurrentDuplicationMultiplierBonusForSet(setId);
}

// ---- EventShopController ----

EventShopController::EventShopController(Dependencies dependencies) : m_d(std::move(dependencies)) {}

// Scans in configured order, so the first of two items with the same id wins. The result is a
// shared pointer of the caller's own, which lets PurchaseItem keep using the item after its wait.
ShopItemConfigurationPtr EventShopController::FindItem(int32_t itemId) const {
    for (const ShopItemConfigurationPtr& item : m_d.CurrencyEvent->ShopItemConfigurations())
        if (item->Id() == itemId) return item;
    return nullptr;
}

// A limit of 0 means unlimited. With a limit of 3, a count of 2 is still below it and a count of 3
// has reached it.
bool EventShopController::IsLimitReached(int32_t itemId, int32_t purchaseLimit) {
    return purchaseLimit != 0 && m_d.Wallet->GetItemPurchasedCount(itemId) >= purchaseLimit;
}

// The price depends on how often the item was bought before: with prices 100, 200, 300 the first
// purchase costs 100, the third 300, and each later one 300 as well. An empty list throws, because
// there would be no last price to fall back on.
int32_t EventShopController::PriceOf(const IEventShopItemConfiguration& item) {
    const std::vector<int32_t>& prices = item.Prices();
    if (prices.empty())
        throw Runtime::InvalidOperationException("The shop item " + std::to_string(item.Id()) + " has no prices");
    // Clamped before the cast: a negative count turned into size_t would become huge and pick the
    // last price instead of the first.
    const auto count = static_cast<size_t>(std::max(0, m_d.Wallet->GetItemPurchasedCount(item.Id())));
    return count < prices.size() ? prices[count] : prices.back();
}

// Decides from the raw reward dictionary, before any reward is built, so GetShopItems can drop an
// item without calling the factory. A spell is listed once it is unlocked, a costume evolution
// until the highest evolution of its part is owned. An entry that lacks the key needed for the
// test stays listed, as do all other reward types.
bool EventShopController::IsVisible(IEventShopItemConfiguration& item) {
    const RewardData& data = item.RewardConfiguration();
    const std::string type = EventShopControllerEntryText(data, Rewards::RewardDataKeys::RewardType);
    if (type == "Spell") {
        auto identifier = data.find(Rewards::RewardDataKeys::Identifier);
        if (identifier == data.end()) return true;
        return m_d.UnlockedSpells->UnlockedSpell(Rewards::ValueText(identifier->second));
    }
    if (type == "CostumeEvolution") {
        auto part = data.find(Rewards::RewardDataKeys::CostumePartId);
        if (part == data.end()) return true;
        const Costumes::CostumePartId id =
            Flock::CostumePartIdDictionary::FromDictionary(Rewards::Unbox<RewardData>(part->second));
        return !m_d.Evolution->IsMaxEvolutionOwned(id);
    }
    return true;
}

// The reward may be null when the factory builds none; IsPurchasable and the costume checks accept
// such an item. An exception from the factory is not caught here and ends the whole listing.
EventShopItemPtr EventShopController::BuildItem(IEventShopItemConfiguration& item) {
    return std::make_shared<EventShopItem>(
        item.Id(), item.Prices(), item.PurchaseLimit(),
        m_d.RewardFactory->CreateReward(item.RewardConfiguration(), kEventShopControllerSource));
}

// Sorts by a key that is the id itself, or the id plus the highest id plus 1 for an item at its
// limit. With ids 1, 2, 3 and item 1 sold out, the keys are 5, 2, 3 and the order is 2, 3, 1. This
// keeps the two groups apart as long as ids are not negative. The keys are 64 bits wide because
// the sum of two large 32-bit ids could overflow.
std::vector<EventShopItemPtr> EventShopController::GetShopItems() {
    const std::vector<ShopItemConfigurationPtr>& configured = m_d.CurrencyEvent->ShopItemConfigurations();
    // Must come before front(), which is undefined on an empty vector.
    if (configured.empty()) return {};
    int64_t offset = configured.front()->Id();
    for (const ShopItemConfigurationPtr& item : configured) offset = std::max<int64_t>(offset, item->Id());

    std::vector<std::pair<int64_t, EventShopItemPtr>> ordered;
    for (const ShopItemConfigurationPtr& item : configured) {
        if (!IsVisible(*item)) continue;
        int64_t order = item->Id();
        if (IsLimitReached(item->Id(), item->PurchaseLimit())) order += offset + 1;
        ordered.emplace_back(order, BuildItem(*item));
    }
    // Stable, so items with equal keys keep their configured order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<EventShopItemPtr> items;
    items.reserve(ordered.size());
    for (auto& entry : ordered) items.push_back(std::move(entry.second));
    return items;
}

int32_t EventShopController::GetItemPurchasedCount(int32_t itemId) { return m_d.Wallet->GetItemPurchasedCount(itemId); }

int32_t EventShopController::GetCurrencyAmount() { return m_d.Wallet->CurrencyAmount(); }

Runtime::DateTime EventShopController::GetShopClosingTime() { return m_d.CurrencyEvent->ShopClosingTime(); }

Runtime::Guid EventShopController::GetEventId() { return m_d.CurrencyEvent->EventId(); }

bool EventShopController::IsPurchasable(const IEventShopItem& item) {
    std::string reason;
    return IsPurchasable(item, reason);
}

// The reason is written before the answer is known, so it holds a key even when the result is true
// and means something only when it is false. An item without a reward is judged by its limit
// alone.
bool EventShopController::IsPurchasable(const IEventShopItem& item, std::string& reasonKey) {
    reasonKey = SoldOutReason;
    const bool belowLimit = !IsLimitReached(item.Id(), item.PurchaseLimit());
    const Rewards::RewardPtr reward = item.Reward();
    if (!reward) return belowLimit;
    if (reward->RewardType() == RewardType::Costume) {
        const Costumes::CostumePartId part = Rewards::CostumeRewardExtensions::GetCostumePartId(*reward);
        // An owned part can still be bought while a duplicate of it pays out. When it cannot, the
        // owned reason replaces the sold-out one, even if the limit is reached too.
        const bool available =
            !m_d.Costumes->IsPartOwned(part) || m_d.Costumes->CanGetDuplicateRewardForEventCostume(part);
        if (!available) reasonKey = OwnedReason;
        return available && belowLimit;
    }
    if (reward->RewardType() == RewardType::CostumeEvolution) {
        const Costumes::CostumePartId part = Rewards::CostumeRewardExtensions::GetCostumePartId(*reward);
        const bool owned = m_d.Costumes->IsPartOwned(part);
        // An evolution upgrades a part the player has, so the missing base part is reported ahead
        // of tier and limit.
        if (!owned) {
            reasonKey = BaseHatUnownedReason;
            return false;
        }
        // Basic is the starting value for the lookup, whose success flag is not consulted.
        CostumeEvolutionTier ownedTier = CostumeEvolutionTier::Basic;
        m_d.Evolution->TryGetOwnedEvolution(part, ownedTier);
        const CostumeEvolutionTier target = Rewards::CostumeEvolutionRewardExtensions::GetEvolutionTier(*reward);
        // The target must be strictly above the owned tier: with owned tier 1, target 2 passes and
        // target 1 does not. A refusal here keeps the sold-out reason.
        return static_cast<int32_t>(ownedTier) < static_cast<int32_t>(target) && belowLimit;
    }
    return belowLimit;
}

bool EventShopController::HasBird(const std::string& birdName) { return m_d.UnlockedBirds->UnlockedBird(birdName); }

// Compares currency with the current price and nothing else; an exact match is enough. Limits and
// ownership are the business of IsPurchasable.
bool EventShopController::CanAfford(int32_t itemId) {
    ShopItemConfigurationPtr item = FindItem(itemId);
    if (!item) throw Runtime::NullReferenceException("Item id not found. Trying to purchase nonexistent item!");
    return m_d.Wallet->CurrencyAmount() >= PriceOf(*item);
}

std::string EventShopController::GetCostumeFlockPower(const Costumes::CostumePartId& costumePartId) {
    return Runtime::Format(Runtime::CultureInfo::InvariantCulture(), "{0}",
                           m_d.Costumes->GetScoreMultiplierForSet(costumePartId.SetId));
}

Runtime::Task<bool> EventShopController::CheckConnectionAsync() {
    return m_d.ConnectionChecker->CheckConnectionAsync(true, false, false);
}

// True when buying the item now would give a duplicate: the part is owned and its event still pays
// for one. PurchaseItem uses this to switch the reward type. A null reward gives false.
bool EventShopController::IsEventDuplicateCostume(const IEventShopItem& item) {
    const Rewards::RewardPtr reward = item.Reward();
    if (!EventShopControllerIsCostume(reward.get())) return false;
    const Costumes::CostumePartId part = Rewards::CostumeRewardExtensions::GetCostumePartId(*reward);
    return m_d.Costumes->IsPartOwned(part) && m_d.Costumes->CanGetDuplicateRewardForEventCostume(part);
}

int32_t EventShopController::GetItemPrice(int32_t itemId) {
    ShopItemConfigurationPtr item = FindItem(itemId);
    if (!item) throw Runtime::NullReferenceException("Item id not found. Trying to purchase nonexistent item!");
    return PriceOf(*item);
}

// Unlike IsEventDuplicateCostume, this does not ask whether the part is owned, so it can be true
// for a hat the player does not have yet.
bool EventShopController::IsEventDuplicatesAvailableForHat(const IEventShopItem& item) {
    const Rewards::RewardPtr reward = item.Reward();
    if (!EventShopControllerIsCostume(reward.get())) return false;
    return m_d.Costumes->CanGetDuplicateRewardForEventCostume(
        Rewards::CostumeRewardExtensions::GetCostumePartId(*reward));
}

IEventShopController::CostumeEvolutionTier EventShopController::GetNextEvolution(
    const Costumes::CostumePartId& costumePartId) {
    CostumeEvolutionTier next = CostumeEvolutionTier::Basic;
    if (m_d.Evolution->TryGetNextEvolution(costumePartId, next)) return next;
    throw Runtime::InvalidOperationException(costumePartId.SetId + " for " + costumePartId.BirdId +
                                             " can't be upgraded, GetNextEvolution shouldn't be called");
}

bool EventShopController::TryGetCurrentEvolutionEventConfiguration(
    const std::string& setId, std::shared_ptr<EvolutionConfiguration>& configuration) {
    // Cleared first, so a caller's earlier value does not survive a failed search. The first
    // running event whose set matches wins.
    configuration = nullptr;
    for (const LiveEventPtr& event : m_d.EventFetcher->GetRunningEvents<EvolutionConfiguration>()) {
        std::shared_ptr<EvolutionConfiguration> candidate;
        if (event->TryGetConfiguration(*event, candidate) && candidate && candidate->HatSetId() == setId) {
            configuration = std::move(candidate);
            return true;
        }
    }
    return false;
}

int32_t EventShopController::GetAdditionalFlockpowerForDuplicateCostume(const Costumes::CostumePartId& costumePartId) {
    return m_d.Costumes->GetCurrentDuplicationMultiplierBonusForSet(costumePartId.SetId);
}

Runtime::Task<PurchaseResult> EventShopController::PurchaseItem(int32_t itemId) {
    // The shop may close while the reward is handed out: the steps after the wait use only
    // this copy of the collaborators.
    const Dependencies d = m_d;
    ShopItemConfigurationPtr item = FindItem(itemId);
    if (!item) co_return PurchaseResult{false};
    // Taken once, before Consume, because PriceOf depends on the purchase count. The check, the
    // spending and the analytics then all use the same number.
    const int32_t price = PriceOf(*item);
    if (d.Wallet->CurrencyAmount() < price) co_return PurchaseResult{false};

    // The reward first: nothing is spent on a reward that cannot be built.
    Rewards::RewardPtr reward = d.RewardFactory->CreateReward(item->RewardConfiguration(), kEventShopControllerSource);
    // A temporary item around the new reward, needed because the duplicate check takes a shop
    // item.
    EventShopItem fresh(item->Id(), item->Prices(), item->PurchaseLimit(), reward);
    if (IsEventDuplicateCostume(fresh)) {
        // Changes the type in the item's own reward dictionary and leaves its other entries, so
        // the second build reads the same part as a duplicate.
        item->RewardConfiguration().insert_or_assign(Rewards::RewardDataKeys::RewardType,
                                                     Rewards::Box(std::string("DuplicateCostume")));
        reward = d.RewardFactory->CreateReward(item->RewardConfiguration(), kEventShopControllerSource);
    }
    // Covers both builds; the duplicate check above tolerates a null reward from the first.
    if (!reward) {
        Engine::Debug::LogError("[EventShop] The reward of item " + std::to_string(itemId) +
                                " could not be built; nothing was spent.");
        co_return PurchaseResult{false};
    }

    // Spending, registering the reward as unclaimed and saving are one step.
    if (!d.Wallet->Consume(itemId, price)) co_return PurchaseResult{false};
    auto source = std::make_shared<Rewards::DefaultRewardSource>(kEventShopControllerSource);
    d.RewardSystem->RegisterReward(reward, source, false);
    // Saved before the wait, so the stored state already holds the payment and the unclaimed
    // reward if the hand-out does not finish.
    d.Storage->SaveToLocalStorage();

    // The error is held back because co_await is not allowed inside a catch block and because the
    // paid purchase must still be reported to analytics.
    std::exception_ptr handoutError;
    try {
        Runtime::Task<void> handout =
            d.RewardSystem->GiveRewardsAsync({reward}, kEventShopControllerSource, {}, -1, source, false);
        co_await handout;
    } catch (...) {
        handoutError = std::current_exception();
    }

    const Runtime::Guid eventId = d.CurrencyEvent->EventId();
    if (reward->RewardType() == RewardType::CostumeEvolution) {
        CostumeEvolutionTier tier = CostumeEvolutionTier::Basic;
        // Looked up after the hand-out, so the reported tier is the one held at that point, not
        // the one from before the purchase.
        d.Evolution->TryGetOwnedEvolution(Rewards::CostumeRewardExtensions::GetCostumePartId(*reward), tier);
        d.Analytics->SendCostumeEvolutionPurchaseAnalytics(price, *reward, tier, eventId);
    } else {
        d.Analytics->SendPurchaseAnalytics(price, *reward, eventId);
    }
    // Raised after the analytics. It skips the second save, but the one before the hand-out has
    // already recorded the purchase.
    if (handoutError) std::rethrow_exception(handoutError);
    // Stores what the hand-out changed since the first save.
    d.Storage->SaveToLocalStorage();
    co_return PurchaseResult{true};
}

}  // namespace Brask::Tezra::Events::Currency::Shop
