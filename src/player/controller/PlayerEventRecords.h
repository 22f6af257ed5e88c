#pragma once
// The records the player state sends and hears on the event bus about its own
// state, and the small session record.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "ui/ports/player/PlayerEvents.h"
#include "server/model/rewards/RewardSource.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Rewards {
class IReward;
}
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Player {

// The energy bar refreshes its maximum when this arrives.
struct PlayerMaxEnergyChangedEventArgs {};

struct PlayerMuteEventArgs {
    PlayerMuteEventArgs(std::string playerId, bool muted, std::string message, std::string clanId)
        : PlayerId(std::move(playerId)), Muted(muted), Message(std::move(message)), ClanId(std::move(clanId)) {}
    std::string PlayerId;
    bool Muted = false;
    std::string Message;
    std::string ClanId;
};

struct ResetPlayerEventArgs {};

// The rewards subsystem sends it for each reward it hands out.
struct RewardConsumedArgs {
    RewardConsumedArgs(std::shared_ptr<Rewards::IReward> reward,
                       GameServer::Common::Models::Rewards::RewardSource source)
        : RewardSource(source), Reward(std::move(reward)) {}
    GameServer::Common::Models::Rewards::RewardSource RewardSource;
    std::shared_ptr<Rewards::IReward> Reward;
};

// SocialEntryPointType and ConnectedToFacebookEvent: declared where the UI hears them
// (ui/ports/player/PlayerEvents.h).

// Spell cards given to the player; keeps its own copy of the list.
class SpellRewardEventArgs {
public:
    SpellRewardEventArgs() = default;
    explicit SpellRewardEventArgs(std::shared_ptr<Cards::Card> card) : m_cards{std::move(card)} {}
    explicit SpellRewardEventArgs(const std::vector<std::shared_ptr<Cards::Card>>& cards) : m_cards(cards) {}
    const std::vector<std::shared_ptr<Cards::Card>>& Cards() const { return m_cards; }

private:
    std::vector<std::shared_ptr<Cards::Card>> m_cards;
};

struct SessionData {
    int32_t HighestLevelPlayerHasSeenUnlocked = 0;
};

// Sent when a bird or spell card joins the player's collection.
struct CardUnlockedEventArgs {
    std::shared_ptr<Cards::Card> Card;
    bool IsSpell = false;
    Ports::Game::BirdUnlockSource Source = Ports::Game::BirdUnlockSource::SagaMap;
};

enum class FeatureUnlockSource : int32_t {
    SagaMap = 0,
    HistoricalStarRank = 1,
    Background = 2,
    LegacyEvent = 3,
    Arena = 4,
    FeatherMeter = 5,
    DailyChallenge = 6,
};
TEZRA_ENUM(FeatureUnlockSource, SagaMap, HistoricalStarRank, Background, LegacyEvent, Arena, FeatherMeter,
           DailyChallenge)

struct FeatureUnlockedEventArgs {
    int32_t Feature = 0;
    FeatureUnlockSource Source = FeatureUnlockSource::SagaMap;
};

struct DailyChallengeEnergyChangeEventArgs {
    int32_t OldEnergy = 0;
    int32_t NewEnergy = 0;
};

// The gacha kinds, as the reward presentation numbers them.
enum class GachaType : int32_t {
    Free = 0,
    Premium = 1,
    Epic = 2,
    Custom = 3,
    CostumeChest = 4,
    BlackBox = 5,
    Empty = 6
};

struct GachaClaimedEventArgs {
    Player::GachaType GachaType = Player::GachaType::Free;
    int32_t ClaimCount = 0;
};

// The ad subsystem's event (backend/partners/AdEvents.h).
using AdQuizRewardConsumedEventArgs = ::Brask::Tezra::Ads::AdQuizRewardConsumedEventArgs;

// PurchaseAbove4ReferencePriceEventArgs and SpenderMadePurchaseEventArgs are declared with the
// milestones that hear them (backend/partners/ports/MilestoneEvents.h).

}  // namespace Brask::Tezra::Player
