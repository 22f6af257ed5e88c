/*
 * Looks up the server container once at start, then destroys the scene object it sits on.
 */
#include "bootstrap/debug/DebugHttpServer.h"

#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Bootstrap {

void DebugHttpServer::Start() {
    m_httpServerContainer = Engine::Ref<HttpServerContainer>(FindObjectOfType<HttpServerContainer>());
    Destroy(GameObject());
}

}  // namespace Brask::Tezra::Bootstrap
