/*
 * Resets the static state of the map's classes in one pass, turns chapter culling back on and
 * drops the active theme; a new process-wide value needs its own line here, or it carries over
 * into the next map.
 */
#include "saga/map/SagaMapSharedState.h"

#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/ChapterScreenPoint.h"
#include "game/run/rendering/ThemeMaterialSettings.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapChapter.h"
#include "saga/map/WorldMapPod.h"
#include "saga/screens/SagaMapGachaRewardedAdService.h"

namespace Brask::Tezra::Saga {

void ResetSagaMapSharedState() {
    WorldMapPod::ResetSharedState();
    ChapterScreenLevelPoint::ResetSharedState();
    ChapterScreenPickupPoint::ResetSharedState();
    WorldMap::ResetSharedState();
    WorldMapChapterCuller::SetAllowCulling(true);
    Run::ThemeMaterialSettings::SetActive(nullptr);
    SagaMapGachaRewardedAdService::ResetSharedState();
}

}  // namespace Brask::Tezra::Saga
