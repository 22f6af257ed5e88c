/*
 * Builds the hand of cards for one tower floor from its config. The adders read the floor's cards
 * through CurrentFloorCorrectedCards, which has already swapped capped rewards, choose a reward by
 * draw type and resource, and append a card to the builder. FillWithExistingCards and
 * ReplaceRandomCardRewardByFoodAsync work on cards already added, so they must run after the
 * adders. Build then collects the result. The luck rolls and random picks share the builder's one
 * random source, so changing the order of the calls changes the hand a given random sequence
 * yields.
 */
#include "tower_of_fortune/data_driven/dealer/CardHandBuilder.h"

#include <algorithm>
#include <utility>

#include "backend/ports/pet/PetSessionData.h"
#include "bootstrap/commons/system/IRandom.h"
#include "player/controller/PlayerController.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberParsing.h"
#include "tower_of_fortune/data_driven/configuration/TowerConfigExtensions.h"
#include "tower_of_fortune/data_driven/dealer/CapacityResources.h"
#include "tower_of_fortune/data_driven/rewards/ITowerRewardFactory.h"
#include "tower_of_fortune/live_events/TowerManiaJackpotBigReward.h"

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer {

using GameServer::Common::Models::Rewards::RewardType;

namespace {

constexpr const char* LuckyDrawType = "LuckyDraw";
constexpr const char* RegularDrawType = "RegularDraw";
constexpr const char* JackpotRewardType = "JackpotReward";

const char* DrawType(bool luckyDraw) { return luckyDraw ? LuckyDrawType : RegularDrawType; }

// The first reward of the type and spec, or null.
const TowerRewardConfig* FirstReward(const TowerCardConfig& card, const std::string& type, const std::string& spec) {
    // The pointer refers into the card's own Rewards, so it must not be used after that card
    // config is gone.
    for (const TowerRewardConfig& reward : card.Rewards)
        if (reward.Type == type && reward.Spec == spec) return &reward;
    return nullptr;
}

bool HasJackpotReward(const TowerCardConfig& card) {
    return std::any_of(card.Rewards.begin(), card.Rewards.end(),
                       [](const TowerRewardConfig& reward) { return reward.Type == JackpotRewardType; });
}

// The Id of the card config's first reward; none when it has no rewards or that id is empty.
std::optional<std::string> CardIdentifier(const TowerCardConfig& card) {
    // The first reward's Id is used even when another reward of the card was drawn. A swapped
    // reward has no Id, so a card led by one gets no identifier and is not counted towards a cap.
    if (card.Rewards.empty() || card.Rewards.front().Id.empty()) return std::nullopt;
    return card.Rewards.front().Id;
}

std::shared_ptr<RewardCard> MakeRewardCard(Rewards::RewardPtr reward, bool luckyDraw, int32_t chance, int32_t tier,
                                           std::optional<std::string> identifier) {
    auto card = std::make_shared<RewardCard>();
    card->SetReward(std::move(reward));
    card->SetIsVisible(true);
    card->SetIsLuckyDraw(luckyDraw);
    card->SetChance(chance);
    card->SetTier(tier);
    card->SetIdentifier(std::move(identifier));
    return card;
}

// The result shares its card objects with the list passed in: setting a reward through it changes
// the card in the hand.
std::vector<std::shared_ptr<RewardCard>> RewardCardsOf(const CardList& cards) {
    std::vector<std::shared_ptr<RewardCard>> rewardCards;
    for (const CardPtr& card : cards)
        if (auto rewardCard = std::dynamic_pointer_cast<RewardCard>(card)) rewardCards.push_back(rewardCard);
    return rewardCards;
}

}  // namespace

CardHandBuilder::CardHandBuilder(int32_t currentFloor, std::shared_ptr<const TowerConfig> tower,
                                 std::shared_ptr<ITowerRewardFactory> rewardFactory,
                                 std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random,
                                 std::shared_ptr<CapacityResourceChecker> capacityResourceChecker)
    : m_currentFloor(currentFloor),
      m_tower(std::move(tower)),
      m_rewardFactory(std::move(rewardFactory)),
      m_random(std::move(random)),
      m_capacityResourceChecker(std::move(capacityResourceChecker)) {
    if (!m_tower) throw Runtime::ArgumentNullException("tower");
    if (!m_rewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
    if (!m_random) throw Runtime::ArgumentNullException("random");
    if (!m_capacityResourceChecker) throw Runtime::ArgumentNullException("capacityResourceChecker");
}

// The reference points into the tower that the builder keeps alive. Floors are matched by Number,
// not by position, and the first match wins.
const TowerFloorConfig& CardHandBuilder::CurrentFloorConfig() const {
    for (const TowerFloorConfig& floor : m_tower->Floors)
        if (floor.Number == m_currentFloor) return floor;
    throw Runtime::InvalidOperationException("Sequence contains no matching element");
}

// Works out the cards afresh and asks the capacity checker about each reward on every call. The
// result is a copy that callers may move from without touching the tower.
std::vector<TowerCardConfig> CardHandBuilder::CurrentFloorCorrectedCards() const {
    std::vector<TowerCardConfig> corrected;
    for (const TowerCardConfig& card : CurrentFloorConfig().Cards) {
        std::vector<TowerRewardConfig> rewards;
        rewards.reserve(card.Rewards.size());
        for (const TowerRewardConfig& reward : card.Rewards)
            rewards.push_back(m_capacityResourceChecker->IsOverCapacity(reward) ? CopyUsingReplacementResource(reward)
                                                                                : reward);
        corrected.push_back(CopyWithModifyRewards(card, std::move(rewards)));
    }
    return corrected;
}

void CardHandBuilder::AddCard(CardPtr card) { m_cards.push_back(std::move(card)); }

CardHand CardHandBuilder::Build() const {
    CardHand hand;
    for (const CardPtr& card : m_cards) hand.Add(card);
    return hand;
}

bool CardHandBuilderLuckyDrawExtensions::IsLuckyDraw(CardHandBuilder& builder) {
    const double roll = builder.Random().NextDouble();
    // For a roll in [0, 1), a chance of 25 makes 0.249 lucky (24.9 < 25) and 0.25 not. The strict
    // comparison means a chance of 0 never wins, while 100 always does. Each call uses up one
    // random number.
    return roll * 100.0 < static_cast<double>(builder.CurrentFloorConfig().LuckDrawChance);
}

// A coroutine that holds the builder by reference, so the builder must outlive the returned task.
// The id is a copy and has no such condition.
Runtime::Task<void> CardHandBuilderExtensions::AddCardAsync(CardHandBuilder& builder, std::string resourceId,
                                                            RewardType rewardType) {
    for (const TowerCardConfig& card : builder.CurrentFloorCorrectedCards()) {
        // Each card config gets its own roll, made before its rewards are searched, so cards
        // without this resource use up a random number too. A card that lists "gems" only under
        // LuckyDraw yields a gems card just when its roll is lucky.
        const bool luckyDraw = CardHandBuilderLuckyDrawExtensions::IsLuckyDraw(builder);
        const TowerRewardConfig* reward = FirstReward(card, DrawType(luckyDraw), resourceId);
        if (!reward) continue;
        Rewards::RewardPtr made = builder.RewardFactory().CreateReward(rewardType, reward->Amount, builder.Random());
        builder.AddCard(MakeRewardCard(std::move(made), luckyDraw, card.Chance, GetTier(card), CardIdentifier(card)));
    }
    co_return;
}

Runtime::Task<void> CardHandBuilderExtensions::AddGemsCardAsync(CardHandBuilder& builder) {
    return AddCardAsync(builder, "gems", RewardType::HardCurrency);
}

Runtime::Task<void> CardHandBuilderExtensions::AddBlackPearlsCardAsync(CardHandBuilder& builder) {
    return AddCardAsync(builder, "blackpearl", RewardType::BlackPearl);
}

Runtime::Task<void> CardHandBuilderExtensions::AddEventCurrencyCardAsync(CardHandBuilder& builder) {
    return AddCardAsync(builder, "eventcurrency", RewardType::EventCurrency);
}

Runtime::Task<void> CardHandBuilderExtensions::AddSpellsCardAsync(
    CardHandBuilder& builder, Player::IGameCardAvailabilityEvaluator& cardAvailability) {
    // Without this card the floor is not read and no luck roll is made.
    if (!cardAvailability.HasCard("MagicDuck")) return Runtime::CompletedTask();
    return AddCardAsync(builder, "spells", RewardType::Spell);
}

Runtime::Task<void> CardHandBuilderExtensions::AddFeathersCardAsync(CardHandBuilder& builder,
                                                                    const RezidEdUrereruConfiguration& configuration) {
    // Any configured type other than RainbowFeathers falls back to Feathers, so no other reward
    // type can come from here.
    const RewardType type = configuration.FeatherRewardType == RewardType::RainbowFeathers ? RewardType::RainbowFeathers
                                                                                           : RewardType::Feathers;
    return AddCardAsync(builder, "feathers", type);
}

Runtime::Task<void> CardHandBuilderExtensions::AddPigCardAsync(CardHandBuilder& builder) {
    // A chance of 0 means the floor has no pig. Otherwise the card is added without a roll, and
    // the chance is just stored on it.
    const int32_t pigChance = builder.CurrentFloorConfig().PigChance;
    if (pigChance != 0) {
        auto pig = std::make_shared<PigCard>();
        pig->SetIsVisible(true);
        pig->SetChance(pigChance);
        builder.AddCard(std::move(pig));
    }
    return Runtime::CompletedTask();
}

// Tops the hand up to handSize with copies of randomly chosen reward cards. Every card already in
// the hand counts towards the size, but only a RewardCard can be copied. A hand that is already
// large enough is left alone.
void CardHandBuilderExtensions::FillWithExistingCards(CardHandBuilder& builder, int32_t handSize) {
    for (int32_t count = static_cast<int32_t>(builder.Cards().size()); count < handSize; ++count) {
        // Listed anew in each round, so earlier copies can be drawn again: with two reward cards
        // and a handSize of 4, the third card is drawn from two and the fourth from three.
        const std::vector<std::shared_ptr<RewardCard>> rewardCards = RewardCardsOf(builder.Cards());
        // Without a reward card there is nothing to copy; the hand stays short, and the index
        // below is not taken from an empty list.
        if (rewardCards.empty()) return;
        const std::shared_ptr<RewardCard>& original =
            rewardCards[static_cast<size_t>(builder.Random().Next(0, static_cast<int32_t>(rewardCards.size())))];
        // The copy is a new RewardCard with the original's draw flag, chance, tier and identifier.
        // A jackpot big reward set on the original is not carried over.
        builder.AddCard(MakeRewardCard(original->Reward(), original->IsLuckyDraw(), original->Chance(),
                                       original->Tier(), original->Identifier()));
    }
}

// The highest tier among all the card's rewards, not that of the drawn one: "2", "x" and "3" give
// 3. A swapped reward keeps its Tier, so a cap does not change the result.
int32_t CardHandBuilderExtensions::GetTier(const TowerCardConfig& card) {
    int32_t tier = 0;
    bool any = false;
    for (const TowerRewardConfig& reward : card.Rewards) {
        const int32_t rewardTier = ParseTier(reward.Tier);
        // The first reward sets the value outright, so a card whose only tier is "-1" gives -1 and
        // not the starting 0.
        tier = any ? std::max(tier, rewardTier) : rewardTier;
        any = true;
    }
    return tier;
}

int32_t CardHandBuilderExtensions::ParseTier(const std::string& tier) {
    int32_t value = 0;
    // Text that is no number, or one outside the int32 range, counts as tier 0 and does not fail
    // the hand.
    if (Runtime::TryParseInt32(tier, Runtime::CultureInfo::InvariantCulture(), Runtime::NumberStyles::Integer, value))
        return value;
    return 0;
}

Runtime::Task<void> CardHandBuilderJackpotEggExtensions::AddJackpotEggCardAsync(CardHandBuilder& builder) {
    for (const TowerCardConfig& card : builder.CurrentFloorCorrectedCards()) {
        const bool nonJackpot = std::any_of(card.Rewards.begin(), card.Rewards.end(),
                                            [](const TowerRewardConfig& r) { return r.Type != JackpotRewardType; });
        // A card with jackpot rewards alone, or with none at all, is passed over before the roll
        // and so uses up no random number. One that mixes jackpot and other rewards goes on.
        if (!nonJackpot) continue;
        const bool luckyDraw = CardHandBuilderLuckyDrawExtensions::IsLuckyDraw(builder);
        const TowerRewardConfig* reward = FirstReward(card, DrawType(luckyDraw), "JackpotEgg");
        if (!reward) continue;
        Runtime::Task<Rewards::RewardPtr> making =
            builder.RewardFactory().CreateRewardAsync(reward->Spec, reward->Amount);
        Rewards::RewardPtr made = co_await making;
        builder.AddCard(MakeRewardCard(std::move(made), luckyDraw, card.Chance,
                                       CardHandBuilderExtensions::GetTier(card), CardIdentifier(card)));
    }
}

void CardHandBuilderFoodExtensions::AddFoodCard(CardHandBuilder& builder, Pet::IFoodController& foodProvider) {
    const std::vector<FoodEntry> entries =
        foodProvider.GetAllFoodBySource(GameServer::Common::Models::Hatchlings::HatchlingFoodSource::RezidEdUrereru);
    // Without food to offer, the method ends before any luck roll.
    if (entries.empty()) return;
    for (const TowerCardConfig& card : builder.CurrentFloorCorrectedCards()) {
        const bool luckyDraw = CardHandBuilderLuckyDrawExtensions::IsLuckyDraw(builder);
        const TowerRewardConfig* reward = FirstReward(card, DrawType(luckyDraw), "food");
        if (!reward) continue;
        // Takes the first entry in the provider's order that covers the configured amount: for an
        // amount of 10 and entries of 5, 12 and 20 it is 12. The card then grants the entry's 12,
        // not the configured 10. The list is not sorted here, so the choice is the smallest fit
        // only if the provider returns ascending amounts.
        auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&](const FoodEntry& food) { return food.Amount >= reward->Amount; });
        if (entry == entries.end()) continue;
        builder.AddCard(MakeRewardCard(CreateFoodReward(builder, *entry), luckyDraw, card.Chance,
                                       CardHandBuilderExtensions::GetTier(card), CardIdentifier(card)));
    }
}

Rewards::RewardPtr CardHandBuilderFoodExtensions::CreateFoodReward(CardHandBuilder& builder,
                                                                   const FoodEntry& foodEntry) {
    Rewards::RewardData metadata;
    // The entry's id travels with the reward as its claim id, which ties the card to that
    // particular food entry.
    metadata[Rewards::RewardDataKeys::ClaimIds] = Rewards::Box(foodEntry.Id.ToString());
    return builder.RewardFactory().CreateReward(RewardType::Food, foodEntry.Amount, metadata);
}

// Puts food on one randomly chosen reward card, and does nothing when there is no entry, no reward
// card, or food in the hand already. The number of cards does not change.
Runtime::Task<void> CardHandBuilderFoodExtensions::ReplaceRandomCardRewardByFoodAsync(
    CardHandBuilder& builder, const std::optional<FoodEntry>& foodEntry) {
    if (!foodEntry || builder.Cards().empty()) return Runtime::CompletedTask();
    const std::vector<std::shared_ptr<RewardCard>> rewardCards = RewardCardsOf(builder.Cards());
    const bool holdsFood = std::any_of(rewardCards.begin(), rewardCards.end(), [](const auto& card) {
        return std::dynamic_pointer_cast<Rewards::IFoodReward>(card->Reward()) != nullptr;
    });
    if (holdsFood || rewardCards.empty()) return Runtime::CompletedTask();
    const size_t index = static_cast<size_t>(builder.Random().Next(0, static_cast<int32_t>(rewardCards.size())));
    // Only the reward is exchanged; the card keeps its draw flag, chance, tier and identifier.
    rewardCards[index]->SetReward(CreateFoodReward(builder, *foodEntry));
    return Runtime::CompletedTask();
}

