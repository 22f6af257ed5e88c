#pragma once
// The replace-card-with-spell popup: the hand's selected card flies into it;
// each press of the replace button draws a spell from the discard pile
// (weighted, never the one on display), charges the next swap price and
// shows that spell; the player may swap again at the next price and leaves
// with the back button. On leaving after a purchase it reports the last spell
// shown and the total paid, and the hand puts that spell in as the next card;
// without a purchase the card flies back into its slot.
//
// Gems go only when a spell can be offered: with none the replace button is
// disabled and nothing is charged. Game time stands while the popup is open
// (ReplaceWithSpellToggledEventArgs, false once at tear-down); the swap's
// wait counts real time.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/hand/Hand.h"
#include "flock/cards/CardTutorialArt.h"
#include "game/ports/shell/SpellTutorialStep.h"
#include "game/screens/in_run/InGameActionPayment.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Engine {
class Behaviour;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Cardgame {
class ICardDealer;
}
namespace Brask::Tezra::UI {
class UIOperation;
}

namespace Brask::Tezra::RunScreens {

// One paid swap.
struct SpellReplacePurchaseEventArgs {};
// The popup closed without a swap.
struct ReturnCardFromSpellScreenEventArgs {};

class IReplaceCardWithSpellPopupView {
public:
    virtual ~IReplaceCardWithSpellPopupView() = default;
    virtual void SetBackButtonLabel(const std::string& text) = 0;
    // The price label with `cost` gems, or the free label.
    virtual void ShowCost(bool costShown, bool freeShown, int32_t cost) = 0;
    virtual void EnableReplaceButton(bool enable) = 0;
    virtual void HideBorrowedCard() = 0;
    // The borrowed card flies back into its slot.
    virtual void ReturnBorrowedCard() = 0;
    // Replaces the offered card's view; `withEffect` plays the replacement effect.
    virtual void ShowOfferedCard(const std::shared_ptr<Cards::Card>& card, bool withEffect) = 0;
    virtual Engine::Behaviour* RoutineHost() = 0;
};

class ReplaceCardWithSpellPopupPresenter {
public:
    static constexpr float kSwapDuration = 0.4f;

    ReplaceCardWithSpellPopupPresenter(IReplaceCardWithSpellPopupView& view, InGameActionServices services);
    ~ReplaceCardWithSpellPopupPresenter();

    // `handCard` is the card of the hand's selected view.
    void Open(std::shared_ptr<Cards::Card> handCard, Cardgame::ICardDealer* dealer);
    std::shared_ptr<UI::UIOperation> OnReplaceCardPressed();
    // Leaving: reports the purchase, or gives the card back.
    void OnLeaving();
    void TearDown();
    // The price after `numberOfSpellSwapsCompleted` swaps; 0 with an empty list.
    int32_t UpdateCost(int32_t numberOfSpellSwapsCompleted) const;
    // The tutorial: the next swap is free and yields `spell`.
    void SetupForTutorial(const std::string& spell);

    // Raised at most once, on leaving after a purchase: the spell given and the gems paid.
    Runtime::EventSource<std::string, int32_t>& ReplacedCard() noexcept { return m_replacedCard; }
    int32_t Cost() const noexcept { return m_cost; }
    int32_t TotalCost() const noexcept { return m_currentTotalCostIncludingAllReswaps; }
    const std::shared_ptr<Cards::Card>& OfferedSpell() const noexcept { return m_currentSpellReplacement; }

private:
    // Offers the dealer's proposal with the replacement effect; the borrowed card hides.
    void CreateRandomSpellCard(std::shared_ptr<Cards::Card> spell);
    // Offers the tutorial's spell, without the effect.
    void CreateSpellCard(std::shared_ptr<Cards::Card> spell);
    Engine::Routine Swap(std::shared_ptr<UI::AsyncOperation> operation, bool forced);
    void RefreshCost();
    void DisableFurtherSwaps();

