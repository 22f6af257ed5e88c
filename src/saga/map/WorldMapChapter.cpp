/*
 * Builds the chapter sceneries of the world map and keeps them up to date while the view moves
 * over them. Chapters are initialised in map order, each taking the last linked point of the one
 * before, so that the level points form one chain across chapters. Widths measured during that
 * step later tell the on-screen manager which chapter the view is in and how strongly its
 * neighbour blends in; the result leaves as an event. Cullers work apart from this, driven by
 * visibility callbacks and one shared switch. The end message owns a widget that lives under
 * another parent.
 */
#include "saga/map/WorldMapChapter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/Templates.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/WorldAnchor.h"
#include "game/level/LevelCatalogue.h"
#include "game/run/rendering/StaticBatching.h"
#include "game/run/rendering/ThemeMaterialSettings.h"
#include "player/document/PlayerProgress.h"
#include "saga/catalogue/CoreBirdUnlocks.h"
#include "saga/catalogue/LevelPickups.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapChapterSign.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kWorldMapChapterLogTag = "[WorldMapChapter] ";
constexpr const char* kLevelHiderBatchDescs = "LevelHiderBatchDescs";

// Shared by every culler; reset with the map's shared state.
bool s_allowCulling = true;

// Null when there is no loader or no such asset. Otherwise the result is a live object rather than
// a shared template, so the caller has to parent it or destroy it.
Engine::GameObject* LoadTemplate(Brask::Frameworks::Assets::IAssetLoader* assets, const std::string& path) {
    if (assets == nullptr) return nullptr;
    auto asset = assets->Load<Brask::Frameworks::Assets::TextAsset>(path);
    if (!asset) return nullptr;
    return Engine::Templates::InstantiateText(asset->Text(), path);
}

}  // namespace

// --- WorldMapChapter ---

ChapterScreenLevelPoint* WorldMapChapter::Init(WorldMap* worldMap, ChapterScreenLevelPoint* previousPoint,
                                               std::shared_ptr<const ChapterDefinition> chapterDefinition,
                                               std::shared_ptr<UI::UIInteractionLayer> layer,
                                               Run::ThemeMaterialSettings* tms, bool isLevelHiddenBlockingFromStart,
                                               std::shared_ptr<const IChapterNameOverridesProvider> nameOverrides) {
    const WorldMapServices& services = worldMap->Services();
    m_themeMaterialSettings = tms;
    // Of the chapters initialised in turn, the one played last sets the active theme. This has to
    // come before the move below, which leaves the parameter empty.
    if (tms != nullptr && chapterDefinition && services.Progress &&
        services.Progress->LastPlayedChapterNumber == chapterDefinition->ChapterNumber) {
        Run::ThemeMaterialSettings::SetActive(tms);
        tms->Apply();
    }
    m_chapterDefinition = std::move(chapterDefinition);

    std::vector<std::shared_ptr<Level::LevelProxy>> levels;
    if (m_chapterDefinition && services.Levels.LevelsOf) levels = services.Levels.LevelsOf(*m_chapterDefinition);
    const std::shared_ptr<SagaPickupProvider>& pickups = services.Pickups;

    ChapterScreenLevelPoint* previous = previousPoint;
    // The shorter list decides: 15 levels and 12 points link 12 points, and no levels at all link
    // none, so that null is returned.
    const size_t linked = std::min(levels.size(), m_chapterLevelPoints.size());
    for (size_t i = 0; i < linked; ++i) {
        ChapterScreenLevelPoint* point = m_chapterLevelPoints[i].Get();
        // An empty slot uses up its level, so later points keep the level of their own index. The
        // chain closes over the gap because the previous point is left as it was.
        if (point == nullptr) continue;
        std::optional<Levels::LevelPickup> pickup;
        // The pickup is looked up by the number of the level before this point, so a point without
        // a predecessor has none.
        if (previous != nullptr && pickups) pickup = pickups->TryGetPickupForLevel(previous->TotalLevelNumber());
        if (pickups) ProcessCardPickupIncrease(pickups->CoreBirdLevelPickupAvailabilityService().get(), pickup);
        point->Initialize(worldMap, static_cast<int32_t>(i), levels[i], m_chapterDefinition, previous, layer, pickup,
                          pickups ? pickups->CoreBirdUnlockLevelController() : nullptr);
        // For the first point of a chapter this also replaces the link to itself that the previous
        // chapter's last point was left with.
        if (previous != nullptr) previous->SetNextPoint(point);
        previous = point;
    }
    ChapterScreenLevelPoint* last = linked > 0 ? m_chapterLevelPoints[linked - 1].Get() : nullptr;
    if (last != nullptr) last->SetNextPoint(last);

    // Gathered from the object tree and not from the linked list above, so points that got no
    // level can be in it too. Clearing first keeps a repeated call from adding them twice.
    m_allPoints.clear();
    for (ChapterScreenPoint* point : GameObject()->GetComponentsInChildren<ChapterScreenPoint>(true)) {
        m_allPoints.emplace_back(point);
    }

    if (m_chapterSignTemplate && !isLevelHiddenBlockingFromStart) {
        Engine::Transform* place = m_chapterSignPosition ? m_chapterSignPosition.Get() : Transform();
        Engine::GameObject* sign =
            Engine::Object::Instantiate(m_chapterSignTemplate.Get(), place->Position(), Engine::Quaternion::Identity());
        sign->Transform()->SetParent(Transform(), true);
        m_chapterSign = sign;
        if (auto* chapterSign = sign->GetComponent<WorldMapChapterSign>()) {
            chapterSign->SetServices({services.Events, services.UIRoot});
            chapterSign->Init(m_chapterDefinition, std::move(nameOverrides));
        }
    }

    // Extents are half sizes, so an x extent of 12.5 gives a width of 25. Without a ground mesh
    // the width is 0.
    const Engine::Renderer* ground = m_groundMeshRenderer.Get();
    m_width = ground != nullptr ? 2.0f * ground->Bounds().Extents().x : 0.0f;
    return last;
}

