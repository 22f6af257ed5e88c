/*
 * Checks components that follow the camera, along with touch averaging and date windows. The
 * camera tests move the camera transform, run a frame and compare world positions, with room and
 * transition events on the bus deciding when following starts and stops. The remaining tests need
 * no camera movement.
 */
#include "game/run/rendering/tests/RenderingTestSupport.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/rendering/CameraFollowers.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class CameraFollowersTest : public BirdTest {
protected:
    // Room activation is the moment at which a follower measures its offset from the camera.
    void Activate() {
        bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, nullptr));
    }
    Engine::Transform* CameraTransform() { return mainCamera->GameObject()->Transform(); }
};

TEST_F(CameraFollowersTest, FollowsTheCamerasChosenAxesFromTheNextRoomActivation) {
    Engine::GameObject* sky = Engine::GameObject::Create("Sky");
    sky->Transform()->SetPosition({1.0f, 2.0f, 30.0f});  // 40 behind the camera at z -10
    auto* follow = sky->AddComponent<FollowCamera>();
    follow->m_followZ = true;
    CameraTransform()->SetPosition({5.0f, 5.0f, -20.0f});
    Frames(1);
    EXPECT_EQ(sky->Transform()->Position(), Engine::Vector3(1.0f, 2.0f, 30.0f));  // no room activated yet

    Activate();  // offsets taken now: (−4, −3, 50)
    CameraTransform()->SetPosition({100.0f, 50.0f, -5.0f});
    Frames(1);
    // Only z follows: -5 + 50 = 45. The large x and y moves of the camera must not show.
    EXPECT_EQ(sky->Transform()->Position(), Engine::Vector3(1.0f, 2.0f, 45.0f));

    // Two axes: x and y follow, z stays.
    follow->m_followZ = false;
    follow->m_followX = follow->m_followY = true;
    CameraTransform()->SetPosition({10.0f, 10.0f, 0.0f});
    Frames(1);
    // The offsets from the activation still hold, giving x 6 and y 7. If z still followed, it
    // would be 50 here.
    EXPECT_EQ(sky->Transform()->Position(), Engine::Vector3(10.0f - 4.0f, 10.0f - 3.0f, 45.0f));
}

TEST_F(CameraFollowersTest, RidesWithTheCameraDuringATransitionKeepingThePreservedAxes) {
    Engine::GameObject* parent = Engine::GameObject::Create("Background");
    Engine::GameObject* cloud = Engine::GameObject::Create("Cloud");
    cloud->Transform()->SetParent(parent->Transform(), false);
    // Sets the world position after parenting, so the expected values below do not depend on the
    // parent.
    cloud->Transform()->SetPosition({3.0f, 4.0f, 5.0f});
    auto* follow = cloud->AddComponent<FollowCameraDuringTransition>();
    follow->m_preserveYPosition = true;
    CameraTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    Frames(1);
    auto send = [&](CameraRoomTransition* transition, CameraRoomTransitionEventType type) {
        bus->Send(CameraRoomTransitionEventArgs{transition, type});
    };
    // A completion it did not ride along with leaves it where it is.
    send(nullptr, CameraRoomTransitionEventType::Completed);
    EXPECT_EQ(cloud->Transform()->Parent(), parent->Transform());

    // The camera's transition announces its start.
    CameraRoomTransition transition(CameraTransform(), nullptr, &room, {}, {});
    EXPECT_EQ(cloud->Transform()->Parent(), CameraTransform());
    CameraTransform()->SetPosition({20.0f, 7.0f, -10.0f});
    Frames(1);
    // The camera moved by (20, 7, 0). x rises from 3 to 23, while the preserved y stays at 4
    // instead of reaching 11.
    EXPECT_EQ(cloud->Transform()->Position(), Engine::Vector3(23.0f, 4.0f, 5.0f));
    send(&transition, CameraRoomTransitionEventType::Completed);
    EXPECT_EQ(cloud->Transform()->Parent(), parent->Transform());
    // Going back to the old parent must keep the world position, or the cloud would jump when the
    // transition ends.
    EXPECT_EQ(cloud->Transform()->Position(), Engine::Vector3(23.0f, 4.0f, 5.0f));
}

TEST(TouchInputBufferTest, AveragesTheLastFourInputs) {
    TouchInputBuffer buffer;
    // An empty buffer averages to zero rather than dividing by a count of zero.
    EXPECT_EQ(buffer.GetAverageInput(), Engine::Vector2(0.0f, 0.0f));
    for (int32_t x = 1; x <= 5; ++x) buffer.AddInput({static_cast<float>(x), 1.0f});
    // The first input has dropped out: (2 + 3 + 4 + 5) / 4 = 3.5, where all five would average 3.
    EXPECT_EQ(buffer.GetAverageInput(), Engine::Vector2(3.5f, 1.0f));
    buffer.Clear();
    EXPECT_EQ(buffer.GetAverageInput(), Engine::Vector2(0.0f, 0.0f));
}

TEST_F(CameraFollowersTest, ATimeWindowShowsItsObjectOnlyStrictlyInsideIt) {
    const int32_t year = Runtime::DateTime::Now().Year();
    struct Case {
        int32_t startYear, endYear;
        bool shown;
    };
    // Inside; not begun; already ended; ending before it starts.
    for (const Case& c : {Case{year - 1, year + 1, true}, Case{year + 1, year + 2, false},
                          Case{year - 2, year - 1, false}, Case{year + 1, year - 1, false}}) {
        Engine::GameObject* object = Engine::GameObject::Create("Seasonal");
        auto* window = object->AddComponent<TimeSpanDependent>();
        // Whole years on either side of the current one keep the outcome the same on whatever day
        // the test runs.
        window->m_start = {c.startYear, 6, 1, 12, 0, 0};
        window->m_end = {c.endYear, 6, 1, 12, 0, 0};
        Frames(1);
        EXPECT_EQ(object->ActiveSelf(), c.shown) << c.startYear << " to " << c.endYear;
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
