/*
 * Keeps the clocks of the daily gacha and the black box and turns loot-table rows into chest
 * cards. Unlock times live in the data handler; the two availability flags are cached answers that
 * each collection writes through and then recomputes. A card draw goes from the kind's rows to one
 * reward set, from that set's entries to rewards made by the factory, and ends with one of those
 * rewards. Pet food takes a separate asynchronous path that leaves its result in the food-drop
 * member. Init must come before any draw and before anything that reads the repeatable-gacha
 * configuration.
 */
#include "rewards/screens/gacha/GachaController.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/rewards/config/RepeatableGachaConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/core/RewardUtility.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/pet/GachaFoodDrop.h"
#include "rewards/screens/gacha/GachaDataHandler.h"
#include "rewards/screens/gacha/GachaLootTable.h"
#include "rewards/screens/gacha/GachaTypeExtensions.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/widgets/Helpers.h"

namespace Brask::Tezra::Gachas {

namespace {

using Configuration::RewardDictionary;
using UI::Widgets::IntegerExtensions;

// Feather-bonus amounts are rounded to this multiple, and it is also the smallest amount a bonus
// card can carry.
constexpr int32_t FeatherBonusMultiple = 50;

// A missing factory becomes an exception here, so callers can use the result without a null test.
// On the food path that exception ends in the log instead of reaching the caller.
std::shared_ptr<Rewards::IRewardFactory> RewardFactoryOf(Rewards::IRewardFactoryProvider& provider) {
    auto factory = provider.Get();
    if (!factory) throw Runtime::InvalidOperationException("No reward factory is registered.");
    return factory;
}

// The pointer refers into the entry, so it is valid only while that entry lives unchanged. Null
// means the key is absent; a value of the wrong type still comes back, which is why callers test
// the type before reading it.
const nlohmann::ordered_json* ValueOf(const RewardDictionary& entry, const char* key) {
    auto found = entry.find(key);
    if (found == entry.end()) return nullptr;
    return &found->second.Get();
}

// Rate is a percentage compared with a roll of 0 to 99; Min and Max are both reachable quantities.
// The zero defaults describe a chest that never gives food.
struct FoodDropRule {
    int32_t Rate = 0;
    int32_t Min = 0;
    int32_t Max = 0;
};

FoodDropRule FoodDropRuleOf(GachaType gachaType, const Configuration::TweakDataConfiguration& tweaks) {
    switch (gachaType) {
        case GachaType::Free:
            return {tweaks.HatchlingFreeGachaFoodDropRate, tweaks.HatchlingFreeGachaFoodQuantityMin,
                    tweaks.HatchlingFreeGachaFoodQuantityMax};
        case GachaType::Premium:
            return {tweaks.HatchlingPremiumGachaFoodDropRate, tweaks.HatchlingPremiumGachaFoodQuantityMin,
                    tweaks.HatchlingPremiumGachaFoodQuantityMax};
        case GachaType::Epic:
            return {tweaks.HatchlingEpicGachaFoodDropRate, tweaks.HatchlingEpicGachaFoodQuantityMin,
                    tweaks.HatchlingEpicGachaFoodQuantityMax};
        // A zero rate fails every roll, so these kinds end quietly without food, whereas a kind
        // that falls to the default case throws and is logged by CacheFoodDrop.
        case GachaType::Custom:
        case GachaType::BlackBox:
        case GachaType::Empty:
            return {};
        default:
            throw Runtime::ArgumentOutOfRangeException(
                "gachaType", "No food drop is defined for the gacha type " + Runtime::EnumToString(gachaType) + ".");
    }
}

}  // namespace

GachaController::GachaController(GachaControllerServices services) : m_services(std::move(services)) {}

GachaController::~GachaController() = default;

// The loot table is built before the checks, so a table that fails validation leaves both flags
// false. As the daily flag starts false, a gacha already due raises the change event from inside
// this call; only handlers connected earlier receive it.
void GachaController::Init() {
    m_repeatableConfiguration =
        std::make_shared<Player::ConfigurationDataProvider<Rewards::RepeatableGachaConfiguration>>(m_services.GameData);
    m_lootTable = std::make_shared<GachaLootTable>(m_services.GameData);
    CheckIfDailyGachaIsAvailable();
    CheckIfBlackBoxIsAvailable();
}

// Cheap enough to repeat often, because an unchanged answer returns before the event. The flag is
// stored before the raise, so a handler that reads DailyGachaAvailable sees the new value.
void GachaController::CheckIfDailyGachaIsAvailable() {
    const bool available = m_services.ServerTime->Now() >= m_services.DataHandler->GetTimeForNextFreeGacha();
    if (available == m_dailyGachaAvailable) return;
    m_dailyGachaAvailable = available;
    m_onDailyGachaAvailabilityChanged.Raise();
}

void GachaController::CheckIfBlackBoxIsAvailable() {
    m_blackBoxAvailable = m_services.ServerTime->Now() >= m_services.DataHandler->GetTimeForNextBlackBox();
}

Runtime::TimeSpan GachaController::GetTimeUntilNextGacha() {
    return m_services.DataHandler->GetTimeForNextFreeGacha() - m_services.ServerTime->Now();
}

Runtime::TimeSpan GachaController::GetTimeUntilNextBlackBox() {
    return m_services.DataHandler->GetTimeForNextBlackBox() - m_services.ServerTime->Now();
}

// Applies to the free gacha and the black box alike. The scaled value is cut to whole minutes: 45
// minutes with a multiplier of 0.5 gives 22.5, hence 22. Without tweak data the multiplier is 1.
int32_t GachaController::FreeGachaMinutes(int32_t minutes) {
    if (!m_services.FeatureBonuses->HasUnlockedFeatureBonus(Player::FeatureBonus::FasterFreeGachaUnlockTime)) {
        return minutes;
    }
    const auto tweaks = m_services.GameData->TweakData();
    const float multiplier = tweaks ? tweaks->FreeGachaUnlockTimeMultiplier : 1.0f;
    return static_cast<int32_t>(multiplier * static_cast<float>(minutes));
}

void GachaController::CollectDailyGacha() {
    const Runtime::DateTime now = m_services.ServerTime->Now();
    const int32_t minutes = FreeGachaMinutes(m_services.GameData->GachaData()->MinutesBetweenFreeGachas);
    Runtime::DateTime next;
    if (IsRepeatableGachaRewardsEnabled()) {
        // The wait depends on the hour of collection. With an offset of 5, collecting at 23:00
        // unlocks the next one six hours later at 05:00, while collecting at 01:00 the same day
        // means 28 hours.
        next = now.Date().AddDays(1).AddHours(RepeatableConfiguration().NextDayCountdownHoursOffset);
    } else {
        next = now.AddMinutes(minutes);
    }
    // The new time must be stored before the check, which reads it back from the same handler; in
    // the other order the flag would stay true and no change event would be raised here.
    m_services.DataHandler->SetNextFreeGachaUnlockTime(next);
    CheckIfDailyGachaIsAvailable();
}

void GachaController::CollectBlackBox() {
    const Runtime::DateTime now = m_services.ServerTime->Now();
    const int32_t minutes = FreeGachaMinutes(m_services.GameData->GachaData()->MinutesBetweenBlackBoxes);
    auto& data = *m_services.DataHandler;
    Runtime::DateTime next = data.GetTimeForNextBlackBox();
    int32_t received = data.GetBlackBoxesReceived();
    // Only a due box moves the unlock time. With 2 received and the time not yet reached, the time
    // stays and the count becomes 3; once it is reached, a new period starts and the count becomes
    // 1.
    if (now >= next) {
        next = now.AddMinutes(minutes);
        received = 0;
    }
    data.SetNextBlackBoxUnlockTime(next);
    data.SetBlackBoxReceivedTime(now);
    data.SetBlackBoxesReceived(received + 1);
    CheckIfBlackBoxIsAvailable();
}

Rewards::RepeatableGachaConfiguration GachaController::RepeatableConfiguration() {
    if (!m_repeatableConfiguration) {
        throw Runtime::InvalidOperationException("The gacha controller is not initialised.");
    }
    return m_repeatableConfiguration->GetConfiguration();
}

bool GachaController::IsRepeatableGachaRewardsEnabled() { return RepeatableConfiguration().Enabled; }

int32_t GachaController::GetMaxRepeatableGachaRewardCount() {
    return RepeatableConfiguration().NumberOfRepeatableGachas;
}

// The fallback argument is evaluated on every call, so this throws before Init even when the
// preference is stored.
int32_t GachaController::GetRemainingRepeatableGachaCount() {
    return m_services.Preferences->GetInt(RepeatableGachasPreferenceKey, GetMaxRepeatableGachaRewardCount());
}

void GachaController::SetRemainingRepeatableGachaCount(int32_t count) {
    m_services.Preferences->SetInt(RepeatableGachasPreferenceKey, count);
}

bool GachaController::IsGachaReward(RewardType rewardType) {
    switch (rewardType) {
        case RewardType::PremiumGacha:
        case RewardType::LegendaryGacha:
        case RewardType::FreeGacha:
        case RewardType::BlackBox:
            return true;
        default:
            return false;
    }
}

GachaLootTable& GachaController::RequireLootTable() {
    if (!m_lootTable) throw Runtime::InvalidOperationException("The gacha controller is not initialised.");
    return *m_lootTable;
}

// Uses the random source twice, for the set and for the reward within it, and a third time when
// the first set yields nothing. A scripted or seeded source has to supply the values in that
// order.
GachaController::GachaCard GachaController::GenerateNewGachaRewardWithTier(GachaType gachaType, RewardSource) {
    GachaLootTable& table = RequireLootTable();
    const RewardSource source = GachaTypeExtensions::ToRewardSource(gachaType);
    const std::vector<Configuration::GachaDropRateData> rows = table.GetDropRates(gachaType);

    const double weight = static_cast<double>(m_services.Random->Range(0.0f, 1.0f));
    // The result is an index into this same vector of rows; the redraw below relies on it to leave
    // out the set already found empty.
    const size_t chosen = GachaLootTable::GenerateRewardSetInternal(rows, weight);
    Configuration::GachaRewardSetWithTier set = table.GetRewardSetById(rows[chosen].Identifier);
    Rewards::RewardList rewards = GenerateRewardsFromData(set.RewardsData, source);

    if (rewards.empty()) {
        // The drawn set holds nothing this player can get: draw again among the kind's other
        // rows that yield a reward, by their percents.
        struct Candidate {
            int32_t Percent;
            Configuration::GachaRewardSetWithTier Set;
            Rewards::RewardList Yield;
        };
        std::vector<Candidate> candidates;
        int64_t total = 0;
        // Skipping rows without a positive percent keeps the total above zero whenever a candidate
        // exists. Example: rows of 60, 30 and 10 where the first yields nothing give a total of
        // 40; a roll of 0.5 gives target 20 and picks the 30 row, a roll of 0.8 gives about 32 and
        // picks the 10 row.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i == chosen || rows[i].PercentChance <= 0) continue;
            auto other = table.GetRewardSetById(rows[i].Identifier);
            auto otherRewards = GenerateRewardsFromData(other.RewardsData, source);
            if (otherRewards.empty()) continue;
            total += rows[i].PercentChance;
            candidates.push_back({rows[i].PercentChance, std::move(other), std::move(otherRewards)});
        }
        if (candidates.empty()) {
            throw Runtime::InvalidOperationException("No reward set of the gacha type " +
                                                     Runtime::EnumToString(gachaType) + " yields a reward.");
        }
        const double target = static_cast<double>(m_services.Random->Range(0.0f, 1.0f)) * static_cast<double>(total);
        // Starting from the last candidate keeps the index valid even if no running sum reaches
        // the target.
        size_t pick = candidates.size() - 1;
        double runningSum = 0.0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            runningSum += candidates[i].Percent;
            if (target <= runningSum) {
                pick = i;
                break;
            }
        }
        // Set and rewards are replaced together, so the card's tier belongs to the set its reward
        // came from.
        set = std::move(candidates[pick].Set);
        rewards = std::move(candidates[pick].Yield);
    }

    // The list cannot be empty here, so count - 1 is at least 0 and the clamp has a valid range.
    const auto count = static_cast<int32_t>(rewards.size());
    const int32_t index = std::clamp(m_services.Random->Range(0, count), 0, count - 1);
    return {set.Tier, rewards[static_cast<size_t>(index)]};
}

