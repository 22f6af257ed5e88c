/*
 * Checks how a token gain is counted up on a card's meter, with a stop at a level's end for a
 * level-up popup. AddTokens starts the count; when it reaches the end of the level, the component
 * has the ShowUpgradePopup service open a popup, waits until the card is given back and then
 * counts the rest. The caller's layer is blocked while the popup is up. The fixture opens real
 * popups, turns the published events into short words in `steps`, and moves time on through
 * CountedTo. Services have to be set before Setup, and Setup before AddTokens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "flock/cards/CardLevellingUp.h"
#include "flock/ports/game/CardMeterVisual.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/sections/flock/cards/Card.h"
#include "testing/ExpectLoggedErrors.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/deck/CardVisualView.h"
#include "ui/tests/UIHelperFakes.h"
#include "ui/widgets/CardWidgets.h"

namespace Brask::Tezra::Flock {
namespace {

// Level n begins at Starts[n]; five levels.
class LevelTable final : public ICardLevelTable {
public:
    // A level ends where the next one starts, which is why there is a sixth entry: level 5 runs
    // from 1600 to 2500. A level outside the table gives 0.
    int32_t LevelStartTokens(int32_t cardLevel) override {
        static const std::map<int32_t, int32_t> starts{{1, 0}, {2, 100}, {3, 400}, {4, 900}, {5, 1600}, {6, 2500}};
        auto found = starts.find(cardLevel);
        return found == starts.end() ? 0 : found->second;
    }
    int32_t GetMaxCardLevel() override { return 5; }
};

// A card drawn with a real token meter; the meter shows `level` (1-based) and `tokens`.
class MeterVisual final : public ICardMeterVisual {
public:
    // The meter starts from the numbers passed in and not from the card, so a test has to choose a
    // level and a token amount that agree with LevelTable, such as 5 and 1600.
    MeterVisual(Engine::GameObject* object, std::shared_ptr<Cards::Card> card, int32_t level, int32_t tokens)
        : m_object(object), m_card(std::move(card)) {
        m_bar = object->AddComponent<UI::GUICardProgressBar>();
        m_bar->DisplayedLevel = level;
        m_bar->DisplayedTokenAmount = tokens;
        m_bar->SetDisplayedLevel(level, 0);
    }
    Engine::GameObject* VisualObject() const override { return m_object.Get(); }
    std::shared_ptr<Cards::Card> Card() const override { return m_card; }
    UI::GUICardProgressBar* ProgressBar() const override { return m_bar.Get(); }
    Engine::Transform* LevelNumberLabel() const override { return nullptr; }
    int32_t GetRenderQueue() const override { return renderQueue; }
    void SetRenderQueue(int32_t value) override { renderQueue = value; }
    void PlayLevelUpAnimation() override { ++levelUps; }

    // The starting value that the shutdown test expects to find again.
    int32_t renderQueue = 3150;
    int32_t levelUps = 0;

private:
    Engine::Ref<Engine::GameObject> m_object;
    Engine::Ref<UI::GUICardProgressBar> m_bar;
    std::shared_ptr<Cards::Card> m_card;
};

std::shared_ptr<Cards::Card> MakeCard(int32_t tokens, int32_t maximumLevel) {
    auto cardTemplate = std::make_shared<Cards::CardTemplate>();
    cardTemplate->Identifier = "DazizOvev";
    // No text is registered for this key, and the expected popup title contains the key itself.
    cardTemplate->NameKey = "DazizOvev-Name";
    return std::make_shared<Cards::Card>(cardTemplate, maximumLevel, tokens,
                                         std::make_shared<const CardsConfiguration>());
}

class CardLevellingUpTest : public EngineTests::EngineTest {
protected:
    CardLevellingUpTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        ::ServiceLocator<ICardLevelTable>::SetService(levels);
        layer = std::make_shared<UI::UIInteractionLayer>("Rewards");
        coordinator->PushLayer(layer);
        // The suffix tells whether the card had levelled up before that count, "+" for yes and "-"
        // for no. An event with none of the three flags set is taken as the OK click. A gain
        // across one level end therefore reads count-, done-, levelup, ok, count+, done+.
        events->RegisterHandler<CardTokenPopUpEvent>([this](const CardTokenPopUpEvent& e) {
            std::string step = e.Counter ? "count" : e.CounterDone ? "done" : e.LevelUp ? "levelup" : "ok";
            if (e.Counter || e.CounterDone) step += e.HasLeveled ? "+" : "-";
            steps.push_back(step);
        });
        events->RegisterHandler<CardLevelUpAudioEventArgs>(
            [this](const CardLevelUpAudioEventArgs& e) { levelUpCards.push_back(e.CardIdentifier); });
    }
    ~CardLevellingUpTest() override {
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<ICardLevelTable>::SetService(nullptr);
    }

    // A card at `level` (1-based) with `tokens`, on a levelling component whose popups are recorded.
    CardLevellingUp* Prepare(int32_t level, int32_t tokens) {
        auto* levelling = MakeWith<CardLevellingUp>("Levelling");
        // One count takes half a second, whatever the amount; the times used in the tests build on
        // this.
        levelling->m_tokenTransferDuration = 0.5f;
        CardLevellingUp::Services services;
        services.MaxCardLevel = [] { return 5; };
        services.BonusScoreMultiplier = [](const std::shared_ptr<Cards::Card>&) { return 0; };
        services.Events = events;
        // Opens a real popup with just the OK button and the level label attached. Its services
        // and coordinator are set before Init, and the title is read after Show, when the text is
        // in place.
        services.ShowUpgradePopup = [this](std::shared_ptr<GUICardUpgradePopup::InitContext> context) {
            auto* popup = MakeWith<GUICardUpgradePopup>("GUICardUpgradePopup");
            popup->m_okButton = Make("OK")->AddComponent<UI::GUI::Button>();
            popup->m_levelLabel = Make("Title")->AddComponent<Engine::Widgets::Label>();
            popup->SetServices({localization, events, [] { return nullptr; }, {}});
            popup->SetUICoordinator(coordinator);
            popup->Init(context, *stack);
            popup->Show();
            popups.push_back(popup);
            titles.push_back(popup->m_levelLabel->Text());
            return popup;
        };
        levelling->SetServices(std::move(services));
        visual = std::make_shared<MeterVisual>(Make("Card"), MakeCard(tokens, 5), level, tokens);
        levelling->Setup(visual);
        return levelling;
    }

    // Runs whole frames for the given time and returns the amounts shown, in order, without
    // repeats in a row; back() is the amount at the end. A time shorter than one frame gives an
    // empty list, on which back() must not be called.
    std::vector<int32_t> CountedTo(CardLevellingUp* levelling, double seconds) {
        std::vector<int32_t> shown;
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            loop.RunFrames(1, kFrame);
            if (shown.empty() || shown.back() != levelling->CurrentAmountOfTokens())
                shown.push_back(levelling->CurrentAmountOfTokens());
        }
        return shown;
    }

    bool LayerFree() const { return coordinator->IsInteractionAllowed(layer.get(), nullptr); }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<LevelTable> levels = std::make_shared<LevelTable>();
    std::shared_ptr<Testing::TestBus> events = std::make_shared<Testing::TestBus>();
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<UI::UIInteractionLayer> layer;
    std::shared_ptr<MeterVisual> visual;
    // Plain pointers that do not follow a popup's lifetime. A test that looks at a popup after it
    // may have closed takes an Engine::Ref first.
    std::vector<GUICardUpgradePopup*> popups;
    std::vector<std::string> titles;
    std::vector<std::string> steps;
    std::vector<std::string> levelUpCards;
};

TEST_F(CardLevellingUpTest, AGainAcrossALevelEndCountsToItShowsThePopupAndCountsOn) {
    localization->texts["Bird-Levelled-Up-Title"] = "{0} reached {1}";
    CardLevellingUp* levelling = Prepare(1, 0);
    // Level 1 ends at 100 and level 2 at 400, so the 300 tokens are shown in two parts, 0 to 100
    // and 100 to 300, with a single popup in between.
    levelling->AddTokens(300, layer);
    EXPECT_TRUE(levelling->CardIsLevellingUp());
    // One second covers the half-second count and leaves the popup open.
    std::vector<int32_t> first = CountedTo(levelling, 1.0);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(first.back(), 100) << "the first count stops at the level's end";
    EXPECT_FALSE(LayerFree()) << "the level-up holds the caller's layer";
    EXPECT_EQ(titles[0], "DazizOvev-Name reached " + MakeCard(0, 5)->GetLocalizedLevelName(1));
    EXPECT_EQ(levelUpCards, (std::vector<std::string>{"DazizOvev"}));

    // The popup's time-out clicks OK; the count then goes on within the next level.
    std::vector<int32_t> second = CountedTo(levelling, 9.0);
    EXPECT_EQ(second.back(), 300);
    EXPECT_EQ(visual->ProgressBar()->DisplayedLevel, 2);
    EXPECT_EQ(popups.size(), 1u) << "the next level ends at 400";
    EXPECT_FALSE(levelling->CardIsLevellingUp());
    EXPECT_TRUE(LayerFree());
    EXPECT_EQ(steps, (std::vector<std::string>{"count-", "done-", "levelup", "ok", "count+", "done+"}))
        << "the time-out clicks once";
}

TEST_F(CardLevellingUpTest, AGainEndingOnALevelEndShowsThePopupAndCountsNoFurther) {
    CardLevellingUp* levelling = Prepare(1, 0);
    // The gain ends exactly at the start of level 2. The popup is due, but nothing is left for a
    // second count, so the meter stays at level 1 with 100 tokens.
    levelling->AddTokens(100, layer);
    CountedTo(levelling, 10.0);
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(levelling->CurrentAmountOfTokens(), 100);
    EXPECT_EQ(levelling->DisplayedLevel(), 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"count-", "done-", "levelup", "ok"}));
    EXPECT_FALSE(levelling->CardIsLevellingUp());
}

TEST_F(CardLevellingUpTest, AtTheMaximumLevelTheWholeGainIsCountedWithoutAPopup) {
    CardLevellingUp* levelling = Prepare(5, 1600);
    // Empty services are accepted as well, and the call below replaces them.
    levelling->SetServices({});
    CardLevellingUp::Services services;
    // The limit comes from this service, not from the level table's 5, so a meter at level 5 is
    // already past it.
    services.MaxCardLevel = [] { return 1; };
    services.Events = events;
    levelling->SetServices(services);
    // Run again so that the component starts over from the meter with the new services.
    levelling->Setup(visual);
    levelling->AddTokens(700, layer);
    CountedTo(levelling, 1.0);
    EXPECT_TRUE(popups.empty());
    // The count runs from 1600 to 1600 + 700 = 2300 in one go.
    EXPECT_EQ(levelling->CurrentAmountOfTokens(), 2300);
    EXPECT_FALSE(levelling->CardIsLevellingUp());

    // A gain of zero or less does not start a count, so the component is not left busy with
    // nothing to finish.
    levelling->AddTokens(0, layer);
    levelling->AddTokens(-5, layer);
    EXPECT_FALSE(levelling->CardIsLevellingUp()) << "nothing to show";
}

TEST_F(CardLevellingUpTest, APopupThatCannotBeOpenedLeavesTheCountGoingAndTheLayerFree) {
    // Declared before the gain is added, since the error is logged while the count runs.
    TestSupport::ExpectLoggedErrors expected("The card upgrade popup could not be opened");
    CardLevellingUp* levelling = Prepare(1, 0);
    CardLevellingUp::Services services;
    services.MaxCardLevel = [] { return 5; };
    services.BonusScoreMultiplier = [](const std::shared_ptr<Cards::Card>&) { return 0; };
    services.Events = events;
    services.ShowUpgradePopup = [](std::shared_ptr<GUICardUpgradePopup::InitContext>) { return nullptr; };
    // Replaces the services after Setup, without a second Setup, so the popup opener has to be
    // looked up when it is needed.
    levelling->SetServices(services);
    levelling->AddTokens(150, layer);
    // The count reaches 100, gets no popup and goes straight on to 150. Waiting for a card that no
    // popup would give back would leave the component busy and the layer blocked.
    EXPECT_EQ(CountedTo(levelling, 3.0).back(), 150);
    EXPECT_FALSE(levelling->CardIsLevellingUp());
    EXPECT_TRUE(LayerFree());
}

TEST_F(CardLevellingUpTest, OkIsHeldDuringTheLevelUpAnimationAndGivesTheCardBackOnceAfterIt) {
    CardLevellingUp* levelling = Prepare(1, 0);
    levelling->AddTokens(100, layer);
    // Just longer than the half-second count, so the popup is open and its level-up animation is
    // still running.
    CountedTo(levelling, 0.6);
    ASSERT_EQ(popups.size(), 1u);
    GUICardUpgradePopup* popup = popups[0];
    // The accepted click may destroy the popup, so its state is read through a reference that can
    // be tested for null.
    Engine::Ref<GUICardUpgradePopup> alive(popup);
    popup->m_okButton->PerformClick();
    EXPECT_FALSE(popup->IsGivingBack()) << "the level-up operation holds the OK button";
    // Outlasts the animation, whose operation has kept the button blocked until now; the same
    // click then goes through.
    CountedTo(levelling, 2.1);
    popup->m_okButton->PerformClick();
    EXPECT_FALSE(alive.Get() != nullptr && alive->IsOpen());
    // Runs on past the point where the time-out would have clicked OK, to show that a popup
    // already answered does not report a second time.
    CountedTo(levelling, 6.0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "ok"), 1) << "the time-out does not click again";
    EXPECT_FALSE(levelling->CardIsLevellingUp());
}

TEST_F(CardLevellingUpTest, TheGamepadAPressGivesTheCardBackAtOnceEvenDuringTheAnimation) {
    CardLevellingUp* levelling = Prepare(1, 0);
    levelling->AddTokens(100, layer);
    CountedTo(levelling, 0.6);
    ASSERT_EQ(popups.size(), 1u);
    const auto pressA = StartScreen::OnOutInputEvent::CreatePressEvent(StartScreen::OutInputType::InputShortPressA);
    // The input event goes to the popup directly and not through the OK button, so the running
    // animation does not hold it back.
    popups[0]->OnInputEvent(pressA);
    // No frame runs between the two presses, so the popup itself has to remember that the card was
    // already given back.
    popups[0]->OnInputEvent(pressA);
    CountedTo(levelling, 0.1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "ok"), 1) << "a second press does not give the card back again";
    EXPECT_FALSE(levelling->CardIsLevellingUp());
}

TEST_F(CardLevellingUpTest, ShutdownDuringALevelUpClosesThePopupAndReleasesTheLayer) {
    CardLevellingUp* levelling = Prepare(1, 0);
    // Leaves 200 tokens uncounted when the popup opens at 100, so the shutdown falls in the middle
    // of a gain.
    levelling->AddTokens(300, layer);
    CountedTo(levelling, 0.6);
    ASSERT_EQ(popups.size(), 1u);
    Engine::Ref<GUICardUpgradePopup> popup(popups[0]);
    ASSERT_FALSE(LayerFree());
    levelling->Shutdown();
    // One frame for the popup to close, after which it may be either destroyed or just no longer
    // open.
    loop.RunFrames(1, kFrame);
    EXPECT_TRUE(popup.Get() == nullptr || !popup->IsOpen());
    EXPECT_TRUE(LayerFree());
    EXPECT_FALSE(levelling->CardIsLevellingUp());
    // Even when cut short, the gain ends with a "done" event, marked as levelled, so listeners
    // that saw the count start also see it end.
    EXPECT_EQ(steps.back(), "done+");
    EXPECT_EQ(visual->renderQueue, 3150) << "the card's render queue is given back";
}

}  // namespace
}  // namespace Brask::Tezra::Flock
