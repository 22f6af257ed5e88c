/*
 * Gives map points their unlocked and completed state and runs what happens when a level point is
 * built, pressed or reached by the avatar. Initialize links a point to the previous one, which
 * must already be initialized because numbering and unlocking read it, and then creates the pickup
 * point and the pod. A press goes through the shared delegates to the avatar's handler or the
 * pre-level popup. An arrival is a coroutine that reports through an operation, shows the chapter
 * popup, runs the map events, opens the pre-level popup and finally tells the pod. Services come
 * from the map and may be missing, so each use checks for them.
 */
#include "saga/map/ChapterScreenPoint.h"

#include <chrono>
#include <exception>
#include <string>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "game/level/LevelCatalogue.h"
#include "game/ports/saga/EnergyServices.h"
#include "player/document/FeatureUnlock.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/saga/config/ChapterUnlockedPopupConfiguration.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Delay.h"
#include "saga/catalogue/DailySagaLevelLimitController.h"
#include "saga/chapters/ChapterUnlockedPopup.h"
#include "saga/events/SagaMapEventServices.h"
#include "saga/map/ChapterPointLoader.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapPod.h"
#include "saga/ports/audio/LockedButtonEvents.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "ui/ports/saga/SagaMapEvents.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kLogTag = "[ChapterScreenLevelPoint] ";
// The place beside a level character where the avatar stops, in the point's local space.
constexpr Engine::Vector3 kBesideCharacterOffset{-4.2f, 0.0f, 0.0f};
constexpr float kRestrictionMessageSeconds = 2.0f;
// The arrival checks the popup's operation at this interval instead of being notified when it
// closes.
constexpr int32_t kPreLevelPopupPollMilliseconds = 10;

// Stands in where there is nothing to wait for, so that callers can poll the result without a null
// check.
std::shared_ptr<UI::UIOperation> Finished() { return std::make_shared<UI::FinishedOperation>(); }

// The fallback is static, so the returned reference stays valid without a map; its members are
// empty and callers take their no-service paths. With a map, the reference points at whatever the
// map's Services returns, so code that suspends should take a copy.
const WorldMapServices& ServicesOf(const WorldMap* map) {
    if (map != nullptr) return map->Services();
    static const WorldMapServices none;
    return none;
}

// Finishes the arrival's operation however the sequence ends.
struct FinishOnExit {
    // Shared with the caller that polls it, so it outlives the coroutine frame that marks it.
    std::shared_ptr<UI::AsyncOperation> operation;
    ~FinishOnExit() { operation->MarkAsFinished(); }
};

}  // namespace

// Both handlers are shared by all level points. While one is empty, the step that would use it is
// skipped: a press returns a finished operation and an arrival opens no popup.
LevelPointClickDelegate ChapterScreenLevelPoint::MovePlayerToMe;
LevelPointClickDelegate ChapterScreenLevelPoint::OpenPreLevelPopup;

// --- ChapterScreenPoint ---

void ChapterScreenPoint::SetNextPoint(ChapterScreenPoint* nextPoint) { m_nextPoint = nextPoint; }

WorldMap* ChapterScreenPoint::Map() const { return m_worldMap.Get(); }

// Only ever opens the point, never locks it again. A point without a predecessor opens at once;
// the others need a completed predecessor, a total number within the last session's level count
// and room in the daily limit. With a count of 200, level 200 passes and level 201 does not.
// Missing progress counts as not released, while a missing limit controller means no limit.
void ChapterScreenPoint::TryToUnlock(ChapterScreenPoint* previousPoint,
                                     const std::optional<Levels::LevelPickup>& levelPickup, int32_t totalLevelNumber,
                                     const DailySagaLevelLimitController* dailyLimitController) {
    if (previousPoint == nullptr) {
        m_unlocked = true;
        return;
    }
    const WorldMapServices& services = ServicesOf(Map());
    const bool released =
        services.Progress != nullptr && services.Progress->TotalLevelCountDuringLastSession >= totalLevelNumber;
    const bool allowedToday = dailyLimitController == nullptr || dailyLimitController->CanMoveToLevel(totalLevelNumber);
    if (previousPoint->Completed() && released && allowedToday) {
        // A feature pod in between holds the level back even though the ordinary conditions are
        // met. The cheat below is not consulted in that case, because it belongs to the branch
        // where those conditions fail.
        if (!IsValidFeaturePodUnlock(levelPickup)) m_unlocked = true;
    } else if (services.UnlockLevelsCheat && services.UnlockLevelsCheat()) {
        m_unlocked = true;
    }
}

