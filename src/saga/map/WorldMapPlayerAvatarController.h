#pragma once
// The avatar on the map, as far as the map and its buttons need it until the avatar's walking is
// built: Init places the avatar on the level point the player stands at (or the start point) and
// the camera can be centred on it. It answers no taps: it registers no walking handler.
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::GameStates {
class MenuStateInfo;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Saga {

class WorldMap;

class WorldMapPlayerAvatarController : public KXBehaviour {
public:
    // `menuStateInfo` may be null.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, WorldMap* worldMap,
              const GameStates::MenuStateInfo* menuStateInfo);
    // The avatar's object; null before Init.
    Engine::GameObject* PlayerAvatar() const { return m_playerAvatar.Get(); }
    // World-space bounds of the avatar, for the off-screen test.
    Engine::Bounds AvatarBounds() const;
    // Eases the map camera over the avatar in `duration` seconds.
    void CenterCameraOnPlayerAvatar(float duration);

    template <class V, class Self>
    static void SceneFields(V&, Self&) {}

private:
    Engine::Ref<WorldMap> m_worldMap;
    Engine::Ref<Engine::GameObject> m_playerAvatar;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
};

}  // namespace Brask::Tezra::Saga
