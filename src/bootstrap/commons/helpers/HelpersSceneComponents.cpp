/*
 * Ties component classes to the names under which object templates ask for them.
 */
#include "bootstrap/commons/helpers/HelpersSceneComponents.h"

#include "bootstrap/commons/helpers/CappedCounterLabel.h"
#include "bootstrap/commons/helpers/GridCurve.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"

namespace Brask::Tezra::Commons {

void RegisterHelpersSceneComponents() {
    // The strings are keys found in data: they stay as they are when a class is renamed.
    Engine::ComponentRegistry::Register<UI::GridCurve::GridCurve>("GridCurve");
    Engine::ComponentRegistry::Register<UI::CappedCounterLabel>("CappedCounterLabel");
}

}  // namespace Brask::Tezra::Commons
