#pragma once
// What the card progress bar uses of a card's visual and of the card level
// table, declared narrowly for the run deck and the flock, which sit above
// the UI: the card visual is handed in, the level table
// (flock/cards/CardLevelTable.h, over the cards configuration and the player's
// maximum card level) is reached through the service locator.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Deck {

class ICardVisualView {
public:
    virtual ~ICardVisualView() = default;
    virtual int32_t CardLevel() const = 0;
    // Total tokens collected.
    virtual int32_t CardTokens() const = 0;
    // The card template's bird identifier.
    virtual std::string CardIdentifier() const = 0;
    virtual void SetVisualLevel(int32_t level, int32_t bonusScoreMultiplier) = 0;
    // The visual's scene object (its animators play the bar's animations).
    virtual Engine::GameObject* VisualObject() const = 0;
    virtual int32_t GetRenderQueue() const = 0;
    virtual void SetRenderQueue(int32_t renderQueue) = 0;
};

struct CardVisualContext {
    int32_t BonusScoreMultiplier = 0;
};

}  // namespace Brask::Tezra::Deck

namespace Brask::Tezra::Flock {

class ICardLevelTable {
public:
    virtual ~ICardLevelTable() = default;
    // The total number of tokens at which that card level begins.
    virtual int32_t LevelStartTokens(int32_t cardLevel) = 0;
    virtual int32_t GetMaxCardLevel() = 0;
};

}  // namespace Brask::Tezra::Flock
