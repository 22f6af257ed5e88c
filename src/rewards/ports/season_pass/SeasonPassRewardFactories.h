#pragma once
// The season pass's two reward kinds as the reward factory's collection builds them: the season
// points (which also carry the player's place on the tiers before the reward, filled in by the
// points claimer) and the season-pass ticket (a plain player-resource reward: the pass itself is
// granted by the server). Owned by the season pass, which takes these classes over.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "rewards/core/IReward.h"
#include "rewards/ui/LocalizedRewardFactoryBase.h"

namespace Brask::Tezra::SeasonPass {

class SeasonPassPointsReward final : public ::Brask::Tezra::Rewards::IReward {
public:
    SeasonPassPointsReward(int32_t amount, std::string rewardName, std::string rewardDescription,
                           std::string rewardArtId);

    ::Brask::Tezra::Rewards::RewardModels::RewardType RewardType() const override;
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override { return m_rewardName; }
    std::string RewardDescription() const override { return m_rewardDescription; }
    std::string RewardArtId() const override { return m_rewardArtId; }
    // "RewardType", "Amount", "CurrentSeasonPoints", "CurrentTier" and "NextTiers" (the thresholds
    // keyed by their position as text, so the queued reward keeps a JSON form).
    ::Brask::Tezra::Rewards::RewardData ToDictionary() const override;

    int32_t CurrentSeasonPoints() const { return m_currentSeasonPoints; }
    int32_t CurrentTier() const { return m_currentTier; }
    // Point thresholds of the season's tiers by 0-based position.
    const std::map<int32_t, int32_t>& NextTiers() const { return m_nextTiers; }
    // The player's place before this reward, set all at once.
    void AddToDictionary(int32_t currentSeasonPoints, int32_t currentTier, std::map<int32_t, int32_t> nextTiers);

private:
    int32_t m_amount;
    std::string m_rewardName;
    std::string m_rewardDescription;
    std::string m_rewardArtId;
    int32_t m_currentSeasonPoints = 0;
    int32_t m_currentTier = 0;
    std::map<int32_t, int32_t> m_nextTiers;
};

// Both factories read only the amount; no multiplier applies.
class SeasonPassPointsRewardFactory final : public ::Brask::Tezra::Rewards::UI::LocalizedRewardFactoryBase {
public:
    static constexpr const char* SINGULAR_NAME_KEY = "SeasonPass-Name";
    static constexpr const char* DESCRIPTION_KEY = "SeasonPass-Quest-Screen-Unclaimed-Quest-Popup-Points-Message";
    static constexpr const char* REWARD_ART_ID = "SeasonPassPoints";

    explicit SeasonPassPointsRewardFactory(
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter);

private:
    ::Brask::Tezra::Rewards::RewardPtr Build(int32_t amount, const ::Brask::Tezra::Rewards::RewardData& data) override;
};

class SeasonPassTicketRewardFactory final : public ::Brask::Tezra::Rewards::UI::LocalizedRewardFactoryBase {
public:
    static constexpr const char* SINGULAR_NAME_KEY = "SeasonPass-Name";
    static constexpr const char* REWARD_ART_ID = "SeasonPassTicket";

    explicit SeasonPassTicketRewardFactory(
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter);

private:
    ::Brask::Tezra::Rewards::RewardPtr Build(int32_t amount, const ::Brask::Tezra::Rewards::RewardData& data) override;
};

}  // namespace Brask::Tezra::SeasonPass
