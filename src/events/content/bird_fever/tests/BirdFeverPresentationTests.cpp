// The bird fever popup's texts, power cards and content.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/localization/MultiplierLocalization.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "ui/core/UIOperation.h"
#include "events/content/bird_fever/BirdFeverPresentation.h"
#include "events/content/bird_fever/GUIBirdFeverEventContent.h"
#include "events/content/bird_fever/tests/BirdFeverTestSupport.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "game/deck/birds/BirdHelpers.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "rewards/ports/events/EventServices.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::BirdFever::Testing {
namespace {

// Each method returns a different form, "Red's", "Name-Red" or "Bird Red", so an expected text
// also proves which of them was used.
class FeverScreensBirdNames final : public Birds::IBirdLocalizationAdapter {
public:
    std::string GetPossessiveLocaKeyForBird(const std::string& birdId) override { return birdId + "'s"; }
    std::string GetNameLocaKeyForBird(const std::string& birdId) override { return "Name-" + birdId; }
    std::string GetBirdName(const std::string& birdId) override { return "Bird " + birdId; }
};

// Gives 1000 for a single bird and 0 for the whole flock or a list, so a card built from the wrong
// overload would show 0.
class FeverScreensPower final : public Flock::ITotalFlockPowerCalculator {
public:
    int32_t Calculate() override { return 0; }
    int32_t Calculate(const std::vector<std::string>&) override { return 0; }
    int32_t Calculate(const std::string&) override { return 1000; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
};

// What one container was told, card by card.
class FeverScreensContainer final : public IBirdsContainerView {
public:
    explicit FeverScreensContainer(int32_t capacity) : capacity(capacity) {}
    void SetVisibility(bool v) override { visible = v; }
    int32_t Capacity() const override { return capacity; }
    // Keyed by card index: a second write to a card replaces the first, and the map's size is the
    // number of cards written.
    void SetPower(int32_t index, int32_t normal, int32_t boosted) override { powers[index] = {normal, boosted}; }
    // A null texture is stored as an entry too, which keeps "set to none" apart from "never set".
    void SetTexture(int32_t index, std::shared_ptr<Engine::Texture2D> texture) override { textures[index] = texture; }
    // Appends, so caging the same card twice would show up as a repeated index.
    void SetBirdSpriteDisabled(int32_t index) override { caged.push_back(index); }