// Aims at a fraction of the way to the next level, less what the card already has. Levels at 100
// and 500 tokens with 200 held give span 400, have 100 and progress 0.25: 0.5 * 400 - 100 = 100,
// and during a frenzy (0.75 * 400 - 100) * 0.5 = 100. A card beyond the fraction gives a negative
// total, which the bonus cards' minimum amount absorbs.
int32_t GachaController::CalculateTotalFeathersForFeatherBonus(const std::string& cardIdentifier) {
    auto card = m_services.Cards->GetCard(cardIdentifier);
    if (!card) throw Runtime::InvalidOperationException("The player has no card " + cardIdentifier + ".");
    const auto cards = m_services.GameData->CardsConfiguration();
    // The reference below may bind to this empty table, so it has to live as long as the reference
    // does.
    const Flock::CardsConfiguration noTable;
    const auto& table = cards ? *cards : noTable;
    const int32_t current = table.GetBirdLevelDesc(card->Level()).Tokens;
    const int32_t next = table.GetBirdLevelDesc(card->Level() + 1).Tokens;
    const int32_t span = next - current;
    const int32_t have = card->Tokens() - current;
    const float progress = static_cast<float>(have) / static_cast<float>(span);

    using FeatherFrenzy = GameServer::Common::Models::Events::FeatherFrenzyEventConfiguration;
    const bool frenzy = m_services.Events && !m_services.Events->GetRunningEvents<FeatherFrenzy>().empty();
    double x;
    if (frenzy) {
        const double f = progress > 0.4f ? 0.85 : 0.75;
        x = (f * span - have) * 0.5;
    } else {
        const double f = progress > 0.4f ? 0.75 : 0.5;
        x = f * span - have;
    }
    return static_cast<int32_t>(x);
}

