#pragma once
// The scripted first run's part of the Tower of Fortune section ("Tutorial"): the floors on which
// the pick is the pig or the best card, the video-continue floors, the fixed floors and the reward
// for finishing the run. A member the delivered object leaves out keeps its default.

#include <cstdint>
#include <string>
#include <vector>

#include "player/sections/tower_of_fortune/config/TowerFloorRewardConfig.h"

namespace Brask::Tezra::RezidEdUrereru {

struct RezidEdUrereruTutorialConfiguration {
    // The scripted run is offered at all.
    bool EnableTutorial = false;
    // The floor on which the screen may play by itself.
    int32_t AutoPlayFloor = 2;
    // The last scripted floor; the floor after it ends the run.
    int32_t LastFloor = 20;
    // The exit button stays disabled until the run may end.
    bool DisableExitButton = true;
    std::vector<int32_t> PigFloors{9, 16};
    std::vector<int32_t> VideoAdFloors{16};
    // The reward for finishing the run.
    TowerRewardDictionary TutorialRewardData = BuiltInTutorialRewardData();
    // The scripted floors: floor 20 with four costumes of tiers 1, 2, 2 and 4.
    std::vector<FloorRewardInfoConfig> FloorRewardsData = BuiltInFloorRewardsData();
    std::vector<int32_t> GiveBestRewardOnFloors{20};
    // The bird and hat set the intro popup shows.
    std::string IntroPopupBirdId = "DarEzid";
    std::string IntroPopupHatSetId = "Samurai";

    static TowerRewardDictionary BuiltInTutorialRewardData();
    static std::vector<FloorRewardInfoConfig> BuiltInFloorRewardsData();

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EnableTutorial", s.EnableTutorial);
        v("AutoPlayFloor", s.AutoPlayFloor);
        v("LastFloor", s.LastFloor);
        v("DisableExitButton", s.DisableExitButton);
        v("PigFloors", s.PigFloors);
        v("VideoAdFloors", s.VideoAdFloors);
        v("TutorialRewardData", s.TutorialRewardData);
        v("FloorRewardsData", s.FloorRewardsData);
        v("GiveBestRewardOnFloors", s.GiveBestRewardOnFloors);
        v("IntroPopupBirdId", s.IntroPopupBirdId);
        v("IntroPopupHatSetId", s.IntroPopupHatSetId);
    }
};

}  // namespace Brask::Tezra::RezidEdUrereru
