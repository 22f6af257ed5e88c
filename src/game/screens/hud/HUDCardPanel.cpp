/*
 * Builds a card view from the card template under this panel's own transform; a Runtime::Exception
 * is logged and becomes null, so callers must accept a missing view.
 */
#include "game/screens/hud/HUDCardPanel.h"

#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "game/deck/views/CardVisual.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::RunScreens {

Run::CardVisual* HUDCardPanel::CreateCardVisual() {
    try {
        return Engine::Templates::InstantiateComponent<Run::CardVisual>(kCardTemplate, Transform());
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The card view could not be created: " + error.Message());
        return nullptr;
    }
}

}  // namespace Brask::Tezra::RunScreens