void WorldMapChapter::SpawnAndBatchLevelHider(float posX, Brask::Frameworks::Assets::IAssetLoader* assets) {
    if (!m_levelHiderTemplate) {
        Engine::Debug::LogError(std::string(kWorldMapChapterLogTag) + "The chapter has no level hider template.");
        return;
    }
    // The copy keeps the template's height and depth; just its world x is replaced.
    Engine::GameObject* hider = Engine::Object::Instantiate(m_levelHiderTemplate.Get(), Transform(), true);
    m_instantiatedLevelHider = hider;
    Engine::Vector3 position = hider->Transform()->Position();
    position.x = posX;
    hider->Transform()->SetPosition(position);

    // Batching is optional: without the descriptions the hider still stands and covers the map,
    // just unbatched.
    Engine::GameObject* descriptions = LoadTemplate(assets, kLevelHiderBatchDescs);
    if (descriptions == nullptr) {
        Engine::Debug::LogWarning(std::string(kWorldMapChapterLogTag) + "No \"" + kLevelHiderBatchDescs +
                                  "\": the level hider is not batched.");
        return;
    }
    if (auto* collection = descriptions->GetComponent<Run::StaticBatchDescCollection>()) {
        for (Engine::GameObject* batched : Run::StaticBatchingUtility::Execute(collection->BatchDescs(), true, hider)) {
            // The batched objects go under the hider so that they move and disappear together with
            // it.
            batched->Transform()->SetParent(hider->Transform(), true);
        }
    }
    // The descriptions were instantiated just to be read by the batching, so their object must not
    // stay in the scene.
    Engine::Object::Destroy(descriptions);
}

void WorldMapChapter::ProcessCardPickupIncrease(ICardLevelPickupAvailabilityService* service,
                                                const std::optional<Levels::LevelPickup>& levelPickup) {
    if (service != nullptr && levelPickup && levelPickup->Type == Levels::LevelPickupType::Card) {
        service->IncreaseShownCardAmount();
    }
}

// Reads the scene's own list, so it answers before Init as well, and may give a point that Init
// did not link. Null for an empty list or an empty first slot.
ChapterScreenLevelPoint* WorldMapChapter::GetFirstPoint() const {
    return m_chapterLevelPoints.empty() ? nullptr : m_chapterLevelPoints.front().Get();
}

Run::ThemeMaterialSettings* WorldMapChapter::ThemeSettings() const { return m_themeMaterialSettings.Get(); }

// --- WorldMapOnScreenManager ---

void WorldMapOnScreenManager::Initialize(std::vector<Engine::Ref<WorldMapChapter>> chapters,
                                         std::shared_ptr<GameStates::IEventManager> events) {
    m_chapters = std::move(chapters);
    m_hasChapters = true;
    m_events = std::move(events);
}

WorldMapChapter* WorldMapOnScreenManager::GetWorldMapChapter(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_chapters.size())) return nullptr;
    return m_chapters[static_cast<size_t>(index)].Get();
}

