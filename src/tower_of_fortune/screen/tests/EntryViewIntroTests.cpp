// The tower screen's intro: which content the opening shows, the played flag taken over from the
// old device preference, and the tutorial's own intro.
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/EventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanel.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"
#include "server/model/events/Event.h"
#include "ui/tutorial/TutorialToolkit.h"
#include "tower_of_fortune/screen/tests/EntryViewTestSupport.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

using namespace ScreenTesting;
using GameServer::Common::Models::Events::EventType;

using EntryViewIntroTest = EntryViewTest;

// Records the tutorial overlay's messages and pointer with their game times; a tap wait ends
// only when the test taps.
class FakeToolkit final : public Tezra::UI::Tutorial::ITutorialToolkit {
public:
    using Side = Tezra::UI::Tutorial::Side;
    void UnlockInteraction() override {}
    void LockInteraction() override {}
    // Stamped with the scaled game time, the same clock as the message times, so the two can be
    // subtracted.
    void ShowPointer(Engine::Transform* target, float) override {
        pointers.push_back({target, Engine::Time::ScaledTime()});
    }
    void HidePointer() override {}
    void ShowMessage(const std::string& text, Side, float) override {
        messages.push_back({text, Engine::Time::ScaledTime()});
    }
    void HideMessage() override {}
    // Gives up one frame at a time until `tapped` is true and ignores the timeout. A routine that
    // waits here therefore stays suspended, with its message and pointer as they are.
    Engine::Routine WaitForScreenTap(float) override {
        while (!*tapped) co_yield nullptr;
    }
    // The awaitable calls answer true at once, so code that awaits them goes straight on; only
    // WaitForScreenTap holds a routine back.
    Runtime::Task<bool> WaitForInputAsync(std::vector<Tezra::UI::GUI::Button*>) override {
        return Runtime::FromResult(true);
    }
    Runtime::Task<bool> WaitForScreenTapAsync(float) override { return Runtime::FromResult(true); }
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Panel*, float, float, float, float) override {
        return Runtime::FromResult(true);
    }
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Widget*, float, float, float,
                                                         float) override {
        return Runtime::FromResult(true);
    }
    Runtime::Task<bool> StopHighlightAndDimmingAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<bool> FocusOnTransformAsync(Engine::Transform*, float) override { return Runtime::FromResult(true); }
    void ResetFocusedTransform() override {}
    Runtime::Task<bool> FadeInDarkenatorAsync(float) override { return Runtime::FromResult(true); }
    Runtime::Task<bool> FadeOutDarkenatorAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<bool> ShowMessageAndWait(const std::string&, Side) override { return Runtime::FromResult(true); }
    // Forwards to the other overload, so both kinds of pointer end up in the one list.
    void ShowPointer(Engine::Transform* target, float rotation, Engine::Vector3) override {
        ShowPointer(target, rotation);
    }
    Runtime::Task<bool> HighlightAndDimLightsAroundWorldSpaceAsync(Engine::Widgets::Panel*) override {
        return Runtime::FromResult(true);
    }
    struct Shown {
        std::string text;
        float at;
    };
    struct Pointed {
        Engine::Transform* target;
        float at;
    };
    // Starts as false and is set by none of the tests below, so a tap wait stays open until the
    // routine is torn down.
    std::shared_ptr<bool> tapped = std::make_shared<bool>(false);
    std::vector<Shown> messages;
    std::vector<Pointed> pointers;
};

// A running Divav Evidi event of mixed rewards with a bird, and nothing else.
class RunningTowerMania final : public Events::TowerMania::ITowerManiaFacade {
public:
    // The repick, reward and costume calls do nothing or decline, which leaves the hand and the
    // floors as they were dealt.
    Runtime::Task<bool> HandleRepickAsync(const Cards::CardList&, int32_t) override {
        return Runtime::FromResult(false);
    }
    bool CanRepick(CardSelectionContext&, int32_t) override { return false; }
    bool CanRollBigReward(const Cards::CardList&) override { return false; }
    bool RollChanceForBigReward(CardSelectionContext&) override { return false; }
    void ClaimRewardsFound() override {}
    void SwapCostumes(const Cards::CardList&) override {}
    void SwapLowestTierReward(std::vector<FloorRewardInfo>&) override {}
    Events::TowerMania::JackpotBigRewardList GetJackpotRewards() override { return {}; }
    // This answer and the settings below are what the intro tests rely on: an event is running and
    // it names a bird and a type.
    bool IsEventRunning() override { return true; }
    std::optional<std::string> GetAdvisoryMessage() override { return std::nullopt; }
    std::shared_ptr<Events::TowerMania::TowerManiaSettings> TowerManiaSettings() const override { return settings; }
    bool HasSeenAnnouncement() override { return true; }
    void SetAnnouncementState(bool) override {}
    std::shared_ptr<GameServer::Common::Models::Events::Event> GetEvent() const override { return nullptr; }

    // Built by a lambda that is called on the spot. The bird id "red" comes back in the logged
    // error about the missing picture, and the Mixed type in the key of the top message.
    std::shared_ptr<Events::TowerMania::TowerManiaSettings> settings = [] {
        auto s = std::make_shared<Events::TowerMania::TowerManiaSettings>();
        s->BirdId = "red";
        s->TowerManiaType = Events::TowerMania::TypeProvider::TowerManiaType::Mixed;
        return s;
    }();
};

class RecordingTowerManiaPanel final : public Events::TowerMania::ITowerManiaPopupView {
public:
    void SetFeathers(const std::string&) override {}
    void ShowBlackPearls() override {}
    void SetTopMessage1(const std::string& text) override { topMessage = text; }
    void SetTopMessage2(const std::string&) override {}
    std::shared_ptr<Events::TowerMania::ITowerManiaFloorRewardView> AddFloorReward() override { return nullptr; }
    // Keeps each call in order and not just the last state, so a panel shown and then hidden again
    // can be told from one never shown.
    void SetVisibility(bool visible) override { visibility.push_back(visible); }
    void ClearFloorRewards() override {}
    void RepositionFloorRewards() override {}
    void HideOtherObjects() override {}
    void HideBird() override {}
    void HideFeathers() override {}
    // The answer decides the intro: false means that the panel cannot be filled, and the screen
    // must fall back on the plain one.
    bool SetBirdTexture(const std::string&) override { return hasBirdPicture; }
    void SetRainbowFeathersBirdsVisibility(bool) override {}

    bool hasBirdPicture = true;
    std::vector<bool> visibility;
    std::string topMessage;
};

TEST_F(EntryViewIntroTest, ADivavEvidiEventOpensOnItsPanelOrOnThePlainIntroWhenThePanelCannotBeFilled) {
    for (const bool hasBirdPicture : {true, false}) {
        SCOPED_TRACE(testing::Message() << "bird picture " << hasBirdPicture);
        auto panel = std::make_shared<RecordingTowerManiaPanel>();
        panel->hasBirdPicture = hasBirdPicture;
        // The services are changed through a hook that runs inside Open(), so it has to be set
        // before each opening.
        moreServices = [&](EntryViewServices& s) {
            s.CreateTowerManiaFacade = [] { return std::make_shared<RunningTowerMania>(); };
            s.TowerManiaPopupView = panel;
            // The key comes back in angle brackets, so an expected text shows directly which key
            // was asked for.
            s.TowerManiaTexts.Localize = [](const std::string& key) { return "<" + key + ">"; };
            s.TowerManiaTexts.BirdName = [](const std::string& bird) { return bird; };
            s.TowerManiaTexts.FormatNumber = [](int32_t n) { return std::to_string(n); };
        };
        // Lives for one round of the loop, so each round counts its own errors: none with a
        // picture, one without.
        TestSupport::ExpectLoggedErrors noPicture("Could not find texture for multi-bird-fever event red");
        Open();
        // Hidden at set-up, then shown by the intro (and hidden again when it could not be filled).
        const std::vector<bool> expected =
            hasBirdPicture ? std::vector<bool>{false, true} : std::vector<bool>{false, true, false};
        EXPECT_EQ(panel->visibility, expected);
        // Expected in both rounds: the text is set even when the picture turns out to be missing,
        // which is why the panel must then be hidden again.
        EXPECT_EQ(panel->topMessage, "<TowerMania-Mixed-TopMessage1>");
        EXPECT_EQ(noPicture.Count(), hasBirdPicture ? 0u : 1u);
        // Compares two conditions: the plain headline has to appear exactly when the picture is
        // missing.
        EXPECT_EQ(infoTopMessage->Text() == "<Tower-Of-Fortune-Intro-Message2>", !hasBirdPicture);
    }
    // A layout without the panel shows the plain intro, not an empty headline.
    moreServices = [&](EntryViewServices& s) {
        // Replaces the loop's hook, which refers to a panel that no longer exists here. The event
        // still runs, but no panel view is supplied.
        s.CreateTowerManiaFacade = [] { return std::make_shared<RunningTowerMania>(); };
    };
    Open();
    EXPECT_EQ(infoTopMessage->Text(), "<Tower-Of-Fortune-Intro-Message2>");
}

TEST_F(EntryViewIntroTest, TheOpeningChoosesTheIntroByTheCostumeEventAndThePlayedFlag) {
    // The first two fields set the opening up; the other three are what it has to show.
    struct Case {
        bool costumeEvent;
        bool played;
        bool hatGroup0;
        bool hatGroup1;
        bool plainIntro;
    };
    // All four combinations of event and played flag. The hat-event intro needs both; the other
    // three rows end on the plain intro.
    const Case cases[] = {
        {false, false, true, false, true},  // the first opening ever
        {true, true, true, true, false},    // the hat-event intro
        {true, false, true, false, true},
        {false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "costume event " << c.costumeEvent << ", played " << c.played);
        if (c.costumeEvent) {
            auto event = std::make_shared<Events::LiveEvent>();
            // Only the type is set, so this event has no configuration. Choosing the intro must
            // not depend on one.
            event->Type = EventType::TOFCostumeEvent;
            runningCostumeEvent = event;
        } else {
            runningCostumeEvent = nullptr;
        }
        seenTutorial = c.played;
        // The fixture's sounds carry over between rounds, and an earlier "WelcomePopup" would
        // count for this one.
        sounds->clear();
        Open();
        // Group 0 is hidden only when there is no event and the player has played; group 1 shows
        // only when both hold.
        EXPECT_EQ(hatEventContent[0]->ActiveSelf(), c.hatGroup0);
        EXPECT_EQ(hatEventContent[1]->ActiveSelf(), c.hatGroup1);
        EXPECT_TRUE(introPopup->ActiveSelf());
        EXPECT_EQ(infoTopMessage->Text() == "<Tower-Of-Fortune-Intro-Message2>", c.plainIntro);
        bool welcomed = false;
        // A welcome counts only with its delay of 0.2 seconds. At any other delay `welcomed` stays
        // false and the check below fails for the hat-event intro.
        for (const auto& sound : *sounds)
            if (sound.EventName == "WelcomePopup") welcomed = sound.Delay == 0.2f;
        // The plain intro must stay without the welcome sound, so this checks both directions.
        EXPECT_EQ(welcomed, !c.plainIntro);
        // The switch is offered only to a player who has played before.
        EXPECT_EQ(screen->CanAutoPlay(), c.played);
    }
}

// Keeps the types of the live events reported as started, in order.
class StartedEventsRecorder final : public Events::ILiveEventAnalytics {
public:
    std::vector<std::string> started;
    // Left empty, so that only events sent through SendEvent with the Start action are recorded.
    void ReportLiveEventStarted(EventType, std::optional<Runtime::DateTime>) override {}
    void TrySendEvent(Events::LiveEventAction, EventType, Runtime::DateTime) override {}
    void SendEvent(Events::LiveEventAction action, const std::string& type, const std::string&,
                   Runtime::DateTime) override {
        if (action == Events::LiveEventAction::Start) started.push_back(type);
    }
};

