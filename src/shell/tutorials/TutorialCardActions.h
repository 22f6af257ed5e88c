#pragma once
// The tutorial steps over the run's hand and slingshot. "TutorialSelectCard" points at a card of
// the hand and keeps any other bird from being launched until that card is chosen;
// "TutorialSelectCardOrAnyValidAction" falls back to another card in hand, makes it the only
// selectable one and locks the camera meanwhile; "TutorialSlingshot" points at the slingshot until
// it is activated.
//
// The select steps listen from the moment the plan is loaded until their disposal: a bird held back
// before the step runs is held back all the same, and a card chosen early leaves the step without a
// pointer. Both finish in the frame they start.
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "runtime/tasks/Generator.h"
#include "shell/tutorials/TutorialScreenAction.h"

namespace Brask::Tezra::Run {
class Hand;
class Shootable;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::StartScreen {

class TutorialSelectCardAction : public TutorialPointerAction {
public:
    static constexpr const char* kHandObjectName = "Hand";

    // Card template identifier of the card to choose.
    std::string CardName;
    // Accepted; no effect.
    std::string DisableInputCardName;

    TutorialSelectCardAction();

    void Enter(AutomationContext& context) override;
    void Exit(AutomationContext& context) override;
    const PropertyTable& Properties() const override;

    // The hand holds a CardName card and more than one card.
    virtual bool IsHandValid();
    virtual void OnCorrectCardSelected();
    // The Hand of the scene object "Hand", looked up when first needed and again after Exit.
    Run::Hand* HandComponent();

    bool CardSelected() const noexcept { return m_cardSelected; }
    bool IsActivated() const noexcept { return m_activated; }
    Run::Shootable* DisabledShootable() const { return m_disabledShootable.Get(); }

    void HandleShootableSelected(Run::Shootable* shootable);
    void HandleShootableAttached(Run::Shootable* shootable);
    void OnCardPanelBecameVisible(bool isVisible);
    void HandleSlingshotOnScreenChange(bool isOnScreen);

protected:
    void RegisterHandlersFromCtor() override;
    void RemoveHandlersInDispose() override { m_ctorSubscriptions.Clear(); }
    void PlacePointer(Engine::Transform* target);
    static PropertyTable SelectCardProperties();

    bool m_cardSelected = false;
    bool m_activated = false;
    Engine::Ref<Run::Shootable> m_disabledShootable;
    bool m_shootableDisabled = false;

private:
    Engine::Ref<Run::Hand> m_hand;
    Run::BusSubscriptions m_ctorSubscriptions;
};

class TutorialSelectCardOrAnyValidAction final : public TutorialSelectCardAction {
public:
    static constexpr const char* kMeterShadowName = "MeterShadow";
    static constexpr const char* kTipWords = "Tutorial-ZIV-WM3";

    // Card identifiers never chosen as the fallback (exact comparison).
    std::vector<std::string> ExcludedCardNamesIfFallback;

    void Enter(AutomationContext& context) override;
    bool IsHandValid() override;
    void OnCorrectCardSelected() override;
    const PropertyTable& Properties() const override;

    // Walks the hand's card snapshot in order: each card template identifier the hand holds that is
    // not excluded.
    Runtime::Generator<std::string> GetValidFallbackCardsInHand();
};

class TutorialSlingshotAction final : public TutorialPointerAction {
public:
    void Enter(AutomationContext& context) override;
    Status Update(float deltaTime, AutomationContext& context) override;
    void Exit(AutomationContext& context) override;
    const PropertyTable& Properties() const override;

    void HandleSlingshotActivated();

protected:
    void RemoveHandlersInDispose() override { m_subscriptions.Clear(); }

private:
    bool m_slingshotActivated = false;
    Run::BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::StartScreen
