#include "saga/SagaMapStandIns.h"

#include <utility>

#include "engine/ui/Collider.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/widgets/Widget.h"
#include "game/level/LevelDefinitions.h"
#include "saga/levels/LevelCatalogue.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Saga {

CatalogueSagaLevelIndex::CatalogueSagaLevelIndex(std::shared_ptr<LevelCatalogue> catalogue)
    : m_catalogue(std::move(catalogue)) {}

int32_t CatalogueSagaLevelIndex::Count() const { return m_catalogue ? m_catalogue->TotalLevelCount() : 0; }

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

}  // namespace Brask::Tezra::Saga
