#pragma once
// The card views and the loot info table as the tower screen drives them. The screen's layout
// supplies them through its services; the tower's widgets implement them.
//
// Main thread only. A card move runs in real time and sends its own "CardFlip" sound.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/widgets/MadnessCard.h"
#include "ui/core/UICoordinator.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::RezidEdUrereru::UI {

using CardFlip = Card::CardFlipAction;

class ITowerCardView {
public:
    virtual ~ITowerCardView() = default;
    virtual void SetShown(bool shown) = 0;
    virtual void ResetAndShowBack() = 0;
    virtual void SetRenderQueue(int32_t renderQueue) = 0;
    // Moves the card to `target` over `duration` real seconds, turning it as asked half-way;
    // `content` is what its front shows (null: none); a card out of focus shows a still pig and
    // plays no reveal effect.
    virtual Engine::Routine Move(Engine::Transform* target, float duration, CardFlip flip, Cards::CardPtr content,
                                 bool inFocus) = 0;
    // The pig detector's mark on the card for `duration` seconds.
    virtual Engine::Routine ShowAndAnimatePigDetection(float duration) = 0;
    virtual void RemoveArt() = 0;
    // Destroys whatever reward art hangs under the card's art parent.
    virtual void ScrapeOffRewardArt() = 0;
    // The duplicate or pig-detector message over the card.
    virtual void SetDuplicateTextActive(bool active, const std::string& text) = 0;
    // The art of `reward` on the card, in focus.
    virtual void SpawnRewardArt(const Rewards::RewardPtr& reward) = 0;
    // The card's reward art flies to `target`; ends when it has arrived.
    virtual Engine::Routine MoveRewardArtTo(Engine::Transform* target) = 0;
    // The pig, animated while it waits for an answer, turns to its still picture.
    virtual void SwapAnimatedPigForStatic() = 0;
    virtual void BindPress(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer,
                           std::shared_ptr<Tezra::UI::UICoordinator> coordinator,
                           Tezra::UI::ClickAsyncDelegate press) = 0;
};

class ILootTableView {
public:
    virtual ~ILootTableView() = default;
    // Focuses the row of the floor and scrolls to it.
    virtual void UpdateFloorStates(int32_t floorNumber) = 0;
    virtual void RepositionGrid() = 0;
    virtual Engine::Routine MoveScrollToInitialItem() = 0;
    // The table's own autoplay switch.
    virtual Tezra::UI::GUI::Button* AutoPlayButton() const = 0;
    // The switch's look: on or off.
    virtual void SetAutoPlayButtonState(bool autoPlaying) = 0;
};

// The bad-card question over the screen, as the screen drives it: the popup has taken the gems
// before a paid continue is called.
class IBadCardPrompt {
public:
    virtual ~IBadCardPrompt() = default;
    virtual void SetCallbacks(std::function<void()> onContinue, std::function<void()> onForfeit,
                              std::function<void()> onVideo) = 0;
    // What runs once the popup has closed: replaced, or added to.
    virtual void SetExited(std::function<void()> exited) = 0;
    virtual void AddExited(std::function<void()> exited) = 0;
    virtual std::shared_ptr<Tezra::UI::UIInteractionLayer> Layer() const = 0;
    // Closes the popup with its tween.
    virtual void Close() = 0;
};

// The run's loot list beside the cards.
class ILootListView {
public:
    virtual ~ILootListView() = default;
    virtual void AddReward(const Rewards::RewardPtr& reward) = 0;
    // The entry that shows a like reward now shows `merged`, the loot pile's merged reward.
    virtual void ReplaceExistingReward(const Rewards::RewardPtr& merged) = 0;
    virtual void RefreshAmountLabels() = 0;
    virtual void RemoveReward(const Rewards::RewardPtr& reward) = 0;
    virtual void Clear() = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru::UI
