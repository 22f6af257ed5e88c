/*
 * Decides where the player's bird stands when the saga map opens and runs the entry sequence that
 * may carry it to the next level. Init must come first: it takes the layer and the map, makes the
 * avatar if needed, installs the tap handlers, and chooses the start point that the entry routines
 * later hop from. PerformEntryAction then runs one of three routines, with the boss variant ending
 * in the ordinary automatic move. Moves asked for by taps and by the unlock hop go through
 * OnMovePlayerAvatarToPoint, which diverts to an uncollected pickup, while plain placement calls
 * MovePlayerToNewPoint directly. Long waits are tracked on the interaction layer as operations,
 * which have to be marked finished however the routine ends.
 */
#include "saga/map/WorldMapPlayerAvatarController.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/root/Game.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/PlayerProgress.h"
#include "saga/catalogue/DailySagaLevelLimitController.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/GUIChapterScreen.h"
#include "saga/map/ISagaMapCameraController.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapBoss.h"
#include "saga/map/WorldMapEvents.h"
#include "saga/map/WorldMapGiveStarsAnimator.h"
#include "saga/map/WorldMapPlayerAvatar.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/saga/SagaMapEvents.h"

namespace Brask::Tezra::Saga {

namespace {

using GameStates::ChapterScreenEntryAction;

// From this last unlocked level on, ChooseStartPoint distrusts a saved position of 0 or 1 and
// starts the bird one level before the last unlocked one.
constexpr int32_t kSkipToLevelBeforeLastFrom = 11;

// Gives callers an operation that is already done, so they can wait on the result of a move
// without testing for a missing avatar.
std::shared_ptr<UI::UIOperation> WorldMapPlayerAvatarControllerFinished() {
    return std::make_shared<UI::FinishedOperation>();
}

// The controller whose handlers the points hold: a map destroyed after the next one was built must
// not clear the new map's handlers.
const WorldMapPlayerAvatarController* s_handlerOwner = nullptr;

// Returns a reference in both cases, so the empty set has to be static to outlive the call. With
// no map, the members of that set are empty and callers test each one before use.
const WorldMapServices& WorldMapPlayerAvatarControllerServicesOf(const WorldMap* map) {
    if (map != nullptr) return map->Services();
    static const WorldMapServices none;
    return none;
}

// Without progress the player counts as being at level 0, which GetLevelPlayer may then turn into
// level 1.
int32_t LevelPlayerIsAtOf(const WorldMapServices& services) {
    return services.Progress ? services.Progress->LevelPlayerIsAt() : 0;
}

// Gives null both for a null point and for a point of another kind, such as a pickup point, so one
// null test covers both.
ChapterScreenLevelPoint* AsLevelPoint(ChapterScreenPoint* point) {
    return dynamic_cast<ChapterScreenLevelPoint*>(point);
}

}  // namespace

// Fills only what is still empty, so services given through SetServices win. It runs at Init and
// again at PerformEntryAction, which gives a coordinator that was not registered the first time a
// second chance. SetMainMenuCutsceneIsPlaying gets no default and is tested before each call.
void WorldMapPlayerAvatarController::ResolveServices() {
    if (!m_services.Coordinator) {
        if (auto core = ::ServiceLocator<UI::IUICore>::Service()) m_services.Coordinator = core->Coordinator();
    }
    if (!m_services.Localize) {
        // Looks the adapter up on each call instead of holding it, so a localisation registered
        // later is still used.
        m_services.Localize = [](const std::string& key) {
            auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
            return localization ? localization->Get(key) : key;
        };
    }
    if (!m_services.SetChapterScreenReturningToPlayer) {
        m_services.SetChapterScreenReturningToPlayer = [](bool returning) {
            // The screen is searched for at the time of the call; when none exists the notice is
            // simply dropped.
            if (auto* screen = Engine::Object::FindObjectOfType<GUIChapterScreen>())
                screen->IsReturningToPlayer(returning);
        };
    }
}

void WorldMapPlayerAvatarController::Awake() {
    m_starAnimator = GetComponent<WorldMapGiveStarsAnimator>();
    if (!m_starAnimator) m_starAnimator = GameObject()->AddComponent<WorldMapGiveStarsAnimator>();
}

void WorldMapPlayerAvatarController::OnDestroy() {
    // Clears the handlers only while this controller is still their owner. If a newer controller
    // has run Init since, the handlers capture that one and must stay; if not, they capture this
    // object and would dangle once it is gone.
    if (m_handlersAdded && s_handlerOwner == this) {
        ChapterScreenLevelPoint::MovePlayerToMe = nullptr;
        ChapterScreenPickupPoint::MovePlayerForward = nullptr;
        s_handlerOwner = nullptr;
    }
    m_handlersAdded = false;
    m_worldMap = nullptr;
}

void WorldMapPlayerAvatarController::Init(std::shared_ptr<UI::UIInteractionLayer> layer, WorldMap* worldMap,
                                          const GameStates::MenuStateInfo* menuStateInfo) {
    // Services are resolved before anything else, and the entry flag is reset so that a second
    // Init does not report the previous entry's movement as done.
    ResolveServices();
    m_layer = std::move(layer);
    m_worldMap = worldMap;
    m_entryMovementDone = false;
    const WorldMapServices& services = WorldMapPlayerAvatarControllerServicesOf(worldMap);
    if (!m_player) {
        // No figure set in the scene: one is made under the controller, with the map's services.
        Engine::GameObject* object = Engine::GameObject::Create("PlayerAvatar");
        // The object is switched off before the component is added, so the avatar does not wake
        // until SetServices has run; SetActive(true) below then wakes it with the map's services
        // in place. The last service is left null so that the avatar makes its figure in its
        // default way.
        object->SetActive(false);
        object->Transform()->SetParent(Transform(), false);
        auto* avatar = object->AddComponent<WorldMapPlayerAvatar>();
        avatar->SetServices({services.Events, services.Progress, services.FeaturePods, nullptr});
        object->SetActive(true);
        m_player = avatar;
    }
    // Both handlers capture this and are process-wide, so installing them replaces those of an
    // earlier controller. The ownership recorded below is what OnDestroy checks before clearing
    // them.
    ChapterScreenLevelPoint::MovePlayerToMe = [this](const MovePlayerContext& context) {
        return OnMovePlayerAvatarToPoint(context);
    };
    ChapterScreenPickupPoint::MovePlayerForward = [this](const MovePlayerContext& context) {
        return OnMovePlayerAvatarToPoint(context);
    };
    m_handlersAdded = true;
    s_handlerOwner = this;
    // Without a map the handlers and the avatar exist, but no start point is chosen and the camera
    // is left alone.
    if (worldMap == nullptr) return;

    const GameStates::MenuStateInfo none(ChapterScreenEntryAction::None, false, 0, false, false);
    const GameStates::MenuStateInfo& info = menuStateInfo != nullptr ? *menuStateInfo : none;
    // The start point has to be known first: the star animator, the placement of the bird and the
    // marking of the latest level all read it.
    ChooseStartPoint(info);
    ChapterScreenLevelPoint* start = m_playerStartPoint.Get();
    if (WorldMapGiveStarsAnimator* stars = m_starAnimator.Get()) stars->Init(m_layer, &info, start);
    if (start != nullptr) {
        // Places the bird on the start point with both context flags off, then centres the camera
        // there with a duration of zero, so the map opens already showing the player.
        MovePlayerToNewPoint({Engine::Ref<ChapterScreenPoint>(start), false, false});
        worldMap->CenterCameraOnPoint(start->Transform(), 0.0f);
    }
    MarkLatestUnlockedPoint(info);
}

int32_t WorldMapPlayerAvatarController::GetLevelPlayer(const GameStates::MenuStateInfo& menuStateInfo,
                                                       int32_t levelPlayerIsAt) {
    return HandlePlayerAtLevelZeroWithoutEntryAnimation(menuStateInfo, levelPlayerIsAt);
}

bool WorldMapPlayerAvatarController::IsAtLevelZeroWithoutEntryAnimation(const GameStates::MenuStateInfo& menuStateInfo,
                                                                        int32_t levelPlayerIsAt) {
    return levelPlayerIsAt == 0 && menuStateInfo.EntryAction == ChapterScreenEntryAction::None;
}

// Turns a saved level 0 into level 1 when no entry action is due. With an entry action the 0 is
// kept, so the bird can begin at the map's own start point: level 0 with None gives 1, level 0
// with MovePlayerToNextPoint gives 0, and level 7 gives 7 in both cases.
int32_t WorldMapPlayerAvatarController::HandlePlayerAtLevelZeroWithoutEntryAnimation(
    const GameStates::MenuStateInfo& menuStateInfo, int32_t levelPlayerIsAt) {
    if (levelPlayerIsAt != 0) return levelPlayerIsAt;
    return menuStateInfo.EntryAction == ChapterScreenEntryAction::None ? 1 : 0;
}

void WorldMapPlayerAvatarController::ChooseStartPoint(const GameStates::MenuStateInfo& info) {
    WorldMap* map = m_worldMap.Get();
    const WorldMapServices& services = WorldMapPlayerAvatarControllerServicesOf(map);
    const int32_t levelPlayerIsAt = LevelPlayerIsAtOf(services);
    // Chooses between the saved position and the level just played. Completing level 5 with
    // MovePlayerToNextPoint gives 5 from LevelNumber, so the bird starts there and can hop to 6.
    // Returning from a bonus run uses the saved position even when a level was completed, and the
    // Facebook entry uses LevelNumber even when none was.
    const bool fromLevelPlayer =
        (info.CompletedLevel && info.EntryAction == ChapterScreenEntryAction::ReturnFromBonusRun) ||
        (!info.CompletedLevel && info.EntryAction != ChapterScreenEntryAction::ConnectedToFacebook);
    int32_t current = fromLevelPlayer ? GetLevelPlayer(info, levelPlayerIsAt) : info.LevelNumber;
    // A zero is kept when an entry action is due and leads to the start-point branch below. With
    // None the saved position is tried instead, which gives at least 1 for a player at level 0.
    if (current == 0)
        current = info.EntryAction != ChapterScreenEntryAction::None ? 0 : GetLevelPlayer(info, levelPlayerIsAt);
    const DailySagaLevelLimitController* limit = map->DailyLevelLimitController();
    int32_t total = limit != nullptr ? limit->MoveForwardToDailyStart(current) : current;
    const int32_t lastLevelUnlocked = services.Progress ? services.Progress->LastLevelUnlocked() : 0;
    // This overrides the daily limit's result as well. With level 20 as the last unlocked and a
    // saved position of 1, the bird starts at 19; with level 10 as the last unlocked, the rule
    // does not apply.
    if (info.EntryAction == ChapterScreenEntryAction::None && lastLevelUnlocked >= kSkipToLevelBeforeLastFrom &&
        levelPlayerIsAt <= 1) {
        total = lastLevelUnlocked - 1;
    }
    if (total == 0) {
        // Jumping to the first chapter makes its first point the start and moves bird and camera
        // there. The map's avatar start point then replaces it as the start, unless it is null, in
        // which case the chapter's first point stays.
        JumpToChapter(0);
        SetPlayerStartPoint(map->GetPlayerAvatarStartPoint());
        return;
    }
    ChapterScreenLevelPoint* point = GetLevelPoint(total);
    // After the bird tutorial the start advances by one level if the chosen one is complete and
    // the next is open but unbeaten. With level 3 done and level 4 open, the start becomes 4 and
    // progress is updated to match, so the saved position and the bird agree.
    if (info.ReturnFromBirdTutorial && point != nullptr && point->Completed()) {
        ChapterScreenLevelPoint* next = GetLevelPoint(total + 1);
        if (next != nullptr && next->Unlocked() && !next->Completed()) {
            if (services.Progress) services.Progress->SetLevelPlayerIsAt(total + 1);
            point = next;
        }
    }
    SetPlayerStartPoint(point != nullptr ? point : map->GetPlayerAvatarStartPoint());
}

void WorldMapPlayerAvatarController::MarkLatestUnlockedPoint(const GameStates::MenuStateInfo& info) {
    WorldMap* map = m_worldMap.Get();
    ChapterScreenLevelPoint* latest = nullptr;
    // Takes the first unlocked and uncompleted point in the order of the map's list; when all
    // unlocked levels are completed nothing is marked.
    for (const auto& point : map->GetLevelPoints()) {
        if (point && point->Unlocked() && !point->Completed()) {
            latest = point.Get();
            break;
        }
    }
    if (latest == nullptr) return;
    ChapterScreenLevelPoint* start = m_playerStartPoint.Get();
    const bool entryMoves = info.EntryAction == ChapterScreenEntryAction::MovePlayerToNextPoint ||
                            info.EntryAction == ChapterScreenEntryAction::MoveBossThenMovePlayerToNextPoint;
    const auto score = start != nullptr ? start->Score() : std::nullopt;
    // True only when the entry is about to hop from the start to this very point and the start
    // level has been completed exactly once. AutomaticMovement then plays the unlock check during
    // its camera move. On a replay the count is above one, and the point is marked without delay.
    const bool later = entryMoves && start != nullptr && start->NextPoint() == latest && start->NextPoint() != start &&
                       score && score->TimesCompleted == 1;
    latest->MarkAsLatestUnlocked(later);
}

void WorldMapPlayerAvatarController::SetPlayerStartPoint(ChapterScreenLevelPoint* point) {
    // A null point is ignored, so a failed lookup leaves the earlier start in place.
    if (point != nullptr) m_playerStartPoint = point;
}

// Searches the chapters' own points first and asks the map only when none has that number. The
// number is the total one, counted across chapters, not the number within a chapter.
ChapterScreenLevelPoint* WorldMapPlayerAvatarController::GetLevelPoint(int32_t totalLevelNumber) const {
    WorldMap* map = m_worldMap.Get();
    if (map == nullptr) return nullptr;
    for (const auto& chapter : map->Chapters()) {
        if (!chapter) continue;
        for (const auto& point : chapter->LevelPoints()) {
            if (point && point->TotalLevelNumber() == totalLevelNumber) return point.Get();
        }
    }
    return map->GetLevelPoint(totalLevelNumber);
}

bool WorldMapPlayerAvatarController::HasPickupPoint(ChapterScreenLevelPoint* point) const {
    ChapterScreenPickupPoint* pickup = point != nullptr ? point->Pickup() : nullptr;
    return pickup != nullptr && !pickup->Collected();
}

void WorldMapPlayerAvatarController::JumpToChapterByIndex(int32_t index) {
    WorldMap* map = m_worldMap.Get();
    // An index outside the chapter list is ignored, and JumpToChapter then carries on with the
    // start point it already had.
    if (map == nullptr || index < 0 || index >= static_cast<int32_t>(map->Chapters().size())) return;
    WorldMapChapter* chapter = map->Chapters()[static_cast<size_t>(index)].Get();
    if (chapter != nullptr) SetPlayerStartPoint(chapter->GetFirstPoint());
}

void WorldMapPlayerAvatarController::JumpToChapter(int32_t chapterIndex) {
    JumpToChapterByIndex(chapterIndex);
    WorldMap* map = m_worldMap.Get();
    ChapterScreenLevelPoint* start = m_playerStartPoint.Get();
    if (map == nullptr || start == nullptr) return;
    map->CenterCameraOnPoint(start->Transform(), 0.0f);
    MovePlayerToNewPoint({Engine::Ref<ChapterScreenPoint>(start), false, false});
}

ChapterScreenLevelPoint* WorldMapPlayerAvatarController::OnReloadFromFacebookConnect() {
    if (ChapterScreenLevelPoint* start = m_playerStartPoint.Get()) {
        MovePlayerToNewPoint({Engine::Ref<ChapterScreenPoint>(start), false, false});
    }
    return m_playerStartPoint.Get();
}

Engine::GameObject* WorldMapPlayerAvatarController::PlayerAvatar() const {
    WorldMapPlayerAvatar* avatar = m_player.Get();
    return avatar != nullptr ? avatar->GameObject() : nullptr;
}

Engine::Bounds WorldMapPlayerAvatarController::AvatarBounds() const {
    WorldMapPlayerAvatar* avatar = m_player.Get();
    // Without an avatar the result is an empty box at the world origin, so a caller has to tell
    // that apart from a real position if it matters.
    return avatar != nullptr ? avatar->Bounds() : Engine::Bounds(Engine::Vector3::Zero(), Engine::Vector3::Zero());
}

void WorldMapPlayerAvatarController::CenterCameraOnPlayerAvatar(float duration) {
    WorldMap* map = m_worldMap.Get();
    Engine::GameObject* avatar = PlayerAvatar();
    if (map == nullptr || avatar == nullptr || !map->CameraController()) return;
    map->CameraController()->MoveToPoint(avatar->Transform()->Position(), duration);
}

std::shared_ptr<UI::UIOperation> WorldMapPlayerAvatarController::MovePlayerToNewPoint(MovePlayerContext context) {
    WorldMapPlayerAvatar* avatar = m_player.Get();
    return avatar != nullptr ? avatar->MoveToNewPoint(std::move(context)) : WorldMapPlayerAvatarControllerFinished();
}

// A move to a level whose pickup is uncollected goes to the pickup instead, with the rest of the
// context unchanged. Once the pickup reports itself collected, the same request goes through to
// the level, which is how the move forward from a pickup reaches it.
std::shared_ptr<UI::UIOperation> WorldMapPlayerAvatarController::OnMovePlayerAvatarToPoint(MovePlayerContext context) {
    ChapterScreenLevelPoint* target = AsLevelPoint(context.PointToMoveTo.Get());
    if (target != nullptr && HasPickupPoint(target)) {
        context.PointToMoveTo = Engine::Ref<ChapterScreenPoint>(target->Pickup());
    }
    return MovePlayerToNewPoint(std::move(context));
}

void WorldMapPlayerAvatarController::TrackOnLayer(const std::shared_ptr<UI::UIOperation>& operation) {
    // Needs both a coordinator and a layer; lacking either, the operation still runs but is not
    // tracked on the layer.
    if (m_services.Coordinator && m_layer) m_services.Coordinator->TrackOperation(*m_layer, operation);
}

Engine::Routine WorldMapPlayerAvatarController::PerformEntryAction(
    std::shared_ptr<const GameStates::MenuStateInfo> menuStateInfo) {
    ResolveServices();
    const ChapterScreenEntryAction action = menuStateInfo ? menuStateInfo->EntryAction : ChapterScreenEntryAction::None;
    // Whatever way the entry ends, its own movement is over then.
    struct MarkDone {
        // Holds a reference to the controller's own flag, so the destructor sets it even when the
        // routine is torn down in the middle of a wait.
        bool& done;
        ~MarkDone() { done = true; }
    } markDone{m_entryMovementDone};
    switch (action) {
        case ChapterScreenEntryAction::MovePlayerToNextPoint:
            co_yield AutomaticMovement(UnlockDurationSeconds);
            break;
        case ChapterScreenEntryAction::MoveBossThenMovePlayerToNextPoint:
            co_yield BossThenAutomaticMovement();
            break;
        default:
            co_yield DefaultEntry();
            break;
    }
    // Set here and not left to the destructor, because the advisor below can keep this routine
    // going for two more seconds after the bird has come to rest.
    m_entryMovementDone = true;
    WorldMap* map = m_worldMap.Get();
    const DailySagaLevelLimitController* limit = map != nullptr ? map->DailyLevelLimitController() : nullptr;
    // The message appears only when the level just completed is the last one in today's window;
    // losing that level, or completing an earlier one, passes silently.
    if (menuStateInfo && limit != nullptr && limit->LimitActive() && menuStateInfo->CompletedLevel &&
        menuStateInfo->LevelNumber == limit->LastDailyLevel()) {
        co_yield DailyLimitAdvisor();
    }
}

Engine::Routine WorldMapPlayerAvatarController::DefaultEntry() {
    if (ChapterScreenLevelPoint* start = m_playerStartPoint.Get()) {
        MovePlayerToNewPoint({Engine::Ref<ChapterScreenPoint>(start), false, false});
    }
    // Nothing moves after this point, so the flag goes up before the stars are given and does not
    // wait for their animation.
    m_entryMovementDone = true;
    if (WorldMapGiveStarsAnimator* stars = m_starAnimator.Get()) co_yield stars->GiveStarsFromPod();
}

Engine::Routine WorldMapPlayerAvatarController::AutomaticMovement(float unlockDuration) {
    // Stars are given first, while the bird still stands on the level that earned them. Map and
    // start point are read only afterwards, since either may have gone during that wait.
    if (WorldMapGiveStarsAnimator* stars = m_starAnimator.Get()) co_yield stars->GiveStarsFromPod();
    WorldMap* map = m_worldMap.Get();
    ChapterScreenLevelPoint* start = m_playerStartPoint.Get();
    if (map == nullptr || start == nullptr) co_return;
    const WorldMapServices& services = map->Services();
    ChapterScreenLevelPoint* next = AsLevelPoint(start->NextPoint());
    if (next == nullptr) co_return;
    const bool cheat = services.UnlockLevelsCheat && services.UnlockLevelsCheat();
    const int32_t lastPlayable = services.Progress ? services.Progress->TotalLevelCountDuringLastSession : 0;
    // The hop needs a next level within the playable count, or the cheat, that is neither the
    // start itself nor already completed, and a start that is completed or is level 0. With a
    // playable count of 40, a completed level 40 whose next is 41 stays put.
    const bool allowed = (cheat || next->TotalLevelNumber() <= lastPlayable) && next != start && !next->Completed() &&
                         (start->Completed() || start->LevelNumber() == 0);
    const DailySagaLevelLimitController* limit = map->DailyLevelLimitController();
    const bool permitted = limit == nullptr || limit->CanMoveToLevel(next->TotalLevelNumber());
    if (!allowed) co_return;
    if (!permitted) {
        // The day's window ends before the next level: its pickup is still collected where it lies.
        if (HasPickupPoint(next)) {
            ChapterScreenPickupPoint* pickup = next->Pickup();
            pickup->PlayerMovingTowardsPoint(false);
            co_yield pickup->CollectPickup();
        }
        co_return;
    }

    auto unlocking = std::make_shared<UI::AsyncOperation>();
    // Marks the operation finished when the routine ends or is destroyed during the wait, so the
    // layer is not left with an operation that never ends. On the normal path it is a second call
    // after the explicit one below.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() { operation->MarkAsFinished(); }
    } finish{unlocking};
    TrackOnLayer(unlocking);
    map->CenterCameraOnPoint(next->Transform(), unlockDuration);
    next->PlayUnlockAnimationCheck();
    if (m_services.SetChapterScreenReturningToPlayer) m_services.SetChapterScreenReturningToPlayer(true);
    // Waits exactly as long as the camera move takes, so the bird sets off only once the target is
    // centred.
    co_yield Engine::WaitForSeconds(unlockDuration);
    if (m_services.SetChapterScreenReturningToPlayer) m_services.SetChapterScreenReturningToPlayer(false);
    unlocking->MarkAsFinished();

