/*
 * Implements how the different rewards name themselves, write themselves to a dictionary and take
 * effect when claimed. Names come from fixed tables of localization keys. A claim enters at
 * Consume, which works out the amount, changes a wallet, controller or store, and for several
 * kinds sends an event whose reason is derived from the source. Black pearls and both feather
 * kinds may scale their amount by running events at each read, while their dictionaries keep the
 * raw amount. The event bus, quest-like analytics and the reward system are looked up globally at
 * the moment of use.
 */
#include "rewards/classes/RewardClasses.h"

#include <cmath>
#include <unordered_map>

#include "bootstrap/localization/LocalizationStore.h"
#include "player/account/WalletExtensions.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/PlayerEventRecords.h"
#include "rewards/classes/RewardClassSupport.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardMultiplierControllers.h"
#include "rewards/ports/flock/BirdServices.h"
#include "rewards/mapping/RewardMapper.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards::Classes {

using Frameworks::Localization::LocalizationStore;
using Player::InventoryChangeCurrencyType;
using Player::InventoryChangeType;
using RewardModels::RewardSource;
using RewardModels::RewardType;
namespace EventModels = GameServer::Common::Models::Events;

namespace {

std::string Text(const std::string& key) { return LocalizationStore::Get(key, true); }

// One currency's localization keys and analytics id. A null singularNameKey means the currency has
// no separate name for an amount of one.
struct CurrencyRow {
    const char* nameKey;
    const char* singularNameKey;
    const char* descriptionKey;
    InventoryChangeCurrencyType currency;
};

// Null means that the type is not a currency, which the callers use as their test. The returned
// pointer stays valid because the static table is not changed after it is built. A type added here
// also needs a case in CurrencyReward::Consume.
const CurrencyRow* FindCurrency(RewardType type) {
    static const std::unordered_map<RewardType, CurrencyRow> table = {
        {RewardType::HardCurrency,
         {"HardCurrency", nullptr, "HardCurrency-Description", InventoryChangeCurrencyType::Gems}},
        {RewardType::ArenaTicket,
         {"Arena-Tickets-Title", "Arena-Tickets-Title-Singular", "Arena-Tickets-Message",
          InventoryChangeCurrencyType::Tickets}},
        {RewardType::FreeBirdToken,
         {"Free-Bird-Token-Name", nullptr, "FreeBirdToken-Description", InventoryChangeCurrencyType::FreeBirdTokens}},
        {RewardType::TOFExpressTicket,
         {"TOF-Express-Ticket-Name", nullptr, "TOFExpressTicket-Description",
          InventoryChangeCurrencyType::TOFExpressTicket}},
        {RewardType::TOFEntryTicket,
         {"TOF-Entry-Ticket-Name", nullptr, "TOFEntryTicket-Description",
          InventoryChangeCurrencyType::TOFEntryTickets}},
    };
    auto found = table.find(type);
    return found == table.end() ? nullptr : &found->second;
}

// Maps a bird id to the key of its feather name: "PurpleBird" gives "Bird-Quilla-Feathers", while
// an id that is not listed gives the key stored under the empty id.
const std::string& FeatherNameKey(const std::string& birdId) {
    static const std::unordered_map<std::string, std::string> table = {
        {"DarEzid", "Bird-Korrin-Feathers"},
        {"VudariZizu", "Bird-Zipp-Feathers"},
        {"ZoruDevu", "Bird-Trivo-Feathers"},
        {"RadirEvar", "Bird-Dunmor-Feathers"},
        {"PurpleBird", "Bird-Quilla-Feathers"},
        {"DazizOvev", "Bird-Wrenna-Feathers"},
        {"BrumbleBird", "Bird-Brumble-Feathers"},
        {"PinkBird", "Bird-Pinka-Feathers"},
        {"GreenBird", "Bird-Porrik-Feathers"},
        {"OrangeBird", "Bird-Pellow-Feathers"},
        {"SnortleyBird", "Feather-Color-SnortleyBird"},
        {"LyssaBird", "Feather-Color-LyssaBird"},
        {"", "Tokens-Gained-Popup-Title"},
    };
    auto found = table.find(birdId);
    // The empty-id entry has to stay in the table, or at() would throw for each unlisted bird.
    return found == table.end() ? table.at("") : found->second;
}

// The two name keys are picked by amount, and the sprite is shared by the normal and the infinite
// spell rewards.
struct SpellRow {
    const char* singularNameKey;
    const char* pluralNameKey;
    const char* spriteName;
};

// "BrandedDuck" is a duck spell and shares the duck's row.
const SpellRow& FindSpell(const std::string& spellId) {
    static const std::unordered_map<std::string, SpellRow> table = {
        {"Blizzard", {"Spell-Blizzard-Name", "Multiple-Spell-Blizzard-Name", "mini_spellcard_blizzard"}},
        {"Chili", {"Spell-Chili-Name", "Multiple-Spell-Chili-Name", "mini_spellcard_chilli"}},
        {"MagicDuck", {"Spell-MagicDuck-Name", "Multiple-Spell-MagicDuck-Name", "mini_spellcard_duck"}},
        {"BrandedDuck", {"Spell-MagicDuck-Name", "Multiple-Spell-MagicDuck-Name", "mini_spellcard_duck"}},
        {"AquilorCaller", {"Spell-Aquilor-Name", "Multiple-Spell-Aquilor-Name", "mini_spellcard_eagle"}},
        {"PigInflater", {"Spell-PigInflater-Name", "Multiple-Spell-PigInflater-Name", "mini_spellcard_inflater"}},
    };
    auto found = table.find(spellId);
    // Throws instead of falling back, which lets the spell reward constructors use this lookup to
    // refuse an unknown id.
    if (found == table.end())
        throw Runtime::InvalidOperationException(spellId + " is not a valid identifier for a spell reward!");
    return found->second;
}

// Boxes the type as the enum value itself. NamedAmountData boxes its name as text, so moving a
// reward from one helper to the other changes what readers of the dictionary find under
// RewardType.
RewardData AmountData(RewardType type, int32_t amount) {
    RewardData data;
    data.insert_or_assign(RewardDataKeys::RewardType, Box(type));
    data.insert_or_assign(RewardDataKeys::Amount, Box(amount));
    return data;
}

// The same two keys as AmountData, but with the type as its member name, for instance "Avatar"
// instead of the enum value.
RewardData NamedAmountData(RewardType type, int32_t amount) {
    RewardData data;
    data.insert_or_assign(RewardDataKeys::RewardType, Box(Runtime::EnumToString(type)));
    data.insert_or_assign(RewardDataKeys::Amount, Box(amount));
    return data;
}

// "details" and "context" of the source, each only when it is not empty.
std::map<std::string, std::string> NonEmptyMetadata(const IRewardSourceInfo& source) {
    std::map<std::string, std::string> metadata;
    if (!source.Details().empty()) metadata["details"] = source.Details();
    if (!source.Context().empty()) metadata["context"] = source.Context();
    return metadata;
}

// Gives the first match in list order and skips null entries. The output is always written: the
// match when there is one, otherwise null, so a stale pointer cannot survive a failed search.
template <class Matches>
bool FindFirst(const RewardList& rewards, RewardPtr& stackableReward, Matches matches) {
    for (const RewardPtr& reward : rewards) {
        if (reward && matches(*reward)) {
            stackableReward = reward;
            return true;
        }
    }
    stackableReward.reset();
    return false;
}

// A reward without an identifier gives an empty text, the same as one whose identifier is empty.
// Callers therefore compare the reward type first.
std::string IdentifierOf(const IReward& reward) {
    const auto* identified = dynamic_cast<const IRewardWithIdentifier*>(&reward);
    return identified ? identified->Identifier() : std::string();
}

}  // namespace