    int32_t capacity;
    // Empty until SetVisibility is called, so a test can tell a container that was hidden from one
    // that was never told anything.
    std::optional<bool> visible;
    std::map<int32_t, std::pair<int32_t, int32_t>> powers;
    std::map<int32_t, std::shared_ptr<Engine::Texture2D>> textures;
    std::vector<int32_t> caged;
};

// Adds a table of short texts to the shared fever fixture, so the expected strings can be read off
// the table together with the bird names above.
struct FeverScreensFixture : FeverFixture {
    FeverScreensFixture() {
        // {0} and {1} are the places for the arguments. In the single-bird description they take
        // the bird and the multiplier word: "{0} is {1}" becomes "Bird Red is doubled" at
        // multiplier 2. The tests expect "tripled" at 3.
        localization->texts = {{"Extra-Bird-Fever-Header-Male", "{0} fever"},
                               {"Extra-Bird-Fever-Description", "{0} is {1}"},
                               {"Extra-Bird-Fever-Disclaimer", "Unlock {0}"},
                               {"Multi-Bird-Fever-Title", "Fever"},
                               {"Multi-Bird-Fever-Description", "All {0}"},
                               {"Multi-Bird-Fever-Disclaimer", "General"},
                               {"Multi-Bird-Fever-Disclaimer-2Birds", "Unlock {0} and {1}"},
                               {"Feather-Frenzy-Multiplier", "doubled"},
                               {"Feather-Frenzy-Multiplier2", "tripled"}};
    }
    // The values follow the field order of BirdFeverLocalizationServices: multiplier text, bird
    // names, adapter. The multiplier text and the adapter share the one table.
    BirdFeverLocalizationServices Localization() {
        return {std::make_shared<Frameworks::Localization::MultiplierLocalization>(localization),
                std::make_shared<FeverScreensBirdNames>(), localization};
    }
    // The default initializer runs before the constructor's body, which is why the body can
    // already fill the table.
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
};

// Keeps the last text given for each label; a label that was never set stays empty.
struct FeverScreensLabels final : IBirdFeverLabelsView {
    void SetHeader(const std::string& text) override { header = text; }
    void SetTopMessage(const std::string& text) override { top = text; }
    void SetDisclaimer(const std::string& text) override { disclaimer = text; }
    std::string header, top, disclaimer;
};

// Covers one bird through the presenter, then several birds through the localization itself, for
// each number of locked birds from none to four, and last the refusal of an empty list.
TEST(BirdFeverScreens, TheTextsFollowTheNumberOfBirdsAndOfLockedOnes) {
    FeverScreensFixture f;
    BirdFeverLocalizationFactory factory(f.Localization(), f.unlocked);
    f.AddFever(R"(["Red"])", 2);
    f.events.Update();

    FeverScreensLabels single;
    // The presenter takes the multiplier from the service, so the fever's 2 is what turns into
    // "doubled" below.
    BirdFeverLabelsPresenter(f.service, factory.Create({"Red"}), single).Initialize();
    EXPECT_EQ(single.header, "Bird Red fever");
    EXPECT_EQ(single.top, "Bird Red is doubled");
    EXPECT_EQ(single.disclaimer, "Unlock Bird Red");

    // Five birds are needed to reach four locked ones, one more than the disclaimers provide for.
    const std::vector<std::string> birds{"A", "B", "C", "D", "E"};
    struct Case {
        std::set<std::string> unlocked;
        std::string disclaimer;
    };
    // The cases lock 0, 1, 2, 3 and 4 of the five birds. With A, C and E unlocked, B and D remain
    // and are named in the order of the list; with three or four locked the general text returns.
    for (const Case& c :
         {Case{{"A", "B", "C", "D", "E"}, "General"}, Case{{"A", "C", "D", "E"}, "Unlock Bird B"},
          Case{{"A", "C", "E"}, "Unlock Bird B and Bird D"}, Case{{"A", "B"}, "General"}, Case{{"A"}, "General"}}) {
        // The factory holds this same object, so replacing its set is enough to change what the
        // next localization sees.
        f.unlocked->unlocked = c.unlocked;
        std::optional<TestSupport::ExpectLoggedErrors> expected;
        // One unlocked bird means four locked, the case that logs an error. The optional makes the
        // expectation for that case alone and ends it with the loop's turn.
        if (c.unlocked.size() == 1) expected.emplace("more than 3 birds locked");
        auto several = factory.Create(birds);
        EXPECT_EQ(several->GetHeader(), "Fever");
        // The multiplier is passed in directly here, so the text follows this 3 and not the
        // fever's 2.
        EXPECT_EQ(several->GetTopMessage(3), "All tripled");
        EXPECT_EQ(several->GetDisclaimer(), c.disclaimer) << c.unlocked.size() << " unlocked";
    }
    try {
        // If nothing is thrown, the next line fails the test; an exception of another type passes
        // the catch and fails it as well.
        factory.Create({});
        ADD_FAILURE() << "made texts for no bird";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "List of bird ids must contain at least 1 item");
    }
}

// Two birds, one unlocked with a picture and one locked without, show both kinds of card in a
// single run.
TEST(BirdFeverScreens, ACardShowsThePowerWithoutAndWithTheFeverAndALockedBirdIsCaged) {
    FeverScreensFixture f;
    f.AddFever(R"(["Red","Chuck"])", 3);
    f.events.Update();
    f.unlocked->unlocked = {"Red"};
    BirdFeverConfig config;
    auto redPicture = std::make_shared<Engine::Texture2D>(1, 1, "Red");
    // Chuck is left out on purpose: the error expected below names him.
    config.SetTextures({{"Red", redPicture}});
    // One container per number of birds, smallest first, as the presenter requires. Two birds
    // should pick the second.
    FeverScreensContainer one(1), two(2);

    // Has to exist before Initialize runs, since that is when the error is logged.
    TestSupport::ExpectLoggedErrors expected("Could not find texture for multi-bird-fever event Chuck");
    BirdFeverPowerPresenter(f.service, std::make_shared<FeverScreensPower>(), f.unlocked, config, {&one, &two})
        .Initialize();
    // The unused container must be told to hide; an untouched one would still hold an empty
    // optional and fail here.
    EXPECT_EQ(one.visible, false);
    EXPECT_EQ(two.visible, true);
    // The calculator's 1000 is the boosted power, and the normal one is 1000 / 3 in whole numbers,
    // 333.
    EXPECT_EQ(two.powers[0], (std::pair<int32_t, int32_t>{333, 1000}));
    // The locked bird does not take the calculator's 1000: its card shows 1 and, at multiplier 3,
    // 3.
    EXPECT_EQ(two.powers[1], (std::pair<int32_t, int32_t>{1, 3}));
    EXPECT_EQ(two.caged, std::vector<int32_t>{1});
    EXPECT_EQ(two.textures[0], redPicture);
    // Must come before the next line, because operator[] on a map inserts a missing entry and the
    // count would then be 1 in any case.
    EXPECT_EQ(two.textures.count(1), 1u);
    EXPECT_EQ(two.textures[1], nullptr) << "a bird without a picture leaves it empty";
}

// Combines two odd configurations: three birds where the largest container has two cards, and a
// multiplier of 1.
TEST(BirdFeverScreens, MoreBirdsThanContainersAndAMultiplierOfOneStillShow) {
    FeverScreensFixture f;
    f.AddFever(R"(["A","B","C"])", 1);
    f.events.Update();
    f.unlocked->unlocked = {"A", "B", "C"};
    BirdFeverConfig config;
    // The birds are listed with an empty picture, so the error expected from the cards is about
    // the container's size and not about a missing texture.
    config.SetTextures({{"A", nullptr}, {"B", nullptr}, {"C", nullptr}});
    FeverScreensContainer one(1), two(2);
    {
        // The braces end this expectation before the labels part, which expects a different error.
        TestSupport::ExpectLoggedErrors expected("the largest container shows the first 2");
        BirdFeverPowerPresenter(f.service, std::make_shared<FeverScreensPower>(), f.unlocked, config, {&one, &two})
            .Initialize();
    }
    EXPECT_EQ(two.visible, true);
    // Only two of the three birds get a card. The size is asserted before operator[] is used,
    // which could add entries of its own.
    ASSERT_EQ(two.powers.size(), 2u);
    EXPECT_EQ(two.powers[0], (std::pair<int32_t, int32_t>{1000, 1000})) << "normal = boosted at x1";

    FeverScreensLabels labels;
    BirdFeverLocalizationFactory factory(f.Localization(), f.unlocked);
    size_t logged = 0;
    {
        // Captures the entries so they can be counted; the expectation below checks for the
        // message but the test also needs to know how often it came.
        EngineTests::LogCapture log;
        TestSupport::ExpectLoggedErrors expected("Multiplier must be greater than 1. Was 1");
        BirdFeverLabelsPresenter(f.service, factory.Create({"A", "B", "C"}), labels).Initialize();
        // The comparison is true for an entry that contains the text and adds 1 to the sum. It
        // runs inside the braces because the capture ends with them.
        for (const auto& entry : log.Entries()) logged += entry.message.find("Was 1") != std::string::npos;
    }
    // A multiplier of 1 has no word and reads "x1".
    EXPECT_EQ(labels.top, "All x1");
    EXPECT_EQ(logged, 1u);
}

// Counts the two calls the content makes on its popup, disabling the back button and closing; the
// other methods do nothing or return an empty or finished value.
class FeverScreensPopup final : public Content::IEventContentContainerView {
public:
    int closes = 0;
    int backDisabled = 0;
    const std::function<void()>& OnClose() const override { return m_none; }
    void SetOnClose(std::function<void()>) override {}
    const std::function<void()>& OnSwitchStates() const override { return m_none; }
    void SetOnSwitchStates(std::function<void()>) override {}
    void DisableBackButton() override { ++backDisabled; }
    std::shared_ptr<UI::UIOperation> BackAfterTween() override { return std::make_shared<UI::FinishedOperation>(); }
    Runtime::Task<void> BackAfterTweenAsync() override { return Runtime::CompletedTask(); }
    void RegisterCountdownLabel(Engine::Widgets::Label*) override {}
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return nullptr; }
    int32_t GetStartingRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UIOperation> CloseWithAnalytics() override {
        ++closes;
        return std::make_shared<UI::FinishedOperation>();
    }

private:
    // OnClose and OnSwitchStates return a reference, so the empty function has to be a member and
    // not a temporary.
    std::function<void()> m_none;
};

// Supplies the fixed 1000 calculator through the factory interface, which is how the content asks
// for it.
class FeverScreensPowerFactory final : public Flock::IFlockPowerCalculatorFactory {
public:
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override {
        return std::make_shared<FeverScreensPower>();
    }
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override { return nullptr; }
};

// Records calls to TrySendEvent alone, so a start reported through either of the other two methods
// would leave the list empty and fail the test.
class FeverScreensAnalytics final : public ILiveEventAnalytics {
public:
    void ReportLiveEventStarted(GameServer::Common::Models::Events::EventType,
                                std::optional<Runtime::DateTime>) override {}
    void TrySendEvent(LiveEventAction action, GameServer::Common::Models::Events::EventType type,
                      Runtime::DateTime) override {
        sent.emplace_back(action, type);
    }
    void SendEvent(LiveEventAction, const std::string&, const std::string&, Runtime::DateTime) override {}
    std::vector<std::pair<LiveEventAction, GameServer::Common::Models::Events::EventType>> sent;
};

// Gives every label its own widget and keeps them in field order; the two power cards of the
// one container and the OK button are the test's.
struct FeverScreensContentWire {
    std::vector<Engine::Widgets::Label*> labels;
    std::vector<BirdPowerView*> cards;
    BirdsContainerView* single = nullptr;
    BirdsContainerView* container = nullptr;
    UI::GUI::Button* ok = nullptr;
    BirdFeverLabelsView* labelsView = nullptr;
    // SceneFields decides the order of the calls, so reordering label fields in a view also shifts
    // the indices the content test reads.
    void operator()(const char* name, Engine::Ref<Engine::Widgets::Label>& field) {
        field = Engine::GameObject::Create(name)->AddComponent<Engine::Widgets::Label>();
        labels.push_back(field.Get());
    }
    void operator()(const char*, Engine::Ref<BirdFeverLabelsView>& field) { field = labelsView; }
    // The container for one bird goes first, matching the order the power presenter expects.
    void operator()(const char*, std::vector<Engine::Ref<BirdsContainerView>>& field) {
        field.emplace_back(single);
        field.emplace_back(container);
    }
    // Copies the cards present at the time of the call, so the cards must be added before the
    // container is wired.
    void operator()(const char*, std::vector<Engine::Ref<BirdPowerView>>& field) {
        for (auto* card : cards) field.emplace_back(card);
    }
    void operator()(const char*, Engine::Ref<UI::GUI::Button>& field) { field = ok; }
    // Takes the fields of types without an overload of their own, such as the picture and the
    // caged colour, and leaves them unchanged. The ordinary overloads win when both match.
    template <class U>
    void operator()(const char*, U&) {}
};

