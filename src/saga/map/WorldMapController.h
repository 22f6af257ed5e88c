#pragma once
// The entry of the saga map. The saga controller owns one for its whole life: entering the menu
// state it has the controller build the map from its template (CreateWorldMap), and once the map is
// shown it runs PerformEntryAction. While a map exists the controller hears the level-change and
// debug chapter-change requests and rebuilds the map for them; it tells the saga map events where
// the level points are.
//
// Rebuilds run one at a time: a request that arrives during a rebuild waits, and of the requests
// waiting only the newest runs. A rebuild loads the template before it destroys the old map, so a
// failed load keeps the map there. The request handlers live exactly as long as a map.
//
// Main thread only. The controller outlives its maps; a map it built is destroyed by End or with
// its scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "saga/events/SagaMapEventServices.h"
#include "saga/map/WorldMap.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
class TextAsset;
}  // namespace Brask::Frameworks::Assets
namespace Brask::Tezra::GameStates {
class IEventManager;
class MenuStateInfo;
struct ChangeChapterDebugRequestEventArgs;
struct MoveToLevelRequestEventArgs;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Saga {

class WorldMapController final : public ISagaMapPointProvider {
public:
    static constexpr const char* WorldMapTemplatePath = "ChapterScreen/World/World";
    // Real time between a level change's rebuild and its completion callback.
    static constexpr float LevelChangeSettleSeconds = 2.0f;
    static constexpr float MovePlayerToLevelCameraSeconds = 1.0f;

    // What the controller uses, from the service locator where left empty.
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> Assets;
        // Given to every map built; its empty members are the map's own defaults.
        WorldMapServices Map;
        // Asks the engine to unload the assets nothing uses any more.
        std::function<void()> UnloadUnusedAssets;
        // Waits real seconds (the shared routine host's delay by default).
        std::function<Runtime::Task<void>(float seconds)> RealTimeDelay;
    };

    explicit WorldMapController(Services services = {});
    ~WorldMapController() override;
    WorldMapController(const WorldMapController&) = delete;
    WorldMapController& operator=(const WorldMapController&) = delete;

    // Builds a map from the template (an object template's text). `eventSteps` and `actions` may
    // be null; `actions` is held weakly, as the handler is what owns this controller.
    // InvalidOperationException when the template has no world map at its root.
    void CreateWorldMap(std::shared_ptr<UI::UIInteractionLayer> layer,
                        std::shared_ptr<const GameStates::MenuStateInfo> menuStateInfo,
                        std::shared_ptr<ISagaMapEventEntrySteps> eventSteps,
                        std::shared_ptr<ISagaMapActionsHandler> actions,
                        const ::Brask::Frameworks::Assets::TextAsset& worldMapTemplate);
    // The avatar's entry action, then the saga map events' entry steps; ends at once without a map.
    Engine::Routine PerformEntryAction(std::shared_ptr<const GameStates::MenuStateInfo> menuStateInfo);
    // Centres the camera on the level's point and walks the avatar there (no popup); a finished
    // operation without such a point.
    std::shared_ptr<UI::UIOperation> MovePlayerToLevel(int32_t totalLevelNumber);
    // Destroys the map at the end of the frame and drops the waiting rebuilds.
    void End();
    WorldMap* GetWorldMap() const { return m_worldMap.Get(); }
    // The menu state the current map was built for; null without a map.
    const std::shared_ptr<const GameStates::MenuStateInfo>& MenuState() const noexcept { return m_menuStateInfo; }
    bool IsRebuilding() const noexcept { return m_rebuilding; }

    // Loads the template, then replaces the map by a new one built for `menuStateInfo` (the
    // current one when null). Faults when the template cannot be loaded; the map is then kept.
    Runtime::Task<void> RecreateWorldMap(std::shared_ptr<const GameStates::MenuStateInfo> menuStateInfo = nullptr);

    // ISagaMapPointProvider
    bool TryGetLevelPointPosition(int32_t totalLevelNumber, Engine::Vector3& position) override;
    bool TryGetLevelPointObject(int32_t totalLevelNumber, Engine::GameObject*& levelPointObject) override;
    LevelPointInfo GetCurrentLevelPointInfo() override;

private:
    struct Rebuild {
        std::optional<int32_t> Level;
        std::function<void()> OnDone;
        std::optional<int32_t> ChapterIndex;
    };

    void OnMoveToLevelRequest(const GameStates::MoveToLevelRequestEventArgs& request);
    void OnChangeChapterRequest(const GameStates::ChangeChapterDebugRequestEventArgs& request);
    void Request(Rebuild rebuild);
    Runtime::Task<void> RunRebuilds(Rebuild first, Runtime::CancellationToken alive);
    Runtime::Task<void> RunRebuild(Rebuild rebuild, Runtime::CancellationToken alive);
    void OnMapDisposed();
    void RemoveHandlers();

    Services m_services;
    Engine::Ref<WorldMap> m_worldMap;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<const GameStates::MenuStateInfo> m_menuStateInfo;
    std::shared_ptr<ISagaMapEventEntrySteps> m_eventSteps;
    std::weak_ptr<ISagaMapActionsHandler> m_actions;
    std::optional<uint64_t> m_levelKey;
    std::optional<uint64_t> m_chapterKey;
    Runtime::Connection m_disposed;
    bool m_rebuilding = false;
    std::optional<Rebuild> m_waiting;
    // Bumped by End: a rebuild started before it builds nothing.
    uint64_t m_generation = 0;
    Runtime::CancellationTokenSource m_lifetime;
};

}  // namespace Brask::Tezra::Saga
