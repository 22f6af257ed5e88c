#pragma once
// The deck popup: the selected deck in the top row, every other bird in the bottom row. A press on
// a card picks it, a press on a card of the other row exchanges the two, a second press on the
// picked card or a cancel button undoes the pick; a locked bird is explained by the advice
// instead. The deck power is shown and follows every exchange. The flock power button saves a
// changed selection before its popup opens; on closing the launcher saves it (the game module's
// deck popup assembly drives this popup through IDeckPopupFactory).
//
// Main thread only. Presses are serialised by the popup's interaction layer: one handler at a
// time. The popup keeps its presenters for as long as its view lives.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "engine/scene/Ref.h"
#include "flock/deck/DeckCardPresentation.h"
#include "flock/deck/DeckRepositories.h"
#include "player/sections/flock/config/BuildYourDeckConfiguration.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class GameObject;
namespace Widgets {
class Label;
}
}  // namespace Engine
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
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::UI {
class IUICore;
namespace Components {
class LayoutSwitcher;
}
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Flock {

class IBirdInfoPopupFactory;
class IBirdInfoPopupLauncher;

// What the deck-building assembly hands the deck popup it shows.
struct DeckPopupFactoryParts {
    std::shared_ptr<GameCard::ICardVisualFactory> CardVisualFactory;
    // Tapping a locked bird shows its advice on the right.
    std::shared_ptr<Cards::Advice::ILockedCardHandler> LockedCardHandler;
    // The deck info popup.
    std::shared_ptr<Social::IInfoPopupLauncher> InfoPopupLauncher;
    // The flock power info popup's context, and the popup (none: the one of that context).
    std::string FlockPowerInfoContext = "Home_Deck";
    std::shared_ptr<Social::IInfoPopupLauncher> FlockPowerInfoPopupLauncher;
    // The bird info popup: the player's released owned cards, the ids it pages through and which
    // of them are locked. A null factory opens no bird info.
    std::shared_ptr<Cards::IGameCardRepository> OwnedCards;
    std::vector<std::string> BirdInfoCardIds;
    std::shared_ptr<Cards::Advice::IReadonlyLockedCardHandler> ReadonlyLockedCardHandler;
    std::shared_ptr<IBirdInfoPopupFactory> BirdInfoPopupFactory;
    std::shared_ptr<BuildYourDeck::IDeckPowerCalculator> DeckPowerCalculator;
    // Writes the deck power (none: the service locator's).
    std::shared_ptr<Frameworks::Localization::ILocale> Locale;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<BuildYourDeckConfiguration>> Configuration;
    // Where the flock power button saves a changed selection.
    std::shared_ptr<BuildYourDeck::IDeckRepository> SelectedDeck;
};

// The two rows while the popup is open. Cards compare by id and type.
class IReadOnlyCardSelectionSwapper {
public:
    virtual ~IReadOnlyCardSelectionSwapper() = default;
    virtual std::vector<BuildYourDeck::Card> GetSelectedCards() = 0;
    virtual std::vector<BuildYourDeck::Card> GetUnselectedCards() = 0;
    // Some card of the unselected row was not in it at the start.
    virtual bool HasChanges() = 0;
};

class ICardSelectionSwapper : public IReadOnlyCardSelectionSwapper {
public:
    // Each card takes the other's place; ArgumentException "Can't find card with id " for a card
    // in neither row.
    virtual void Swap(const BuildYourDeck::Card& a, const BuildYourDeck::Card& b) = 0;
};

class CardSelectionSwapper final : public ICardSelectionSwapper {
public:
    // ArgumentException when a card is in both rows or twice in one.
    CardSelectionSwapper(std::vector<BuildYourDeck::Card> selected, std::vector<BuildYourDeck::Card> unselected);
    std::vector<BuildYourDeck::Card> GetSelectedCards() override { return m_currentSelected; }
    std::vector<BuildYourDeck::Card> GetUnselectedCards() override { return m_currentUnselected; }
    bool HasChanges() override;
    void Swap(const BuildYourDeck::Card& a, const BuildYourDeck::Card& b) override;

private:
    std::vector<BuildYourDeck::Card> m_initialSelected;
    std::vector<BuildYourDeck::Card> m_initialUnselected;
    std::vector<BuildYourDeck::Card> m_currentSelected;
    std::vector<BuildYourDeck::Card> m_currentUnselected;
};

class ICardSelectionSwapperFactory {
public:
    virtual ~ICardSelectionSwapperFactory() = default;
    // Over a fresh load of both decks.
    virtual std::shared_ptr<ICardSelectionSwapper> Create() = 0;
};

class CardSelectionSwapperFactory final : public ICardSelectionSwapperFactory {
public:
    CardSelectionSwapperFactory(std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> selected,
                                std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> unselected);
    std::shared_ptr<ICardSelectionSwapper> Create() override;

private:
    std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> m_selected;
    std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> m_unselected;
};

// An open deck popup, as its opener waits on it.
class IDeckPopup {
public:
    virtual ~IDeckPopup() = default;
    // Ends when the show animation has ended.
    virtual Runtime::Task<void> WaitUntilShownAsync() = 0;
    // Ends when the back button is pressed.
    virtual Runtime::Task<void> WaitUntilClosingAsync() = 0;
};

class IDeckPopupFactory {
public:
    virtual ~IDeckPopupFactory() = default;
    // Builds the popup over the parts and the swapper and starts showing it; a null modifier is
    // the default look.
    virtual std::shared_ptr<IDeckPopup> Show(const DeckPopupFactoryParts& parts,
                                             std::shared_ptr<ICardSelectionSwapper> swapper,
                                             std::shared_ptr<ICardVisualModifier> cardVisualModifier) = 0;
};

class IDeckPowerView {
public:
    virtual ~IDeckPowerView() = default;
    virtual void SetDeckPower(const std::string& text) = 0;
};

class IDeckPowerPresenter {
public:
    virtual ~IDeckPowerPresenter() = default;
    virtual void UpdatePower(const std::vector<BuildYourDeck::Card>& deck) = 0;
};

// The power in the locale's number form (without a locale: grouped in the current culture).
class DeckPowerPresenter final : public IDeckPowerPresenter {
public:
    DeckPowerPresenter(std::shared_ptr<IDeckPowerView> view,
                       std::shared_ptr<BuildYourDeck::IDeckPowerCalculator> calculator,
                       std::shared_ptr<Frameworks::Localization::ILocale> locale);
    void UpdatePower(const std::vector<BuildYourDeck::Card>& deck) override;

private:
    std::shared_ptr<IDeckPowerView> m_view;
    std::shared_ptr<BuildYourDeck::IDeckPowerCalculator> m_calculator;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
};

// What the view calls of its presenter.
class IDeckPopupPresenter {
public:
    virtual ~IDeckPopupPresenter() = default;
    virtual Runtime::Task<void> OnBackButtonPressed() = 0;
    virtual Runtime::Task<void> ShowInfoPopup(bool isFirstTime) = 0;
    virtual Runtime::Task<void> OnCancelOperationPressed() = 0;
};

class IDeckPopupView {
public:
    virtual ~IDeckPopupView() = default;
    virtual Runtime::Task<void> Show() = 0;
    virtual Runtime::Task<void> BackAfterTween() = 0;
    virtual void SetLayout(const std::string& layoutName) = 0;
    virtual void SetActiveCancelOperationButtons(bool active) = 0;
    virtual void SetFlockPowerInfoButtonCallback(std::function<Runtime::Task<void>()> handler) = 0;
    // Binds the back action, the deck info button and the cancel buttons, and hides the latter.
    virtual void SetPresenter(std::weak_ptr<IDeckPopupPresenter> presenter) = 0;
};

class DeckPopupPresenter final : public IDeckPopupPresenter,
                                 public IDeckPopup,
                                 public ICardPressHandler,
                                 public std::enable_shared_from_this<DeckPopupPresenter> {
public:
    struct Parts {
        std::shared_ptr<IDeckPopupView> View;
        std::shared_ptr<ICardSelectionSwapper> Swapper;
        std::shared_ptr<Cards::Advice::ILockedCardHandler> LockedCardHandler;
        std::shared_ptr<Social::IInfoPopupLauncher> DeckInfoPopupLauncher;
        std::shared_ptr<Social::IInfoPopupLauncher> FlockPowerInfoPopupLauncher;
        std::shared_ptr<IDeckPowerPresenter> DeckPowerPresenter;
        // May be null: no bird info.
        std::shared_ptr<IBirdInfoPopupLauncher> BirdInfoPopupLauncher;
        std::shared_ptr<IDeckPresentationController> Presentation;
        std::shared_ptr<BuildYourDeck::IDeckRepository> SelectedDeck;
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<BuildYourDeckConfiguration>> Configuration;
        // The card presenters, kept for as long as the popup.
        std::vector<std::shared_ptr<ICardPresenter>> CardPresenters;
    };
    explicit DeckPopupPresenter(Parts parts);

    // The show animation; the deck power, the cards, the layout and the flock power button first.
    Runtime::Task<void> Show();
    Runtime::Task<void> WaitUntilShownAsync() override { return m_shown; }
    Runtime::Task<void> WaitUntilClosingAsync() override { return m_closing.Task(); }

    Runtime::Task<void> HandlePress(ICardPresenter& card) override;
    Runtime::Task<void> HandleInfoButtonPress(ICardPresenter& card) override;
    Runtime::Task<void> ShowInfoPopup(bool isFirstTime) override;
    Runtime::Task<void> OnCancelOperationPressed() override;
    Runtime::Task<void> OnBackButtonPressed() override;
    Runtime::Task<void> OnFlockPowerInfoPressed();

    ICardPresenter* PendingCard() const noexcept { return m_pending; }

private:
    Runtime::Task<void> HandleUnlockedPress(ICardPresenter& card);
    Runtime::Task<void> Exchange(ICardPresenter& pending, ICardPresenter& card);
    void SaveIfChanged();

    Parts m_parts;
    Runtime::TaskCompletionSource<void> m_closing;
    Runtime::Task<void> m_shown;
    ICardPresenter* m_pending = nullptr;
};

// The popup's scene component; the presenter reaches it through a handle implementing the view,
// deck power view and popup parameter interfaces.
class DeckPopupView final : public UI::GUIPopup {
public:
    Runtime::Task<void> ShowPopupAsync();
    void SetLayout(const std::string& layoutName);
    void SetActiveCancelOperationButtons(bool active);
    void SetFlockPowerInfoButtonCallback(std::function<Runtime::Task<void>()> handler);
    // Binds the back action, the deck info button and the cancel buttons, and hides the latter.
    void SetPresenter(std::weak_ptr<IDeckPopupPresenter> presenter);
    void SetDeckPower(const std::string& text);
    float DelayToTriggerSwapAnimationInSeconds() const { return m_delayToTriggerSwapAnimationInSeconds; }

    Engine::GameObject* SelectedCardGridHolder() const { return m_selectedCardGridHolder.Get(); }
    Engine::GameObject* UnselectedCardGridHolder() const { return m_unselectedCardGridHolder.Get(); }
    // The presenters live with the view.
    void Keep(std::shared_ptr<void> presenter) { m_kept.push_back(std::move(presenter)); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_selectedCardGridHolder", s.m_selectedCardGridHolder);
        v("m_unselectedCardGridHolder", s.m_unselectedCardGridHolder);
        v("m_deckInfoButton", s.m_deckInfoButton);
        v("m_flockPowerInfoButton", s.m_flockPowerInfoButton);
        v("m_deckPowerLabel", s.m_deckPowerLabel);
        v("m_cancelButtons", s.m_cancelButtons);
        v("m_layoutSwitcher", s.m_layoutSwitcher);
        v("m_delayToTriggerSwapAnimationInSeconds", s.m_delayToTriggerSwapAnimationInSeconds);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> m_selectedCardGridHolder;
    Engine::Ref<Engine::GameObject> m_unselectedCardGridHolder;
    Engine::Ref<UI::GUI::Button> m_deckInfoButton;
    Engine::Ref<UI::GUI::Button> m_flockPowerInfoButton;
    Engine::Ref<Engine::Widgets::Label> m_deckPowerLabel;
    std::vector<Engine::Ref<UI::GUI::Button>> m_cancelButtons;
    Engine::Ref<UI::Components::LayoutSwitcher> m_layoutSwitcher;
    float m_delayToTriggerSwapAnimationInSeconds = 0.3f;
    std::weak_ptr<IDeckPopupPresenter> m_presenter;
    std::vector<std::shared_ptr<void>> m_kept;
};

// Builds the popup on the UI core's full-screen popup stack, one card presenter per card of each
// row, and shows it.
class DeckPopupFactory final : public IDeckPopupFactory {
public:
    // `uiCore` and `events` null: the service locator's at each Show.
    explicit DeckPopupFactory(std::shared_ptr<UI::IUICore> uiCore = nullptr,
                              std::shared_ptr<GameStates::IEventManager> events = nullptr);
    // InvalidOperationException without a popup stack or when the view or its grids cannot be
    // made; the duplicate-cards error of the swapper stops it before anything is made.
    std::shared_ptr<IDeckPopup> Show(const DeckPopupFactoryParts& parts, std::shared_ptr<ICardSelectionSwapper> swapper,
                                     std::shared_ptr<ICardVisualModifier> cardVisualModifier) override;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

void RegisterDeckPopupSceneComponents();

}  // namespace Brask::Tezra::Flock
