#pragma once
// The cards of the deck popup and of the end-of-run bird selection: one presenter per card view
// in a grid, and the controller that draws and animates both rows of the deck popup (drawing
// order, selected, highlighted, disabled and default looks, darkening, the exchange with its flip
// sound) with a caller's visual modifier at four moments.
//
// Render queues, P the popup's, N the card count of both rows, i a card's index in its row:
// default P + (N - i) * 100, in focus P + (i + 1) * 100, selected P + N * 100 + 100; a view at R
// draws its panel from R and its front from R + 10.
//
// Main thread only. Presenters hold their press handler without owning it; the handler outlives
// the presses it is given.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flock/deck/DeckRepositories.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::GameCard {
class ICardVisualFactory;
}
namespace Brask::Tezra::Cards::Advice {
class IReadonlyLockedCardHandler;
}
namespace Brask::Tezra::Commons::Tick {
class ITickAwaiter;
class ITimeAwaiter;
}  // namespace Brask::Tezra::Commons::Tick
namespace Brask::Tezra::GameStates {
class IEventManager;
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

class ICardPresenter {
public:
    virtual ~ICardPresenter() = default;
    virtual void SetCardPressHandler(ICardPressHandler* handler) = 0;
    virtual void Show(int32_t renderQueue) = 0;
    virtual void SetRenderQueue(int32_t renderQueue) = 0;
    // Ends when the card has entered its selected look.
    virtual Runtime::Task<void> SetCardSelectedState() = 0;
    virtual Runtime::Task<void> SetCardHighlightedState() = 0;
    // Back to the default look at `renderQueue`, pressable and not darkened.
    virtual Runtime::Task<void> ResetState(int32_t renderQueue) = 0;
    // Flips to `card` and ends in the default look at `renderQueue`.
    virtual Runtime::Task<void> Swap(BuildYourDeck::Card card, int32_t renderQueue) = 0;
    virtual BuildYourDeck::Card GetCard() const = 0;
    // Not pressable and darkened.
    virtual Runtime::Task<void> SetDisabledState() = 0;
    virtual int32_t GetCardIndex() const = 0;
    virtual void SetOverlay(Engine::GameObject* overlay) = 0;
    virtual int32_t RenderQueue() const = 0;
    // What the view's card and info buttons call.
    virtual Runtime::Task<void> OnCardButtonPressed() = 0;
    virtual Runtime::Task<void> OnInfoButtonPressed() = 0;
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

// What a card presenter drives of its view.
class ICardView {
public:
    virtual ~ICardView() = default;
    // The card with its power hidden, its rotation kept.
    virtual void SetCard(const BuildYourDeck::Card& card, int32_t renderQueue) = 0;
    virtual void SetRenderQueue(int32_t renderQueue) = 0;
    virtual void SetCardButtonEnabled(bool enabled) = 0;
    // 1 is not darkened.
    virtual void SetColorDarkening(float value) = 0;
    virtual Runtime::Task<void> PlayJoyAnimation() = 0;
    virtual void SetOverlay(Engine::GameObject* overlay) = 0;
};

class ICardViewConfigurableParams {
public:
    virtual ~ICardViewConfigurableParams() = default;
    virtual float ColorDarkeningValue() const = 0;
    // Seconds.
    virtual float ColorDarkeningTransitionTime() const = 0;
};

// The card view's animator: "Selected" and "Highlighted" are bools whose states end the
// matching waits; "Swap" a trigger whose clip event marks the content change; "CardDepth" the
// clip event at which the drawing order changes; "Default" the default state.
class ICardAnimator {
public:
    virtual ~ICardAnimator() = default;
    virtual void SetSelected(bool value) = 0;
    virtual void SetHighlighted(bool value) = 0;
    virtual void TriggerSwap() = 0;
    virtual Runtime::Task<void> WaitUntilSelected() = 0;
    virtual Runtime::Task<void> WaitUntilHighlighted() = 0;
    virtual Runtime::Task<void> WaitUntilSwapEvent() = 0;
    virtual Runtime::Task<void> WaitUntilDefault() = 0;
    virtual Runtime::Task<void> WaitUntilCardDepthEvent() = 0;
};

// The popup's side of the presentation.
class IDeckPopupParams {
public:
    virtual ~IDeckPopupParams() = default;
    virtual int32_t GetRenderQueue() = 0;
    virtual float DelayToTriggerSwapAnimationInSeconds() = 0;
};

// A caller's own effects over the deck popup's cards.
class ICardVisualModifier {
public:
    virtual ~ICardVisualModifier() = default;
    virtual void Show(const std::vector<std::shared_ptr<ICardPresenter>>& cardPresenters) = 0;
    virtual void OnPress(ICardPresenter& selectedCardPresenter) = 0;
    virtual void Swap(ICardPresenter& oldCardPresenter, ICardPresenter& newCardPresenter) = 0;
    virtual void Hide(ICardPresenter& oldCardPresenter, ICardPresenter& newCardPresenter) = 0;
};

class DefaultVisualModifier final : public ICardVisualModifier {
public:
    void Show(const std::vector<std::shared_ptr<ICardPresenter>>&) override {}
    void OnPress(ICardPresenter&) override {}
    void Swap(ICardPresenter&, ICardPresenter&) override {}
    void Hide(ICardPresenter&, ICardPresenter&) override {}
};

// Sent with true at every exchange of the deck popup, for the audio.
struct FlockCardFlipAudioEventArgs {
    bool IsFlipped = false;
};

class CardPresenter final : public ICardPresenter, public std::enable_shared_from_this<CardPresenter> {
public:
    CardPresenter(std::shared_ptr<ICardView> view, std::shared_ptr<ICardAnimator> animator,
                  std::shared_ptr<ICardViewConfigurableParams> params,
                  std::shared_ptr<Commons::Tick::ITickAwaiter> tickAwaiter, int32_t cardIndex,
                  BuildYourDeck::Card card);

