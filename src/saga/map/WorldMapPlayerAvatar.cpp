/*
 * Shows the player's figure on the map and moves it from point to point. Awake resolves the
 * services, listens for costume changes and builds the figure, which is rebuilt on each change. A
 * move tells the old point and the new one, then either places the avatar at once or plays a
 * tween; both ways end in Arrive, which hands over to the point. m_currentlyMoving is set from the
 * start of a move until Arrive, and further moves are turned down meanwhile. The returned
 * operation covers the hop as well as whatever the point does on entry.
 */
#include "saga/map/WorldMapPlayerAvatar.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/LayerMask.h"
#include "player/controller/PlayerController.h"
#include "player/document/FeatureUnlock.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Enum.h"
#include "saga/map/ChapterScreenEvents.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapEvents.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kFigureLayer = "Default";

std::shared_ptr<UI::UIOperation> WorldMapPlayerAvatarFinished() { return std::make_shared<UI::FinishedOperation>(); }

}  // namespace

void WorldMapPlayerAvatar::SetServices(Services services) {
    m_services = std::move(services);
    // Lets the next ResolveServices fill the gaps in the new set.
    m_resolved = false;
}

void WorldMapPlayerAvatar::ResolveServices() {
    if (m_resolved) return;
    // The lookup happens once per set of services: one that is not available now stays empty until
    // SetServices is called again. Awake, CreateAvatar and MoveToNewPoint all call this, so
    // whichever runs first does the work.
    m_resolved = true;
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.Progress) {
        if (auto player = ::ServiceLocator<Player::PlayerController>::Service())
            m_services.Progress = player->GetProgress();
    }
    if (!m_services.FeaturePods) m_services.FeaturePods = ::ServiceLocator<FeaturePodLaunchService>::Service();
    if (!m_services.MakeFigure) {
        m_services.MakeFigure = [](const std::string& birdId, float width, Engine::Transform* parent) {
            return UI::GUIHelper::SetCardFront(birdId, width, parent, FigureRenderQueue, Engine::Vector3::Zero(), 1.0f,
                                               nullptr, "", true);
        };
    }
}

void WorldMapPlayerAvatar::Awake() {
    // A tween assigned in the scene wins over the component on this object. With neither, moves
    // are instant.
    if (!m_moveTween) m_moveTween = GetComponent<Engine::PositionTween>();
    ResolveServices();
    if (m_services.Events) {
        // The handler captures this, so it must be removed before the avatar goes away; OnDestroy
        // does that with the stored key.
        m_costumeKey = m_services.Events->RegisterHandler<Costumes::CostumeChangedEventArgs>(
            std::function<void(const Costumes::CostumeChangedEventArgs&)>(
                [this](const Costumes::CostumeChangedEventArgs&) { CreateAvatar(); }));
    }
    CreateAvatar();
    // Sent after CreateAvatar so that listeners find the figure already in place.
    if (m_services.Events) m_services.Events->Send(ChapterScreenPlayerCreatedEvent(GameObject()));
}

void WorldMapPlayerAvatar::OnDestroy() {
    // The key is empty when Awake never registered a handler. Removal has to reach the same event
    // manager that Awake registered with.
    if (m_services.Events && m_costumeKey) {
        m_services.Events->RemoveHandler<Costumes::CostumeChangedEventArgs>(*m_costumeKey);
    }
    m_costumeKey.reset();
}

Engine::Transform* WorldMapPlayerAvatar::AvatarParent() const {
    Engine::Transform* parent = m_avatarParent.Get();
    return parent != nullptr ? parent : Transform();
}

