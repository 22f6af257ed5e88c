#pragma once
// The run's screens until the in-run screens subsystem replaces them with the HUD and its
// screens. The HUD is the least the run needs of it: its card panel with the hand, set up as the
// HUD's card panel holder sets it up (a hand of three slots on the HUD's interaction layer, the
// slots drawing from render queue 3020 down in steps of 5, its card views built from the shipped
// card template), so the hand deals its first card once
// the run is set up and the selected card's bird reaches the slingshot. It has no pause button,
// scoring or extra-card animation (each extra card is announced at once). The pause menu is the
// real one; the run-end screens are not there: each show gives none, the error popup closes at
// once and the input switch and sleep setting change nothing.
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/screens/RunScreenContracts.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Run {

class CardPanel;

class StandInRunHud final : public IRunHud {
public:
    static constexpr int32_t kSlots = 3;
    static constexpr int32_t kCardsStartRenderQueue = 3020;
    static constexpr int32_t kStepsBetweenCards = 5;
    // The card view the card panel builds for each drawn card.
    static constexpr const char* kCardTemplate = "UI/CardVisual";

    // Builds the HUD's object in the active scene; the current run and its dealer must exist
    // (the hand takes them when it is made).
    StandInRunHud();

    Engine::GameObject* HudObject() const override;
    void SetHudScoringState(RunType) override {}
    Hand* GetHand() override;
    bool IsPauseButtonActive() const override { return false; }
    void HidePauseButton() override {}
    void TearDown() override {}
    Engine::Routine PlayExtraCards(std::vector<std::shared_ptr<Cards::Card>> cards,
                                   std::function<void(std::shared_ptr<Cards::Card>)> onCardFinished) override;

    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_layer; }

private:
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Engine::Ref<Engine::GameObject> m_object;
    Engine::Ref<CardPanel> m_cardPanel;
};

class StandInRunScreens final : public IRunScreens {
public:
    using Interfaces = std::tuple<IRunScreens>;

    void SetUserInteraction(bool) override {}
    std::shared_ptr<IRunHud> CreateHud() override { return std::make_shared<StandInRunHud>(); }
    bool IsFullscreenPopupStackEmpty() const override { return true; }
    // The pause menu on the UI core's popup stack.
    std::shared_ptr<IPauseMenuScreen> ShowPauseMenu(IPauseMenuScreen::InitContext context) override;
    std::shared_ptr<IRunCompletedScreen> ShowRunCompleted(IRunCompletedScreen::InitContext) override { return nullptr; }
    std::shared_ptr<IRunFailedScreen> ShowRunFailed(IRunFailedScreen::InitContext) override { return nullptr; }
    void ShowErrorPopup(std::function<void()> onClose) override {
        if (onClose) onClose();
    }
    void SetPlayerInfoState(PlayerInfoState) override {}
    void SetSleepTimeout(int32_t) override {}
    void ShowBrandedSpellPayOff(std::function<void(bool bannerClicked)> onClosed) override {
        if (onClosed) onClosed(false);
    }
};

}  // namespace Brask::Tezra::Run
