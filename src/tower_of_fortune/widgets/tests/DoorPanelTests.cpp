// The floor door: its tweeners take the given duration and play forward to open, backward to
// close, and the routine ends once that duration has passed.
#include <gtest/gtest.h>

#include "engine/routines/YieldInstruction.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/TransformTweens.h"
#include "tower_of_fortune/widgets/DoorPanel.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

using namespace EngineTests;

// Yielding the door's routine suspends this one until the door is done, so ended tells when the
// door's routine has finished.
class DoorPanelTestsWaiter : public Engine::Behaviour {
public:
    Engine::Routine Await(Engine::Routine routine) {
        co_yield std::move(routine);
        ended = true;
    }
    bool ended = false;
};

class DoorPanelTest : public EngineTest {
protected:
    Engine::PositionTween* MakeLeaf(const std::string& name) {
        auto* tween = MakeWith<Engine::PositionTween>(name);
        // Disabled, so that a leaf moves only once the door plays it. Running from 0 to 1 on x
        // makes the position equal to the progress.
        tween->SetEnabled(false);
        tween->SetFrom(Engine::Vector3::Zero());
        tween->SetTo(Engine::Vector3(1.0f, 0.0f, 0.0f));
        return tween;
    }
    float X(Engine::PositionTween* tween) { return tween->Transform()->LocalPosition().x; }
};

TEST_F(DoorPanelTest, OpensForwardOverTheDurationAndClosesBackward) {
    auto* left = MakeLeaf("left");
    auto* right = MakeLeaf("right");
    auto* door = MakeWith<DoorPanel>("door");
    // The empty entry in the middle checks that the door skips it and still moves the leaf after
    // it.
    door->SetTweeners({left, nullptr, right});
    auto* waiter = MakeWith<DoorPanelTestsWaiter>("waiter");

    waiter->StartCoroutine(waiter->Await(door->Open(0.4f)));
    EXPECT_FLOAT_EQ(left->Duration(), 0.4f);
    EXPECT_FLOAT_EQ(right->Duration(), 0.4f);
    loop.RunFrames(10, kFrame);  // 0.2 s
    EXPECT_FALSE(waiter->ended);
    // Halfway through 0.4 s; the wide bounds leave room for easing and for a frame's difference.
    EXPECT_GT(X(left), 0.2f);
    EXPECT_LT(X(left), 0.8f);
    // 22 frames make 0.44 s, just past the duration.
    loop.RunFrames(12, kFrame);
    EXPECT_TRUE(waiter->ended);
    EXPECT_FLOAT_EQ(X(left), 1.0f);
    EXPECT_FLOAT_EQ(X(right), 1.0f);

    waiter->ended = false;
    waiter->StartCoroutine(waiter->Await(door->Close(0.2f)));
    EXPECT_FLOAT_EQ(left->Duration(), 0.2f);
    // 0.24 s cover the shorter close, which brings both leaves back to their start.
    loop.RunFrames(12, kFrame);
    EXPECT_TRUE(waiter->ended);
    EXPECT_FLOAT_EQ(X(left), 0.0f);
    EXPECT_FLOAT_EQ(X(right), 0.0f);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
