#pragma once
// What live events change in the runs they start: deck modifiers change the cards an event deck is
// built from, one-shot modifiers apply an effect once the run's HUD is up. Features register them
// for the next run; the applier keeps them until the run finishes or is left.

#include <memory>
#include <vector>

#include "player/sections/flock/cards/Card.h"
#include "runtime/Exception.h"
#include "runtime/IDisposable.h"

namespace Brask::Tezra::GameStates {

// A one-shot modifier.
class IRunModifier {
public:
    virtual ~IRunModifier() = default;
    virtual void Execute() = 0;
};

// A modifier of a value of type T; every concrete modifier overrides Execute.
template <class T>
class RunModifier {
public:
    virtual ~RunModifier() = default;
    virtual T Execute(T toModify) {
        (void)toModify;
        throw Runtime::NotImplementedException();
    }
};

using CardList = std::vector<std::shared_ptr<Cards::Card>>;
using DeckModifier = RunModifier<CardList>;

// The base of the events that carry a modifier's data.
template <class T>
struct RunModifierEvent {
    virtual ~RunModifierEvent() = default;
    T Payload{};
};

class IRunModificationApplier : public Runtime::IDisposable {
public:
    virtual void Initialize() = 0;
    // Registering one modifier object twice keeps one entry; the order of registration is kept.
    virtual void RegisterOneShotModifier(std::shared_ptr<IRunModifier> modifier) = 0;
    virtual void RegisterBirdCardModifier(std::shared_ptr<DeckModifier> modifier) = 0;
    // Each deck modifier in turn gets the previous one's result; the input itself with none. An
    // error of a modifier ends the pass and reaches the caller.
    virtual CardList ApplyDeckModifiers(CardList cards) = 0;
};

}  // namespace Brask::Tezra::GameStates
