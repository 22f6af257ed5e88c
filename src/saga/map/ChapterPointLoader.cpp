/*
 * Looks up the scene's templates for the world map: a first-match walk over the per-level-type
 * table, where a missing type yields null, and a direct read of the pickup-point handle.
 */
#include "saga/map/ChapterPointLoader.h"

#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/WorldMapPod.h"

namespace Brask::Tezra::Saga {

WorldMapPod* ChapterPointLoader::GetWorldMapPodTemplate(Level::LevelType type) const {
    for (const WorldMapPodEntry& entry : m_worldMapPodTemplates) {
        if (entry.type == type) return entry.pod.Get();
    }
    return nullptr;
}

ChapterScreenPickupPoint* ChapterPointLoader::GetChapterScreenPickupPointTemplate() const {
    return m_chapterScreenPickupPointTemplate.Get();
}

}  // namespace Brask::Tezra::Saga
