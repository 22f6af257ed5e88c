/*
 * Registers the debug components under the text names given here. Four of them are empty classes;
 * the level button and the two HTTP server components bring behaviour of their own.
 */
#include "bootstrap/debug/DebugComponents.h"

#include "bootstrap/debug/ChangeLevelGUI.h"
#include "bootstrap/debug/DebugHttpServer.h"
#include "bootstrap/debug/HttpServerContainer.h"
#include "engine/content/ComponentRegistry.h"

namespace Brask::Tezra::Bootstrap {

void RegisterDebugSceneComponents() {
    // Each name must stay unchanged for as long as scenes refer to the component by it.
    Engine::ComponentRegistry::Register<DebugMenu>("DebugMenu");
    Engine::ComponentRegistry::Register<DebugMenuNew>("DebugMenuNew");
    Engine::ComponentRegistry::Register<DebugInput>("DebugInput");
    Engine::ComponentRegistry::Register<IngameConsole>("IngameConsole");
    Engine::ComponentRegistry::Register<ChangeLevelGUI>("ChangeLevelGUI");
    Engine::ComponentRegistry::Register<DebugHttpServer>("DebugHttpServer");
    Engine::ComponentRegistry::Register<HttpServerContainer>("HttpServerContainer");
}

}  // namespace Brask::Tezra::Bootstrap