// Gives the index of the card with the highest tier, or none for an empty list. The strict
// comparison lets the earliest win a tie: tiers 2, 5, 5 give index 1.
std::optional<size_t> CardHandBuilderJackpotExtensions::GetJackpotBigReward(const std::vector<TowerCardConfig>& cards) {
    std::optional<size_t> big;
    for (size_t i = 0; i < cards.size(); ++i)
        if (!big || CardHandBuilderExtensions::GetTier(cards[i]) > CardHandBuilderExtensions::GetTier(cards[*big]))
            big = i;
    return big;
}

// Deals one card for each config that holds a jackpot reward, without a luck roll, so these cards
// are not marked as lucky draws.
Runtime::Task<void> CardHandBuilderJackpotExtensions::AddJackpotRewardCardsAsync(CardHandBuilder& builder) {
    std::vector<TowerCardConfig> jackpots;
    // The cards are moved out of the temporary corrected list, not out of the tower config.
    for (TowerCardConfig& card : builder.CurrentFloorCorrectedCards())
        if (HasJackpotReward(card)) jackpots.push_back(std::move(card));
    const std::optional<size_t> big = GetJackpotBigReward(jackpots);
    for (size_t i = 0; i < jackpots.size(); ++i) {
        const TowerCardConfig& card = jackpots[i];
        // There is a first reward because HasJackpotReward found at least one. The first is dealt
        // even if the jackpot reward stands later in the list.
        const TowerRewardConfig& first = card.Rewards.front();
        Runtime::Task<Rewards::RewardPtr> making = builder.RewardFactory().CreateRewardAsync(first.Spec, first.Amount);
        Rewards::RewardPtr made = co_await making;
        auto rewardCard = MakeRewardCard(std::move(made), false, card.Chance, CardHandBuilderExtensions::GetTier(card),
                                         CardIdentifier(card));
        // The marker goes to a single card, the one GetJackpotBigReward chose, even when several
        // share the top tier.
        if (big && *big == i)
            rewardCard->SetTowerManiaJackpotBigReward(
                std::make_shared<Events::TowerMania::Settings::TowerManiaJackpotBigReward>());
        builder.AddCard(std::move(rewardCard));
    }
}