TEST_F(EntryViewIntroTest, TheIntroReportsTheCostumeThenTheOpenCurrencyThenTheDivavEvidiEventAsStarted) {
    // The three switches of one opening and the event types it must report, in order.
    struct Case {
        bool played;
        bool currencyShopOpen;
        bool towerMania;
        std::vector<std::string> started;
    };
    // Each row after the first takes something away: first the tower event, then the open shop,
    // then the played flag.
    const Case cases[] = {
        {true, true, true, {"TOFCostumeEvent", "CurrencyEvent", "TowerMania"}},
        {true, true, false, {"TOFCostumeEvent", "CurrencyEvent"}},
        // A shop past its grace period is no open currency event.
        {true, false, false, {"TOFCostumeEvent"}},
        // Only the hat-event intro tells of the currency event.
        {false, true, false, {"TOFCostumeEvent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "played " << c.played << ", shop open " << c.currencyShopOpen
                                        << ", Divav Evidi " << c.towerMania);
        auto recorder = std::make_shared<StartedEventsRecorder>();
        // Made once per round and handed out by two lookups below, the one by type and the one for
        // the open shop.
        auto currency =
            Testing::MakeLiveEvent(EventType::CurrencyEvent,
                                   std::make_shared<GameServer::Common::Models::Events::CurrencyEventConfiguration>());
        runningCostumeEvent = Testing::MakeLiveEvent(
            EventType::TOFCostumeEvent,
            std::make_shared<GameServer::Common::Models::Events::TOFCostumeEventConfiguration>());
        seenTutorial = c.played;
        // Counts how often the opening asks for the open currency event.
        int32_t lookups = 0;
        moreServices = [&](EntryViewServices& s) {
            s.LiveEventAnalytics = recorder;
            s.RunningEventByType = [&](EventType type) -> Events::LiveEventPtr {
                if (type == EventType::TOFCostumeEvent) return runningCostumeEvent;
                // The currency event is running by type in every round, even when the shop is
                // closed. The third row would therefore fail if the intro took this answer in
                // place of OpenCurrencyEvent's.
                if (type == EventType::CurrencyEvent) return currency;
                if (type == EventType::TowerMania && c.towerMania)
                    return Testing::MakeLiveEvent(
                        type, std::make_shared<GameServer::Common::Models::Events::TOFCostumeEventConfiguration>());
                return nullptr;
            };
            s.OpenCurrencyEvent = [&]() -> Events::LiveEventPtr {
                ++lookups;
                return c.currencyShopOpen ? currency : nullptr;
            };
            // Event and facade come together: without the facade the round has no tower event to
            // show or report.
            if (c.towerMania) s.CreateTowerManiaFacade = [] { return std::make_shared<RunningTowerMania>(); };
        };
        Open();
        // Compares the whole list, so a wrong order, a repeat or an extra event fails as well.
        EXPECT_EQ(recorder->started, c.started);
        // An upper bound, since an opening that does not show the hat-event intro may not need to
        // ask at all.
        EXPECT_LE(lookups, 1);
    }
}

TEST_F(EntryViewIntroTest, TheHatEventIntroTellsOfTheSetAndDuplicatesHidesTheEggAndChecksItsFigures) {
    // Two inputs, then the objects that must be visible and whether the set's figures are asked
    // for.
    struct Case {
        bool costumeEvent;
        int32_t hatDrops;
        bool eggShown;
        bool ftueShown;
        bool decorationShown;
        bool figuresChecked;
    };
    const Case cases[] = {
        {true, 2, false, false, true, true},
        {true, 0, true, true, false, false},    // an event without drop entries leaves the intro alone
        {false, 0, false, true, false, false},  // the plain intro hides the egg only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "costume event " << c.costumeEvent << ", drops " << c.hatDrops);
        auto configuration = std::make_shared<GameServer::Common::Models::Events::TOFCostumeEventConfiguration>();
        configuration->SetHatSetId("hats_a");
        // The entries are left at their defaults; what matters here is their number, with zero
        // meaning no drops.
        configuration->SetHatDropInfos(
            std::vector<GameServer::Common::Models::Events::HatDropInfo>(static_cast<size_t>(c.hatDrops)));
        GameServer::Common::Models::Events::HatDuplicationInfo duplication;
        // Duplicates are allowed in every round, so the hidden info button in the second and third
        // rows comes from the intro not being filled.
        duplication.CanReceiveDuplicates = true;
        configuration->SetHatDuplicationInfo(duplication);
        std::vector<std::string> asked;
        std::vector<Events::LiveEventPtr> duplicateInfos;
        moreServices = [&](EntryViewServices& s) {
            // Records the set id asked for and answers with a single position, enough to show that
            // the check took place.
            s.IntroLineUpPositions = [&](const std::string& hatSetId) {
                asked.push_back(hatSetId);
                return std::vector<int32_t>{0};
            };
            s.ShowDuplicateHatEventInfo = [&](Events::LiveEventPtr event) { duplicateInfos.push_back(event); };
            s.Localize = [](const std::string& key) {
                // One key gets a text with a placeholder, so the test can see the set's name put
                // in: "Win the {0}!" becomes "Win the <SetName-hats_a>!". The other keys come back
                // in brackets.
                return key == "Seasonal-Hat-Event-Tower-Description" ? std::string("Win the {0}!") : "<" + key + ">";
            };
        };
        // The configuration is built in every round but reaches the screen only through the event.
        runningCostumeEvent =
            c.costumeEvent ? Testing::MakeLiveEvent(EventType::TOFCostumeEvent, configuration) : nullptr;
        Open();
        EXPECT_EQ(jackpotEggObject->ActiveSelf(), c.eggShown);
        EXPECT_EQ(ftueObject->ActiveSelf(), c.ftueShown);
        EXPECT_EQ(floorDecorationObject->ActiveSelf(), c.decorationShown);
        // One entry at most: the figures are asked for once, with the event's own set id, and not
        // at all when the intro is left alone.
        EXPECT_EQ(asked, c.figuresChecked ? std::vector<std::string>{"hats_a"} : std::vector<std::string>{});
        EXPECT_EQ(infoTopMessage->Text() == "Win the <SetName-hats_a>!", c.figuresChecked);
        EXPECT_EQ(duplicateHatInfo->GameObject()->ActiveSelf(), c.figuresChecked);
        if (c.figuresChecked) {
            // Clicked only where the button is shown; the click must hand on the running event
            // itself, once.
            duplicateHatInfo->PerformClick();
            ASSERT_EQ(duplicateInfos.size(), 1u);
            EXPECT_EQ(duplicateInfos[0], runningCostumeEvent);
        }
    }
}

// Hat powers and owned hats by part.
class Hats final : public Costumes::ICostumeControllerScoreMultiplier,
                   public Costumes::IReadOnlyCostumeInventoryController {
public:
    float GetScoreMultiplierForSet(const std::string&, bool) override { return 0.0f; }
    // The screen must ask for the power with event bonuses included, so the fake checks the flag
    // at each call. Red gets 1.25 and the other birds 0.1, which tests both a plain and an awkward
    // fraction.
    float GetScoreMultiplierForCostumePart(const Costumes::CostumePartId& part, bool includeEvents) override {
        EXPECT_TRUE(includeEvents);
        return part.BirdId == "red" ? 1.25f : 0.1f;
    }
    // Notes each question as set/bird, in order. Red is owned, and so is a part with no bird,
    // which is what the surplus marks ask for.
    bool IsPartOwned(const Costumes::CostumePartId& part) override {
        asked.push_back(part.SetId + "/" + part.BirdId);
        return part.BirdId == "red" || part.BirdId.empty();
    }
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string&) override { return true; }
    bool IsAnyCostumeOwnedOfSet(const std::string&) override { return false; }
    std::vector<std::string> asked;
};

