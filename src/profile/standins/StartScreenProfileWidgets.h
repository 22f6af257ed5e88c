#pragma once
// The start screen's flock of cards until the flock rows come: it shows nothing of its own and
// opens nothing. Main thread only.

#include <memory>

#include "profile/profile_popup/GUIPlayerProfile.h"
#include "ui/widgets/StandInFeatureButton.h"

namespace Brask::Tezra::Profile {

class GUIStartScreenFlock final : public Tezra::UI::StandInFeatureButton {
public:
    void Init(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer, GUIPlayerProfile* /*flockPowerVisualUpdater*/) {
        StandInFeatureButton::Init(std::move(layer));
    }
    void EnableCardInteraction() {}
};

}  // namespace Brask::Tezra::Profile
