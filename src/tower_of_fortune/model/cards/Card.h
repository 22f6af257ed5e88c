#pragma once
// The face-down cards of a tower floor. A hand is a list of shared cards; a card's kind is its
// class (PigCard, RewardCard, PigDetectorCard), told apart with dynamic_cast.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rewards/core/IReward.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "tower_of_fortune/glue/pig_detector/Detector.h"

namespace Brask::Tezra::Events::TowerMania::Settings {
struct TowerManiaJackpotBigReward;
}

namespace Brask::Tezra::RezidEdUrereru::Cards {

// What a card holds; a marker.
class ICardContent {
public:
    virtual ~ICardContent() = default;
};

class Card : public ICardContent {
public:
    // The card's id in the data-driven tower configuration; none for other dealers.
    const std::optional<std::string>& Identifier() const { return m_identifier; }
    void SetIdentifier(std::optional<std::string> identifier) { m_identifier = std::move(identifier); }
    // Still in play: a pig answered by a continue or removed by the detector is made invisible,
    // and invisible cards are never picked.
    bool IsVisible() const { return m_isVisible; }
    void SetIsVisible(bool visible) { m_isVisible = visible; }
    // The best card of a regular floor.
    bool IsLuckyDraw() const { return m_isLuckyDraw; }
    void SetIsLuckyDraw(bool luckyDraw) { m_isLuckyDraw = luckyDraw; }
    // Pick weight in percent (the data-driven picker's).
    int32_t Chance() const { return m_chance; }
    void SetChance(int32_t chance) { m_chance = chance; }

private:
    std::optional<std::string> m_identifier;
    bool m_isVisible = true;
    bool m_isLuckyDraw = false;
    int32_t m_chance = 0;
};

using CardPtr = std::shared_ptr<Card>;
using CardList = std::vector<CardPtr>;

// Picking it locks the run until the player continues or forfeits.
class PigCard final : public Card {};

class IRewardCardContent {
public:
    virtual ~IRewardCardContent() = default;
    virtual Rewards::RewardPtr Reward() const = 0;
};

class RewardCard : public Card, public IRewardCardContent {
public:
    // Every member at its default (Tier 0).
    RewardCard() = default;
    // Tier -1 (no tier) until a dealer sets one.
    RewardCard(Rewards::RewardPtr reward, bool luckyDrawReward,
               std::optional<GameServer::Common::Models::Events::HatDropInfo> hatDropInfo);

    Rewards::RewardPtr Reward() const override { return m_reward; }
    virtual void SetReward(Rewards::RewardPtr reward) { m_reward = std::move(reward); }
    // The card's costume belongs to a running costume event.
    virtual void SetIsEventHat(bool eventHat) { m_isEventHat = eventHat; }
    virtual bool IsEventHat() const { return m_isEventHat; }
    // The Divav Evidi big reward the card hands out; null for none.
    virtual void SetTowerManiaJackpotBigReward(
        std::shared_ptr<Events::TowerMania::Settings::TowerManiaJackpotBigReward> bigReward) {
        m_towerManiaJackpotBigReward = std::move(bigReward);
    }
    virtual std::shared_ptr<Events::TowerMania::Settings::TowerManiaJackpotBigReward> TowerManiaJackpotBigReward()
        const {
        return m_towerManiaJackpotBigReward;
    }
    // The costume event's drop of this card; none for none.
    virtual void SetHatEventDropInfo(std::optional<GameServer::Common::Models::Events::HatDropInfo> dropInfo) {
        m_hatEventDropInfo = std::move(dropInfo);
    }
    virtual const std::optional<GameServer::Common::Models::Events::HatDropInfo>& HatEventDropInfo() const {
        return m_hatEventDropInfo;
    }
    // 1 or more on jackpot-floor and scripted tutorial cards.
    virtual int32_t Tier() const { return m_tier; }
    virtual void SetTier(int32_t tier) { m_tier = tier; }

private:
    Rewards::RewardPtr m_reward;
    bool m_isEventHat = false;
    std::shared_ptr<Events::TowerMania::Settings::TowerManiaJackpotBigReward> m_towerManiaJackpotBigReward;
    std::optional<GameServer::Common::Models::Events::HatDropInfo> m_hatEventDropInfo;
    int32_t m_tier = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Cards

namespace Brask::Tezra::RezidEdUrereru {

// Picking it adds its detector's charges to the run's.
class PigDetectorCard final : public Cards::Card {
public:
    explicit PigDetectorCard(PigDetector::Detector detector) : m_detector(detector) {}
    const PigDetector::Detector& Detector() const { return m_detector; }

private:
    PigDetector::Detector m_detector;
};

}  // namespace Brask::Tezra::RezidEdUrereru