// Returns true when a feature pod governs this level's unlocking, which makes TryToUnlock leave
// the flag alone. It is not a pure query: it opens the point itself once the feature has been
// played.
bool ChapterScreenPoint::IsValidFeaturePodUnlock(const std::optional<Levels::LevelPickup>& levelPickup) {
    const WorldMapServices& services = ServicesOf(Map());
    if (!services.FeaturePods || !services.FeaturePods->IsConfigEnabled()) return false;
    if (!levelPickup || levelPickup->Type != Levels::LevelPickupType::FeatureUnlock) return false;
    FeatureUnlock::FeatureUnlock feature{};
    // A name that does not parse returns false, so a configuration mistake is logged and the level
    // unlocks in the ordinary way instead of staying blocked.
    if (!Runtime::EnumTryParse(levelPickup->Value, feature)) {
        Engine::Debug::LogError(std::string(kLogTag) + "A feature pickup names no feature: \"" + levelPickup->Value +
                                "\"; it is no feature pod.");
        return false;
    }
    if (!FeaturePodLaunchService::IsValidFromSagaMap(feature)) return false;
    // The result is still true here; the point is open because of this assignment, not because of
    // the caller.
    if (FeaturePodLaunchService::IsPlayedOnce(feature)) m_unlocked = true;
    return true;
}

// Sets both flags together, so a point completed this way is also unlocked, whatever TryToUnlock
// decided.
void ChapterScreenPoint::SetCompleted() {
    m_unlocked = true;
    m_completed = true;
}

void ChapterScreenPoint::PlayerMovingTowardsPoint(bool) {}

std::shared_ptr<UI::UIOperation> ChapterScreenPoint::PlayerEntersPoint(MovePlayerContext) {
    m_playerIsOnPoint = true;
    return Finished();
}

void ChapterScreenPoint::PlayerExitsPoint() { m_playerIsOnPoint = false; }

Engine::Vector3 ChapterScreenPoint::GetPlayerEnterPosition() { return Transform()->Position(); }

void ChapterScreenPoint::SetVisible(bool) {}

// --- ChapterScreenLevelPoint ---

void ChapterScreenLevelPoint::ResetSharedState() {
    MovePlayerToMe = nullptr;
    OpenPreLevelPopup = nullptr;
}

void ChapterScreenLevelPoint::Initialize(WorldMap* worldMap, int32_t levelIndex,
                                         std::shared_ptr<Level::LevelProxy> levelProxy,
                                         std::shared_ptr<const ChapterDefinition> chapterDefinition,
                                         ChapterScreenLevelPoint* previousPoint,
                                         std::shared_ptr<UI::UIInteractionLayer> layer,
                                         std::optional<Levels::LevelPickup> pickup,
                                         std::shared_ptr<CoreBirdUnlockLevelController> coreBirdUnlockLevelController) {
    m_worldMap = worldMap;
    m_previousPoint = previousPoint;
    m_coreBirdUnlockLevelController = std::move(coreBirdUnlockLevelController);
    m_levelProxy = std::move(levelProxy);
    m_chapterDefinition = std::move(chapterDefinition);
    // The index starts at zero and the number at one: index 0 gives level 1. This number comes
    // from the index alone, while the total number continues from the previous point.
    m_levelNumber = levelIndex + 1;
    m_totalLevelNumber = GetTotalLevelNumber();

    // Has to run before the completion test below, which reads Unlocked() for points without a
    // level.
    TryToUnlock(previousPoint, pickup, m_totalLevelNumber,
                worldMap != nullptr ? worldMap->DailyLevelLimitController() : nullptr);

    const WorldMapServices& services = ServicesOf(worldMap);
    if (pickup) {
        const bool costumeOff = pickup->Type == Levels::LevelPickupType::Costume &&
                                (!services.Costumes || !services.Costumes->SagaCostumePickupEnabled);
        const bool neverOnMap = pickup->Type == Levels::LevelPickupType::FeatureUnlock ||
                                pickup->Type == Levels::LevelPickupType::GuestBirdKey;
        // Costume pickups need a costume configuration that enables them. Feature unlocks and
        // guest-bird keys get no pickup point, though a feature unlock has already had its say in
        // TryToUnlock.
        if (!costumeOff && !neverOnMap) InitializePickup(*pickup, worldMap);
    }

    if (m_levelProxy && services.Progress)
        m_score = services.Progress->NewLevelScores.Get(m_levelProxy->LevelIdentifier());

    const int32_t lastLevelUnlocked = services.Progress ? services.Progress->LastLevelUnlocked() : 0;
    // Levels strictly below the last unlocked one are completed: with 5 as the last unlocked,
    // level 4 is completed and level 5 is still to be played. A point without a level cannot be
    // played, so being unlocked is enough to complete it and let the next point open.
    if (m_totalLevelNumber < lastLevelUnlocked || (!m_levelProxy && Unlocked())) ChapterScreenPoint::SetCompleted();

    // Comes last because the pod receives this point, whose flags, numbers and score are settled
    // by now.
    MakePod(layer);
}

