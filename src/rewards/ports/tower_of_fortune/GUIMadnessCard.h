#pragma once
// The tower's card widget as the reward screens deal it, turn it over and
// put a reward on its front (the gacha, jackpot-egg, costume and
// costume-chest screens). The Tower of Fortune owns the widget: it
// implements these and serves the factory through the service locator; until
// then the screens that deal cards find no factory and show none.
//
// Main thread only. A card is a scene object: `GameObject()` reads null once
// it is destroyed, and a routine or task of a destroyed card ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/RewardSource.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::RezidEdUrereru {

// What a card shows on its front: the one reward it was made from.
class GachaCardContent {
public:
    explicit GachaCardContent(Rewards::RewardPtr reward) : m_reward(std::move(reward)) {}
    const Rewards::RewardPtr& Reward() const noexcept { return m_reward; }

private:
    Rewards::RewardPtr m_reward;
};

class GUIMadnessCard {
public:
    virtual ~GUIMadnessCard() = default;

    virtual Engine::GameObject* GameObject() = 0;
    // The card's button (tapped to pick it) and its gamepad hint.
    virtual Engine::GameObject* Button() = 0;
    virtual Engine::GameObject* ButtonA() = 0;

    // `backColor` tints the card's back; none keeps the template's.
    virtual void Init(int32_t renderQueue, std::optional<Engine::Color> backColor) = 0;
    // Remembers the current scale as the one the card returns to.
    virtual void CaptureScale() = 0;
    virtual void ResetAndShowBack() = 0;
    virtual void ScaleUpBack(float factor) = 0;
    // Moves the card to `target` over `duration` seconds, turns it to show
    // `content` and plays the reveal effect of `rarity`; `flipAction` runs
    // when the card turns.
    virtual Engine::Routine Move(Engine::Transform* target, float duration, std::function<void()> flipAction,
                                 bool inFocus, GachaCardContent content,
                                 GameServer::Common::Models::Rewards::RewardRarity rarity) = 0;
    virtual Runtime::Task<void> MoveAsync(Engine::Transform* target, float duration, std::function<void()> flipAction,
                                          bool inFocus, GachaCardContent content,
                                          GameServer::Common::Models::Rewards::RewardRarity rarity) = 0;
    virtual void FlipCardFront() = 0;
    virtual void ShowFront() = 0;
    // Builds the reward's front with the reveal effect of the tier `rewardRarity` (1 common to 6
    // legendary; 0 or below none), the effects only when `inFocus`.
    virtual void SpawnCardFrontForReward(int32_t rewardRarity, Rewards::RewardPtr reward, bool inFocus,
                                         const Rewards::RewardDisplayContext& displayContext) = 0;
    virtual void SetDuplicateTextActive(bool shown, const std::string& text) = 0;
    virtual void AddToRenderQueue(int32_t delta) = 0;
    virtual void SetRenderQueue(int32_t renderQueue) = 0;
    // Shows a duplicate hat turning into `replacement` over `duration` seconds.
    virtual Engine::Routine ReplaceDuplicateCostume(Rewards::RewardPtr replacement, float duration) = 0;
    // The same as a task that lasts at least `minimumWait` seconds; with `waitForTap` it then
    // waits for a tap and answers whether there was one, else it answers false.
    virtual Runtime::Task<bool> ReplaceDuplicateCostumeAsync(Rewards::RewardPtr replacement, float minimumWait,
                                                             bool waitForTap) = 0;
    virtual void HideRevealEffect() = 0;
    // A food reward shown as the apple beside the next reward front; null shows none.
    virtual void SetExtraFoodReward(Rewards::RewardPtr food) = 0;
};

// Makes a card under `parent` (UI.Create of the card's template).
class IGUIMadnessCardFactory {
public:
    virtual ~IGUIMadnessCardFactory() = default;
    virtual std::shared_ptr<GUIMadnessCard> Create(Engine::Transform* parent) = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru
