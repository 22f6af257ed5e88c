#pragma once
// The least of the saga map that a player needs to start a level, until the saga map subsystem
// brings its world map, level pods and launcher: the saga's levels by total level number over the
// level catalogue; a world map launcher that changes to the map state at once; and a map of one
// plain pod button per level, whose press hands the level to its owner (which opens the screen
// before the level). The buttons are widget-toolkit buttons on the map's interaction layer,
// pressed through the engine's input like any other.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "bootstrap/ports/saga/LevelResources.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/orchestration/runs/GameLevelRunManager.h"
#include "game/ports/saga/LevelCatalogue.h"

namespace Engine {
class Transform;
class GameObject;
}  // namespace Engine

namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
class AsyncOperation;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Saga {

class LevelCatalogue;

// A saga level as the map hands it to the run: its data and its chapter.
struct SagaLevel {
    GameStates::SagaLevelData Data;
    std::shared_ptr<ChapterDefinition> Chapter;
};

// The saga's levels by total level number, as the map and the run state look them up.
class SagaLevelIndex {
public:
    virtual ~SagaLevelIndex() = default;
    // None for a number the saga does not hold.
    virtual std::optional<SagaLevel> Find(int32_t totalLevelNumber) const = 0;
    virtual int32_t Count() const = 0;
};

// The index over the level catalogue's numbering; empty without a catalogue.
class CatalogueSagaLevelIndex final : public SagaLevelIndex {
public:
    explicit CatalogueSagaLevelIndex(std::shared_ptr<LevelCatalogue> catalogue);
    std::optional<SagaLevel> Find(int32_t totalLevelNumber) const override;
    int32_t Count() const override;

private:
    std::shared_ptr<LevelCatalogue> m_catalogue;
};

// The object name a level's pod carries.
std::string LevelPodName(int32_t totalLevelNumber);

// Where the map puts a level's pod, from the screen's centre: columns of five pods, level 1 at the
// bottom of the middle column, later columns alternately right and left of it, all on screen for
// the first 45 levels; later levels share the last pod's place.
Engine::Vector3 StandInPodPosition(int32_t totalLevelNumber);

// A plain button of the widget toolkit under `parent`: a 160 x 80 widget with its collider, on
// the GUI layer, clicking through `layer`.
UI::GUI::Button* CreateStandInButton(Engine::Transform* parent, const std::string& name, Engine::Vector3 position,
                                     std::shared_ptr<UI::UIInteractionLayer> layer,
                                     std::function<std::shared_ptr<UI::UIOperation>()> onClick);

// The way into the map from the start screen.
class IWorldMapLauncher {
public:
    virtual ~IWorldMapLauncher() = default;
    // Finishes `operation` when its part is done.
    virtual void Launch(std::shared_ptr<UI::AsyncOperation> operation) = 0;
};

// Changes to the map state at once (entry action MovePlayerToNextPoint); the saga map
// subsystem's launcher (loading screen, the hidden map's popup) replaces it.
class StandInWorldMapLauncher final : public IWorldMapLauncher {
public:
    using Interfaces = std::tuple<IWorldMapLauncher>;
    using Dependencies = std::tuple<std::shared_ptr<GameStates::IEventManager>>;

    explicit StandInWorldMapLauncher(std::shared_ptr<GameStates::IEventManager> events);
    void Launch(std::shared_ptr<UI::AsyncOperation> operation) override;

private:
    std::shared_ptr<GameStates::IEventManager> m_events;
};

// The map: Build makes one pod per level of the index under `parent`; pressing pod N runs
// `levelTapped` with level N, and the operation it answers tracks the press on the map's layer.
// The saga map subsystem's world map replaces it.
class StandInWorldMap {
public:
    using LevelTapped = std::function<std::shared_ptr<UI::UIOperation>(const SagaLevel&)>;

    StandInWorldMap(std::shared_ptr<SagaLevelIndex> levels, std::shared_ptr<UI::UIInteractionLayer> layer,
                    LevelTapped levelTapped);
    ~StandInWorldMap();

    void Build(Engine::Transform* parent);
    void Destroy();

private:
    std::shared_ptr<SagaLevelIndex> m_levels;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    LevelTapped m_levelTapped;
    Engine::Ref<Engine::GameObject> m_map;
};

}  // namespace Brask::Tezra::Saga
