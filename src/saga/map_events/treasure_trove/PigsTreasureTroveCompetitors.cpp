/*
 * Builds the crowd of competitors on the saga map, moves and thins it as the player advances, and
 * animates the single competitors on the map and in popups. The controller loads the template,
 * places the crowd at a level's point and passes on each move. The crowd object then creates its
 * competitors on an arc and keeps weak references to them. At a move it picks random ones to drop
 * and sends the rest to the new point, each keeping the offset stored when it was initialised. The
 * crowd object itself stays where it was first placed; only the competitors travel.
 */
#include "saga/map_events/treasure_trove/PigsTreasureTroveCompetitors.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/content/Templates.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SortingGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PathTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Exception.h"
#include "saga/map_events/SagaMapEvent.h"

namespace Brask::Tezra::Saga::TreasureTrove {
namespace {

std::string RandomEntry(const std::vector<std::string>& entries) {
    // An empty list has to be caught here, since no index into it would be valid. The upper bound
    // of the integer Range is exclusive, so the size can be passed as it is.
    if (entries.empty()) return {};
    return entries[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(entries.size())))];
}

// The points are offsets around the local origin with z at 0, so the idle path stays in the plane
// of the picture.
std::vector<Engine::Vector3> RandomPointsInCircle(int32_t count, float radius) {
    std::vector<Engine::Vector3> points;
    for (int32_t i = 0; i < count; ++i) {
        Engine::Vector2 point = Engine::Random::InsideUnitCircle() * radius;
        points.emplace_back(point.x, point.y, 0.0f);
    }
    return points;
}

// Angles run counterclockwise from the positive x axis: radius 8 at 90 degrees gives about (0, 8,
// 0).
Engine::Vector3 OnCircle(float radius, float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {radius * std::cos(radians), radius * std::sin(radians), 0.0f};
}

}  // namespace

std::string PigsTreasureTroveCompetitorsAssets::GetRandomPortrait() const { return RandomEntry(Portraits); }

std::string PigsTreasureTroveCompetitorsAssets::GetRandomFrame() const { return RandomEntry(Frames); }

void PigsTreasureTroveCompetitor2D::Initialize(const PigsTreasureTroveCompetitorData& data) {
    // Read before any motion starts: this offset is what keeps the competitor's place in the crowd
    // at every later move, so the caller must have positioned the object already.
    m_initialLocalPosition = Transform()->LocalPosition();
    // Keeps its own copy, as the crowd passes a temporary. It must be set before SetDepth, which
    // does nothing without data.
    m_data = std::make_shared<PigsTreasureTroveCompetitorData>(data);
    if (Engine::SpriteRenderer* portrait = m_portrait.Get()) {
        portrait->SetSprite(std::make_shared<Engine::Sprite>(data.Portrait()));
    }
    if (Engine::SpriteRenderer* frame = m_frame.Get()) frame->SetSprite(std::make_shared<Engine::Sprite>(data.Frame()));
    SetDepth();
}

void PigsTreasureTroveCompetitor2D::SetDepth() {
    if (m_data == nullptr) return;
    // Maps rows 0, 1 and 2 to 1/3, 2/3 and 1, which gives shades of about 0.67, 0.83 and 1. A
    // higher row is therefore brighter, and it also gets the higher sorting order. The clamp keeps
    // the shade between 0.5 and 1 for rows outside that range.
    float t = std::clamp(static_cast<float>(m_data->Depth() + 1) / static_cast<float>(MaxDepth), 0.0f, 1.0f);
    float shade = 0.5f + 0.5f * t;
    Engine::Color color(shade, shade, shade, 1.0f);
    if (Engine::SpriteRenderer* portrait = m_portrait.Get()) portrait->SetColor(color);
    if (Engine::SpriteRenderer* frame = m_frame.Get()) frame->SetColor(color);
    if (Engine::SortingGroup* group = m_sortingGroup.Get()) group->SetSortingOrder(m_data->Depth());
    Transform()->SetLocalScale(Engine::Vector3(m_data->Scale(), m_data->Scale(), m_data->Scale()));
}