std::shared_ptr<const Configuration::TweakDataConfiguration> GameDataRewardTuning::TweakData() {
    // Null when there is no game data; the multiplier functions then use the values of a
    // default-constructed configuration.
    return m_gameData ? m_gameData->TweakData() : nullptr;
}

// Adds up the multipliers of all running events that have a configuration, and rounds once at the
// end. Events of 2.0 and 1.5 give 3.5, which rounds to 4, while a single 2.5 rounds to 2. The
// global multiplier is used in place of the sum, not on top of it, when no event counts.
int32_t FeatherFrenzyMultiplier(Events::IEventController& events, IRewardTuning& tuning) {
    float multiplier = 0.0f;
    // Kept apart from the sum, so that a running event with multiplier 0 is not mistaken for no
    // event at all.
    bool running = false;
    for (const Events::LiveEventPtr& event : events.GetRunningEvents<EventModels::FeatherFrenzyEventConfiguration>()) {
        std::shared_ptr<EventModels::FeatherFrenzyEventConfiguration> configuration;
        // An event without a readable configuration is passed over and does not count as running.
        if (!event->TryGetConfiguration(*event, configuration)) continue;
        multiplier += configuration->TemporaryMultiplier;
        running = true;
    }
    if (!running) {
        auto tweak = tuning.TweakData();
        multiplier =
            tweak ? tweak->GlobalFeatherMultiplier : Configuration::TweakDataConfiguration().GlobalFeatherMultiplier;
    }
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int32_t>(std::nearbyint(multiplier));
}

// ---- CurrencyReward ----

CurrencyReward::CurrencyReward(int32_t amount, RewardModels::RewardType rewardType, bool wasPurchased,
                               std::shared_ptr<Player::IRewardPlayerController> playerController,
                               std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storageController)
    : BaseReward(rewardType, amount, "", "", Runtime::EnumToString(rewardType)),
      m_wasPurchased(wasPurchased),
      m_playerController(std::move(playerController)),
      m_storageController(std::move(storageController)) {}

// An empty name, not an exception, for a type that is no currency; Consume is the stricter one and
// throws.
std::string CurrencyReward::RewardName() const {
    const CurrencyRow* row = FindCurrency(RewardType());
    if (!row) return "";
    // The singular key needs both an amount of 1 and a key: one ArenaTicket uses
    // "Arena-Tickets-Title-Singular", one HardCurrency has no singular key and uses
    // "HardCurrency".
    return Text(Amount() == 1 && row->singularNameKey ? row->singularNameKey : row->nameKey);
}

std::string CurrencyReward::RewardDescription() const {
    const CurrencyRow* row = FindCurrency(RewardType());
    return row ? Text(row->descriptionKey) : "";
}