TEST_F(EntryViewIntroTest, TheHatEventRowsTellWhereEachHatIsWonItsBirdPowerAndMarks) {
    namespace Models = GameServer::Common::Models::Events;
    const Engine::Color adventure{0.2f, 0.4f, 0.6f, 1.0f};
    // The same event twice, with the guaranteed marks switched on and off.
    for (const bool guaranteedMarks : {true, false}) {
        SCOPED_TRACE(testing::Message() << "guaranteed marks " << guaranteedMarks);
        auto configuration = std::make_shared<Models::TOFCostumeEventConfiguration>();
        configuration->SetHatSetId("hats_a");
        std::vector<Models::HatDropInfo> drops(3);
        drops[0].BirdId = "red";
        drops[0].Floor = 15;
        // A chance of 100 is a sure drop and earns the mark; the 99 of the next entry is just
        // short of it.
        drops[0].DropChance = 100;
        drops[1].BirdId = "blue";  // sold in the event shop
        // The entry has a floor too, yet its row must show the shop's title: being sold in the
        // shop goes before the floor.
        drops[1].Floor = 20;
        drops[1].DropChance = 99;
        drops[2].BirdId = "yellow";  // won on an adventure
        // This entry's own text key is what makes its row an adventure row; neither floor nor
        // chance is set.
        drops[2].InfoLocalizationString = "adventure_text";
        configuration->SetHatDropInfos(drops);
        runningCostumeEvent = Testing::MakeLiveEvent(EventType::TOFCostumeEvent, configuration);
        auto currency =
            Testing::MakeLiveEvent(EventType::CurrencyEvent, std::make_shared<Models::CurrencyEventConfiguration>());
        seenTutorial = true;
        auto hats = std::make_shared<Hats>();
        std::vector<Events::LiveEventPtr> shopsAsked;

        // Four rows in the layout; five owned marks.
        std::vector<Engine::Widgets::Label*> info, separators, birds, powers;
        std::vector<Engine::GameObject*> holders, guaranteed, owned;
        // Adds the rows to the screen's parts during Open(). Labels of one row share an index
        // across the lists, and that index is also the one of its drop entry.
        moreParts = [&](EntryView::Parts& parts) {
            for (int32_t i = 0; i < 4; ++i) {
                const std::string row = std::to_string(i);
                info.push_back(MakeWith<Engine::Widgets::Label>("info" + row));
                separators.push_back(MakeWith<Engine::Widgets::Label>("separator" + row));
                birds.push_back(MakeWith<Engine::Widgets::Label>("bird" + row));
                powers.push_back(MakeWith<Engine::Widgets::Label>("power" + row));
                holders.push_back(Make("powerHolder" + row));
                // The power holders start hidden, so the three that show later were switched on by
                // the intro and the fourth was left alone.
                holders.back()->SetActive(false);
                // The guaranteed marks are not hidden here, unlike the holders. A mark that is
                // still visible may therefore simply be untouched.
                guaranteed.push_back(Make("guaranteed" + row));
                parts.InfoEventFloorInfoLabels.emplace_back(info.back());
                parts.InfoEventFloorLabelSeparators.emplace_back(separators.back());
                parts.InfoEventFloorBirdInfoLabels.emplace_back(birds.back());
                parts.InfoEventHatPowerLabels.emplace_back(powers.back());
                parts.InfoEventHatPowerLabelsHolder.emplace_back(holders.back());
                parts.HatDropGuaranteedLabels.emplace_back(guaranteed.back());
            }
            for (int32_t i = 0; i < 5; ++i) {
                owned.push_back(Make("owned" + std::to_string(i)));
                parts.InfoEventOwnedArts.emplace_back(owned.back());
            }
            parts.InfoEventAdventureLabelColor = adventure;
        };
        moreServices = [&](EntryViewServices& s) {
            s.OpenCurrencyEvent = [&]() -> Events::LiveEventPtr { return currency; };
            s.EventShopHats = [&](const Events::LiveEventPtr& event) {
                shopsAsked.push_back(event);
                // The shop sells a red hat from another set and the blue one from this set. Only
                // blue may count as sold: a match on the bird alone would wrongly turn the red row
                // into a shop row as well.
                return std::vector<Costumes::CostumePartId>{{"hats_b", "red"}, {"hats_a", "blue"}};
            };
            s.HatPower = hats;
            s.OwnedHats = hats;
            s.LocalizedBirdName = [](const std::string& bird) { return "Name of " + bird; };
            s.Localize = [](const std::string& key) {
                // The floor text has a placeholder, so 15 gives "Floor 15"; other keys come back
                // in brackets.
                return key == "Tower-Of-Fortune-Floor-Number" ? std::string("Floor {0}") : "<" + key + ">";
            };
        };
        config.IsGuaranteedHatDropLabelActive = guaranteedMarks;
        Open();

        // Asked once for all rows, and with the open currency event.
        ASSERT_EQ(shopsAsked, std::vector<Events::LiveEventPtr>{currency});
        EXPECT_EQ(info[0]->Text(), "Floor 15");
        EXPECT_EQ(info[1]->Text(), "<event_shop_generic_title>");
        EXPECT_EQ(info[2]->Text(), "<adventure_text>");
        // Only the adventure row takes the adventure colour, its separator with it.
        EXPECT_EQ(info[2]->Color(), adventure);
        // The shop row's separator and the floor row's label, checked next, must stay white, so
        // the colour is not spread to the neighbouring rows.
        EXPECT_EQ(separators[2]->Color(), adventure);
        EXPECT_EQ(info[0]->Color(), Engine::Color::White());
        EXPECT_EQ(separators[1]->Color(), Engine::Color::White());
        // The fourth row has no entry: its label is hidden and nothing else is touched.
        EXPECT_FALSE(info[3]->GameObject()->ActiveSelf());
        EXPECT_TRUE(info[0]->GameObject()->ActiveSelf());
        EXPECT_EQ(birds[3]->Text(), "");
        EXPECT_FALSE(holders[3]->ActiveSelf());
        // Rows 0 to 2 have entries, so each shows its bird's name and its power holder.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(birds[i]->Text(), "Name of " + drops[i].BirdId);
            EXPECT_TRUE(holders[i]->ActiveSelf());
        }
        EXPECT_EQ(powers[0]->Text(), "1.25");
        EXPECT_EQ(powers[1]->Text(), "0.1");  // the shortest text that reads back as the float
        // The guaranteed mark only for a sure drop, and only while the setting is on.
        EXPECT_TRUE(guaranteed[0]->ActiveSelf());
        // With the setting on, the mark is hidden for a chance below 100. With it off the marks
        // are not touched and stay visible, as the layout had them.
        EXPECT_EQ(guaranteed[1]->ActiveSelf(), !guaranteedMarks);
        EXPECT_EQ(guaranteed[2]->ActiveSelf(), !guaranteedMarks);
        EXPECT_TRUE(guaranteed[3]->ActiveSelf());
        // Owned marks: the event's three parts, then parts with no bird.
        EXPECT_EQ(hats->asked,
                  (std::vector<std::string>{"hats_a/red", "hats_a/blue", "hats_a/yellow", "hats_a/", "hats_a/"}));
        // Five marks for three entries: red is owned, blue and yellow are not, and the two surplus
        // marks ask for a part without a bird, which the fake reports as owned.
        const std::vector<bool> ownedShown{true, false, false, true, true};
        for (size_t i = 0; i < owned.size(); ++i) EXPECT_EQ(owned[i]->ActiveSelf(), ownedShown[i]) << i;
    }
}

