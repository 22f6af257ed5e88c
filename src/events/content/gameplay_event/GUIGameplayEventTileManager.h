#pragma once
// The board of a gameplay event: a row of tile objects of which the last ones, one per configured
// tile, are active. The row is scaled up by the span of the hidden tiles and shifted so that the
// active tiles stay centred. A configuration with more tiles than the row shows its first tiles,
// as many as the row holds (logged once); the travelling point and the fading of an index past
// the active tiles are those of the last tile, and such an index is never claimed.
//
// Main thread only. Initialised once per opening of the hub.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "events/content/gameplay_event/GUIGameplayEventTile.h"

namespace Brask::Tezra::Events::GameplayEvent {

class GUIGameplayEventTileManager : public KXBehaviour {
public:
    static constexpr float kBaseScale = 0.75f;
    static constexpr float kHiddenTilesShift = 32.0f;

    // With the reward provider of GameplayTileRewardProviderFactory.
    void Init(const GUIGameplayEventTile::TypedGameplayEvent& event);
    // ArgumentNullException without a provider.
    void Init(const GUIGameplayEventTile::TypedGameplayEvent& event,
              std::shared_ptr<IGameplayTileRewardProvider> provider);

    void Show();
    void FadeTile(int32_t index);
    // Null for a negative index or an empty board.
    Engine::Transform* GetTileTravelingPoint(int32_t index) const;
    // Ends at once (logged) for an index outside the active tiles.
    Engine::Routine ClaimTile(int32_t index);

    int32_t ActiveTileCount() const { return static_cast<int32_t>(m_activeTiles.size()); }
    // Null for an index outside the active tiles.
    GUIGameplayEventTile* ActiveTile(int32_t index) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tileParent", s.m_tileParent);
        v("m_sizeScaleFactor", s.m_sizeScaleFactor);
        v("m_allTiles", s.m_allTiles);
    }

    Engine::Ref<Engine::Transform> m_tileParent;
    float m_sizeScaleFactor = 0.0f;
    std::vector<Engine::Ref<GUIGameplayEventTile>> m_allTiles;

private:
    // The active tile for a caller's index, clamped to the active tiles; null when there is none
    // or the index is negative.
    GUIGameplayEventTile* ClampedTile(int32_t index) const;

    std::vector<Engine::Ref<GUIGameplayEventTile>> m_activeTiles;
    std::vector<Engine::Ref<GUIGameplayEventTile>> m_inactiveTiles;
};

// Registers the board and the tile by their names for the hub's templates.
void RegisterGameplayEventTileSceneComponents();

}  // namespace Brask::Tezra::Events::GameplayEvent
