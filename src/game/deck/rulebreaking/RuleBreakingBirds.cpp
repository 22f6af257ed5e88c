/*
 * Grants birds in their rule-breaking form for a number of hours and applies that form wherever an
 * owned bird is used. The factory checks reward data and builds a reward; consuming it writes
 * expiry and template name through the inventory handler and then saves. The card overrider and
 * the run data extractor only read from that handler, which decides ownership by comparing the
 * stored expiry with server time. They have to share the data the reward writes to, or a grant
 * would not reach them.
 */
#include "game/deck/rulebreaking/RuleBreakingBirds.h"

#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cards::RuleBreaking {

namespace {

using Rewards::Box;
using Rewards::RewardData;
using Rewards::RewardPtr;
using Rewards::RewardModels::RewardType;

// Marked as not returning, so Create may dereference an entry right after its check. The key
// "PrefabName" gives "Failed to create RuleBreakingBirdReward, missing PrefabName in reward data."
[[noreturn]] void ThrowMissing(const char* key) {
    throw Runtime::InvalidOperationException(std::string("Failed to create RuleBreakingBirdReward, missing ") + key +
                                             " in reward data.");
}

// Null stands for an absent key as well as for a value that is not a T, so callers need a single
// test for both.
template <class T>
std::shared_ptr<T> Entry(const RewardData& data, const char* key) {
    auto found = data.find(key);
    return found == data.end() ? nullptr : found->second.As<T>();
}

}  // namespace

// ---- RuleBreakingBirdInventoryHandler

RuleBreakingBirdInventoryHandler::RuleBreakingBirdInventoryHandler(
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<DataProvider> data)
    : m_serverTime(std::move(serverTime)), m_data(std::move(data)) {}

// Ownership is not stored as a flag but follows from the time left, so it ends by itself at the
// expiry with no clean-up step.
bool RuleBreakingBirdInventoryHandler::HasRuleBreakingBird(const std::string& birdId) {
    return GetTimeRemaining(birdId) > Runtime::TimeSpan::Zero();
}

Runtime::TimeSpan RuleBreakingBirdInventoryHandler::GetTimeRemaining(const std::string& birdId) {
    std::shared_ptr<RuleBreakingBirdsPersistentData> section = m_data ? m_data->Value() : nullptr;
    if (!section) return Runtime::TimeSpan::Zero();
    auto found = section->BirdExpirations.find(birdId);
    if (found == section->BirdExpirations.end()) return Runtime::TimeSpan::Zero();
    // Both sides are server-time ticks. An expiry of 1,000 at time 400 leaves 600; at time 1,000
    // or later the result is zero and never negative.
    const int64_t left = found->second - m_serverTime->Now().Ticks();
    return left > 0 ? Runtime::TimeSpan::FromTicks(left) : Runtime::TimeSpan::Zero();
}

void RuleBreakingBirdInventoryHandler::Add(const std::string& birdId, const std::string& templateName, int32_t hours) {
    std::shared_ptr<RuleBreakingBirdsPersistentData> section = m_data ? m_data->Value() : nullptr;
    if (!section) throw Runtime::InvalidOperationException("No player section keeps the rule-breaking birds.");
    // The new expiry counts from now and not from the old one. A bird granted at 10:00 for 24
    // hours and again at 12:00 for 2 hours expires at 14:00 the same day.
    const int64_t expiry = m_serverTime->Now().AddHours(hours).Ticks();
    section->BirdExpirations.insert_or_assign(birdId, expiry);
    // Both maps are keyed by bird id and must be written together: the expiry decides whether the
    // bird is owned, the template how it flies.
    section->BirdTemplates.insert_or_assign(birdId, templateName);
}

Runtime::OrderedDictionary<std::string, std::string> RuleBreakingBirdInventoryHandler::GetActiveBirdTemplates() {
    Runtime::OrderedDictionary<std::string, std::string> active;
    std::shared_ptr<RuleBreakingBirdsPersistentData> section = m_data ? m_data->Value() : nullptr;
    if (!section) return active;
    for (const auto& [birdId, expiry] : section->BirdExpirations) {
        // Expired birds are skipped but stay in the section; a later grant of the same bird
        // overwrites their entries.
        if (GetTimeRemaining(birdId) <= Runtime::TimeSpan::Zero()) continue;
        auto found = section->BirdTemplates.find(birdId);
        // An active bird with no stored template is still listed, with an empty name, so the
        // result covers the same birds as HasRuleBreakingBird.
        active.insert_or_assign(birdId, found == section->BirdTemplates.end() ? std::string() : found->second);
    }
    return active;
}

// ---- RuleBreakingBirdReward

RuleBreakingBirdReward::RuleBreakingBirdReward(
    std::string birdIdentifier, std::string templateName, int32_t durationHours,
    std::shared_ptr<RuleBreakingBirdInventoryHandler> inventory,
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storage)
    : m_birdIdentifier(std::move(birdIdentifier)),
      m_templateName(std::move(templateName)),
      m_durationHours(durationHours),
      m_inventory(std::move(inventory)),
      m_storage(std::move(storage)) {}

RewardType RuleBreakingBirdReward::RewardType() const { return RewardType::RuleBreakingBird; }

RewardData RuleBreakingBirdReward::ToDictionary() const {
    RewardData data;
    data.insert_or_assign("RewardType", Box(RewardType::RuleBreakingBird));
    data.insert_or_assign("Amount", Box(int32_t{1}));
    data.insert_or_assign(BIRD_IDENTIFIER_KEY, Box(m_birdIdentifier));
    // Create reads the template name under this same key, so the two must change together or a
    // reward rebuilt from this data would be refused.
    data.insert_or_assign("PrefabName", Box(m_templateName));
    data.insert_or_assign(DURATION_HOURS_KEY, Box(m_durationHours));
    return data;
}

