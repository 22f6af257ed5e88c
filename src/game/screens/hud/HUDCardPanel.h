#pragma once
// The HUD's card panel: builds each drawn card's view from the shipped card template, since the UI
// configuration maps no template to the card view's type.
//
// Main thread only.

#include "game/deck/views/CardPanel.h"

namespace Brask::Tezra::RunScreens {

class HUDCardPanel final : public Run::CardPanel {
public:
    static constexpr const char* kCardTemplate = "UI/CardVisual";

protected:
    // Null (logged) when the template cannot be built.
    Run::CardVisual* CreateCardVisual() override;
};

}  // namespace Brask::Tezra::RunScreens