// Without a map, loader or template for the level type the point simply has no pod, which is why
// later uses of the visual check for null. A point without a level takes the Normal template.
void ChapterScreenLevelPoint::MakePod(const std::shared_ptr<UI::UIInteractionLayer>& layer) {
    WorldMap* map = Map();
    ChapterPointLoader* loader = map != nullptr ? map->GetChapterPointLoader() : nullptr;
    if (loader == nullptr) return;
    const Level::LevelType type = m_levelProxy ? m_levelProxy->GetLevelType() : Level::LevelType::Normal;
    WorldMapPod* podTemplate = loader->GetWorldMapPodTemplate(type);
    if (podTemplate == nullptr) return;
    WorldMapPod* pod = Engine::Object::Instantiate(podTemplate, Transform(), false);
    Engine::Transform* podTransform = pod->Transform();
    // Clears any offset, rotation or scale the template carries, so the pod sits exactly on its
    // point.
    podTransform->SetLocalPosition(Engine::Vector3::Zero());
    podTransform->SetLocalRotation(Engine::Quaternion::Identity());
    podTransform->SetLocalScale(Engine::Vector3::One());
    m_visualPoint = pod;
    pod->Initialize(map, this, m_playerIsOnPoint, layer, type);
}

// Sets up a point that stands before the first level. It skips unlocking, completion, pickup and
// pod creation, so its state flags stay as they were.
void ChapterScreenLevelPoint::InitializeLevelZero(WorldMap* worldMap, std::shared_ptr<Level::LevelProxy> levelProxy) {
    m_worldMap = worldMap;
    m_levelProxy = std::move(levelProxy);
    m_levelNumber = 0;
}

// Counts on from the previous point: after one with total 14 this gives 15, and without a
// predecessor it gives 1. The previous point's own total must therefore be set first.
int32_t ChapterScreenLevelPoint::GetTotalLevelNumber() const {
    const ChapterScreenLevelPoint* previous = m_previousPoint.Get();
    return previous != nullptr ? previous->TotalLevelNumber() + 1 : 1;
}

