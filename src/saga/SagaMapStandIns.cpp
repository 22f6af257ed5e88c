/*
 * Gives a player just enough map to start a level. CatalogueSagaLevelIndex turns the level
 * catalogue into numbered levels. StandInWorldMap reads that index to place one button per level,
 * then asks it again on a press and hands the level found to the owner's callback.
 * StandInWorldMapLauncher is the separate way in: it only sends the state change and does not
 * build the map itself.
 */
#include "saga/SagaMapStandIns.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/ui/Collider.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/widgets/Widget.h"
#include "game/level/LevelDefinitions.h"
#include "saga/levels/LevelCatalogue.h"
#include "game/orchestration/root/Game.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga {

CatalogueSagaLevelIndex::CatalogueSagaLevelIndex(std::shared_ptr<LevelCatalogue> catalogue)
    : m_catalogue(std::move(catalogue)) {}

// Without a catalogue the count is 0, so a map built over this index has no pods.
int32_t CatalogueSagaLevelIndex::Count() const { return m_catalogue ? m_catalogue->TotalLevelCount() : 0; }

// A missing catalogue, an unknown number and a level without a LevelProxy all give the same empty
// answer. The chapter needs a second lookup, made only once the level is known to exist.
std::optional<SagaLevel> CatalogueSagaLevelIndex::Find(int32_t totalLevelNumber) const {
    const LevelData* data = m_catalogue ? m_catalogue->GetLevelDataForTotalLevelNumber(totalLevelNumber) : nullptr;
    if (data == nullptr || !data->LevelProxy) return std::nullopt;
    SagaLevel level;
    level.Data.LevelProxy = data->LevelProxy;
    level.Data.TotalLevelNumber = data->TotalLevelNumber;
    level.Data.LevelNumberInChapter = data->LevelNumberInChapter;
    level.Data.ChapterNumber = data->ChapterNumber;
    level.Chapter = m_catalogue->GetChapter(totalLevelNumber);
    return level;
}

std::string LevelPodName(int32_t totalLevelNumber) { return "LevelPod" + std::to_string(totalLevelNumber); }

// Level 1 gives (0, -240), level 6 starts column 1 at (180, -240) and level 11 starts column 2 at
// (-180, -240). Level 45 lands at (-720, 160), and so does level 46, because column and row are
// both clamped. Numbers below 1 count as level 1.
Engine::Vector3 StandInPodPosition(int32_t totalLevelNumber) {
    constexpr int32_t kRows = 5;
    constexpr int32_t kColumns = 9;
    const int32_t index = std::max(totalLevelNumber, 1) - 1;
    const int32_t column = std::min(index / kRows, kColumns - 1);
    const int32_t row = index / kRows < kColumns ? index % kRows : kRows - 1;
    // Column 0 in the middle, then alternately right and left of it.
    const int32_t side = column == 0 ? 0 : (column % 2 == 1 ? 1 : -1) * ((column + 1) / 2);
    return {180.0f * static_cast<float>(side), -240.0f + 100.0f * static_cast<float>(row), 0.0f};
}

UI::GUI::Button* CreateStandInButton(Engine::Transform* parent, const std::string& name, Engine::Vector3 position,
                                     std::shared_ptr<UI::UIInteractionLayer> layer,
                                     std::function<std::shared_ptr<UI::UIOperation>()> onClick) {
    constexpr int32_t kWidth = 160;
    constexpr int32_t kHeight = 80;
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->SetLayer(Engine::LayerMask::kGuiLayer);
    object->Transform()->SetParent(parent, false);
    object->Transform()->SetLocalPosition(position);
    object->AddComponent<Engine::Widgets::Widget>()->SetDimensions(kWidth, kHeight);
    // The collider takes the widget's size, so the area that can be pressed matches the button. At
    // 160 x 80, pods spaced 180 x 100 apart keep gaps of 20.
    object->AddComponent<Engine::BoxCollider>()->SetSize(
        {static_cast<float>(kWidth), static_cast<float>(kHeight), 0.0f});
    auto* button = object->AddComponent<UI::GUI::Button>();
    button->SetClickDelegate(std::move(layer), std::move(onClick));
    return button;
}

StandInWorldMapLauncher::StandInWorldMapLauncher(std::shared_ptr<GameStates::IEventManager> events)
    : m_events(std::move(events)) {}

void StandInWorldMapLauncher::Launch(std::shared_ptr<UI::AsyncOperation> operation) {
    // Finished before the event is sent, so the end of the operation does not mean that the map is
    // up. A null operation is allowed.
    if (operation) operation->MarkAsFinished();
    auto info = std::make_shared<GameStates::MenuStateInfo>(GameStates::ChapterScreenEntryAction::MovePlayerToNextPoint,
                                                            false, 0, false, false);
    m_events->Send(GameStateChangeEventArgs(Code::System::GameState::Menu, std::move(info)));
}

StandInWorldMap::StandInWorldMap(std::shared_ptr<SagaLevelIndex> levels, std::shared_ptr<UI::UIInteractionLayer> layer,
                                 LevelTapped levelTapped)
    : m_levels(std::move(levels)), m_layer(std::move(layer)), m_levelTapped(std::move(levelTapped)) {
    // Tests the member because the parameter has already been moved from. The layer and the
    // callback are not checked here.
    if (!m_levels) throw Runtime::ArgumentNullException("levels");
}

StandInWorldMap::~StandInWorldMap() = default;

void StandInWorldMap::Build(Engine::Transform* parent) {
    // Removes an earlier map first, so building twice does not leave two sets of pods.
    Destroy();
    Engine::GameObject* map = Engine::GameObject::Create("StandInWorldMap");
    map->SetLayer(Engine::LayerMask::kGuiLayer);
    map->Transform()->SetParent(parent, false);
    m_map = map;
    const int32_t count = m_levels->Count();
    for (int32_t level = 1; level <= count; ++level) {
        CreateStandInButton(map->Transform(), LevelPodName(level), StandInPodPosition(level), m_layer, [this, level] {
            // The level is looked up at the press, not when the pod is made, so a number the index
            // has since lost throws here.
            auto found = m_levels->Find(level);
            if (!found)
                throw Runtime::InvalidOperationException("The saga has no level " + std::to_string(level) + ".");
            // Without a callback the press still answers with an operation, one already finished.
            // The cast gives both returns the same type, which the lambda's deduced return type
            // needs.
            if (!m_levelTapped)
                return std::static_pointer_cast<UI::UIOperation>(std::make_shared<UI::FinishedOperation>());
            return m_levelTapped(*found);
        });
    }
}

void StandInWorldMap::Destroy() {
    // Does nothing before the first Build or on a second call. Only the parent object is named,
    // since the pods hang beneath it.
    if (m_map.Get() != nullptr) Engine::Object::Destroy(m_map.Get());
    m_map = nullptr;
}

}  // namespace Brask::Tezra::Saga
