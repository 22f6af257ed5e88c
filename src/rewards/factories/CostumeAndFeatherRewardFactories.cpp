/*
 * Decides which bird, hat or upgrade a reward entry finally stands for and builds the matching
 * reward object. Feather creation passes through three stages in order: an entry that ignores
 * replacements is built as written, then a running swap event may redirect it, and otherwise a
 * chooser stands in for a missing or locked bird. Hat creation settles on one part id, then checks
 * it before building. Hats and upgrades the player cannot use carry a second reward as
 * replacement, while a hat outside the manifest is exchanged outright through the root factory.
 * Bad configuration is reported by exceptions.
 */
#include "rewards/factories/CostumeAndFeatherRewardFactories.h"

#include <algorithm>

#include "bootstrap/commons/engine/RandomAdapter.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/commons/logging/KXDebug.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "rewards/core/FeatherProviderMode.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardUtility.h"
#include "rewards/factories/InnerRewardFactories.h"
#include "rewards/factory/RewardFactory.h"
#include "rewards/ui/FeathersConfiguration.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards::Factories {

namespace {

using Commons::Logging::KXDebug;
using Frameworks::Localization::LocalizationStore;
using GameServer::Common::Models::Costumes::CostumeEvolutionTier;

constexpr const char* kDefaultBird = "DarEzid";

// The strict comparison keeps the earlier card on a tie: with tokens 5, 3, 3 the second card wins.
// Null cards are skipped, and a null collection gives the default bird just as an empty one does.
std::string TemplateNameWithFewestTokens(const Cards::ICardSpecificationCollection* collection) {
    const Cards::CardSpecification* lowest = nullptr;
    if (collection) {
        for (const auto& card : collection->CardSpecifications()) {
            if (card && (!lowest || card->Tokens < lowest->Tokens)) lowest = card.get();
        }
    }
    return lowest ? lowest->CardTemplateName() : kDefaultBird;
}

// A source that is unset or gives no collection adds nothing, so either collection may be absent
// without failing the pick.
void AppendTemplateNames(const BirdCollectionSource& source, std::vector<std::string>& names) {
    auto collection = source ? source() : nullptr;
    if (!collection) return;
    for (const auto& card : collection->CardSpecifications()) {
        if (card) names.push_back(card->CardTemplateName());
    }
}

// Turns a configuration that is not loaded into an exception, so the hat code needs no null checks
// of its own.
const Flock::CostumeConfiguration& CostumeConfigurationOf(Player::IGameDataProvider& gameData) {
    auto configuration = gameData.CostumeConfiguration();
    if (!configuration) throw Runtime::InvalidOperationException("The costume configuration is not loaded");
    return *configuration;
}

std::string SetName(const std::string& setId) { return LocalizationStore::Get("SetName-" + setId, true); }

// Before the tweak data is loaded, the amount is the default of a freshly constructed
// configuration.
int32_t EvolutionReplacementAmount(Player::IGameDataProvider& gameData) {
    auto tweak = gameData.TweakData();
    return tweak ? tweak->EvolutionReplacementRewardAmount
                 : Configuration::TweakDataConfiguration().EvolutionReplacementRewardAmount;
}

// The "CostumePartId" entry, which must be a string-keyed dictionary.
Brask::Tezra::Costumes::CostumePartId ReadPartId(const Object& value) {
    return Flock::CostumePartIdDictionary::FromDictionary(Unbox<RewardData>(value));
}

}  // namespace

std::string LowestLevelFeatherRewardProvider::GetIdentifierForFeatherReward(const std::string&) {
    // The local pointer keeps the collection alive while the helper works on the raw one. The
    // requested bird plays no part in the choice.
    auto collection = m_birdCollection ? m_birdCollection() : nullptr;
    return TemplateNameWithFewestTokens(collection.get());
}

std::string RandomizedFeatherIdentifierProvider::GetIdentifierForFeatherReward(const std::string&) {
    std::vector<std::string> names;
    AppendTemplateNames(m_coreBirds, names);
    AppendTemplateNames(m_guestBirds, names);
    // Must come before the draw, since an empty range has no valid index.
    if (names.empty()) {
        throw Runtime::ArgumentOutOfRangeException("index",
                                                   "No bird to pick feathers for: both bird collections are empty.");
    }
    // The draw indexes the list directly, so Range has to exclude its upper bound. With three core
    // and two guest cards the indexes run from 0 to 4, and 3 is the first guest card.
    return names[static_cast<size_t>(m_random->Range(0, static_cast<int32_t>(names.size())))];
}

