/*
 * Checks how a HoverBalloon takes up and drops a load, how a pig uses it through the
 * IPigHoverBalloon interface, and how it climbs and pops. The balloon reads its surroundings from
 * the current run's room, so the fixture supplies a room with towers and two camera transforms.
 * Towers must be added before the frames that depend on them, and a room without any is a case of
 * its own.
 */
#include <memory>
#include <vector>

#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/construction/Tower.h"
#include "game/level/objects/HoverBalloon.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class BalloonRoom final : public FakeRoom {
public:
    std::vector<Tower*> towers;
    // Both cameras are created with the room and keep their default position, which serves as the
    // base height for the pop limit tested below.
    Engine::Transform* slingshotCamera = Engine::GameObject::Create("SlingshotCamera")->Transform();
    Engine::Transform* castleCamera = Engine::GameObject::Create("CastleCamera")->Transform();
    const std::vector<Tower*>& Towers() const override { return towers; }
    Engine::Transform* SlingshotCamera() const override { return slingshotCamera; }
    Engine::Transform* CastleCamera() const override { return castleCamera; }
};

class BalloonRun final : public FakeRun {
public:
    BalloonRoom* room = nullptr;
    IRoom* CurrentRoom() const override { return room; }
};

class HoverBalloonTest : public DestructibleTest {
protected:
    HoverBalloonTest() {
        // Members are built before this body runs, so the run can be handed a finished room and
        // then be made current. Balloons are made after that, inside the tests.
        run.room = &balloonRoom;
        runInfo->SetCurrentRun(&run);
    }

    HoverBalloon* MakeBalloon(Engine::Vector3 position) {
        Engine::GameObject* object = Engine::GameObject::Create("Balloon");
        // Kept inactive while the position, body and tuning values are set, so that the balloon
        // wakes with all of them in place.
        object->SetActive(false);
        object->Transform()->SetPosition(position);
        object->AddComponent<Engine::Rigidbody2D>()->SetSleepingAllowed(false);
        auto* balloon = object->AddComponent<HoverBalloon>();
        balloon->m_force_P = 5.0f;
        balloon->m_maxLiftForce = 50.0f;
        balloon->m_maxYOffsetBeforePop = 30.0f;
        object->SetActive(true);
        return balloon;
    }
    void AddTower(float x) {
        Engine::GameObject* object = Engine::GameObject::Create("Tower");
        object->Transform()->SetPosition({x, 0.0f, 0.0f});
        // Switched off before Tower is added, so the component supplies a position without
        // starting up itself.
        object->SetActive(false);
        balloonRoom.towers.push_back(object->AddComponent<Tower>());
    }

    BalloonRoom balloonRoom;
    BalloonRun run;
};

TEST_F(HoverBalloonTest, ABalloonCarryingAChainOfBlocksWeighsTheirMasses) {
    Engine::GameObject* lower = Engine::GameObject::Create("Lower");
    auto* lowerBody = lower->AddComponent<Engine::Rigidbody2D>();
    lowerBody->SetMass(3.0f);
    Engine::GameObject* upper = Engine::GameObject::Create("Upper");
    auto* upperBody = upper->AddComponent<Engine::Rigidbody2D>();
    upperBody->SetMass(2.0f);
    // The joint on the upper block points to the lower one. Attaching the upper block must follow
    // that link and add both masses, 2 + 3 = 5.
    upper->AddComponent<Engine::HingeJoint2D>()->SetConnectedBody(lowerBody);
    AddTower(40.0f);
    HoverBalloon* balloon = MakeBalloon({20.0f, 5.0f, 0.0f});
    int detached = 0;
    Runtime::Connection heard = balloon->Detached().Subscribe([&detached] { ++detached; });
    Frames(1);
    balloon->Attach(upperBody);
    EXPECT_EQ(detached, 1) << "attaching lets go first";
    EXPECT_FLOAT_EQ(balloon->CarriedWeightMultiplier(), 5.0f);
    EXPECT_EQ(balloon->AttachedRigidbody(), upperBody);
    balloon->Detach();
    // One detach came from Attach, though nothing was carried yet, and one from this explicit
    // call; an empty balloon's multiplier is 1.
    EXPECT_EQ(detached, 2);
    EXPECT_FLOAT_EQ(balloon->CarriedWeightMultiplier(), 1.0f);
}

TEST_F(HoverBalloonTest, APigsViewCarriesItsBodyAndHearsTheDetachUntilItUnsubscribes) {
    Engine::GameObject* pig = Engine::GameObject::Create("Pig");
    auto* body = pig->AddComponent<Engine::Rigidbody2D>();
    AddTower(40.0f);
    IPigHoverBalloon* view = MakeBalloon({20.0f, 5.0f, 0.0f})->GetComponent<IPigHoverBalloon>();
    ASSERT_NE(view, nullptr);
    // The cast reaches the same object through its full type, to call Detach and read the body
    // that the interface attached.
    auto* balloon = static_cast<HoverBalloon*>(view);
    Frames(1);
    view->AttachToBody(body);
    int heard = 0;
    // Set after attaching, because attaching itself announces a detach that would otherwise be
    // counted.
    view->SetOnDetached([&heard] { ++heard; });
    EXPECT_EQ(balloon->AttachedRigidbody(), body);
    balloon->Detach();
    EXPECT_EQ(heard, 1);
    // An empty function ends the subscription, so the next detach leaves the count at 1.
    view->SetOnDetached({});
    balloon->Detach();
    EXPECT_EQ(heard, 1);
}

TEST_F(HoverBalloonTest, AnEmptyBalloonClimbsTowardsTwoHundredAndPopsAboveItsLimit) {
    // Without gravity the climb comes from the balloon's own lift.
    Engine::Physics2D::SetGravity({0.0f, 0.0f});
    AddTower(40.0f);
    HoverBalloon* balloon = MakeBalloon({20.0f, 0.0f, 0.0f});
    Engine::Ref<Engine::GameObject> handle(balloon->GameObject());
    Frames(2);
    EXPECT_FLOAT_EQ(balloon->CurrentTargetAltitude(), 200.0f);
    float lastY = 0.0f;
    // The height is saved before each frame because the object cannot be read once it has popped.
    // The cap of 400 frames turns a balloon that does not pop into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 400 && handle.Get() != nullptr; ++i) {
        lastY = handle->Transform()->Position().y;
        Frames(1);
    }
    EXPECT_EQ(handle.Get(), nullptr);
    // The last height is read one frame before the pop, so it may lie a little to either side of
    // 30; the bounds leave room for that.
    EXPECT_GT(lastY, 25.0f);
    EXPECT_LT(lastY, 40.0f);  // popped just above the slingshot height + 30
}

TEST_F(HoverBalloonTest, WithoutTowersTheBalloonNeverPops) {
    // A height of 100 is far beyond the offset of 30, so it is the empty tower list that keeps the
    // balloon alive.
    HoverBalloon* balloon = MakeBalloon({20.0f, 100.0f, 0.0f});
    Engine::Ref<Engine::GameObject> handle(balloon->GameObject());
    Frames(10);
    EXPECT_NE(handle.Get(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
