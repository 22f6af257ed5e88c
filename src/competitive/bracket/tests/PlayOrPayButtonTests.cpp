// The play-or-pay button: its two faces, the currency bar it keeps open while the pay face shows,
// and its device-clock countdown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "competitive/bracket/PlayOrPayButton.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/tests/InfoBarFakes.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

// Hands the button whatever bar pointers the fixture has stored in the public fields below. The
// two energy bars and the star level bar are null here, since no currency in these tests maps to
// them. The fields do not own the bars; the fixture creates them.
class FakePlayerInfo final : public Profile::IGUIPlayerInfo {
public:
    void Init(Profile::GUIPlayerInfoState, std::shared_ptr<UI::UIInteractionLayer>) override {}
    Profile::IEnergyBarView* EnergyBar() const override { return nullptr; }
    Profile::ISagaEnergyBarView* SagaEnergyBarView() const override { return nullptr; }
    Profile::IGemsBarView* GemsBar() const override { return gems; }
    Profile::ITicketsBarView* TicketsBar() const override { return tickets; }
    Profile::IStarLevelBarView* StarLevelBar() const override { return nullptr; }
    Profile::IInfoBarView* FoodBar() const override { return food; }
    Profile::IInfoBarView* PearlsBar() const override { return pearls; }
    Profile::IInfoBarView* FreeBirdTokenBar() const override { return freeBirdToken; }
    Profile::IInfoBarView* TOFExpressTicketBar() const override { return expressTicket; }
    Profile::IInfoBarView* TOFEntryTicketsBar() const override { return entryTickets; }
    Engine::GameObject* InfoObject() const override { return nullptr; }
    Profile::GUIPlayerInfoState CurrentState() const override { return Profile::GUIPlayerInfoState::Launch; }

    Profile::IGemsBarView* gems = nullptr;
    Profile::ITicketsBarView* tickets = nullptr;
    Profile::IInfoBarView* food = nullptr;
    Profile::IInfoBarView* pearls = nullptr;
    Profile::IInfoBarView* freeBirdToken = nullptr;
    Profile::IInfoBarView* expressTicket = nullptr;
    Profile::IInfoBarView* entryTickets = nullptr;
};

class PlayOrPayButtonTest : public EngineTests::EngineTest {
protected:
    // Wires the button's widget fields by hand, as no layout is loaded, and sets the services
    // last. The bars live on objects of their own, so each can be asked separately whether the
    // button holds it open.
    PlayOrPayButtonTest() {
        info.gems = MakeWith<Profile::Testing::FakeGemsBar>("GemsBar");
        info.tickets = MakeWith<Profile::Testing::FakeTicketsBar>("TicketsBar");
        info.food = MakeWith<Profile::Testing::FakeInfoBar>("FoodBar");
        info.pearls = MakeWith<Profile::Testing::FakeInfoBar>("PearlsBar");
        info.freeBirdToken = MakeWith<Profile::Testing::FakeInfoBar>("FreeBirdTokenBar");
        info.expressTicket = MakeWith<Profile::Testing::FakeInfoBar>("ExpressTicketBar");
        info.entryTickets = MakeWith<Profile::Testing::FakeInfoBar>("EntryTicketsBar");
        button = MakeWith<GUIPlayPayButton>("PlayPay");
        button->m_playButton = MakeWith<UI::GUI::AnimatedButton>("Button");
        playFace = Make("PlayFace");
        payFace = Make("PayFace");
        Engine::GameObject* price = Make("Price");
        price->AddComponent<Engine::Widgets::Label>();
        button->m_priceLabel = price->AddComponent<Shops::UI::GUIPriceLabel>();
        timer = MakeWith<Engine::Widgets::Label>("Timer");
        button->m_timerLabel = timer;
        button->m_buttonModes = {{GUIPlayPayButton::ButtonModeType::PlayMode, {playFace}},
                                 {GUIPlayPayButton::ButtonModeType::PayMode, {payFace}}};
        GUIPlayPayButton::Services services;
        // Read on each call, so a test can take the player info away after the button has been
        // built.
        services.PlayerInfo = [this]() -> Profile::IGUIPlayerInfo* { return withInfo ? &info : nullptr; };
        // The button gets its time from this field, so running frames alone does not shorten a
        // countdown; a test has to move deviceNow.
        services.DeviceNow = [this] { return deviceNow; };
        // The brackets show that a text went through the lookup: "Free-Now" becomes "<Free-Now>".
        // An empty key would become "<>", so an expected text of "" means that no looked-up empty
        // key was shown.
        services.Text = [](const std::string& key) { return "<" + key + ">"; };
        // Counts the adds: the stand-in bars ignore a second add of the same owner by themselves.
        services.AddBarDependency = [this](Profile::IInfoBarView& bar, Engine::GameObject* owner) {
            ++barAdds;
            bar.AddDependency(owner, true);
        };
        button->SetServices(std::move(services));
    }