std::string FeatherMeterIdentifierProvider::GetIdentifierForFeatherReward(const std::string& requestedBird) {
    // A running event wins even for a bird already unlocked; the unlocked state matters just for
    // expired events.
    if (m_featherMeterEvents->HasRunningEvent(requestedBird)) return requestedBird;
    if (m_featherMeterEvents->HasParticipatedExpiredEvent(requestedBird) &&
        !m_unlockedBirds->UnlockedBird(requestedBird))
        return requestedBird;
    return m_fallback->GetIdentifierForFeatherReward(requestedBird);
}

FeatherRewardFactory::FeatherRewardFactory(Services services,
                                           std::shared_ptr<UI::IInnerRewardFactory> rainbowFeatherRewardFactory)
    : m_services(std::move(services)), m_rainbowFeatherRewardFactory(std::move(rainbowFeatherRewardFactory)) {
    // Fills in the engine's random source when none was supplied, so the Random mode can call
    // makeRandom without testing it.
    if (!m_services.makeRandom) {
        m_services.makeRandom = [] { return std::make_shared<Commons::Stagebind::RandomAdapter>(); };
    }
}

// The sprite provider and the feather meter accumulator are fetched anew for each reward rather
// than kept in the factory's services.
RewardPtr FeatherRewardFactory::Build(int32_t amount, std::string bird, std::string rawIdentifier,
                                      bool mutableAmount) const {
    return std::make_shared<Classes::FeatherReward>(
        amount, std::move(bird), std::move(rawIdentifier), m_services.playerController, m_services.unlockedBirds,
        m_services.eventController, m_services.tuning, UI::FeatherRewardSpriteProviderFactory::Create(),
        ::ServiceLocator<Events::IFeatherMeterAccumulator>::Service(), mutableAmount);
}

// A missing entry, a value that is not a string and an unknown mode name all give null, so a
// misspelt mode falls back to the default chooser without an error. LowestBirdInCollection is a
// known name but is refused with an exception.
std::shared_ptr<IFeatherRewardIdentifierProvider> FeatherRewardFactory::ChooserForMode(const RewardData& data) const {
    auto found = data.find("FeatherProviderMode");
    if (found == data.end()) return nullptr;
    auto text = found->second.As<std::string>();
    FeatherProviderMode mode{};
    if (!text || !Runtime::EnumTryParse(*text, mode)) return nullptr;
    switch (mode) {
        case FeatherProviderMode::Random:
            return std::make_shared<RandomizedFeatherIdentifierProvider>(m_services.coreBirds, m_services.guestBirds,
                                                                         m_services.makeRandom());
        case FeatherProviderMode::LowestBirdInCollection:
            throw Runtime::Exception("Invalid feather provider set!");
        case FeatherProviderMode::BirdOfTheDay:
            return m_services.birdOfTheDay;
    }
    return nullptr;
}

// Keeps an unlocked bird and asks the chooser for an empty or locked one. The chooser's answer is
// not checked again, which lets the feather meter chooser return a bird that is still locked while
// its event runs.
std::string FeatherRewardFactory::Validate(const std::string& identifier,
                                           IFeatherRewardIdentifierProvider& chooser) const {
    if (identifier.empty() || !m_services.unlockedBirds->UnlockedBird(identifier))
        return chooser.GetIdentifierForFeatherReward(identifier);
    return identifier;
}

RewardPtr FeatherRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data,
                                       RewardSource rewardSource, IRewardMultiplierProvider& multipliers,
                                       IRewardFactory& root) {
    Events::ExcludeEventConfiguration exclusions =
        ExcludeEventConfigurationRewardProvider::GetExcludeEventConfiguration(data);
    // Default chooser: the feather meter rules first, then the core card with the fewest tokens.
    auto defaultChooser = std::make_shared<FeatherMeterIdentifierProvider>(
        std::make_shared<LowestLevelFeatherRewardProvider>(m_services.coreBirds), m_services.featherMeterEvents,
        m_services.unlockedBirds);
    const bool mutableAmount = IsFromMutableRewardSource(data, rewardSource);
    auto rawEntry = data.find(RewardDataKeys::Identifier);
    const std::string rawIdentifier = rawEntry == data.end() ? std::string() : ValueText(rawEntry->second);
    const int32_t multiplied = MultipliedAmount(amount, rewardType, multipliers);

    // Must stay ahead of the swap and the unlock check: the named bird is kept even when it is
    // locked or a swap event is running. The multiplier still applies.
    if (ReadFlag(data, RewardDataKeys::IgnoreReplacements)) {
        return Build(multiplied, rawIdentifier, rawIdentifier, mutableAmount);
    }

    auto swaps = m_services.eventController
                     ->GetRunningEvents<GameServer::Common::Models::Events::FeatherSwapEventConfiguration>();
    // A swap needs a running event, a source whose amount is not fixed, and an entry that does not
    // opt out. Just the first running event is looked at; if its configuration cannot be read,
    // creation goes on as if there were no swap.
    if (!swaps.empty() && !IsFixedAmountSource(rewardSource) && !exclusions.ExcludeFeatherSwap) {
        std::shared_ptr<GameServer::Common::Models::Events::FeatherSwapEventConfiguration> swap;
        const Events::LiveEvent& first = *swaps.front();
        if (first.TryGetConfiguration(first, swap)) {
            if (swap->IsRainbowFeather) {
                // Hands over the original amount together with the multipliers, not the amount
                // multiplied above, so any multiplying is left to the rainbow factory.
                return m_rainbowFeatherRewardFactory->Create(RewardType::RainbowFeathers, amount, data, rewardSource,
                                                             multipliers, root);
            }
            std::string validated = Validate(swap->BirdIdentifier, *defaultChooser);
            return Build(multiplied, swap->BirdIdentifier, std::move(validated), mutableAmount);
        }
    }

    std::shared_ptr<IFeatherRewardIdentifierProvider> chooser = ChooserForMode(data);
    if (!chooser) chooser = defaultChooser;
    // The reward gets both the final bird and the identifier as configured. If the entry names a
    // locked bird with no feather meter claim and no mode, and the core cards hold 40 and 10
    // tokens, the feathers go to the card with 10 while the raw identifier still names the locked
    // bird.
    return Build(multiplied, Validate(rawIdentifier, *chooser), rawIdentifier, mutableAmount);
}