// Places the reward for the previous level on the way to this one. The new point becomes a child
// of the previous point, takes that level's number and proxy, and gets this point as the place to
// send the avatar next.
void ChapterScreenLevelPoint::InitializePickup(const Levels::LevelPickup& pickup, WorldMap* worldMap) {
    ChapterPointLoader* loader = worldMap != nullptr ? worldMap->GetChapterPointLoader() : nullptr;
    ChapterScreenPickupPoint* pickupTemplate =
        loader != nullptr ? loader->GetChapterScreenPickupPointTemplate() : nullptr;
    ChapterScreenLevelPoint* previous = m_previousPoint.Get();
    if (pickupTemplate == nullptr || previous == nullptr) {
        Engine::Debug::LogError(std::string(kLogTag) + "No pickup point for level " +
                                std::to_string(m_totalLevelNumber) +
                                (pickupTemplate == nullptr ? ": the map has no pickup-point template."
                                                           : ": the level has no previous point."));
        return;
    }
    ChapterScreenPickupPoint* point = Engine::Object::Instantiate(pickupTemplate, previous->Transform(), false);
    const Engine::Vector3 here = Transform()->Position();
    const Engine::Vector3 there = previous->Transform()->Position();
    Engine::Transform* position = previous->PickupPointPosition();
    // A position marked on the previous point wins; otherwise the pickup sits halfway. With this
    // point at x 10 and the previous at x 4, that is 10 + (4 - 10) * 0.5 = 7.
    point->Transform()->SetPosition(position != nullptr ? position->Position() : here + (there - here) * 0.5f);
    point->Transform()->SetLocalScale(Engine::Vector3::One());
    point->Initialize(previous->TotalLevelNumber(), previous->LevelProxy(), pickup, this,
                      m_coreBirdUnlockLevelController);
    m_pickup = point;
}

// Each path returns a non-null operation, even when the handler returns none. A locked point only
// sends the locked-button event, and an event restriction stops the press before either handler
// runs.
std::shared_ptr<UI::UIOperation> ChapterScreenLevelPoint::PointPressed(bool playerOnPoint) {
    if (!Unlocked()) {
        if (auto events = ServicesOf(Map()).Events) {
            events->Send(Audio::LockedButtonPressedEventArgs(GameObject(), Audio::LockedButtonType::MapPod));
        }
        return Finished();
    }
    if (LevelClickSuppressedByActiveSagaEvent()) return Finished();
    // An avatar already standing here has no move to make, so the press goes straight to the
    // pre-level popup.
    const LevelPointClickDelegate& handler = playerOnPoint ? OpenPreLevelPopup : MovePlayerToMe;
    if (!handler) return Finished();
    MovePlayerContext context{Engine::Ref<ChapterScreenPoint>(this), true, true};
    std::shared_ptr<UI::UIOperation> operation = handler(context);
    return operation ? operation : Finished();
}

bool ChapterScreenLevelPoint::LevelClickSuppressedByActiveSagaEvent() {
    const WorldMapServices& services = ServicesOf(Map());
    std::string message;
    bool restricted =
        services.TreasureTrove && services.TreasureTrove->LevelRestrictedByEvent(m_totalLevelNumber, message);
    // Asked only when the first event does not restrict the level, so the message shown belongs to
    // the event that blocks the press.
    if (!restricted && services.PigFight) {
        const int32_t lastLevelUnlocked = services.Progress ? services.Progress->LastLevelUnlocked() : 0;
        restricted = services.PigFight->LevelRestrictedByEvent(m_totalLevelNumber, lastLevelUnlocked, message);
    }
    if (!restricted) return false;
    // The advisor only explains the refusal; without one the press is still suppressed, just
    // without a message.
    if (UI::GUIAdvisorCharacter* advisor = services.Advisor ? services.Advisor() : nullptr) {
        advisor->SetText(message, kRestrictionMessageSeconds, UI::GUIAdvisorCharacter::Side::Right,
                         UI::GUIAdvisorCharacter::DEFAULT_CHARACTER);
    }
    return true;
}

void ChapterScreenLevelPoint::PlayerMovingTowardsPoint(bool animatePlayerJump) {
    // Moves without a jump are not announced to the map events; HandleSagaMapEventsOnPointAsync
    // applies the same condition on arrival.
    if (!animatePlayerJump) return;
    const WorldMapServices& services = ServicesOf(Map());
    if (!services.SagaMapEvents) return;
    services.SagaMapEvents->InitiatePlayerMovementToLevel(
        m_totalLevelNumber, services.Progress ? services.Progress->LastLevelUnlocked() : 0);
}