std::vector<GachaController::GachaCard> GachaController::GenerateFeatherBonusGachaRewards(
    const std::string& cardIdentifier, RewardSource source) {
    const int32_t total = CalculateTotalFeathersForFeatherBonus(cardIdentifier);
    auto factory = RewardFactoryOf(*m_services.RewardFactories);
    std::vector<GachaCard> cards;
    int32_t previous = 0;
    // Positive remainders of every card so far; never reset, so a later larger card collects them.
    int32_t carry = 0;
    for (const auto& configuration : RequireLootTable().GetFeatherBonusCardConfiguration()) {
        const int32_t raw = static_cast<int32_t>(configuration.DistributionFactor * static_cast<float>(total));
        int32_t rest = 0;
        int32_t rounded = IntegerExtensions::NearestMultipleOf(raw, FeatherBonusMultiple, rest);
        // A card of raw 20 rounds to 0 and is raised to 50. Its remainder is dropped, because a
        // card that was raised has nothing left over to pass on.
        if (rounded < FeatherBonusMultiple) {
            rounded = FeatherBonusMultiple;
            rest = 0;
        }
        if (rest > 0) carry += rest;
        // Only a card larger than the one before it receives the carry. With carry 40, rounded 100
        // and previous 50, it becomes 140 rounded to 150. A following card rounded to 150 is not
        // larger than that, so it keeps 150.
        const int32_t amount =
            rounded > previous ? IntegerExtensions::NearestMultipleOf(carry + rounded, FeatherBonusMultiple) : rounded;
        previous = amount;

        nlohmann::ordered_json data = {{"RewardType", "Feathers"},
                                       {"Identifier", cardIdentifier},
                                       {"Amount", amount},
                                       {"ExcludeFromEvents", true}};
        cards.emplace_back(
            configuration.RewardTier,
            factory->CreateReward(Rewards::RewardDataJson::FromJson(Runtime::Json::JsonValue(data)), source));
    }
    return cards;
}

