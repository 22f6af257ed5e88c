#pragma once
// The floor list's scroll view as its presenter drives it.
//
// Main thread only.

#include "engine/scene/Ref.h"
#include "events/tower_climb/views/level_list/IPowerGrindLevelListItemView.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Events::PowerGrind::UI::LevelList {

class IPowerGrindLevelListWidgetView {
public:
    virtual ~IPowerGrindLevelListWidgetView() = default;
    // A new row at the end of the list.
    virtual Engine::Ref<IPowerGrindLevelListItemView> CreateLevel() = 0;
    // Centres the list on the row one frame later; ends then (at once when the row is gone).
    virtual Runtime::Task<void> CenterOnLevel(Engine::Ref<Engine::Transform> levelTransform) = 0;
    virtual void SetFadeOverlayActive(bool active) = 0;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI::LevelList
