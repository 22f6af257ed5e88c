#pragma once
// The run hand: the cards the player can launch, in a fixed row of slots (slot 0 rightmost). While the
// run runs it draws a card from the run's dealer into the first free slot every 0.3 s until every slot
// is full. Exactly one card is selected and its bird is attached to the slingshot; the rightmost card
// is selected again a moment after a card leaves and when the hand becomes full (game-time delayed
// calls: several may be pending and they wait while game time stands still). The hand also runs the
// deck actions of the HUD (mulligan, spell swap, a card on top), the tutorial filter, gamepad
// navigation, and the snapshot a room reload restores.
//
// Timers run on game time, or real time while the shuffle-deck popup is open. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/deck/hand/HandEvents.h"
#include "game/deck/views/CardPanel.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"
#include "game/orchestration/events/RoomSnapshotEvents.h"
#include "game/run/RunHand.h"
#include "runtime/Event.h"
#include "ui/ports/shell/OutInput.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Cardgame {
class ICardDealer;
}
namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
struct RunSetupCompleteEventArgs;
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::Run {

class CardPanel;
class CardSlot;
class CardVisual;
class Slingshot;

using CardPtr = std::shared_ptr<Cards::Card>;

class IHand {
public:
    virtual ~IHand() = default;
    virtual CardPtr GetSelectedCard() const = 0;
    virtual std::vector<CardPtr> GetAllCards() const = 0;
    virtual bool IsHandFull() const = 0;
    virtual bool IsOutOfCards() const = 0;
    virtual void SwapSelectedCard(const CardPtr& newCard) = 0;
    virtual void AddCardOnTop(const CardPtr& newCard, bool keepSpells) = 0;
    virtual Runtime::EventSource<CardPtr>& OnCardDiscarded() = 0;
};

// The replace-card-with-spell popup as the hand opens it: it reports the spell given and the gems
// paid, and closes on its own.
class IReplaceCardWithSpellPopup {
public:
    virtual ~IReplaceCardWithSpellPopup() = default;
    virtual Runtime::EventSource<std::string, int32_t>& ReplacedCard() = 0;
    virtual Runtime::EventSource<>& Closed() = 0;
};

// Shows that popup on the full-screen popup stack; found through the service locator.
class IReplaceCardWithSpellPopupLauncher {
public:
    virtual ~IReplaceCardWithSpellPopupLauncher() = default;
    virtual std::shared_ptr<IReplaceCardWithSpellPopup> Show(CardVisual* selectedCardVisual,
                                                             Cardgame::ICardDealer* cardDealer) = 0;
};

// What the hand asks of the HUD that owns it (a component on the HUD's object).
class IHandHudController {
public:
    virtual ~IHandHudController() = default;
    virtual bool GetShouldHideCardPanel() const = 0;
};

class Hand : public KXBehaviour,
             public GameStates::IRoomSnapshotEventListener,
             public IHand,
             public IRunHand,
             public StartScreen::IOutInput {
public:
    static constexpr float kDrawCooldown = 0.3f;
    static constexpr int32_t kMaxMulliganShuffles = 100;

    Hand();
    ~Hand() override;

    void OnRoomSnapshotEventReceived(const GameStates::RoomSnapshotEventArgs& args) override;
    CardPtr GetSelectedCard() const override;
    std::vector<CardPtr> GetAllCards() const override;
    bool IsHandFull() const override;
    bool IsOutOfCards() const override;
    void SwapSelectedCard(const CardPtr& newCard) override;
    void AddCardOnTop(const CardPtr& newCard, bool keepSpells) override;
    Runtime::EventSource<CardPtr>& OnCardDiscarded() override { return m_onCardDiscarded; }
    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;

    int32_t NumberOfCardsInHand() const override;
    void SetOverrideHatSet(const std::string& hatSetId) override { OverrideHatSet(hatSetId); }
    bool IsHandEmpty() const;
    bool HasCardInHand(const std::string& identifier) const;
    bool TryGetActiveCardTransform(const std::string& cardIdentifier, Engine::Transform*& transform) const;
    const std::vector<Engine::Ref<CardSlot>>& Slots() const noexcept { return m_slots; }

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer);
    void SetRenderQueueForSlots(int32_t startQueue, int32_t stepBetweenCards);
    void PauseCardDrawingForSeconds(float seconds) { m_cardDrawingPauseTimer = seconds; }
    void Mulligan(float pauseDrawingForSeconds);
    bool TryToReplaceCurrentCardWithRandomSpell();
    void PutCardOnTop(const std::string& identifier);
    void MoveFirstCardToDrawPile();
    void SetSelectableCard(const std::string& cardTemplateName);
    void SetSelectableCards(std::vector<std::string> cardTemplateNames);
    void ClearSelectableCards();
    void DeactivateAllBut(const std::string& identifier);
    void ActivateAllCards();
    void DisableHand();
    void EnableHand();
    void SwapCard(int32_t fromIndex, int32_t toIndex);
    void MoveCard(CardVisual* cardVisual, int32_t fromIndex, int32_t toIndex);
    void PackCardsToTheRight();
    void RotateCardsLeft(bool keepSpells);
    void SelectRighmostCardUnlessSlingshotIsActivated();
    void SelectCardVisual(CardVisual* cardVisual, bool wasClicked);
    void SynchronizeWithSlingshot();
    void MoveHandByCardAmount();
    void ClearHand();
    void TakePostConstructionSnapshot();
    void RestorePostConstructionSnapshot();
    void OverrideHatSet(std::string hatSetId) { m_overrideHatSet = std::move(hatSetId); }
    // The shuffle-deck popup opened (true) or closed (false): timers run on real time while open.
    void OnShuffleDeckToggled(bool enabled) { m_useUnscaledTime = enabled; }
    void SwitchBridCardDown();
    void SwitchBridCardUp();

    float DrawCardCoolDownTimer() const noexcept { return m_drawCardCoolDownTimer; }
    bool IsRunStarted() const noexcept { return m_isRunStarted; }
    bool EnableOnlyFirstCard() const noexcept { return m_enableOnlyFirstCard; }
    int32_t CurSelectedIndex() const noexcept { return curSelectedIndex; }

    std::vector<CardPtr> CardsSnapshot;
    std::vector<CardPtr> DiscardSnapshot;
    bool SpecificCardActivatedForTutorial = false;

    // Configuration (set by the HUD template).
    std::vector<Engine::Ref<CardSlot>> m_slots;
    std::vector<Engine::Vector3> m_postionForCardAmounts;
    float m_delayWhenAutoSelectingRightmostCard = 0.3f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_slots", s.m_slots);
        v("m_postionForCardAmounts", s.m_postionForCardAmounts);
        v("m_delayWhenAutoSelectingRightmostCard", s.m_delayWhenAutoSelectingRightmostCard);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float FrameTime() const;
    void TryToDrawCard();
    void AddCardToHand(const CardPtr& card, int32_t slotIndex);
    int32_t FirstFreeSlot() const;
    CardSlot* SlotAt(int32_t index) const;
    CardVisual* ViewAt(int32_t index) const;
    void ScheduleAutomaticSelection();
    void OnCardVisualClicked(CardVisual* cardVisual);
    void OnCardVisualDiscarded(CardVisual* cardVisual);
    void OnCardVisualDiscardedToDrawPile(CardVisual* cardVisual);
    void OnReplacedCard(int32_t slotIndex, const std::string& cardGivenIdentifier, int32_t totalGemsCost);
    void OnGameRoom(const GameStates::GameRoomEventArgs& args);
    void OnRunSetupComplete(const GameStates::RunSetupCompleteEventArgs& args);
    void OnRoomSnapshot(const GameStates::RoomSnapshotEventArgs& args) { OnRoomSnapshotEventReceived(args); }
    void OnOutInput(const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); }
    void OnShuffleDeckToggledEvent(const ShuffleDeckToggledEventArgs& args) { OnShuffleDeckToggled(args.Enabled); }
    void DisableBirdInput(CardVisual* cardVisual);
    bool FilterNames(const std::string& identifier) const;
    int32_t GetSoltRealMax() const { return NumberOfCardsInHand(); }
    IHandHudController* FindHudController();

    Engine::Ref<CardPanel> m_cardPanel;
    float m_drawCardCoolDownTimer = 0.0f;
    bool m_isRunStarted = false;
    std::vector<std::string> m_selectableCards;
    bool m_hasLockedCardInteraction = false;
    Engine::Ref<Slingshot> m_slingshot;
    Cardgame::ICardDealer* m_cardDealer = nullptr;
    Engine::Ref<CardVisual> m_selectedCardVisual;
    float m_cardDrawingPauseTimer = 0.0f;
    bool m_tryToDrawSpellCardFromDiscardPileAsNextCard = false;
    std::string m_spellCardToDrawAsNextCard;
    bool m_useUnscaledTime = false;
    std::string m_overrideHatSet;
    bool m_enableOnlyFirstCard = false;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Runtime::Event<CardPtr> m_onCardDiscarded;
    int32_t curSelectedIndex = 0;
    int32_t maxIndex = 0;
    Engine::Ref<Engine::Behaviour> m_hudController;
    bool m_hudLookedUp = false;
    bool isCameraPreview = false;
    bool isCameraZoom = false;

    std::shared_ptr<GameStates::IEventManager> m_events;
    std::vector<Runtime::Connection> m_slotConnections;
    std::shared_ptr<IReplaceCardWithSpellPopup> m_replacePopup;
    Runtime::Connection m_replacedConnection;
    Runtime::Connection m_replaceClosedConnection;
};

}  // namespace Brask::Tezra::Run
