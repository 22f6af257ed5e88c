#include "saga/SagaMapStandIns.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/ui/Collider.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/widgets/Widget.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/root/Game.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga {

namespace {

// Loads the level from the catalogue when the run asks for it.
class CatalogueLevelProxy final : public LevelProxy {
public:
    CatalogueLevelProxy(std::shared_ptr<ILevelCatalogue> catalogue, int32_t totalLevelNumber)
        : m_catalogue(std::move(catalogue)), m_totalLevelNumber(totalLevelNumber) {}

    std::shared_ptr<LevelDefinition> LoadDefinition() override {
        if (!m_definition) m_definition = m_catalogue->LoadDefinition(m_totalLevelNumber);
        return m_definition;
    }
    std::string LevelIdentifier() const override {
        auto definition = const_cast<CatalogueLevelProxy*>(this)->LoadDefinition();
        return definition ? definition->ID : std::string();
    }

private:
    std::shared_ptr<ILevelCatalogue> m_catalogue;
    int32_t m_totalLevelNumber;
    std::shared_ptr<LevelDefinition> m_definition;
};

}  // namespace

SagaLevelIndex::SagaLevelIndex(std::shared_ptr<Player::ILevelResourcesProvider> levels,
                               std::shared_ptr<ILevelCatalogue> catalogue)
    : m_levels(std::move(levels)), m_catalogue(std::move(catalogue)) {}

int32_t SagaLevelIndex::Count() const {
    auto resources = m_levels ? m_levels->LevelResources() : nullptr;
    if (!resources) return 0;
    int32_t count = 0;
    for (const auto& chapter : resources->m_chapters) {
        if (chapter) count += static_cast<int32_t>(chapter->LevelDefinitions.size());
    }
    return count;
}

std::optional<SagaLevel> SagaLevelIndex::Find(int32_t totalLevelNumber) const {
    auto resources = m_levels ? m_levels->LevelResources() : nullptr;
    if (!resources || !m_catalogue || totalLevelNumber < 1) return std::nullopt;
    int32_t first = 1;
    for (size_t index = 0; index < resources->m_chapters.size(); ++index) {
        const auto& chapter = resources->m_chapters[index];
        if (!chapter) continue;
        const auto count = static_cast<int32_t>(chapter->LevelDefinitions.size());
        if (totalLevelNumber < first + count) {
            SagaLevel level;
            level.Chapter = chapter;
            level.Data.LevelProxy = std::make_shared<CatalogueLevelProxy>(m_catalogue, totalLevelNumber);
            level.Data.TotalLevelNumber = totalLevelNumber;
            level.Data.LevelNumberInChapter = totalLevelNumber - first + 1;
            level.Data.ChapterNumber =
                chapter->ChapterNumber > 0 ? chapter->ChapterNumber : static_cast<int32_t>(index);
            if (!level.Data.LevelProxy->LoadDefinition()) return std::nullopt;
            return level;
        }
        first += count;
    }
    return std::nullopt;
}

std::string LevelPodName(int32_t totalLevelNumber) { return "LevelPod" + std::to_string(totalLevelNumber); }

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
    object->AddComponent<Engine::BoxCollider>()->SetSize(
        {static_cast<float>(kWidth), static_cast<float>(kHeight), 0.0f});
    auto* button = object->AddComponent<UI::GUI::Button>();
    button->SetClickDelegate(std::move(layer), std::move(onClick));
    return button;
}

StandInWorldMapLauncher::StandInWorldMapLauncher(std::shared_ptr<GameStates::IEventManager> events)
    : m_events(std::move(events)) {}

void StandInWorldMapLauncher::Launch(std::shared_ptr<UI::AsyncOperation> operation) {
    if (operation) operation->MarkAsFinished();
    auto info = std::make_shared<GameStates::MenuStateInfo>(GameStates::ChapterScreenEntryAction::MovePlayerToNextPoint,
                                                            false, 0, false, false);
    m_events->Send(GameStateChangeEventArgs(Code::System::GameState::Menu, std::move(info)));
}

StandInWorldMap::StandInWorldMap(std::shared_ptr<SagaLevelIndex> levels, std::shared_ptr<UI::UIInteractionLayer> layer,
                                 StartLevel startLevel)
    : m_levels(std::move(levels)), m_layer(std::move(layer)), m_startLevel(std::move(startLevel)) {
    if (!m_levels) throw Runtime::ArgumentNullException("levels");
}

StandInWorldMap::~StandInWorldMap() = default;

void StandInWorldMap::Build(Engine::Transform* parent) {
    Destroy();
    Engine::GameObject* map = Engine::GameObject::Create("StandInWorldMap");
    map->SetLayer(Engine::LayerMask::kGuiLayer);
    map->Transform()->SetParent(parent, false);
    m_map = map;
    // A column of pods up the screen's middle, level 1 at the bottom; levels beyond what fits
    // share the top row (only the first few are ever shipped).
    const int32_t count = m_levels->Count();
    for (int32_t level = 1; level <= count; ++level) {
        const float y = -240.0f + 100.0f * static_cast<float>(std::min(level - 1, 4));
        const float x = level <= 5 ? 0.0f : 180.0f * static_cast<float>(level - 5);
        CreateStandInButton(map->Transform(), LevelPodName(level), {x, y, 0.0f}, m_layer, [this, level] {
            OpenPreLevelPopup(level);
            return std::static_pointer_cast<UI::UIOperation>(std::make_shared<UI::FinishedOperation>());
        });
    }
}

void StandInWorldMap::OpenPreLevelPopup(int32_t totalLevelNumber) {
    if (m_popup.Get() != nullptr) Engine::Object::Destroy(m_popup.Get());
    Engine::GameObject* map = m_map.Get();
    if (map == nullptr) return;
    Engine::GameObject* popup = Engine::GameObject::Create("StandInPreLevelPopup");
    popup->SetLayer(Engine::LayerMask::kGuiLayer);
    popup->Transform()->SetParent(map->Transform()->Parent(), false);
    // Beside the pods.
    popup->Transform()->SetLocalPosition({300.0f, 0.0f, 0.0f});
    m_popup = popup;
    CreateStandInButton(popup->Transform(), kPreLevelPopupPlayButtonName, {0.0f, 0.0f, 0.0f}, m_layer,
                        [this, totalLevelNumber] {
                            // The press starts the level; the popup stays until the run's state
                            // replaces the map.
                            auto level = m_levels->Find(totalLevelNumber);
                            if (!level)
                                throw Runtime::InvalidOperationException("The saga has no level " +
                                                                         std::to_string(totalLevelNumber) + ".");
                            m_startLevel(*level);
                            return std::static_pointer_cast<UI::UIOperation>(std::make_shared<UI::FinishedOperation>());
                        });
}

bool StandInWorldMap::IsPreLevelPopupOpen() const { return m_popup.Get() != nullptr; }

void StandInWorldMap::Destroy() {
    if (m_popup.Get() != nullptr) Engine::Object::Destroy(m_popup.Get());
    if (m_map.Get() != nullptr) Engine::Object::Destroy(m_map.Get());
    m_popup = nullptr;
    m_map = nullptr;
}

}  // namespace Brask::Tezra::Saga
