#pragma once
// The Divav Evidi views' services as this layer provides them: texts with bird names, the tower's
// go-to action and the live-event popup records. Each call reads its services from the service
// locator, so the record can be made before they are all there.
//
// Main thread only.

#include <memory>

#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanel.h"

namespace Brask::Tezra::Events::TowerMania {

std::shared_ptr<TowerManiaPresentationServices> MakeTowerManiaPresentationServices();

}  // namespace Brask::Tezra::Events::TowerMania
