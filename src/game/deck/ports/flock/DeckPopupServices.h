#pragma once
// What the deck-building popups' assembly uses of the flock's deck popup, which builds on the
// game module: the selection swapper, the popup with its presenter and views, and the card visual
// modifier a caller may hand the popup. Declared here in the owner's namespace; the flock
// subsystem implements them.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "flock/deck/DeckRepositories.h"
#include "player/sections/flock/config/BuildYourDeckConfiguration.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::GameCard {
class ICardVisualFactory;
}
namespace Brask::Tezra::Cards {
class IGameCardRepository;
}
namespace Brask::Tezra::Cards::Advice {
class ILockedCardHandler;
class IReadonlyLockedCardHandler;
}  // namespace Brask::Tezra::Cards::Advice
namespace Brask::Tezra::Social {
class IInfoPopupLauncher;
}
namespace Brask::Tezra::BuildYourDeck {
class IDeckPowerCalculator;
}  // namespace Brask::Tezra::BuildYourDeck

namespace Brask::Tezra::Flock {

// What the run deck hands the deck popup it shows.
struct DeckPopupFactoryParts {
    std::shared_ptr<GameCard::ICardVisualFactory> CardVisualFactory;
    // Tapping a locked bird shows its advice on the right.
    std::shared_ptr<Cards::Advice::ILockedCardHandler> LockedCardHandler;
    std::shared_ptr<Social::IInfoPopupLauncher> InfoPopupLauncher;
    // The flock power info popup's context.
    std::string FlockPowerInfoContext = "Home_Deck";
    // The bird info popup: the player's released owned cards, the ids it pages through and which
    // of them are locked.
    std::shared_ptr<Cards::IGameCardRepository> OwnedCards;
    std::vector<std::string> BirdInfoCardIds;
    std::shared_ptr<Cards::Advice::IReadonlyLockedCardHandler> ReadonlyLockedCardHandler;
    std::shared_ptr<BuildYourDeck::IDeckPowerCalculator> DeckPowerCalculator;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<BuildYourDeckConfiguration>> Configuration;
};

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
    // Builds the presenter over the parts and the swapper and shows the popup; a null modifier is
    // the default look.
    virtual std::shared_ptr<IDeckPopup> Show(const DeckPopupFactoryParts& parts,
                                             std::shared_ptr<ICardSelectionSwapper> swapper,
                                             std::shared_ptr<ICardVisualModifier> cardVisualModifier) = 0;
};

}  // namespace Brask::Tezra::Flock
