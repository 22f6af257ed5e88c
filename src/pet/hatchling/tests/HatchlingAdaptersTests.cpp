/*
 * Checks the adapters that offer the pet's record and food to other parts of the game: the daily
 * list checker, the age label, the saga's data adapter and the starving offer. The checker is a
 * coroutine, so its tests start it on a behaviour and advance the engine loop frame by frame,
 * completing the service's answer and the popup's closing by hand in between. The other tests call
 * their adapter directly and compare it with the controllers of the same world.
 */
#include <gtest/gtest.h>

#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "pet/hatchling/HatchlingAdapters.h"
#include "pet/hatchling/tests/HatchlingTestSupport.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Hatchling::Testing {
namespace {

// Has no behaviour of its own; it exists because a coroutine needs a behaviour to run on.
class HatchlingAdaptersTestsRunner final : public Engine::Behaviour {};

class HatchlingAdaptersTestsPopups final : public UI::IConnectingPopupStack, public UI::IConnectingPopup {
public:
    std::shared_ptr<UI::IConnectingPopup> ShowConnectingPopup(UI::GUIConnectingPopupInitContext) override {
        ++shown;
        // The aliasing constructor with an empty owner gives a pointer that owns nothing, so
        // releasing it never deletes this object. The object has to outlive whoever holds the
        // pointer.
        return std::shared_ptr<UI::IConnectingPopup>(std::shared_ptr<void>(), this);
    }
    std::shared_ptr<Engine::CustomYieldInstruction> BackAfterTween() override {
        ++closing;
        // The same operation is returned each time and stays unfinished until the test marks it,
        // which lets a test hold the popup in its closing phase.
        return closed;
    }
    int shown = 0;
    int closing = 0;
    std::shared_ptr<UI::AsyncOperation> closed = std::make_shared<UI::AsyncOperation>();
};

// The order of the members matters: the checker is built from the world, the popups and the login
// flag, so they are declared before it and destroyed after it. Its callback captures this, so a
// rig must stay where it was made.
struct HatchlingAdaptersTestsCheckerRig {
    PetWorld world;
    Engine::EngineLoop loop;
    HatchlingAdaptersTestsRunner* runner =
        Engine::GameObject::Create("runner")->AddComponent<HatchlingAdaptersTestsRunner>();
    HatchlingAdaptersTestsPopups popups;
    bool loggedIn = true;
    OnlineHatchlingsChecker checker{
        OnlineHatchlingsCheckerServices{world.food, world.clock, [this] { return loggedIn; },
                                        std::shared_ptr<UI::IConnectingPopupStack>(std::shared_ptr<void>(), &popups)}};
    bool done = false;
    // Waits for the inner routine and only then sets the flag, so the flag tells that the checker
    // has run to its end. The pointed-to flag must outlive the coroutine.
    static Engine::Routine Then(Engine::Routine inner, bool* done) {
        co_yield std::move(inner);
        *done = true;
    }
    void Check(bool popup, bool overrideDate) {
        runner->StartCoroutine(Then(checker.CheckDailyFood(popup, overrideDate), &done));
        loop.RunFrames(1, 0.02);
    }
};

TEST(OnlineHatchlingsCheckerTests, OnlyAStaleOrForcedListIsFetched) {
    struct Case {
        const char* name;
        bool loggedIn;
        bool storedToday;
        Runtime::DateTime now;
        bool overrideDate;
        size_t fetches;
    };
    // A list goes stale with the calendar day, not after 24 hours: at 23:59 on the 10th it still
    // counts, two minutes later it does not. The last row shows that being logged out wins over a
    // forced fetch.
    const std::vector<Case> cases = {
        {"nothing stored", true, false, {2024, 3, 10, 12, 0, 0}, false, 1},
        {"today's list", true, true, {2024, 3, 10, 23, 59, 0}, false, 0},
        {"yesterday's list", true, true, {2024, 3, 11, 0, 1, 0}, false, 1},
        {"forced", true, true, {2024, 3, 10, 12, 0, 0}, true, 1},
        {"logged out", false, false, {2024, 3, 10, 12, 0, 0}, true, 0},
    };
    for (const Case& c : cases) {
        HatchlingAdaptersTestsCheckerRig rig;
        rig.loggedIn = c.loggedIn;
        // The clock is set before the list is stored, so the stale case rests on the date the list
        // itself carries, not on the moment of storing.
        rig.world.clock->now = c.now;
        if (c.storedToday) rig.world.food->UpdateDailyFood(DailyList({}));
        rig.Check(false, c.overrideDate);
        // Nothing answers the request in this test, so a case that fetches may still be waiting;
        // only the cases without a fetch must have finished after the single frame.
        EXPECT_TRUE(rig.done || c.fetches == 1) << c.name;
        EXPECT_EQ(rig.world.service->groups.size(), c.fetches) << c.name;
        EXPECT_EQ(rig.popups.shown, 0) << c.name;
    }
}

TEST(OnlineHatchlingsCheckerTests, TheConnectingPopupStaysUntilTheListArrivesAndHasClosed) {
    HatchlingAdaptersTestsCheckerRig rig;
    rig.Check(true, true);
    EXPECT_EQ(rig.popups.shown, 1);
    EXPECT_EQ(rig.popups.closing, 0);
    Succeed(rig.world.service->daily, DailyList({Entry(Source::Run, 3)}));
    // Gives the routine frames to notice the answer and to ask the popup to close.
    rig.loop.RunFrames(2, 0.02);
    EXPECT_EQ(rig.popups.closing, 1);
    EXPECT_TRUE(rig.world.food->DailyFood());
    EXPECT_FALSE(rig.done) << "waits for the popup to close";
    rig.popups.closed->MarkAsFinished();
    rig.loop.RunFrames(1, 0.02);
    EXPECT_TRUE(rig.done);
}

TEST(HatchlingAgeViewTests, TheFactorysPresenterWritesTheAgeIntoTheLabel) {
    PetWorld world;
    Engine::EngineLoop loop;
    auto* label = Engine::GameObject::Create("Age")->AddComponent<Engine::Widgets::Label>();
    auto presenter = Age::HatchlingAgePresenterFactory::Create(label, world.clock);
    // 49 hours are two days and one hour, so the text must begin with 2. The wording after the
    // number is left open.
    auto pet = HatchedPet(world.clock->now - Runtime::TimeSpan::FromHours(49));
    presenter->UpdateAge(&pet);
    EXPECT_EQ(label->Text().substr(0, 2), "2 ");
    presenter->UpdateAge(nullptr);
    EXPECT_EQ(label->Text(), "");
    Engine::Object::DestroyImmediate(label->GameObject());
    presenter->UpdateAge(&pet);  // the label is gone: nothing to write, nothing breaks
}

TEST(HatchlingServerDataAdapterTests, TheSagaSeesTheControllersRecordAndCalls) {
    PetWorld world;
    HatchlingServerDataAdapter adapter(world.hatchling);
    EXPECT_FALSE(adapter.PlayerHatchling());
    auto fetch = adapter.GetPlayerHatchling(true);
    Succeed(world.service->hatchling, HatchedPet(world.clock->now));
    ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_TRUE(fetch.Result().IsSuccessful());
    auto stored = adapter.PlayerHatchling();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->IsSuccessful());
    EXPECT_EQ(stored->Response.Id, 7);