// Compares whole identifiers exactly; an empty repository knows no bird.
bool IsKnownBird(GameServer::Common::Models::Costumes::IBirdIdRepository& birdIds, const std::string& birdId) {
    auto all = birdIds.Get();
    return std::any_of(all.begin(), all.end(), [&](const auto& bird) { return bird.Id == birdId; });
}

RewardPtr CostumeRewardFactory::Create(RewardType, int32_t, const RewardData& data, RewardSource rewardSource,
                                       IRewardMultiplierProvider&, IRewardFactory& root) {
    const Flock::CostumeConfiguration& configuration = CostumeConfigurationOf(*m_services.gameDataProvider);
    // Comes before any reading of the entry, so once every tier is owned even an entry without a
    // part or tier yields pearls instead of an exception.
    if (m_services.costumeController->AreAllCostumesTiersOwned()) {
        return m_services.blackPearls->GetBlackPearlRewardDefault(root, configuration, rewardSource);
    }
    auto partEntry = data.find(RewardDataKeys::CostumePartId);
    // A part id takes precedence over a tier when the entry has both. A null value or one of
    // another type is an error and does not fall back to the tier.
    if (partEntry != data.end()) {
        auto dictionary = partEntry->second ? partEntry->second.As<RewardData>() : nullptr;
        if (!dictionary) throw Runtime::ArgumentException("Expected `CostumePartId` value to be a dictionary");
        return CreateForPart(Flock::CostumePartIdDictionary::FromDictionary(*dictionary), rewardSource, root);
    }
    auto tierEntry = data.find("Tier");
    if (tierEntry == data.end()) {
        throw Runtime::InvalidOperationException("Costumes require at least a field of either Tier or CostumePartId");
    }
    // The tier serves as both the lower and the upper multiplier, so tier 2 asks for parts from
    // 2.0 to 2.0. Owned hats are left in the draw, because CreateForPart gives them a replacement.
    const auto tier = static_cast<float>(Unbox<int32_t>(tierEntry->second));
    std::vector<Brask::Tezra::Costumes::CostumePartId> parts = RewardUtility::GetPartsAvailableForPlayerByWeight(
        configuration, *m_services.playerController, *m_services.costumeController, tier, tier, false);
    // Also keeps the draw below from running on an empty range. The empty part goes through the
    // same checks as any other, starting with its bird id.
    if (parts.empty()) return CreateForPart(EmptyCostumePartId, rewardSource, root);
    const auto pick = static_cast<size_t>(m_services.random->Range(0, static_cast<int32_t>(parts.size())));
    return CreateForPart(parts[pick], rewardSource, root);
}

const Brask::Tezra::Costumes::CostumePartId CostumeRewardFactory::EmptyCostumePartId{};