void RuleBreakingBirdReward::Consume(Rewards::RewardSourceInfoPtr, std::function<void(RewardPtr, bool)>) {
    // The grant goes into the player's section before the save, which would otherwise miss it. If
    // Add throws, nothing is saved; without a storage controller the grant is made but not saved
    // from here.
    m_inventory->Add(m_birdIdentifier, m_templateName, m_durationHours);
    if (m_storage) m_storage->SaveToLocalStorage();
}

// ---- RuleBreakingBirdRewardFactory

RuleBreakingBirdRewardFactory::RuleBreakingBirdRewardFactory(
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storage)
    : RuleBreakingBirdRewardFactory(::ServiceLocator<RuleBreakingBirdInventoryHandler>::Service(), std::move(storage)) {
}

RuleBreakingBirdRewardFactory::RuleBreakingBirdRewardFactory(
    std::shared_ptr<RuleBreakingBirdInventoryHandler> inventory,
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storage)
    : m_inventory(std::move(inventory)), m_storage(std::move(storage)) {}

std::vector<RewardType> RuleBreakingBirdRewardFactory::RewardTypes() { return {RewardType::RuleBreakingBird}; }

// The entries are checked in the order bird, template, hours, and the first bad one is named in
// the exception. No reward is built until all three have passed and an inventory is at hand.
RewardPtr RuleBreakingBirdRewardFactory::Create(RewardType, int32_t, const RewardData& data,
                                                Rewards::RewardModels::RewardSource,
                                                Rewards::IRewardMultiplierProvider&, Rewards::IRewardFactory&) {
    auto bird = Entry<std::string>(data, RuleBreakingBirdReward::BIRD_IDENTIFIER_KEY);
    if (!bird) ThrowMissing(RuleBreakingBirdReward::BIRD_IDENTIFIER_KEY);
    auto templateName = Entry<std::string>(data, "PrefabName");
    if (!templateName) ThrowMissing("PrefabName");
    // Only a 32-bit integer, and no grant whose expiry leaves the calendar.
    auto hours = Entry<int32_t>(data, RuleBreakingBirdReward::DURATION_HOURS_KEY);
    // The null test must stay first, as the others dereference the value. 1 and 87,600 pass; 0 and
    // 87,601 are refused with the same message as a missing entry.
    if (!hours || *hours < 1 || *hours > RuleBreakingBirdReward::kMaximumDurationHours) {
        ThrowMissing(RuleBreakingBirdReward::DURATION_HOURS_KEY);
    }
    // The handler may not have been registered when the factory was constructed, so it is looked
    // up again on first need and then kept.
    if (!m_inventory) m_inventory = ::ServiceLocator<RuleBreakingBirdInventoryHandler>::Service();
    if (!m_inventory) throw Runtime::InvalidOperationException("No rule-breaking bird inventory to grant birds to.");
    return std::make_shared<RuleBreakingBirdReward>(*bird, *templateName, *hours, m_inventory, m_storage);
}

// ---- RuleBreakingBirdCardOverrider

RuleBreakingBirdCardOverrider::RuleBreakingBirdCardOverrider(
    std::shared_ptr<RuleBreakingBirdInventoryHandler> inventory)
    : m_inventory(std::move(inventory)) {}

std::shared_ptr<Card> RuleBreakingBirdCardOverrider::Override(const std::shared_ptr<Card>& card) {
    return OverrideCard(card, false);
}

std::shared_ptr<Card> RuleBreakingBirdCardOverrider::OverrideWithTimer(const std::shared_ptr<Card>& card) {
    return OverrideCard(card, true);
}

// A null card comes back as null, and a card whose bird is not owned comes back as the same
// object, so callers can use the result without checking which case applied.
std::shared_ptr<Card> RuleBreakingBirdCardOverrider::OverrideCard(const std::shared_ptr<Card>& card, bool hasTimer) {
    if (!card || !m_inventory->HasRuleBreakingBird(card->CardTemplateIdentifier())) return card;
    const auto active = m_inventory->GetActiveBirdTemplates();
    // The template is copied before it is changed; the given card keeps its own, and only the new
    // card flies the granted one.
    auto clone = std::make_shared<CardTemplate>(card->CardTemplate());
    clone->HasRuleBreaking = true;
    clone->HasRuleBreakingTimer = hasTimer;
    auto found = active.find(card->CardTemplateIdentifier());
    clone->ShootableTemplatePath = found == active.end() ? std::string() : found->second;
    return card->CloneWithTemplate(std::move(clone));
}

// ---- RuleBreakingRewardDataExtractor

RuleBreakingRewardDataExtractor::RuleBreakingRewardDataExtractor(
    std::shared_ptr<RuleBreakingBirdInventoryHandler> inventory)
    : m_inventory(std::move(inventory)) {}

bool RuleBreakingRewardDataExtractor::TryGetRelevantRuleBreakingData(const Tezra::Run::StartRunInfo&,
                                                                     RuleBreakingOverrides& overrides) {
    // Emptied first, so entries the caller left in the list do not count as active birds. With two
    // birds owned the list ends with two pairs and the result is true; with none it is empty and
    // the result is false.
    overrides.clear();
    for (const auto& [birdId, templateName] : m_inventory->GetActiveBirdTemplates())
        overrides.emplace_back(birdId, templateName);
    return !overrides.empty();
}

}  // namespace Brask::Tezra::Cards::RuleBreaking
