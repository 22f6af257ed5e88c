// Currencies, withdrawals, purchase loot, the player reset, the data patches
// and the stored dates of the player data controller.

#include <algorithm>
#include <limits>

#include "backend/PellickServerTime.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/PlayerDataChanged.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/account/WalletExtensions.h"
#include "player/config/FeatureUnlockConfiguration.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/StarRankCalculator.h"
#include "player/ports/store/PaymentProduct.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "player/sections/store/offers/PersistentActiveOffersData.h"
#include "player/storage/StorageController.h"
#include "runtime/Exception.h"
#include "runtime/Numeric.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberParsing.h"

namespace Brask::Tezra::Player {

using Backend::PellickServerTime;
using Configuration::TEZRAIAPType;

// Only reports a change and moves no balance itself. The delta is signed: the withdrawal methods
// pass the spent amount negated, while the methods that give currency pass what was added. The
// strings are taken by value and moved into the event, so callers may pass temporaries freely.
void PlayerDataController::SendInventoryChange(int32_t delta, InventoryChangeType type,
                                               InventoryChangeCurrencyType currency, std::string details,
                                               std::string originalSource) {
    SendEvent(InventoryChangeEventArgs{delta, type, currency, std::move(details), std::move(originalSource),
                                       std::nullopt, std::nullopt});
}

// Wraps a plain amount in the event record that the other overload takes. The amount goes in as a
// positive number here; the sign is turned only when the event is sent.
PurchaseStatus PlayerDataController::RequestGemWithdrawal(int32_t amount, InventoryChangeType type,
                                                          const std::string& details) {
    return RequestGemWithdrawal(InventoryChangeEventArgs{amount, type, InventoryChangeCurrencyType::Gems, details,
                                                         std::string(), std::nullopt, std::nullopt});
}

// Takes the record both as the request and as the template for the event. With 100 gems and a
// delta of 30, ConsumeGems is asked for 30 and the event carries -30. A request above the balance
// returns Failed before anything is consumed, sent or saved.
PurchaseStatus PlayerDataController::RequestGemWithdrawal(const InventoryChangeEventArgs& args) {
    // A negative delta would pass the balance test below, since no balance of zero or more is
    // smaller than it. Zero is accepted and runs through the full path, including the event and
    // both saves.
    if (args.HardCurrencyDelta < 0) {
        throw Runtime::ArgumentException("Trying to withdraw a non-positive amount of gems. This is not supported.");
    }
    auto& wallet = *m_playerData->Wallet;
    if (wallet.Gems < args.HardCurrencyDelta) return PurchaseStatus::Failed;
    ConsumeGems(wallet, args.HardCurrencyDelta);
    // The caller's record is const, so the sign is turned on a copy; type, details and source
    // reach the listeners unchanged.
    auto sent = args;
    sent.HardCurrencyDelta = -args.HardCurrencyDelta;
    SendEvent(sent);
    SaveToLocalStorage();
    // Gem spending also starts a cloud synchronisation, which the shared RequestWithdrawal for the
    // other currencies does not do.
    SynchronizeWithCloud();
    return PurchaseStatus::Success;
}

// Shared body for the pearl, token and ticket withdrawals. The pointer to member selects the
// wallet balance, and currency must name that same balance because it is what the event reports.
// The amount must not be negative: it would pass the balance test and raise the balance, so each
// public wrapper checks it first.
PurchaseStatus PlayerDataController::RequestWithdrawal(WalletField field, InventoryChangeCurrencyType currency,
                                                       int32_t amount, InventoryChangeType type,
                                                       const std::string& details) {
    auto& balance = (*m_playerData->Wallet).*field;
    // Spending the whole balance is allowed: 5 out of 5 leaves 0, while 6 out of 5 fails with
    // nothing changed.
    if (balance < amount) return PurchaseStatus::Failed;
    balance -= amount;
    SaveToLocalStorage();
    SendInventoryChange(-amount, type, currency, details);
    return PurchaseStatus::Success;
}

PurchaseStatus PlayerDataController::RequestBlackPearlsWithdrawal(int32_t amount, InventoryChangeType type,
                                                                  const std::string& details) {
    // A negative pearl amount is answered with Failed, whereas the token and ticket withdrawals
    // throw for the same input. Callers that switch between them need to handle both forms.
    if (amount < 0) return PurchaseStatus::Failed;
    return RequestWithdrawal(&Wallet::SecondaryCurrency, InventoryChangeCurrencyType::Pearls, amount, type, details);
}

PurchaseStatus PlayerDataController::RequestFreeBirdTokenWithdrawal(int32_t amount, InventoryChangeType type,
                                                                    const std::string& details) {
    // The check must come before RequestWithdrawal, which relies on its callers to keep negative
    // amounts out.
    if (amount < 0) {
        throw Runtime::NotSupportedException(
            "Trying to withdraw a negative amount of FreeBirdTokens. This is not supported.");
    }
    return RequestWithdrawal(&Wallet::FreeBirdTokens, InventoryChangeCurrencyType::FreeBirdTokens, amount, type,
                             details);
}

PurchaseStatus PlayerDataController::RequestTOFExpressTicketWithdrawal(int32_t amount, InventoryChangeType type,
                                                                       const std::string& details) {
    if (amount < 0) {
        throw Runtime::NotSupportedException(
            "Trying to withdraw a negative amount of TOF Express Tickets. This is not supported.");
    }
    return RequestWithdrawal(&Wallet::TOFExpressTickets, InventoryChangeCurrencyType::TOFExpressTicket, amount, type,
                             details);
}

PurchaseStatus PlayerDataController::RequestTOFEntryTicketWithdrawal(int32_t amount, InventoryChangeType type,
                                                                     const std::string& details) {
    if (amount < 0) {
        throw Runtime::NotSupportedException(
            "Trying to withdraw a negative amount of TOFEntryTickets. This is not supported.");
    }
    return RequestWithdrawal(&Wallet::TOFEntryTickets, InventoryChangeCurrencyType::TOFEntryTickets, amount, type,
                             details);
}

// Adds pearls through AddToBalance and reports the difference between the new and old balance.
// Unlike AddPlayerGems, it makes no save call of its own, so a caller that needs the pearls stored
// at once has to save.
void PlayerDataController::GiveBlackPearls(int32_t amount, InventoryChangeType type, const std::string& details,
                                           const std::optional<RepickDetails>& repickInfo) {
    const int32_t before = m_playerData->Wallet->SecondaryCurrency;
    m_playerData->Wallet->SecondaryCurrency = Tezra::Player::AddToBalance(before, amount, "black pearls");
    // What the balance took: a saturated balance took less than the amount.
    const int32_t added = m_playerData->Wallet->SecondaryCurrency - before;
    // With repick details present, their text and original source go into the event and the
    // details argument is ignored.
    if (repickInfo) {
        SendInventoryChange(added, type, InventoryChangeCurrencyType::Pearls, repickInfo->RepickSourceAndAmount,
                            repickInfo->OriginalSource);
    } else {
        SendInventoryChange(added, type, InventoryChangeCurrencyType::Pearls, details);
    }
}

// Passes an empty function, which the longer overload recognises and skips.
void PlayerDataController::AddPlayerGems(int32_t gemsToEarn, InventoryChangeType type, const std::string& details) {
    AddPlayerGems(gemsToEarn, type, details, {});
}

// Lets a caller change player progress together with the gem grant. The callback runs after the
// balance is raised but before the event and the save, so listeners see both changes and one save
// covers them.
void PlayerDataController::AddPlayerGems(int32_t amount, InventoryChangeType type, const std::string& reason,
                                         const std::function<void(PlayerProgress&)>& alsoChange) {
    const int32_t before = m_playerData->Wallet->Gems;
    m_playerData->Wallet->Gems = Tezra::Player::AddToBalance(before, amount, "gems");
    if (alsoChange) alsoChange(*m_playerData->PlayerProgress);
    // What the balance took: a saturated balance took less than the amount.
    SendInventoryChange(m_playerData->Wallet->Gems - before, type, InventoryChangeCurrencyType::Gems, reason);
    SaveToLocalStorage();
}

// Pays the reward found at the given table index. With three entries, indexes 0 to 2 pay out; -1
// or 3 logs a warning if there is a logger and returns with no gems and no event.
void PlayerDataController::OnGiveAdQuizReward(const Ports::Game::GiveAdQuizRewardEventArgs& e) {
    const auto& table = Tweak().AdQuizRewardTable;
    if (e.rewardIndex < 0 || static_cast<size_t>(e.rewardIndex) >= table.size()) {
        if (m_debugLogger) {
            m_debugLogger->LogWarning(
                Runtime::Format("Attempted to give an ad quiz reward with out-of-range index {0}", e.rewardIndex), {});
        }
        return;
    }
    const int32_t gems = table[static_cast<size_t>(e.rewardIndex)];
    if (m_debugLogger) m_debugLogger->Log(Runtime::Format("Giving away {0} gems for ad quiz.", gems));
    AddPlayerGems(gems, InventoryChangeType::AdQuiz, std::string());
    // Sent after AddPlayerGems has raised the balance and called the save, so a listener that
    // reads the wallet finds the reward included.
    SendEvent(AdQuizRewardConsumedEventArgs{gems});
}

// Applies the type-specific part of a purchase, saves, then reports it. The result is that of the
// immediate save, not of the events. The product is taken by reference and may be changed: a
// missing food amount is filled in for the caller too.
bool PlayerDataController::StorePurchaseLoot(Store::PaymentProduct& product, Ports::VoucherSourceType source) {
    // The comparison is strict, so a reference price of exactly 4 does not raise the event. It is
    // sent for every product type, before any loot is handled.
    if (product.ReferencePrice() > 4.0f) SendEvent(PurchaseAbove4ReferencePriceEventArgs{});
    if (product.Type == TEZRAIAPType::SecondaryCurrencyPurchase) {
        // The legacy lookup, when present, decides the pearl amount from the product's value;
        // otherwise that value is credited as it stands.
        const int32_t pearls = m_neighbours.LegacyRewardAmounts ? m_neighbours.LegacyRewardAmounts->GetRewardAmount(
                                                                      RewardType::BlackPearl, product.SecondaryCurrency)
                                                                : product.SecondaryCurrency;
        m_playerData->Wallet->SecondaryCurrency =
            Tezra::Player::AddToBalance(m_playerData->Wallet->SecondaryCurrency, pearls, "black pearls");
    } else if (product.Type == TEZRAIAPType::Subscription && m_neighbours.SubscriptionController) {
        m_neighbours.SubscriptionController->BuySubscription(product.Id());
    }
    const std::string typeName = Runtime::EnumToString(product.Type);
    if (m_debugLogger) {
        m_debugLogger->LogWarning("OnHardCurrencyPurchased: Type = " + typeName, {});
        m_debugLogger->LogWarning("product.Type: " + typeName, {});
    }
    // Gems are the default for the report at the end; the branches below replace only what differs
    // for their product type.
    int32_t delta = product.Gems;
    auto reason = InventoryChangeType::BoughtHardCurrency;
    auto currency = InventoryChangeCurrencyType::Gems;
    if (product.Type == TEZRAIAPType::BonusBirdPack) {
        reason = InventoryChangeType::BonusBirdPack;
    } else if (product.Type == TEZRAIAPType::FoodPurchase) {
        // Zero means the product carries no food amount, so the server product controller is asked
        // by product id. Without that controller the amount stays zero.
        if (product.Food == 0 && m_neighbours.ServerProductController) {
            product.Food = m_neighbours.ServerProductController->GetFoodAmount(product.Id());
        }
        // The final report can carry only one currency, and for food that is apples. Gems that
        // come with a food product bought outside the food shop therefore get their own event
        // first.
        if (product.Gems >= 1 && !product.FromFoodShop) {
            SendInventoryChange(product.Gems, InventoryChangeType::BoughtHardCurrency,
                                InventoryChangeCurrencyType::Gems);
        }
        delta = product.Food;
        reason = InventoryChangeType::BuyApples;
        currency = InventoryChangeCurrencyType::Apples;
    }
    // Saved before the closing events, so their listeners run after the save attempt. The events
    // go out even when it reports false.
    const bool saved = SaveToLocalStorageNow();
    // Bundles stop here: they get neither the inventory event nor PlayerDataChanged from this
    // method, though the reference price event above may already have been sent.
    if (product.Type == TEZRAIAPType::Bundle) return saved;
    // A donation replaces whatever reason the product type chose, but keeps its delta and
    // currency.
    if (source == Ports::VoucherSourceType::Donation) reason = InventoryChangeType::CustomerSupportDonation;
    // The details join type and id, so a FoodPurchase with the id "apples" is reported as
    // "FoodPurchase-apples".
    SendInventoryChange(delta, reason, currency, Runtime::Format("{0}-{1}", typeName, product.Id()));
    SendEvent(Commons::Persistence::EventArguments::PlayerDataChanged{});
    return saved;
}

// Without the ExtraQuestGems bonus the amount is returned untouched. The tweak value is a
// fraction, not a whole percentage: 0.25 on 11 gems gives 1.25 * 11 = 13.75, which becomes 14.
int32_t PlayerDataController::CalculateFinalGemAmountForSubscriptionPurchase(int32_t basicGemAmount) {
    if (!HasUnlockedFeatureBonus(FeatureBonus::ExtraQuestGems)) return basicGemAmount;
    const float total = (Tweak().PercentExtraQuestGems + 1.0f) * static_cast<float>(basicGemAmount);
    return Runtime::SaturatingCast<int32_t>(Runtime::RoundToEven(total));
}

// Walks all filters and keeps the last one whose conditions all hold, so later entries take
// precedence. If the first and third of three match, the third is returned. If none match, the
// first is returned regardless of its conditions. A filter with no conditions matches every
// player, so placed last it hides all others.
Configuration::ProductFilter PlayerDataController::GetActiveProductFilter(
    const std::function<bool(const std::string&)>& isActiveOffer, float moneySpent, float maxPurchaseMade) const {
    const auto& tweak = Tweak();
    const std::vector<Configuration::ProductFilter>* filters = &tweak.ShopProductFilters;
    // Built once, on the first call, from a default configuration; it must outlive the call's
    // setup because filters may point at it.
    static const std::vector<Configuration::ProductFilter> builtIn =
        Configuration::TweakDataConfiguration().ShopProductFilters;
    if (filters->empty()) {
        if (m_debugLogger)
            m_debugLogger->LogError("ShopProductFilters is empty; the built-in product filters are used.");
        filters = &builtIn;
        // Last resort when the built-in list is empty as well; past this point front() is valid.
        if (filters->empty())
            return tweak.FallbackProductFilter ? *tweak.FallbackProductFilter : Configuration::ProductFilter{};
    }
    const auto& claimed = m_playerData->OfferData->OffersClaimedData;
    Configuration::ProductFilter result = filters->front();
    for (const auto& filter : *filters) {
        bool matches = true;
        for (const auto& condition : filter.FulfillmentConditions) {
            // A condition without a flag expects its test to be true. A flag of false inverts it,
            // so Spender with false selects players who have spent nothing.
            const bool expected = condition.Flag.value_or(true);
            switch (condition.ConditionType) {
                case Configuration::ConditionType::Spender:
                    matches = matches && ((moneySpent > 0.0f) == expected);
                    break;
                case Configuration::ConditionType::OfferAvailable:
                    // An empty callback counts as the offer not being available, so a condition
                    // whose flag is false then holds.
                    matches = matches && ((isActiveOffer && isActiveOffer(condition.Value)) == expected);
                    break;
                case Configuration::ConditionType::OfferClaimed:
                    matches = matches && (claimed.contains(condition.Value) == expected);
                    break;
                case Configuration::ConditionType::MostExpensivePurchaseGreaterOrEqual:
                    // This test ignores the flag. The bound is inclusive: a condition value of 10
                    // holds for a largest purchase of 10.
                    matches = matches && (condition.FloatValue <= maxPurchaseMade);
                    break;
            }
        }
        if (matches) result = filter;
    }
    return result;
}

std::shared_ptr<Configuration::ProductFilter> PlayerDataController::GetFallbackProductFilter() const {
    return Tweak().FallbackProductFilter;
}

// Premium and Epic share one counter, so a Premium claim followed by an Epic one reports
// consecutive counts under different types. The remaining kinds are not counted and send no event.
void PlayerDataController::IncrementGachaClaimCount(GachaType gachaType) {
    auto& progress = *m_playerData->PlayerProgress;
    int32_t count = 0;
    if (gachaType == GachaType::Free) {
        count = ++progress.FreeGachaClaimCount;
    } else if (gachaType == GachaType::Premium || gachaType == GachaType::Epic) {
        count = ++progress.PaidGachaClaimCount;
    } else {
        return;
    }
    SendEvent(GachaClaimedEventArgs{gachaType, count});
}

// ---------------------------------------------------------------- reset and patches

void PlayerDataController::OnResetPlayer(const ResetPlayerEventArgs&) {
    // Resets fields one by one in the existing progress object, so whatever is not listed here,
    // the wallet included, keeps its value.
    auto& progress = *m_playerData->PlayerProgress;
    progress.LastPlayedChapterNumber = 0;
    progress.SetLevelPlayerIsAt(0);
    progress.LastPlayedLevelID.reset();
    progress.SetLastLevelUnlocked(1);
    progress.RunsFailed = 0;
    progress.CardChanged = 0;
    progress.BirdsSlinged = 0;
    progress.RunsCompleted = 0;
    progress.NewLevelScores.Clear();
    progress.BorrowCardTimestamp.reset();
    progress.UnlockedFeatureBonuses.clear();
    progress.Energy = GetMaxAmountOfEnergy();
    progress.HasEnteredMirthosOrSeenMirthosTutorialPopup = false;
    progress.TotalNumberOfArenaStars = 0;
    // Replaces the object instead of clearing it; code that still holds the earlier shared pointer
    // goes on seeing the old state.
    m_playerData->FTUEData = std::make_shared<FTUEData>();
    progress.UnlockedSpells.clear();
    m_playerData->ArenaPlayerState = std::make_shared<Saga::ArenaPlayerState>();
    const PlayerDataConfiguration defaults;
    m_playerData->CardSpecCollection = defaults.CardSpecifications;
    m_playerData->SpellCollection = defaults.Spells;
    m_playerData->GuestBirdCollection = defaults.GuestBirdSpecifications;
    m_playerData->NewSpellCollection = std::make_shared<Player::SpellCollection>();
    // The replacement collection starts without the controller's clock, so it is handed over
    // before the maps are rebuilt and the data is saved.
    m_playerData->NewSpellCollection->SetTimeProvider(m_serverTime);
    // Has to follow the collection assignments above, so that the maps are rebuilt from the
    // default cards and spells.
    RebuildMaps();
    SaveToLocalStorage();
    // A merging upload could bring the old progress back from the cloud, so the reset state is
    // forced over it.
    m_playerStorageController->UnsafeForceUploadProgressToCloudWithoutMerging(m_playerData);
}

// Brings the list of unlocked features up to date with the player's star rank and level. It can
// run repeatedly: a feature already in the list is neither added nor announced again, even if both
// the rank and level rules grant it.
void PlayerDataController::PatchFeatureUnlockData() {
    auto& progress = *m_playerData->PlayerProgress;
    auto& unlocked = m_playerData->FeatureUnlockData->PreviouslyUnlockedFeatures;
    const auto& tweak = Tweak();
    const StarRankCalculator calculator(tweak.StarsRequiredForFirstLevelUp, tweak.StarIncreaseForEachLevel);
    const int32_t rank = calculator.CalculateStarRank(progress.HistoricalStarsGained);
    auto unlock = [&](FeatureUnlock::FeatureUnlock feature, FeatureUnlockSource source) {
        if (std::find(unlocked.begin(), unlocked.end(), feature) != unlocked.end()) return;
        SendEvent(FeatureUnlockedEventArgs{static_cast<int32_t>(feature), source});
        unlocked.push_back(feature);
    };
    auto configuration = m_gameDataProvider->GameMasterData()->FeatureUnlockConfiguration;
    if (configuration) {
        for (const auto& starRankUnlock : configuration->HistoricalStarRankUnlocks) {
            if (rank >= starRankUnlock.StarRank)
                unlock(starRankUnlock.FeatureUnlock, FeatureUnlockSource::HistoricalStarRank);
        }
        for (const auto& [name, level] : configuration->FeatureUnlockLevels) {
            FeatureUnlock::FeatureUnlock feature{};
            // Level entries are keyed by feature name; a name this build's enum does not know is
            // skipped, and the rest are still processed.
            if (!Runtime::EnumTryParse(name, feature)) continue;
            // The level must lie strictly below the last unlocked one: with 10 unlocked, a feature
            // set at 9 is granted and one set at 10 is not.
            if (level < progress.LastLevelUnlocked()) unlock(feature, FeatureUnlockSource::Background);
        }
    }
    // Runs even when there is no feature configuration.
    PatchBuildYourDeckFeatureUnlock(m_neighbours.BuildYourDeckFeatureUnlock);
}

void PlayerDataController::PatchBuildYourDeckFeatureUnlock(
    const std::shared_ptr<Ports::Game::IBuildYourDeckFeatureUnlock>& unlock) {
    if (unlock && unlock->MainSceneObjectExists())
        unlock->Unlock(static_cast<int32_t>(FeatureUnlockSource::Background));
}

void PlayerDataController::PatchLevelPickupData() {
    auto& progress = *m_playerData->PlayerProgress;
    // Zero stands for no claims recorded. A player with level 8 unlocked is set to 7, so rewards
    // up to there count as claimed; the non-zero result makes later runs do nothing.
    if (progress.SagaMapRewardsClaimedUpToLevel == 0 && progress.LastLevelUnlocked() > 1) {
        progress.SagaMapRewardsClaimedUpToLevel = progress.LastLevelUnlocked() - 1;
    }
}

// Unlocks birds whose configured level lies well behind the player, and only when the
// configuration asks for specific bird unlocks.
void PlayerDataController::PatchBirdUnlocks() {
    auto configuration = m_gameDataProvider->BirdUnlockConfiguration();
    if (!configuration || !configuration->UseSpecificBirdUnlocks) return;
    const int32_t lastUnlocked = m_playerData->PlayerProgress->LastLevelUnlocked();
    for (const auto& [levelText, birdId] : configuration->BirdUnlockLevels) {
        int32_t level = 0;
        if (!Runtime::TryParseInt32(levelText, level)) continue;
        // With last unlocked level 10, birds set at levels up to 8 are granted, while 9 and above
        // are passed over.
        if (level >= lastUnlocked - 1) continue;
        if (m_unlockedBirds && m_unlockedBirds->UnlockedBird(birdId)) continue;
        if (m_neighbours.BirdUnlockController)
            m_neighbours.BirdUnlockController->UnlockBird(birdId, BirdUnlockSource::SagaMap);
    }
}

// ---------------------------------------------------------------- stored dates

Runtime::DateTime PlayerDataController::PatchOldDefaultActivationTime(const Runtime::DateTime& activationTime) {
    // Zero ticks marks a date that was never set; it is mapped to the server time default so
    // callers do not meet the raw zero.
    return activationTime.Ticks() == 0 ? PellickServerTime::BraskDefaultTime() : activationTime;
}

// Derives the challenge day from a UTC activation time, with days that turn at 05:00 local time.
// An activation at 04:30 local on the 10th becomes 23:30 on the 9th and so yields the 9th; one at
// 05:00 yields the 10th.
Runtime::DateTime PlayerDataController::GetActivationStartDateFromActivationTimeBeforeUtcMigration(
    const Runtime::DateTime& utc) const {
    return (m_serverTime->UtcToLocal(utc) - Runtime::TimeSpan::FromHours(5)).Date();
}

// Like the other date setters here, it changes only the player data in memory, as text; saving is
// left to the caller.
void PlayerDataController::SetDailyChallengeActivationTime(const Runtime::DateTime& value) {
    m_playerData->PlayerProgress->DailyChallengeActivationTime = PellickServerTime::ToString(value);
}
Runtime::DateTime PlayerDataController::DailyChallengeActivationTime() const {
    return PatchOldDefaultActivationTime(
        PellickServerTime::Parse(m_playerData->PlayerProgress->DailyChallengeActivationTime));
}
void PlayerDataController::SetDailyChallengeProActivationTime(const Runtime::DateTime& value) {
    m_playerData->PlayerProgress->DailyChallengeProActivationTime = PellickServerTime::ToString(value);
}
Runtime::DateTime PlayerDataController::DailyChallengeProActivationTime() const {
    return PatchOldDefaultActivationTime(
        PellickServerTime::Parse(m_playerData->PlayerProgress->DailyChallengeProActivationTime));
}
// Keeps only the day, dropping the time of day before it is stored.
void PlayerDataController::SetDailyChallengeActivationStartDate(const Runtime::DateTime& value) {
    m_playerData->PlayerProgress->DailyChallengeActivationStartDate = PellickServerTime::ToString(value.Date());
}
// Prefers the stored day. Data without one falls back to a day computed from the activation time,
// which has already passed through the zero-date mapping.
Runtime::DateTime PlayerDataController::DailyChallengeActivationStartDate() const {
    const auto& stored = m_playerData->PlayerProgress->DailyChallengeActivationStartDate;
    if (stored) return PellickServerTime::Parse(stored);
    return GetActivationStartDateFromActivationTimeBeforeUtcMigration(DailyChallengeActivationTime());
}
void PlayerDataController::SetDailyChallengeProActivationStartDate(const Runtime::DateTime& value) {
    m_playerData->PlayerProgress->DailyChallengeProActivationStartDate = PellickServerTime::ToString(value.Date());
}
Runtime::DateTime PlayerDataController::DailyChallengeProActivationStartDate() const {
    const auto& stored = m_playerData->PlayerProgress->DailyChallengeProActivationStartDate;
    if (stored) return PellickServerTime::Parse(stored);
    return GetActivationStartDateFromActivationTimeBeforeUtcMigration(DailyChallengeProActivationTime());
}
void PlayerDataController::SetLastDateDailyChallengeEventWasCompleted(const Runtime::DateTime& value) {
    m_playerData->PlayerProgress->LastDateDailyChallengeEventWasCompleted = PellickServerTime::ToString(value);
}
// The completion dates are returned as parsed, without the default mapping that the activation
// times get.
Runtime::DateTime PlayerDataController::LastDateDailyChallengeEventWasCompleted() const {
    return PellickServerTime::Parse(m_playerData->PlayerProgress->LastDateDailyChallengeEventWasCompleted);
}
void PlayerDataController::SetLastDateDailyChallengeProEventWasCompleted(const Runtime::DateTime& value) {
    m_playerData->PlayerProgress->LastDateDailyChallengeProEventWasCompleted = PellickServerTime::ToString(value);
}
Runtime::DateTime PlayerDataController::LastDateDailyChallengeProEventWasCompleted() const {
    return PellickServerTime::Parse(m_playerData->PlayerProgress->LastDateDailyChallengeProEventWasCompleted);
}

// Records each day once: calls at 09:00 and 21:00 on one day leave a single entry. Comparing works
// because both sides are cut to the date.
void PlayerDataController::UpdateLastPlayedDateOffline(const Runtime::DateTime& now) {
    auto& dates = m_playerData->PlayerProgress->NoticedOfflinePlayedDates;
    const auto day = now.Date();
    if (std::find(dates.begin(), dates.end(), day) == dates.end()) dates.push_back(day);
}

}  // namespace Brask::Tezra::Player