    IReplaceCardWithSpellPopupView& m_view;
    InGameActionServices m_services;
    Cardgame::ICardDealer* m_cardDealer = nullptr;
    std::shared_ptr<Cards::Card> m_handCard;
    std::shared_ptr<Cards::Card> m_currentSpellReplacement;
    // A proposal drawn for a press whose payment failed, offered by the next paid press.
    std::shared_ptr<Cards::Card> m_pendingProposal;
    std::vector<int32_t> m_prices;
    int32_t m_cost = 0;
    int32_t m_currentTotalCostIncludingAllReswaps = 0;
    bool m_cardReplaced = false;
    bool m_left = false;
    bool m_tornDown = false;
    std::string m_nextSpellReplaceWillAlwaysBe;
    Engine::Ref<Profile::IInfoBarView> m_gemsBar;
    ToggledEventGuard m_toggled;
    Runtime::Event<std::string, int32_t> m_replacedCard;
};

class GUIReplaceCardWithSpell : public UI::GUIFullscreenPopup,
                                public IReplaceCardWithSpellPopupView,
                                public Run::IReplaceCardWithSpellPopup {
public:
    struct InitContext : InitContextBase {
        InitContext(Run::CardVisual* cardVisual, Cardgame::ICardDealer* cardDealer)
            : InitContextBase(nullptr, false, true), CardVisual(cardVisual), CardDealer(cardDealer) {}
        Run::CardVisual* CardVisual;
        Cardgame::ICardDealer* CardDealer;
        // None: the service locator's.
        std::optional<InGameActionServices> Services;
    };

    GUIReplaceCardWithSpell();
    ~GUIReplaceCardWithSpell() override;

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    void TearDown() override;
    ReplaceCardWithSpellPopupPresenter* Presenter() const noexcept { return m_presenter.get(); }

    // The spell tutorial's hooks. The swap is free and yields `spellUserWillDraw`.
    void SetupForTutorial(const std::string& spellUserWillDraw);
    // Blocks the back key from now on and leaves only the step's button to
    // press: the replace button for SwapSpell, the back button for Confirm
    // (the price hidden); none for any other step.
    Engine::Transform* GetNextButtonForTutorialAndDisableTheOther(Tutorials::SpellTutorialStep step);

    Runtime::EventSource<std::string, int32_t>& ReplacedCard() override;
    Runtime::EventSource<>& Closed() override { return m_closed; }

    void SetBackButtonLabel(const std::string& text) override;
    void ShowCost(bool costShown, bool freeShown, int32_t cost) override;
    void EnableReplaceButton(bool enable) override;
    void HideBorrowedCard() override;
    void ReturnBorrowedCard() override;
    void ShowOfferedCard(const std::shared_ptr<Cards::Card>& card, bool withEffect) override;
    Engine::Behaviour* RoutineHost() override { return this; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_borrowCard", s.m_borrowCard);
        v("m_replaceButton", s.m_replaceButton);
        v("m_backButtonLabel", s.m_backButtonLabel);
        v("m_spellCardLocator", s.m_spellCardLocator);
        v("m_costLabel", s.m_costLabel);
        v("m_freeLabel", s.m_freeLabel);
        v("m_renderQueue", s.m_renderQueue);
        v("m_replacementCardEffect", s.m_replacementCardEffect);
    }

    // Lifts the hand's card into the popup; none: the card waits hidden in its slot.
    Engine::Ref<Flock::BorrowCardFromOtherPanel> m_borrowCard;
    Engine::Ref<UI::GUI::Button> m_replaceButton;
    Engine::Ref<Engine::Widgets::Label> m_backButtonLabel;
    Engine::Ref<Engine::Transform> m_spellCardLocator;
    // Stands in for the shop's price label: shows the gem price as a number.
    Engine::Ref<Engine::Widgets::Label> m_costLabel;
    Engine::Ref<Engine::GameObject> m_freeLabel;
    int32_t m_renderQueue = 0;
    Engine::Ref<Engine::GameObject> m_replacementCardEffect;

private:
    std::unique_ptr<ReplaceCardWithSpellPopupPresenter> m_presenter;
    Engine::Ref<Run::CardVisual> m_cardVisualInHandToReplace;
    Engine::Ref<Engine::GameObject> m_currentSpellReplacementCardVisual;
    Runtime::Event<> m_closed;
};

// Shows the popup on the UI core's full-screen popup stack for the hand.
class ReplaceCardWithSpellPopupLauncher final : public Run::IReplaceCardWithSpellPopupLauncher {
public:
    std::shared_ptr<Run::IReplaceCardWithSpellPopup> Show(Run::CardVisual* selectedCardVisual,
                                                          Cardgame::ICardDealer* cardDealer) override;
};

}  // namespace Brask::Tezra::RunScreens
