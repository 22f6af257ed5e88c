/*
 * Turns a reward type, a raw amount and a loosely typed data map into a concrete reward object.
 * Each Create override reads the keys it needs, checks where necessary whether the player can use
 * this kind right now, and then builds the reward with its injected services or hands over a
 * substitute. Substitutes take two routes: currency and spell rewards go straight to a feather
 * factory, while extra cards, event currency and bird keys go back through the root factory with
 * another reward type. Gates, spells, collections and events are read at each call, so equal input
 * can give different rewards at different times. The event currency and bird key fallbacks can
 * yield null, which callers must expect.
 */
#include "rewards/factories/InnerRewardFactories.h"

#include "commons/system/ServiceLocator.h"
#include "player/config/GachaDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/FeatureUnlock.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "rewards/factory/RewardFactory.h"
#include "rewards/ports/costumes/DuplicateCostumeCoins.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/flock/config/GuestBirdConfiguration.h"
#include "ui/ports/flock/CardNames.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberParsing.h"

namespace Brask::Tezra::Rewards::Factories {

namespace {

// Replaces the original amount instead of scaling it: seven tickets of a locked feature become 50
// feathers, not 350. It is handed on as a raw amount together with the multiplier provider.
constexpr int32_t kFallbackFeatherAmount = 50;
constexpr const char* kFallbackSpell = "MagicDuck";

// Shared last resort of the currency and spell factories. The feather factory gets a fresh data
// map, so entries of the original reward such as "Identifier" or "ExcludeEvents" do not reach it;
// the source does.
RewardPtr FallbackFeathers(UI::IInnerRewardFactory& featherFactory, RewardSource source,
                           IRewardMultiplierProvider& multipliers, IRewardFactory& root) {
    return featherFactory.Create(RewardType::Feathers, kFallbackFeatherAmount, BirdOfTheDayFeatherData(), source,
                                 multipliers, root);
}

// The value as a single-precision number: a boxed int, float or double, or
// text in the invariant culture.
float ToSingle(const Object& value) {
    // The boxed type decides the branch, so each kind is probed in turn. An int beyond 16,777,216
    // and most doubles are rounded to the nearest float.
    if (auto i = value.As<int32_t>()) return static_cast<float>(*i);
    if (auto f = value.As<float>()) return *f;
    if (auto d = value.As<double>()) return static_cast<float>(*d);
    // The invariant culture fixes the dot as decimal separator, so "1.5" reads the same on a
    // device whose own language writes a comma.
    if (auto t = value.As<std::string>()) return Runtime::ParseFloat(*t, Runtime::CultureInfo::InvariantCulture());
    // Has to throw, because no return value follows it.
    ThrowInvalidCast(value, typeid(float));
}

// The text of an optional entry, `fallback` when absent.
std::string OptionalText(const RewardData& data, const std::string& key, const std::string& fallback) {
    auto found = data.find(key);
    // The fallback stands in for a missing key only; an entry that is present goes through
    // ValueText whatever it holds.
    return found == data.end() ? fallback : ValueText(found->second);
}

}  // namespace

int32_t MultipliedAmount(int32_t amount, RewardType type, IRewardMultiplierProvider& multipliers) {
    // The product is taken on unsigned values because signed overflow is undefined in C++, while
    // unsigned arithmetic wraps. 2,000,000,000 times 3 gives 6,000,000,000, which wraps to
    // 1,705,032,704. Negative amounts still come out right: -2 times 3 is -6.
    return static_cast<int32_t>(static_cast<uint32_t>(amount) * static_cast<uint32_t>(multipliers.GetMultiplier(type)));
}

bool ReadFlag(const RewardData& data, const std::string& key) {
    auto found = data.find(key);
    // The end check must come first, since the iterator of a missing key may not be dereferenced.
    return found != data.end() && Unbox<bool>(found->second);
}

RewardData BirdOfTheDayFeatherData() {
    RewardData data;
    data.insert_or_assign("FeatherProviderMode", Box("BirdOfTheDay"));
    return data;
}

bool IsFixedAmountSource(RewardSource source) {
    return source == RewardSource::ArenaShop || source == RewardSource::SeasonPass ||
           source == RewardSource::CostumeChest || source == RewardSource::SeasonPassEndChest;
}

bool IsFromMutableRewardSource(const RewardData& data, RewardSource source) {
    // The data is read before the source is looked at, so a malformed exclusion entry surfaces
    // even for a fixed-amount source. Both conditions must hold: a season pass reward gives false
    // whatever its data says.
    return !ExcludeEventConfigurationRewardProvider::GetExcludeEventConfiguration(data).ExcludeMutableAmount &&
           !IsFixedAmountSource(source);
}

RainbowFeatherRewardFactory::RainbowFeatherRewardFactory(
    std::shared_ptr<Events::IEventController> eventController,
    std::shared_ptr<Player::IRewardPlayerController> playerController, std::shared_ptr<Classes::IRewardTuning> tuning)
    : m_eventController(std::move(eventController)),
      m_playerController(std::move(playerController)),
      m_tuning(std::move(tuning)) {}

RewardPtr RainbowFeatherRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data,
                                              RewardSource rewardSource, IRewardMultiplierProvider& multipliers,
                                              IRewardFactory&) {
    // The provider's multiplier is applied to fixed-amount sources as well. The closing flag does
    // not alter the amount here; it is passed on for the reward to act on.
    return std::make_shared<Classes::RainbowFeatherReward>(MultipliedAmount(amount, rewardType, multipliers),
                                                           m_playerController, m_eventController, m_tuning,
                                                           IsFromMutableRewardSource(data, rewardSource));
}