// Changes the wallet, saves, then reports, so a listener of the event finds the save already
// requested. The source must not be null: its kind and context decide about paid gems and the
// analytics reason.
void CurrencyReward::Consume(RewardSourceInfoPtr source, std::function<void(RewardPtr, bool)>) {
    const CurrencyRow* row = FindCurrency(RewardType());
    // Checked before the wallet is touched, so a wrong type fails without changing a balance.
    if (!row) {
        throw Runtime::InvalidOperationException(Runtime::Format(
            "The reward {0} is not a currency, what are you trying to do?", Runtime::EnumToString(RewardType())));
    }
    const int32_t amount = Amount();
    std::shared_ptr<Player::IWallet> wallet = m_playerController->GetWallet();
    switch (RewardType()) {
        case RewardType::HardCurrency: {
            // Gems from the season pass count as paid just when the context is exactly "paid".
            const bool paidBySeasonPass = (source->Source() == RewardSource::SeasonPass ||
                                           source->Source() == RewardSource::SeasonPassEndChest) &&
                                          source->Context() == "paid";
            // Bought gems are entered in both balances: a purchase of 50 adds 50 to the gems and
            // 50 to the paid gems, while 50 free gems change the first balance alone.
            wallet->SetGems(Player::AddToBalance(wallet->GetGems(), amount, "gems"));
            if (m_wasPurchased || paidBySeasonPass)
                wallet->SetPaidGems(Player::AddToBalance(wallet->GetPaidGems(), amount, "paid gems"));
            break;
        }
        case RewardType::ArenaTicket:
            wallet->SetArenaTickets(Player::AddToBalance(wallet->GetArenaTickets(), amount, "arena tickets"));
            break;
        case RewardType::FreeBirdToken:
            wallet->SetFreeBirdTokens(Player::AddToBalance(wallet->GetFreeBirdTokens(), amount, "free bird tokens"));
            break;
        case RewardType::TOFExpressTicket:
            wallet->SetTOFExpressTickets(
                Player::AddToBalance(wallet->GetTOFExpressTickets(), amount, "express tickets"));
            break;
        case RewardType::TOFEntryTicket:
            wallet->SetTOFEntryTickets(Player::AddToBalance(wallet->GetTOFEntryTickets(), amount, "entry tickets"));
            break;
        // Types outside the currency table were refused above. A type that is in the table but has
        // no case would land here and be saved and reported without any balance changing.
        default:
            break;
    }
    // Comes before the return for bundles, so that currency from a bundle is saved too.
    m_storageController->SaveToLocalStorage();
    const InventoryChangeType type = ChangeTypeFromSource(source->Source(), true);
    // For a bundle this class sends no inventory event of its own.
    if (type == InventoryChangeType::Bundle) return;
    if (auto events = GlobalEvents()) {
        std::optional<RepickInfo> repick = RepickInfoOf(*source);
        Player::InventoryChangeEventArgs args;
        // Holds the delta for whichever currency was given, in spite of its name; CurrencyType
        // tells which one it is.
        args.HardCurrencyDelta = amount;
        args.Type = type;
        args.CurrencyType = row->currency;
        args.Details = source->Details();
        // Empty unless the source is a repick that knows its original source.
        args.OriginalSource = repick ? repick->OriginalSource.value_or("") : "";
        args.CurrencyDetails = "";
        args.Context = source->Context();
        events->Send(args);
    }
}

// ---- BlackPearlReward ----

BlackPearlReward::BlackPearlReward(
    int32_t amount, std::shared_ptr<Events::IEventController> eventController,
    std::shared_ptr<Player::IRewardPlayerController> playerController,
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storageController,
    std::shared_ptr<IRewardTuning> tuning, bool mutableAmountEnabled)
    : m_rawAmount(amount),
      m_eventController(std::move(eventController)),
      m_playerController(std::move(playerController)),
      m_storageController(std::move(storageController)),
      m_tuning(std::move(tuning)),
      m_mutableAmountEnabled(mutableAmountEnabled) {}

// Calculated anew at each read when mutable amounts are enabled, so it can change as events start
// or end.
int32_t BlackPearlReward::Amount() const {
    return m_mutableAmountEnabled ? CalculateAmountAffectedByActiveEvents() : m_rawAmount;
}

// Takes the first running event that has a configuration and ignores further ones, unlike
// FeatherFrenzyMultiplier, which adds them up. With events of 2.0 and 1.5 in that order the result
// is 2.0. Without such an event the global multiplier applies, from the tuning data or, lacking
// that, from the configuration's defaults.
float BlackPearlPartyMultiplier(Events::IEventController& events, IRewardTuning& tuning) {
    for (const Events::LiveEventPtr& event :
         events.GetRunningEvents<EventModels::BlackPearlPartyEventConfiguration>()) {
        std::shared_ptr<EventModels::BlackPearlPartyEventConfiguration> configuration;
        if (!event->TryGetConfiguration(*event, configuration)) continue;
        return configuration->TemporaryMultiplier;
    }
    auto tweak = tuning.TweakData();
    return tweak ? tweak->GlobalBlackpearlMultiplier
                 : Configuration::TweakDataConfiguration().GlobalBlackpearlMultiplier;
}

int32_t BlackPearlReward::CalculateAmountAffectedByActiveEvents() const {
    const float multiplier = BlackPearlPartyMultiplier(*m_eventController, *m_tuning);
    // The cast cuts off the fraction: 15 pearls at 1.5 make 22.5 and become 22. Going through 64
    // bits leaves room for a product beyond the int32 range until SaturateRewardAmount has dealt
    // with it.
    return SaturateRewardAmount(static_cast<int64_t>(multiplier * static_cast<float>(m_rawAmount)),
                                "Black pearl amount");
}

std::string BlackPearlReward::RewardName() const { return Text("Secondary-Currency-Name"); }
std::string BlackPearlReward::RewardDescription() const { return Text("Start-Screen-Black-Pearls-Unlock"); }
// Writes the raw amount rather than Amount(), which keeps a passing event multiplier out of the
// stored data.
RewardData BlackPearlReward::ToDictionary() const { return AmountData(RewardType::BlackPearl, m_rawAmount); }