bool CardHandBuilderRegularFloorCostumeExtensions::IsValidRewardType(const std::string& resourceId) {
    // Matches anywhere in the text and is case-sensitive: "costume-hat" and "random" pass,
    // "Random" does not.
    return resourceId.find("random") != std::string::npos || resourceId.find("costume") != std::string::npos;
}

std::vector<std::pair<TowerRewardConfig, TowerCardConfig>>
CardHandBuilderRegularFloorCostumeExtensions::GetTowerRewardConfig(CardHandBuilder& builder, bool luckyDraw) {
    std::vector<std::pair<TowerRewardConfig, TowerCardConfig>> pairs;
    for (const TowerCardConfig& card : builder.CurrentFloorCorrectedCards()) {
        // Cards with a jackpot reward are dealt by AddJackpotRewardCardsAsync; taking them here as
        // well would deal them twice.
        if (HasJackpotReward(card)) continue;
        auto reward = std::find_if(card.Rewards.begin(), card.Rewards.end(), [&](const TowerRewardConfig& r) {
            return r.Type == DrawType(luckyDraw) && IsValidRewardType(r.Spec);
        });
        if (reward == card.Rewards.end()) continue;
        // Each reward acts as a unique key: two cards whose chosen rewards compare equal raise an
        // error for the whole floor. The comparison covers the reward and not the card it came
        // from.
        if (std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == *reward; }))
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + reward->Id);
        pairs.emplace_back(*reward, card);
    }
    return pairs;
}

