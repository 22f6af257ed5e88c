#pragma once
// The crowd of competitors that stands around the player's avatar on the saga map while a pigs'
// treasure trove event runs, and the competitor pictures of the event's popups. The crowd is
// decoration: it shows at most 15 of the field, follows the avatar to the next level and drops a
// few competitors in a puff of smoke each time, so the player sees the field shrink; the true
// count is the saved state's.
//
// The controller owns the crowd's scene object: destroying the controller destroys the crowd. A
// map torn down first destroys the crowd with it; the controller then does nothing. Motion runs
// on tweens linked to the moving objects, so a destroyed competitor stops moving.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class SortingGroup;
class SpriteRenderer;
class Transform;
namespace Tweening {
class PathLoop;
}
namespace Widgets {
class Sprite;
}
}  // namespace Engine
namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Saga {
class ISagaMapPointProvider;
}

namespace Brask::Tezra::Saga::TreasureTrove {

// How one competitor looks: sprite names, its row (deeper rows darker and smaller) and its scale.
class PigsTreasureTroveCompetitorData {
public:
    PigsTreasureTroveCompetitorData(std::string portrait, std::string frame, int32_t depth, float scale)
        : m_portrait(std::move(portrait)), m_frame(std::move(frame)), m_depth(depth), m_scale(scale) {}
    const std::string& Portrait() const noexcept { return m_portrait; }
    const std::string& Frame() const noexcept { return m_frame; }
    int32_t Depth() const noexcept { return m_depth; }
    float Scale() const noexcept { return m_scale; }

private:
    std::string m_portrait;
    std::string m_frame;
    int32_t m_depth;
    float m_scale;
};

// The competitors' art: the map and widget competitor templates (objects inside the template that
// holds this component) and the portrait and frame sprites.
class PigsTreasureTroveCompetitorsAssets : public KXBehaviour {
public:
    // A uniformly drawn entry; "" when the list is empty.
    std::string GetRandomPortrait() const;
    std::string GetRandomFrame() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("competitor2DPrefab", s.competitor2DPrefab);
        v("competitorGUIPrefab", s.competitorGUIPrefab);
        v("Portraits", s.Portraits);
        v("Frames", s.Frames);
    }

    Engine::Ref<Engine::GameObject> competitor2DPrefab;
    Engine::Ref<Engine::GameObject> competitorGUIPrefab;
    std::vector<std::string> Portraits;
    std::vector<std::string> Frames;
};

// One competitor of the map crowd.
class PigsTreasureTroveCompetitor2D : public KXBehaviour {
public:
    static constexpr int32_t MaxDepth = 3;
    static constexpr int32_t TotalRandomPoints = 4;
    static constexpr float IdleAnimationPointsRadius = 0.7f;
    static constexpr float DropAnimationDuration = 0.3f;
    static constexpr float FollowAvatarAnimationDuration = 0.7f;
    static constexpr float IdlePassDuration = 16.0f;

    // Remembers the local position, sets the sprites and the row's look.
    void Initialize(const PigsTreasureTroveCompetitorData& data);
    void SetDepth();
    // Wanders inside a small circle for ever, back and forth.
    void PlayIdleAnimation();
    // After `delay` the competitor shrinks away and is destroyed; the smoke starts at `delay`
    // (real time).
    void DropAnimation(float delay);
    // After `delay`, moves to the world position.
    void FollowPlayerAvatarToNextPoint(Engine::Vector3 position, float delay);

    Engine::Vector3 InitialLocalPosition() const noexcept { return m_initialLocalPosition; }
    const PigsTreasureTroveCompetitorData* Data() const noexcept { return m_data.get(); }
    bool IsIdle() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_idleAnimationTransform", s.m_idleAnimationTransform);
        v("m_sortingGroup", s.m_sortingGroup);
        v("m_portrait", s.m_portrait);
        v("m_frame", s.m_frame);
        v("m_smokeFX", s.m_smokeFX);
    }

    Engine::Ref<Engine::Transform> m_idleAnimationTransform;
    Engine::Ref<Engine::SortingGroup> m_sortingGroup;
    Engine::Ref<Engine::SpriteRenderer> m_portrait;
    Engine::Ref<Engine::SpriteRenderer> m_frame;
    Engine::Ref<Engine::GameObject> m_smokeFX;

private:
    void StopIdleAnimation();

    std::shared_ptr<PigsTreasureTroveCompetitorData> m_data;
    Engine::Vector3 m_initialLocalPosition{};
    std::shared_ptr<Engine::Tweening::PathLoop> m_idle;
};

// One competitor picture of the matchmaking and win popups.
class PigsTreasureTroveCompetitorGUI : public KXBehaviour {
public:
    static constexpr int32_t TotalRandomPoints = 4;
    static constexpr float IdleAnimationPointsRadius = 30.0f;
    static constexpr float IdlePassDuration = 16.0f;