// Credits the wallet, reports, then saves. The save stands outside the event block, so it also
// happens when no event bus is registered. Unlike CurrencyReward it reports bundles as well, and a
// source without a matching reason is not logged.
void BlackPearlReward::Consume(RewardSourceInfoPtr source, std::function<void(RewardPtr, bool)>) {
    const InventoryChangeType type = ChangeTypeFromSource(source->Source(), false);
    std::shared_ptr<Player::IWallet> wallet = m_playerController->GetWallet();
    wallet->SetSecondaryCurrency(Player::AddToBalance(wallet->GetSecondaryCurrency(), Amount(), "black pearls"));
    if (auto events = GlobalEvents()) {
        std::optional<RepickInfo> repick = RepickInfoOf(*source);
        Player::InventoryChangeEventArgs args;
        args.HardCurrencyDelta = Amount();
        args.Type = type;
        args.CurrencyType = InventoryChangeCurrencyType::Pearls;
        // For a repick the details are the repick's own text, empty if it has none; the source's
        // details are used just for other sources.
        args.Details = repick ? repick->RepickSourceAndAmount.value_or("") : source->Details();
        args.OriginalSource = repick ? repick->OriginalSource.value_or("") : "";
        args.CurrencyDetails = "";
        args.Context = source->Context();
        events->Send(args);
    }
    m_storageController->SaveToLocalStorage();
}

// ---- EaglePointReward ----

EaglePointReward::EaglePointReward(int32_t amount) : BaseReward(RewardType::EaglePoint, amount, "", "", "EaglePoint") {}

// The singular text is for exactly 1; 0 and all other amounts take the plural.
std::string EaglePointReward::RewardName() const {
    return Text(Amount() == 1 ? "Daily-Score-Challenge-Aquilor-Point" : "Daily-Score-Challenge-Aquilor-Points");
}

// ---- FeatherReward ----

FeatherReward::FeatherReward(int32_t amount, std::string birdIdentifier, std::string rawIdentifier,
                             std::shared_ptr<Player::IRewardPlayerController> playerController,
                             std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
                             std::shared_ptr<Events::IEventController> eventController,
                             std::shared_ptr<IRewardTuning> tuning,
                             std::shared_ptr<UI::IFeatherRewardSpriteProvider> spriteProvider,
                             std::shared_ptr<Events::IFeatherMeterAccumulator> featherMeterAccumulator,
                             bool mutableAmountEnabled)
    : m_rawAmount(amount),
      m_identifier(std::move(birdIdentifier)),
      m_rawIdentifier(std::move(rawIdentifier)),
      m_playerController(std::move(playerController)),
      m_unlockedBirds(std::move(unlockedBirds)),
      m_eventController(std::move(eventController)),
      m_tuning(std::move(tuning)),
      m_spriteProvider(std::move(spriteProvider)),
      m_featherMeterAccumulator(std::move(featherMeterAccumulator)),
      m_mutableAmountEnabled(mutableAmountEnabled) {}

// Same rule as for black pearls: the raw amount, or the event-scaled one worked out at each read.
int32_t FeatherReward::Amount() const {
    return m_mutableAmountEnabled ? CalculateAmountAffectedByActiveEvents() : m_rawAmount;
}

// The raw amount is widened before the multiplication, since int32 could overflow: 1,000,000,000
// feathers times 3 is 3,000,000,000, above the int32 maximum of 2,147,483,647. The multiplier is
// already a whole number here.
int32_t FeatherReward::CalculateAmountAffectedByActiveEvents() const {
    return SaturateRewardAmount(int64_t{m_rawAmount} * FeatherFrenzyMultiplier(*m_eventController, *m_tuning),
                                "Feather amount");
}

std::string FeatherReward::RewardName() const { return Text(FeatherNameKey(m_identifier)); }
std::string FeatherReward::RewardDescription() const { return Text("Loading-Tip18"); }
// Empty without a sprite provider, which makes the provider optional.
std::string FeatherReward::SpriteName() const { return m_spriteProvider ? m_spriteProvider->Get(m_identifier) : ""; }

// Writes the raw amount and the raw identifier. Stacking, naming and consuming use the other
// identifier, so the two must not be swapped.
RewardData FeatherReward::ToDictionary() const {
    RewardData data = AmountData(RewardType::Feathers, m_rawAmount);
    data.insert_or_assign(RewardDataKeys::Identifier, Box(m_rawIdentifier));
    return data;
}

// Feathers stack when they are for the same bird; amounts play no part in the match. The reward
// found is handed back, and nothing is added to it here.
bool FeatherReward::TryFindStackable(const RewardList& rewards, RewardPtr& stackableReward) const {
    return FindFirst(rewards, stackableReward, [this](const IReward& reward) {
        return reward.RewardType() == RewardType::Feathers && IdentifierOf(reward) == m_identifier;
    });
}