// Every text identifier goes to the spell service whatever the entry's RewardType, so that
// service's answer also decides whether entries of other kinds are kept.
bool GachaController::IsSpellUnlocked(const RewardDictionary& entry) {
    const auto* identifier = ValueOf(entry, "Identifier");
    if (identifier == nullptr) return true;
    if (!identifier->is_string()) return false;
    return m_services.Spells->UnlockedSpell(identifier->get<std::string>());
}

Rewards::RewardList GachaController::GenerateRewardsFromData(const std::vector<RewardDictionary>& data,
                                                             RewardSource source) {
    Rewards::RewardList rewards;
    std::shared_ptr<Rewards::IRewardFactory> factory;
    for (const auto& entry : data) {
        if (!IsSpellUnlocked(entry)) continue;
        // Fetched only once an entry passes, so a set of nothing but locked entries returns an
        // empty list without needing a factory; the card draw takes that as the signal to draw
        // again.
        if (!factory) factory = RewardFactoryOf(*m_services.RewardFactories);
        rewards.push_back(factory->CreateReward(Rewards::ToRewardData(entry), source));
    }
    return rewards;
}

// The old food is cleared before the wait begins, so it cannot show up in the next chest. The work
// holds only a weak pointer and does not prolong the controller's life; a controller not owned by
// a shared_ptr would get no food at all.
Runtime::Task<void> GachaController::CacheFoodDropInGacha(GachaType gachaType, RewardSource source) {
    m_foodDrop = nullptr;
    return CacheFoodDrop(weak_from_this(), gachaType, source);
}

