/*
 * Runs start-up actions one at a time by calling ConditionPassed and Execute directly, with
 * offers, payments, flags, clocks and popups played by fakes and lambdas. Execute returns a
 * coroutine, which a test steps with MoveNext, either checking single steps or looping to its end.
 * Tests change a fake or a captured local between calls and expect the same action to answer
 * differently. Where a fake goes into the global service locator or root scope, the test takes it
 * out again so that later tests do not find it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/startscreen/StartupData.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "commons/system/WireworkStaticResolver.h"
#include "backend/compliance/PersonalisedAds.h"
#include "runtime/di/ContainerBuilder.h"
#include "flock/costumes/AnnouncementPopups.h"
#include "flock/deck/DeckAnnouncement.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "backend/ports/store/PaymentController.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "player/config/TweakDataConfiguration.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "saga/catalogue/GuestBirds.h"
#include "saga/ports/store/Offers.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "shell/startup/AnnouncementStartupActions.h"
#include "shell/startup/OfferStartupActions.h"
#include "profile/profile_popup/ProfileSetupPopupLauncher.h"
#include "shell/tests/ShellFakes.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::StartScreen {
namespace {

using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

// Times share one fixed day, so the tests compare only hours and minutes.
Runtime::DateTime At(int32_t hour, int32_t minute) { return Runtime::DateTime(2026, 3, 1, hour, minute, 0); }

// Flag store in memory. GetValue uses operator[], so a key that was never set reads as false and
// is added to the map. Tests may also write to values directly.
struct OfferAndAnnouncementActionTestsFlags final : Commons::Repositories::IRepository<bool> {
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    bool GetValue(const std::string& key) override { return values[key]; }
    std::map<std::string, bool> values;
};

class OfferAndAnnouncementActionTestsOfferList final : public Offers::IOfferController {
public:
    std::vector<std::shared_ptr<Offers::OfferBase>> ActiveOffers() override { return offers; }
    // Appends the offer, and the order counts: the action walks the list from the front and takes
    // the first offer that is due. The returned pointer refers to the same object as the list
    // entry.
    std::shared_ptr<Offers::Offer> Add(std::string id, bool seen) {
        auto offer = Offers::Tests::MakeOffer(id, "product_" + id);
        offer->HasOfferBeenSeen(seen);
        offers.push_back(offer);
        return offer;
    }
    std::vector<std::shared_ptr<Offers::OfferBase>> offers;
};

class OfferReadinessTest : public ::testing::Test {
protected:
    // An action over the fixture's offers without a payment controller. That is enough for
    // ReadyToTrigger, the pick and the action id; the test of ConditionPassed builds its own
    // action with payments.
    ActionShowOfferPopup Action(int32_t cadence) {
        ActionShowOfferPopup action(ActionShowOfferPopup::Services{offers, nullptr});
        action.Config.Id = ActionShowOfferPopup::Id;
        action.Config.CadenceInMinutes = cadence;
        return action;
    }
    // Enters a record as if the offer had been shown at that time. The key is the action's name,
    // an underscore and the offer id, the same text GetActionId gives once that offer is picked.
    // With another key the action would not find the record.
    void Record(const std::string& offerId, Runtime::DateTime when) {
        data.value->ActionsData.push_back({std::string("ActionShowOfferPopup_") + offerId, when});
    }

    std::shared_ptr<OfferAndAnnouncementActionTestsOfferList> offers =
        std::make_shared<OfferAndAnnouncementActionTestsOfferList>();
    ShellTests::HeldSection<Player::StartupData> data;
    Commons::ServerTime::Testing::FakeServerTime time{Runtime::DateTime()};
};

TEST_F(OfferReadinessTest, EachOfferKeepsItsOwnCadenceUnderItsOwnRecord) {
    offers->Add("first", true);
    offers->Add("second", false);
    Record("first", At(12, 0));
    time.now = At(12, 10);
    struct Case {
        int32_t cadence;
        const char* chosen;  // null: not ready
    };
    // The first offer was recorded 10 minutes before now. A cadence of 720 is not over, so the
    // walk moves on to the second, which has no record. A cadence of 5 is over, so the first is
    // due again. With -1 nothing is picked, not even the unrecorded second offer.
    for (const Case& c : {Case{720, "second"}, Case{-1, nullptr}, Case{5, "first"}}) {
        SCOPED_TRACE(c.cadence);
        // ReadyToTrigger leaves its pick inside the action, so each row starts with a new one and
        // cannot see the pick of the row before.
        ActionShowOfferPopup action = Action(c.cadence);
        EXPECT_EQ(action.ReadyToTrigger(data, time), c.chosen != nullptr);
        if (c.chosen == nullptr) {
            EXPECT_EQ(action.OfferThatWillTrigger(), nullptr) << "the first record stops the walk";
            continue;
        }
        ASSERT_NE(action.OfferThatWillTrigger(), nullptr);
        EXPECT_EQ(action.OfferThatWillTrigger()->Id(), c.chosen);
        // The id changes with the pick, which is what gives each offer a record of its own.
        EXPECT_EQ(action.GetActionId(), std::string("ActionShowOfferPopup_") + c.chosen);
    }

    // A recorded offer the player has not seen yet is chosen again, whatever its cadence.
    offers->offers.front()->HasOfferBeenSeen(false);
    // Under this cadence the same record made the walk pass over the first offer above. Only the
    // seen flag has changed since.
    ActionShowOfferPopup again = Action(720);
    ASSERT_TRUE(again.ReadyToTrigger(data, time));
    EXPECT_EQ(again.OfferThatWillTrigger()->Id(), "first");
}

// Payment controller with two settings, whether it is ready and which store ids it sells. The ids
// are the same for each display group. PurchaseProductAsync is not a coroutine, so its exception
// reaches the caller at once instead of through the task.
class Payments final : public Store::IPaymentController {
public:
    Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(std::string,
                                                               std::optional<Store::PurchaseProperties>) override {
        throw Runtime::NotSupportedException("not here");
    }
    std::shared_ptr<Store::PaymentProduct> GetProduct(const std::string&,
                                                      std::optional<Configuration::ProductDisplayGroup>) override {
        return nullptr;
    }
    bool IsInitialized() const override { return initialized; }
    std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup) override { return ids; }
    bool initialized = true;
    std::vector<std::string> ids;
};

TEST_F(OfferReadinessTest, TheConditionNeedsReadyPaymentsAPickAndEveryProductSoldAsAnOffer) {
    auto payments = std::make_shared<Payments>();
    // Kept in a variable because the test later adds a product to the template and expects the set
    // made from it to follow.
    auto setTemplate =
        Offers::Tests::SetTemplate("set", {Offers::Tests::Product("a", ""), Offers::Tests::Product("b", "")});
    offers->offers = {Offers::Tests::MakeOfferSet(setTemplate)};
    ActionShowOfferPopup action(ActionShowOfferPopup::Services{offers, payments});
    action.Config.Id = ActionShowOfferPopup::Id;
    EXPECT_FALSE(action.ConditionPassed()) << "no pick: readiness is not consulted by the queue";
    // ConditionPassed works on the pick that ReadyToTrigger stores, so this call has to come
    // first.
    ASSERT_TRUE(action.ReadyToTrigger(data, time));
    EXPECT_TRUE(action.ConditionPassed()) << "a set whose products have no store ids passes";

    // Product c is the first with a store id. The condition fails while payments does not list
    // gems_1 and passes as soon as it does, so one unsold product is enough to hold back the whole
    // set.
    setTemplate->Products.push_back(Offers::Tests::Product("c", "gems_1"));
    EXPECT_FALSE(action.ConditionPassed());
    payments->ids = {"gems_1"};
    EXPECT_TRUE(action.ConditionPassed());
    // The id is still listed, so this failure comes from the payments not being ready.
    payments->initialized = false;
    EXPECT_FALSE(action.ConditionPassed());

    // Without the start screen's offer handler (on the map) the action ends at once.
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    // The very first step already reports the end, so the queue does not lose a frame here.
    EXPECT_FALSE(routine.MoveNext());
}

TEST(ProfileSetupActionTest, WaitsForASynchronisedClockAndAPlayerlessLogin) {
    // The callbacks capture these locals by reference, so flipping one changes the next answer of
    // the same action. Both have to be true for the condition to pass.
    bool synced = false, noPlayer = true;
    std::vector<std::string> said;
    int popups = 0;
    ActionShowPlayerProfileSetup::Services services;
    services.IsServerTimeSynchronised = [&] { return synced; };
    services.HasNoPlayer = [&] { return noPlayer; };
    // Text and duration go into one string, so a single comparison covers both. The cast drops
    // fractions: 3.0 seconds ends up as "/3".
    services.AdvisorSay = [&](const std::string& text, float seconds) {
        said.push_back(text + "/" + std::to_string(static_cast<int>(seconds)));
    };
    // The returned task is already complete, so the routine has no popup to wait for.
    services.ShowProfileSetupPopup = [&] {
        ++popups;
        return Runtime::CompletedTask();
    };
    ActionShowPlayerProfileSetup action(services);
    EXPECT_FALSE(action.ConditionPassed());
    synced = true;
    EXPECT_TRUE(action.ConditionPassed());
    noPlayer = false;
    EXPECT_FALSE(action.ConditionPassed());

    // The condition is false at this point, yet the routine still speaks and opens the popup.
    // Execute does not ask the condition again; that is up to its caller.
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    while (routine.MoveNext()) {
    }
    EXPECT_EQ(said, std::vector<std::string>{"Player-Setup-Advisor-Message/3"});
    EXPECT_EQ(popups, 1);
}

TEST(ProfileSetupActionTest, ByDefaultOpensTheBoundLauncherAndWaitsUntilItsPopupHasClosed) {
    // Stands in for the popup launcher. The popup counts as open until the test completes closed,
    // which lets the test decide when the wait ends.
    struct Launcher final : Profile::IProfileSetupPopupLauncher {
        Runtime::Task<void> ShowProfileSetupPopupAsync(Engine::Transform*, Engine::GameObject*) override {
            ++opened;
            return closed.Task();
        }
        int opened = 0;
        Runtime::TaskCompletionSource<void> closed;
    };
    auto launcher = std::make_shared<Launcher>();
    ::ServiceLocator<Profile::IProfileSetupPopupLauncher>::SetService(launcher);
    // Must be constructed while the launcher is registered. The locator is emptied before Execute,
    // and the launcher is still opened, so the default services take hold of it in the
    // constructor.
    ActionShowPlayerProfileSetup action;
    ::ServiceLocator<Profile::IProfileSetupPopupLauncher>::SetService(nullptr);

    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    // The popup's task stays open for three steps. The routine has to keep running and must have
    // opened the popup once, not once per step.
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(routine.MoveNext());
    EXPECT_EQ(launcher->opened, 1);
    // Has to come before the loop below, which would otherwise never end because the routine waits
    // for this task.
    launcher->closed.SetResult();
    while (routine.MoveNext()) {
    }
    EXPECT_EQ(launcher->opened, 1);
}

TEST(WheelOfFortuneActionTest, WithTheWheelNothingShowsAndTheActionTakesOneFrame) {
    int rolls = 0, popups = 0;
    ActionWheelOfFortune::Services services;
    services.UseWheelOfFortune = [] { return true; };
    services.ShouldGiveReward = [&] {
        ++rolls;
        return true;
    };
    // An empty optional means that there is no reward to hand out.
    services.TryGetReward = []() -> std::optional<Rewards::RewardPtr> { return std::nullopt; };
    services.ShowBonusRewardPopup = [&](Rewards::RewardPtr) {
        ++popups;
        return Runtime::FromResult(false);
    };
    ActionWheelOfFortune action(services);
    EXPECT_TRUE(action.ConditionPassed());
    // The roll takes place inside ConditionPassed, even with the wheel in use. Asking the
    // condition therefore has the side effects of ShouldGiveReward.
    EXPECT_EQ(rolls, 1);
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    // One yield and then the end: the first step returns true, the second false.
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(popups, 0);
}

TEST(TransmogAnnouncementTest, ShowsTheCostumesPopupOnlyBeforeItsEndDateAndUntilSeen) {
    auto flags = std::make_shared<OfferAndAnnouncementActionTestsFlags>();
    auto tweaks = std::make_shared<Configuration::TweakDataConfiguration>();
    tweaks->TransmogAnnouncementEndDate = At(12, 0);
    // The clock callback reads this local by reference, so setting it moves the time for an action
    // that already exists.
    Runtime::DateTime now = At(11, 0);
    int shown = 0;
    ActionTransmogAnnouncement action(std::make_shared<Flock::ActionTransmogAnnouncement>(
        flags, tweaks, [&] { return now; },
        [&](std::shared_ptr<Flock::GUITransmogAnnouncementPopup::InitContext> context)
            -> Flock::GUITransmogAnnouncementPopup* {
            EXPECT_NE(context->Presenter, nullptr);
            ++shown;
            // A null result plays a popup that could not be opened and leads to the logged error
            // expected below.
            return nullptr;
        }));
    ASSERT_TRUE(action.ConditionPassed());
    {
        ::TestSupport::ExpectLoggedErrors notShown("The transmog announcement could not be shown");
        // The routine runs to its end while notShown is alive, because the expected error is
        // logged during the run and not by ConditionPassed.
        Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
        while (routine.MoveNext()) {
        }
    }
    EXPECT_EQ(shown, 1) << "the costumes' popup with its presenter";
    now = At(12, 0);
    EXPECT_FALSE(action.ConditionPassed()) << "at or after the end date";
    now = At(11, 0);
    // The clock is back at 11:00, before the end date, so the seen flag alone turns the condition
    // down. The key must be spelled as the action reads it.
    flags->values["hasSeenTransmogAnnouncement"] = true;
    EXPECT_FALSE(action.ConditionPassed());
}

// --- announcements

struct EnoughBirds final : BuildYourDeck::IDeckCondition {
    bool IsMet() override { return met; }
    bool met = true;
};

// The announcement's view, closed by the test.
struct AnnouncementView final : Flock::IAnnouncementView {
    void Initialize(UI::GUIPopup*) override {}
    // The view holds its presenter weakly and does not own it. While the announcement is open
    // something else, here the running action, has to keep the presenter alive for lock() to
    // return it.
    void SetPresenter(std::weak_ptr<Flock::IAnnouncementPresenter> p) override { presenter = p; }
    Runtime::Task<void> Show() override {
        ++shows;
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> BackAfterTween() override { return Runtime::CompletedTask(); }
    std::weak_ptr<Flock::IAnnouncementPresenter> presenter;
    int shows = 0;
};

TEST(BuildYourDeckAnnouncementTest, ShownAtMostOnceAndEndsWhenClosed) {
    auto flags = std::make_shared<OfferAndAnnouncementActionTestsFlags>();
    auto enough = std::make_shared<EnoughBirds>();
    auto view = std::make_shared<AnnouncementView>();
    // The same view and flag store go into each presenter, so what one action does can be seen by
    // the test and by the next action.
    ActionBuildYourDeckAnnouncement::Services services{
        enough, flags, [&] { return Flock::AnnouncementFactory(view, nullptr, flags).CreatePresenter(); }};
    {
        ActionBuildYourDeckAnnouncement first(services);
        enough->met = false;
        EXPECT_FALSE(first.ConditionPassed());
        enough->met = true;
        ASSERT_TRUE(first.ConditionPassed());
        Engine::Routine routine = first.Execute(std::make_shared<StartupActionContext>());
        EXPECT_TRUE(routine.MoveNext());
        EXPECT_EQ(view->shows, 1);
        EXPECT_TRUE(routine.MoveNext()) << "waits while the announcement is open";
        Runtime::Task<void> closing = view->presenter.lock()->Close();
        // The view's own tasks complete at once, so after Close nothing is left to wait for and
        // the very next step ends the routine.
        EXPECT_FALSE(routine.MoveNext());
    }
    // A new action over the same services. The deck condition is still met, so only the stored
    // flag can refuse it.
    ActionBuildYourDeckAnnouncement next(services);
    EXPECT_FALSE(next.ConditionPassed()) << "the flag set by showing keeps it off";
}

// Only the patching popup's shown flag has state here; the other members answer as for a player
// without legacy unlocks.
struct LegacyGuestBirdData final : Saga::IGuestBirdLegacyDataHandler {
    std::optional<std::string> LegacyUnlockBirdIdFromEvent() const override { return std::nullopt; }
    void SetLegacyUnlockBirdIdFromEvent(std::optional<std::string>) override {}
    bool HasShownPatchingStepPopup() const override { return shown; }
    void SetHasShownPatchingStepPopup(bool value) override { shown = value; }
    bool HasSeenLegacyUnlockingSequence(const std::string&) override { return false; }
    bool shown = false;
};

// Releases evolutions for "pirate" alone, whatever the tier, and notes each tier it is asked
// about. The tiers are kept as int so that the list compares and prints plainly.
struct ReleasedEvolutions final : Costumes::IEvolutionController {
    CostumeEvolutionTier GetMaxEvolutionTier(const Costumes::CostumePartId&) override {
        return CostumeEvolutionTier::Basic;
    }
    bool IsMaxEvolutionOwned(const Costumes::CostumePartId&) override { return false; }
    bool TryGetOwnedEvolution(const Costumes::CostumePartId&, CostumeEvolutionTier&) override { return false; }
    bool TryGetNextEvolution(const Costumes::CostumePartId&, CostumeEvolutionTier&) override { return false; }
    CostumeEvolutionTier UpgradeCostumeEvolution(const Costumes::CostumePartId&) override {
        return CostumeEvolutionTier::Basic;
    }
    bool IsEvolutionReleased(const std::string& hatSetId, CostumeEvolutionTier tier) override {
        asked.push_back(static_cast<int>(tier));
        return hatSetId == "pirate";
    }
    std::vector<int> asked;
};

TEST(HatEvolutionAnnouncementTest, NeverShowsAndAsksTheEvolutionControllerForTheFinalTier) {
    EXPECT_FALSE(ActionHatEvolutionAnnouncement().ConditionPassed());
    EXPECT_FALSE(ActionHatEvolutionAnnouncement::IsMaxEvolutionReleased("pirate")) << "no evolution controller";
    // The controller is registered only now, so the check above also covers the case of none being
    // found, which answers false instead of throwing.
    auto evolutions = std::make_shared<ReleasedEvolutions>();
    ::ServiceLocator<Costumes::IEvolutionController>::SetService(evolutions);
    EXPECT_TRUE(ActionHatEvolutionAnnouncement::IsMaxEvolutionReleased("pirate"));
    EXPECT_TRUE(ActionHatEvolutionAnnouncement::CanShowFinalEvolution("pirate"));
    EXPECT_FALSE(ActionHatEvolutionAnnouncement::CanShowFinalEvolution("knight"));
    ::ServiceLocator<Costumes::IEvolutionController>::SetService(nullptr);
    // Three questions reached the controller, one from IsMaxEvolutionReleased and two from
    // CanShowFinalEvolution, each for the final tier. The parentheses make a vector of three equal
    // entries; braces would list two values.
    EXPECT_EQ(evolutions->asked, std::vector<int>(3, static_cast<int>(CostumeEvolutionTier::Final)));
}

TEST(GuestBirdPatchingNotesTest, ConsideredOnceSoALevel44PlayerNeverGetsThem) {
    struct Case {
        int32_t level;
        bool allUnlocked, specificUnlocks, passes;
    };
    // The first two rows place the limit between 44 and 45. The rows at 60 are well above it, so
    // each fails because of its one set flag.
    const Case cases[] = {
        {45, false, false, true}, {44, false, false, false}, {60, true, false, false}, {60, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new data object per row, since the shown flag set by one row would make the next one
        // fail.
        auto data = std::make_shared<LegacyGuestBirdData>();
        int32_t level = c.level;
        ActionGuestBirdUnlockPatchingNotes::Services services{
            [&] { return c.allUnlocked; }, data, [&] { return level; }, [&] { return c.specificUnlocks; }, {}};
        ActionGuestBirdUnlockPatchingNotes action(services);
        EXPECT_EQ(action.ConditionPassed(), c.passes);
        EXPECT_TRUE(data->shown) << "marked shown whatever the answer";
        // Level 60 would satisfy the level rule even for the row that began at 44. The second
        // action shares data with the first and still refuses, because the shown flag was set when
        // the first was asked.
        level = 60;
        EXPECT_FALSE(ActionGuestBirdUnlockPatchingNotes(services).ConditionPassed());
    }
}

// A coroutine that ends without yielding. The vector comes as a pointer and the type as a value,
// so the coroutine frame holds copies and does not refer to the caller's arguments. The vector
// itself must outlive the routine.
Engine::Routine RecordShown(std::vector<int>* shown, ActionNewContentPopup::ContentType type) {
    shown->push_back(static_cast<int>(type));
    co_return;
}

TEST(NewContentPopupTest, TheKindFollowsTheUpdateAndNothingNewShowsNothing) {
    // First is new levels, second is new card levels. The action asks for the pair through a
    // callback, so assigning it sets up the next row.
    std::pair<bool, bool> update;
    std::vector<int> shown;
    ActionNewContentPopup action(ActionNewContentPopup::Services{
        [&] { return update; }, [&](ActionNewContentPopup::ContentType type) { return RecordShown(&shown, type); }});
    struct Case {
        bool newLevels, newCardLevels;
        int shown;
    };
    // newLevels 0, newCardLevel 2, newLevelsAndCardLevel 3.
    for (const Case& c : {Case{false, true, 2}, Case{true, false, 0}, Case{true, true, 3}}) {
        // The action and this list serve all rows, so the previous row's entry has to go first.
        shown.clear();
        update = {c.newLevels, c.newCardLevels};
        ASSERT_TRUE(action.ConditionPassed());
        Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
        while (routine.MoveNext()) {
        }
        // The expected list has one entry, so the check also covers the number of popups: with
        // both flags set, 3 is shown once instead of 0 and 2 one after the other.
        EXPECT_EQ(shown, std::vector<int>{c.shown}) << c.newLevels << " " << c.newCardLevels;
    }
    update = {false, false};
    EXPECT_FALSE(action.ConditionPassed());
}

// The action builds its launcher itself, one per action, and does not take one from the container:
// there a launcher that cannot be built would throw out of the action's constructor. Without the
// consent services the action is skipped.
TEST(PersonalisedAdsActionTest, BuildsItsOwnLauncherAndWithoutTheConsentServicesIsSkipped) {
    Runtime::DI::ContainerBuilder builder;
    // The registration throws when the launcher is resolved, not when the container is built. An
    // action that took its launcher from the container would therefore fail the EXPECT_NO_THROW
    // below.
    builder.Register<Backend::Compliance::PersonalisedAdsPopupLauncher>(
        [](Runtime::DI::IObjectResolver&) -> std::shared_ptr<Backend::Compliance::PersonalisedAdsPopupLauncher> {
            throw Runtime::InvalidOperationException(
                "The personalised-ads consent popup needs the consent controller.");
        },
        Runtime::DI::Lifetime::Transient);
    Commons::ServiceLocator::WireworkStaticResolver::SetRootScope(builder.Build());
    std::unique_ptr<ActionPersonalizedAdsPopup> action;
    EXPECT_NO_THROW(action = std::make_unique<ActionPersonalizedAdsPopup>());
    // The root scope is global, so it is cleared before the ASSERT, which may leave the test
    // early. The action was built while the scope was set, and only its condition is asked
    // afterwards.
    Commons::ServiceLocator::WireworkStaticResolver::SetRootScope(nullptr);
    // Drops what the service locator holds, so the condition below is asked with no consent
    // service to be found.
    Commons::ServiceLocator::ForgetAllServices();
    ASSERT_TRUE(action);
    EXPECT_FALSE(action->ConditionPassed());
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
