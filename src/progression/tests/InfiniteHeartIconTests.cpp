/*
 * Steps the infinite-heart icon through engine frames and checks when it is visible and when its
 * object is merely active. The fixture publishes an event manager through the global service
 * locator around each test. The factory test joins a presenter to a view and drives it from a fake
 * controller, whose flag it flips between two runs of frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "progression/infinite_hearts/InfiniteHeartIcon.h"

namespace {

using namespace Brask::Tezra;
using Progression::InfiniteHeartIconFactory;
using Progression::InfiniteHeartIconView;

// The remaining time stays at one minute whatever the flag says, so only `active` can change what
// the icon does.
class RunningHearts final : public Progression::IReadOnlyInfiniteHeartController {
public:
    bool IsActive() override { return active; }
    Runtime::TimeSpan GetRemainingActivationDuration() override { return Runtime::TimeSpan::FromMinutes(1); }
    bool active = true;
};

class InfiniteHeartIconTest : public ::testing::Test {
protected:
    void SetUp() override { ::ServiceLocator<GameStates::IEventManager>::SetService(events); }
    // Empties the global slot, so that this test's event manager does not stay published for the
    // next one.
    void TearDown() override { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RunningHearts> hearts = std::make_shared<RunningHearts>();
};

TEST_F(InfiniteHeartIconTest, TheIconStartsOffThenShowsAndHidesWithoutSwitchingOff) {
    auto* view = Engine::GameObject::Create("icon")->AddComponent<InfiniteHeartIconView>();
    loop.RunFrames(1, 0.02);
    EXPECT_FALSE(view->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->IsVisible());
    view->Show();
    EXPECT_TRUE(view->GameObject()->ActiveSelf());
    EXPECT_TRUE(view->IsVisible());
    view->Hide();
    EXPECT_FALSE(view->IsVisible());
    EXPECT_TRUE(view->GameObject()->ActiveSelf()) << "the hide tween hides it";
}

TEST_F(InfiniteHeartIconTest, TheFactoryBindsAPresenterThatShowsTheIconWhileHeartsRun) {
    InfiniteHeartIconFactory factory(hearts);
    // A null object and an object without the view both yield a null presenter instead of an
    // exception.
    EXPECT_EQ(factory.CreatePresenter(nullptr), nullptr);
    EXPECT_EQ(factory.CreatePresenter(Engine::GameObject::Create("no view")), nullptr);

    auto* view = Engine::GameObject::Create("icon")->AddComponent<InfiniteHeartIconView>();
    loop.RunFrames(1, 0.02);
    auto presenter = factory.CreatePresenter(view->GameObject());
    ASSERT_NE(presenter, nullptr);
    presenter->Initialize();
    // 60 frames of 0.02 s make 1.2 s, just past the first tick at one second.
    loop.RunFrames(60, 0.02);
    EXPECT_TRUE(view->IsVisible()) << "shown at the first tick, a second in";

    hearts->active = false;
    loop.RunFrames(60, 0.02);
    EXPECT_FALSE(view->IsVisible());

    // The presenter going first leaves the icon nothing to tear down later.
    presenter.reset();
    Engine::Object::DestroyImmediate(view->GameObject());
}

}  // namespace
