/*
 * Converts a running tower game to plain stored records and back. On save, the state mapper passes
 * cards to the card mapper and loot to the reward mapper, which flattens a reward through its
 * dictionary form. On load, RezidEdUrereruGameStateMapper rebuilds cards with ToCard and has the
 * reward factory remake rewards from metadata assembled in ToReward. The dictionary keys read in
 * PersistenceRewardMapper::Map and written in ToReward have to match, or a value is lost between
 * save and load.
 */
#include "tower_of_fortune/glue/persistence/PersistenceMappers.h"

#include <limits>
#include <string>
#include <utility>

#include "rewards/ports/flock/CostumePartId.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::RezidEdUrereru::Persistence::SaveState {

TEZRA_JSON_RECORD_IMPL(PersistenceReward)
TEZRA_JSON_RECORD_IMPL(PersistenceCard)
TEZRA_JSON_RECORD_IMPL(PersistenceSaveState)

namespace {

using Rewards::Box;
using Rewards::Object;
using Rewards::RewardData;

// The value under `key`; an empty box when the key is missing or holds null.
Object PersistenceValueAt(const RewardData& data, const char* key) {
    auto found = data.find(key);
    return found == data.end() ? Object() : found->second;
}

// Accepts either integer width but never wraps: an int64 of 3000000000 lies above the int32
// maximum of 2147483647 and gives no value.
std::optional<int32_t> PersistenceInt(const Object& value) {
    if (!value) return std::nullopt;
    if (auto v = value.As<int32_t>()) return *v;
    if (auto v = value.As<int64_t>()) {
        if (*v >= std::numeric_limits<int32_t>::min() && *v <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(*v);
    }
    return std::nullopt;
}

// Tries float, then double, then the integers PersistenceInt accepts, so a boxed 2 becomes 2.0f. A
// double is narrowed and may lose precision.
std::optional<float> PersistenceFloat(const Object& value) {
    if (!value) return std::nullopt;
    if (auto v = value.As<float>()) return *v;
    if (auto v = value.As<double>()) return static_cast<float>(*v);
    if (auto v = PersistenceInt(value)) return static_cast<float>(*v);
    return std::nullopt;
}

std::optional<bool> PersistenceBool(const Object& value) {
    if (!value) return std::nullopt;
    if (auto v = value.As<bool>()) return *v;
    return std::nullopt;
}

std::optional<std::string> PersistenceText(const Object& value) {
    if (!value) return std::nullopt;
    if (auto v = value.As<std::string>()) return *v;
    return std::nullopt;
}

// A boxed member of E or its name (the data form read back from JSON holds names).
template <class E>
std::optional<E> PersistenceEnum(const Object& value) {
    if (!value) return std::nullopt;
    if (auto v = value.As<E>()) return *v;
    E parsed{};
    // A text that does not parse as a member of E gives no value, so an unknown name leaves the
    // field unset instead of raising an error.
    if (auto text = value.As<std::string>(); text && Runtime::EnumTryParse(*text, parsed)) return parsed;
    return std::nullopt;
}

// Takes the typed form or the nested dictionary that ToReward writes. A dictionary without either
// key still gives a RepickInfo, with both texts unset, so the fact that the reward had one is
// kept.
std::optional<Rewards::RepickInfo> PersistenceRepick(const Object& value) {
    if (!value) return std::nullopt;
    if (auto v = value.As<Rewards::RepickInfo>()) return *v;
    auto data = value.As<RewardData>();
    if (!data) return std::nullopt;
    Rewards::RepickInfo info;
    info.RepickSourceAndAmount = PersistenceText(PersistenceValueAt(*data, "RepickSourceAndAmount"));
    info.OriginalSource = PersistenceText(PersistenceValueAt(*data, "OriginalSource"));
    return info;
}

}  // namespace

// Goes through ToDictionary, so no concrete reward class has to be known here. A dictionary key
// that is not read below does not reach the save; a new one needs a stored field, a line here and
// a line in ToReward. Most absent keys leave their field unset, while Amount falls back to 0 and
// Identifier and FoodClaimId to an empty text.
PersistenceReward PersistenceRewardMapper::Map(const Rewards::IReward& reward) const {
    const RewardData data = reward.ToDictionary();
    PersistenceReward stored;
    stored.RewardType = reward.RewardType();
    stored.Amount = PersistenceInt(PersistenceValueAt(data, "Amount")).value_or(0);
    stored.Identifier = PersistenceText(PersistenceValueAt(data, "Identifier")).value_or(std::string());
    // Some stored fields are named differently from their keys: Multiplier goes with
    // "TemporaryMultiplier", ExcludeEventConfig with "ExcludeEvents", FoodClaimId with "ClaimIds"
    // and CostumeEvolutionTier with "Evolution". ToReward uses the same pairs.
    stored.Multiplier = PersistenceFloat(PersistenceValueAt(data, "TemporaryMultiplier"));
    stored.Tier = PersistenceInt(PersistenceValueAt(data, "Tier"));
    stored.RepickInfo = PersistenceRepick(PersistenceValueAt(data, "RepickInfo"));
    stored.FeatherProviderMode =
        PersistenceEnum<Rewards::FeatherProviderMode>(PersistenceValueAt(data, "FeatherProviderMode"));
    // The part may be boxed as a dictionary or as a CostumePartId; a box of another type leaves
    // the field unset.
    const Object part = PersistenceValueAt(data, "CostumePartId");
    if (part) {
        if (auto dictionary = part.As<RewardData>()) {
            stored.CostumePartId = GetCostumePartId(*dictionary);
        } else if (auto typed = part.As<Costumes::CostumePartId>()) {
            stored.CostumePartId = *typed;
        }
    }
    stored.ExcludeEventConfig = PersistenceBool(PersistenceValueAt(data, "ExcludeEvents"));
    stored.FoodClaimId = PersistenceText(PersistenceValueAt(data, "ClaimIds")).value_or(std::string());
    stored.CostumeEvolutionTier = PersistenceEnum<GameServer::Common::Models::Costumes::CostumeEvolutionTier>(
        PersistenceValueAt(data, "Evolution"));
    stored.IgnoreReplacements = PersistenceBool(PersistenceValueAt(data, "IgnoreReplacements"));
    return stored;
}

Costumes::CostumePartId PersistenceRewardMapper::GetCostumePartId(const RewardData& dictionary) {
    Costumes::CostumePartId part;
    part.BirdId = PersistenceText(PersistenceValueAt(dictionary, "BirdId")).value_or(std::string());
    part.SetId = PersistenceText(PersistenceValueAt(dictionary, "SetId")).value_or(std::string());
    return part;
}

PersistenceCardMapper::PersistenceCardMapper(std::shared_ptr<PersistenceRewardMapper> rewardMapper)
    : m_rewardMapper(std::move(rewardMapper)) {
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
}

PersistenceCard PersistenceCardMapper::Map(const Cards::Card& card) const {
    PersistenceCard stored;
    stored.CardType = GetCardType(card);
    stored.Reward = GetReward(card);
    stored.CardIdentifier = card.Identifier();
    stored.IsVisible = card.IsVisible();
    stored.IsLuckyDraw = card.IsLuckyDraw();
    stored.Chance = card.Chance();
    return stored;
}

// Any card that is not a RewardCard is stored under the pig's type name, so a third kind of card
// would come back as a pig unless it gets a name here and a branch in ToCard.
std::string PersistenceCardMapper::GetCardType(const Cards::Card& card) {
    return dynamic_cast<const Cards::RewardCard*>(&card) ? RewardCardTypeName : PigCardTypeName;
}

PersistenceReward PersistenceCardMapper::GetReward(const Cards::Card& card) const {
    const auto* rewardCard = dynamic_cast<const Cards::RewardCard*>(&card);
    // A pig, or a reward card that holds no reward, stores a default record. For a pig it has no
    // effect on load, since ToPigCard does not read it.
    if (!rewardCard || !rewardCard->Reward()) return PersistenceReward{};
    return m_rewardMapper->Map(*rewardCard->Reward());
}

PersistenceSaveStateMapper::PersistenceSaveStateMapper(std::shared_ptr<PersistenceCardMapper> cardMapper,
                                                       std::shared_ptr<PersistenceRewardMapper> rewardMapper)
    : m_cardMapper(std::move(cardMapper)), m_rewardMapper(std::move(rewardMapper)) {
    if (!m_cardMapper) throw Runtime::ArgumentNullException("cardMapper");
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
}

PersistenceSaveState PersistenceSaveStateMapper::Map(const RezidEdUrereruGameState& state) const {
    PersistenceSaveState stored;
    stored.FloorNumber = state.FloorNumber;
    stored.RewardVideoAdsWatched = state.RewardVideoAdsWatched;
    // The same value under two names: ContinueStep in the game state, ContinueCount in the save.
    stored.ContinueCount = state.ContinueStep;
    stored.PigHasBeenDrawnOnCurrentFloor = state.PigHasBeenDrawnOnCurrentFloor;
    stored.WaitingForPigResponse = state.WaitingForPigResponse;
    stored.DidBuyEntry = state.DidBuyEntry;
    stored.DidBuyExpress = state.DidBuyExpress;
    stored.PigDetectorCharges = state.PigDetectorCharges;
    stored.FreeEntryCounted = state.FreeEntryCounted;
    // Null entries are skipped and the rest keep their order, so a list of card, null, card is
    // stored as two records and the last card moves from index 2 to 1. A missing list is stored
    // like an empty one.
    if (state.CardContents) {
        for (const Cards::CardPtr& card : *state.CardContents)
            if (card) stored.RewardCards.push_back(m_cardMapper->Map(*card));
    }
    for (const Rewards::RewardPtr& reward : state.RewardsInLootPile)
        if (reward) stored.RewardsInLootPile.push_back(m_rewardMapper->Map(*reward));
    return stored;
}

RezidEdUrereruGameStateMapper::RezidEdUrereruGameStateMapper(std::shared_ptr<Rewards::IRewardFactory> rewardFactory)
    : m_rewardFactory(std::move(rewardFactory)) {
    if (!m_rewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
}

// The reverse of PersistenceSaveStateMapper::Map; a field added to one has to be added to the
// other.
RezidEdUrereruGameState RezidEdUrereruGameStateMapper::Map(const PersistenceSaveState& saveState) const {
    RezidEdUrereruGameState state;
    state.FloorNumber = saveState.FloorNumber;
    state.RewardVideoAdsWatched = saveState.RewardVideoAdsWatched;
    state.PigHasBeenDrawnOnCurrentFloor = saveState.PigHasBeenDrawnOnCurrentFloor;
    state.WaitingForPigResponse = saveState.WaitingForPigResponse;
    state.DidBuyEntry = saveState.DidBuyEntry;
    state.DidBuyExpress = saveState.DidBuyExpress;
    state.PigDetectorCharges = saveState.PigDetectorCharges;
    state.FreeEntryCounted = saveState.FreeEntryCounted;
    state.ContinueStep = saveState.ContinueCount;
    // The list is created even when no cards were stored, so a restored state has a non-null
    // CardContents although the saved one may have had none.
    auto cards = std::make_shared<Cards::CardList>();
    for (const PersistenceCard& card : saveState.RewardCards) cards->push_back(ToCard(card, *m_rewardFactory));
    state.CardContents = std::move(cards);
    for (const PersistenceReward& reward : saveState.RewardsInLootPile)
        state.RewardsInLootPile.push_back(ToReward(reward, *m_rewardFactory));
    return state;
}

namespace {

// Restores what both kinds of card share, the counterpart of the common fields in
// PersistenceCardMapper::Map. The reward is left to ToRewardCard.
void PersistenceRestoreCard(const PersistenceCard& stored, Cards::Card& card) {
    card.SetIdentifier(stored.CardIdentifier);
    card.SetChance(stored.Chance);
    card.SetIsLuckyDraw(stored.IsLuckyDraw);
    card.SetIsVisible(stored.IsVisible);
}

}  // namespace

Cards::CardPtr ToCard(const PersistenceCard& card, Rewards::IRewardFactory& rewardFactory) {
    // The default is the opposite of GetCardType's: here a missing or unknown type name makes a
    // reward card, and just the exact pig name makes a pig.
    if (card.CardType && *card.CardType == PigCardTypeName) return ToPigCard(card);
    return ToRewardCard(card, rewardFactory);
}

std::shared_ptr<Cards::PigCard> ToPigCard(const PersistenceCard& card) {
    auto pig = std::make_shared<Cards::PigCard>();
    PersistenceRestoreCard(card, *pig);
    return pig;
}

std::shared_ptr<Cards::RewardCard> ToRewardCard(const PersistenceCard& card, Rewards::IRewardFactory& rewardFactory) {
    auto rewardCard = std::make_shared<Cards::RewardCard>();
    PersistenceRestoreCard(card, *rewardCard);
    rewardCard->SetReward(ToReward(card.Reward, rewardFactory));
    return rewardCard;
}

// Metadata gets an entry only for a field that is set, so the factory can tell an absent key from
// a stored value. The test is for presence, not for the value: a Tier of 0 or an
// IgnoreReplacements of false is still written, while an unset one adds no key.
Rewards::RewardPtr ToReward(const PersistenceReward& persistenceReward, Rewards::IRewardFactory& rewardFactory) {
    RewardData metadata;
    const PersistenceReward& r = persistenceReward;
    // Map stores a missing identifier as an empty text; skipping empty ones keeps that key absent
    // on the way back. ClaimIds is handled the same way below.
    if (r.Identifier && !r.Identifier->empty()) metadata.insert_or_assign("Identifier", Box(*r.Identifier));
    if (r.Multiplier) metadata.insert_or_assign("TemporaryMultiplier", Box(*r.Multiplier));
    if (r.Tier) metadata.insert_or_assign("Tier", Box(*r.Tier));
    if (r.RepickInfo) {
        RewardData repick;
        if (r.RepickInfo->RepickSourceAndAmount)
            repick.insert_or_assign("RepickSourceAndAmount", Box(*r.RepickInfo->RepickSourceAndAmount));
        if (r.RepickInfo->OriginalSource) repick.insert_or_assign("OriginalSource", Box(*r.RepickInfo->OriginalSource));
        metadata.insert_or_assign("RepickInfo", Box(std::move(repick)));
    }
    // Enumerations go in by name: the reward factories read these keys as texts.
    if (r.FeatherProviderMode)
        metadata.insert_or_assign("FeatherProviderMode", Box(Runtime::EnumToString(*r.FeatherProviderMode)));
    if (r.CostumePartId)
        metadata.insert_or_assign("CostumePartId", Box(Flock::CostumePartIdDictionary::ToDictionary(*r.CostumePartId)));
    if (r.ExcludeEventConfig) metadata.insert_or_assign("ExcludeEvents", Box(*r.ExcludeEventConfig));
    if (r.FoodClaimId && !r.FoodClaimId->empty()) metadata.insert_or_assign("ClaimIds", Box(*r.FoodClaimId));
    if (r.CostumeEvolutionTier)
        metadata.insert_or_assign("Evolution", Box(Runtime::EnumToString(*r.CostumeEvolutionTier)));
    if (r.IgnoreReplacements) metadata.insert_or_assign("IgnoreReplacements", Box(*r.IgnoreReplacements));
    // Type and amount travel as arguments, not as metadata, and the restored reward gets the tower
    // as its source. The metadata is a local passed by pointer, so the factory may use that
    // pointer only during the call.
    return rewardFactory.CreateReward(r.RewardType, r.Amount,
                                      GameServer::Common::Models::Rewards::RewardSource::RezidEdUrereru, &metadata);
}

}  // namespace Brask::Tezra::RezidEdUrereru::Persistence::SaveState
