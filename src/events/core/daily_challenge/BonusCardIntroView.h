#pragma once
// The scene component of the rule-breaking bonus card intro of the daily challenge. It carries no
// state of its own: its layout marks the intro for the live-event content that shows it.

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::DailyChallenge::LiveEvents::Rulebreaking::UI {

class BonusCardIntroView final : public KXBehaviour {};

}  // namespace Brask::Tezra::DailyChallenge::LiveEvents::Rulebreaking::UI
