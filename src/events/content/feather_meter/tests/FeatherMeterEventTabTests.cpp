/*
 * Drives the event tab's presenter and its text provider against recording fakes. The view and
 * widget fakes turn the calls they record into lines of text, so comparing a whole list pins the
 * calls, their arguments and their order together. MakeTab wires those fakes to a real bonus
 * provider and to the controller of a FeatherMeterWorld. A test sets card ownership and the bird's
 * record first, then runs Initialize and Refresh and reads the lists. The last test uses no
 * fixture, since the text provider takes its items and keys directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/content/feather_meter/FeatherMeterEventTab.h"
#include "events/content/feather_meter/FeatherMeterRewards.h"
#include "events/content/feather_meter/tests/FeatherMeterTestSupport.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/scene/GameObject.h"
#include "flock/cards/CardLevelCalculator.h"
#include "rewards/ports/flock/BirdServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "player/controller/PlayerController.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events::FeatherMeter::Testing {
namespace {

class FeatherMeterEventTabTestsView final : public IFeatherMeterEventTabView {
public:
    void SetMessages(const std::string& header, const std::string& top, const std::string& bottom) override {
        calls.push_back("messages " + header + "|" + top + "|" + bottom);
    }
    void SetLockedState(bool isLocked) override { calls.push_back(isLocked ? "locked" : "unlocked"); }
    void SetSpeechBubble(const std::string& description, const std::string& birdId, int32_t feathers,
                         int32_t power) override {
        calls.push_back("bubble " + description + " " + birdId + " " + std::to_string(feathers) + " " +
                        std::to_string(power));
    }
    void SetFeathers(const std::string& birdId) override { calls.push_back("feathers " + birdId); }
    // Leaves no trace in calls, so the lists compared below say nothing about whether the tab sets
    // a bird visual.
    void SetLockedBirdVisual(Engine::GameObject*) override {}
    // The tab passes this number on to the widget's Initialize, which is where "init Lyssa 3000"
    // in the first test comes from.
    int32_t GetRenderQueue() override { return 3000; }
    std::vector<std::string> calls;
};

class FeatherMeterEventTabTestsTexts final : public IFeatherMeterTabLocalizationProvider {
public:
    std::string GetHeader(bool locked) override { return locked ? "H-locked" : "H-open"; }
    std::string GetTopMessage(bool locked) override { return locked ? "T-locked" : "T-open"; }
    std::string GetBottomMessage(bool locked) override { return locked ? "B-locked" : "B-open"; }
    std::string GetSpeechBubbleDescription() override { return "S"; }
};

class FeatherMeterEventTabTestsCards final : public Player::IGameCardAvailabilityEvaluator {
public:
    // Gives the same answer for any id, so the owned flag alone decides whether the tab is locked;
    // the default, false, gives the locked tab.
    bool HasCard(const std::string&) override { return owned; }
    bool owned = false;
};

// A level every 100 feathers.
class FeatherMeterEventTabTestsLevels final : public Cards::ICardLevelCalculator {
public:
    // Integer division drops the remainder: 250 and 290 both give level 2, while 280 gives 2 and
    // 320 gives 3.
    int32_t Calculate(int32_t tokens) override { return tokens / 100; }
};

class FeatherMeterEventTabTestsArt final : public UI::Components::IMappedItemListPresenter {
public:
    // A hidden item is recorded with " off" after its id, so a list of just "Lyssa" means one item
    // was shown and none was switched off.
    void SetVisibility(const std::string& id, bool visible) override { shown.push_back(id + (visible ? "" : " off")); }
    std::vector<std::string> shown;
};

class FeatherMeterEventTabTestsWidget final : public IFeatherMeterWidgetPresenter {
public:
    void Initialize(const std::string& birdId, int32_t queue) override {
        calls.push_back("init " + birdId + " " + std::to_string(queue));
    }
    void SetMeterVisibility(bool) override {}
    // The animated calls finish at once and record nothing, so the widget's list holds just
    // initialisation, plain amounts and the locked animation.
    Runtime::Task<void> UpdateFeatherAmountWithAnimation(int32_t, int32_t, int32_t) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> PlayUnlockAnimation() override { return Runtime::CompletedTask(); }
    void SetLockedBirdAnimation() override { calls.push_back("locked animation"); }
    void UpdateFeatherAmount(int32_t owned, int32_t required) override {
        calls.push_back("amount " + std::to_string(owned) + "/" + std::to_string(required));
    }
    std::vector<std::string> calls;
};

// Texts are their keys; a formatted text is the key, "|" and its argument.
class FeatherMeterEventTabTestsKeys final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    std::string Get(const std::string& key) override { return key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    // The pattern has only {0}, so an argument beyond the first would not show in the result.
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        return key + "|" + Runtime::FormatList("{0}", arguments);
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Frameworks::Localization::LocalizationDictionary m_dictionary;
};

class FeatherMeterEventTabTestsNames final : public Flock::IBirdLocalization {
public:
    // The prefixes differ so that a text built with the possessive key instead of the name key
    // would fail the comparison.
    std::string GetNameLocaKeyForBird(const std::string& birdId) override { return "Name-" + birdId; }
    std::string GetPossessiveLocaKeyForBird(const std::string& birdId) override { return "Of-" + birdId; }
};

class FeatherMeterEventTabTest : public ::testing::Test {
protected:
    // Each call adds another Lyssa event to the world, so a test calls this once. The requirement
    // is fixed at 250; a test that needs a different one wires the services itself.
    std::shared_ptr<FeatherMeterEventTabPresenter> MakeTab() {
        Events::SourceEventPtr event = world.AddEvent("Lyssa", 250);
        FeatherMeterEventTabPresenter::Services services;
        services.Controller = world.controller;
        services.Localization = std::make_shared<FeatherMeterEventTabTestsTexts>();
        services.Cards = cards;
        // The bonus provider is the real one and only the converter behind it is a fake, so the 40
        // feathers in the bubble come out of the real lookup.
        services.BonusRewards =
            std::make_shared<FeatherMeterBonusRewardProvider>(std::make_shared<FeatherMeterTestsConverter>());
        services.CardLevels = std::make_shared<FeatherMeterEventTabTestsLevels>();
        services.BirdArt = art;
        services.Widget = widget;
        return std::make_shared<FeatherMeterEventTabPresenter>(
            view, std::make_shared<const FeatherMeterEvent>(event->ToEvent<FeatherMeterConfiguration>()), services);
    }

    FeatherMeterWorld world;
    FeatherMeterEventTabTestsView view;
    std::shared_ptr<FeatherMeterEventTabTestsCards> cards = std::make_shared<FeatherMeterEventTabTestsCards>();
    std::shared_ptr<FeatherMeterEventTabTestsArt> art = std::make_shared<FeatherMeterEventTabTestsArt>();
    std::shared_ptr<FeatherMeterEventTabTestsWidget> widget = std::make_shared<FeatherMeterEventTabTestsWidget>();
};

TEST_F(FeatherMeterEventTabTest, ALockedBirdsTabShowsItsMeterAndTheBonusFeathersPowerGain) {
    auto tab = MakeTab();
    // Set before Initialize, because that call reads the amount and passes it to the widget as
    // "amount 120/250".
    world.controller->GetEventData("Lyssa")->FeathersAccumulated = 120;
    tab->Initialize();

    // Showing the tab counts as taking part, with no reward needing to go through the accumulator.
    EXPECT_TRUE(world.controller->GetEventData("Lyssa")->HasParticipated);
    // The whole list is compared, so the widget must be initialised before it gets its amount, and
    // each must happen exactly once.
    EXPECT_EQ(widget->calls, (std::vector<std::string>{"init Lyssa 3000", "amount 120/250"}));
    // The bonus feathers (40) take 250 to 290: level 2 both times, so the bubble says 0.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"locked", "feathers Lyssa", "messages H-locked|T-locked|B-locked",
                                                    "bubble S Lyssa 40 0"}));
    EXPECT_EQ(art->shown, std::vector<std::string>{"Lyssa"});
    // Only the last recorded line is checked after Refresh, so the test leaves open what else
    // Refresh sends to the widget before the locked animation.
    tab->Refresh();
    EXPECT_EQ(widget->calls.back(), "locked animation");
}

TEST_F(FeatherMeterEventTabTest, TheBubblePowerIsTheLevelAtRequirementPlusBonusLessTheLevelAtTheRequirement) {
    FeatherMeterWorld& w = world;
    // With a requirement of 280 the bonus of 40 crosses the level boundary at 300, which the 250
    // used by MakeTab does not do.
    Events::SourceEventPtr event = w.AddEvent("Lyssa", 280);
    FeatherMeterEventTabPresenter::Services services;
    services.Controller = w.controller;
    services.Localization = std::make_shared<FeatherMeterEventTabTestsTexts>();
    services.Cards = cards;
    services.BonusRewards =
        std::make_shared<FeatherMeterBonusRewardProvider>(std::make_shared<FeatherMeterTestsConverter>());
    services.CardLevels = std::make_shared<FeatherMeterEventTabTestsLevels>();
    FeatherMeterEventTabPresenter tab(
        view, std::make_shared<const FeatherMeterEvent>(event->ToEvent<FeatherMeterConfiguration>()), services);
    tab.Initialize();
    EXPECT_EQ(view.calls.back(), "bubble S Lyssa 40 1");  // level(320) 3 - level(280) 2
}

TEST_F(FeatherMeterEventTabTest, AnUnlockedBirdsTabLeavesTheWidgetAloneButStillMarksParticipation) {
    // Ownership is set before Initialize so that the tab starts out unlocked and never touches the
    // widget.
    cards->owned = true;
    auto tab = MakeTab();
    tab->Initialize();
    EXPECT_TRUE(widget->calls.empty());
    EXPECT_TRUE(world.controller->GetEventData("Lyssa")->HasParticipated);
    EXPECT_EQ(view.calls[0], "unlocked");
    // Index 2 relies on the same call order as the locked tab: state, feathers, messages. Moving a
    // view call in Initialize breaks this line even if the texts are right.
    EXPECT_EQ(view.calls[2], "messages H-open|T-open|B-open");
    tab->Refresh();
    EXPECT_TRUE(widget->calls.empty());
}

TEST(FeatherMeterTabTextsTest, EachTextNamesTheBirdAndTheHeaderNeedsExactlyOneInfoItemOfIt) {
    auto keys = std::make_shared<FeatherMeterEventTabTestsKeys>();
    auto names = std::make_shared<FeatherMeterEventTabTestsNames>();
    FeatherMeterBirdInfoItem lyssa{{"Lyssa", nullptr}, "Lyssa-Unlocked-Header"};
    FeatherMeterBirdInfoItem other{{"Other", nullptr}, "Other-Header"};
    // The other bird's item comes first, so a provider that took the first item instead of
    // matching the id would answer with "Other-Header".
    FeatherMeterTabLocalizationProvider texts(keys, {other, lyssa}, "Lyssa", names);
    EXPECT_EQ(texts.GetHeader(true), "Bird-Unlock-PopUp-Title|Name-Lyssa");
    EXPECT_EQ(texts.GetHeader(false), "Lyssa-Unlocked-Header|Name-Lyssa");
    EXPECT_EQ(texts.GetTopMessage(true), "Unlock-PopUp-Header|Name-Lyssa");
    EXPECT_EQ(texts.GetTopMessage(false), "Bird-Unlock-Event-FeatherCollect|Name-Lyssa");
    EXPECT_EQ(texts.GetBottomMessage(true), "Unlock-PopUp-Bottom|Name-Lyssa");
    EXPECT_EQ(texts.GetBottomMessage(false), "Bird-Post-Unlock-Event-Bottom|Name-Lyssa");
    EXPECT_EQ(texts.GetSpeechBubbleDescription(), "Unlock-PopUp-SpeechBubble");

    // Covers both ways of not having exactly one match: no item for the bird, and the same item
    // twice.
    for (const std::vector<FeatherMeterBirdInfoItem>& items :
         {std::vector<FeatherMeterBirdInfoItem>{other}, std::vector<FeatherMeterBirdInfoItem>{lyssa, lyssa}}) {
        FeatherMeterTabLocalizationProvider wrong(keys, items, "Lyssa", names);
        // The locked header is built from a general key and not from the item's own, yet it throws
        // as well, so a bad item list already shows while the bird is locked.
        EXPECT_THROW(wrong.GetHeader(true), Runtime::InvalidOperationException);
        EXPECT_THROW(wrong.GetHeader(false), Runtime::InvalidOperationException);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::FeatherMeter::Testing
