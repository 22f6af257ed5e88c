/*
 * Picks a scroll view's content pivot from how much its grid holds, and adds a few sizing and
 * refresh helpers for widgets. The pivot initializer listens to its grid, so Apply runs again
 * after each reposition as well as at start. The helpers keep no state and act only on the widget
 * passed in.
 */
#include "ui/toolkit/ScrollViewHelpers.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/SpringPanel.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"

namespace Brask::Tezra::UI::Toolkit {

void UIScrollViewPivotInitializer::SetParts(Engine::Widgets::ScrollView* scrollView, Engine::Widgets::Grid* grid) {
    m_scrollView = Engine::Ref<Engine::Widgets::ScrollView>(scrollView);
    m_grid = Engine::Ref<Engine::Widgets::Grid>(grid);
    // Subscribes again because Awake may already have run with other parts or none.
    Subscribe();
}

void UIScrollViewPivotInitializer::Subscribe() {
    // The old connection is dropped first, so a replaced grid no longer triggers Apply, and the
    // same grid does not trigger it twice.
    m_reposition = {};
    if (Engine::Widgets::Grid* grid = m_grid.Get()) {
        m_reposition = grid->OnReposition().Subscribe([this] { Apply(); });
    }
}

// With horizontal cells 100 wide and a view of 600, 5 children need 500 and get the fitting pivot,
// while 7 need 700 and get the exceeding one. An exact 600 still counts as fitting.
void UIScrollViewPivotInitializer::Apply() {
    Engine::Widgets::Grid* grid = m_grid.Get();
    Engine::Widgets::ScrollView* scrollView = m_scrollView.Get();
    Engine::Widgets::Panel* panel = scrollView != nullptr ? scrollView->GetPanel() : nullptr;
    if (grid == nullptr || panel == nullptr) return;
    const bool horizontal = grid->GetArrangement() == Engine::Widgets::Arrangement::Horizontal;
    const float cell = horizontal ? grid->CellWidth() : grid->CellHeight();
    const float content = cell * static_cast<float>(grid->Transform()->ChildCount());
    const float view = horizontal ? panel->Width() : panel->Height();
    scrollView->SetContentPivot(content <= view ? m_fittingContentPivot : m_exceedingContentPivot);
    // Runs after the pivot is set, so the reset works with the new one.
    scrollView->ResetPosition();
}

namespace {

// 127 becomes 128, while 128 stays as it is.
int32_t RoundUpToEven(int32_t value) { return value % 2 != 0 ? value + 1 : value; }

}  // namespace

void PanewareCustomExtensions::MakePixelPerfectLocal(Engine::Widgets::Texture& texture) {
    const std::shared_ptr<Engine::Texture2D> main = texture.MainTexture();
    const Engine::Widgets::SpriteType type = texture.Type();
    if (type == Engine::Widgets::SpriteType::Tiled || main == nullptr) return;
    // Every type other than Simple, Filled and the already excluded Tiled counts as sliced here.
    // With a zero border such a texture is still resized.
    const bool sliced = type != Engine::Widgets::SpriteType::Simple && type != Engine::Widgets::SpriteType::Filled;
    if (sliced && texture.Border() != Engine::Vector4()) return;
    texture.SetDimensions(RoundUpToEven(main->Width()), RoundUpToEven(main->Height()));
}

// Takes the atlas size as it is, without the rounding to even used for textures: 33 stays 33.
void PanewareCustomExtensions::MakePixelPerfectLocal(Engine::Widgets::Sprite& sprite) {
    const Engine::Widgets::AtlasSprite* atlasSprite = sprite.GetAtlasSprite();
    if (atlasSprite == nullptr) return;
    sprite.SetDimensions(atlasSprite->width, atlasSprite->height);
}

void PanewareCustomExtensions::Recenter(Engine::Widgets::ScrollView& scrollView) {
    if (Engine::Widgets::CenterOnChild* center = scrollView.GetCenterOnChild()) center->Recenter();
}

// Only switches on a spring that already exists; none is added, and its settings are left alone.
void PanewareCustomExtensions::ForceSpring(Engine::Widgets::ScrollView& scrollView) {
    if (auto* spring = scrollView.GameObject()->GetComponent<Engine::Widgets::SpringPanel>()) spring->SetEnabled(true);
}

void PanewareCustomExtensions::RenderImmediately(Engine::Widgets::Sprite& sprite) {
    // Marked before the panel is asked for its draw calls, so that the change is already known to
    // it. A sprite without a panel is only marked.
    sprite.MarkAsChanged();
    if (Engine::Widgets::Panel* panel = sprite.GetPanel()) panel->DrawCalls();
}

}  // namespace Brask::Tezra::UI::Toolkit
