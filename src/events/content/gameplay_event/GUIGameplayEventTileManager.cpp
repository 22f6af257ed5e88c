/*
 * Init splits the row into hidden tiles at the front and active tiles at the back, gives the
 * active ones their configuration entry and level number, then scales and shifts their parent. The
 * other methods work on the list of active tiles Init leaves behind, so before it they find an
 * empty board. Callers' indexes count active tiles, not places in the row. Showing, fading and
 * claiming are done by the tiles themselves.
 */
#include "events/content/gameplay_event/GUIGameplayEventTileManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "costumes/mannequins/RewardMannequins.h"
#include "events/content/gameplay_event/GameplayTileRewardProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::GameplayEvent {

namespace {

// Gives ClaimTile a routine to return that ends as soon as it is run.
Engine::Routine GUIGameplayEventTileManagerNothingToClaim() { co_return; }

}  // namespace

void GUIGameplayEventTileManager::Init(const GUIGameplayEventTile::TypedGameplayEvent& event) {
    Init(event, GameplayTileRewardProviderFactory::Create());
}

void GUIGameplayEventTileManager::Init(const GUIGameplayEventTile::TypedGameplayEvent& event,
                                       std::shared_ptr<IGameplayTileRewardProvider> provider) {
    if (!provider) throw Runtime::ArgumentNullException("provider");
    auto configuration = event.Configuration();
    // An event without a configuration counts as zero tiles, so the loop that dereferences the
    // configuration below has no pass.
    const int32_t configured = configuration ? static_cast<int32_t>(configuration->TilesOrEmpty().size()) : 0;
    const int32_t n = static_cast<int32_t>(m_allTiles.size());
    if (configured > n) {
        Engine::Debug::LogError("The event " + event.Id().ToString() + " configures " + std::to_string(configured) +
                                " tiles but its board holds " + std::to_string(n) + "; only the first " +
                                std::to_string(n) + " are shown.");
    }
    // With 10 tiles in the row and 7 configured, k is 3: tiles 0 to 2 are hidden and tile 3
    // becomes active tile 0.
    const int32_t k = std::max(0, n - configured);

    m_activeTiles.clear();
    m_inactiveTiles.clear();
    for (int32_t i = 0; i < n; ++i) (i < k ? m_inactiveTiles : m_activeTiles).push_back(m_allTiles[size_t(i)]);

    // The gaps add up to the distance from the first to the last hidden tile: three tiles 100
    // apart give 200, one or none gives 0.
    float span = 0.0f;
    for (int32_t i = 1; i < k; ++i) {
        GUIGameplayEventTile* earlier = m_inactiveTiles[size_t(i - 1)].Get();
        GUIGameplayEventTile* later = m_inactiveTiles[size_t(i)].Get();
        if (earlier != nullptr && later != nullptr)
            span += later->Transform()->LocalPosition().x - earlier->Transform()->LocalPosition().x;
    }

    int32_t levelNumber = 1;
    for (size_t i = 0; i < m_activeTiles.size(); ++i) {
        GUIGameplayEventTile* tile = m_activeTiles[i].Get();
        if (tile == nullptr) continue;
        tile->GameObject()->SetActive(true);
        tile->Init(event, provider, static_cast<int32_t>(i), levelNumber);
        // Tiles without run settings leave the number as it is: level, reward, level are given 1,
        // 2, 2.
        if (configuration->TilesOrEmpty()[i].RunSettings) ++levelNumber;
    }
    for (const Engine::Ref<GUIGameplayEventTile>& tile : m_inactiveTiles)
        if (GUIGameplayEventTile* hidden = tile.Get()) hidden->GameObject()->SetActive(false);

    Engine::Transform* parent = m_tileParent.Get();
    if (parent == nullptr) return;
    const float scale = span * m_sizeScaleFactor + kBaseScale;
    parent->SetLocalScale(Engine::Vector3(scale, scale, scale));
    // With a span of 200 and a size factor of 0.001 the scale is 0.95 and the shift -95 - 30.4 =
    // -125.4. It is added to the parent's current position, whereas the scale replaces the old
    // one.
    float shift = -(scale * span) / 2.0f;
    if (k > 0) shift -= kHiddenTilesShift * scale;
    Engine::Vector3 position = parent->LocalPosition();
    parent->SetLocalPosition(Engine::Vector3(position.x + shift, position.y, position.z));
}

void GUIGameplayEventTileManager::Show() {
    for (const Engine::Ref<GUIGameplayEventTile>& tile : m_activeTiles)
        if (GUIGameplayEventTile* shown = tile.Get()) shown->Show();
}

GUIGameplayEventTile* GUIGameplayEventTileManager::ActiveTile(int32_t index) const {
    if (index < 0 || index >= ActiveTileCount()) return nullptr;
    return m_activeTiles[size_t(index)].Get();
}

GUIGameplayEventTile* GUIGameplayEventTileManager::ClampedTile(int32_t index) const {
    if (index < 0 || m_activeTiles.empty()) return nullptr;
    return ActiveTile(std::min(index, ActiveTileCount() - 1));
}

void GUIGameplayEventTileManager::FadeTile(int32_t index) {
    if (GUIGameplayEventTile* tile = ClampedTile(index)) tile->Fade();
}

Engine::Transform* GUIGameplayEventTileManager::GetTileTravelingPoint(int32_t index) const {
    GUIGameplayEventTile* tile = ClampedTile(index);
    return tile != nullptr ? tile->TravellingTransform() : nullptr;
}

Engine::Routine GUIGameplayEventTileManager::ClaimTile(int32_t index) {
    // The unclamped lookup keeps an index past the end from claiming the last tile's reward. This
    // method is no coroutine, so a wrong index is logged at the call, not when the routine runs.
    GUIGameplayEventTile* tile = ActiveTile(index);
    if (tile == nullptr) {
        Engine::Debug::LogError("There is no tile " + std::to_string(index) + " on the board to claim.");
        return GUIGameplayEventTileManagerNothingToClaim();
    }
    return tile->Claim();
}

void RegisterGameplayEventTileSceneComponents() {
    Engine::ComponentRegistry::Register<GUIGameplayEventTileManager>("GUIGameplayEventTileManager");
    Engine::ComponentRegistry::Register<GUIGameplayEventTile>("GUIGameplayEventTile");
}

}  // namespace Brask::Tezra::Events::GameplayEvent