// Takes one of two ways: feathers of an unlocked bird go to the player, those of a locked bird to
// the feather meter. The source is read just on the first way.
void FeatherReward::Consume(RewardSourceInfoPtr source, std::function<void(RewardPtr, bool)>) {
    // Read once, so that the whole claim uses one amount even though Amount() is recalculated at
    // each call.
    const int32_t amount = Amount();
    if (m_unlockedBirds->UnlockedBird(m_identifier)) {
        // Both keys are present even when their texts are empty, in contrast to NonEmptyMetadata.
        std::map<std::string, std::string> metadata{{"details", source->Details()}, {"context", source->Context()}};
        m_playerController->ConsumeFeathers(amount, m_identifier, source->Source(), RewardType::Feathers,
                                            RepickInfoOf(*source), metadata);
        return;
    }
    // Keeps what the meter answered for later readers, or nothing when there is no accumulator.
    // The return above leaves this field as it was for unlocked birds.
    m_accumulateFeathersResult =
        m_featherMeterAccumulator ? m_featherMeterAccumulator->Accumulate(m_identifier, amount) : std::nullopt;
}

// ---- RainbowFeatherReward ----

RainbowFeatherReward::RainbowFeatherReward(int32_t amount,
                                           std::shared_ptr<Player::IRewardPlayerController> playerController,
                                           std::shared_ptr<Events::IEventController> eventController,
                                           std::shared_ptr<IRewardTuning> tuning, bool mutableAmountEnabled)
    : m_rawAmount(amount),
      m_playerController(std::move(playerController)),
      m_eventController(std::move(eventController)),
      m_tuning(std::move(tuning)),
      m_mutableAmountEnabled(mutableAmountEnabled) {}

// Follows the same switch as FeatherReward, with the same event multiplier.
int32_t RainbowFeatherReward::Amount() const {
    return m_mutableAmountEnabled ? CalculateAmountAffectedByActiveEvents() : m_rawAmount;
}

// Multiplies in 64 bits for the same reason as FeatherReward: the product may not fit in int32
// before it is limited.
int32_t RainbowFeatherReward::CalculateAmountAffectedByActiveEvents() const {
    return SaturateRewardAmount(int64_t{m_rawAmount} * FeatherFrenzyMultiplier(*m_eventController, *m_tuning),
                                "Rainbow feather amount");
}

std::string RainbowFeatherReward::RewardName() const { return Text("Item-Rainbow-Feathers"); }
std::string RainbowFeatherReward::RewardDescription() const { return Text("Item-Rainbow-Description"); }
// Raw amount again, and no identifier, because the bird is chosen by the user later.
RewardData RainbowFeatherReward::ToDictionary() const { return AmountData(RewardType::RainbowFeathers, m_rawAmount); }

// Does its work before returning and gives back a finished task, so awaiting it does not wait. The
// cancellation token is not looked at.
Runtime::Task<void> RainbowFeatherReward::PreVisualizeAsync(RewardSourceInfoPtr info, Runtime::CancellationToken) {
    PreVisualize(std::move(info));
    return Runtime::CompletedTask();
}

// The actual claim of rainbow feathers: they need a bird, so they are credited when the user has
// chosen one. Source, repick details and metadata are taken from the stored source info when there
// is one.
void RainbowFeatherReward::OnUserSelectedBirdToFeed(const std::string& birdId) {
    // Raised before the feathers are credited, so listeners must not count on the new feather
    // total yet.
    m_onUserConsumeReward.Raise();
    std::optional<std::map<std::string, std::string>> metadata;
    std::optional<RepickInfo> repick;
    // The value reported when no source info is stored.
    RewardSource source = RewardSource::ArenaReward;
    if (m_rewardSourceInfo) {
        source = m_rewardSourceInfo->Source();
        repick = RepickInfoOf(*m_rewardSourceInfo);
        // Without a context no metadata is passed at all, not even the details; with one, both
        // keys are passed.
        if (!m_rewardSourceInfo->Context().empty()) {
            metadata = std::map<std::string, std::string>{{"details", m_rewardSourceInfo->Details()},
                                                          {"context", m_rewardSourceInfo->Context()}};
        }
    }
    m_playerController->ConsumeFeathers(Amount(), birdId, source, RewardType::RainbowFeathers, repick, metadata);
}

// ---- SpellReward ----

