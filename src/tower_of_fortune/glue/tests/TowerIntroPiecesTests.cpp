// The intro pieces: the promised floor of the tutorial intro and the hat-event floor decoration.
#include <gtest/gtest.h>

#include "engine/tests/EngineTestSupport.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruTutorialConfiguration.h"
#include "tower_of_fortune/glue/intro/TowerIntroPieces.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

TEST(TofTutorialIntroTextTest, TheFirstBestRewardFloorOrTwenty) {
    RezidEdUrereruTutorialConfiguration configuration;
    configuration.GiveBestRewardOnFloors = {7, 12};
    EXPECT_EQ(TofTutorialIntroText::Format("Best reward on floor {0}!", configuration), "Best reward on floor 7!");
    configuration.GiveBestRewardOnFloors.clear();
    EXPECT_EQ(TofTutorialIntroText::Format("Best reward on floor {0}!", configuration), "Best reward on floor 20!");
}

class TofIntroFloorDecorationTest : public EngineTests::EngineTest {};

TEST_F(TofIntroFloorDecorationTest, ShownUpToTheLimitOfDropEntries) {
    auto* decoration = Make("decoration");
    auto* floor = MakeWith<TofIntroFloorDecoration>("floor");
    floor->SetDecoration(decoration);
    for (auto [entries, shown] : {std::pair{5, true}, {6, false}, {0, true}}) {
        floor->UpdateDecorationActivation(entries);
        EXPECT_EQ(decoration->ActiveSelf(), shown) << entries;
    }
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