TEST_F(EntryViewIntroTest, TheJackpotEggIntroShowsTodaysEggAndTheLastJackpotFloor) {
    for (const bool rainbow : {false, true}) {
        SCOPED_TRACE(testing::Message() << "rainbow feathers " << rainbow);
        // The configured feather type is what tells the screen which kind of egg to ask for.
        config.FeatherRewardType = rainbow ? GameServer::Common::Models::Rewards::RewardType::RainbowFeathers
                                           : GameServer::Common::Models::Rewards::RewardType::Feathers;
        auto egg = std::make_shared<CountingEggController>();
        moreServices = [&](EntryViewServices& s) {
            s.JackpotEggController = egg;
            // Replaces the floor list in place, so the floors come from this test and not from the
            // fixture.
            s.InjectEventHats = [](std::vector<FloorRewardInfo>& floors) {
                floors.clear();
                // Deliberately out of order. The first jackpot is on floor 10 and the list ends
                // with floor 20, which holds no jackpot, so neither the first hit nor the last
                // entry gives the expected 30.
                for (const int32_t floor : {10, 30, 20}) {
                    FloorRewardInfo info;
                    info.Floor = floor;
                    const auto type = floor == 20 ? GameServer::Common::Models::Rewards::RewardType::HardCurrency
                                                  : GameServer::Common::Models::Rewards::RewardType::Jackpot;
                    info.RewardTierPairs.push_back({Testing::MakeReward(type, 1), 1, nullptr});
                    floors.push_back(info);
                }
            };
        };
        Open();
        // One entry: the day's egg is asked for once, with the rainbow flag of this round.
        EXPECT_EQ(egg->dailyAsked, std::vector<bool>{rainbow});
        EXPECT_EQ(jackpotFloorInfoText->Text(), "<Jackpot-Egg-Floor>");
        EXPECT_EQ(jackpotFloorInfoNumber->Text(), "30");
        // The dealer deals the floors as the events left them.
        ASSERT_EQ(dealtFloorRewards.size(), 3u);
        // The middle entry is still floor 30, so the list reaches the dealer unsorted, in the
        // order the hook left it.
        EXPECT_EQ(dealtFloorRewards[1].Floor, 30);
        // The egg intro takes the place of the headline and the first-time content, so both must
        // be hidden.
        EXPECT_FALSE(infoTopMessage->GameObject()->ActiveSelf());
        EXPECT_FALSE(ftueObject->ActiveSelf());
        EXPECT_TRUE(jackpotEggObject->ActiveSelf());
    }
}

