/*
 * Answers each request by switching the bar's object off and dropping the arguments; the owner
 * list stays as it was, so IsShown can still answer true while the object is inactive.
 */
#include "profile/info_bars/GUIGemsBar.h"

namespace Brask::Tezra::Profile::InfoBars {

void GUIGemsBar::Awake() {
    SwitchOff();
    GUIInfoBar::Awake();
}

void GUIGemsBar::SetGetMoreButtonActive(bool state) {
    (void)state;
    SwitchOff();
}

void GUIGemsBar::UpdateGems(int32_t from, int32_t to, bool animate) {
    (void)from;
    (void)to;
    (void)animate;
    SwitchOff();
}

void GUIGemsBar::SendGemsParticles(Engine::Vector3 emitPosition, int32_t amount, float delay) {
    (void)emitPosition;
    (void)amount;
    (void)delay;
    SwitchOff();
}

void GUIGemsBar::SwitchOff() { GameObject()->SetActive(false); }

}  // namespace Brask::Tezra::Profile::InfoBars