// Replaces the figure with one for the current avatar identifier. A separate parent is emptied
// completely, while on the avatar's own transform only the previous figure is destroyed, because
// other children may live there.
void WorldMapPlayerAvatar::CreateAvatar() {
    ResolveServices();
    Engine::Transform* parent = AvatarParent();
    // Needs immediate destruction: the loop ends only because each pass lowers the child count,
    // which a deferred destroy would not do.
    if (parent != Transform()) {
        while (parent->ChildCount() > 0) Engine::Object::DestroyImmediate(parent->GetChild(0)->GameObject());
    } else if (Engine::GameObject* old = m_figure.Get()) {
        Engine::Object::DestroyImmediate(old);
    }
    // Cleared before the new figure is made, so if none can be made no handle refers to the old
    // one.
    m_figure = nullptr;
    m_birdAnimations = nullptr;
    m_renderer = nullptr;

    std::string birdId = m_services.Progress ? m_services.Progress->AvatarIdentifier : std::string();
    if (birdId.empty()) {
        birdId = m_fallBackAvatarIdentifier;
        // The fallback is written back to the progress, so other readers of it see the bird that
        // is shown.
        if (m_services.Progress) m_services.Progress->AvatarIdentifier = birdId;
    }
    Engine::GameObject* figure =
        m_services.MakeFigure && !birdId.empty() ? m_services.MakeFigure(birdId, m_avatarSize, parent) : nullptr;
    if (figure != nullptr) {
        figure->Transform()->SetLocalPosition(Engine::Vector3::Zero());
        Engine::SetLayerRecursively(figure, Engine::LayerMask::NameToLayer(kFigureLayer));
        m_figure = figure;
        m_birdAnimations = figure->GetComponentInChildren<Engine::Animator>(true);
        m_renderer = figure->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
    }
    ChapterScreenPoint* current = m_currentPoint.Get();
    // The new figure's animator starts afresh, so the reaction is played again if the avatar
    // already stands on its point.
    if (current != nullptr && current->CharacterIsOnPoint()) PlayAngerReaction();
}

void WorldMapPlayerAvatar::PlayAngerReaction() {
    Engine::Animator* animator = m_birdAnimations.Get();
    if (animator == nullptr) return;
    // The type is set before the trigger so that it is in place when the animator reacts to the
    // change.
    animator->SetInteger("POI_Type", AngerPointOfInterest);
    animator->SetTrigger("POI_HasChanged");
}

void WorldMapPlayerAvatar::SetBouncing(bool bouncing) {
    Engine::Animator* animator = m_birdAnimations.Get();
    // Only the start of a bounce does anything. Without an animator the event is not sent either.
    if (!bouncing || animator == nullptr) return;
    if (m_services.Events) m_services.Events->Send(ChapterStartBouncingEventArgs(GameObject()));
    animator->SetTrigger("LevelTransport");
}

Engine::Bounds WorldMapPlayerAvatar::Bounds() const {
    if (Engine::Renderer* renderer = m_renderer.Get()) return renderer->Bounds();
    // With no renderer the result is a box of zero size at the avatar's position.
    return Engine::Bounds(Transform()->Position(), Engine::Vector3::Zero());
}