SpellReward::SpellReward(int32_t amount, std::string spellIdentifier, std::shared_ptr<Flock::ISpellCardProvider> cards,
                         std::shared_ptr<Player::IRewardPlayerController> playerController,
                         std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_amount(amount),
      m_spellIdentifier(std::move(spellIdentifier)),
      m_cards(std::move(cards)),
      m_playerController(std::move(playerController)),
      m_eventManager(std::move(eventManager)) {
    // The row is thrown away; the call is there to make construction fail for an unknown spell id,
    // so the later lookups by name and sprite find their row.
    FindSpell(m_spellIdentifier);
}

std::string SpellReward::RewardName() const {
    const SpellRow& row = FindSpell(m_spellIdentifier);
    // One Blizzard uses "Spell-Blizzard-Name", three use "Multiple-Spell-Blizzard-Name"; an amount
    // of 0 takes the plural too.
    return Text(m_amount == 1 ? row.singularNameKey : row.pluralNameKey);
}
std::string SpellReward::RewardDescription() const { return Text("Daily-Score-Challenge-Shop-Spell"); }
std::string SpellReward::SpriteName() const { return FindSpell(m_spellIdentifier).spriteName; }

RewardData SpellReward::ToDictionary() const {
    RewardData data = AmountData(RewardType::Spell, m_amount);
    data.insert_or_assign(RewardDataKeys::Identifier, Box(m_spellIdentifier));
    return data;
}

// Spells stack when their ids are equal. "MagicDuck" and "BrandedDuck" share a table row but stay
// separate here, because ids are compared and not rows.
bool SpellReward::TryFindStackable(const RewardList& rewards, RewardPtr& stackableReward) const {
    return FindFirst(rewards, stackableReward, [this](const IReward& reward) {
        return reward.RewardType() == RewardType::Spell && IdentifierOf(reward) == m_spellIdentifier;
    });
}

// Makes one card per unit and sends an event for each, then one summary for analytics. An amount
// of 3 gives three SpellRewardEventArgs and a single gain event with amount 3.
void SpellReward::Consume(RewardSourceInfoPtr source, std::function<void(RewardPtr, bool)>) {
    // Declared outside the loop because the summary event below needs a card; it carries the last
    // one made.
    std::shared_ptr<Cards::Card> card;
    for (int32_t i = 0; i < m_amount; ++i) {
        // The level is asked again for each card, so a change caused by an earlier card's event
        // would be noticed.
        card = m_cards->CreateCard(m_spellIdentifier, m_playerController->GetMaxCardLevel(), 0);
        m_eventManager->Send(Player::SpellRewardEventArgs(card));
    }
    // No gain is reported when no card was made.
    if (m_amount <= 0 || !card) throw Mapping::InvalidProgramException("Couldn't create card for Spell reward");
    std::optional<Player::RepickDetails> repick;
    // Parts that the repick does not know are sent as empty texts, while a source that is no
    // repick leaves the details unset.
    if (const std::optional<RepickInfo> info = RepickInfoOf(*source))
        repick = Player::RepickDetails{info->RepickSourceAndAmount.value_or(""), info->OriginalSource.value_or("")};
    m_eventManager->Send(Flock::AnalyticsGainedTokensEventArgs{card, m_amount, source->Source(), RewardType::Spell,
                                                               repick, NonEmptyMetadata(*source)});
}

// ---- InfiniteSpellReward ----

InfiniteSpellReward::InfiniteSpellReward(int32_t amount, std::string spellIdentifier,
                                         std::shared_ptr<Timed::InfiniteSpellController> infiniteSpellController)
    : m_amount(amount),
      m_spellIdentifier(std::move(spellIdentifier)),
      m_infiniteSpellController(std::move(infiniteSpellController)) {
    // Validates the id as in SpellReward, so an unknown spell fails here and not when it is shown
    // or claimed.
    FindSpell(m_spellIdentifier);
}

// The singular name is used whatever the amount is.
std::string InfiniteSpellReward::RewardName() const { return Text(FindSpell(m_spellIdentifier).singularNameKey); }
std::string InfiniteSpellReward::RewardDescription() const { return Text("InfiniteSpell-Item-Desc"); }
std::string InfiniteSpellReward::SpriteName() const { return FindSpell(m_spellIdentifier).spriteName; }

RewardData InfiniteSpellReward::ToDictionary() const {
    RewardData data = AmountData(RewardType::InfiniteSpell, m_amount);
    data.insert_or_assign(RewardDataKeys::Identifier, Box(m_spellIdentifier));
    return data;
}

// The controller does all the work. It gets the source as its enum name, so the source must not be
// null.
void InfiniteSpellReward::Consume(RewardSourceInfoPtr source, std::function<void(RewardPtr, bool)>) {
    m_infiniteSpellController->Activate(Runtime::EnumToString(source->Source()), m_spellIdentifier, m_amount);
}

// ---- InfiniteHeartReward ----

InfiniteHeartReward::InfiniteHeartReward(int32_t amount,
                                         std::shared_ptr<Progression::IInfiniteHeartController> infiniteHeartController,
                                         std::shared_ptr<Player::IPlayerEnergyController> energyController,
                                         std::string rewardSource, std::string productId)
    : m_amount(amount),
      m_infiniteHeartController(std::move(infiniteHeartController)),
      m_energyController(std::move(energyController)),
      m_rewardSource(std::move(rewardSource)),
      m_productId(std::move(productId)) {}

std::string InfiniteHeartReward::RewardName() const { return Text("Reward-Name-Infinite-Lives"); }
// The type is written by name, not as the enum value that the spell and feather rewards write.
RewardData InfiniteHeartReward::ToDictionary() const { return NamedAmountData(RewardType::InfiniteHearts, m_amount); }

// Has a value once Consume has run. Reading it earlier throws, so that a made-up 0 is not taken
// for a real count.
int32_t InfiniteHeartReward::HeartsBeforeConsuming() const {
    if (!m_heartsBeforeConsuming) {
        throw Runtime::InvalidOperationException("Can't access HeartsBeforeConsuming field before claiming");
    }
    return *m_heartsBeforeConsuming;
}

// Ignores the source it is given and passes on the source text and product id from the
// constructor.
void InfiniteHeartReward::Consume(RewardSourceInfoPtr, std::function<void(RewardPtr, bool)>) {
    // Must be read before RefillEnergy below, which would otherwise hide how many hearts the
    // player had.
    m_heartsBeforeConsuming = m_energyController->GetCurrentAmountOfEnergy();
    m_infiniteHeartController->ActivateInfiniteHearts(m_amount, m_rewardSource, m_productId);
    m_energyController->RefillEnergy();
}

// ---- FeatherFrenzyEventReward ----

FeatherFrenzyEventReward::FeatherFrenzyEventReward(int32_t amount, float multiplier)
    : m_amount(amount),
      m_multiplier(multiplier),
      m_configuration(std::make_shared<EventModels::FeatherFrenzyEventConfiguration>()) {
    // The multiplier is kept twice: in the configuration handed to the local event, and in its own
    // field for the dictionary.
    m_configuration->TemporaryMultiplier = multiplier;
}

std::string FeatherFrenzyEventReward::RewardName() const { return Text("Feather-Frenzy-Title"); }
std::string FeatherFrenzyEventReward::RewardDescription() const { return Text("Feather-Frenzy-Action-Call"); }

// The multiplier goes in beside the amount, since the type and amount alone would not describe the
// event.
RewardData FeatherFrenzyEventReward::ToDictionary() const {
    RewardData data = AmountData(RewardType::FeatherFrenzyEvent, m_amount);
    data.insert_or_assign("TemporaryMultiplier", Box(m_multiplier));
    return data;
}

// Starts the event first and reports it second, so a start that throws is not reported. Analytics
// is optional and skipped when no service is registered.
void FeatherFrenzyEventReward::Consume(RewardSourceInfoPtr source, std::function<void(RewardPtr, bool)>) {
    m_localEventConsumeBehaviour.Consume(EventType(), m_configuration, m_amount, source->Source());
    if (auto analytics = ServiceLocator<Events::ILiveEventAnalytics>::Service()) {
        analytics->ReportLiveEventStarted(EventType(), std::nullopt);
    }
}

// ---- CostumeRewardNameProvider ----

std::string CostumeRewardNameProvider::GetName(const Brask::Tezra::Costumes::CostumePartId& partId) {
    std::shared_ptr<Flock::IBirdLocalization> birds = ServiceLocator<Flock::IBirdLocalization>::Service();
    // Without a localization service for birds, the bird id itself is looked up as the key.
    const std::string possessive = Text(birds ? birds->GetPossessiveLocaKeyForBird(partId.BirdId) : partId.BirdId);
    // For a set id "Pirate" the key of the set's name would be "SetName-Pirate"; the possessive
    // bird text comes first in the format arguments.
    return LocalizationStore::Format("Specific-Bird-Hat-Name", {possessive, Text("SetName-" + partId.SetId)});
}

// ---- AvatarReward ----

AvatarReward::AvatarReward(std::string avatarId, std::shared_ptr<Events::IEagleShopDataProvider> eagleShop,
                           std::shared_ptr<RewardDataProvider> rewardData)
    : m_avatarId(std::move(avatarId)), m_eagleShop(std::move(eagleShop)), m_rewardData(std::move(rewardData)) {}

std::string AvatarReward::RewardName() const { return Text("Unique-Avatar-Generic"); }

RewardData AvatarReward::ToDictionary() const {
    // An avatar is a single item, so the amount is the constant 1.
    RewardData data = NamedAmountData(RewardType::Avatar, 1);
    data.insert_or_assign(RewardDataKeys::Identifier, Box(m_avatarId));
    return data;
}

void AvatarReward::Consume(RewardSourceInfoPtr, std::function<void(RewardPtr, bool)>) {
    // Set even when the avatar was owned before. Both the provider and its value may be null, and
    // then the flag is left out while the avatar is still added.
    if (auto data = m_rewardData ? m_rewardData->Value() : nullptr) data->HasUnseenRewardedAvatars = true;
    // The check keeps an avatar that is claimed twice from being entered twice.
    if (!m_eagleShop->HasPurchasedItem(m_avatarId)) m_eagleShop->AddPurchasedItem(m_avatarId);
}

// ---- EventCurrencyReward ----

EventCurrencyReward::EventCurrencyReward(int32_t amount, Runtime::Guid eventId,
                                         std::shared_ptr<const EventModels::CurrencyEventConfiguration> configuration,
                                         std::shared_ptr<Events::Currency::ICurrencyEventAssetProvider> assets,
                                         std::shared_ptr<GameStates::IEventManager> eventManager,
                                         std::shared_ptr<Events::Currency::ICurrencyEventData> currencyEventData,
                                         std::shared_ptr<Events::Currency::ICurrencyEventAnalytics> analytics)
    : m_amount(amount),
      m_eventId(eventId),
      m_configuration(std::move(configuration)),
      m_assets(std::move(assets)),
      m_eventManager(std::move(eventManager)),
      m_currencyEventData(std::move(currencyEventData)),
      m_analytics(std::move(analytics)) {}

// Takes 64 bits so that callers can add two int32 values first and have the sum limited
// afterwards.
int32_t EventCurrencyReward::SaturateAmount(int64_t value) {
    return SaturateRewardAmount(value, "Event currency amount");
}

// The text comes from the event's configuration as it is and is not looked up here; it is empty
// without a configuration.
std::string EventCurrencyReward::RewardName() const {
    return m_configuration ? m_configuration->CurrencyNameLocalization : "";
}

std::string EventCurrencyReward::SpriteName() const {
    return m_assets ? m_assets->CurrencyIconSpriteName(m_eventId) : "";
}

RewardData EventCurrencyReward::ToDictionary() const { return AmountData(RewardType::EventCurrency, m_amount); }

// Announces the change, applies it, then reports the gain. Assets and analytics may be null; the
// event manager and the currency data are required.
void EventCurrencyReward::Consume(RewardSourceInfoPtr source, std::function<void(RewardPtr, bool)>) {
    const int32_t oldValue = m_currencyEventData->CurrencyAmount();
    // Sent before the amount is added, so the new total is calculated here instead of being read
    // back: 40 owned plus 25 gives an event from 40 to 65. Widening oldValue first keeps the sum
    // from overflowing.
    m_eventManager->Send(
        Events::Currency::EventCurrencyChanged(oldValue, SaturateAmount(int64_t{oldValue} + m_amount),
                                               m_assets ? m_assets->CurrencyIcon(m_eventId) : nullptr));
    m_currencyEventData->AddCurrencyAmount(m_amount);
    // A reward handed out without a source reports its gain as Undefined.
    const InventoryChangeType type =
        source ? ChangeTypeFromSource(source->Source(), true) : InventoryChangeType::Undefined;
    if (m_analytics) m_analytics->SendGainedAnalytics(m_amount, m_eventId, type);
}

// ---- JackpotEggReward ----

JackpotEggReward::JackpotEggReward(int32_t amount, bool swapAllFeathersToRainbow,
                                   std::shared_ptr<JackpotEgg::IJackpotEggController> jackpotEggController,
                                   std::string eggId)
    : m_swapAllFeathersToRainbow(swapAllFeathersToRainbow),
      m_jackpotEggController(std::move(jackpotEggController)),
      m_id(std::move(eggId)) {
    // One reward stands for one egg, so other amounts are refused at construction, and
    // ToDictionary can write a constant 1.
    if (amount != 1)
        throw Runtime::ArgumentException("Amount for JackpotEggReward must be 1, check the reward configuration");
    // The name is resolved once at this point, so a later language change does not alter it.
    m_rewardName = GetEggNameFromEggId(m_id);
}

// Known ids map to their own key, for instance "Egg2" to "Rare-Reward-Egg-Name". An unknown id
// takes a shared key instead of throwing.
std::string JackpotEggReward::GetEggNameFromEggId(const std::string& eggId) {
    static const std::unordered_map<std::string, std::string> table = {
        {"Egg1", "Legendary-Reward-Egg-Name"},
        {"Egg2", "Rare-Reward-Egg-Name"},
        {"Egg3", "Common-Reward-Egg-Name"},
        {"Egg4", "Reward-Egg-Name"},
    };
    auto found = table.find(eggId);
    return Text(found == table.end() ? "Jackpot- Egg-Name" : found->second);
}

RewardData JackpotEggReward::ToDictionary() const {
    RewardData data = NamedAmountData(RewardType::Jackpot, 1);
    data.insert_or_assign(RewardDataKeys::Identifier, Box(m_id));
    data.insert_or_assign("SwapAllFeathersToRainbow", Box(m_swapAllFeathersToRainbow));
    return data;
}

// Eggs do not stack, not even two with the same id; the output is cleared as in a failed search.
bool JackpotEggReward::TryFindStackable(const RewardList&, RewardPtr& stackableReward) const {
    stackableReward.reset();
    return false;
}

// Opens the egg into single rewards and registers each with the reward system under the egg's own
// source. They are claimed through that system and not by this method.
void JackpotEggReward::Consume(RewardSourceInfoPtr source, std::function<void(RewardPtr, bool)>) {
    // Stored in the field before the system is looked up, so the contents remain readable even if
    // the check below throws.
    m_jackpotRewards = m_jackpotEggController->GetJackpotRewards(m_id, m_swapAllFeathersToRainbow);
    std::shared_ptr<IRewardSystem> rewardSystem = ServiceLocator<IRewardSystem>::Service();
    if (!rewardSystem) throw Runtime::InvalidOperationException("No reward system is registered to hand out the egg.");
    for (const RewardPtr& reward : m_jackpotRewards) rewardSystem->RegisterReward(reward, source, true);
}

// ---- EnergyReward, InfiniteSagaEnergyReward, NoAdsReward ----

EnergyReward::EnergyReward(int32_t amount, std::shared_ptr<Player::Ports::ISagaEnergyController> sagaEnergy)
    : BaseReward(RewardType::SagaEnergy, amount, "", "", "SagaEnergy"), m_sagaEnergy(std::move(sagaEnergy)) {}

std::string EnergyReward::RewardName() const { return Text("SagaEnergy-Item-Name"); }
std::string EnergyReward::RewardDescription() const { return Text("SagaEnergy-Item-Desc"); }

// The category is text for the energy controller: bundles have a fixed one, other sources use the
// name of their inventory reason. A source without a matching reason ends up as Undefined, without
// a log entry.
void EnergyReward::Consume(RewardSourceInfoPtr source, std::function<void(RewardPtr, bool)>) {
    const std::string category = source->Source() == RewardSource::Bundle
                                     ? "energy_bundle_purchase"
                                     : Runtime::EnumToString(ChangeTypeFromSource(source->Source(), false));
    m_sagaEnergy->AddEnergy(Amount(), category);
}

InfiniteSagaEnergyReward::InfiniteSagaEnergyReward(int32_t amount,
                                                   std::shared_ptr<Timed::InfiniteSagaEnergyController> controller)
    : BaseReward(RewardType::InfiniteSagaEnergy, amount, "", "", "InfiniteSagaEnergy"),
      m_controller(std::move(controller)) {}

std::string InfiniteSagaEnergyReward::RewardName() const { return Text("InfiniteSagaEnergy-Item-Name"); }
std::string InfiniteSagaEnergyReward::RewardDescription() const { return Text("InfiniteSagaEnergy-Item-Desc"); }

// Needs a source, whose enum name is passed on as the origin.
void InfiniteSagaEnergyReward::Consume(RewardSourceInfoPtr source, std::function<void(RewardPtr, bool)>) {
    m_controller->Activate(Runtime::EnumToString(source->Source()), RewardName(), Amount());
}

NoAdsReward::NoAdsReward(int32_t amount)
    : BaseReward(RewardType::NoAds, amount, "TODO: add localization", "TODO: add localization", "NoAds") {}

}  // namespace Brask::Tezra::Rewards::Classes
