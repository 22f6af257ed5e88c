#include "saga/map/WorldMapPlayerAvatarController.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/document/PlayerProgress.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/ISagaMapCameraController.h"
#include "saga/map/WorldMap.h"

namespace Brask::Tezra::Saga {

void WorldMapPlayerAvatarController::Init(std::shared_ptr<UI::UIInteractionLayer> layer, WorldMap* worldMap,
                                          const GameStates::MenuStateInfo*) {
    m_layer = std::move(layer);
    m_worldMap = worldMap;
    if (!m_playerAvatar) {
        Engine::GameObject* avatar = Engine::GameObject::Create("PlayerAvatar");
        avatar->Transform()->SetParent(Transform(), false);
        m_playerAvatar = avatar;
    }
    if (worldMap == nullptr) return;
    const auto& progress = worldMap->Services().Progress;
    ChapterScreenLevelPoint* point = progress ? worldMap->GetLevelPoint(progress->LevelPlayerIsAt()) : nullptr;
    if (point == nullptr) point = worldMap->GetPlayerAvatarStartPoint();
    if (point != nullptr) m_playerAvatar->Transform()->SetPosition(point->GetPlayerEnterPosition());
}

Engine::Bounds WorldMapPlayerAvatarController::AvatarBounds() const {
    Engine::GameObject* avatar = m_playerAvatar.Get();
    return Engine::Bounds(avatar != nullptr ? avatar->Transform()->Position() : Engine::Vector3::Zero(),
                          Engine::Vector3::Zero());
}

void WorldMapPlayerAvatarController::CenterCameraOnPlayerAvatar(float duration) {
    WorldMap* map = m_worldMap.Get();
    Engine::GameObject* avatar = m_playerAvatar.Get();
    if (map == nullptr || avatar == nullptr || !map->CameraController()) return;
    map->CameraController()->MoveToPoint(avatar->Transform()->Position(), duration);
}

}  // namespace Brask::Tezra::Saga
