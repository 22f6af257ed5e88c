#pragma once
// What the run's screens use of the deck-building screens' card grid, which the flock subsystem
// builds on the game module: one presenter per card in a grid, a press handler it reports to,
// and the grid on a holder object. Declared here in the flock's namespace; the flock implements
// them and puts the grid factory into the service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "flock/deck/DeckRepositories.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::GameCard {
class ICardVisualFactory;
}
namespace Brask::Tezra::UI {
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Flock {

class ICardPresenter;

// Told of the presses on the cards it was given to.
class ICardPressHandler {
public:
    virtual ~ICardPressHandler() = default;
    virtual Runtime::Task<void> HandlePress(ICardPresenter& cardPresenter) = 0;
    virtual Runtime::Task<void> HandleInfoButtonPress(ICardPresenter& cardPresenter) = 0;
};

// One card of the grid. The press handler is not owned and must outlive the presenter's use.
class ICardPresenter {
public:
    virtual ~ICardPresenter() = default;
    virtual void SetCardPressHandler(ICardPressHandler* handler) = 0;
    virtual void Show(int32_t renderQueue) = 0;
    virtual BuildYourDeck::Card GetCard() const = 0;
    // Ends when the card shows its selected look.
    virtual Runtime::Task<void> SetCardSelectedState() = 0;
    // Ends when the card shows its normal look again.
    virtual Runtime::Task<void> ResetState(int32_t renderQueue) = 0;
};

class ICardPresenterFactory {
public:
    virtual ~ICardPresenterFactory() = default;
    // A card view in the grid at `cardIndex` and its presenter.
    virtual std::shared_ptr<ICardPresenter> Create(const BuildYourDeck::Card& card,
                                                   std::shared_ptr<GameCard::ICardVisualFactory> cardVisualFactory,
                                                   int32_t cardIndex, bool useUnscaledTime) = 0;
};

// The card grid on its holder object (the grid, the card view template and the scroll view).
class ICardGrid {
public:
    virtual ~ICardGrid() = default;
    // Repositions the cards the grid holds.
    virtual void UpdateGrid() = 0;
    // Presenters whose card views go into this grid, their presses tracked on `layer`.
    virtual std::shared_ptr<ICardPresenterFactory> CreateCardPresenterFactory(
        std::shared_ptr<UI::UICoordinator> coordinator, std::shared_ptr<UI::UIInteractionLayer> layer) = 0;
};

class ICardGridFactory {
public:
    virtual ~ICardGridFactory() = default;
    // Null when the object holds no card grid.
    virtual std::shared_ptr<ICardGrid> Create(Engine::GameObject* gridHolder) = 0;
};

}  // namespace Brask::Tezra::Flock
