/*
 * Checks which advisory line a player gets when tapping a hat card, and on which side the advisor
 * stands. Most tests go through Tap, which asks the factory for the bird that suits a model, shows
 * it, runs one frame and reads the advisor's text. The fakes for clock, event shop, offline mode
 * and locked-bird advice are shared with the factory, so a test changes them before it taps. A
 * second fixture uses the real UI core to measure how long a line stays on screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "costumes/hat_shop/CostumeModel.h"
#include "costumes/hat_shop/HatAdvisoryBirds.h"
#include "costumes/hat_shop/HatsInEventShopProvider.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "ui/testing/FakeUICore.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/backend/OfflineAccess.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::HatShop::CostumePurchase {
namespace {

using ::Brask::Tezra::Costumes::CostumePartId;
using AdvisoryLocation = CostumeLocationType;
using AdvisorySide = UI::GUIAdvisorCharacter::Side;

using HatAdvisoryBirdTestsCore = ::Brask::Tezra::UI::Testing::FakeUICore;

// Records requests as "<bird> <side>", so a test can see both that the locked-bird advice was used
// and which side was asked for.
class HatAdvisoryBirdTestsLockedAdvisor final : public Cards::Advice::ILockedBirdAdvisor {
public:
    void ShowUnlockInformation(const std::string& birdId, Cards::Advice::AdvisorSide side) override {
        shown.push_back(birdId + (side == Cards::Advice::AdvisorSide::Right ? " right" : " left"));
    }
    std::vector<std::string> shown;
};

class HatAdvisoryBirdTestsEventShop final : public IHatsInEventShopProvider {
public:
    std::vector<CostumePartId> Get() override { return onSale; }
    std::vector<CostumePartId> onSale;
};

class HatAdvisoryBirdTestsOffline final : public Backend::UIPorts::IOfflineModeChecker {
public:
    bool IsOfflineMode() override { return offline; }
    // Gives the same answer as the synchronous check, as an already finished task, so the two can
    // never disagree in a test.
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(offline); }
    bool offline = false;
};

// The localization table tells two paths apart. The gacha line must come back as the table's text,
// which proves that it was looked up here, while the connection line must come back as its bare
// key, which proves that it was not.
struct HatAdvisoryBirdTest : EngineTests::EngineTest {
    HatAdvisoryBirdTest() {
        localization->texts["Gacha-Hat-Not-Owned"] = "A chest may drop it";
        // The connection line is the widget toolkit's text, not this adapter's.
        localization->texts["No-Connection-Window-Message"] = "adapter text";
    }

    // Builds a new factory on every call from the shared fakes, so changes to the clock, shop or
    // offline flag made earlier in a test are seen.
    CardClickAdvisoryBirdFactory Factory() {
        return CardClickAdvisoryBirdFactory(core, localization, eventShop, lockedAdvisor, clock, offline);
    }

    // Shows the advisory bird the factory picks for the model at the card index; the advisor's line
    // afterwards, or "" when it was not asked to speak.
    std::string Tap(const CostumeModel& model, int32_t cardIndex = 0) {
        // A new advisor for every tap keeps the text and side of an earlier tap from being
        // mistaken for this one's.
        core->advisor = MakeWith<UI::GUIAdvisorCharacter>("Advisor");
        Factory().Create(model)->Show(cardIndex, model.CostumePartId);
        loop.Step(kFrame);
        return core->advisor->IsOnScreenOrEntering() ? core->advisor->CurrentText() : "";
    }

    // IsBirdUnlocked follows from the state, so a model cannot be both BirdLocked and unlocked.
    // Ownership is separate and has to be passed in.
    static CostumeModel Model(CostumeState state, AdvisoryLocation locations, bool owned = false) {
        CostumeModel model;
        model.CostumePartId = {"Pirate", "ZoruDevu"};
        model.State = state;
        model.CostumeLocationType = locations;
        model.IsPartOwned = owned;
        model.IsBirdUnlocked = state != CostumeState::BirdLocked;
        return model;
    }

    std::shared_ptr<HatAdvisoryBirdTestsCore> core = std::make_shared<HatAdvisoryBirdTestsCore>();
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<HatAdvisoryBirdTestsEventShop> eventShop = std::make_shared<HatAdvisoryBirdTestsEventShop>();
    std::shared_ptr<HatAdvisoryBirdTestsLockedAdvisor> lockedAdvisor =
        std::make_shared<HatAdvisoryBirdTestsLockedAdvisor>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
    std::shared_ptr<HatAdvisoryBirdTestsOffline> offline = std::make_shared<HatAdvisoryBirdTestsOffline>();
};

TEST_F(HatAdvisoryBirdTest, ALockedBirdsAdviceShowsEvenUnsynchronised) {
    clock->synced = false;
    // The clock is unsynchronised and the hat has a gacha source, yet neither the connection line
    // nor the gacha line may appear. The empty result means the ordinary advisor stayed silent and
    // the advice went to the locked-bird advisor. Card index 5 gives the right side here, unlike
    // the source lines, which go left from index 4.
    EXPECT_EQ(Tap(Model(CostumeState::BirdLocked, AdvisoryLocation::HatShop | AdvisoryLocation::Gacha), 5), "");
    EXPECT_EQ(lockedAdvisor->shown, (std::vector<std::string>{"ZoruDevu right"}));
}

// Three steps with an owned hat: silent while synchronised, the connection line once the clock is
// not, and silent again when offline mode is on although the clock is still unsynchronised.
TEST_F(HatAdvisoryBirdTest, TheConnectionRuleComesBeforeOwnershipButNeverOffline) {
    const CostumeModel owned = Model(CostumeState::OwnedAndUpgradeNotAllowed, AdvisoryLocation::HatShop, true);
    EXPECT_EQ(Tap(owned), "") << "synchronised";

    clock->synced = false;
    // Index 6 would put a source line on the left, so the right side shows that the connection
    // line ignores the card index.
    EXPECT_EQ(Tap(owned, 6), "No-Connection-Window-Message");
    EXPECT_EQ(core->advisor->CurrentSide(), AdvisorySide::Right) << "always on the right";
    EXPECT_EQ(Tap(Model(CostumeState::AvailableOutsideShop, AdvisoryLocation::HatShop | AdvisoryLocation::Gacha)),
              "No-Connection-Window-Message");

    offline->offline = true;
    EXPECT_FALSE(Factory().ShouldShowConnectionAdvisor());
    EXPECT_EQ(Tap(owned), "");
    EXPECT_TRUE(lockedAdvisor->shown.empty());
}

// Each case that sets several sources pins one step of the order: gacha, arena, bootcamp, tower of
// fortune, adventure, saga. A new source needs a case against its neighbour on either side.
TEST_F(HatAdvisoryBirdTest, TheLineFollowsTheStateThenGachaThenTheOtherSourcesInOrder) {
    struct Case {
        const char* name;
        CostumeState state;
        AdvisoryLocation locations;
        std::vector<CostumePartId> onSale;
        std::string expected;
    };
    const auto Shop = AdvisoryLocation::HatShop;
    const auto Outside = CostumeState::AvailableOutsideShop;
    const CostumePartId hat{"Pirate", "ZoruDevu"};
    // The event shop only replaces the tower of fortune and adventure lines, and only if this
    // exact hat is on sale. Another bird of the same set does not count, a match may come later in
    // the list, and a hat whose sole extra source is the event shop gets no line.
    const Case cases[] = {
        {"unavailable", CostumeState::UnavailableToPurchase, Shop, {}, "AgeGate-Message1"},
        {"gacha, through the adapter", Outside, Shop | AdvisoryLocation::Gacha, {}, "A chest may drop it"},
        {"gacha beats the arena",
         Outside,
         Shop | AdvisoryLocation::ArenaShop | AdvisoryLocation::Gacha,
         {},
         "A chest may drop it"},
        {"on sale here, no gacha", CostumeState::AvailableInHatShop, Shop, {}, ""},
        {"short of pearls", CostumeState::AvailableInHatShopGetMorePearls, Shop, {}, ""},
        {"arena beats the bootcamp",
         Outside,
         Shop | AdvisoryLocation::ArenaShop | AdvisoryLocation::AqbCostume,
         {},
         "Arena-Shop-Hat-Not-Owned"},
        {"bootcamp beats tower of fortune",
         Outside,
         Shop | AdvisoryLocation::AqbCostume | AdvisoryLocation::TofCostume,
         {},
         "Vaunty-Hat-Not-Owned-Advisory-Bird"},
        {"tower of fortune",
         Outside,
         Shop | AdvisoryLocation::TofCostume | AdvisoryLocation::SagaCostume,
         {},
         "Seasonal-Hat-Event-Advisory"},
        {"tower of fortune, another bird of the set in the event shop",
         Outside,
         Shop | AdvisoryLocation::TofCostume,
         {{"Pirate", "DarEzid"}},
         "Seasonal-Hat-Event-Advisory"},
        {"tower of fortune hat in the event shop",
         Outside,
         Shop | AdvisoryLocation::TofCostume | AdvisoryLocation::EventShop,
         {{"Royal", "DarEzid"}, hat},
         "Find-Hat-In-Event-Shop"},
        {"adventure beats saga",
         Outside,
         Shop | AdvisoryLocation::Adventure | AdvisoryLocation::SagaCostume,
         {},
         "Hat-Event-Adventure-Advisory-Bird"},
        {"adventure hat in the event shop",
         Outside,
         Shop | AdvisoryLocation::Adventure,
         {hat},
         "Find-Hat-In-Event-Shop"},
        {"saga", Outside, Shop | AdvisoryLocation::SagaCostume, {}, "Saga-Hat-Not-Owned-Advisory-Bird"},
        {"event shop only", Outside, Shop | AdvisoryLocation::EventShop, {hat}, ""},
    };
    for (const Case& c : cases) {
        // The factory holds this same provider, so the stock has to be set before the tap.
        eventShop->onSale = c.onSale;
        EXPECT_EQ(Tap(Model(c.state, c.locations)), c.expected) << c.name;
        // The character is only checked when a line is expected, because otherwise nobody was
        // asked to speak.
        if (!c.expected.empty()) {
            EXPECT_EQ(core->advisor->CurrentCharacter(), "DarEzid") << c.name;
        }
    }
    EXPECT_TRUE(lockedAdvisor->shown.empty());
}

TEST_F(HatAdvisoryBirdTest, CardsFromIndexFourGetTheAdvisorOnTheLeft) {
    const CostumeModel saga =
        Model(CostumeState::AvailableOutsideShop, AdvisoryLocation::HatShop | AdvisoryLocation::SagaCostume);
    // Indexes 3 and 4 sit on either side of the boundary: 3 still gives the right side and 4
    // already the left. The ASSERT inside stops the test if no line came, since the side would
    // then mean nothing.
    for (int32_t index : {0, 3, 4, 7}) {
        ASSERT_EQ(Tap(saga, index), "Saga-Hat-Not-Owned-Advisory-Bird");
        EXPECT_EQ(core->advisor->CurrentSide(), index > 3 ? AdvisorySide::Left : AdvisorySide::Right) << index;
    }
}

TEST_F(HatAdvisoryBirdTest, WithoutAnAdvisorNothingIsShownAndMissingCollaboratorsAreRefused) {
    // Show must cope with a core that has no advisor. This test calls the factory directly because
    // Tap would put a new advisor in place.
    core->advisor = nullptr;
    EXPECT_NO_THROW(
        Factory()
            .Create(Model(CostumeState::AvailableOutsideShop, AdvisoryLocation::HatShop | AdvisoryLocation::Gacha))
            ->Show(0, {"Pirate", "ZoruDevu"}));
    EXPECT_THROW(CardClickAdvisoryBirdFactory(core, localization, eventShop, lockedAdvisor, clock, nullptr),
                 Runtime::ArgumentNullException);
}

// The UI core's own advisor, with its animator: the line's period is what it shows.
struct HatAdvisoryBirdOnScreen : UI::Tests::UICoreTest {
    // The real core has to be initialised before a test can use its Advisor().
    HatAdvisoryBirdOnScreen() { core->Initialize(); }
    // Seconds from the advisor going on screen to its going off, or -1.
    double OnScreenSeconds() {
        // The value -1 marks "not seen yet". The result is also -1 when the advisor never appears,
        // or has not left again within 10 s, so the caller's comparison fails instead of hanging.
        double onAt = -1.0;
        for (double t = 0.0; t < 10.0; t += kFrame) {
            loop.Step(kFrame);
            const bool on = core->Advisor()->GetOnScreenState();
            if (on && onAt < 0.0) onAt = t;
            if (!on && onAt >= 0.0) return t - onAt;
        }
        return -1.0;
    }

    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
};

TEST_F(HatAdvisoryBirdOnScreen, ALineStaysAsLongAsAThreeSecondLine) {
    // The bird is built directly, without the factory, so only its own line and timing are under
    // test.
    HatAdvisoryBirdSaga(core, localization).Show(4, {"Pirate", "ZoruDevu"});
    const double seconds = OnScreenSeconds();
    EXPECT_EQ(core->Advisor()->CurrentSide(), AdvisorySide::Left);
    EXPECT_EQ(core->Advisor()->CurrentText(), "Saga-Hat-Not-Owned-Advisory-Bird");

    // Leaves a gap after the first line, so that the second measurement starts with the advisor
    // off screen.
    for (int i = 0; i < 50; ++i) loop.Step(kFrame);
    core->Advisor()->SetText("reference", 3.0f, AdvisorySide::Left, "DarEzid");
    const double reference = OnScreenSeconds();
    // The time on screen is longer than the line's own 3 s, so the test compares with a measured 3
    // s line and not with the number 3. This check also rules out a reference of -1.
    ASSERT_GT(reference, 3.0);
    // Both times are sampled once per frame and can differ by a frame through rounding alone,
    // hence the tolerance of one and a half frames.
    EXPECT_NEAR(seconds, reference, 1.5 * kFrame);
}

}  // namespace
}  // namespace Brask::Tezra::HatShop::CostumePurchase