// Counts the calculators it hands out.
class FeverScreensCountingPowerFactory final : public Flock::IFlockPowerCalculatorFactory {
public:
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override {
        ++created;
        return std::make_shared<FeverScreensPower>();
    }
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override { return nullptr; }
    int created = 0;
};

// Checks the factories' results through what the presenters write, and that two power presenters
// do not share a calculator.
TEST(BirdFeverScreens, TheFactoriesBuildPresentersOverTheFeverAndANewCalculatorEachTime) {
    FeverScreensFixture f;
    f.AddFever(R"(["Red"])", 2);
    f.events.Update();
    f.unlocked->unlocked = {"Red"};

    FeverScreensLabels labels;
    BirdFeverLabelsPresenterFactory(f.service, f.Localization(), f.unlocked).Create(labels, {"Red"})->Initialize();
    EXPECT_EQ(labels.header, "Bird Red fever");
    EXPECT_EQ(labels.top, "Bird Red is doubled");

    auto calculators = std::make_shared<FeverScreensCountingPowerFactory>();
    BirdFeverPowerPresenterFactory powers(f.service, calculators, f.unlocked);
    BirdFeverConfig config;
    config.SetTextures({{"Red", nullptr}});
    // Separate containers keep the two presenters' writes apart, so the second one's result can be
    // checked by itself.
    FeverScreensContainer first(1), second(1);
    powers.Create(config, {&first})->Initialize();
    powers.Create(config, {&second})->Initialize();
    EXPECT_EQ(calculators->created, 2) << "one calculator per presenter";
    // Boosted 1000 at multiplier 2 gives a normal power of 1000 / 2 = 500.
    EXPECT_EQ(second.powers[0], (std::pair<int32_t, int32_t>{500, 1000}));
}

class BirdFeverContentTest : public EngineTests::EngineTest {};

