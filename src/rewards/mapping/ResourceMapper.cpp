// The costume repository first: its headers name Brask::Commons as Commons.
#include "server/model/costumes/IReadOnlyCostumeRepository.h"
#include "rewards/mapping/ResourceMapper.h"

#include <algorithm>

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Rewards::Mapping {

namespace Costumes = GameServer::Common::Models::Costumes;
using CostumeList = std::vector<std::shared_ptr<Costumes::Costume>>;

// The id is compared with plain ==, without the case folding of BaseResourceMatches. It is taken
// by value so that it outlives the wait for the repository.
Runtime::Task<CostumeList> BirdCostumeProvider::GetAsync(std::string birdId) {
    CostumeList all = co_await m_costumes->GetAllAsync(Runtime::CancellationToken());
    CostumeList worn;
    for (const auto& costume : all) {
        if (std::find(costume->BirdLineup.begin(), costume->BirdLineup.end(), birdId) != costume->BirdLineup.end())
            worn.push_back(costume);
    }
    co_return worn;
}

bool ResourceHandlerBase::BaseResourceMatches(const ResourceSpec& resourceSpec) const {
    return Runtime::CompareOrdinalIgnoreCase(resourceSpec.BaseResource, m_baseResource) == 0;
}

// The fixed and the random costume handler share the base resource "costume". IsRandom alone
// separates them, so their registration order does not matter to each other.
bool ResourceHandlerBase::CanHandle(const ResourceSpec& resourceSpec) {
    return !resourceSpec.IsRandom && BaseResourceMatches(resourceSpec);
}

// CanHandle is virtual, so the same check demands a random ResourceSpec when
// RandomCostumeResourceHandler calls it. An amount of 1 is the lowest that passes.
void ResourceHandlerBase::Check(const ResourceSpec& resourceSpec, int32_t amount) {
    if (!CanHandle(resourceSpec)) throw Runtime::ArgumentException("Invalid resource spec", "resourceSpec");
    if (amount < 1)
        throw Runtime::ArgumentOutOfRangeException(
            "amount", "Amount must be positive\nActual value was " + std::to_string(amount) + ".");
}

// The provider is asked for each reward and the factory is not kept, so a factory is needed only
// when a reward is built. A null one becomes an exception here instead of a null dereference in
// Create.
std::shared_ptr<IRewardFactory> ResourceHandlerBase::RewardFactory() {
    std::shared_ptr<IRewardFactory> factory = m_rewardFactoryProvider->Get();
    if (!factory) throw Runtime::InvalidOperationException("No reward factory is registered");
    return factory;
}

// metadata points into the caller's data, which lives only as long as this call is sure of, and is
// null when the resource carries no data. The creation mode is a parameter because the random
// handler passes its own instead of m_creation.
RewardPtr ResourceHandlerBase::Create(RewardModels::RewardSource source, int32_t amount,
                                      const std::optional<RewardData>& data, Creation creation) {
    const RewardData* metadata = data ? &*data : nullptr;
    if (creation == Creation::Full) return RewardFactory()->CreateReward(m_rewardType, amount, source, metadata);
    return RewardFactory()->CreateRewardIgnoringEventCurrencyReplacements(m_rewardType, amount, source, metadata);
}

// This is a plain function, not a coroutine, so the catch is what moves an exception into the
// task. It also covers CreateData, for example when an avatar ResourceSpec has no identifier.
Runtime::Task<RewardPtr> ResourceHandlerBase::CreateRewardAsync(ResourceSpec resourceSpec,
                                                                RewardModels::RewardSource source, int32_t amount) {
    try {
        Check(resourceSpec, amount);
        return Runtime::FromResult(Create(source, amount, CreateData(resourceSpec), m_creation));
    } catch (...) {
        return Runtime::FromException<RewardPtr>(std::current_exception());
    }
}

namespace {

RewardData IdentifierData(std::string identifier) {
    RewardData data;
    data.insert_or_assign(RewardDataKeys::Identifier, Box(std::move(identifier)));
    return data;
}

RewardData CostumeData(const Brask::Tezra::Costumes::CostumePartId& part) {
    RewardData data;
    data.insert_or_assign(RewardDataKeys::CostumePartId, Box(Flock::CostumePartIdDictionary::ToDictionary(part)));
    return data;
}

}  // namespace

// "Avatar-hero-2" gives the identifier "hero"; the parts after it are ignored.
std::optional<RewardData> AvatarResourceHandler::CreateData(const ResourceSpec& resourceSpec) {
    return IdentifierData(ResourceSpecExtensions::GetResourceIdentifier(resourceSpec));
}

std::optional<RewardData> SpellResourceHandler::CreateData(const ResourceSpec& resourceSpec) {
    return IdentifierData(ResourceSpecExtensions::GetResourceIdentifier(resourceSpec));
}

std::optional<RewardData> FeathersResourceHandler::CreateData(const ResourceSpec& resourceSpec) {
    return IdentifierData(ResourceSpecExtensions::GetFeathersBirdId(resourceSpec));
}

// "costume-pirate-red-bird" gives the set "Pirate" and the bird built from "red". The set comes
// first in CostumePartId, as in the random handler.
std::optional<RewardData> CostumeResourceHandler::CreateData(const ResourceSpec& resourceSpec) {
    return CostumeData(Brask::Tezra::Costumes::CostumePartId(ResourceSpecExtensions::GetCostumeSetId(resourceSpec),
                                                             ResourceSpecExtensions::GetBirdId(resourceSpec)));
}

bool RandomCostumeResourceHandler::CanHandle(const ResourceSpec& resourceSpec) {
    return resourceSpec.IsRandom && BaseResourceMatches(resourceSpec);
}

// Being a coroutine, it needs no catch of its own: what Check or the later steps throw faults the
// task.
Runtime::Task<RewardPtr> RandomCostumeResourceHandler::CreateRewardAsync(ResourceSpec resourceSpec,
                                                                         RewardModels::RewardSource source,
                                                                         int32_t amount) {
    Check(resourceSpec, amount);
    if (!resourceSpec.Extra)
        throw Runtime::ArgumentException("Resource spec does not contain costume tier", "resourceSpec");
    // "costume-random-rare" has the Extra "rare", which becomes "Rare". Only the first letter is
    // raised, and the same name is looked up again below as a reward rarity.
    const std::string tierName = Capitalize(*resourceSpec.Extra);
    const auto tier = Runtime::EnumParse<Costumes::CostumeTierId>(tierName);

    std::vector<std::string> birds;
    for (const auto& card : m_playerCardRepository->GetCoreBirdCards())
        birds.push_back(card->CardTemplate().Identifier);
    for (const auto& card : m_playerCardRepository->GetGuestBirdCards())
        birds.push_back(card->CardTemplate().Identifier);

    // Each bird is tried once, in a random order.
    while (!birds.empty()) {
        const int32_t index = m_random->Next(static_cast<int32_t>(birds.size()));
        // This must be a copy: the erase below shifts the vector's elements, and the id is still
        // needed after the wait.
        const std::string birdId = birds[static_cast<size_t>(index)];
        birds.erase(birds.begin() + index);

        CostumeList costumes = co_await m_birdCostumeProvider->GetAsync(birdId);
        CostumeList ofTier;
        for (const auto& costume : costumes)
            if (costume->TierId == tier) ofTier.push_back(costume);
        if (ofTier.empty()) continue;

        // The bird is drawn before the costume, so costumes are not equally likely. With even
        // draws between one bird with one matching costume and another with four different ones,
        // the first costume has a chance of 1/2 and each of the others 1/8.
        const auto& costume = ofTier[static_cast<size_t>(m_random->Next(static_cast<int32_t>(ofTier.size())))];
        RewardModels::RewardRarity rarity{};
        // A tier name that is not also a RewardRarity name gives 0 and does not stop the reward.
        const int32_t rarityValue = Runtime::EnumTryParse(tierName, rarity) ? static_cast<int32_t>(rarity) : 0;
        RewardData data = CostumeData(Brask::Tezra::Costumes::CostumePartId(costume->Id(), birdId));
        // The fixed costume handler does not set "Tier", so readers of costume data can't count on
        // it.
        data.insert_or_assign("Tier", Box(rarityValue));
        co_return Create(source, amount, data, Creation::IgnoringEventCurrencyReplacements);
    }
    throw Runtime::InvalidOperationException("No unlocked bird has a costume of tier " + tierName);
}

Runtime::Task<RewardPtr> ResourceMapper::MapAsync(std::string resourceSpec, RewardModels::RewardSource source,
                                                  int32_t amount) {
    // The amount is tested before the text, so a call with both wrong reports the amount.
    if (amount < 1) throw Runtime::ArgumentException("Amount must be greater than 0", "amount");
    if (resourceSpec.empty()) throw Runtime::ArgumentException("resourceSpec cannot be empty.", "resourceSpec");
    // The text is parsed once, and each handler asked sees the same ResourceSpec.
    ResourceSpec spec = ResourceSpecParser::Parse(resourceSpec);
    for (const auto& handler : m_resourceHandlers) {
        if (!handler->CanHandle(spec)) continue;
        // The first match is final: if its task faults, the fault ends the mapping and no later
        // handler is tried.
        RewardPtr reward = co_await handler->CreateRewardAsync(spec, source, amount);
        co_return reward;
    }
    throw Runtime::InvalidOperationException("No resource handler found for resource " + resourceSpec);
}

}  // namespace Brask::Tezra::Rewards::Mapping