void PigsTreasureTroveCompetitor2D::PlayIdleAnimation() {
    // Ends the previous loop first, so that two loops never drive the same transform.
    StopIdleAnimation();
    Engine::Transform* idle = m_idleAnimationTransform.Get();
    if (idle == nullptr) return;
    // The loop moves the inner transform and not the competitor's own, so wandering and following
    // the avatar can run at the same time without overwriting each other's position.
    m_idle =
        Engine::Tweening::PathLoop::LocalYoyo(idle, RandomPointsInCircle(TotalRandomPoints, IdleAnimationPointsRadius),
                                              IdlePassDuration, Engine::Tweening::Ease::Linear);
}

bool PigsTreasureTroveCompetitor2D::IsIdle() const { return m_idle != nullptr && m_idle->IsActive(); }

void PigsTreasureTroveCompetitor2D::StopIdleAnimation() {
    if (m_idle) m_idle->Kill();
    m_idle.reset();
}

// The wandering stops at once, not after the delay. Two tweens then wait the same delay: one
// shrinks and finally destroys the object, the other only switches the smoke on.
void PigsTreasureTroveCompetitor2D::DropAnimation(float delay) {
    StopIdleAnimation();
    Engine::Transform* shrinking = m_idleAnimationTransform ? m_idleAnimationTransform.Get() : Transform();
    // The callback holds a weak reference and not a pointer, so it finds null if the object has
    // been destroyed by other means before the tween completes.
    Engine::Ref<Engine::GameObject> self(GameObject());
    Engine::Tweening::Tweens::Scale(shrinking, 0.0f, DropAnimationDuration)
        .SetDelay(delay)
        .SetEase(Engine::Tweening::Ease::InBack)
        .SetLink(GameObject())
        .OnComplete([self] {
            if (Engine::GameObject* object = self.Get()) Engine::Object::Destroy(object);
        });
    Engine::Ref<Engine::GameObject> smoke = m_smokeFX;
    // A tween of zero length with an ignored value serves as a delayed call; only its completion
    // matters.
    Engine::Tweening::Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f)
        .SetDelay(delay)
        .SetUpdate(true)
        .SetLink(GameObject())
        .OnComplete([smoke] {
            if (Engine::GameObject* object = smoke.Get()) object->SetActive(true);
        });
}

// Moves the competitor's own transform in world space, so the target must already include its
// offset within the crowd.
void PigsTreasureTroveCompetitor2D::FollowPlayerAvatarToNextPoint(Engine::Vector3 position, float delay) {
    Engine::Tweening::Tweens::Move(Transform(), position, FollowAvatarAnimationDuration)
        .SetDelay(delay)
        .SetEase(Engine::Tweening::Ease::OutQuint);
}

void PigsTreasureTroveCompetitorGUI::Initialize(const PigsTreasureTroveCompetitorData& data) {
    m_initialLocalPosition = Transform()->LocalPosition();
    m_data = std::make_shared<PigsTreasureTroveCompetitorData>(data);
    if (Engine::Widgets::Sprite* portrait = m_portrait.Get()) portrait->SetSpriteName(data.Portrait());
    if (Engine::Widgets::Sprite* frame = m_frame.Get()) frame->SetSpriteName(data.Frame());
    SetDepth();
    // Stays invisible until PlayAppearAnimation fades it in.
    SetAlpha(0.0f);
}

void PigsTreasureTroveCompetitorGUI::SetDepth() {
    if (m_data == nullptr) return;
    if (Engine::Widgets::Sprite* portrait = m_portrait.Get()) portrait->SetDepth(m_data->Depth());
    // The frame sits one depth above its own portrait.
    if (Engine::Widgets::Sprite* frame = m_frame.Get()) frame->SetDepth(m_data->Depth() + 1);
    Transform()->SetLocalScale(Engine::Vector3(m_data->Scale(), m_data->Scale(), m_data->Scale()));
}

void PigsTreasureTroveCompetitorGUI::SetAlpha(float alpha) {
    if (Engine::Widgets::Sprite* portrait = m_portrait.Get()) portrait->SetAlpha(alpha);
    if (Engine::Widgets::Sprite* frame = m_frame.Get()) frame->SetAlpha(alpha);
}

