#include "saga/map/SagaMapSharedState.h"

#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMapPod.h"
#include "saga/screens/SagaMapGachaRewardedAdService.h"

namespace Brask::Tezra::Saga {

void ResetSagaMapSharedState() {
    WorldMapPod::ResetSharedState();
    ChapterScreenLevelPoint::ResetSharedState();
    SagaMapGachaRewardedAdService::ResetSharedState();
}

}  // namespace Brask::Tezra::Saga
