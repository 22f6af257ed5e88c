#pragma once
// The table of pod templates per level type and the pickup-point template, on the world map's
// scene object; set in the scene.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/LevelCatalogue.h"

namespace Brask::Tezra::Saga {

class WorldMapPod;
class ChapterScreenPickupPoint;

struct WorldMapPodEntry {
    Level::LevelType type = Level::LevelType::Normal;
    Engine::Ref<WorldMapPod> pod;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("type", s.type);
        v("pod", s.pod);
    }
};

class ChapterPointLoader : public KXBehaviour {
public:
    // The first entry's template for the type, or null.
    WorldMapPod* GetWorldMapPodTemplate(Level::LevelType type) const;
    ChapterScreenPickupPoint* GetChapterScreenPickupPointTemplate() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_worldMapPodTemplates", s.m_worldMapPodTemplates);
        v("m_chapterScreenPickupPointTemplate", s.m_chapterScreenPickupPointTemplate);
    }

    std::vector<WorldMapPodEntry> m_worldMapPodTemplates;
    Engine::Ref<ChapterScreenPickupPoint> m_chapterScreenPickupPointTemplate;
};

}  // namespace Brask::Tezra::Saga