    // Finds the bar through the same CurrencyBar mapping that the tests check, then asks for the
    // button's own object as the owner. A currency without a bar gives false. The cast is there
    // because this method is const while the mapping takes a mutable pointer.
    bool BarShown(CurrencyType currency) const {
        Profile::IInfoBarView* bar = CurrencyBar(const_cast<FakePlayerInfo*>(&info), currency);
        return bar != nullptr && bar->HasDependency(button->GameObject());
    }
    // The bars each currency must find, each with its own bar.
    std::vector<std::pair<CurrencyType, Profile::IInfoBarView*>> Bars() const {
        // Written out by hand rather than built from CurrencyBar, so that the mapping can be
        // compared with a list that does not depend on it.
        return {{CurrencyType::Gems, info.gems},
                {CurrencyType::Tickets, info.tickets},
                {CurrencyType::Food, info.food},
                {CurrencyType::BlackPearl, info.pearls},
                {CurrencyType::FreeBirdToken, info.freeBirdToken},
                {CurrencyType::TOFExpressTicket, info.expressTicket},
                {CurrencyType::TOFEntryTicket, info.entryTickets}};
    }
    // Asks the bars directly, without going through a currency, so a bar opened for the wrong
    // currency is noticed too.
    bool AnyBarShown() const {
        for (const auto& [currency, bar] : Bars())
            if (bar->IsShown()) return true;
        return false;
    }

    FakePlayerInfo info;
    bool withInfo = true;
    int barAdds = 0;
    Runtime::DateTime deviceNow{2026, 3, 1, 12, 0, 0};
    GUIPlayPayButton* button = nullptr;
    Engine::GameObject* playFace = nullptr;
    Engine::GameObject* payFace = nullptr;
    Engine::Widgets::Label* timer = nullptr;
};

TEST_F(PlayOrPayButtonTest, ThePayFaceKeepsItsCurrencysBarOpenUntilThePlayFaceOrTearDown) {
    struct Case {
        CurrencyType currency;
        // False for a currency that has no entry in Bars(): the pay face must still show, with no
        // bar held open.
        bool hasBar;
    };
    for (const Case& c :
         {Case{CurrencyType::Gems, true}, Case{CurrencyType::Tickets, true}, Case{CurrencyType::Food, true},
          Case{CurrencyType::BlackPearl, true}, Case{CurrencyType::FreeBirdToken, true},
          Case{CurrencyType::TOFExpressTicket, true}, Case{CurrencyType::TOFEntryTicket, true},
          Case{CurrencyType::EagleCoins, false}, Case{CurrencyType::Stamp, false}}) {
        SCOPED_TRACE(static_cast<int>(c.currency));
        // One button and one set of bars serve all the cases, so the count starts again and each
        // pass has to end with no bar held.
        barAdds = 0;
        button->InitAndActivatePaymentMode(60, nullptr, c.currency);
        // The repeated call is deliberate. The button must notice that it already holds this bar,
        // so barAdds stays at 1, or at 0 for a currency without a bar.
        button->InitAndActivatePaymentMode(60, nullptr, c.currency);
        EXPECT_EQ(barAdds, c.hasBar ? 1 : 0);
        EXPECT_EQ(button->CurrentMode(), GUIPlayPayButton::ButtonModeType::PayMode);
        EXPECT_TRUE(payFace->ActiveSelf());
        EXPECT_FALSE(playFace->ActiveSelf());
        // No duration was passed, so there is no countdown and the timer label stays hidden.
        EXPECT_FALSE(timer->GameObject()->ActiveSelf());
        EXPECT_EQ(button->m_priceLabel->Cost(), 60);
        EXPECT_EQ(button->RememberedCurrency(), c.currency);
        for (const auto& [currency, bar] : Bars()) {
            // Compares pointers: two currencies sharing one bar by mistake would fail here, which
            // a check on visibility alone could miss.
            EXPECT_EQ(CurrencyBar(&info, currency), bar);
            // Exactly the requested bar is held. For EagleCoins no entry of Bars() matches, so all
            // of them must be free.
            EXPECT_EQ(BarShown(currency), currency == c.currency) << static_cast<int>(currency);
        }
        // Added twice, released once: the button was one dependency.
        button->RemoveDependency(c.currency);
        EXPECT_FALSE(AnyBarShown());

        button->InitAndActivatePaymentMode(60, nullptr, c.currency);
        // No currency is passed here, so the button has to release the bar of the currency it
        // remembered.
        button->ActivatePlayMode();
        EXPECT_TRUE(playFace->ActiveSelf());
        EXPECT_FALSE(payFace->ActiveSelf());
        EXPECT_FALSE(AnyBarShown());

        // The bare pay face leaves the bar alone; tear-down while it shows releases the bar.
        button->ActivatePaymentMode();
        EXPECT_FALSE(AnyBarShown());
        button->InitAndActivatePaymentMode(60, nullptr, c.currency);
        // Confirms that the bar is open again before the tear-down; otherwise the check after it
        // would pass without anything having been released.
        EXPECT_EQ(AnyBarShown(), c.hasBar);
        button->TearDown();
        EXPECT_FALSE(AnyBarShown());
        // Goes back to the play face, so the next currency starts from there and its payFace check
        // sees a real switch.
        button->ActivatePlayMode();
    }
}