Runtime::Task<void> GachaController::CacheFoodDrop(std::weak_ptr<GachaController> weak, GachaType gachaType,
                                                   RewardSource source) {
    try {
        auto food = weak.lock() ? weak.lock()->m_services.Food : nullptr;
        if (!food) co_return;
        co_await food->CheckInternetConnection();
        // The controller may have gone during the wait, so it is locked afresh and then held to
        // the end. No member may be touched before this succeeds.
        auto self = weak.lock();
        if (!self) co_return;

        const auto daily = food->DailyFood();
        if (daily && daily->DisableFoodGiveaway) co_return;

        const auto tweaks = self->m_services.GameData->TweakData();
        const Configuration::TweakDataConfiguration defaults;
        FoodDropRule rule = FoodDropRuleOf(gachaType, tweaks ? *tweaks : defaults);
        // An inverted range replaces the whole rule, rate included, with the built-in one. The
        // second lookup cannot throw, since the same kind has just passed the first.
        if (rule.Max < rule.Min) {
            Engine::Debug::LogError("The food quantities of the " + Runtime::EnumToString(gachaType) +
                                    " gacha are inverted; the built-in ones apply.");
            rule = FoodDropRuleOf(gachaType, defaults);
        }

        auto& random = *self->m_services.Random;
        // A rate of 25 passes for rolls 0 to 24, a rate of 0 never and 100 always. The + 1 below
        // makes Max reachable: Min 2 and Max 4 can give 2, 3 or 4.
        if (!(random.Range(0, 100) < rule.Rate)) co_return;
        const int32_t requested = random.Range(rule.Min, rule.Max + 1);
        int32_t returned = 0;
        const auto entries = food->GetFoodBySource(GameServer::Common::Models::Configs::HatchlingFoodSource::Gachas,
                                                   requested, returned);
        // The reward is built from what the food source actually returned, not from the amount
        // requested, so a smaller supply gives a smaller reward and none gives no reward.
        if (returned < 1) co_return;

        std::string claimIds;
        for (const auto& entry : entries) {
            if (!claimIds.empty()) claimIds += ",";
            claimIds += entry.Id.ToString();
        }
        nlohmann::ordered_json data = {{"RewardType", "Food"}, {"ClaimIds", claimIds}, {"Amount", returned}};
        self->m_foodDrop =
            RewardFactoryOf(*self->m_services.RewardFactories)
                ->CreateReward(Rewards::RewardDataJson::FromJson(Runtime::Json::JsonValue(data)), source);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The food of the ") + Runtime::EnumToString(gachaType) +
                                " gacha could not be prepared; the chest carries none: " + error.what());
        // Locked again because the pointer taken inside the try block is out of scope here.
        if (auto self = weak.lock()) self->m_foodDrop = nullptr;
    }
}

std::vector<RewardDictionary> GachaController::GetListOfDropRatesWithRewardTypeCostume() {
    std::vector<RewardDictionary> costumes;
    for (const auto& set : RequireLootTable().GetAllDropRatesData()) {
        for (const auto& entry : set.RewardsData) {
            // The type test must precede the read, as get<std::string>() throws on a value that is
            // not a string.
            const auto* type = ValueOf(entry, "RewardType");
            if (type != nullptr && type->is_string() && type->get<std::string>() == "Costume")
                costumes.push_back(entry);
        }
    }
    return costumes;
}

bool GachaController::IsCostumeIdAvailableInAnyGacha(const Costumes::CostumePartId& partId) {
    const auto costumeConfiguration = m_services.GameData->CostumeConfiguration();
    const Flock::CostumeConfiguration noConfiguration;
    const auto& configuration = costumeConfiguration ? *costumeConfiguration : noConfiguration;
    for (const auto& entry : GetListOfDropRatesWithRewardTypeCostume()) {
        const auto* tier = ValueOf(entry, "Tier");
        // Only a JSON integer passes; 2.0 or "2" is logged and skipped, and the search goes on
        // with the next entry.
        if (tier == nullptr || !tier->is_number_integer()) {
            Engine::Debug::LogError("A costume entry of the gacha loot table has no integer \"Tier\"; it is skipped.");
            continue;
        }
        const auto multiplier = static_cast<float>(tier->get<int32_t>());
        const auto parts = Rewards::RewardUtility::GetPartsAvailableForPlayerByWeight(
            configuration, *m_services.Player, *m_services.Costumes, multiplier, multiplier, false);
        // The first entry that offers the part settles the answer, and later entries are not
        // examined. A part whose set can be bought in the hat shop therefore gives false even
        // though a chest offers it.
        if (std::find(parts.begin(), parts.end(), partId) != parts.end()) {
            return !m_services.Costumes->IsSetPurchaseAbleInHatShop(partId.SetId);
        }
    }
    return false;
}

}  // namespace Brask::Tezra::Gachas