// Drops everything up to the first '-' and then writes each "random" in the rest as
// "costume-random". So "costume-hat" gives "hat", "costume-random-2" gives "costume-random-2", and
// "random", having no dash, gives "costume-random".
std::string CardHandBuilderRegularFloorCostumeExtensions::CostumeResourceId(const std::string& spec) {
    const size_t dash = spec.find('-');
    const std::string rest = dash == std::string::npos ? spec : spec.substr(dash + 1);
    std::string resourceId;
    for (size_t i = 0; i < rest.size();) {
        // Near the end compare sees fewer than six characters, which simply do not match, so the
        // tail is copied one character at a time.
        if (rest.compare(i, 6, "random") == 0) {
            resourceId += "costume-random";
            i += 6;
        } else {
            resourceId += rest[i++];
        }
    }
    return resourceId;
}

Runtime::Task<void> CardHandBuilderRegularFloorCostumeExtensions::AddRegularFloorCostumeAsync(
    CardHandBuilder& builder) {
    // One roll decides for the whole floor, unlike the other adders, which roll for each card.
    const bool luckyDraw = CardHandBuilderLuckyDrawExtensions::IsLuckyDraw(builder);
    // The pairs are complete before the first card is made, so a duplicate reward fails the call
    // with nothing added to the hand.
    for (const auto& [reward, card] : GetTowerRewardConfig(builder, luckyDraw)) {
        Runtime::Task<Rewards::RewardPtr> making =
            builder.RewardFactory().CreateRewardAsync(CostumeResourceId(reward.Spec), 1);
        Rewards::RewardPtr made = co_await making;
        // The tier is that of the chosen reward, not the highest on the card as in the other
        // adders.
        builder.AddCard(MakeRewardCard(std::move(made), luckyDraw, card.Chance,
                                       CardHandBuilderExtensions::ParseTier(reward.Tier), CardIdentifier(card)));
    }
}

}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer
