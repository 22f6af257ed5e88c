/*
 * Turns server reward records into reward data and live rewards, reads costume and tier details
 * out of rewards, and picks localised display names. The ToNewReward overloads share one path:
 * type, quantity and texts go through ToRewardData to the configuration converter, and the result
 * goes to RewardExtensionsCreate, which has the registered factory build the reward. ToRewardModel
 * works the other way, from reward data back to a server record. Nothing is stored between calls,
 * but the reward factory and the costume controller must be registered in the service locator
 * before a call that needs them.
 */
#include "rewards/core/RewardExtensions.h"

#include <cctype>

#include "commons/system/ServiceLocator.h"
#include "engine/ui/widgets/Localization.h"
#include "rewards/conversion/RewardConfigurationConverter.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "server/model/clans/ClanChestProduct.h"
#include "server/model/clans/events/ClanEvent.h"
#include "server/model/tournaments/ScoreTournamentShopItem.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards {

using RewardModels::RewardSource;
using RewardModels::RewardType;
using Tier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

// A type that is not listed here counts as no chest, so a new chest type has to be added to the
// cases.
bool RewardExtensions::IsGachaReward(const IReward& reward) {
    switch (reward.RewardType()) {
        case RewardType::PremiumGacha:
        case RewardType::LegendaryGacha:
        case RewardType::FreeGacha:
        case RewardType::BlackBox:
            return true;
        default:
            return false;
    }
}

Brask::Tezra::Costumes::CostumePartId RewardExtensions::ToCostumePartId(const RewardModels::Reward& reward) {
    // The size is checked first because operator[] on a vector does no bounds check. One text is
    // too few and throws; texts after the second are ignored.
    if (reward.RewardData.size() < 2) throw Runtime::ArgumentOutOfRangeException("index");
    return Brask::Tezra::Costumes::CostumePartId(reward.RewardData[0], reward.RewardData[1]);
}

Brask::Tezra::Costumes::CostumePartId CostumeRewardExtensions::GetCostumePartId(const IReward& reward) {
    // The object's interface decides, not its RewardType(): a reward that reports Costume without
    // implementing ICostumeReward still throws.
    const auto* costume = dynamic_cast<const ICostumeReward*>(&reward);
    if (!costume)
        throw Runtime::ArgumentException("Argument reward on GetCostumePartId must be of type ICostumeReward");
    return costume->CostumePartId();
}

Tier CostumeEvolutionRewardExtensions::GetEvolutionTier(const IReward& reward) {
    const auto* evolution = dynamic_cast<const ICostumeEvolutionReward*>(&reward);
    if (!evolution)
        throw Runtime::ArgumentException("Must be costume evolution reward but was " +
                                         Runtime::EnumToString(reward.RewardType()));
    return evolution->TargetEvolutionTier();
}

// The tier is written on both returning paths, but keeps the caller's value when the text matches
// no name and the call throws.
bool CostumeEvolutionRewardExtensions::TryGetEvolution(const RewardData& data, Tier& tier) {
    const auto found = data.find("Evolution");
    if (found == data.end()) {
        tier = Tier::Basic;
        return false;
    }
    const std::string text = ValueText(found->second);
    // Each candidate's name is compared with the whole text, case included, so a tier name in
    // different case or with a stray space ends in the exception below.
    for (Tier candidate : Runtime::EnumValues<Tier>()) {
        if (Runtime::EnumToString(candidate) == text) {
            tier = candidate;
            return true;
        }
    }
    throw Runtime::ArgumentException("Requested value '" + text + "' was not found.");
}

namespace {

using RewardExtensionsLocalization = Engine::Widgets::Localization;

RewardPtr RewardExtensionsCreate(std::optional<RewardData> data, RewardSource source) {
    // Missing data are handled before the locator is asked, so a record that did not convert gives
    // null even while no factory is registered.
    if (!data) return nullptr;
    std::shared_ptr<IRewardFactory> factory = ServiceLocator<IRewardFactory>::Service();
    if (!factory) throw Runtime::InvalidOperationException("No reward factory is registered to build the reward.");
    return factory->CreateReward(*data, source);
}

// Null stands for an absent key. The pointer refers into `data` itself, so it must not outlive
// that map or the entry.
const Object* RewardExtensionsFind(const RewardData& data, const char* key) {
    const auto found = data.find(key);
    return found == data.end() ? nullptr : &found->second;
}

// The cast is needed because isxdigit is undefined for negative values, which a plain char can
// hold for bytes outside ASCII.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The hex digits and dashes of a GUID's text form from `at`.
bool GuidAt(const std::string& text, size_t at) {
    // The groups add up to 32 digits; with the four dashes between them, a match needs 36
    // characters from `at`.
    static constexpr size_t groups[] = {8, 4, 4, 4, 12};
    size_t position = at;
    for (size_t group = 0; group < 5; ++group) {
        // Groups after the first need a dash ahead of them. With `at` 0 the dashes are expected at
        // positions 8, 13, 18 and 23, and the last digit at 35.
        if (group > 0) {
            if (position >= text.size() || text[position] != '-') return false;
            ++position;
        }
        for (size_t digit = 0; digit < groups[group]; ++digit, ++position)
            if (position >= text.size() || !IsHex(text[position])) return false;
    }
    // Whatever follows the last digit is not looked at, so the pattern may be part of a longer
    // text.
    return true;
}

// Only an amount of exactly 1 takes the first key; 0 and negative amounts take the second, as
// larger ones do.
std::string ByAmount(const IReward& reward, const char* one, const char* many) {
    return RewardExtensionsLocalization::Get(reward.Amount() == 1 ? one : many);
}

// A reward without the identifier interface does not throw here. Its identifier stays empty,
// matches no branch and gives an empty name, just as an unlisted spell does.
std::string SpellName(const IReward& reward) {
    const auto* identified = dynamic_cast<const IRewardWithIdentifier*>(&reward);
    const std::string spell = identified ? identified->Identifier() : std::string();
    if (spell == "Blizzard") return ByAmount(reward, "Spell-Blizzard-Name", "Multiple-Spell-Blizzard-Name");
    if (spell == "Chili") return ByAmount(reward, "Spell-Chili-Name", "Multiple-Spell-Chili-Name");
    if (spell == "MagicDuck") return ByAmount(reward, "Spell-MagicDuck-Name", "Multiple-Spell-MagicDuck-Name");
    // The key cannot be formed from the identifier by a fixed pattern: this spell's keys say
    // "Aquilor", not "AquilorCaller".
    if (spell == "AquilorCaller") return ByAmount(reward, "Spell-Aquilor-Name", "Multiple-Spell-Aquilor-Name");
    if (spell == "PigInflater") return ByAmount(reward, "Spell-PigInflater-Name", "Multiple-Spell-PigInflater-Name");
    return {};
}

// The rarity is localised first, and that text, not its key, is put into the localised chest
// pattern.
std::string RewardExtensionsChestName(const char* rarityKey) {
    return RewardExtensionsLocalization::Format("Gacha-Name-Convention-Chest-Dynamic",
                                                RewardExtensionsLocalization::Get(rarityKey));
}

}  // namespace

std::optional<RewardData> RewardExtensions::ToRewardData(const RewardModels::Reward& rewardModel,
                                                         const Events::ExcludeEventConfiguration& exclude) {
    return ToRewardData(rewardModel.Type, rewardModel.Quantity, rewardModel.RewardData, exclude);
}

std::optional<RewardData> RewardExtensions::ToRewardData(RewardType type, int32_t quantity,
                                                         const std::vector<std::string>& rawRewardData,
                                                         const Events::ExcludeEventConfiguration& exclude) {
    // An empty result is passed on as it is: RewardExtensionsCreate turns it into a null reward,
    // and ToRewardDataConfiguration leaves the record out.
    return RewardConfigurationConverterFactory::Create()->Convert(type, quantity, rawRewardData, exclude);
}

RewardPtr RewardExtensions::ToNewReward(const RewardModels::Reward& rewardModel, RewardSource source) {
    return RewardExtensionsCreate(ToRewardData(rewardModel, {}), source);
}

RewardPtr RewardExtensions::ToNewReward(
    const GameServer::Common::Models::Tournaments::SeasonShop::ScoreTournamentShopItem& shopItem, RewardSource source) {
    return RewardExtensionsCreate(ToRewardData(shopItem.Type, shopItem.Quantity, shopItem.RewardData, {}), source);
}

RewardPtr RewardExtensions::ToNewReward(RewardType type, int32_t quantity,
                                        const std::vector<std::string>& rawRewardData,
                                        const Events::ExcludeEventConfiguration& exclude, RewardSource source) {
    return RewardExtensionsCreate(ToRewardData(type, quantity, rawRewardData, exclude), source);
}

RewardPtr RewardExtensions::ToNewReward(
    const GameServer::Common::Models::SeasonShop::UnclaimedRewardItem& unclaimedItem, RewardSource source) {
    // The other overloads that take a server record pass a default configuration. Here one flag is
    // set and the remaining settings keep their defaults.
    Events::ExcludeEventConfiguration exclude;
    exclude.ExcludeFeatherSwap = true;
    return RewardExtensionsCreate(
        ToRewardData(unclaimedItem.Type, unclaimedItem.Quantity, unclaimedItem.RewardData, exclude), source);
}

RewardPtr RewardExtensions::ToNewReward(const GameServer::Common::Models::Clans::ClanChestRewardItem& rewardItem,
                                        RewardSource source) {
    return RewardExtensionsCreate(ToRewardData(rewardItem.Type, rewardItem.Quantity, rewardItem.Data, {}), source);
}

RewardPtr RewardExtensions::ToNewReward(const GameServer::Common::Models::Clans::PlacementRewardSettings& settings,
                                        int32_t overrideAmount, RewardSource source) {
    return RewardExtensionsCreate(ToRewardData(settings.RewardType, overrideAmount, settings.RewardData, {}), source);
}

RewardModels::Reward RewardExtensions::ToRewardModel(const RewardData& rewardData) {
    RewardModels::Reward model;
    // The amount is checked before the type is looked at, so costume data lacking both the amount
    // and the part report the missing "Amount".
    const Object* amount = RewardExtensionsFind(rewardData, RewardDataKeys::Amount);
    if (amount == nullptr) throw Runtime::KeyNotFoundException("The reward data has no \"Amount\".");
    model.Quantity = Unbox<int32_t>(*amount);
    if (const Object* type = RewardExtensionsFind(rewardData, RewardDataKeys::RewardType)) {
        // Parsing goes into a local, so a failed parse cannot disturb the record's default type.
        // That default then picks the branch below, as it does when the type key is absent.
        RewardType parsed = model.Type;
        if (Runtime::EnumTryParse(ValueText(*type), parsed)) model.Type = parsed;
    }
    switch (model.Type) {
        case RewardType::Costume:
        case RewardType::CostumeEvolution: {
            const Object* part = RewardExtensionsFind(rewardData, RewardDataKeys::CostumePartId);
            if (part == nullptr)
                throw Runtime::KeyNotFoundException("The costume reward data has no \"CostumePartId\".");
            // The part is a nested RewardData stored as one value, so its two ids are looked up in
            // it and not in the outer data.
            const auto partData = Unbox<RewardData>(*part);
            // The order of the keys matters, because ToCostumePartId reads the set id at index 0
            // and the bird id at index 1. A part with "SetId" text "12" and "BirdId" text "3"
            // gives the texts "12", "3".
            for (const char* key : {"SetId", "BirdId"}) {
                const Object* value = RewardExtensionsFind(partData, key);
                if (value == nullptr)
                    throw Runtime::KeyNotFoundException(std::string("The costume part has no \"") + key + "\".");
                model.RewardData.push_back(ValueText(*value));
            }
            break;
        }
        // Here and in the default branch an absent value just adds no text, whereas the costume
        // branch throws.
        case RewardType::FeatherFrenzyEvent:
            if (const Object* multiplier = RewardExtensionsFind(rewardData, "TemporaryMultiplier"))
                model.RewardData.push_back(ValueText(*multiplier));
            break;
        default:
            if (const Object* identifier = RewardExtensionsFind(rewardData, RewardDataKeys::Identifier))
                model.RewardData.push_back(ValueText(*identifier));
            break;
    }
    return model;
}

RewardDataConfiguration RewardExtensions::ToRewardDataConfiguration(
    const std::vector<RewardModels::Reward>& rewardModels,
    const std::unordered_map<std::string, RewardModels::Reward>& replacements) {
    RewardDataConfiguration configuration;
    // A record that does not convert leaves no gap, so positions in the result may differ from
    // those in the input. If the second of three models fails, the third one's data end up at
    // index 1.
    for (const RewardModels::Reward& model : rewardModels)
        if (std::optional<RewardData> data = ToRewardData(model, {}))
            configuration.RewardData.push_back(std::move(*data));
    // Keys are carried over unchanged. A replacement that does not convert leaves its key out, so
    // a lookup finds nothing rather than empty data.
    for (const auto& [key, model] : replacements)
        if (std::optional<RewardData> data = ToRewardData(model, {}))
            configuration.RewardReplacementData.insert_or_assign(key, std::move(*data));
    return configuration;
}

bool RewardExtensions::IsGuid(const std::string& text) {
    // Every start position is tried, so a GUID after a prefix is found: with "x" before it,
    // position 0 fails on the first digit and position 1 matches. GuidAt checks the bounds itself,
    // so starts near the end simply fail.
    for (size_t at = 0; at < text.size(); ++at)
        if (GuidAt(text, at)) return true;
    return false;
}

std::string RewardExtensions::GetRewardName(const IReward& reward) {
    // Callers have to allow for an empty result: BlackBox counts as a chest in IsGachaReward but
    // has no case here, and neither has CostumeEvolution.
    switch (reward.RewardType()) {
        case RewardType::HardCurrency:
            return RewardExtensionsLocalization::Get("HardCurrency");
        case RewardType::Feathers:
            return RewardExtensionsLocalization::Get("Tokens-Gained-Popup-Title");
        case RewardType::ArenaTicket:
            return RewardExtensionsLocalization::Get("Arena-Tickets-Title");
        case RewardType::BlackPearl:
            return RewardExtensionsLocalization::Get("Secondary-Currency-Name");
        case RewardType::Costume: {
            auto costumes = ServiceLocator<Costumes::ICostumeController>::Service();
            // The controller is checked before the costume is read. After that, GetCostumePartId
            // still throws for a reward that reports Costume without implementing ICostumeReward.
            if (!costumes) throw Runtime::InvalidOperationException("No costume controller names the hat reward.");
            return costumes->GetLocalizedSetName(CostumeRewardExtensions::GetCostumePartId(reward).SetId, false);
        }
        case RewardType::Spell:
            return SpellName(reward);
        case RewardType::PremiumGacha:
            return RewardExtensionsChestName("Rarity-Info-Rare");
        case RewardType::LegendaryGacha:
            return RewardExtensionsChestName("Rarity-Info-Legendary");
        case RewardType::FreeGacha:
            return RewardExtensionsChestName("Rarity-Info-Common");
        case RewardType::EaglePoint:
            return ByAmount(reward, "Daily-Score-Challenge-Vaunty-Zevad-Point",
                            "Daily-Score-Challenge-Vaunty-Zevad-Points");
        case RewardType::EagleCoin:
            return ByAmount(reward, "Daily-Score-Challenge-Vaunty-Zevad-Coin",
                            "Daily-Score-Challenge-Vaunty-Zevad-Coins");
        case RewardType::Avatar:
            return RewardExtensionsLocalization::Get("Unique-Avatar-Generic");
        case RewardType::RainbowFeathers:
            return RewardExtensionsLocalization::Get("Item-Rainbow-Feathers");
        case RewardType::BirdKey:
            return ByAmount(reward, "Bird-Key", "Bird-Keys");
        case RewardType::Food:
            return ByAmount(reward, "Hatchling-Apple", "Hatchling-Apples");
        case RewardType::ExtraBirdKey:
            return ByAmount(reward, "ExtraBird-Key", "ExtraBird-Keys");
        default:
            return {};
    }
}

// Only the source counts, not the reward itself. A source that is not listed is treated as no
// purchase, so a new paid source has to be added here.
bool InAppPurchaseRewardChecker::IsInAppPurchaseReward(RewardSource rewardSource) {
    switch (rewardSource) {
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

}  // namespace Brask::Tezra::Rewards