// Shared end of the by-part and by-tier paths. The order of the checks decides the outcome: an
// unknown bird throws, a part outside the manifest is exchanged, and after that an unreleased set
// throws.
RewardPtr CostumeRewardFactory::CreateForPart(const Brask::Tezra::Costumes::CostumePartId& partId,
                                              RewardSource rewardSource, IRewardFactory& root) {
    const Flock::CostumeConfiguration& configuration = CostumeConfigurationOf(*m_services.gameDataProvider);
    if (!IsKnownBird(*m_services.birdIds, partId.BirdId)) {
        throw Runtime::InvalidOperationException("Invalid costume reward configuration, " + partId.BirdId +
                                                 " isn't a valid bird id.");
    }
    if (!m_services.manifest->ContainsBirdIdInManifest(partId)) {
        // Goes through the root factory because the configured replacement may be of another
        // reward type. The caller then receives that reward itself, not a hat with a replacement
        // attached.
        return root.CreateReward(ToRewardData(configuration.ReplacementConfigurationForInvalidHatReward), rewardSource);
    }
    if (!m_services.inventory->IsSetReleased(partId.SetId)) {
        throw Runtime::InvalidOperationException("Invalid costume reward configuration, " + partId.SetId +
                                                 " isn't released.");
    }
    // Stays null for a hat the player does not own. An owned hat is still built as a costume
    // reward, with the pearls attached to it.
    RewardPtr replacement;
    if (m_services.inventory->IsPartOwned(partId)) {
        replacement = m_services.blackPearls->GetBlackPearlRewardFor(partId, *m_services.costumeController, root,
                                                                     configuration, rewardSource);
    }
    auto reward = std::make_shared<Classes::CostumeReward>(m_services.inventory);
    reward->SetRewardSource(rewardSource);
    reward->SetRewardType(RewardType::Costume);
    reward->SetAmount(1);
    reward->SetCostumePartId(partId);
    reward->SetReplacementReward(std::move(replacement));
    std::string name = SetName(partId.SetId);
    // The name is needed twice, so it is moved only at its second use; swapping these two calls'
    // arguments would leave the reward name with a moved-from string.
    reward->SetRewardName(name);
    reward->SetHatSetName(std::move(name));
    reward->SetRewardDescription(LocalizationStore::Get("SetDescription-" + partId.SetId, true));
    return reward;
}

RewardPtr CostumeEvolutionRewardFactory::Create(RewardType, int32_t amount, const RewardData& data,
                                                RewardSource rewardSource, IRewardMultiplierProvider& multipliers,
                                                IRewardFactory& root) {
    // A larger amount is logged and creation goes on; the value is not used again below.
    if (amount > 1) KXDebug::LogError("CreateCostumeEvolutionReward received amount > 1, using 1 instead.");
    auto partEntry = data.find(RewardDataKeys::CostumePartId);
    if (partEntry == data.end()) {
        throw Runtime::InvalidOperationException("CostumeEvolution data must contain CostumePartId");
    }
    Brask::Tezra::Costumes::CostumePartId partId = ReadPartId(partEntry->second);
    if (!IsKnownBird(*m_services.birdIds, partId.BirdId)) {
        throw Runtime::InvalidOperationException("CostumeEvolution part id contains invalid bird id = " +
                                                 partId.BirdId);
    }
    RewardPtr replacement;
    // An unreleased set leads to a replacement here, whereas the costume factory throws for it.
    // The evolution query is skipped in that case.
    if (!m_services.inventory->IsSetReleased(partId.SetId) ||
        m_services.evolutionController->IsMaxEvolutionOwned(partId)) {
        // The feather amount comes from the tweak data, not from the entry's own amount, and is
        // passed on with the same entry, source and multipliers.
        replacement = m_rainbowFeatherRewardFactory->Create(RewardType::RainbowFeathers,
                                                            EvolutionReplacementAmount(*m_services.gameDataProvider),
                                                            data, rewardSource, multipliers, root);
    }
    // An explicit Evolution entry decides the target tier. Otherwise it is the next tier for the
    // part, or Basic when there is none.
    CostumeEvolutionTier target = CostumeEvolutionTier::Basic;
    auto evolution = data.find("Evolution");
    if (evolution != data.end()) {
        target = Runtime::EnumParse<CostumeEvolutionTier>(Unbox<std::string>(evolution->second));
    } else if (!m_services.evolutionController->TryGetNextEvolution(partId, target)) {
        // Set again because the failed call had write access to the variable and may have changed
        // it.
        target = CostumeEvolutionTier::Basic;
    }
    auto reward = std::make_shared<Classes::CostumeEvolutionReward>(m_services.evolutionController,
                                                                    m_services.inventory, m_services.eventManager);
    reward->SetCostumePartId(partId);
    reward->SetRewardName(m_localization.GetEvolutionName(partId));
    reward->SetRewardSource(rewardSource);
    reward->SetRewardDescription(m_localization.GetEvolutionDescription(partId));
    reward->SetTargetEvolutionTier(target);
    // Null when the upgrade is usable. The reward describes the upgrade either way, so a
    // replacement does not change its name or target tier.
    reward->SetReplacementReward(std::move(replacement));
    return reward;
}

}  // namespace Brask::Tezra::Rewards::Factories
