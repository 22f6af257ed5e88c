#pragma once
// The loyalty programme: the player's points, which accumulate for good, and the ladder of tiers
// (the tuning's LoyaltyProgramRewards, ascending thresholds) whose rewards the player claims by
// hand once a threshold is reached. Points and claimed tiers live in the player document's loyalty
// section; nothing here saves the document or hands out a reward. The tuning's
// ABGroupDisableLoyaltyPoints switches adding points and claiming off.
//
// Main thread only. A container singleton.

#include <cstdint>
#include <memory>
#include <vector>

namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
struct LoyaltyElementData;
}  // namespace Brask::Tezra::Configuration
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class PersistentLoyaltyData;
}

namespace Brask::Tezra::LoyaltyProgram {

class LoyaltyProgramController {
public:
    using LoyaltyDataProvider = Commons::Persistence::IPersistentDataProvider<Player::PersistentLoyaltyData>;
    using TweakDataProvider = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;

    // `logger` may be null; ArgumentNullException for any other missing collaborator.
    LoyaltyProgramController(std::shared_ptr<LoyaltyDataProvider> loyaltyData,
                             std::shared_ptr<TweakDataProvider> tweakData,
                             std::shared_ptr<GameStates::IEventManager> eventManager,
                             std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    virtual ~LoyaltyProgramController() = default;

    std::shared_ptr<Player::PersistentLoyaltyData> LoyaltyData() const;
    int32_t CurrentLoyaltyPoints() const;
    // The tiers, in threshold order.
    std::vector<Configuration::LoyaltyElementData> Rewards() const;
    bool ReactToTapsInPopup() const;

    // Adds to the points; sends nothing (the caller sends LoyaltyPointsChangedEventArgs).
    void AddLoyaltyPoints(int32_t points);
    // Records the tier as claimed and sends LoyaltyRewardClaimedEventArgs; it checks no
    // availability and grants nothing.
    void ClaimReward(int32_t index);
    // Not claimed and its threshold reached; false for a position outside the tiers.
    bool RewardAvailable(int32_t index) const;
    bool IsClaimed(int32_t index) const;
    virtual bool AnyRewardAvailable() const;
    void ResetLoyaltyProgram();
    // The position of the first tier above the points; -1 when every threshold is reached.
    int32_t NextLoyaltyProgramRewardIndex() const;
    int32_t NextLoyaltyProgramRewardIndex(int32_t points) const;
    // The threshold of the first tier above the points; -1 when there is none.
    int32_t NextLoyaltyProgramPointGoal() const;
    // Every threshold reached; true when there are no tiers.
    bool ReachedMaxGoal() const;

private:
    bool Disabled() const;

    std::shared_ptr<LoyaltyDataProvider> m_loyaltyData;
    std::shared_ptr<TweakDataProvider> m_tweakData;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
};

}  // namespace Brask::Tezra::LoyaltyProgram