TEST_F(PlayOrPayButtonTest, WithoutAPlayerInfoTheFacesStillSwitch) {
    withInfo = false;
    button->InitAndActivatePaymentMode(5, nullptr, CurrencyType::Gems);
    EXPECT_TRUE(payFace->ActiveSelf());
    button->TearDown();
    // Both calls would release a bar if there were one; with a null player info they have to get
    // by without it.
    button->ActivatePlayMode();
    EXPECT_TRUE(playFace->ActiveSelf());
    // The gems bar itself still exists in the fixture. It stays closed because the PlayerInfo
    // service returned null.
    EXPECT_FALSE(info.gems->IsShown());
}

TEST_F(PlayOrPayButtonTest, AnElapsedCountdownEndsOnTheNextFrameAndCallsItsActionOnce) {
    struct Case {
        double seconds;
        // Text shown once the time is up. An empty key clears the label instead of looking up a
        // text.
        std::string timeOutKey;
        std::string shown;
    };
    for (const Case& c : {Case{0.0, "", ""}, Case{-30.0, "Free-Now", "<Free-Now>"}}) {
        SCOPED_TRACE(c.seconds);
        int ended = 0;
        // A text that neither case expects, so an empty label afterwards proves that the button
        // wrote it.
        timer->SetText("before");
        button->InitAndActivatePaymentMode(60, nullptr, CurrencyType::Gems, Runtime::TimeSpan::FromSeconds(c.seconds),
                                           "Arena-Screen-Ticket-Missing-Message", c.timeOutKey, [&ended] { ++ended; });
        // Even a duration of 0 or -30 seconds starts a countdown. Its action runs on a later
        // frame, not inside this call, so the caller is not called back before the call returns.
        EXPECT_TRUE(button->IsCountingDown());
        loop.RunFrames(1, kFrame);
        EXPECT_EQ(timer->Text(), c.shown);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(button->IsCountingDown());
        // Further frames find no countdown left; an end that fired on every frame would bring the
        // count to 4.
        loop.RunFrames(3, kFrame);
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(PlayOrPayButtonTest, TheCountdownFollowsTheDeviceClockAndKeepsCountingOnThePlayFace) {
    int ended = 0;
    // The device clock stands at 12:00, so this countdown ends at 13:30.
    button->InitAndActivatePaymentMode(60, nullptr, CurrencyType::Gems, Runtime::TimeSpan::FromMinutes(90),
                                       "Arena-Screen-Ticket-Missing-Message", "", [&ended] { ++ended; });
    // The frame refreshes the text but leaves deviceNow alone, so the full 90 minutes are still
    // shown.
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(timer->Text(), "<Arena-Screen-Ticket-Missing-Message> " +
                                 UI::GUIHelper::GetDesignedStringForOffer(Runtime::TimeSpan::FromMinutes(90)));
    // The player moves the device clock on; the text follows it.
    deviceNow = deviceNow + Runtime::TimeSpan::FromMinutes(60);
    // At 13:00 with the play face showing, the countdown must go on: 30 of the 90 minutes are
    // left.
    button->ActivatePlayMode();
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(timer->Text(), "<Arena-Screen-Ticket-Missing-Message> " +
                                 UI::GUIHelper::GetDesignedStringForOffer(Runtime::TimeSpan::FromMinutes(30)));
    EXPECT_EQ(ended, 0);
    // The clock now reads 13:31, one minute past the end. The jump skips the exact end, so the
    // check cannot rely on hitting zero.
    deviceNow = deviceNow + Runtime::TimeSpan::FromMinutes(31);
    // The first frame can end the countdown; the second would reveal an action that is called
    // twice.
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(timer->Text(), "");
    EXPECT_EQ(ended, 1);
}

// Uses the button through the port interface, which has a currency enum of its own, and checks on
// the concrete button that the values arrive as the matching CurrencyType.
TEST_F(PlayOrPayButtonTest, TheTowerSeesTheSameButtonAndCurrency) {
    RezidEdUrereru::Ports::PlayPayButton& tower = *button;
    EXPECT_EQ(tower.InnerButton(), button->PlayButton());
    tower.InitAndActivatePaymentMode(3, nullptr, RezidEdUrereru::Ports::PlayPayCurrency::TOFEntryTicket);
    EXPECT_EQ(button->RememberedCurrency(), CurrencyType::TOFEntryTicket);
    EXPECT_EQ(button->m_priceLabel->Cost(), 3);
    EXPECT_TRUE(payFace->ActiveSelf());
    // Changes the currency while the pay face is already showing, without passing through the play
    // face.
    tower.InitAndActivatePaymentMode(2, nullptr, RezidEdUrereru::Ports::PlayPayCurrency::Gems);
    EXPECT_TRUE(info.gems->IsShown());
    tower.ActivatePlayMode();
    EXPECT_FALSE(info.gems->IsShown());
}

}  // namespace
}  // namespace Brask::Tezra::Competitive::Bracket
