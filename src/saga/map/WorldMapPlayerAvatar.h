#pragma once
// The player's bird on the saga map. It stands on one point of the chain (CurrentPoint) and hops to
// another with its position tween; a move asked for while one is under way is dropped. The figure
// is the player's avatar bird (the fallback bird, written into the progress, when the player has
// none) and is made again when the costumes change.
//
// Main thread only. The points belong to the map that owns the avatar.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Bounds.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "saga/map/ChapterScreenPoint.h"

namespace Engine {
class Animator;
class Renderer;
}  // namespace Engine
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class PlayerProgress;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class CompositeOperation;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Saga {

class FeaturePodLaunchService;

class WorldMapPlayerAvatar : public KXBehaviour {
public:
    static constexpr int32_t FigureRenderQueue = 3020;
    static constexpr int32_t AngerPointOfInterest = 7;

    // What the avatar reads, from the service locator where left empty.
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<Player::PlayerProgress> Progress;
        std::shared_ptr<FeaturePodLaunchService> FeaturePods;
        // Makes the bird figure under the parent; the card front of the UI helper by default.
        std::function<Engine::GameObject*(const std::string& birdId, float width, Engine::Transform* parent)>
            MakeFigure;
    };
    // Before the avatar wakes (or the figure is made again with the new services).
    void SetServices(Services services);

    ChapterScreenPoint* CurrentPoint() const { return m_currentPoint.Get(); }
    bool IsMoving() const noexcept { return m_currentlyMoving; }
    // The figure renderer's bounds; a point at the avatar without a figure.
    Engine::Bounds Bounds() const;

    // Finishes once the avatar has arrived and the target point has handled the arrival; a finished
    // operation when a move is under way.
    std::shared_ptr<UI::UIOperation> MoveToNewPoint(MovePlayerContext context);
    void CreateAvatar();
    void PlayAngerReaction();
    void SetBouncing(bool bouncing);

    Engine::GameObject* Figure() const { return m_figure.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_avatarSize", s.m_avatarSize);
        v("m_fallBackAvatarIdentifier", s.m_fallBackAvatarIdentifier);
        v("m_avatarParent", s.m_avatarParent);
        v("m_moveTween", s.m_moveTween);
    }

    float m_avatarSize = 30.0f;
    std::string m_fallBackAvatarIdentifier;
    Engine::Ref<Engine::Transform> m_avatarParent;
    Engine::Ref<Engine::PositionTween> m_moveTween;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Routine ArriveAfterHop(Engine::Ref<WorldMapPlayerAvatar> avatar, float seconds,
                                          MovePlayerContext context, std::shared_ptr<UI::CompositeOperation> composite,
                                          std::shared_ptr<UI::AsyncOperation> hop);
    std::shared_ptr<UI::UIOperation> Arrive(MovePlayerContext context);
    Engine::Transform* AvatarParent() const;
    void ResolveServices();

    Services m_services;
    bool m_resolved = false;
    Engine::Ref<ChapterScreenPoint> m_currentPoint;
    Engine::Ref<Engine::GameObject> m_figure;
    Engine::Ref<Engine::Animator> m_birdAnimations;
    Engine::Ref<Engine::Renderer> m_renderer;
    bool m_currentlyMoving = false;
    std::optional<uint64_t> m_costumeKey;
};

}  // namespace Brask::Tezra::Saga
