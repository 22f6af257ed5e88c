/*
 * Drives OfferPopupHandler through whole offer popups without a real UI. Fake screens and a fake
 * loyalty popup write one line per call into a shared log, as do the handler's callbacks, so a
 * test compares both what happened and in which order. The fixture wires these fakes into the
 * handler, and RunToEnd stands in for the scheduler. Tests steer the outcome through `bought` and
 * the two flags, then check the log and the state the info bar is left in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "player/ports/store/PaymentProduct.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/LoyaltySystem.h"
#include "store/shop/OfferPopupHandler.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/tests/InfoBarFakes.h"

namespace Brask::Tezra::Shop {
namespace {

using Profile::GUIPlayerInfoState;
using OfferPopupHandlerTestsStrings = std::vector<std::string>;

// The offer screens: each stays open one frame, during which the info bar's state is noted; an
// offer screen then reports `bought` as claimed.
class OfferPopupHandlerTestsScreens final : public Offers::IOfferScreenOpener, public Offers::IOfferRewardScreens {
public:
    // The info bar's state is read before the yield, so the log line shows what the handler had
    // set by the time the screen opened. The claim is reported only after the frame has passed,
    // just before the routine ends.
    Engine::Routine OpenOfferScreenAsync(bool, IAPScreenEntryPointType, std::shared_ptr<Offers::Offer> offer,
                                         std::shared_ptr<UI::UIInteractionLayer>, Engine::Transform*, bool,
                                         Offers::OfferScreenCreated, Claimed onOfferClaimed) override {
        log->push_back("offer " + offer->Id() + " " + InfoState());
        co_yield nullptr;
        if (bought) onOfferClaimed(offer, bought);
    }
    // A set gets no claim callback, so `bought` has no effect here and a set run always looks like
    // one closed without a purchase.
    Engine::Routine OpenOfferSetScreenAsync(bool, IAPScreenEntryPointType, std::shared_ptr<Offers::OfferSet> set,
                                            std::shared_ptr<UI::UIInteractionLayer>, Engine::Transform*, bool,
                                            Offers::OfferScreenCreated) override {
        log->push_back("set " + set->Id() + " " + InfoState());
        co_yield nullptr;
    }
    Engine::Routine ShowOfferScreenRewards(std::shared_ptr<Offers::Offer> offer, IAPScreenEntryPointType) override {
        log->push_back("new reward screen " + offer->Id());
        co_return;
    }
    // The gem count goes into the log because the tests pin it to 0 for the classic screen.
    Engine::Routine ShowOfferRewardScreen(std::shared_ptr<Offers::Offer> offer, Offers::OfferProduct, int32_t numGems,
                                          Configuration::ProductArtId) override {
        log->push_back("classic reward screen " + offer->Id() + " gems " + std::to_string(numGems));
        co_return;
    }
    std::string InfoState() const { return std::string(Runtime::EnumToString(info->CurrentState())); }

    // Null means the player closes the screen without buying. The value stays in place between
    // runs, so a test that has set it keeps buying until it assigns another.
    std::shared_ptr<Store::PaymentProduct> bought;
    std::shared_ptr<OfferPopupHandlerTestsStrings> log;
    Profile::Testing::FakePlayerInfo* info = nullptr;
};

class Loyalty final : public LoyaltyProgram::ILoyaltyInfoPopupLauncher {
public:
    Runtime::Task<void> Show(int32_t points) override {
        log->push_back("loyalty " + std::to_string(points));
        return Runtime::CompletedTask();
    }
    std::shared_ptr<OfferPopupHandlerTestsStrings> log;
};

// Runs a routine as the scheduler does, a yielded routine run to its end before its caller goes on;
// frame waits pass at once.
void RunToEnd(Engine::IEnumerator& routine) {
    // Depth first: an inner routine yielded by the current step is finished before the next
    // MoveNext. A yield of nullptr carries no enumerator, so the loop simply goes on, which is how
    // a frame wait takes no time. A routine that never ends would hang the test.
    while (routine.MoveNext()) {
        if (std::shared_ptr<Engine::IEnumerator> inner = routine.Current().Enumerator()) RunToEnd(*inner);
    }
}

class OfferPopupHandlerTest : public ::testing::Test {
protected:
    // Fakes and handler are joined here, after the member initialisers have run, so screens,
    // loyalty and log already exist.
    OfferPopupHandlerTest() {
        info = Engine::GameObject::Create("Info")->AddComponent<Profile::Testing::FakePlayerInfo>();
        info->SetInState(GUIPlayerInfoState::StartScreen);
        // One log for every fake. With separate logs the order between, say, "validate" and a
        // reward screen could not be checked.
        screens->log = loyalty->log = log;
        screens->info = info;
        OfferPopupHandler::Services s;
        s.Screens = screens;
        s.RewardScreens = screens;
        s.LoyaltyInfo = loyalty;
        // The callbacks capture the fixture and read its members when called, not now. A test can
        // therefore flip useNewOfferPopup or loyaltyDisabled after the handler is built and the
        // next run sees it.
        s.PlayerInfo = [this] { return info; };
        s.ValidateOffers = [this] { log->push_back("validate"); };
        s.OnActiveOffersChanged = [this] { log->push_back("offers changed"); };
        s.UseNewOfferPopup = [this] { return useNewOfferPopup; };
        s.LoyaltyPointsDisabled = [this] { return loyaltyDisabled; };
        handler = std::make_unique<OfferPopupHandler>(std::move(s));
    }

    // Clears the log first and returns a copy, so each result holds the lines of one run only and
    // is unaffected by later runs.
    OfferPopupHandlerTestsStrings Run(std::shared_ptr<Offers::OfferBase> offer) {
        log->clear();
        Engine::Routine routine = handler->ShowOfferScreen(true, offer, IAPScreenEntryPointType::SpecialOffer, nullptr,
                                                           nullptr, false, nullptr);
        RunToEnd(routine);
        return *log;
    }
    static std::shared_ptr<Store::PaymentProduct> Product(Configuration::TEZRAIAPType type, int32_t loyaltyPoints) {
        auto product = std::make_shared<Store::PaymentProduct>();
        product->Type = type;
        product->LoyaltyPoints = loyaltyPoints;
        return product;
    }

    // Declared first so that it exists before the constructor body creates the game object, and is
    // destroyed after the handler and the fakes.
    Engine::EngineLoop loop;
    Profile::Testing::FakePlayerInfo* info = nullptr;
    std::shared_ptr<OfferPopupHandlerTestsStrings> log = std::make_shared<OfferPopupHandlerTestsStrings>();
    std::shared_ptr<OfferPopupHandlerTestsScreens> screens = std::make_shared<OfferPopupHandlerTestsScreens>();
    std::shared_ptr<Loyalty> loyalty = std::make_shared<Loyalty>();
    bool useNewOfferPopup = true;
    bool loyaltyDisabled = false;
    std::unique_ptr<OfferPopupHandler> handler;
};

// Covers a single offer and a set. Validation follows the closing of the screen, and without a
// purchase neither "offers changed" nor a reward screen appears. StartScreen is the state the
// fixture put the info bar in, so finding it again shows the earlier state came back.
TEST_F(OfferPopupHandlerTest, AnOfferClosedWithoutPurchaseIsSeenValidatedAndRestoresTheInfoBar) {
    auto offer = Offers::Tests::MakeOffer("spring");
    EXPECT_EQ(Run(offer), (OfferPopupHandlerTestsStrings{"offer spring InNewPopup", "validate"}));
    EXPECT_TRUE(offer->HasOfferBeenSeen());
    EXPECT_EQ(info->CurrentState(), GUIPlayerInfoState::StartScreen);

    auto set = Offers::Tests::MakeOfferSet(Offers::Tests::SetTemplate("trio"));
    EXPECT_EQ(Run(set), (OfferPopupHandlerTestsStrings{"set trio InNewPopup", "validate"}));
    EXPECT_EQ(info->CurrentState(), GUIPlayerInfoState::StartScreen);
}

// The reward screen depends on the offer's layout and on the popup flag: the new one needs both a
// layout other than GemOffer and useNewOfferPopup. Either condition failing leads to the classic
// screen.
TEST_F(OfferPopupHandlerTest, ABoughtOfferShowsItsRewardScreenByKindAlwaysWithZeroGems) {
    auto offer = Offers::Tests::MakeOffer("spring");
    screens->bought = Product(Configuration::TEZRAIAPType::FeatureOffer, 0);
    EXPECT_EQ(Run(offer), (OfferPopupHandlerTestsStrings{"offer spring InNewPopup", "validate", "offers changed",
                                                         "new reward screen spring"}));

    auto gemTemplate = Offers::Tests::SingleTemplate("gems");
    gemTemplate->OfferContentLayoutType = Offers::OfferContentLayoutType::GemOffer;
    auto gemOffer = Offers::Tests::OfferServices{}.Make<Offers::Offer>(gemTemplate);
    EXPECT_EQ(Run(gemOffer).back(), "classic reward screen gems gems 0") << "even with the new popup on";
    useNewOfferPopup = false;
    // Same offer as in the first run, now with the flag off, so the flag alone accounts for the
    // different screen.
    EXPECT_EQ(Run(offer).back(), "classic reward screen spring gems 0");
    EXPECT_EQ(info->CurrentState(), GUIPlayerInfoState::StartScreen);
}

// A subscription opens no reward screen. With 0 points the log ends at "offers changed"; with 40
// it ends at "loyalty 40".
TEST_F(OfferPopupHandlerTest, ASubscriptionShowsOnlyTheLoyaltyPointsItGives) {
    auto offer = Offers::Tests::MakeOffer("letter");
    screens->bought = Product(Configuration::TEZRAIAPType::Subscription, 0);
    EXPECT_EQ(Run(offer), (OfferPopupHandlerTestsStrings{"offer letter InNewPopup", "validate", "offers changed"}));
    screens->bought = Product(Configuration::TEZRAIAPType::Subscription, 40);
    EXPECT_EQ(Run(offer).back(), "loyalty 40");
    // The 40-point product is still set, so the missing loyalty line comes from the flag and not
    // from the points.
    loyaltyDisabled = true;
    EXPECT_EQ(Run(offer).back(), "offers changed");
}

TEST_F(OfferPopupHandlerTest, AnAbandonedOfferRoutineStillRestoresTheInfoBar) {
    auto offer = Offers::Tests::MakeOffer("spring");
    {
        Engine::Routine routine = handler->ShowOfferScreen(true, offer, IAPScreenEntryPointType::SpecialOffer, nullptr,
                                                           nullptr, false, nullptr);
        // Down to the offer screen, which stays open.
        Engine::IEnumerator* open = &routine;
        // Each pass advances one routine: first the handler's, then the one it yields, then the
        // fake screen's, which stops at its frame wait. The step inwards happens only on the first
        // two passes, since the screen yields no further routine. Another nesting level in the
        // handler would need a higher count here.
        for (int depth = 0; depth < 3; ++depth) {
            ASSERT_TRUE(open->MoveNext());
            if (depth < 2) open = open->Current().Enumerator().get();
            ASSERT_NE(open, nullptr);
        }
        EXPECT_EQ(*log, (OfferPopupHandlerTestsStrings{"offer spring InNewPopup"}));
        EXPECT_EQ(info->CurrentState(), GUIPlayerInfoState::InNewPopup);
    }
    // The routine was destroyed at the closing brace while still suspended, so nothing after its
    // yield ever ran. The info bar can only have been restored by clean-up that runs on
    // destruction; a plain statement after the wait would fail here.
    EXPECT_EQ(info->CurrentState(), GUIPlayerInfoState::StartScreen);
}

}  // namespace
}  // namespace Brask::Tezra::Shop