// Move and fade share one random delay, and the fade takes half as long as the move. With a
// duration of 3 and a delay of 1, the picture is opaque at 2.5 seconds, arrives at 4 and then
// starts to wander.
void PigsTreasureTroveCompetitorGUI::PlayAppearAnimation(Engine::Vector3 finalPosition) {
    float duration = Engine::Random::Range(2.0f, 4.0f);
    float delay = Engine::Random::Range(0.0f, 2.0f);
    // Both tweens can outlast this component, so their callbacks go through a weak reference and
    // do nothing once it is gone.
    Engine::Ref<PigsTreasureTroveCompetitorGUI> self(this);
    Engine::Tweening::Tweens::LocalMove(Transform(), finalPosition, duration)
        .SetDelay(delay)
        .SetEase(Engine::Tweening::Ease::OutQuad)
        .OnComplete([self] {
            if (PigsTreasureTroveCompetitorGUI* competitor = self.Get()) competitor->PlayIdleAnimation();
        });
    Engine::Tweening::Tweens::To([] { return 0.0f; },
                                 [self](float alpha) {
                                     if (PigsTreasureTroveCompetitorGUI* competitor = self.Get())
                                         competitor->SetAlpha(alpha);
                                 },
                                 1.0f, duration / 2.0f)
        .SetDelay(delay)
        .SetLink(GameObject());
}

// Replaces a running loop instead of adding a second one. Without an idle transform the picture
// simply stands still.
void PigsTreasureTroveCompetitorGUI::PlayIdleAnimation() {
    if (m_idle) m_idle->Kill();
    Engine::Transform* idle = m_idleAnimationTransform.Get();
    if (idle == nullptr) return;
    m_idle =
        Engine::Tweening::PathLoop::LocalYoyo(idle, RandomPointsInCircle(TotalRandomPoints, IdleAnimationPointsRadius),
                                              IdlePassDuration, Engine::Tweening::Ease::Linear);
}

void PigsTreasureTroveCompetitors::Initialize(int32_t numberOfCompetitors) {
    for (int32_t i = 0; i < numberOfCompetitors; ++i) {
        PigsTreasureTroveCompetitor2D* competitor = CreateNewCompetitorUIInstance(i, numberOfCompetitors);
        // Every competitor comes from the same template, so after one failure the rest would fail
        // too; stopping also keeps the error from being logged once for each.
        if (competitor == nullptr) return;
        int32_t depth = Engine::Random::Range(0, MaxDepth);
        // Rows 0, 1 and 2 give scales of about 0.73, 0.87 and 1.0, so the larger competitors are
        // also the brighter ones.
        float scale = m_minScale + static_cast<float>(depth + 1) / static_cast<float>(MaxDepth) * m_scaleVariation;
        const PigsTreasureTroveCompetitorsAssets* assets = m_competitorsAssets.Get();
        // Initialize has to follow the creation call, which sets the local position that
        // Initialize stores.
        competitor->Initialize(PigsTreasureTroveCompetitorData(assets ? assets->GetRandomPortrait() : std::string(),
                                                               assets ? assets->GetRandomFrame() : std::string(), depth,
                                                               scale));
        competitor->PlayIdleAnimation();
        m_competitors.emplace_back(competitor);
    }
}

PigsTreasureTroveCompetitor2D* PigsTreasureTroveCompetitors::CreateNewCompetitorUIInstance(int32_t currentIteration,
                                                                                           int32_t totalIterations) {
    const PigsTreasureTroveCompetitorsAssets* assets = m_competitorsAssets.Get();
    Engine::GameObject* prefab = assets != nullptr ? assets->competitor2DPrefab.Get() : nullptr;
    if (prefab == nullptr) {
        Engine::Debug::LogError("The treasure trove's competitors have no map competitor template");
        return nullptr;
    }
    // Without a container of its own the crowd's transform is the parent.
    Engine::Transform* container = m_container ? m_container.Get() : Transform();
    Engine::GameObject* made = Engine::Object::Instantiate(prefab, container);
    auto* competitor = made->GetComponent<PigsTreasureTroveCompetitor2D>();
    if (competitor == nullptr) {
        // The instance is already in the scene, so it has to be destroyed before giving up, or it
        // would stay on the map.
        Engine::Object::Destroy(made);
        Engine::Debug::LogError("The treasure trove's map competitor template has no PigsTreasureTroveCompetitor2D");
        return nullptr;
    }
    // Position and layer are set before the object is activated, so it does not first appear in
    // the template's place.
    made->Transform()->SetLocalPosition(GetPlacementPosition(currentIteration, totalIterations));
    SetLayer(made, GameObject()->Layer());
    made->SetActive(true);
    return competitor;
}

Engine::Vector3 PigsTreasureTroveCompetitors::GetPlacementPosition(int32_t currentIteration, int32_t totalIterations) {
    // Integer division: 15 competitors give a step of 18 degrees, running from -45 for the first
    // to 207 for the last. The arc covers at most 270 degrees and leaves the part below the centre
    // open. A total of zero is caught to avoid dividing by it.
    int32_t step = totalIterations != 0 ? 270 / totalIterations : 0;
    float angle = static_cast<float>(step * currentIteration - 45);
    // Every fourth competitor, starting with the first, stands on the inner circle: of 15 these
    // are indices 0, 4, 8 and 12.
    float radius = currentIteration % 4 == 0 ? m_innerRadius : m_outerRadius;
    return OnCircle(radius, angle);
}

void PigsTreasureTroveCompetitors::FollowPlayerAndEliminateCompetitors(int32_t remainingPlayers,
                                                                       Engine::Vector3 newPosition) {
    // Removes references to competitors that no longer exist. The count below must cover live ones
    // only, and the last loop uses its references without a null check.
    std::erase_if(m_competitors, [](const Engine::Ref<PigsTreasureTroveCompetitor2D>& c) { return !c; });
    int32_t visible = static_cast<int32_t>(m_competitors.size());
    // With 15 visible and 9 remaining, 6 are dropped. With 9 visible and 40 remaining the
    // difference is negative, so the default of 4 applies, and with only 3 visible that is cut to
    // 3 below.
    int32_t toDrop = visible - remainingPlayers > 0 ? visible - remainingPlayers : DefaultDropCount;
    // Never more than are visible: asking for more distinct indices than exist could not end.
    toDrop = std::min(toDrop, visible);
    std::vector<int32_t> dropped = GetRandomNumbersBetween(toDrop, 0, visible);
    // The indices ascend, so going backwards erases the highest first and leaves the lower ones
    // valid. For 2, 5 and 9, erasing 2 first would shift the other two.
    for (auto index = dropped.rbegin(); index != dropped.rend(); ++index) {
        auto position = m_competitors.begin() + *index;
        if (PigsTreasureTroveCompetitor2D* competitor = position->Get()) {
            competitor->DropAnimation(Engine::Random::Range(0.8f, 1.1f));
        }
        // The competitor leaves the list at once although its object lives on until the drop
        // animation ends, so a further move neither counts it nor moves it.
        m_competitors.erase(position);
    }
    for (auto competitor = m_competitors.rbegin(); competitor != m_competitors.rend(); ++competitor) {
        PigsTreasureTroveCompetitor2D* follower = competitor->Get();
        // The stored offset is added to the new centre, so the survivors keep their places and
        // gaps are not closed up.
        follower->FollowPlayerAvatarToNextPoint(newPosition + follower->InitialLocalPosition(),
                                                Engine::Random::Range(0.5f, 0.7f));
    }
}

std::vector<int32_t> PigsTreasureTroveCompetitors::GetRandomNumbersBetween(int32_t count, int32_t min, int32_t max) {
    std::set<int32_t> drawn;
    // The set discards repeated draws, so the loop runs until enough distinct values exist.
    // Limiting the number to the size of the range is what lets it end: asking for 6 from [0, 4)
    // yields all 4. An empty or reversed range yields none.
    size_t wanted = static_cast<size_t>(std::clamp(count, 0, std::max(0, max - min)));
    while (drawn.size() < wanted) drawn.insert(Engine::Random::Range(min, max));
    return {drawn.begin(), drawn.end()};
}

