#pragma once
// The start screen's profile widget and flock of cards until the profile and flock screens come:
// they show nothing of their own and open nothing. Main thread only.

#include <memory>

#include "ui/widgets/StandInFeatureButton.h"

namespace Brask::Tezra::Profile {

class GUIPlayerProfile final : public Tezra::UI::StandInFeatureButton {
public:
    using StandInFeatureButton::Init;
    void TearDown() {}
};

class GUIStartScreenFlock final : public Tezra::UI::StandInFeatureButton {
public:
    void Init(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer, GUIPlayerProfile* /*flockPowerVisualUpdater*/) {
        StandInFeatureButton::Init(std::move(layer));
    }
    void EnableCardInteraction() {}
};

}  // namespace Brask::Tezra::Profile