std::shared_ptr<UI::UIOperation> WorldMapPlayerAvatar::MoveToNewPoint(MovePlayerContext context) {
    ResolveServices();
    ChapterScreenPoint* target = context.PointToMoveTo.Get();
    // A refused move returns an operation that is already finished, so a caller that waits on it
    // goes straight on.
    if (m_currentlyMoving || target == nullptr) return WorldMapPlayerAvatarFinished();
    if (m_services.Events) m_services.Events->Send(CharacterMovingToPointEvent{true, std::string()});
    m_currentlyMoving = true;
    ChapterScreenPoint* current = m_currentPoint.Get();
    // Moving to the point the avatar is already on does not leave it, but the rest of the move
    // still runs and the point is entered again.
    if (current != nullptr && current != target) current->PlayerExitsPoint();
    // The target becomes the current point at the start of the move, before the avatar has got
    // there.
    m_currentPoint = target;
    target->PlayerMovingTowardsPoint(context.AnimatePlayerJump);

    Engine::Transform* parent = Transform()->Parent();
    const Engine::Vector3 world = target->GetPlayerEnterPosition();
    // The tween and the placement both use local positions, so the point's world position is
    // converted. With an unrotated, unscaled parent at (10, 0, 0), world (12, 3, 0) becomes (2, 3,
    // 0).
    const Engine::Vector3 local = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    Engine::PositionTween* tween = m_moveTween.Get();
    if (!context.AnimatePlayerJump || tween == nullptr) {
        Transform()->SetLocalPosition(local);
        // Here the arrival happens within this call, so m_currentlyMoving is cleared again before
        // it returns.
        return Arrive(std::move(context));
    }
    SetBouncing(true);
    tween->SetFrom(Transform()->LocalPosition());
    tween->SetTo(local);
    // The same tween serves every hop, so it is rewound to its new start before playing.
    tween->ResetToBeginning();
    tween->PlayForward();
    // The hop itself is part of the move: the composite waits for it, then for the arrival.
    auto composite = std::make_shared<UI::CompositeOperation>();
    auto hop = std::make_shared<UI::AsyncOperation>();
    // Added before the routine starts, so the composite always has something to wait for during
    // the hop.
    composite->WaitFor(hop);
    StartCoroutine(
        ArriveAfterHop(Engine::Ref<WorldMapPlayerAvatar>(this), tween->Duration(), std::move(context), composite, hop));
    return composite;
}

Engine::Routine WorldMapPlayerAvatar::ArriveAfterHop(Engine::Ref<WorldMapPlayerAvatar> avatar, float seconds,
                                                     MovePlayerContext context,
                                                     std::shared_ptr<UI::CompositeOperation> composite,
                                                     std::shared_ptr<UI::AsyncOperation> hop) {
    // WorldMapPlayerAvatarFinished on every path, so a map torn down mid-hop leaves nothing waiting.
    struct FinishHop {
        std::shared_ptr<UI::AsyncOperation> hop;
        ~FinishHop() { hop->MarkAsFinished(); }
    } finish{std::move(hop)};
    co_yield Engine::WaitForSeconds(seconds);
    if (!avatar) co_return;
    // The arrival joins the composite before finish is destroyed at the end of the routine. If the
    // hop were marked finished first, the composite could complete while the point's entry was
    // still running.
    composite->WaitFor(avatar->Arrive(std::move(context)));
}

std::shared_ptr<UI::UIOperation> WorldMapPlayerAvatar::Arrive(MovePlayerContext context) {
    ChapterScreenPoint* point = context.PointToMoveTo.Get();
    // The point can be destroyed during the hop; clearing the flag keeps later moves possible.
    if (point == nullptr) {
        m_currentlyMoving = false;
        return WorldMapPlayerAvatarFinished();
    }
    auto* pickup = dynamic_cast<ChapterScreenPickupPoint*>(point);
    // Announces the end of the walk with the point's name, for points that are not pickups. A
    // pickup sends the matching event only in the feature case below, and then with an empty name.
    if (pickup == nullptr && m_services.Events) {
        m_services.Events->Send(CharacterMovingToPointEvent{false, point->GameObject()->Name()});
    }
    if (pickup != nullptr && pickup->LevelPickup() &&
        pickup->LevelPickup()->Type == Levels::LevelPickupType::FeatureUnlock && m_services.FeaturePods &&
        m_services.FeaturePods->IsConfigEnabled()) {
        FeatureUnlock::FeatureUnlock feature{};
        if (Runtime::EnumTryParse(pickup->LevelPickup()->Value, feature) &&
            FeaturePodLaunchService::IsValidFromSagaMap(feature) && m_services.Events) {
            m_services.Events->Send(CharacterMovingToPointEvent{false, std::string()});
        }
    }
    // Cleared before PlayerEntersPoint, so a further move started from there is not turned down.
    m_currentlyMoving = false;
    if (point->CharacterIsOnPoint()) PlayAngerReaction();
    return point->PlayerEntersPoint(std::move(context));
}

}  // namespace Brask::Tezra::Saga
