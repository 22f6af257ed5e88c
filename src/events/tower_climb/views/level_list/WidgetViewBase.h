#pragma once
// The widgets of the tower-climb screen (the floor list, the stash) are scene components of this
// base, so that the screen's view can keep them in one list and find one by its type.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

// Marks a widget of the tower-climb screen.
class IWidgetView {
public:
    virtual ~IWidgetView() = default;
};

class WidgetViewBase : public KXBehaviour, public IWidgetView {};

}  // namespace Brask::Tezra::Events::PowerGrind::UI