TEST_F(EntryViewIntroTest, TheOldDevicePreferenceSetsThePlayedFlagOnceAndIsRemoved) {
    // The old preference, the flag before the opening and the flag after it; an empty optional
    // means not set.
    struct Case {
        std::optional<int32_t> stored;
        std::optional<bool> before;
        std::optional<bool> after;
    };
    // A stored 0 turns even a set flag to false, and a stored 3 counts as true like any other
    // value but 0. With nothing stored the flag stays unset rather than becoming false.
    const Case cases[] = {
        {0, true, false},
        {3, std::nullopt, true},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Emptied first, so the third case really opens without a stored value.
        devicePreferences.clear();
        if (c.stored) devicePreferences["SeenToFTutorial"] = *c.stored;
        seenTutorial = c.before;
        Open();
        EXPECT_EQ(seenTutorial, c.after);
        // The old value has to be gone after the opening, or it would overwrite the flag again at
        // the next one.
        EXPECT_TRUE(devicePreferences.empty());
    }
}

TEST_F(EntryViewIntroTest, TheTutorialRunOpensOnItsOwnIntroPopup) {
    seenTutorial = std::nullopt;
    // The argument opens the screen as a tutorial run, which must show its own popup once and
    // leave the plain headline unset.
    Open(true);
    EXPECT_EQ(tutorialIntros, 1);
    EXPECT_NE(infoTopMessage->Text(), "<Tower-Of-Fortune-Intro-Message2>");
}

