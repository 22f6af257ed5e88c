/*
 * Checks the countdown on a rule-breaking card with an actual inventory, a fake clock set to a
 * fixed time and an in-memory section in place of saved data. The fixture publishes the inventory,
 * the clock and the label presenter factory in the service locator, so the test gives the timer
 * just a view and a bird id. One object is activated twice, before and after the bird is added, so
 * that ownership is what separates the two outcomes.
 */
#include <gtest/gtest.h>

#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/deck/tests/RuleBreakingFakes.h"
#include "game/deck/views/RuleBreakingCardVisualTimer.h"
#include "game/tests/HudFakes.h"

namespace Brask::Tezra::Cards::RuleBreaking {
namespace {

class RuleBreakingCardTimerTestsSection final
    : public Commons::Persistence::IPersistentDataProvider<RuleBreakingBirdsPersistentData> {
public:
    // Hands out the same object on each call, so what is written through the pointer is there at
    // the next read.
    std::shared_ptr<RuleBreakingBirdsPersistentData> Value() const override { return value; }
    std::shared_ptr<RuleBreakingBirdsPersistentData> value = std::make_shared<RuleBreakingBirdsPersistentData>();
};

class RuleBreakingCardTimerTest : public ::testing::Test {
protected:
    RuleBreakingCardTimerTest() {
        ::ServiceLocator<RuleBreakingBirdInventoryHandler>::SetService(inventory);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock);
        ::ServiceLocator<UI::Components::TimeLabelPresenterFactory>::SetService(
            std::make_shared<UI::Components::TimeLabelPresenterFactory>(
                clock, std::make_shared<Run::Testing::KeyLocalization>()));
    }
    // The locator is static, so a service left in it would reach the tests that run after this
    // one.
    ~RuleBreakingCardTimerTest() override {
        ::ServiceLocator<RuleBreakingBirdInventoryHandler>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<UI::Components::TimeLabelPresenterFactory>::SetService(nullptr);
    }

    Engine::EngineLoop loop;
    // Declared before the inventory, whose initializer passes the clock on; members are built in
    // declaration order.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 1, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<RuleBreakingBirdInventoryHandler> inventory = std::make_shared<RuleBreakingBirdInventoryHandler>(
        clock, std::make_shared<RuleBreakingCardTimerTestsSection>());
};

TEST_F(RuleBreakingCardTimerTest, AnOwnedBirdShowsTheCountdownAndAnUnownedOneLeavesTheTimerAsItWas) {
    Engine::GameObject* object = Engine::GameObject::Create("Timer");
    auto* timer = object->AddComponent<Run::RuleBreakingCardVisualTimer>();
    auto* view = object->AddComponent<UI::Components::TimeLabelView>();
    auto* label = Engine::GameObject::Create("Label")->AddComponent<Engine::Widgets::Label>();
    view->SetLabel(label);
    timer->timeLabelView = view;
    // Starts inactive, so the first check shows that Activate left the object alone and the second
    // that it switched it on.
    object->SetActive(false);

    timer->Activate("DarEzid");
    EXPECT_FALSE(object->ActiveSelf()) << "not owned";

    inventory->Add("DarEzid", "DarEzid_RuleBreaking", 3);
    timer->Activate("DarEzid");
    EXPECT_TRUE(object->ActiveSelf());
    // Three steps of 0.5 advance the loop by 1.5 before the label is read.
    for (int i = 0; i < 3; ++i) loop.Step(0.5);
    EXPECT_FALSE(label->Text().empty()) << "the countdown writes the time left";
}

}  // namespace
}  // namespace Brask::Tezra::Cards::RuleBreaking
