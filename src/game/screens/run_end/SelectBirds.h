#pragma once
// The select-birds popup: after the player paid for a continue of birds of their own choosing,
// every released bird card is laid out in a grid, locked ones included, and the player picks
// exactly the required number of unlocked birds, then presses play. The required number is the
// smaller of the birds bought and the unlocked birds on offer, so play can always be reached.
//
// Play is the popup's only exit: it was paid for, and the caller awaits the choice, so the view
// hides and disables its back button (the back key then does nothing either).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/deck/DeckCardPresentation.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Cards {
class Card;
class IGameCardRepository;
}  // namespace Brask::Tezra::Cards
namespace Brask::Tezra::Cards::Advice {
class ILockedCardHandler;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::GameCard {
class ICardVisualFactory;
}

namespace Brask::Tezra::RunScreens {

// What the presenter asks of its popup.
class ISelectBirdsView {
public:
    virtual ~ISelectBirdsView() = default;
    // Binds play and writes the header and subheader for `birdCount` birds.
    virtual void Initialize(int32_t birdCount, std::function<Runtime::Task<void>()> onPlayButtonPressed) = 0;
    virtual Runtime::Task<void> ShowAsync() = 0;
    // The closing tween, then the popup is gone.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual void SetSelectedBirdCount(int32_t count, int32_t max) = 0;
    virtual void EnablePlayButton(bool enable) = 0;
    virtual void UpdateGrid() = 0;
    virtual int32_t CardsRenderQueue() const = 0;
    // Presenters whose cards go into the view's grid; null when the view has no grid.
    virtual std::shared_ptr<Flock::ICardPresenterFactory> CreateCardPresenterFactory() = 0;
};

class SelectBirdsPresenter final : public Flock::ICardPressHandler {
public:
    struct Parts {
        // The cards on offer, in grid order.
        std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> DeckRepository;
        // The player's game cards by id.
        std::shared_ptr<Cards::IGameCardRepository> GameCardRepository;
        std::shared_ptr<Cards::Advice::ILockedCardHandler> LockedCardHandler;
        std::shared_ptr<GameCard::ICardVisualFactory> CardVisualFactory;
    };

    // The view must outlive the presenter's use of it (it lives until play closes it).
    // ArgumentNullException for a missing part; InvalidOperationException when the view has no
    // card grid.
    SelectBirdsPresenter(ISelectBirdsView& view, int32_t birdCount, Parts parts);

    // Ends once play was pressed and the popup closed.
    Runtime::Task<void> ShowAsync();
    // The chosen cards in the order they were chosen; a card the player does not own is skipped.
    std::vector<std::shared_ptr<Cards::Card>> GetSelectedCards();

    Runtime::Task<void> HandlePress(Flock::ICardPresenter& cardPresenter) override;
    Runtime::Task<void> HandleInfoButtonPress(Flock::ICardPresenter& cardPresenter) override;

    int32_t RequiredCount() const noexcept { return m_requiredCount; }
    int32_t SelectedCount() const noexcept { return static_cast<int32_t>(m_selectedCards.size()); }

private:
    void UpdateSelectionState();
    Runtime::Task<void> OnPlayButtonPressed();

    ISelectBirdsView& m_view;
    Parts m_parts;
    std::shared_ptr<Flock::ICardPresenterFactory> m_cardPresenterFactory;
    std::vector<std::shared_ptr<Flock::ICardPresenter>> m_cardPresenters;
    std::vector<Flock::ICardPresenter*> m_selectedCards;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
    int32_t m_birdCount;
    int32_t m_requiredCount = 0;
};

class SelectBirdsView final : public KXBehaviour, public ISelectBirdsView, public UI::IPopupViewInitializable {
public:
    // The popup side; the back button goes (hidden and disabled).
    void Initialize(UI::IPopupView& popupView) override;
    void Initialize(int32_t birdCount, std::function<Runtime::Task<void>()> onPlayButtonPressed) override;
    Runtime::Task<void> ShowAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void SetSelectedBirdCount(int32_t count, int32_t max) override;
    void EnablePlayButton(bool enable) override;
    void UpdateGrid() override;
    int32_t CardsRenderQueue() const override { return m_cardsRenderQueue; }
    std::shared_ptr<Flock::ICardPresenterFactory> CreateCardPresenterFactory() override;

    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const;
    std::shared_ptr<UI::UIInteractionLayer> GetUIInteractionLayer() const;
    Engine::GameObject* CardGridHolder() const { return m_cardGridHolder.Get(); }

    // Replace the service locator's before Initialize (tests, views built in code).
    void SetLocalization(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) {
        m_localization = std::move(localization);
    }
    void SetCardGridFactory(std::shared_ptr<Flock::ICardGridFactory> factory) {
        m_cardGridFactory = std::move(factory);
    }
    void Bind(Engine::Widgets::Label* header, Engine::Widgets::Label* subheader, Engine::Widgets::Label* birdsSelected,
              UI::GUI::AnimatedButton* playButton, Engine::GameObject* cardGridHolder, int32_t cardsRenderQueue);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_headerLabel", s.m_headerLabel);
        v("m_subheaderLabel", s.m_subheaderLabel);
        v("m_birdsSelectedLabel", s.m_birdsSelectedLabel);
        v("m_playButton", s.m_playButton);
        v("m_cardGridHolder", s.m_cardGridHolder);
        v("m_cardsRenderQueue", s.m_cardsRenderQueue);
    }

private:
    std::string Format(const std::string& key, std::vector<Runtime::FormatArg> arguments);
    Flock::ICardGrid* Grid();

    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_subheaderLabel;
    Engine::Ref<Engine::Widgets::Label> m_birdsSelectedLabel;
    Engine::Ref<UI::GUI::AnimatedButton> m_playButton;
    Engine::Ref<Engine::GameObject> m_cardGridHolder;
    int32_t m_cardsRenderQueue = 0;
    // The popup side on the same object; it lives as long as the view.
    UI::IPopupView* m_popupView = nullptr;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Flock::ICardGridFactory> m_cardGridFactory;
    std::shared_ptr<Flock::ICardGrid> m_grid;
};

// Builds the popup hidden on the stack and its presenter over the parts of the moment.
class SelectBirdsFactory final {
public:
    using PartsSource = std::function<SelectBirdsPresenter::Parts()>;

    // The UI core's popup stack and the service locator's parts, both taken at each Create, so the
    // factory can be registered before the UI and the player data exist.
    SelectBirdsFactory();
    SelectBirdsFactory(std::shared_ptr<UI::IPopupStack> popupStack, SelectBirdsPresenter::Parts parts);
    SelectBirdsFactory(std::shared_ptr<UI::IPopupStack> popupStack, PartsSource parts);
    // InvalidOperationException when no view can be made or a part's service is missing.
    std::shared_ptr<SelectBirdsPresenter> Create(int32_t selectionCount);

    // Every released bird card, the local player's cards, and the deck-building popup's
    // locked-card handler and card visuals.
    static SelectBirdsPresenter::Parts PartsFromServiceLocator();

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    PartsSource m_parts;
};

}  // namespace Brask::Tezra::RunScreens
