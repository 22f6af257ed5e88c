// The punch-scale tween: it swings around the start scale and ends on it.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/PunchTweens.h"
#include "runtime/Exception.h"

namespace {

using namespace EngineTests;
using Engine::Tweening::PunchOffset;
using Engine::Tweening::PunchScale;

class PunchTweenTest : public EngineTest {};

TEST_F(PunchTweenTest, OffsetIsZeroAtBothEndsAndDampsOvershootByElasticity) {
    for (int32_t vibrato : {1, 2, 10}) {
        EXPECT_FLOAT_EQ(PunchOffset(0.0f, vibrato, 0.5f), 0.0f) << vibrato;
        EXPECT_NEAR(PunchOffset(1.0f, vibrato, 0.5f), 0.0f, 1e-6f) << vibrato;
    }
    // Vibrato 2: the first half-wave goes out with the punch, the second swings back beyond the
    // start, scaled by the elasticity.
    EXPECT_GT(PunchOffset(0.25f, 2, 0.5f), 0.0f);
    EXPECT_LT(PunchOffset(0.75f, 2, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(PunchOffset(0.75f, 2, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(PunchOffset(0.75f, 2, 1.0f), 2.0f * PunchOffset(0.75f, 2, 0.5f));
}

TEST_F(PunchTweenTest, ScaleSwingsAwayAndEndsOnTheStartScaleOnce) {
    Engine::GameObject* object = Engine::GameObject::Create("Punched");
    object->Transform()->SetLocalScale(Engine::Vector3(2.0f, 2.0f, 2.0f));
    int completes = 0;
    PunchScale(object->Transform(), Engine::Vector3(1.0f, 1.0f, 1.0f), 1.0f, 2, 0.5f).OnComplete([&] { ++completes; });
    std::vector<float> xs;
    for (int frame = 0; frame < 12; ++frame) {
        loop.Step(0.1);
        xs.push_back(object->Transform()->LocalScale().x);
    }
    EXPECT_GT(xs[2], 2.0f);  // 0.3 s in: punched outwards
    EXPECT_LT(xs[7], 2.0f);  // 0.8 s in: swinging back past the start
    EXPECT_FLOAT_EQ(xs.back(), 2.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(PunchTweenTest, NullTransformIsRefused) {
    EXPECT_THROW(PunchScale(nullptr, Engine::Vector3(1.0f, 1.0f, 1.0f), 1.0f), Runtime::ArgumentNullException);
}

}  // namespace
