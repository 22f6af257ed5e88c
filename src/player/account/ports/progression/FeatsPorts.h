#pragma once
// What the feats tab, claim-all and the heart animation use of the feats controller (clans and
// social), the feat model and events (achievements and feats), the reward system (rewards model),
// the feats list view and the energy bar (player profile and info bars), and the saga's
// infinite-energy event. Their owners implement these over their own types when they wire the
// profile screens; they sit here, in the owners' namespaces, because those modules use this one.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Feats {

struct FeatReward {
    std::string RewardType;
    int32_t Amount = 0;
    // The bird card of a feathers reward; empty for other rewards.
    std::string Identifier = {};
};

struct FeatModel {
    std::string Id;
    std::string Icon;
    std::string Title;
    int32_t CurrentValue = 0;
    int32_t TargetValue = 0;
    int32_t TierIndex = 0;  // 0-based
    bool DisplayTierProgressInSteps = false;
    bool HasClaimedReward = false;
    bool CanRefresh = false;
    std::vector<FeatReward> Rewards;
    bool IsCompleted = false;

    // For logs: "Id - Title [current/target] Completed:True Claimed:False CanRefresh:True".
    std::string ToString() const {
        const auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
        return Id + " - " + Title + " [" + std::to_string(CurrentValue) + "/" + std::to_string(TargetValue) +
               "] Completed:" + flag(IsCompleted) + " Claimed:" + flag(HasClaimedReward) +
               " CanRefresh:" + flag(CanRefresh);
    }
};

struct FeatClaimedEventArgs {
    std::string FeatId;
    int32_t FeatTier = 0;
};

// A feat moved to another tier.
struct FeatTierChangedEventArgs {
    std::string FeatId;
    int32_t FeatTier = 0;
};

// A feat's progress changed.
struct FeatProgressEventArgs {
    std::string FeatId;
    int32_t FeatTier = 0;
    int32_t FeatProgress = 0;
    bool FeatCompleted = false;
};

struct FeatValueIncreasedEventArgs {
    std::string FeatId;
};

class IFeatsController {
public:
    virtual ~IFeatsController() = default;
    // In display order.
    virtual std::vector<std::shared_ptr<FeatModel>> GetFeats() = 0;
    virtual std::shared_ptr<FeatModel> GetFeat(const std::string& featId) = 0;
    virtual bool HasUnclaimedRewards() = 0;
    // Records the claim; whether it was recorded.
    virtual bool ClaimReward(const std::string& featId, int32_t tierIndex) = 0;
    // Ends the game feats.
    virtual void Shutdown() = 0;
    // The feat's value now (it replaces the stored one).
    virtual void UpdateFeat(const std::string& featId, int32_t value) = 0;
    // Re-reads the saved values (after a sign-in).
    virtual void RefreshFeats() = 0;
};

// The reward system's handout with the reward screen at a render queue; completes when the
// handout has finished. `source` is the reward source's value (Feats is 16).
class IFeatRewardSystem {
public:
    static constexpr int32_t FeatsRewardSource = 16;

    virtual ~IFeatRewardSystem() = default;
    virtual Runtime::Task<void> GiveRewardsAsync(std::vector<FeatReward> rewards, int32_t source, int32_t renderQueue,
                                                 bool shouldRegisterRewards) = 0;
};

class IFeatsTabView {
public:
    virtual ~IFeatsTabView() = default;
    virtual void Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                      std::function<Runtime::Task<void>()> onClaimAllClicked) = 0;
    virtual void Show(std::vector<std::shared_ptr<FeatModel>> feats) = 0;
    virtual void Hide() = 0;
    virtual void SetClaimAllButtonActive(bool isActive) = 0;
    virtual void RefreshView(std::shared_ptr<FeatModel> feat) = 0;
    virtual void CreateScrollItems(std::vector<std::shared_ptr<FeatModel>> feats) = 0;
    virtual int32_t GetBaseRenderQueue() = 0;
};

// The tab's badge: refreshed with the visibility tracker updated.
class INotificationBadgePresenter {
public:
    virtual ~INotificationBadgePresenter() = default;
    virtual void UpdateVisibility(bool updateVisibilityTracker) = 0;
};

}  // namespace Brask::Tezra::Feats

namespace Brask::Tezra::Saga {

// Asks the infinite-energy display to refresh.
struct InfiniteEnergyVisualChangeEventArgs {};

}  // namespace Brask::Tezra::Saga

namespace Code::GUI::PlayerInfoBar {

class IGUIEnergyBar {
public:
    virtual ~IGUIEnergyBar() = default;
    virtual void FillHeartsDuringAnimation() = 0;
    virtual void ShowInfiniteLifeFxDuringAnimation() = 0;
};

}  // namespace Code::GUI::PlayerInfoBar