    // When levels are played from the saga map, the popup follows the auto-popup setting alone;
    // otherwise it also opens when the bird leaves point 0. Without tweak data the first case
    // applies and the setting counts as off, so no popup is asked for.
    const bool autoPopup = services.TweakData && services.TweakData->PreLevelAutoPopup;
    const bool playFromSagaMap = !services.TweakData || services.TweakData->PlayFromSagaMap;
    const bool showPopup = playFromSagaMap ? autoPopup : (autoPopup || start->TotalLevelNumber() == 0);
    std::shared_ptr<UI::UIOperation> move =
        OnMovePlayerAvatarToPoint({Engine::Ref<ChapterScreenPoint>(next), true, showPopup});
    // The move finishes only after the target has handled the arrival, which can be long after the
    // hop. The two waits below are separate for that reason: the first ends when the bird lands,
    // the second when the whole operation does.
    TrackOnLayer(move);
    while (m_player && m_player->IsMoving()) co_yield nullptr;
    m_entryMovementDone = true;
    while (!move->HasFinished()) co_yield nullptr;
}

Engine::Routine WorldMapPlayerAvatarController::BossThenAutomaticMovement() {
    WorldMap* map = m_worldMap.Get();
    const WorldMapServices& services = WorldMapPlayerAvatarControllerServicesOf(map);
    {
        auto bossMove = std::make_shared<UI::AsyncOperation>();
        struct Finish {
            std::shared_ptr<UI::AsyncOperation> operation;
            ~Finish() { operation->MarkAsFinished(); }
        } finish{bossMove};
        TrackOnLayer(bossMove);
        if (services.Events) services.Events->Send(GUIAnimateOutMainMenuButtonsEventArgs{true, true});
        if (m_services.SetMainMenuCutsceneIsPlaying) m_services.SetMainMenuCutsceneIsPlaying(true);
        if (map != nullptr && map->BossController()) {
            co_yield WorldMapBossController::MoveBossToNextPoint(map->BossController());
        }
        CenterCameraOnPlayerAvatar(CenterOnAvatarAfterBossSeconds);
        // The wait matches the camera's travel back to the bird; only then are the menu buttons
        // brought back and the cut-scene flag cleared.
        co_yield Engine::WaitForSeconds(CenterOnAvatarAfterBossSeconds);
        if (services.Events) services.Events->Send(GUIAnimateOutMainMenuButtonsEventArgs{false, true});
        if (m_services.SetMainMenuCutsceneIsPlaying) m_services.SetMainMenuCutsceneIsPlaying(false);
    }
    co_yield AutomaticMovement(UnlockDurationAfterBossSeconds);
}