namespace {

// The arrival, held by a handle so that a point destroyed meanwhile ends it at its next step.
Runtime::Task<void> RunArrival(Engine::Ref<ChapterScreenLevelPoint> point, MovePlayerContext context,
                               std::shared_ptr<UI::AsyncOperation> operation) {
    // Lives in the coroutine frame outside the try block, so the operation is marked finished on
    // success, cancellation and failure alike, and whoever polls it is not left waiting.
    FinishOnExit finish{operation};
    try {
        Runtime::Task<void> sequence = point->PlayerEntersPointAsync(std::move(context));
        co_await sequence;
    } catch (const Runtime::OperationCanceledException&) {
        // The point went away with its map: nothing is left to arrive at.
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string(kLogTag) + "The arrival at a level point failed: " + error.Message());
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kLogTag) + "The arrival at a level point failed: " + error.what());
    }
}

// Needed after each suspension, since the map may have been torn down in the meantime. RunArrival
// catches this exception and ends the arrival without logging an error.
void ThrowIfGone(const Engine::Ref<ChapterScreenLevelPoint>& point) {
    if (!point) throw Runtime::OperationCanceledException("The level point was destroyed during the arrival.");
}

Runtime::Task<void> ArrivalSequence(Engine::Ref<ChapterScreenLevelPoint> point, MovePlayerContext context) {
    WorldMap* map = point->Map();
    // A copy, not a reference, because a reference into the map could dangle once the coroutine
    // suspends and the map is destroyed.
    const WorldMapServices services = map != nullptr ? map->Services() : WorldMapServices{};
    const int32_t total = point->TotalLevelNumber();
    // Recorded before the first suspension, so the avatar's place is kept even if the rest of the
    // arrival is cancelled.
    if (services.Progress) services.Progress->SetLevelPlayerIsAt(total);
    if (services.Events) {
        const auto& chapter = point->GetChapterDefinition();
        // A point without a chapter definition reports chapter -1.
        services.Events->Send(AvatarMoveEventArgs(total, chapter ? chapter->ChapterNumber : -1, point->LevelNumber()));
    }

    Runtime::Task<void> popup = point->ShowChapterUnlockedPopup(context);
    co_await popup;
    ThrowIfGone(point);
    Runtime::Task<void> mapEvents = point->HandleSagaMapEventsOnPointAsync(context);
    co_await mapEvents;
    ThrowIfGone(point);

    // The popup opens only if the context asks for it, the point has a level and a handler is set.
    // It follows the chapter popup and the map events, each of which is awaited first.
    if (context.ShowPreLevelPopup && point->LevelProxy() && ChapterScreenLevelPoint::OpenPreLevelPopup) {
        std::shared_ptr<UI::UIOperation> opened = ChapterScreenLevelPoint::OpenPreLevelPopup(context);
        // The loop looks only at the popup's operation, so if the point is destroyed meanwhile
        // this is noticed after the popup has finished.
        while (opened && !opened->HasFinished()) {
            Runtime::Task<void> poll = Runtime::Delay(kPreLevelPopupPollMilliseconds);
            co_await poll;
        }
        ThrowIfGone(point);
    }
    if (WorldMapPod* pod = point->M_visualPoint()) pod->PlayerEntersPoint();
}

}  // namespace

std::shared_ptr<UI::UIOperation> ChapterScreenLevelPoint::PlayerEntersPoint(MovePlayerContext context) {
    m_playerIsOnPoint = true;
    auto operation = std::make_shared<UI::AsyncOperation>();
    // The task is not kept; the operation is the caller's only sign of the end. Failures are
    // logged inside RunArrival and do not reach the caller.
    RunArrival(Engine::Ref<ChapterScreenLevelPoint>(this), std::move(context), operation);
    return operation;
}

// For callers that await the arrival themselves: unlike PlayerEntersPoint, cancellation and errors
// come out of the returned task, and the on-point flag is not set here.
Runtime::Task<void> ChapterScreenLevelPoint::PlayerEntersPointAsync(MovePlayerContext context) {
    return ArrivalSequence(Engine::Ref<ChapterScreenLevelPoint>(this), std::move(context));
}