    // Remembers the local position, sets the sprites, depths and scale; starts fully transparent.
    void Initialize(const PigsTreasureTroveCompetitorData& data);
    void SetDepth();
    void SetAlpha(float alpha);
    // Moves in to `finalPosition` (local) after a random delay, fading in, then idles.
    void PlayAppearAnimation(Engine::Vector3 finalPosition);
    void PlayIdleAnimation();

    Engine::Vector3 InitialLocalPosition() const noexcept { return m_initialLocalPosition; }
    const PigsTreasureTroveCompetitorData* Data() const noexcept { return m_data.get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_idleAnimationTransform", s.m_idleAnimationTransform);
        v("m_portrait", s.m_portrait);
        v("m_frame", s.m_frame);
    }

    Engine::Ref<Engine::Transform> m_idleAnimationTransform;
    Engine::Ref<Engine::Widgets::Sprite> m_portrait;
    Engine::Ref<Engine::Widgets::Sprite> m_frame;

private:
    std::shared_ptr<PigsTreasureTroveCompetitorData> m_data;
    Engine::Vector3 m_initialLocalPosition{};
    std::shared_ptr<Engine::Tweening::PathLoop> m_idle;
};

// The map crowd.
class PigsTreasureTroveCompetitors : public KXBehaviour {
public:
    static constexpr float m_outerRadius = 8.0f;
    static constexpr float m_innerRadius = 3.0f;
    static constexpr int32_t MaxDepth = 3;
    static constexpr float m_minScale = 0.6f;
    static constexpr float m_scaleVariation = 0.4f;
    // Competitors dropped at a move when the field left is not below the crowd.
    static constexpr int32_t DefaultDropCount = 4;

    void Initialize(int32_t numberOfCompetitors);
    PigsTreasureTroveCompetitor2D* CreateNewCompetitorUIInstance(int32_t currentIteration, int32_t totalIterations);
    static Engine::Vector3 GetPlacementPosition(int32_t currentIteration, int32_t totalIterations);
    // Drops the competitors beyond `remainingPlayers` (4 when none would be), at most every visible
    // one, and moves the others to `newPosition` around it.
    void FollowPlayerAndEliminateCompetitors(int32_t remainingPlayers, Engine::Vector3 newPosition);
    // `count` distinct integers of [min, max) in ascending order; at most max − min of them.
    static std::vector<int32_t> GetRandomNumbersBetween(int32_t count, int32_t min, int32_t max);
    static void SetLayer(Engine::GameObject* target, int32_t layer);

    const std::vector<Engine::Ref<PigsTreasureTroveCompetitor2D>>& Competitors() const noexcept {
        return m_competitors;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_container", s.m_container);
        v("m_competitorsAssets", s.m_competitorsAssets);
    }

    Engine::Ref<Engine::Transform> m_container;
    Engine::Ref<PigsTreasureTroveCompetitorsAssets> m_competitorsAssets;

private:
    std::vector<Engine::Ref<PigsTreasureTroveCompetitor2D>> m_competitors;
};

class PigsTreasureTroveCompetitorsController {
public:
    static constexpr const char* CompetitorsResourcePath = "PigsTreasureTrove/PigsTreasureTroveCompetitors";
    static constexpr int32_t MaxNumberOfVisibleCompetitors = 15;
    static constexpr Engine::Vector3 Offset{0.0f, 11.0f, -1.0f};

    // Builds the crowd under the map root, at the level's point when the map knows it, with
    // min(`numberOfPlayersBeforeDrop`, 15) competitors. Without a loader or a usable template
    // (logged) there is no crowd and the controller does nothing.
    PigsTreasureTroveCompetitorsController(int32_t levelNumber, Engine::Transform* mapRoot,
                                           ISagaMapPointProvider* sagaMapPointProvider,
                                           std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                                           int32_t numberOfPlayersBeforeDrop);
    ~PigsTreasureTroveCompetitorsController();
    PigsTreasureTroveCompetitorsController(const PigsTreasureTroveCompetitorsController&) = delete;
    PigsTreasureTroveCompetitorsController& operator=(const PigsTreasureTroveCompetitorsController&) = delete;

    // Nothing when the map has no point for the level.
    void FollowPlayerAndEliminateCompetitors(int32_t remainingPlayers, int32_t levelNumber);
    // Destroys the crowd.
    void Dispose();

    PigsTreasureTroveCompetitors* Crowd() const { return m_competitors.Get(); }

private:
    void CreateCompetitors(int32_t levelNumber);

    Engine::Ref<PigsTreasureTroveCompetitors> m_competitors;
    ISagaMapPointProvider* m_sagaMapPointProvider;
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    Engine::Transform* m_parent;
};

}  // namespace Brask::Tezra::Saga::TreasureTrove