    void SetCardPressHandler(ICardPressHandler* handler) override { m_pressHandler = handler; }
    void Show(int32_t renderQueue) override;
    void SetRenderQueue(int32_t renderQueue) override;
    Runtime::Task<void> SetCardSelectedState() override;
    Runtime::Task<void> SetCardHighlightedState() override;
    Runtime::Task<void> ResetState(int32_t renderQueue) override;
    Runtime::Task<void> Swap(BuildYourDeck::Card card, int32_t renderQueue) override;
    BuildYourDeck::Card GetCard() const override { return m_card; }
    Runtime::Task<void> SetDisabledState() override;
    int32_t GetCardIndex() const override { return m_cardIndex; }
    void SetOverlay(Engine::GameObject* overlay) override;
    int32_t RenderQueue() const override { return m_renderQueue; }
    // Nothing without a press handler.
    Runtime::Task<void> OnCardButtonPressed() override;
    Runtime::Task<void> OnInfoButtonPressed() override;

    void SetCard(BuildYourDeck::Card card);
    float Darkening() const noexcept { return m_darkening; }
    // Drops the press handler.
    void TearDown() { m_pressHandler = nullptr; }

private:
    // Frame by frame from the current value to `target` over the configured time; the last frame
    // lands on `target` whatever the frame times.
    Runtime::Task<void> TransitionDarkening(float target);

    std::shared_ptr<ICardView> m_view;
    std::shared_ptr<ICardAnimator> m_animator;
    std::shared_ptr<ICardViewConfigurableParams> m_params;
    std::shared_ptr<Commons::Tick::ITickAwaiter> m_tickAwaiter;
    int32_t m_cardIndex;
    BuildYourDeck::Card m_card;
    int32_t m_renderQueue = 0;
    ICardPressHandler* m_pressHandler = nullptr;
    float m_darkening = 1.0f;
};

class IDeckPresentationController {
public:
    virtual ~IDeckPresentationController() = default;
    virtual void ShowCards() = 0;
    virtual Runtime::Task<void> ShowSelection(ICardPresenter& selected) = 0;
    // Ends with `a` showing `b`'s former card and `b` showing `a`'s.
    virtual Runtime::Task<void> ShowSwap(ICardPresenter& a, ICardPresenter& b) = 0;
    virtual Runtime::Task<void> ShowReset() = 0;
};

class DeckPresentationController final : public IDeckPresentationController {
public:
    using Presenters = std::vector<std::shared_ptr<ICardPresenter>>;
    // `modifier` null: the default look.
    DeckPresentationController(Presenters top, Presenters bottom,
                               std::shared_ptr<Cards::Advice::IReadonlyLockedCardHandler> lockedCards,
                               std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter,
                               std::shared_ptr<IDeckPopupParams> params,
                               std::shared_ptr<GameStates::IEventManager> events,
                               std::shared_ptr<ICardVisualModifier> modifier);

    void ShowCards() override;
    Runtime::Task<void> ShowSelection(ICardPresenter& selected) override;
    Runtime::Task<void> ShowSwap(ICardPresenter& a, ICardPresenter& b) override;
    Runtime::Task<void> ShowReset() override;

    int32_t DefaultRenderQueue(const ICardPresenter& presenter, bool inFocus);
    int32_t SelectedRenderQueue();

private:
    bool IsTop(const ICardPresenter& presenter) const;
    int32_t CardCount() const { return static_cast<int32_t>(m_all.size()); }

    Presenters m_top;
    Presenters m_bottom;
    Presenters m_all;
    std::shared_ptr<Cards::Advice::IReadonlyLockedCardHandler> m_lockedCards;
    std::shared_ptr<Commons::Tick::ITimeAwaiter> m_timeAwaiter;
    std::shared_ptr<IDeckPopupParams> m_params;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::shared_ptr<ICardVisualModifier> m_modifier;
};

}  // namespace Brask::Tezra::Flock