// A plain distance test, not a view test: the camera's height counts too. With the camera 10 above
// a point and a limit of 10, that point is not on screen, as the comparison is strict.
bool WorldMapOnScreenManager::IsPointOnScreen(Engine::Vector3 position, float maxDistance) const {
    const Engine::Transform* camera = m_worldMapCamera.Get();
    if (camera == nullptr) return false;
    return Engine::Vector3::Distance(camera->Position(), position) < maxDistance;
}

// Falls from 1 at a chapter's edge to 0 at the blend distance: with a blend distance of 8, a
// distance of 2 gives 0.75. The zero check avoids a division by zero, and the clamp holds a
// negative distance, as when the view is left of the first chapter, at 1.
float WorldMapOnScreenManager::RawBlend(float distance) const {
    if (m_chapterBlendDistance == 0.0f || distance >= m_chapterBlendDistance) return 0.0f;
    return std::clamp(1.0f - distance / m_chapterBlendDistance, 0.0f, 1.0f);
}

void WorldMapOnScreenManager::Update() {
    if (!m_hasChapters || Engine::Time::FrameCount() % 3 == 0) return;
    // Running from last to first lets the lowest index win, which is the first chapter whose right
    // end the view has not passed. With three chapters of width 20 at 0, 20 and 40 and the view at
    // 25, x is 35, 15 and -5, so chapter 1 is active with offset 15. Past the last chapter nothing
    // matches and the previous values stay.
    for (int32_t i = static_cast<int32_t>(m_chapters.size()) - 1; i >= 0; --i) {
        WorldMapChapter* chapter = m_chapters[static_cast<size_t>(i)].Get();
        if (chapter == nullptr) continue;
        const float x = Transform()->InverseTransformPoint(chapter->Transform()->Position()).x + chapter->Width();
        if (x > 0.0f) {
            m_activeChapterNumber = i;
            m_activeChapterOffset = x;
        }
    }
    WorldMapChapter* active = GetWorldMapChapter(m_activeChapterNumber);
    if (active == nullptr) return;

    // The nearest built neighbour on the side the view centre leans to.
    auto neighbour = [this](int32_t from, int32_t step) -> WorldMapChapter* {
        for (int32_t i = from + step; i >= 0 && i < static_cast<int32_t>(m_chapters.size()); i += step) {
            if (WorldMapChapter* chapter = m_chapters[static_cast<size_t>(i)].Get()) return chapter;
        }
        return nullptr;
    };
    // The distances to the active chapter's right and left ends. In the example above they are 15
    // and 5, so the view leans left and the previous chapter is the neighbour; a tie goes to the
    // next one.
    const float a = m_activeChapterOffset;
    const float d = active->Width() - a;
    WorldMapChapter* other = nullptr;
    float raw = 0.0f;
    if (a > d) {
        other = neighbour(m_activeChapterNumber, -1);
        if (other != nullptr) raw = RawBlend(d);
    } else {
        other = neighbour(m_activeChapterNumber, 1);
        if (other != nullptr) raw = RawBlend(a);
    }
    // Halved so that both chapters stand at 0.5 on their border and the blend does not jump when
    // the active chapter changes. At 5 from the edge with a blend distance of 10, raw is 0.5 and
    // the shares are 0.75 and 0.25. Without a neighbour the active chapter gets 1.
    const float b = raw * 0.5f;
    if (m_events) m_events->Send(ChapterSceneryBlendEventArgs{active, 1.0f - b, other, b});
}

void WorldMapOnScreenManager::OnDestroy() {
    m_chapters.clear();
    m_hasChapters = false;
}

// --- WorldMapChapterCuller ---

WorldMapChapterCuller::WorldMapChapterCuller() {
    // Neither handler is a virtual override like Awake and OnDestroy, so each is registered under
    // its name.
    RegisterInvokable("OnBecameVisible", &WorldMapChapterCuller::OnBecameVisible);
    RegisterInvokable("OnBecameInvisible", &WorldMapChapterCuller::OnBecameInvisible);
}

// Switching culling off freezes the parts as they stand: both visibility handlers then return
// early, so hidden parts stay hidden and assets wait for a later entry into view.
void WorldMapChapterCuller::SetAllowCulling(bool allow) { s_allowCulling = allow; }

bool WorldMapChapterCuller::AllowCulling() { return s_allowCulling; }

void WorldMapChapterCuller::Awake() {
    // Parts start hidden whatever the shared switch says, until the first visible callback.
    for (const auto& part : m_sceneObjectsToCull) {
        if (part) part->SetActive(false);
    }
    // A culler of a scenery copied in by the map hears the game's bus; tests hand theirs in.
    if (!m_events) {
        SetServices(::ServiceLocator<GameStates::IEventManager>::Service(),
                    ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::Service());
    }
}

