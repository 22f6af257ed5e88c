#pragma once
// What the deck-building popups' assembly uses of the flock's deck popup (18), which builds on the
// game module: the selection swapper, the popup with its presenter and views, and the card visual
// modifier a caller may hand the popup. Declared here in the owner's namespace; the flock
// subsystem implements them.
//
// Main thread only.

#include <memory>
#include <vector>

#include "game/deck/ports/flock/DeckRepositories.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Flock {

// Swaps birds between the selected deck and the other owned birds while the popup is open.
class ICardSelectionSwapper {
public:
    virtual ~ICardSelectionSwapper() = default;
    virtual std::vector<BuildYourDeck::Card> SelectedCards() = 0;
    virtual std::vector<BuildYourDeck::Card> UnselectedCards() = 0;
    // The selection differs from the one it started with.
    virtual bool HasChanged() = 0;
};

class ICardSelectionSwapperFactory {
public:
    virtual ~ICardSelectionSwapperFactory() = default;
    virtual std::shared_ptr<ICardSelectionSwapper> Create() = 0;
};

// Changes how the deck popup's cards look (an event's popup brings its own); opaque here.
class ICardVisualModifier {
public:
    virtual ~ICardVisualModifier() = default;
};

// An open deck popup.
class IDeckPopup {
public:
    virtual ~IDeckPopup() = default;
    // Ends when the popup starts closing.
    virtual Runtime::Task<void> WaitUntilClosingAsync() = 0;
};

class IDeckPopupFactory {
public:
    virtual ~IDeckPopupFactory() = default;
    // Builds the presenter over the swapper and shows the popup; a null modifier is the default look.
    virtual std::shared_ptr<IDeckPopup> Show(std::shared_ptr<ICardSelectionSwapper> swapper,
                                             std::shared_ptr<ICardVisualModifier> cardVisualModifier) = 0;
};

}  // namespace Brask::Tezra::Flock
