#pragma once
// What the HUD animator announces on the event bus about the card panel and
// the fast-forward button (heard by the shootables' audio, the swap-bird
// controller and the card-selection and fast-forward tutorials).

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"

namespace Brask::Tezra::RunScreens {

// Once, when the HUD is created: the card panel's state on the template.
struct HUDAnimatorInitEventArgs : GameStates::GameBaseEventArgs {
    explicit HUDAnimatorInitEventArgs(bool cardPanelHidden) : CardPanelHidden(cardPanelHidden) {}
    bool CardPanelHidden;
};

// The card panel was told to show (true) or hide.
struct CardPanelStartedTweeningEventArgs : GameStates::GameBaseEventArgs {
    explicit CardPanelStartedTweeningEventArgs(bool shouldBeVisible) : ShouldBeVisible(shouldBeVisible) {}
    bool ShouldBeVisible;
};

// The card panel's anchor ended a move, animated or not.
struct CardPanelFinishedTweeningEventArgs : GameStates::GameBaseEventArgs {
    explicit CardPanelFinishedTweeningEventArgs(bool isVisible) : IsVisible(isVisible) {}
    bool IsVisible;
};

// The fast-forward button was told to show (true) or hide.
struct FastForwardButtonEnabledChangedEventArgs : GameStates::GameBaseEventArgs {
    explicit FastForwardButtonEnabledChangedEventArgs(bool isEnabled) : IsEnabled(isEnabled) {}
    bool IsEnabled;
};

}  // namespace Brask::Tezra::RunScreens
