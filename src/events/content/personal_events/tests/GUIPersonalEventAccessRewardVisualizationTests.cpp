/*
 * Drives the visualization through a whole hand-out on the engine test loop, with a recording art
 * service in the service locator. A visitor fills the scene fields through SceneFields, since they
 * are private and no scene is loaded. The test then initializes, lets frames pass without a
 * request, sets the fast-forward flag and checks that the routine ends and the art is gone.
 */
#include "events/content/personal_events/GUIPersonalEventAccessRewardVisualization.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IReward.h"
#include "rewards/screens/HandoutServices.h"

namespace Brask::Tezra::Events::Content::Testing {
namespace {

// Stands in for the reward art service: it keeps the render queues it is asked for and returns a
// plain game object as the container.
class AccessVisualizationTestsArt final : public Rewards::Screens::IRewardArt {
public:
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size, Rewards::RewardContainerType,
                                                       int32_t renderQueue, const std::string&) override {
        queues.push_back(renderQueue);
        return Engine::GameObject::Create("Art");
    }
    // Initialize calls the shorter overload; this one exists because the interface demands it.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size, Rewards::RewardContainerType,
                                                       bool, int32_t, const std::string&,
                                                       const Rewards::RewardDisplayContext&, const std::string&,
                                                       std::optional<int32_t>, const std::string&) override {
        return nullptr;
    }
    std::vector<int32_t> queues;
};

// Visitor for SceneFields. The overload is picked by field type, so both labels go through the
// first, the tween list through the second and the content parent through the third.
struct AccessVisualizationTestsWire {
    Engine::Transform* parent;
    Engine::Tweener* tween;
    void operator()(const char* name, Engine::Ref<Engine::Widgets::Label>& field) {
        // Each label gets a game object of its own, named after the field.
        field = Engine::GameObject::Create(name)->AddComponent<Engine::Widgets::Label>();
    }
    void operator()(const char*, std::vector<Engine::Ref<Engine::Tweener>>& field) { field.emplace_back(tween); }
    void operator()(const char*, Engine::Ref<Engine::Transform>& field) { field = parent; }
};

// The flag is set after Visualize has returned, so it also proves that HideText and Reset have
// run. The pointer must stay valid for as long as the routine runs.
Engine::Routine AccessVisualizationTestsRun(GUIPersonalEventAccessRewardVisualization* visualization, bool* done) {
    co_yield visualization->Visualize();
    *done = true;
}

class GUIPersonalEventAccessRewardVisualizationTest : public EngineTests::EngineTest {
protected:
    // The member initializer of art runs before this body, so the registered service is never
    // null.
    GUIPersonalEventAccessRewardVisualizationTest() { ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(art); }
    // The locator is global state; clearing it keeps this fake from reaching later tests.
    ~GUIPersonalEventAccessRewardVisualizationTest() override {
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(nullptr);
    }
    std::shared_ptr<AccessVisualizationTestsArt> art = std::make_shared<AccessVisualizationTestsArt>();
};

TEST_F(GUIPersonalEventAccessRewardVisualizationTest, StaysUntilThePlayerMovesOnThenFadesAndDropsTheArt) {
    auto* visualization = MakeWith<GUIPersonalEventAccessRewardVisualization>("Access");
    Engine::Transform* parent = Make("Parent")->Transform();
    auto* tween = Make("Tween")->AddComponent<Engine::AlphaTween>();
    AccessVisualizationTestsWire wire{parent, tween};
    // Has to come before Initialize, which skips null labels and tweens and reads the content
    // parent.
    GUIPersonalEventAccessRewardVisualization::SceneFields(wire, *visualization);

    visualization->Initialize(nullptr,
                              std::make_shared<Rewards::BaseReward>(
                                  Rewards::RewardModels::RewardType::PersonalEventAccess, 1, "Access", "", ""),
                              100);
    // The queue of 100 passed above plus the offset of 50 added by Initialize.
    EXPECT_EQ(art->queues, std::vector<int32_t>{150});
    Engine::GameObject* container = visualization->RewardContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Transform()->Parent(), parent);
    EXPECT_FALSE(visualization->FastForward());

    bool done = false;
    visualization->StartCoroutine(AccessVisualizationTestsRun(visualization, &done));
    // Thirty frames of 0.1 s are 3 s, far longer than the fade, so only the unset flag can be
    // holding the routine.
    loop.RunFrames(30, 0.1);
    EXPECT_FALSE(done) << "the hand-out waits for the player";
    EXPECT_NE(visualization->RewardContainer(), nullptr);

    visualization->SetFastForward(true);
    // Five frames give 0.5 s for a fade of 0.1 s, which leaves frames over for noticing the flag
    // and for the nested routines to return.
    loop.RunFrames(5, 0.1);
    EXPECT_TRUE(done);
    // Reset clears the flag again, so the request does not carry over to the next hand-out.
    EXPECT_FALSE(visualization->FastForward());
    EXPECT_EQ(visualization->RewardContainer(), nullptr);
    // Shows that HideText has reached the tween and set its fade duration.
    EXPECT_FLOAT_EQ(tween->Duration(), 0.1f);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Content::Testing
