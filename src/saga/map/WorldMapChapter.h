#pragma once
// The chapter sceneries of the world map and the helpers that run over them: a chapter links its
// hand-placed level points into the map's chain and may carry the level hider that covers the map
// past the last playable level; the on-screen manager sends the blend of the two chapters nearest
// the view; a culler switches a chapter's scenery parts off while the chapter is out of view; the
// end-of-world message stands past the last built level.
//
// Main thread only. Positions are world positions, widths world units.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Camera.h"
#include "game/ports/saga/MapChapterLighting.h"
#include "game/run/rendering/ThemeMaterialSettings.h"
#include "player/sections/saga/ILevelResources.h"

namespace Brask::Tezra::Level {
struct LevelProxyCollection;
}
namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Saga {

class IChapterNameOverridesProvider;
class ChapterScreenLevelPoint;
class ChapterScreenPoint;
class ICardLevelPickupAvailabilityService;
class WorldMap;
class WorldMapChapter;

struct WorldMapChapterScenery {
    Engine::Ref<WorldMapChapter> Chapter;
    Engine::Ref<Run::ThemeMaterialSettings> ThemeMaterialSettings;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Chapter", s.Chapter);
        v("ThemeMaterialSettings", s.ThemeMaterialSettings);
    }
};

struct WorldMapChapterOverride {
    std::string ConfigKey;
    WorldMapChapterScenery ChapterScenery;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("ConfigKey", s.ConfigKey);
        v("ChapterScenery", s.ChapterScenery);
    }
};

class WorldMapChapter : public KXBehaviour, public IMapChapterLighting {
public:
    // Links the scenery's level points (no more than the chapter has levels) after `previousPoint`
    // and answers the chapter's last linked point, which is its own next point until the next
    // chapter links on; null when the scenery has no point. A hidden chapter (one that begins past
    // the last playable level) gets no sign; another's sign is given the definition and the name
    // overrides.
    ChapterScreenLevelPoint* Init(
        WorldMap* worldMap, ChapterScreenLevelPoint* previousPoint,
        std::shared_ptr<const ChapterDefinition> chapterDefinition, std::shared_ptr<UI::UIInteractionLayer> layer,
        Run::ThemeMaterialSettings* tms, bool isLevelHiddenBlockingFromStart,
        std::shared_ptr<const IChapterNameOverridesProvider> chapterNameOverridesProvider = nullptr);
    // The hider copied under the chapter at world x `posX`, its meshes batched.
    void SpawnAndBatchLevelHider(float posX, Brask::Frameworks::Assets::IAssetLoader* assets);
    ChapterScreenLevelPoint* GetFirstPoint() const;
    // A card pickup the map shows counts against the key pickups still available.
    static void ProcessCardPickupIncrease(ICardLevelPickupAvailabilityService* service,
                                          const std::optional<Levels::LevelPickup>& levelPickup);

    const std::vector<Engine::Ref<ChapterScreenLevelPoint>>& LevelPoints() const noexcept {
        return m_chapterLevelPoints;
    }
    const std::vector<Engine::Ref<ChapterScreenPoint>>& AllPoints() const noexcept { return m_allPoints; }
    const std::shared_ptr<const ChapterDefinition>& GetChapterDefinition() const override {
        return m_chapterDefinition;
    }
    Run::ThemeMaterialSettings* ThemeSettings() const override;
    float Width() const noexcept { return m_width; }
    Engine::GameObject* ChapterSign() const { return m_chapterSign.Get(); }
    Engine::GameObject* LevelHider() const { return m_instantiatedLevelHider.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_chapterLevelPoints", s.m_chapterLevelPoints);
        v("m_groundMeshRenderer", s.m_groundMeshRenderer);
        v("m_chapterSignTemplate", s.m_chapterSignTemplate);
        v("m_chapterSignPosition", s.m_chapterSignPosition);
        v("m_levelHiderTemplate", s.m_levelHiderTemplate);
    }

    std::vector<Engine::Ref<ChapterScreenLevelPoint>> m_chapterLevelPoints;
    Engine::Ref<Engine::Renderer> m_groundMeshRenderer;
    Engine::Ref<Engine::GameObject> m_chapterSignTemplate;
    Engine::Ref<Engine::Transform> m_chapterSignPosition;
    Engine::Ref<Engine::GameObject> m_levelHiderTemplate;

private:
    Engine::Ref<Engine::GameObject> m_chapterSign;
    Engine::Ref<Engine::GameObject> m_instantiatedLevelHider;
    Engine::Ref<Run::ThemeMaterialSettings> m_themeMaterialSettings;
    std::vector<Engine::Ref<ChapterScreenPoint>> m_allPoints;
    std::shared_ptr<const ChapterDefinition> m_chapterDefinition;
    float m_width = 0.0f;
};