// Covers the whole hierarchy, so child objects such as the pictures get the layer as well.
void PigsTreasureTroveCompetitors::SetLayer(Engine::GameObject* target, int32_t layer) {
    Engine::SetLayerRecursively(target, layer);
}

// The map root and the point provider are borrowed raw pointers. The provider is used again at
// each move, so it has to outlive those calls.
PigsTreasureTroveCompetitorsController::PigsTreasureTroveCompetitorsController(
    int32_t levelNumber, Engine::Transform* mapRoot, ISagaMapPointProvider* sagaMapPointProvider,
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader, int32_t numberOfPlayersBeforeDrop)
    : m_sagaMapPointProvider(sagaMapPointProvider), m_assetLoader(std::move(assetLoader)), m_parent(mapRoot) {
    CreateCompetitors(levelNumber);
    // The reference is empty when creation failed, and the controller then stays without a crowd.
    // A count of zero or less creates no competitors.
    if (PigsTreasureTroveCompetitors* crowd = m_competitors.Get()) {
        crowd->Initialize(std::min(numberOfPlayersBeforeDrop, MaxNumberOfVisibleCompetitors));
    }
}

PigsTreasureTroveCompetitorsController::~PigsTreasureTroveCompetitorsController() { Dispose(); }

void PigsTreasureTroveCompetitorsController::CreateCompetitors(int32_t levelNumber) {
    using Brask::Frameworks::Assets::TextAsset;
    auto text = m_assetLoader ? m_assetLoader->Load<TextAsset>(CompetitorsResourcePath) : nullptr;
    if (text == nullptr) {
        Engine::Debug::LogError(std::string("The treasure trove's competitors \"") + CompetitorsResourcePath +
                                "\" could not be loaded.");
        return;
    }
    Engine::GameObject* made = nullptr;
    // A template that cannot be built costs only the decoration: the error is logged and
    // construction of the controller goes on.
    try {
        made = Engine::Templates::InstantiateText(text->Text(), CompetitorsResourcePath, m_parent);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string("The treasure trove's competitors \"") + CompetitorsResourcePath +
                                "\" could not be built: " + error.Message());
        return;
    }
    auto* crowd = made->GetComponent<PigsTreasureTroveCompetitors>();
    if (crowd == nullptr) {
        Engine::Object::Destroy(made);
        Engine::Debug::LogError("The treasure trove's competitors template has no PigsTreasureTroveCompetitors");
        return;
    }
    m_competitors = crowd;
    Engine::Vector3 position;
    // If the level has no point, the crowd is kept but stays where its template puts it.
    if (m_sagaMapPointProvider != nullptr && m_sagaMapPointProvider->TryGetLevelPointPosition(levelNumber, position)) {
        // The same offset is used at every later move, so the crowd always stands in the same
        // relation to the level's point: a point at (2, 30, 0) puts it at (2, 41, -1).
        made->Transform()->SetPosition(position + Offset);
    }
}

void PigsTreasureTroveCompetitorsController::FollowPlayerAndEliminateCompetitors(int32_t remainingPlayers,
                                                                                 int32_t levelNumber) {
    PigsTreasureTroveCompetitors* crowd = m_competitors.Get();
    if (crowd == nullptr || m_sagaMapPointProvider == nullptr) return;
    Engine::Vector3 position;
    // Returns before anything is dropped, so a level without a point leaves the crowd's size
    // unchanged as well as its place.
    if (!m_sagaMapPointProvider->TryGetLevelPointPosition(levelNumber, position)) return;
    crowd->FollowPlayerAndEliminateCompetitors(remainingPlayers, position + Offset);
}

// Can be called more than once, and the destructor calls it again: clearing the reference makes
// later calls, including moves, do nothing.
void PigsTreasureTroveCompetitorsController::Dispose() {
    if (PigsTreasureTroveCompetitors* crowd = m_competitors.Get()) Engine::Object::Destroy(crowd->GameObject());
    m_competitors = nullptr;
}

}  // namespace Brask::Tezra::Saga::TreasureTrove