BlackPearlRewardFactory::BlackPearlRewardFactory(
    std::shared_ptr<Events::IEventController> eventController,
    std::shared_ptr<Player::IRewardPlayerController> playerController,
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storageController,
    std::shared_ptr<Classes::IRewardTuning> tuning)
    : m_eventController(std::move(eventController)),
      m_playerController(std::move(playerController)),
      m_storageController(std::move(storageController)),
      m_tuning(std::move(tuning)) {}

RewardPtr BlackPearlRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data,
                                          RewardSource rewardSource, IRewardMultiplierProvider& multipliers,
                                          IRewardFactory&) {
    // Takes the event controller before the player controller, the reverse of the rainbow feather
    // reward above.
    return std::make_shared<Classes::BlackPearlReward>(MultipliedAmount(amount, rewardType, multipliers),
                                                       m_eventController, m_playerController, m_storageController,
                                                       m_tuning, IsFromMutableRewardSource(data, rewardSource));
}

CurrencyRewardFactory::CurrencyRewardFactory(
    std::shared_ptr<Player::IRewardPlayerController> playerController,
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storageController,
    std::shared_ptr<Saga::IFeatureGateLocator> featureGates,
    std::shared_ptr<UI::IInnerRewardFactory> featherRewardFactory)
    : m_playerController(std::move(playerController)),
      m_storageController(std::move(storageController)),
      m_featureGates(std::move(featureGates)),
      m_featherRewardFactory(std::move(featherRewardFactory)) {}

// An explicit list: a source added to the enum counts as no purchase until it gets a case here.
bool CurrencyRewardFactory::IsPurchase(RewardSource source) {
    switch (source) {
        case RewardSource::Bundle:
        case RewardSource::FeatureOffer:
        case RewardSource::ClanChest:
        case RewardSource::OfferSet:
        case RewardSource::OfferSetBonus:
        case RewardSource::DailyShopReward:
        case RewardSource::ChainOffer:
            return true;
        default:
            return false;
    }
}

RewardPtr CurrencyRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data,
                                        RewardSource rewardSource, IRewardMultiplierProvider& multipliers,
                                        IRewardFactory& root) {
    // Stays empty for types that no feature gates, such as HardCurrency or TOFExpressTicket, and
    // those skip the gate lookup below.
    std::optional<FeatureUnlock::FeatureUnlock> feature;
    if (rewardType == RewardType::ArenaTicket) feature = FeatureUnlock::FeatureUnlock::Arena;
    if (rewardType == RewardType::TOFEntryTicket) feature = FeatureUnlock::FeatureUnlock::RezidEdUrereru;
    // The flag is read first for each type, so a value that is not a boolean raises even for gems.
    // The gate is asked only when a feature was set and replacements are not ignored; the order
    // also keeps the empty optional from being dereferenced.
    if (!ReadFlag(data, RewardDataKeys::IgnoreReplacements) && feature &&
        !m_featureGates->GetGate(*feature)->RequestAccess().IsUnlocked) {
        return FallbackFeathers(*m_featherRewardFactory, rewardSource, multipliers, root);
    }
    // One reward class serves all the currency types, so the type travels along with the amount.
    // The purchase flag is settled here from the source.
    return std::make_shared<Classes::CurrencyReward>(MultipliedAmount(amount, rewardType, multipliers), rewardType,
                                                     IsPurchase(rewardSource), m_playerController, m_storageController);
}

SpellRewardFactoryBase::SpellRewardFactoryBase(SpellCollectionSource spells,
                                               std::shared_ptr<UI::IInnerRewardFactory> featherRewardFactory)
    : m_spells(std::move(spells)), m_featherRewardFactory(std::move(featherRewardFactory)) {}

// Picks the spell for both subclasses and leaves only the construction to Build. Three outcomes:
// the requested spell is unlocked and is used; it is locked but the fallback spell is unlocked,
// which then gets the full multiplied amount; or both are locked and the spell amount is dropped
// for the fixed feathers.
RewardPtr SpellRewardFactoryBase::Create(RewardType rewardType, int32_t amount, const RewardData& data,
                                         RewardSource rewardSource, IRewardMultiplierProvider& multipliers,
                                         IRewardFactory& root) {
    std::string identifier = Unbox<std::string>(data.at(RewardDataKeys::Identifier));
    // Fetched once, so both checks below ask the same collection object.
    auto spells = m_spells();
    if (!spells->HasUnlockedSpell(identifier)) identifier = kFallbackSpell;
    // Repeats the check on whichever name is now held. For a requested spell that is unlocked it
    // simply passes again; after the swap it tests the fallback spell.
    if (!spells->HasUnlockedSpell(identifier)) {
        return FallbackFeathers(*m_featherRewardFactory, rewardSource, multipliers, root);
    }
    // The multiplier is looked up under the incoming type, so Spell and InfiniteSpell can have
    // different factors.
    return Build(MultipliedAmount(amount, rewardType, multipliers), identifier);
}

SpellRewardFactory::SpellRewardFactory(SpellCollectionSource spells,
                                       std::shared_ptr<UI::IInnerRewardFactory> featherRewardFactory,
                                       std::shared_ptr<Flock::ISpellCardProvider> cards,
                                       std::shared_ptr<Player::IRewardPlayerController> playerController,
                                       std::shared_ptr<GameStates::IEventManager> eventManager)
    : SpellRewardFactoryBase(std::move(spells), std::move(featherRewardFactory)),
      m_cards(std::move(cards)),
      m_playerController(std::move(playerController)),
      m_eventManager(std::move(eventManager)) {}

// Reached only from the base class's Create, after the identifier was found unlocked, so no check
// is repeated here.
RewardPtr SpellRewardFactory::Build(int32_t multipliedAmount, const std::string& spellIdentifier) {
    return std::make_shared<Classes::SpellReward>(multipliedAmount, spellIdentifier, m_cards, m_playerController,
                                                  m_eventManager);
}

InfiniteSpellRewardFactory::InfiniteSpellRewardFactory(
    SpellCollectionSource spells, std::shared_ptr<UI::IInnerRewardFactory> featherRewardFactory,
    std::shared_ptr<Timed::InfiniteSpellController> infiniteSpellController)
    : SpellRewardFactoryBase(std::move(spells), std::move(featherRewardFactory)),
      m_infiniteSpellController(std::move(infiniteSpellController)) {}

// Same precondition as the plain spell variant: the identifier is one the player has unlocked,
// possibly the fallback and not the one the data named.
RewardPtr InfiniteSpellRewardFactory::Build(int32_t multipliedAmount, const std::string& spellIdentifier) {
    return std::make_shared<Classes::InfiniteSpellReward>(multipliedAmount, spellIdentifier, m_infiniteSpellController);
}

RewardPtr JackpotRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource,
                                       IRewardMultiplierProvider& multipliers, IRewardFactory&) {
    // Optional: without the key no swap takes place.
    bool swap = ReadFlag(data, "SwapAllFeathersToRainbow");
    std::string eggId = OptionalText(data, RewardDataKeys::Identifier, "");
    return std::make_shared<Classes::JackpotEggReward>(MultipliedAmount(amount, rewardType, multipliers), swap,
                                                       ::ServiceLocator<JackpotEgg::IJackpotEggController>::Service(),
                                                       std::move(eggId));
}

InfiniteHeartRewardFactory::InfiniteHeartRewardFactory(
    std::shared_ptr<Progression::IInfiniteHeartController> infiniteHeartController,
    std::shared_ptr<Player::IPlayerEnergyController> energyController)
    : m_infiniteHeartController(std::move(infiniteHeartController)), m_energyController(std::move(energyController)) {}

RewardPtr InfiniteHeartRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data,
                                             RewardSource rewardSource, IRewardMultiplierProvider& multipliers,
                                             IRewardFactory&) {
    // The reward source is handed over as its enum name, not as the enum value, so renaming a
    // member changes the text the reward receives.
    return std::make_shared<Classes::InfiniteHeartReward>(
        MultipliedAmount(amount, rewardType, multipliers), m_infiniteHeartController, m_energyController,
        Runtime::EnumToString(rewardSource), OptionalText(data, RewardDataKeys::Identifier, ""));
}

RewardPtr FeatherFrenzyRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data,
                                             RewardSource, IRewardMultiplierProvider& multipliers, IRewardFactory&) {
    // A mandatory entry, kept apart from the provider's multiplier. With an amount of 30, a
    // provider factor of 2 and the text "1.5", the reward gets 60 and 1.5; the two are not
    // combined here.
    float multiplier = ToSingle(data.at("TemporaryMultiplier"));
    return std::make_shared<Classes::FeatherFrenzyEventReward>(MultipliedAmount(amount, rewardType, multipliers),
                                                               multiplier);
}

AvatarRewardFactory::AvatarRewardFactory(std::shared_ptr<Events::IEagleShopDataProvider> eagleShop,
                                         std::shared_ptr<Classes::AvatarReward::RewardDataProvider> rewardData)
    : m_eagleShop(std::move(eagleShop)), m_rewardData(std::move(rewardData)) {}

RewardPtr AvatarRewardFactory::Create(RewardType, int32_t, const RewardData& data, RewardSource,
                                      IRewardMultiplierProvider&, IRewardFactory&) {
    // The raw amount and the multipliers are ignored, since only the identifier selects the
    // avatar. Without one, the text "-1" is passed instead of raising.
    return std::make_shared<Classes::AvatarReward>(OptionalText(data, RewardDataKeys::Identifier, "-1"), m_eagleShop,
                                                   m_rewardData);
}

RewardPtr EaglePointRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData&, RewardSource,
                                          IRewardMultiplierProvider& multipliers, IRewardFactory&) {
    return std::make_shared<Classes::EaglePointReward>(MultipliedAmount(amount, rewardType, multipliers));
}

RewardPtr NoAdsRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData&, RewardSource,
                                     IRewardMultiplierProvider& multipliers, IRewardFactory&) {
    return std::make_shared<Classes::NoAdsReward>(MultipliedAmount(amount, rewardType, multipliers));
}

EnergyRewardFactory::EnergyRewardFactory(std::shared_ptr<Player::Ports::ISagaEnergyController> sagaEnergy)
    : m_sagaEnergy(std::move(sagaEnergy)) {}

RewardPtr EnergyRewardFactory::Create(RewardType, int32_t amount, const RewardData&, RewardSource,
                                      IRewardMultiplierProvider&, IRewardFactory&) {
    // Passes the raw amount: 5 stays 5 whatever factor the provider would give.
    return std::make_shared<Classes::EnergyReward>(amount, m_sagaEnergy);
}

InfiniteSagaEnergyRewardFactory::InfiniteSagaEnergyRewardFactory(
    std::shared_ptr<Timed::InfiniteSagaEnergyController> controller)
    : m_controller(std::move(controller)) {}

RewardPtr InfiniteSagaEnergyRewardFactory::Create(RewardType, int32_t amount, const RewardData&, RewardSource,
                                                  IRewardMultiplierProvider&, IRewardFactory&) {
    return std::make_shared<Classes::InfiniteSagaEnergyReward>(amount, m_controller);
}

std::pair<std::vector<int32_t>, int32_t> ReadGachaTable(Player::IGameDataProvider& gameData, const std::string& name) {
    auto gacha = gameData.GachaData();
    // The name must be a key of both tables; missing from either, the lookup throws. The costs are
    // copied into the returned pair, so a caller may move them onwards without touching the shared
    // master data.
    return {gacha->GachaCardRepickCosts.at(name), gacha->NumberOfCards.at(name)};
}

BaseGachaRewardFactory::BaseGachaRewardFactory(std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                                               std::shared_ptr<Screens::IGachaController> gachaController,
                                               Screens::GachaType gachaType)
    : m_gameDataProvider(std::move(gameDataProvider)),
      m_gachaController(std::move(gachaController)),
      m_gachaType(gachaType) {}

// Two Create overloads work together: this public one looks up the table and multiplies the
// amount, then calls the four-parameter one that a subclass supplies to construct its reward.
RewardPtr BaseGachaRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData&, RewardSource,
                                         IRewardMultiplierProvider& multipliers, IRewardFactory&) {
    // The table key is the name of the gacha type, not of the reward type: the legendary chest is
    // set up with GachaType::Epic and so reads the row named after that member. Renaming a
    // GachaType member would break the match with the master data.
    auto [repickCosts, numberOfCards] = ReadGachaTable(*m_gameDataProvider, Runtime::EnumToString(m_gachaType));
    return Create(MultipliedAmount(amount, rewardType, multipliers), std::move(repickCosts), m_gachaController,
                  numberOfCards);
}

FeatherBonusGachaRewardFactory::FeatherBonusGachaRewardFactory(
    std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
    std::shared_ptr<Screens::IGachaController> gachaController)
    : m_gameDataProvider(std::move(gameDataProvider)), m_gachaController(std::move(gachaController)) {}

RewardPtr FeatherBonusGachaRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data,
                                                 RewardSource, IRewardMultiplierProvider& multipliers,
                                                 IRewardFactory&) {
    // Mandatory, and read before the table, so a missing card raises first.
    std::string cardIdentifier = ValueText(data.at(RewardDataKeys::Identifier));
    // A fixed row name: this factory holds no gacha type to derive it from.
    auto [repickCosts, numberOfCards] = ReadGachaTable(*m_gameDataProvider, "Custom");
    return std::make_shared<Gacha::FeatherBonusGachaReward>(std::move(cardIdentifier),
                                                            MultipliedAmount(amount, rewardType, multipliers),
                                                            std::move(repickCosts), m_gachaController, numberOfCards);
}

namespace {

size_t CountOf(const BirdCollectionSource& source) {
    // An unset std::function would throw when called, so it is tested first and treated like a
    // null collection. A player without a collection therefore counts as owning nothing.
    auto collection = source ? source() : nullptr;
    return collection ? collection->CardSpecifications().size() : 0;
}

bool HoldsTemplate(const BirdCollectionSource& source, const std::string& templateName) {
    auto collection = source ? source() : nullptr;
    if (!collection) return false;
    for (const auto& card : collection->CardSpecifications()) {
        // Null entries are skipped, and the name must match the template name exactly.
        if (card && card->CardTemplateName() == templateName) return true;
    }
    return false;
}

std::shared_ptr<const Configuration::TweakDataConfiguration> TweakOf(Player::IGameDataProvider& gameData) {
    auto tweak = gameData.TweakData();
    // A default-constructed configuration stands in for absent tweak data, so callers can read the
    // fallback type and amount without a null check.
    return tweak ? tweak : std::make_shared<Configuration::TweakDataConfiguration>();
}

// What the root factory's TryCreateReward gives; null when the type text names
// no reward type.
RewardPtr TryCreate(IRewardFactory& root, const std::string& type, int32_t amount, RewardSource source,
                    const RewardData& data) {
    RewardPtr reward;
    // The out parameter is used only on success; anything left in it after a failed attempt is
    // dropped.
    return root.TryCreateReward(type, amount, source, &data, reward) ? reward : nullptr;
}

}  // namespace

RewardPtr DuplicateCostumeCoinsFactory::Create(RewardType, int32_t amount, const RewardData& data, RewardSource,
                                               IRewardMultiplierProvider&, IRewardFactory&) {
    // Stays empty when the entry is missing, null or something other than a dictionary; none of
    // these raises here.
    std::optional<Brask::Tezra::Costumes::CostumePartId> part;
    auto partEntry = data.find(RewardDataKeys::CostumePartId);
    if (partEntry != data.end() && partEntry->second) {
        if (auto dictionary = partEntry->second.As<RewardData>())
            part = Flock::CostumePartIdDictionary::FromDictionary(*dictionary);
    }
    std::optional<GameServer::Common::Models::Costumes::CostumeEvolutionTier> tier;
    auto evolution = data.find("Evolution");
    if (evolution != data.end()) {
        // Stricter than the part above: once the entry is present its text goes to EnumParse, with
        // no branch that would leave the tier empty for an unknown name.
        tier = Runtime::EnumParse<GameServer::Common::Models::Costumes::CostumeEvolutionTier>(
            ValueText(evolution->second));
    }
    // The raw amount is used, with no multiplier. The display text is looked up now, in the
    // language active while the reward is being built.
    return std::make_shared<Costumes::DuplicateCostumeCoins>(
        RewardType::DuplicateCostumeCoins, amount,
        Frameworks::Localization::LocalizationStore::Get("SeasonalGacha-Store-DuplicateCurrency", true),
        "DuplicateCostumeCoins", std::move(part), tier);
}

RewardPtr EagleCoinRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data,
                                         RewardSource rewardSource, IRewardMultiplierProvider& multipliers,
                                         IRewardFactory&) {
    // An optional lets the reward class tell a missing multiplier from one of 1. It is not applied
    // here: amount 10, provider factor 2 and "CoinRushMultiplier" 3 are passed on as 20 and 3.
    std::optional<int32_t> coinRushMultiplier;
    auto found = data.find("CoinRushMultiplier");
    if (found != data.end()) coinRushMultiplier = Unbox<int32_t>(found->second);
    return m_rewardClass->Create(MultipliedAmount(amount, rewardType, multipliers), coinRushMultiplier, rewardSource);
}

// Gives one id per comma-separated part, in order, so positions are kept and the result holds at
// least one element. With two valid ids and nothing between two commas, three entries come back
// and the middle one is the all-zero id.
std::vector<Runtime::Guid> FoodRewardFactory::ParseClaimIds(const RewardData& data) {
    const std::string text = OptionalText(data, RewardDataKeys::ClaimIds, "");
    std::vector<Runtime::Guid> claimIds;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        Runtime::Guid id;
        // For the last part comma is npos, so the count is huge and substr cuts it at the end of
        // the text. After a trailing comma start equals the length, which substr still accepts,
        // and the part is empty.
        if (!Runtime::Guid::TryParse(std::string_view(text).substr(start, comma - start), id))
            id = Runtime::Guid::Empty();
        claimIds.push_back(id);
        // Tested after the push, so the last part, which has no comma behind it, is kept too.
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return claimIds;
}

RewardPtr FoodRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource,
                                    IRewardMultiplierProvider& multipliers, IRewardFactory&) {
    // The number of claim ids is not compared with the amount. Adapter order differs from this
    // class's constructor: hatchling comes before localization.
    return std::make_shared<Screens::FoodReward>(MultipliedAmount(amount, rewardType, multipliers), ParseClaimIds(data),
                                                 m_hatchlingAdapter, m_localizationAdapter, m_foodController,
                                                 m_eventManagerAdapter);
}

RewardPtr ExtraCardRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data,
                                         RewardSource rewardSource, IRewardMultiplierProvider& multipliers,
                                         IRewardFactory& root) {
    // Not to be confused with rewardSource: this one says which kind of extra card is meant, the
    // other where the reward came from.
    Competitive::ExtraCardSource source{};
    auto found = data.find("Source");
    // A missing entry and one that is not text both end as null here, and so in the exception
    // below.
    auto text = found == data.end() ? nullptr : found->second.As<std::string>();
    // A number outside the members ("7") names no source either.
    if (!text || !Runtime::EnumTryParse(*text, source) || !Runtime::EnumIsDefined(source)) {
        throw Runtime::InvalidOperationException("Extra card reward requires a source");
    }
    // Comes before the availability check, so a replaceable source turns into the rule-breaking
    // card even when its own card is unavailable. The replacement is always one card, whatever
    // amount was asked for, and keeps the original data.
    if (m_controller->IsReplaceableForDcGrxRuleBreakingEvent(source)) {
        return root.CreateReward(RewardType::RuleBreakingExtraCard, 1, rewardSource, &data);
    }
    if (!m_controller->IsAqbExtraCardRewardAvailable(source, data)) {
        // The controller's replacement is passed with the source alone; neither the original
        // amount nor the data goes along.
        return root.CreateReward(m_controller->GetAqbExtraCardRewardReplacement(source), rewardSource);
    }
    // The only path of this method that applies the multiplier.
    return m_rewardClasses->CreateExtraCardReward(source, MultipliedAmount(amount, rewardType, multipliers),
                                                  m_controller->GetExtraCardIdentity(source, data), m_controller);
}

RewardPtr EventCurrencyRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData&,
                                             RewardSource rewardSource, IRewardMultiplierProvider& multipliers,
                                             IRewardFactory& root) {
    using GameServer::Common::Models::Events::CurrencyEventConfiguration;
    auto running = m_eventController->GetRunningEventsNotInGracePeriod<CurrencyEventConfiguration>();
    // The empty check also guards front() below. With several currency events running, the first
    // in the list is used and the others are ignored.
    if (!running.empty() && m_configurationProvider->GetConfiguration().AllowCurrencyEvent) {
        // Refers to an object reached through the running list, so that list has to outlive each
        // use of it.
        const Events::LiveEvent& event = *running.front();
        std::shared_ptr<CurrencyEventConfiguration> configuration;
        event.TryGetConfiguration(event, configuration);
        return std::make_shared<Classes::EventCurrencyReward>(
            MultipliedAmount(amount, rewardType, multipliers), event.Id(), std::move(configuration),
            m_components->AssetProvider(), m_eventManager, m_components->GetCurrencyEventData(event),
            m_components->CreateAnalytics());
    }
    auto tweak = TweakOf(*m_gameDataProvider);
    RewardType conversion{};
    // Text that names no reward type ends in null instead of an exception.
    if (!Runtime::EnumTryParse(tweak->EventCurrencyConversionRewardType, conversion)) return nullptr;
    // Works on the raw amount, without the provider's multiplier. The cast drops the fraction: 25
    // units at a fallback multiplier of 0.5 give 12.5 and so 12.
    const auto converted = static_cast<int32_t>(static_cast<float>(amount) * tweak->EventCurrencyFallbackMultiplier);
    // The data is passed as null, so entries of the original reward do not influence the
    // conversion.
    return root.CreateRewardIgnoringEventCurrencyReplacements(conversion, converted, rewardSource, nullptr);
}

RewardPtr RegularBirdKeyRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data,
                                              RewardSource rewardSource, IRewardMultiplierProvider& multipliers,
                                              IRewardFactory& root) {
    using GameServer::Common::Models::Costumes::BirdType;
    // Compares counts only, not which birds they are. With 10 core birds in the repository, 9
    // owned still gives a key and 10 owned gives the fallback; a missing collection counts as 0.
    if (CountOf(m_coreBirds) < m_birdIds->Get(BirdType::Core).size()) {
        return std::make_shared<Screens::BirdKeyReward>(MultipliedAmount(amount, rewardType, multipliers), rewardSource,
                                                        m_playerController, m_localizationAdapter, m_debugLogger,
                                                        m_gameDataProvider);
    }
    auto tweak = TweakOf(*m_gameDataProvider);
    // The fallback amount is per key: 3 keys at a fallback amount of 20 become 60, wrapping on
    // overflow like the multiplied amounts. The provider's multiplier is not applied here, and the
    // original data is passed along.
    return TryCreate(
        root, tweak->BirdKeyRewardFallbackType,
        static_cast<int32_t>(static_cast<uint32_t>(amount) * static_cast<uint32_t>(tweak->BirdKeyRewardFallbackAmount)),
        rewardSource, data);
}

RewardPtr ExtraBirdKeyRewardFactory::Create(RewardType, int32_t amount, const RewardData& data,
                                            RewardSource rewardSource, IRewardMultiplierProvider&,
                                            IRewardFactory& root) {
    using GameServer::Common::Models::Costumes::BirdType;
    // Signed 64-bit counts keep the subtraction below meaningful: with no guest birds at all,
    // total - 1 is -1, where an unsigned size would wrap to a huge number.
    const auto owned = static_cast<int64_t>(CountOf(m_guestBirds));
    const auto total = static_cast<int64_t>(m_birdIds->Get(BirdType::Guest).size());
    std::string identifier;
    auto found = data.find(RewardDataKeys::Identifier);
    if (found != data.end()) {
        // An identifier that is not text is treated like an absent one, meaning a key for any
        // bird.
        if (auto text = found->second.As<std::string>()) identifier = *text;
    }
    // With 12 guest birds and 11 owned, a key without identifier is replaced, and so is one for an
    // owned bird, but a key naming the missing bird is still given. With 10 owned the key is given
    // even if it names an owned bird.
    const bool nearlyComplete = owned >= total - 1 && (identifier.empty() || HoldsTemplate(m_guestBirds, identifier));
    // Core bird names are accepted as well as guest ones; only a name that is neither leads to the
    // fallback.
    const bool namesABird =
        identifier.empty() || Flock::CardNames::IsCoreBird(identifier) || Flock::CardNames::IsGuestBird(identifier);
    if (!nearlyComplete && namesABird) {
        // Takes the raw amount, as the multipliers are unused throughout this method.
        return std::make_shared<Screens::ExtraBirdKeyReward>(amount, identifier, m_playerController,
                                                             m_localizationAdapter, m_debugLogger);
    }
    auto configuration = m_gameDataProvider->GuestBirdConfiguration();
    // Works on a copy, with default values standing in when no configuration is loaded.
    Flock::GuestBirdConfiguration guestBirds = configuration ? *configuration : Flock::GuestBirdConfiguration();
    // Scales per key as the regular bird key fallback does, and gives null when the configured
    // text names no reward type.
    return TryCreate(root, guestBirds.GuestBirdKeyFallbackRewardType,
                     static_cast<int32_t>(static_cast<uint32_t>(amount) *
                                          static_cast<uint32_t>(guestBirds.GuestBirdKeyFallbackAmount)),
                     rewardSource, data);
}

}  // namespace Brask::Tezra::Rewards::Factories