// Sends ChapterSceneryBlendEventArgs on two of every three frames while it has chapters. Empty
// slots (chapters not built) are skipped.
class WorldMapOnScreenManager : public KXBehaviour {
public:
    void Initialize(std::vector<Engine::Ref<WorldMapChapter>> chapters,
                    std::shared_ptr<GameStates::IEventManager> events);
    WorldMapChapter* GetWorldMapChapter(int32_t index) const;
    bool IsPointOnScreen(Engine::Vector3 position, float maxDistance) const;
    int32_t ActiveChapterNumber() const noexcept { return m_activeChapterNumber; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_worldMapCamera", s.m_worldMapCamera);
        v("m_pointMaxDistance", s.m_pointMaxDistance);
        v("m_chapterMaxDistance", s.m_chapterMaxDistance);
        v("m_playerOffScreenMaxDistance", s.m_playerOffScreenMaxDistance);
        v("m_chapterBlendDistance", s.m_chapterBlendDistance);
    }

    Engine::Ref<Engine::Transform> m_worldMapCamera;
    float m_pointMaxDistance = 0.0f;
    float m_chapterMaxDistance = 0.0f;
    float m_playerOffScreenMaxDistance = 0.0f;
    float m_chapterBlendDistance = 0.0f;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float RawBlend(float distance) const;

    std::vector<Engine::Ref<WorldMapChapter>> m_chapters;
    bool m_hasChapters = false;
    std::shared_ptr<GameStates::IEventManager> m_events;
    int32_t m_activeChapterNumber = 0;
    float m_activeChapterOffset = 0.0f;
};

// On a mesh object of a chapter scenery: its parts are off while its renderer is out of every
// camera's view, and its extra assets are loaded the first time it comes into view. Culling is
// shared by all cullers (SetAllowCulling, reset with the map's shared state).
class WorldMapChapterCuller : public KXBehaviour {
public:
    // How far the mesh's bounds are widened on each horizontal side, so a part shows a little
    // before its mesh enters the view.
    static constexpr float BoundsWidening = 0.05f;

    WorldMapChapterCuller();
    static void SetAllowCulling(bool allow);
    static bool AllowCulling();
    void SetServices(std::shared_ptr<GameStates::IEventManager> events,
                     std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assets);
    void OnBecameVisible();
    void OnBecameInvisible();
    bool HasBeenInsideFrustum() const noexcept { return m_hasBeenInsideFrustum; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_sceneObjectsToCull", s.m_sceneObjectsToCull);
        v("m_assetsToLoad", s.m_assetsToLoad);
        v("ChapterTemplateRoot", s.ChapterTemplateRoot);
    }

    std::vector<Engine::Ref<Engine::GameObject>> m_sceneObjectsToCull;
    // Asset paths of object templates, loaded on the first entry into view.
    std::vector<std::string> m_assetsToLoad;
    Engine::Ref<Engine::Transform> ChapterTemplateRoot;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAllChaptersLoaded();

    bool m_hasBeenInsideFrustum = false;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assets;
    std::optional<GameStates::EventHandlerKey> m_loadedKey;
};

// The message past the last built level; its widget is made once the splash has given way to the map,
// anchored over the message's place as the map camera sees it and hidden while that is off screen.
class EndOfWorldMapMessage : public KXBehaviour {
public:
    // The camera that sees the map; null: the one that draws the message's layer.
    void SetWorldCamera(Engine::Camera* camera) { m_worldCamera = camera; }
    void Init(Engine::Transform* parent);
    void SetVisible(bool shouldBeVisible);
    bool ShouldBeVisible() const noexcept { return m_shouldBeVisible; }
    Engine::GameObject* Widget() const { return m_spawnedWidget.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_messageTemplate", s.m_messageTemplate);
    }

    Engine::Ref<Engine::GameObject> m_messageTemplate;

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> m_spawnedWidget;
    Engine::Ref<Engine::Camera> m_worldCamera;
    bool m_initialized = false;
    bool m_shouldBeVisible = true;
};

}  // namespace Brask::Tezra::Saga