    auto food = adapter.GetHatchlingFood();
    Succeed(world.service->food, 12);
    ASSERT_TRUE(food.IsCompletedSuccessfully());
    EXPECT_EQ(food.Result().Response, 12);
    // The amount is passed on to the caller and also stored in the food controller.
    EXPECT_EQ(world.food->PlayerFood(), 12);
}

TEST(HatchlingStarvingOfferStatusTests, StarvingNeedsARecordTheTuningNoFoodEnoughAndASadOrDyingPet) {
    const Runtime::DateTime noon{2024, 3, 10, 12, 0, 0};
    PetWorld world;
    bool allowed = true;
    // The callback reads the flag by reference, so switching it later changes the answer of the
    // same status object.
    HatchlingStarvingOfferStatus status(world.hatchling, [&] { return allowed; });
    world.clock->now = noon.AddMinutes(180);
    EXPECT_FALSE(status.IsHatchlingStarving()) << "no record";

    // Fed until minute 60, hungry until minute 180 and sad from then on. The clock already stands
    // at minute 180, so the pet is sad as soon as it is stored.
    auto pet = HatchedPet(noon.AddMinutes(-600));
    pet.LastFedTime = noon;
    pet.FeedAgainTime = noon.AddMinutes(60);
    pet.GracePeriodStartTime = noon.AddMinutes(180);
    pet.FoodNeeded = 10;
    world.hatchling->UpdatePlayerHatchling(pet);
    // One less than the 10 the pet needs; with exactly 10 further down, the player can feed it and
    // the offer's condition ends.
    world.food->UpdatePlayerFood(9, true);
    ASSERT_EQ(world.hatchling->GetHatchlingState(), HatchlingController::State::Sad);
    EXPECT_TRUE(status.IsHatchlingStarving());
    allowed = false;
    EXPECT_FALSE(status.IsHatchlingStarving()) << "the tuning switched off";
    allowed = true;
    world.food->UpdatePlayerFood(10, true);
    EXPECT_FALSE(status.IsHatchlingStarving()) << "the player can feed it";
    // With no food left, the pet's state alone can turn the answer to false: minute 30 lies before
    // the feeding time at minute 60.
    world.food->UpdatePlayerFood(0, true);
    world.clock->now = noon.AddMinutes(30);
    EXPECT_FALSE(status.IsHatchlingStarving()) << "a fed pet";
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling::Testing
