/*
 * Puts together a bare run HUD from scene objects made in code and offers the pause menu through
 * the UI core. The constructor nests a card panel under the HUD object and a hand with its slots
 * under the panel, and wakes the hand only when that tree is wired. GetHand later reaches the hand
 * through the panel, so the panel's hand field is the link between the two.
 */
#include "game/screens/StandInRunScreens.h"

#include <string>

#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/deck/hand/Hand.h"
#include "game/deck/views/CardPanel.h"
#include "game/deck/views/CardVisual.h"
#include "game/screens/run_end/PauseMenu.h"
#include "commons/system/ServiceLocator.h"
#include "ui/core/IUICore.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Run {

namespace {

// The HUD's card panel builds its card views from the shipped card template.
class StandInCardPanel final : public CardPanel {
protected:
    // A template that throws a Runtime::Exception is logged and answered as null, so whoever asks
    // for a view must cope with getting none.
    CardVisual* CreateCardVisual() override {
        try {
            return Engine::Templates::InstantiateComponent<CardVisual>(StandInRunHud::kCardTemplate, Transform());
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError("The card view could not be created: " + error.Message());
            return nullptr;
        }
    }
};

}  // namespace

StandInRunHud::StandInRunHud() : m_layer(std::make_shared<UI::UIInteractionLayer>("HUD")) {
    Engine::GameObject* hud = Engine::GameObject::Create("HUD");
    m_object = hud;
    Engine::GameObject* panelObject = Engine::GameObject::Create("CardPanel");
    panelObject->Transform()->SetParent(hud->Transform(), false);
    CardPanel* panel = panelObject->AddComponent<StandInCardPanel>();
    m_cardPanel = panel;

    // The hand finds its panel, the run and the dealer when it wakes: its slots are in place first.
    Engine::GameObject* handObject = Engine::GameObject::Create("Hand");
    // Switched off before the Hand component goes on, so that adding it does not wake it;
    // SetActive(true) below does, once the slots and the panel's m_hand are set.
    handObject->SetActive(false);
    handObject->Transform()->SetParent(panelObject->Transform(), false);
    Hand* hand = handObject->AddComponent<Hand>();
    // Slots run leftwards from x = 0: slot 1 sits at -1.2 and slot 2 at -2.4. Entry i of the
    // position list is the shift that centres slots 0 to i: slots 0 to 2 have their middle at
    // -1.2, and entry 2 is +1.2. A change to one step needs the other kept at half of it.
    for (int32_t i = 0; i < kSlots; ++i) {
        Engine::GameObject* slotObject = Engine::GameObject::Create("Slot" + std::to_string(i));
        slotObject->Transform()->SetParent(handObject->Transform(), false);
        // Slot 0 is the rightmost.
        slotObject->Transform()->SetLocalPosition({static_cast<float>(-i) * 1.2f, 0.0f, 0.0f});
        auto* slot = slotObject->AddComponent<CardSlot>();
        slot->m_cardVisualAnimator = slotObject->AddComponent<CardVisualAnimator>();
        slot->m_button = slotObject->AddComponent<UI::GUI::Button>();
        hand->m_slots.emplace_back(slot);
        hand->m_postionForCardAmounts.push_back({static_cast<float>(i) * 0.6f, 0.0f, 0.0f});
    }
    panel->m_hand = hand;
    handObject->SetActive(true);
    hand->Init(m_layer);
    hand->SetRenderQueueForSlots(kCardsStartRenderQueue, kStepsBetweenCards);
}

Engine::GameObject* StandInRunHud::HudObject() const { return m_object.Get(); }

// Null once the panel reference no longer resolves, so callers test the answer.
Hand* StandInRunHud::GetHand() {
    CardPanel* panel = m_cardPanel.Get();
    return panel != nullptr ? panel->Hand() : nullptr;
}

// Nothing is animated and nothing is yielded: the callback gets the cards in order within a single
// step. The list is taken by value, so the coroutine owns it and can move each card out.
Engine::Routine StandInRunHud::PlayExtraCards(std::vector<std::shared_ptr<Cards::Card>> cards,
                                              std::function<void(std::shared_ptr<Cards::Card>)> onCardFinished) {
    for (auto& card : cards) {
        if (onCardFinished) onCardFinished(std::move(card));
    }
    co_return;
}

std::shared_ptr<IPauseMenuScreen> StandInRunScreens::ShowPauseMenu(IPauseMenuScreen::InitContext context) {
    // A missing UI core and a core without a popup stack end in the same branch, and the caller
    // gets null.
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[RunScreens] No popup stack to show the pause menu on.");
        return nullptr;
    }
    return RunScreens::ShowPauseMenu(*stack, std::move(context));
}

}  // namespace Brask::Tezra::Run