// Runs the content with real scene views from Init to the click on OK, with the services faked or
// taken from the fixture.
TEST_F(BirdFeverContentTest, AnActiveFeverFillsTheTextsAndCardsReportsItsStartAndClosesOnOk) {
    FeverScreensFixture f;
    f.AddFever(R"(["Red","Chuck"])", 3);
    f.events.Update();
    f.unlocked->unlocked = {"Red"};
    auto coordinator = std::make_shared<UI::UICoordinator>();
    ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    auto layer = std::make_shared<UI::UIInteractionLayer>("Fever");
    coordinator->PushLayer(layer);

    FeverScreensContentWire wire;
    wire.labelsView = MakeWith<BirdFeverLabelsView>("Labels");
    // Wired first, so the header, top message and disclaimer take label indices 0 to 2.
    BirdFeverLabelsView::SceneFields(wire, *wire.labelsView);
    for (const char* name : {"Card0", "Card1"}) {
        auto* card = MakeWith<BirdPowerView>(name);
        // Each card adds its normal and then its boosted label: indices 3 and 4 for the first
        // card, 5 and 6 for the second.
        BirdPowerView::SceneFields(wire, *card);
        wire.cards.push_back(card);
    }
    wire.single = MakeWith<BirdsContainerView>("One");
    wire.container = MakeWith<BirdsContainerView>("Two");
    // Only the container for two gets cards; the other keeps a capacity of 0, which does not
    // matter as two birds do not select it.
    BirdsContainerView::SceneFields(wire, *wire.container);
    wire.ok = Make("Ok")->AddComponent<UI::GUI::Button>();
    auto* content = MakeWith<GUIBirdFeverEventContent>("Fever");
    // Comes last because it copies the labels view, the containers and the button out of the wire;
    // anything made later would stay null in the content.
    GUIBirdFeverEventContent::SceneFields(wire, *content);
    auto analytics = std::make_shared<FeverScreensAnalytics>();
    // All entries are supplied, in the field order of Services, so ResolveServices has nothing to
    // look up in the locator.
    content->SetServices(
        {f.service, f.unlocked, std::make_shared<FeverScreensPowerFactory>(), f.Localization(), analytics});

    GUIEventPopupInitContext context;
    FeverScreensPopup popup;
    // No config is set, so the content keeps its empty default and neither bird has a picture.
    TestSupport::ExpectLoggedErrors noPictures("Could not find texture");
    content->Init(context, layer, popup);

    // Labels: header, top message, disclaimer; then each card's normal and boosted power.
    ASSERT_EQ(wire.labels.size(), 7u);
    EXPECT_EQ(wire.labels[0]->Text(), "Fever");
    EXPECT_EQ(wire.labels[1]->Text(), "All tripled");
    // Chuck is the one locked bird of the two, so the disclaimer for a single locked bird is used
    // with his name.
    EXPECT_EQ(wire.labels[2]->Text(), "Unlock Bird Chuck");
    EXPECT_EQ(wire.labels[3]->Text(), "333");
    EXPECT_EQ(wire.labels[4]->Text(), "1000");
    EXPECT_EQ(wire.labels[5]->Text(), "1");
    EXPECT_EQ(wire.labels[6]->Text(), "3");
    EXPECT_TRUE(wire.container->GameObject()->ActiveSelf());
    EXPECT_FALSE(wire.single->GameObject()->ActiveSelf());
    ASSERT_EQ(analytics->sent.size(), 1u);
    EXPECT_EQ(analytics->sent[0].first, LiveEventAction::Start);
    EXPECT_EQ(analytics->sent[0].second, GameServer::Common::Models::Events::EventType::BirdFever);

    // The default context has go-to disabled, so Init disables the back button and gives OK its
    // click delegate.
    EXPECT_EQ(popup.backDisabled, 1);
    // The click runs the delegate, which goes through OnOkPressed to the popup's
    // CloseWithAnalytics.
    wire.ok->PerformClick();
    EXPECT_EQ(popup.closes, 1);
    ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
}

// No fever is added, so the service's list is empty and Init has to throw.
TEST_F(BirdFeverContentTest, AnInactiveFeverRefusesTheContent) {
    FeverScreensFixture f;
    f.events.Update();
    auto* content = MakeWith<GUIBirdFeverEventContent>("Fever");
    // No calculators are given either, yet the fever's message is expected, because Init tests the
    // fever before the calculators.
    content->SetServices({f.service, f.unlocked, nullptr, f.Localization(), nullptr});
    GUIEventPopupInitContext context;
    FeverScreensPopup popup;
    try {
        // The null layer is never used: Init throws before it reaches the button.
        content->Init(context, nullptr, popup);
        ADD_FAILURE() << "the content opened without a fever";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Don't spawn a pop-up if the guest bird fever event is not active!");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::BirdFever::Testing
