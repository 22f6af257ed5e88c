/*
 * Keeps a running picture of the game for crash reports and writes it out as one JSON document.
 * Handlers registered in Init fill the fields on popups, game states, launch, run and player, and
 * ToString reads them when a report is wanted. Much of the work on a run is queued with NextFrame
 * and done in the next OnFrame, so without a call to OnFrame in each frame the run data goes
 * stale. The event bus is held as a plain pointer and must live until the destructor has removed
 * the handlers.
 */
#include "analytics_hub/crash/GameStateMetadataCollector.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "analytics/telemetry/KXBreadcrumbs.h"
#include "backend/config/VersionInformation.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/gamestates/LaunchInitializerEventArgs.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/Locale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/run/RunActionRecording.h"
#include "bootstrap/ports/run/RunServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "game/birds/RunConfig.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/SlingshotEvents.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/run/IRoom.h"
#include "game/run/RunConfig.h"
#include "game/run/RunEvents.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeZoneInfo.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/PopupEvents.h"

namespace Brask::Tezra::Analytics {

namespace {

using GameState = ::Code::System::GameState;
using Json = nlohmann::ordered_json;

// Turns "RedPig(Clone)(Clone)" into "RedPig". After an erase the search goes on at the same
// position, because the rest of the text has moved up to it.
std::string WithoutClone(std::string name) {
    static constexpr std::string_view Clone = "(Clone)";
    for (size_t at = name.find(Clone); at != std::string::npos; at = name.find(Clone, at)) name.erase(at, Clone.size());
    return name;
}

const char* Flag(bool value) { return value ? "True" : "False"; }

// snprintf never writes past the buffer and cuts off what does not fit. 12.34 gives "12.3".
std::string OneDecimal(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

// The value -1 means that no game state is active; OnGameStateEnded sets it. It is written as a
// number before the enum's own ToString is asked.
std::string StateName(GameState state) {
    if (static_cast<int32_t>(state) == -1) return "-1";
    return ::Code::System::ToString(state);
}

// Gives null while there is no provider or it is not initialised yet, so each caller needs a
// fallback of its own.
std::shared_ptr<Configuration::TweakDataConfiguration> Tweak() {
    auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
    return provider && provider->IsInitialized() ? provider->TweakData() : nullptr;
}

// An empty text gives no parts, and a separator at the end adds none: "a;b;" gives "a" and "b". An
// empty part in the middle is kept.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

}  // namespace

// The event type is needed to remove a handler but differs from one subscription to the next.
// Wrapping the removal in a function lets all of them share one list.
struct GameStateMetadataCollector::Subscription {
    std::function<void()> remove;
};

GameStateMetadataCollector::GameStateMetadataCollector() = default;

// The registered handlers capture this, so they have to leave the bus before the object is gone.
GameStateMetadataCollector::~GameStateMetadataCollector() { Unsubscribe(); }

void GameStateMetadataCollector::Unsubscribe() {
    // The list is taken out of the member before any remover runs, so a repeated call finds it
    // empty and removes nothing twice.
    auto subscriptions = std::move(m_subscriptions);
    m_subscriptions.clear();
    for (auto& subscription : subscriptions) subscription.remove();
}

// Ties an event type to a member function at compile time and notes how to undo it. The remover
// holds copies of the bus pointer and the key, so it does not depend on the collector's fields.
template <class T, void (GameStateMetadataCollector::*Handler)(const T&)>
void GameStateMetadataCollector::Subscribe() {
    auto* events = m_events;
    const auto key =
        events->RegisterHandler<T>(std::function<void(const T&)>([this](const T& e) { (this->*Handler)(e); }));
    m_subscriptions.push_back({[events, key] { events->RemoveHandler<T>(key); }});
}

void GameStateMetadataCollector::Init(GameStates::IEventManager& eventManager) {
    // A second call changes nothing. Without this check every handler would run twice per event
    // and the session would be counted twice.
    if (m_events) return;
    m_events = &eventManager;
    Subscribe<UI::PopupAnimationStartedEventArgs, &GameStateMetadataCollector::OnPopupAnimationStarted>();
    Subscribe<::GameStateChangeEventArgs, &GameStateMetadataCollector::OnGameStateChange>();
    Subscribe<GameStates::GameStateBeganEventArgs, &GameStateMetadataCollector::OnGameStateBeganEvent>();
    Subscribe<GameStates::GameStateEndedEventArgs, &GameStateMetadataCollector::OnGameStateEndedEvent>();
    Subscribe<GameStates::LaunchInitializerBeginEventArgs, &GameStateMetadataCollector::OnLaunchInitializerBegin>();
    Subscribe<GameStates::LaunchInitializerEndEventArgs, &GameStateMetadataCollector::OnLaunchInitializerEnd>();
    Subscribe<Run::RunStartedEventArgs, &GameStateMetadataCollector::OnRunLoaded>();
    Subscribe<GameStates::RunSetupCompleteEventArgs, &GameStateMetadataCollector::OnRunSetupCompleted>();
    Subscribe<GameStates::RunFinishedEventArgs, &GameStateMetadataCollector::OnRunFinished>();
    Subscribe<Run::FireSlingshotEventArgs, &GameStateMetadataCollector::OnFireSlingshot>();
    Subscribe<GameStates::GameRoomEventArgs, &GameStateMetadataCollector::OnRoomActivated>();
    Subscribe<Run::ShootableAbilityTriggeredEventArgs, &GameStateMetadataCollector::OnAbilityTriggered>();
    // Counts this session at once: with 4 stored, this one is number 5, and 5 is stored for the
    // next start. A device without the entry begins at 1.
    const int32_t sessions = Engine::PlayerPrefs::GetInt(NumSessionsKey, 0);
    m_numSessionsStarted = sessions + 1;
    Engine::PlayerPrefs::SetInt(NumSessionsKey, m_numSessionsStarted);
}

// A known key gets the new data and keeps its place, and a new key goes to the end. The report
// lists the blobs in this order.
void GameStateMetadataCollector::AddBigDataBlob(const std::string& key, const std::string& data) {
    for (auto& [stored, value] : m_dataBlobs) {
        if (stored == key) {
            value = data;
            return;
        }
    }
    m_dataBlobs.emplace_back(key, data);
}

void GameStateMetadataCollector::NextFrame(std::function<void()> action) { m_nextFrame.push_back(std::move(action)); }

void GameStateMetadataCollector::OnFrame() {
    // The queue is emptied before the actions run. An action that calls NextFrame thus adds to the
    // fresh queue, waits for the following frame and does not disturb this loop.
    auto due = std::move(m_nextFrame);
    m_nextFrame.clear();
    for (auto& action : due) action();
}

void GameStateMetadataCollector::OnApplicationPause(bool paused) {
    m_applicationState.IsPaused = paused;
    KXBreadcrumbs::Log("[OnApplicationPause, " + OneDecimal(Engine::Time::RealtimeSinceStartupAsDouble()) + ", " +
                       OneDecimal(Engine::Time::UnscaledTimeAsDouble()) + "] pause =  " + Flag(paused));
}

void GameStateMetadataCollector::OnApplicationFocus(bool focused) {
    m_applicationState.HasFocus = focused;
    KXBreadcrumbs::Log("[OnApplicationPause, " + OneDecimal(Engine::Time::RealtimeSinceStartupAsDouble()) + ", " +
                       OneDecimal(Engine::Time::UnscaledTimeAsDouble()) + "] focus =  " + Flag(focused));
}

void GameStateMetadataCollector::OnPopupAnimationStarted(const UI::PopupAnimationStartedEventArgs& e) {
    // A sender that is null or has no game object is passed on with an empty name, so the stack
    // still records that something opened or closed.
    const auto* object = e.Sender ? e.Sender->GameObject() : nullptr;
    OnPopup(object ? object->Name() : std::string(), e.AnimatingIn);
}

// Expects popups to close in the reverse order of opening. If Shop and then Offer open and Shop
// closes first, the stack stays as it is and the error flag is set. The flag then holds until a
// game state begins or ends, so the report can tell that the stack may not match the screen.
void GameStateMetadataCollector::OnPopup(const std::string& senderName, bool animatingIn) {
    const std::string name = WithoutClone(senderName);
    if (animatingIn) {
        m_popupStack.push_back(name);
    } else if (!m_popupStack.empty() && m_popupStack.back() == name) {
        m_popupStack.pop_back();
    } else {
        m_popupStackError = true;
    }
}

void GameStateMetadataCollector::OnGameStateChange(const ::GameStateChangeEventArgs&) {}

void GameStateMetadataCollector::OnGameStateBeganEvent(const GameStates::GameStateBeganEventArgs& e) {
    OnGameStateBegan(e.GameState);
}

void GameStateMetadataCollector::OnGameStateBegan(GameState state) {
    m_popupStackError = false;
    m_currentGameState = state;
    // Each game state starts with an empty stack, so a popup left over from the state before
    // cannot cause an error later.
    m_popupStack.clear();
    m_eventQueue.push_back(StateName(state));
    // The player text is built only on entering these two states. In between, a report shows
    // connections as they were at that time.
    if (state == GameState::StartScreen || state == GameState::Menu) RebuildPlayerSessionInfo();
}

void GameStateMetadataCollector::OnGameStateEndedEvent(const GameStates::GameStateEndedEventArgs&) {
    OnGameStateEnded();
}

void GameStateMetadataCollector::OnGameStateEnded() {
    m_currentGameState = static_cast<GameState>(-1);
    m_popupStackError = false;
}

void GameStateMetadataCollector::OnLaunchInitializerBegin(const GameStates::LaunchInitializerBeginEventArgs&) {
    // Without the service, revision and branch keep the values they had.
    if (auto version = ::ServiceLocator<Commons::Vantor::VersionInformation>::Service()) {
        m_revisionNumber = version->Commit();
        m_branch = version->Branch();
    }
}

void GameStateMetadataCollector::OnLaunchInitializerEnd(const GameStates::LaunchInitializerEndEventArgs&) {
    const auto tweak = Tweak();
    // If the tweak data is not ready, the name comes from a default-constructed configuration, so
    // the group is set in either case once the launch has ended.
    m_abGroupName = tweak ? tweak->ConfigName : Configuration::TweakDataConfiguration().ConfigName;
    if (auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service())
        m_localeGameCurrent = locale->CurrentLocale();
    std::string preferred;
    for (const auto& language : Frameworks::Localization::Locale::GetPreferredLanguages()) {
        // The separator goes before each language but the first, so two entries read like "en,
        // de".
        if (!preferred.empty()) preferred += ", ";
        preferred += language;
    }
    m_localeGamePreferred = preferred;
}

void GameStateMetadataCollector::RebuildPlayerSessionInfo() {
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    // Without a player the text from the last successful build stays in the report.
    if (!player) return;
    const auto tweak = Tweak();
    // The ids are put in unless tweak data is present and turns them off. The connection flags
    // follow in both cases.
    const bool withIds = tweak ? tweak->SessionInfoInCrashReportEnabled : true;
    std::string info;
    if (withIds) info += "PlayerId: " + player->PlayerId() + ", CustomerId: " + player->CustomerId() + ", ";
    info += std::string("Network Facebook: ") + Flag(player->IsConnectedToFacebook()) + ", ";
    info += std::string("Network GameCenter: ") + Flag(player->IsSessionConnectedToGameCenter()) + ", ";
    info += std::string("Network Google Play: ") + Flag(player->IsSessionConnectedToGooglePlay()) + ", ";
    info += std::string("Network Sign In With Apple: ") + Flag(player->IsSessionConnectedToApple());
    m_playerSessionInfo = info;
}

void GameStateMetadataCollector::OnRunLoaded(const Run::RunStartedEventArgs& e) {
    // The queued action gets its own copy of RunInfo, because the event is passed by reference and
    // may be gone by the next frame.
    auto run = e.RunInfo;
    NextFrame([this, run] {
        // Runs a frame after the event, so until then the fields still describe the run before.
        // Every field below is set even when run or level is null, so that no value of an earlier
        // run is mixed with this one.
        CollectRunRecording();
        m_inRun = true;
        m_hasLastRunInfo = true;
        const auto* level = run ? run->LevelDefinition.get() : nullptr;
        m_runType = level ? level->m_runType : Run::RunType::Normal;
        m_totalLevelNumber = run ? run->TotalLevelNumber : 0;
        m_numRooms = level ? level->NumRooms() : 0;
        m_slingshotFireList = std::vector<std::string>();
        // "-" marks a run with no pig list of its own, here and for the single rooms below.
        m_runPigList = level && !level->m_pigList.empty() ? level->m_pigList : std::string("-");
        m_spawnedPigs = std::vector<std::string>();
        m_roomInfo.emplace();
        if (level) {
            // The keys count from 1, so the definition at index 0 is reported as "room_1".
            for (size_t i = 0; i < level->m_roomDefinitions->size(); ++i) {
                const auto& room = (*level->m_roomDefinitions)[i];
                m_roomInfo->push_back({"room_" + std::to_string(i + 1),
                                       {room.m_terrain, room.m_pigList.empty() ? std::string("-") : room.m_pigList}});
            }
        }
        // Only the first seed is reported. The reset keeps the seed of an earlier run from
        // appearing under a run that has none.
        if (run && !run->RandomizationSeeds.empty()) m_seed = run->RandomizationSeeds.front();
        else m_seed.reset();
        m_levelId = level ? level->ID : std::string();
        // The entry joins "Run", the run type and the level number with semicolons, and stands
        // among the state names in order of arrival.
        m_eventQueue.push_back("Run;" + ::Brask::Tezra::Run::ToString(m_runType) + ";" +
                               std::to_string(m_totalLevelNumber));
    });
}

void GameStateMetadataCollector::OnRunSetupCompleted(const GameStates::RunSetupCompleteEventArgs& e) {
    // An event without a config leaves the hash found last in place.
    if (e.RunConfig) m_configHash = Gameplay::RunConfigHashing::GetConfigHash(*e.RunConfig);
}

void GameStateMetadataCollector::OnRunFinished(const GameStates::RunFinishedEventArgs&) {
    // The run's details are kept, and m_hasLastRunInfo stays true, so a crash after the run still
    // reports them as "last_run".
    m_inRun = false;
    CollectRunRecordingNextFrame();
}

void GameStateMetadataCollector::OnFireSlingshot(const Run::FireSlingshotEventArgs& e) {
    const auto* shot = e.Shootable ? e.Shootable->GameObject() : nullptr;
    // The list does not exist until the first run has loaded. A shot that cannot be named is left
    // out, but the recording below is still refreshed.
    if (m_slingshotFireList && shot) m_slingshotFireList->push_back(WithoutClone(shot->Name()));
    CollectRunRecordingNextFrame();
}

void GameStateMetadataCollector::OnRoomActivated(const GameStates::GameRoomEventArgs& e) {
    if (e.EventType != GameStates::GameRoomEventType::RoomActivated) return;
    if (m_inRun && m_spawnedPigs && e.Room) {
        for (const auto* pig : e.Room->Pigs()) {
            const auto* object = pig ? pig->GameObject() : nullptr;
            if (!object) continue;
            // Each name is listed once, so three pigs with the same object name give one entry.
            // The names are kept as they are, with any "(Clone)" in them.
            if (std::find(m_spawnedPigs->begin(), m_spawnedPigs->end(), object->Name()) == m_spawnedPigs->end())
                m_spawnedPigs->push_back(object->Name());
        }
    }
    CollectRunRecordingNextFrame();
}

void GameStateMetadataCollector::OnAbilityTriggered(const Run::ShootableAbilityTriggeredEventArgs&) {
    CollectRunRecordingNextFrame();
}

// Several events in one frame queue several reads, each replacing the result of the one before.
// The last read decides what is reported.
void GameStateMetadataCollector::CollectRunRecordingNextFrame() {
    NextFrame([this] { CollectRunRecording(); });
}

void GameStateMetadataCollector::CollectRunRecording() {
    auto recorder = ::ServiceLocator<CrashUtil::IRunActionRecorder>::Service();
    // Without a recorder the text becomes empty, which also drops the recording of an earlier run.
    m_runRecording = recorder ? recorder->GetRecordingData() : std::string();
}

// Builds the report from the stored fields and a few values asked for on the spot, such as time
// zone, culture and breadcrumbs. The ordered JSON type keeps keys in the order of insertion, so
// moving a statement moves its part of the report.
std::string GameStateMetadataCollector::ToString() const {
    Json document = Json::object();
    document["game_state"] = StateName(m_currentGameState);
    document["event_queue"] = m_eventQueue;
    // The JSON library reads a braced list of pairs that each begin with a string as an object, so
    // this gives the keys "data" and "has_error" and not nested arrays.
    document["popup_stack"] = {{"data", m_popupStack}, {"has_error", m_popupStackError}};

    Json run = Json::object();
    run["is_in_run"] = m_inRun;
    // A current run wins over a finished one: "last_run" appears only between runs, and "no_data"
    // until the first run has loaded.
    const char* dataState = m_inRun ? "in_run" : m_hasLastRunInfo ? "last_run" : "no_data";
    run["data_state"] = dataState;
    if (m_inRun || m_hasLastRunInfo) {
        Json rooms = Json::object();
        rooms["num_rooms"] = m_numRooms;
        if (m_roomInfo) {
            Json map = Json::object();
            for (const auto& [key, room] : *m_roomInfo) map[key] = {{"terrain", room.first}, {"pig_list", room.second}};
            rooms["rooms"] = map;
        }
        run["room_info"] = rooms;
        run["total_level_number"] = m_totalLevelNumber;
        run["run_type"] = ::Brask::Tezra::Run::ToString(m_runType);
        run["shootable_list"] = m_slingshotFireList.value_or(std::vector<std::string>());
        run["run_recording"] = m_runRecording;
        // Null means that no run has set the list, as distinct from the "-" of a run without pigs.
        run["run_pig_list"] = m_runPigList ? Json(*m_runPigList) : Json(nullptr);
        run["spawned_pigs"] = m_spawnedPigs.value_or(std::vector<std::string>());
        run["guid"] = m_levelId;
        // The seeds are written as decimal text, not as JSON numbers. With no seed all of these
        // keys are missing.
        if (m_seed) {
            run["seed"] = std::to_string(m_seed->SourceSeed());
            run["seed_combined"] = std::to_string(m_seed->LossyCombinedSeed());
            run["seed_deck"] = std::to_string(m_seed->DeckSeed());
            run["seed_pigslot"] = std::to_string(m_seed->PigSlotsSeed());
            run["seed_pigs"] = std::to_string(m_seed->PigsSeed());
            run["seed_tnt"] = std::to_string(m_seed->TNTSeed());
            run["seed_towerlist"] = std::to_string(m_seed->TowerListSeed());
            run["seed_towerslot"] = std::to_string(m_seed->TowerSlotSeed());
        }
        run["config"] = m_configHash ? Json(*m_configHash) : Json(nullptr);
    }
    document["run_info"] = run;
    document["application_state"] = {{"pause", m_applicationState.IsPaused},
                                     {"focus", m_applicationState.HasFocus},
                                     {"quitting", m_applicationState.IsQuitting}};

    const auto& zone = Runtime::TimeZoneInfo::Local();
    // The offset is taken for the present moment, since a zone with daylight saving time has no
    // single one.
    const auto offset = zone.GetUtcOffset(Runtime::DateTime::Now());
    document["locale_info"] = {{"game_current", m_localeGameCurrent},
                               {"game_preferred", m_localeGamePreferred},
                               {"system_timezone", zone.Id() + " (" + offset.ToString() + ")"},
                               {"culture_info",
                                {{"installed", Runtime::CultureInfo::CurrentUICulture().Name()},
                                 {"ui", Runtime::CultureInfo::CurrentUICulture().Name()},
                                 {"currente", Runtime::CultureInfo::CurrentCulture().Name()}}}};

    Json user = Json::object();
    // Group and session text are left out while unset, so a missing key means that the launch or
    // the player had not got that far.
    if (m_abGroupName) user["ab_group"] = *m_abGroupName;
    if (m_playerSessionInfo) user["session_info"] = *m_playerSessionInfo;
    user["num_sessions"] = m_numSessionsStarted;
    document["user_info"] = user;
    document["build_info"] = {{"branch", m_branch}, {"svn_revision", m_revisionNumber}, {"debug_build", "false"}};
    document["crash_filter_config_id"] = m_crashFilteringConfigId;

    if (!m_dataBlobs.empty()) {
        // The setting names the blobs to leave out, separated by semicolons. With blobs a, b and c
        // and the setting "a;c", the report holds b and a num_ignored of "2".
        const auto ignored = Split(Engine::PlayerPrefs::GetString(IgnoreBlobsKey, ""), ';');
        Json blobs = Json::object();
        int32_t left = 0;
        for (const auto& [key, value] : m_dataBlobs) {
            if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) {
                ++left;
                continue;
            }
            blobs[key] = value;
        }
        // The number of omitted blobs is reported so that a reader can tell an ignored blob from
        // one that was never added.
        if (left > 0) blobs["num_ignored"] = std::to_string(left);
        document["data_blobs"] = blobs;
    }
    try {
        // The text is fetched before the key is created, so a failure leaves the rest of the
        // document as it was, without a breadcrumbs entry.
        const std::string breadcrumbs = KXBreadcrumbs::GetCombinedLogString();
        if (!breadcrumbs.empty()) document["breadcrumbs"] = breadcrumbs;
    } catch (const std::exception&) {
        // The breadcrumbs are a help, not a part the report may fail over.
    }
    // Names and blobs may hold bytes that are not valid UTF-8. The default error handler would
    // throw on them and lose the report; this one writes a replacement character instead.
    return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Brask::Tezra::Analytics
