// The personal-event reward's countdown label: refreshed every second, zero after the end.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "events/core/gameplay/PersonalEventRewardLabelSetter.h"
#include "events/core/gameplay/PersonalEvents.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "rewards/core/RewardRecords.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Events {
namespace {

// Puts a label and its setter on one object and drives them with two separate clocks: the engine
// loop, which makes frames pass, and the fake server time, from which the remaining time follows.
// A test moves the server time first and then runs the frames, so that the next refresh shows the
// new value.
class PersonalEventRewardLabelSetterTests : public ::testing::Test {
protected:
    PersonalEventRewardLabelSetterTests() {
        Engine::GameObject* object = Engine::GameObject::Create("PersonalEventLabel");
        label = object->AddComponent<Engine::Widgets::Label>();
        // A visible text, so that the first check proves the label was emptied and had not simply
        // started out empty.
        label->SetText("placeholder");
        setter = object->AddComponent<PersonalEventRewardLabelSetter>();
        setter->SetLabel(label);
    }

    static Rewards::RewardDisplayContext Context() {
        return Rewards::RewardDisplayContext(std::nullopt, false, false, "",
                                             Rewards::RewardModels::RewardSource::Empty);
    }

    // A little over one second of 20 ms frames.
    void Second() {
        // 55 frames of 0.02 s make 1.1 s, enough for one refresh but not two. The fake server time
        // does not move here.
        for (int frame = 0; frame < 55; ++frame) loop.Step(0.02);
    }

    // Declared first, so it exists before the constructor body creates the object and is destroyed
    // after the other members.
    Engine::EngineLoop loop;
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    Engine::Widgets::Label* label = nullptr;
    PersonalEventRewardLabelSetter* setter = nullptr;
};

TEST_F(PersonalEventRewardLabelSetterTests, TheLabelCountsDownEverySecondAndShowsZeroAfterTheEnd) {
    EXPECT_EQ(label->Text(), "") << "emptied until a reward is shown";
    PersonalEventReward reward("event", time->now + Runtime::TimeSpan(0, 0, 2), time, nullptr);

    setter->Init(reward, 0, Context());
    EXPECT_EQ(label->Text(), "0:02");

    time->now = time->now + Runtime::TimeSpan(0, 0, 1);
    Second();
    EXPECT_EQ(label->Text(), "0:01");

    // Now 6 s after the start for an event that ended at 2 s: the remainder would be -4 s, yet the
    // label stays at zero.
    time->now = time->now + Runtime::TimeSpan(0, 0, 5);
    Second();
    EXPECT_EQ(label->Text(), "0:00");
}

TEST_F(PersonalEventRewardLabelSetterTests, AnotherRewardIsRefusedWithAnError) {
    Rewards::BaseReward feathers(Rewards::RewardModels::RewardType::Feathers, 5, "", "", "");
    // Must exist before Init, which logs the error during the call.
    TestSupport::ExpectLoggedErrors error("Expected reward to be of type PersonalEventReward. But was Feathers");

    setter->Init(feathers, 0, Context());

    EXPECT_EQ(error.Count(), 1u);
    EXPECT_EQ(label->Text(), "");
}

}  // namespace
}  // namespace Brask::Tezra::Events
