/*
 * Passes the flag on to the scene object carrying the component.
 */
#include "ui/core/GUIBackgroundVignette.h"

#include "engine/scene/GameObject.h"

namespace Brask::Tezra::UI {

void GUIBackgroundVignette::Activate(bool active) { GameObject()->SetActive(active); }

}  // namespace Brask::Tezra::UI
