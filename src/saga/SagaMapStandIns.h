#pragma once
// The saga's levels by total level number over the level catalogue, as the run state and the saga
// controller's stand-in look them up, and the plain widget-toolkit button the stand-in start screen
// shows (pressed through the engine's input like any other).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI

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

// A plain button of the widget toolkit under `parent`: a 160 x 80 widget with its collider, on
// the GUI layer, clicking through `layer`.
UI::GUI::Button* CreateStandInButton(Engine::Transform* parent, const std::string& name, Engine::Vector3 position,
                                     std::shared_ptr<UI::UIInteractionLayer> layer,
                                     std::function<std::shared_ptr<UI::UIOperation>()> onClick);

}  // namespace Brask::Tezra::Saga