void WorldMapChapterCuller::SetServices(std::shared_ptr<GameStates::IEventManager> events,
                                        std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assets) {
    // The key belongs to the old bus, so it is removed there before the bus is replaced. Passing
    // null events just unsubscribes.
    if (m_events && m_loadedKey) m_events->RemoveHandler<AllChaptersLoadedAndInitializedEvent>(*m_loadedKey);
    m_loadedKey.reset();
    m_events = std::move(events);
    m_assets = std::move(assets);
    if (m_events) {
        m_loadedKey = m_events->RegisterHandler<AllChaptersLoadedAndInitializedEvent>(
            std::function<void(const AllChaptersLoadedAndInitializedEvent&)>(
                [this](const AllChaptersLoadedAndInitializedEvent&) { OnAllChaptersLoaded(); }));
    }
}

void WorldMapChapterCuller::OnAllChaptersLoaded() {
    Engine::Renderer* renderer = GetComponent<Engine::Renderer>();
    if (renderer == nullptr) return;
    Engine::Bounds bounds = renderer->LocalBounds();
    Engine::Vector3 extents = bounds.Extents();
    // Extents reach both ways from the centre, so the mesh's local bounds grow by twice this
    // amount in x.
    extents.x += BoundsWidening;
    bounds.SetExtents(extents);
    renderer->SetLocalBounds(bounds);
}

void WorldMapChapterCuller::OnBecameInvisible() {
    if (!s_allowCulling) return;
    for (const auto& part : m_sceneObjectsToCull) {
        if (part) part->SetActive(false);
    }
}

void WorldMapChapterCuller::OnBecameVisible() {
    if (!s_allowCulling) return;
    for (const auto& part : m_sceneObjectsToCull) {
        if (part) part->SetActive(true);
    }
    // Parts are switched on at each entry into view, while the assets below are loaded at the
    // first one only.
    if (m_hasBeenInsideFrustum) return;
    for (const std::string& path : m_assetsToLoad) {
        Engine::GameObject* loaded = LoadTemplate(m_assets.get(), path);
        if (loaded == nullptr) {
            Engine::Debug::LogError(std::string(kWorldMapChapterLogTag) + "The chapter asset \"" + path +
                                    "\" could not be loaded.");
            // A failed asset does not stop the others, and it is not tried again, since the flag
            // is set after the loop regardless.
            continue;
        }
        loaded->Transform()->SetParent(ChapterTemplateRoot ? ChapterTemplateRoot.Get() : Transform(), false);
        loaded->Transform()->SetLocalPosition(Engine::Vector3::Zero());
    }
    m_hasBeenInsideFrustum = true;
}

void WorldMapChapterCuller::OnDestroy() {
    // The registered handler captures this object, so it must not outlive it on the bus.
    if (m_events && m_loadedKey) m_events->RemoveHandler<AllChaptersLoadedAndInitializedEvent>(*m_loadedKey);
    m_loadedKey.reset();
}

// --- EndOfWorldMapMessage ---

void EndOfWorldMapMessage::Init(Engine::Transform* parent) {
    // A null parent does not use up the single initialisation, so a later call with a parent still
    // works; a missing template does use it up.
    if (m_initialized || parent == nullptr) return;
    m_initialized = true;
    if (!m_messageTemplate) return;
    Engine::GameObject* widget = Engine::Object::Instantiate(m_messageTemplate.Get(), parent, false);
    widget->Transform()->SetLocalScale(Engine::Vector3::One());
    auto* anchor = widget->AddComponent<Engine::Widgets::WorldAnchor>();
    anchor->SetTarget(Transform());
    anchor->SetWorldCamera(m_worldCamera.Get());
    anchor->SetHideWhenOffScreen(true);
    m_spawnedWidget = widget;
    // Applies a SetVisible call that came before the widget existed.
    if (!m_shouldBeVisible) widget->SetActive(false);
}

void EndOfWorldMapMessage::SetVisible(bool shouldBeVisible) {
    m_shouldBeVisible = shouldBeVisible;
    if (Engine::GameObject* widget = m_spawnedWidget.Get()) widget->SetActive(shouldBeVisible);
}

void EndOfWorldMapMessage::OnDestroy() {
    // The widget hangs under the parent given to Init, not under this object, so it has to be
    // destroyed explicitly.
    if (Engine::GameObject* widget = m_spawnedWidget.Get()) Engine::Object::Destroy(widget);
}

}  // namespace Brask::Tezra::Saga