Engine::Routine WorldMapPlayerAvatarController::DailyLimitAdvisor() {
    const WorldMapServices& services = WorldMapPlayerAvatarControllerServicesOf(m_worldMap.Get());
    UI::GUIAdvisorCharacter* advisor = services.Advisor ? services.Advisor() : nullptr;
    if (advisor != nullptr) {
        advisor->SetText(m_services.Localize ? m_services.Localize(DailyLimitAdvisorKey) : DailyLimitAdvisorKey,
                         DailyLimitAdvisorSeconds, UI::GUIAdvisorCharacter::Side::Right,
                         UI::GUIAdvisorCharacter::DEFAULT_CHARACTER, Engine::Vector3::Zero());
    } else {
        Engine::Debug::LogWarning("[WorldMapPlayerAvatarController] No advisor for the daily limit's message.");
    }
    // Waits the message's full time even when no advisor could be found, so the back button event
    // comes at the same moment either way.
    co_yield Engine::WaitForSeconds(DailyLimitAdvisorSeconds);
    // Started as a separate coroutine so the entry routine ends without waiting for it. The event
    // goes out one second later, three seconds after the message appeared.
    StartCoroutine(SendBackButtonEventLater(services.Events));
}

Engine::Routine WorldMapPlayerAvatarController::SendBackButtonEventLater(
    std::shared_ptr<GameStates::IEventManager> events) {
    // Static and given its own share of the event manager, so nothing of the controller is read
    // after the wait.
    co_yield Engine::WaitForSeconds(BackButtonEventDelaySeconds);
    if (events) events->Send(AnimateSagaBackButtonEventArgs{});
}

}  // namespace Brask::Tezra::Saga