TEST_F(EntryViewIntroTest, TheTutorialRunEndsOnItsLastFloorPointingAtTheExit) {
    auto toolkit = std::make_shared<FakeToolkit>();
    // The test keeps its own hold on the toolkit, so it can read the records while the screen is
    // using it.
    moreServices = [&](EntryViewServices& s) { s.CreateTutorialToolkit = [&] { return toolkit; }; };
    config.Tutorial.EnableTutorial = true;
    seenTutorial = std::nullopt;
    Open(true);
    // One past the tutorial's last floor, so the start goes to the end of the tutorial instead of
    // entering a floor.
    screen->Model()->SetFloorNumber(config.Tutorial.LastFloor + 1);
    Runtime::Task<void> start = screen->StartAsync(true);
    // Three seconds cover the door, the pig's exit and the pause before the pointer. The routine
    // then stays at its tap wait, so the test does not ask whether the start has completed.
    loop.RunFrames(300, 0.01);
    const auto bird4 = std::find_if(toolkit->messages.begin(), toolkit->messages.end(),
                                    [](const auto& m) { return m.text == "<RezidEdUrereruTutorial-AdvisoryBird4>"; });
    // Asserted because the iterator is read below, as is the last pointer.
    ASSERT_NE(bird4, toolkit->messages.end());
    ASSERT_FALSE(toolkit->pointers.empty());
    EXPECT_EQ(toolkit->pointers.back().target, rewardExit->Transform());
    // The pause between the message and the pointer is 0.8 seconds; the tolerance allows for one
    // 0.01 frame and a little rounding.
    EXPECT_NEAR(toolkit->pointers.back().at - bird4->at, 0.8f, 0.015f);
    EXPECT_FALSE(screen->CanAutoPlay());
    // The player must be able to leave while the pointer is still waiting for a tap.
    EXPECT_TRUE(collect->IsEnabled());
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