Runtime::Task<void> ChapterScreenLevelPoint::ShowChapterUnlockedPopup(MovePlayerContext context) {
    const WorldMapServices& services = ServicesOf(Map());
    ChapterArrival arrival;
    arrival.AnimatedMove = context.AnimatePlayerJump;
    if (m_chapterDefinition) {
        arrival.ChapterNumber = m_chapterDefinition->ChapterNumber;
        arrival.ChapterName = m_chapterDefinition->ChapterName;
    }
    return ShowChapterUnlockedPopupOnArrival(std::move(arrival), services.Progress, services.ChapterPopups,
                                             services.ChapterUnlockedPopups);
}

Runtime::Task<void> ChapterScreenLevelPoint::HandleSagaMapEventsOnPointAsync(MovePlayerContext context) {
    const WorldMapServices& services = ServicesOf(Map());
    // Without an animated move or a map event service there is nothing to wait for, and the
    // completed task lets the arrival go straight on.
    if (!context.AnimatePlayerJump || !services.SagaMapEvents) return Runtime::CompletedTask();
    return services.SagaMapEvents->MovePlayerToLevelAsync(
        m_totalLevelNumber, services.Progress ? services.Progress->LastLevelUnlocked() : 0);
}

void ChapterScreenLevelPoint::PlayerExitsPoint() {
    m_playerIsOnPoint = false;
    if (WorldMapPod* pod = M_visualPoint()) pod->PlayerExitsPoint();
}

Engine::Vector3 ChapterScreenLevelPoint::GetPlayerEnterPosition() {
    // An uncompleted level with a character on it makes the avatar stop beside that character.
    // TransformPoint applies the point's rotation and scale: unrotated at x 10 with scale 1 the
    // avatar stops at x 5.8, with scale 2 at x 1.6.
    if (!Completed() && CharacterIsOnPoint()) return Transform()->TransformPoint(kBesideCharacterOffset);
    return Transform()->Position();
}

// When the animation is deferred only the flag is stored, and PlayUnlockAnimationCheck plays it
// later. That check does not clear the flag, so calling it again plays the animation again.
void ChapterScreenLevelPoint::MarkAsLatestUnlocked(bool userWillPlayUnlockAnimationLater) {
    m_pointIsLatestUnlocked = true;
    if (userWillPlayUnlockAnimationLater) return;
    if (WorldMapPod* pod = M_visualPoint()) pod->PlayUnlockPointAnimation(true);
}

void ChapterScreenLevelPoint::PlayUnlockAnimationCheck() {
    if (!m_pointIsLatestUnlocked) return;
    if (WorldMapPod* pod = M_visualPoint()) pod->PlayUnlockPointAnimation(false);
}

void ChapterScreenLevelPoint::SetStarsToGain(int32_t starsGainedInLastRun) {
    if (WorldMapPod* pod = M_visualPoint()) pod->SetStarsToGain(starsGainedInLastRun);
}

void ChapterScreenLevelPoint::PlayUnlockStarsAnimation(std::function<void()> onComplete) {
    if (WorldMapPod* pod = M_visualPoint()) {
        pod->UnlockStarsAnimation(std::move(onComplete));
    } else if (onComplete) {
        // Without a pod there is no animation to wait for, so the callback runs at once and the
        // caller's follow-up still happens.
        onComplete();
    }
}

// The collider's own radius, with no transform scale applied here; 0 when the pod or its sphere
// collider is missing.
float ChapterScreenLevelPoint::GetRadius() const {
    WorldMapPod* pod = M_visualPoint();
    if (pod == nullptr) return 0.0f;
    auto* sphere = pod->GetComponent<Engine::SphereCollider>();
    return sphere != nullptr ? sphere->Radius() : 0.0f;
}

Engine::Transform* ChapterScreenLevelPoint::PointTransform() const { return Transform(); }

// Hands out a copy, so callers cannot change the stored score; empty when no score was found for
// the level.
std::optional<Player::LevelScore> ChapterScreenLevelPoint::Score() const {
    if (!m_score) return std::nullopt;
    return *m_score;
}

ChapterScreenPickupPoint* ChapterScreenLevelPoint::Pickup() const { return m_pickup.Get(); }

WorldMapPod* ChapterScreenLevelPoint::M_visualPoint() const { return m_visualPoint.Get(); }

}  // namespace Brask::Tezra::Saga
