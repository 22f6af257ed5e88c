#pragma once
// Rule-breaking birds: a reward grants a bird in its rule-breaking form (another shootable template)
// for some hours. The inventory handler keeps the owned templates and their expiry in the player's
// section; card screens show owned birds' cards in that form and runs deal them so.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "game/run/IRuleBreakingDataExtractor.h"
#include "player/sections/game/deck/DeckPersistentSections.h"
#include "rewards/core/IReward.h"
#include "rewards/ui/IInnerRewardFactory.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Commons::Persistence {
class IPlayerDataStorageController;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Cards::RuleBreaking {

class RuleBreakingBirdInventoryHandler {
public:
    using DataProvider = Commons::Persistence::IPersistentDataProvider<RuleBreakingBirdsPersistentData>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<DataProvider>>;

    RuleBreakingBirdInventoryHandler(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                     std::shared_ptr<DataProvider> data);
    virtual ~RuleBreakingBirdInventoryHandler() = default;

    virtual bool HasRuleBreakingBird(const std::string& birdId);
    // Zero for a bird never granted or expired.
    Runtime::TimeSpan GetTimeRemaining(const std::string& birdId);
    // The bird is owned with `templateName` until now + hours, replacing what time was left.
    // InvalidOperationException without a player section to write to.
    void Add(const std::string& birdId, const std::string& templateName, int32_t hours);
    // Bird id to template name of the birds still owned, in the order they were first granted.
    Runtime::OrderedDictionary<std::string, std::string> GetActiveBirdTemplates();

private:
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<DataProvider> m_data;
};

class RuleBreakingBirdReward final : public Rewards::IReward, public Rewards::IRewardConsumableBySystem {
public:
    static constexpr const char* BIRD_IDENTIFIER_KEY = "BirdIdentifier";
    static constexpr const char* TEMPLATE_NAME_KEY = "TemplateName";
    static constexpr const char* DURATION_HOURS_KEY = "DurationHours";
    // The longest grant reward data may give: ten years.
    static constexpr int32_t kMaximumDurationHours = 87'600;

    RuleBreakingBirdReward(std::string birdIdentifier, std::string templateName, int32_t durationHours,
                           std::shared_ptr<RuleBreakingBirdInventoryHandler> inventory,
                           std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storage);

    Rewards::RewardModels::RewardType RewardType() const override;
    int32_t Amount() const override { return 1; }
    std::string RewardName() const override { return {}; }
    std::string RewardDescription() const override { return {}; }
    std::string RewardArtId() const override { return "RuleBreakingBird"; }
    // "RewardType" as the type value itself, "Amount" 1, "BirdIdentifier", "PrefabName", "DurationHours".
    Rewards::RewardData ToDictionary() const override;
    // Grants the bird and saves; the callback is not called and no event is sent.
    void Consume(Rewards::RewardSourceInfoPtr rewardSourceInfo,
                 std::function<void(Rewards::RewardPtr, bool)> onConsume) override;

    const std::string& BirdIdentifier() const { return m_birdIdentifier; }
    const std::string& TemplateName() const { return m_templateName; }
    int32_t DurationHours() const { return m_durationHours; }

private:
    std::string m_birdIdentifier;
    std::string m_templateName;
    int32_t m_durationHours;
    std::shared_ptr<RuleBreakingBirdInventoryHandler> m_inventory;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> m_storage;
};

class RuleBreakingBirdRewardFactory final : public Rewards::UI::IInnerRewardFactory {
public:
    // The handler comes from the service locator.
    explicit RuleBreakingBirdRewardFactory(std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storage);
    RuleBreakingBirdRewardFactory(std::shared_ptr<RuleBreakingBirdInventoryHandler> inventory,
                                  std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storage);

    std::vector<Rewards::RewardModels::RewardType> RewardTypes() override;
    // Only the data is read. InvalidOperationException "Failed to create RuleBreakingBirdReward, missing
    // <key> in reward data." for a missing or mistyped entry; "DurationHours" must be a 32-bit integer
    // of 1 to 87,600 hours.
    Rewards::RewardPtr Create(Rewards::RewardModels::RewardType rewardType, int32_t amount,
                              const Rewards::RewardData& data, Rewards::RewardModels::RewardSource rewardSource,
                              Rewards::IRewardMultiplierProvider& rewardMultiplierProvider,
                              Rewards::IRewardFactory& rootRewardFactory) override;

private:
    std::shared_ptr<RuleBreakingBirdInventoryHandler> m_inventory;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> m_storage;
};

// Shows an owned bird's card in its rule-breaking form.
class RuleBreakingBirdCardOverrider {
public:
    using Dependencies = std::tuple<std::shared_ptr<RuleBreakingBirdInventoryHandler>>;
    explicit RuleBreakingBirdCardOverrider(std::shared_ptr<RuleBreakingBirdInventoryHandler> inventory);

    // The same card when its bird is not owned; else a new card of a flagged clone of its template that
    // flies the owned template, at the card's level and tokens. The given card is not changed.
    std::shared_ptr<Card> Override(const std::shared_ptr<Card>& card);
    // The same, the clone also showing the countdown to the expiry.
    std::shared_ptr<Card> OverrideWithTimer(const std::shared_ptr<Card>& card);

private:
    std::shared_ptr<Card> OverrideCard(const std::shared_ptr<Card>& card, bool hasTimer);

    std::shared_ptr<RuleBreakingBirdInventoryHandler> m_inventory;
};

// The owned birds' templates for every run whose bird list asks; the run itself is not consulted.
class RuleBreakingRewardDataExtractor final : public IRuleBreakingDataExtractor {
public:
    using Dependencies = std::tuple<std::shared_ptr<RuleBreakingBirdInventoryHandler>>;
    explicit RuleBreakingRewardDataExtractor(std::shared_ptr<RuleBreakingBirdInventoryHandler> inventory);

    bool TryGetRelevantRuleBreakingData(const Tezra::Run::StartRunInfo& startRunInfo,
                                        RuleBreakingOverrides& overrides) override;

private:
    std::shared_ptr<RuleBreakingBirdInventoryHandler> m_inventory;
};

}  // namespace Brask::Tezra::Cards::RuleBreaking
