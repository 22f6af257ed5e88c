// The pre-level popup: what it shows for a level's kind, score and flock power, a gate level's
// window, and the checks between the play press and the start.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/core/FeatureType.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "flock/power/LowFlockPowerPopup.h"
#include "game/deck/tests/BirdDeckTestSupport.h"
#include "game/level/LevelCatalogue.h"
#include "game/orchestration/events/EventManager.h"
#include "game/tests/HudFakes.h"
#include "platform/connectivity/InternetChecker.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "saga/SagaSceneComponents.h"
#include "saga/screens/GUIPreLevelPopup.h"
#include "tezra/BuildPaths.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/UISceneComponents.h"
#include "ui/core/UI.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::Saga {
namespace {

namespace PreLevelPopupTestsAssets = ::Brask::Frameworks::Assets;
using Cardgame::Testing::Kind;
using Cardgame::Testing::MakeLevelledCard;

// Builds a pre-level popup from hand-made scene objects, gives it fake services and checks what it
// shows and does. The fixture wires the popup before each test; Fill then hands it a level with an
// optional saved score, and Wait steps the engine loop so that delayed work such as the advisor's
// line can happen. The fakes declared here answer with finished tasks, so a test can read a result
// without stepping the loop. They also keep public fields that tests change between fills or
// presses. The play checks are exercised both through the popup and directly on their click
// handler.
class FixedFlockPower final : public Flock::IFlockPowerCalculatorFactory {
public:
    class Calculator final : public Flock::ITotalFlockPowerCalculator {
    public:
        explicit Calculator(int32_t power) : m_power(power) {}
        int32_t Calculate() override { return m_power; }
        // The list overload gives the same total as the one without arguments, so a test need not
        // know which of the two is called. The overload for a single string answers 0.
        int32_t Calculate(const std::vector<std::string>&) override { return m_power; }
        int32_t Calculate(const std::string&) override { return 0; }
        bool IsBirdPowerBoosted(const std::string&) override { return false; }

    private:
        int32_t m_power;
    };
    // The power is copied into the calculator here, so a later change of `power` reaches only
    // calculators created after it. Tests therefore set it before Fill or before the handler runs.
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override {
        return std::make_shared<Calculator>(power);
    }
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override { return nullptr; }
    int32_t power = 0;
};

// Answers every low-flock-power popup at once and records what it was shown.
class AnsweringPopups final : public BuildYourDeck::ILowFlockPowerPopupPresenterFactory {
public:
    class Presenter final : public BuildYourDeck::ILowFlockPowerPopupPresenter {
    public:
        // The presenter refers back to its factory, which has to outlive it; the fixture holds the
        // factory for the whole test.
        explicit Presenter(AnsweringPopups& owner) : m_owner(owner) {}
        // Reads the answer when shown, not when created, and returns a finished task, so the play
        // checks run to their end within the one call.
        Runtime::Task<BuildYourDeck::LowFlockPowerPopupAnswer> ShowAsync() override {
            return Runtime::FromResult(m_owner.answer);
        }
        // Kept as current/recommended: a power of 500 against a recommendation of 600 is recorded
        // as "500/600". An empty list therefore means that no popup was given any numbers.
        void SetFlockPower(int32_t current, int32_t recommended) override {
            m_owner.shown.push_back(std::to_string(current) + "/" + std::to_string(recommended));
        }

    private:
        AnsweringPopups& m_owner;
    };
    std::shared_ptr<BuildYourDeck::ILowFlockPowerPopupPresenter> Create() override {
        return std::make_shared<Presenter>(*this);
    }
    BuildYourDeck::LowFlockPowerPopupAnswer answer = BuildYourDeck::LowFlockPowerPopupAnswer::Yes;
    std::vector<std::string> shown;
};

class FixedInternet final : public Platform::IInternetChecker {
public:
    // Answers without waiting, but keeps the timeout it was given, so a test can check both how
    // often the connection was asked for and how long the caller was willing to wait.
    Runtime::Task<bool> IsConnectedAsync(float timeoutSeconds) override {
        timeouts.push_back(timeoutSeconds);
        return Runtime::FromResult(connected);
    }
    bool connected = true;
    std::vector<float> timeouts;
};

// Only whole-feature accesses are recorded. Sub-features and exits are dropped, so the size of
// `accessed` is the number of FeatureAccessed calls.
class CountingFeatureAccess final : public Analytics::IFeatureAccessTrackingService {
public:
    void SubFeatureAccessed(const Analytics::FeatureType&) override {}
    void FeatureAccessed(const Analytics::FeatureType& feature) override { accessed.push_back(feature.ToString()); }
    void FeatureExited() override {}
    std::vector<std::string> accessed;
};

class CoreBirds final : public Cards::IGameCardRepository {
public:
    // The card type filter is ignored, so a test must put in only cards that the real query would
    // return.
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return cards; }
    std::shared_ptr<Cards::Card> GetCard(const std::string&) override { return nullptr; }
    std::vector<std::shared_ptr<Cards::Card>> cards;
};

class RecordingLoader final : public PreLevelPopupTestsAssets::IAssetLoader {
public:
    // Each asset is made from the two bytes {} whatever its key or type, so no file is read; what
    // the tests look at is the list of requested keys.
    std::shared_ptr<PreLevelPopupTestsAssets::Asset> LoadAsset(const std::string& key,
                                                               PreLevelPopupTestsAssets::AssetType type) override {
        keys.push_back(key);
        return type.Create(key, std::vector<uint8_t>{'{', '}'});
    }
    Runtime::Task<std::shared_ptr<PreLevelPopupTestsAssets::Asset>> LoadAssetAsync(
        std::string key, PreLevelPopupTestsAssets::AssetType type) override {
        // Goes through LoadAsset so that an asynchronous load is recorded in `keys` exactly like a
        // direct one.
        co_return LoadAsset(key, type);
    }
    void ReleaseAsset(const std::shared_ptr<PreLevelPopupTestsAssets::Asset>&) override {}
    std::vector<std::shared_ptr<PreLevelPopupTestsAssets::Asset>> LoadAllAssets(
        const std::string&, PreLevelPopupTestsAssets::AssetType) override {
        return {};
    }
    std::vector<std::string> keys;
};

// Tests fill this by position, so the field order matters: {Normal, None, false, 5} sets
// minCardLevel to 5, and {ScoreLevel, None, false, 0, 500} sets the recommended power to 500.
// Fields left out keep their defaults, which describe an ordinary level.
struct LevelTraits {
    Run::RunType runType = Run::RunType::Normal;
    Level::BossType boss = Level::BossType::None;
    bool hard = false;
    // Above zero this makes a gate level, provided gate levels are enabled in the tweak data; with
    // them disabled the level looks ordinary.
    int32_t minCardLevel = 0;
    // Zero means that the level has no recommendation of its own, and the configured default is
    // used in its place.
    int32_t recommendedFlockPower = 0;
};

// Builds the level data around a fresh definition, so levels never share state between fills. The
// one number serves as the level's total number and as its number within chapter 1: 7 gives the ID
// "Level7" and a 7 in both number fields.
LevelData PreLevelPopupTestsMakeLevel(int32_t number, LevelTraits traits) {
    auto definition = std::make_shared<Level::LevelDefinition>();
    definition->ID = "Level" + std::to_string(number);
    definition->m_runType = traits.runType;
    definition->m_bossType = traits.boss;
    definition->m_difficultySpikeFlag = traits.hard;
    definition->m_minCardLevel = traits.minCardLevel;
    definition->m_recommendedFlockPower = traits.recommendedFlockPower;
    LevelData data;
    data.LevelProxy = std::make_shared<Level::LevelProxy>(definition);
    data.TotalLevelNumber = number;
    data.LevelNumberInChapter = number;
    data.ChapterNumber = 1;
    return data;
}

// A saved score that counts as completed once. Passing no score at all is the other case, a level
// that was never played.
std::optional<Player::LevelScore> Scored(int32_t score, int32_t stars) {
    Player::LevelScore value;
    value.Score = score;
    value.Stars = stars;
    value.TimesCompleted = 1;
    return value;
}

// Member initializers run before the constructor body, so the fakes, the coordinator and the popup
// stack already exist when the popup is assembled. The popup's parts are assigned by hand instead
// of coming from the shipped template; one test below loads that template as well.
class PreLevelPopupTest : public EngineTests::EngineTest {
protected:
    PreLevelPopupTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        core->advisor = MakeWith<UI::GUIAdvisorCharacter>("Advisor");
        // The advisor starts hidden, so finding it on screen later means that something made it
        // appear during the test.
        core->advisor->ManualHide(true);
        Engine::GameObject* object = Make("GUIPreLevelPopup");
        Engine::Transform* parent = object->Transform();
        popup = object->AddComponent<GUIPreLevelPopup>();
        popup->_playButton = Child<UI::GUI::Button>(parent, "Play");
        popup->_disabledPlayGroup = Child<Engine::Transform>(parent, "DisabledPlay")->GameObject();
        Engine::Transform* sign = Child<Engine::Transform>(parent, "ClosedSign");
        signLabel = Child<Engine::Widgets::Label>(sign, "Label");
        popup->_levelClosedSign = sign->GameObject();

        header = Child<GUIPreLevelPopupHeader>(parent, "Header");
        header->_levelNameLabel = Child<Engine::Widgets::Label>(header->Transform(), "Label");
        header->_normalVisuals = Child<Engine::Transform>(header->Transform(), "Normal")->GameObject();
        header->_hardVisuals = Child<Engine::Transform>(header->Transform(), "Hard")->GameObject();
        header->_bossVisuals = Child<Engine::Transform>(header->Transform(), "Boss")->GameObject();
        header->_scoreVisuals = Child<Engine::Transform>(header->Transform(), "Score")->GameObject();
        popup->_popupHeader = header;

        background = Child<GUIPreLevelPopupBackground>(parent, "Background");
        background->_popupBackground = Child<Engine::Widgets::Sprite>(background->Transform(), "Panel");
        background->_gateLevelBackground = Child<Engine::Widgets::Texture>(background->Transform(), "Gate");
        background->_borderSprite = Child<Engine::Widgets::Sprite>(background->Transform(), "Border");
        // Three different colours, none of them white, so a check can tell which level kind was
        // applied and whether the default white was kept.
        background->_hardColor = {0.1f, 0.2f, 0.3f, 1.0f};
        background->_bossColor = {0.4f, 0.5f, 0.6f, 1.0f};
        background->_scoreColor = {0.7f, 0.8f, 0.9f, 1.0f};
        popup->_popupBackground = background;

        blocks = Child<GUIPreLevelPopupBlocks>(parent, "Blocks");
        score = Child<GUIPreLevelPopupBlockScore>(blocks->Transform(), "Score");
        score->_runTopScoreLabel = Child<Engine::Widgets::Label>(score->Transform(), "Label");
        score->_container = Child<Engine::Transform>(score->Transform(), "Container")->GameObject();
        stars = Child<GUIPreLevelPopupBlockStars>(blocks->Transform(), "Stars");
        // The names count from 1 but the list counts from 0, so Star2 is `_cardStarSprites[1]`.
        for (int i = 1; i <= 3; ++i) {
            stars->_cardStarSprites.emplace_back(
                Child<Engine::Widgets::Sprite>(stars->Transform(), "Star" + std::to_string(i)));
        }
        flockPowerBlock = Child<GUIPreLevelPopupBlockFlockPower>(blocks->Transform(), "FlockPower");
        flockPowerBlock->_flockPowerCurrent = Child<Engine::Widgets::Label>(flockPowerBlock->Transform(), "Current");
        flockPowerBlock->_flockPowerRecommended =
            Child<Engine::Widgets::Label>(flockPowerBlock->Transform(), "Recommended");
        badge = Child<GUIPreLevelPopupBlockFlockPowerBadge>(blocks->Transform(), "Badge");
        badge->_flockPowerLabel = Child<Engine::Widgets::Label>(badge->Transform(), "Label");
        blocks->_blockScore = score;
        blocks->_blockStars = stars;
        blocks->_blockFlockPower = flockPowerBlock;
        blocks->_blockFlockPowerBadge = badge;
        popup->_blocks = blocks;

        core->coordinator = coordinator;
        // Registered before the first Fill, so `starEvents` holds each announced star count in the
        // order of the fills.
        events->RegisterHandler<GUIPreLevelPopUpScreenEventArgs>(
            std::function<void(const GUIPreLevelPopUpScreenEventArgs&)>(
                [this](const GUIPreLevelPopUpScreenEventArgs& e) { starEvents.push_back(e.StarCount); }));
        popup->SetServices(Services());
        popup->SetUICoordinator(coordinator);
        popup->Init(std::make_shared<GUIPreLevelPopupBase::InitContext>(nullptr, nullptr), *stack);
    }

    // The service locator is global. Without this reset it would keep this test's coordinator
    // alive and hand it to a later test.
    ~PreLevelPopupTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // Makes a named object under `parent` and returns the requested component. A transform is
    // already part of each object, so it is returned as it is instead of being added; `if
    // constexpr` keeps the adding branch from being compiled for that type.
    template <class T>
    T* Child(Engine::Transform* parent, const std::string& name) {
        Engine::GameObject* object = Make(name);
        object->Transform()->SetParent(parent, false);
        if constexpr (std::is_same_v<T, Engine::Transform>) {
            return object->Transform();
        } else {
            return object->AddComponent<T>();
        }
    }

    // Each call returns a new bundle around the same shared fakes. The popup and a separately
    // built click handler therefore see the same state, and a change to a fake after the bundle
    // was handed over still takes effect.
    PreLevelPopupServices Services() {
        PreLevelPopupServices services;
        services.TweakData = tweak;
        services.Configuration = configuration;
        services.FlockPower = flockPower;
        services.LowFlockPowerPopups = lowFlockPowerPopups;
        services.InternetChecker = internet;
        services.FeatureAccess = featureAccess;
        // Texts come back as their key, followed by the arguments with a bar before each. That is
        // why the tests expect strings such as "Gate-Level-Requirement-Label|3|CardLevel5".
        services.Localization = std::make_shared<Run::Testing::KeyLocalization>();
        services.Cards = cards;
        services.Events = events;
        services.Assets = loader;
        services.UICore = core;
        services.LoadingTip = [] { return std::string("Tip"); };
        // Returns the lower bound each time, so a random choice gives the same result in each run.
        services.Random = [](int32_t minimum, int32_t) { return minimum; };
        return services;
    }

    void Fill(LevelData level, std::optional<Player::LevelScore> saved = std::nullopt) {
        popup->UpdateLevelData(PreLevelPopupData{std::move(level), saved}, false);
    }
    // Steps whole frames until at least `seconds` have passed, so a time that is not a multiple of
    // kFrame is rounded up. The small margin keeps rounding errors in the summed frames from
    // adding one frame too many.
    void Wait(double seconds) {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame) loop.Step(kFrame);
    }
    // Looks at the object's own flag, not at its parents, so a block counts as active even if
    // something above it is switched off.
    static bool Active(const Engine::Component* component) { return component->GameObject()->ActiveSelf(); }
    // Lists the visuals in the fixed order Normal, Hard, Boss, Score, by the object names given in
    // the constructor. Comparing the whole list also proves that the other groups are off; an
    // empty list means that none is shown.
    std::vector<std::string> ActiveVisuals() const {
        std::vector<std::string> active;
        for (const auto& group :
             {header->_normalVisuals, header->_hardVisuals, header->_bossVisuals, header->_scoreVisuals}) {
            if (group->ActiveSelf()) active.push_back(group->Name());
        }
        return active;
    }

    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<GUIPreLevelPopupConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<GUIPreLevelPopupConfiguration>>();
    std::shared_ptr<FixedFlockPower> flockPower = std::make_shared<FixedFlockPower>();
    std::shared_ptr<AnsweringPopups> lowFlockPowerPopups = std::make_shared<AnsweringPopups>();
    std::shared_ptr<FixedInternet> internet = std::make_shared<FixedInternet>();
    std::shared_ptr<CountingFeatureAccess> featureAccess = std::make_shared<CountingFeatureAccess>();
    std::shared_ptr<CoreBirds> cards = std::make_shared<CoreBirds>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RecordingLoader> loader = std::make_shared<RecordingLoader>();
    std::shared_ptr<UI::Testing::FakeUICore> core = std::make_shared<UI::Testing::FakeUICore>();
    // Declared before the stack, whose initializer uses it. The same holds for the coordinator, so
    // these three members must keep their order.
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // The stack asks for its root through a function. The captured Ref reads as null once the root
    // object is destroyed, and the function then returns null instead of a dangling transform.
    std::shared_ptr<UI::FullScreenPopupStack> stack = std::make_shared<UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    std::vector<int32_t> starEvents;

    // Plain pointers to components that live on their game objects. Once such an object is
    // destroyed, as the last test does with the popup's, the pointer must not be used again.
    GUIPreLevelPopup* popup = nullptr;
    Engine::Widgets::Label* signLabel = nullptr;
    GUIPreLevelPopupHeader* header = nullptr;
    GUIPreLevelPopupBackground* background = nullptr;
    GUIPreLevelPopupBlocks* blocks = nullptr;
    GUIPreLevelPopupBlockScore* score = nullptr;
    GUIPreLevelPopupBlockStars* stars = nullptr;
    GUIPreLevelPopupBlockFlockPower* flockPowerBlock = nullptr;
    GUIPreLevelPopupBlockFlockPowerBadge* badge = nullptr;
};

TEST_F(PreLevelPopupTest, ANeverPlayedLevelShowsScoreZeroAndGreyStars) {
    Fill(PreLevelPopupTestsMakeLevel(4, {}), std::nullopt);
    EXPECT_EQ(score->_runTopScoreLabel->Text(), "0");
    // The label is set to "0" all the same; only the container around the score is hidden.
    EXPECT_FALSE(score->_container->ActiveSelf()) << "no best score to show";
    EXPECT_TRUE(Active(stars));
    for (const auto& star : stars->_cardStarSprites)
        EXPECT_EQ(star->Color(), GUIPreLevelPopupBlockStars::kMissingColor);
    // A fill without a saved score still announces its star count, as zero. The second fill below
    // adds one more entry, giving {0, 2}.
    EXPECT_EQ(starEvents, (std::vector<int32_t>{0}));

    Fill(PreLevelPopupTestsMakeLevel(4, {}), Scored(1234, 2));
    EXPECT_EQ(score->_runTopScoreLabel->Text(), "1234");
    EXPECT_TRUE(score->_container->ActiveSelf());
    // Two stars colour indexes 0 and 1 and leave index 2 missing, so these two lines check both
    // sides of the boundary.
    EXPECT_EQ(stars->_cardStarSprites[1]->Color(), GUIPreLevelPopupBlockStars::kEarnedColor);
    EXPECT_EQ(stars->_cardStarSprites[2]->Color(), GUIPreLevelPopupBlockStars::kMissingColor);
    EXPECT_EQ(starEvents, (std::vector<int32_t>{0, 2}));
}

TEST_F(PreLevelPopupTest, TheHeaderAndBackgroundFollowTheLevelKind) {
    // Needed for the last case, whose minCardLevel of 4 would otherwise turn it into a gate level.
    tweak->GateLevelsEnabled = false;
    // The cases also fix which trait wins: a boss on a score level is shown as a boss in text,
    // visuals and colour. A hunt level has its own text but keeps the normal visuals and white.
    struct Case {
        const char* name;
        LevelTraits traits;
        std::string label;
        std::vector<std::string> visuals;
        Engine::Color color;
    } cases[] = {
        {"ordinary", {}, "Level-Number-Label - 7", {"Normal"}, Engine::Color::White()},
        {"boss",
         {Run::RunType::Normal, Level::BossType::Grunthar},
         "7 - Boss-Level-Number-Label",
         {"Boss"},
         background->_bossColor},
        {"boss score",
         {Run::RunType::ScoreLevel, Level::BossType::Grunthar},
         "7 - Boss-Level-Number-Label",
         {"Boss"},
         background->_bossColor},
        {"score", {Run::RunType::ScoreLevel}, "7 - Score-Level-Number-Label", {"Score"}, background->_scoreColor},
        {"hard",
         {Run::RunType::Normal, Level::BossType::None, true},
         "7 - Hard-Level-Number-Label",
         {"Hard"},
         background->_hardColor},
        {"hunt", {Run::RunType::HuntLevel}, "7 - Rescue-Level-Number-Label", {"Normal"}, Engine::Color::White()},
        {"gate with gates off",
         {Run::RunType::Normal, Level::BossType::None, false, 4},
         "Level-Number-Label - 7",
         {"Normal"},
         Engine::Color::White()},
    };
    // All cases go through the same popup, so each fill also has to undo the one before it. "hunt"
    // after "hard", for instance, must bring back the normal visuals and the white background.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(PreLevelPopupTestsMakeLevel(7, c.traits));
        EXPECT_EQ(header->_levelNameLabel->Text(), c.label);
        EXPECT_EQ(ActiveVisuals(), c.visuals);
        EXPECT_EQ(background->_popupBackground->Color(), c.color);
        // The border stays white for each of these kinds, since it is tinted only for a gate
        // level.
        EXPECT_EQ(background->_borderSprite->Color(), Engine::Color::White());
        EXPECT_FALSE(background->_gateLevelBackground->GameObject()->ActiveSelf());
    }
}

TEST_F(PreLevelPopupTest, AScoreLevelShowsTheFlockPowerBlockUntilItsFirstScore) {
    configuration->value.IsRecommendedFlockPowerEnabled = true;
    flockPower->power = 400;
    // The level recommends 500 itself, so the expected "500" does not depend on the configured
    // default.
    const LevelData level =
        PreLevelPopupTestsMakeLevel(9, {Run::RunType::ScoreLevel, Level::BossType::None, false, 0, 500});
    // With no score yet, the flock power block takes the place of the stars. 400 is below 500, so
    // the current power gets the colour for too little.
    Fill(level);
    EXPECT_TRUE(Active(flockPowerBlock));
    EXPECT_FALSE(Active(badge));
    EXPECT_FALSE(Active(stars));
    EXPECT_EQ(flockPowerBlock->_flockPowerCurrent->Text(), "400");
    EXPECT_EQ(flockPowerBlock->_flockPowerRecommended->Text(), "500");
    EXPECT_EQ(flockPowerBlock->_flockPowerCurrent->Color(), flockPowerBlock->_colorNotEnoughPower);

    // Once there is a score, the stars return and the recommendation moves to the smaller badge,
    // which shows only the recommended 500 and not the player's power.
    Fill(level, Scored(800, 1));
    EXPECT_FALSE(Active(flockPowerBlock));
    EXPECT_TRUE(Active(badge));
    EXPECT_TRUE(Active(stars));
    EXPECT_EQ(badge->_flockPowerLabel->Text(), "500");

    // Power and configuration are read again at each fill, so changing the fakes and filling once
    // more is enough; the popup need not be rebuilt.
    flockPower->power = 500;
    Fill(level);
    EXPECT_EQ(flockPowerBlock->_flockPowerCurrent->Color(), flockPowerBlock->_colorEnoughPower) << "equal is enough";

    configuration->value.IsRecommendedFlockPowerEnabled = false;
    Fill(level);
    EXPECT_FALSE(Active(flockPowerBlock));
    EXPECT_TRUE(Active(stars)) << "without the recommendation a score level shows its stars";
}

TEST_F(PreLevelPopupTest, ThePlayChecksStopOnlyForNoConnectionNoDataOrNo) {
    using Answer = BuildYourDeck::LowFlockPowerPopupAnswer;
    // The level's own recommendation beats the default: with 600 against 300, a power of 500 still
    // brings up the popup. Without its own value the default of 300 applies, and 200 falls short
    // of it. Where no popup is expected the answer is set to No, so a level that starts proves
    // that the question was never asked.
    struct Case {
        const char* name;
        LevelTraits traits;
        int32_t defaultRecommendation;
        int32_t power;
        Answer answer;
        bool started;
        std::vector<std::string> shown;
    } cases[] = {
        {"below the level's own recommendation, No",
         {Run::RunType::ScoreLevel, {}, false, 0, 600},
         300,
         500,
         Answer::No,
         false,
         {"500/600"}},
        {"below it, Yes", {Run::RunType::ScoreLevel, {}, false, 0, 600}, 300, 500, Answer::Yes, true, {"500/600"}},
        {"the default without the level's own", {Run::RunType::ScoreLevel}, 300, 200, Answer::No, false, {"200/300"}},
        {"no recommendation at all", {Run::RunType::ScoreLevel}, 0, 200, Answer::No, true, {}},
        {"equal to it", {Run::RunType::ScoreLevel}, 300, 300, Answer::No, true, {}},
        {"not a score level", {Run::RunType::Normal, {}, false, 0, 600}, 300, 100, Answer::No, true, {}},
    };
    configuration->value.IsRecommendedFlockPowerEnabled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configuration->value.DefaultRecommendedFlockPower = c.defaultRecommendation;
        flockPower->power = c.power;
        lowFlockPowerPopups->answer = c.answer;
        // The list grows over the whole test, so it is emptied for each case; otherwise an earlier
        // entry would hide or fake a popup.
        lowFlockPowerPopups->shown.clear();
        int started = 0;
        // The handler is used on its own here, without the popup. It gets the level, the callback
        // that starts it, and the services.
        GUIPreLevelPopupPlayButtonClickHandler handler(
            PreLevelPopupData{PreLevelPopupTestsMakeLevel(3, c.traits), std::nullopt}, [&started] { ++started; },
            Services());
        Runtime::Task<bool> handled = handler.HandleAsync();
        // The fakes finish at once, so the task must already be complete. The ASSERT stops the
        // test before Result() is read from a task that is pending or failed.
        ASSERT_TRUE(handled.IsCompletedSuccessfully());
        EXPECT_EQ(handled.Result(), c.started);
        // The returned value and the start callback must agree, and the callback may run only
        // once.
        EXPECT_EQ(started, c.started ? 1 : 0);
        EXPECT_EQ(lowFlockPowerPopups->shown, c.shown);
    }

    // One counter shared by the three handlers below. It ends at 1, which proves that only the
    // handler with a connection started the level.
    int started = 0;
    GUIPreLevelPopupPlayButtonClickHandler noData(
        std::nullopt, [&started] { ++started; }, Services());
    EXPECT_FALSE(noData.HandleAsync().Result());

    // Turns the connection check on. The list of timeouts at the end has exactly two entries, so
    // none of the handlers before this point asked the checker.
    tweak->UseFakeAlwaysOnlineChecks = true;
    internet->connected = false;
    GUIPreLevelPopupPlayButtonClickHandler offline(
        PreLevelPopupData{PreLevelPopupTestsMakeLevel(3, {}), std::nullopt}, [&started] { ++started; }, Services());
    EXPECT_FALSE(offline.HandleAsync().Result());
    internet->connected = true;
    GUIPreLevelPopupPlayButtonClickHandler online(
        PreLevelPopupData{PreLevelPopupTestsMakeLevel(3, {}), std::nullopt}, [&started] { ++started; }, Services());
    EXPECT_TRUE(online.HandleAsync().Result());
    EXPECT_EQ(started, 1);
    // One entry of three seconds from the offline press and one from the online press.
    EXPECT_EQ(internet->timeouts, (std::vector<float>{3.0f, 3.0f}));
}

TEST_F(PreLevelPopupTest, AGateLevelClampsItsTextureTierButNamesItsOwnCardLevel) {
    const LevelData gate = PreLevelPopupTestsMakeLevel(12, {Run::RunType::Normal, Level::BossType::None, false, 5});
    // Of these three cards only the ones at 6 and 7 count, because a card at exactly 5 is not
    // above the gate's level. The gate asks for three, so it stays closed.
    cards->cards = {MakeLevelledCard("DarEzid", Kind::Bird, 6), MakeLevelledCard("ZoruDevu", Kind::Bird, 7),
                    MakeLevelledCard("VudariZizu", Kind::Bird, 5)};
    Fill(gate);
    // Card level 5 is clamped to texture tier 3, which also picks the border colour at index 2,
    // the tier minus one. The title, the sign and the advisor keep naming the unclamped level 5.
    EXPECT_EQ(loader->keys, (std::vector<std::string>{"GateLevels/popup_3"}));
    EXPECT_TRUE(background->_gateLevelBackground->GameObject()->ActiveSelf());
    EXPECT_EQ(background->_borderSprite->Color(), GUIPreLevelPopupBackground::m_borderColors[2]);
    EXPECT_EQ(background->_popupBackground->Color(), Engine::Color::White());
    // A gate level uses none of the four header visuals.
    EXPECT_EQ(ActiveVisuals(), std::vector<std::string>{});
    EXPECT_EQ(header->_levelNameLabel->Text(), "12 - Gate-Level-Title|CardLevel5");
    EXPECT_TRUE(popup->_levelClosedSign->ActiveSelf()) << "two cards above level 5 are not enough";
    // The closed sign and the play button exclude each other, so both are checked before and after
    // the gate opens.
    EXPECT_FALSE(popup->_playButton->GameObject()->ActiveSelf());
    EXPECT_EQ(signLabel->Text(), "Gate-Level-Requirement-Label|3|CardLevel5");
    // Just past the advisor's delay of 0.35 seconds.
    Wait(0.4);
    EXPECT_EQ(core->advisor->CurrentText(), "Gate-Level-Advisor-Bird-Text1|CardLevel5|6");

    // The card at level 8 is the third one above 5. The popup counts the cards while it is being
    // filled, so the level has to be filled again to open the gate.
    cards->cards.push_back(MakeLevelledCard("DazizOvev", Kind::Bird, 8));
    Fill(gate);
    EXPECT_FALSE(popup->_levelClosedSign->ActiveSelf()) << "three are";
    EXPECT_TRUE(popup->_playButton->GameObject()->ActiveSelf());
    Wait(0.4);
    EXPECT_EQ(core->advisor->CurrentText(), "Gate-Level-Advisor-Bird-Text1|CardLevel5|6");

    // The same popup then shows an ordinary level, where the advisor must fall back to the loading
    // tip.
    Fill(PreLevelPopupTestsMakeLevel(13, {}));
    Wait(0.4);
    EXPECT_EQ(core->advisor->CurrentText(), "Tip") << "the gate's advisor text lasts one showing";
}

// The gate's advisor text belongs to its showing even when that showing ends before the advisor
// speaks: closed at once, or replaced by the next level at once.
TEST_F(PreLevelPopupTest, AGateLevelsAdvisorTextNeverReachesTheNextLevel) {
    const LevelData gate = PreLevelPopupTestsMakeLevel(12, {Run::RunType::Normal, Level::BossType::None, false, 5});
    Fill(gate);
    // Called directly, so the popup closes before any frame has passed and the gate's line is
    // still waiting for its delay.
    popup->BackAfterTween();
    Fill(PreLevelPopupTestsMakeLevel(13, {}));
    // Long enough for a line left over from the gate to be spoken as well, so a stale one would
    // show up in the check.
    Wait(0.4);
    EXPECT_EQ(core->advisor->CurrentText(), "Tip") << "closed before the advisor spoke";

    // No frame and no closing between the two fills: the second must replace the pending line of
    // the first by itself.
    Fill(gate);
    Fill(PreLevelPopupTestsMakeLevel(14, {}));
    Wait(0.4);
    EXPECT_EQ(core->advisor->CurrentText(), "Tip") << "refilled before the advisor spoke";
}

// The shipped template: the player leaves the popup through its back button, and the popup stays
// for the next level.
TEST_F(PreLevelPopupTest, TheShippedPopupClosesThroughItsBackButtonAndStaysForTheNextLevel) {
    // The resource root applies to the whole process. Setting it in a constructor and again in the
    // destructor covers the case where a failed ASSERT leaves the test early. The UI is
    // initialized after each change so that it works with the current root.
    struct ShippedRoot {
        ShippedRoot() {
            Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
            UI::UI::Initialize();
        }
        ~ShippedRoot() {
            Engine::Resources::SetRoot("");
            UI::UI::Initialize();
        }
    } shipped;
    // Both registrations come before the stack creates the popup, whose template is built from
    // these scene components.
    UI::RegisterUISceneComponents();
    RegisterSagaSceneComponents();
    // The stack returns the base type. The cast gives null if the template holds another kind of
    // popup, and the ASSERT below then ends the test.
    auto* created = dynamic_cast<GUIPreLevelPopup*>(stack->CreateAndInitButDontShow<GUIPreLevelPopupBase>(
        std::make_shared<GUIPreLevelPopupBase::InitContext>(nullptr, nullptr)));
    ASSERT_NE(created, nullptr);
    // Unlike the plain pointer, the Ref becomes null when the popup is destroyed, so the loop can
    // check whether it survived closing.
    Engine::Ref<GUIPreLevelPopup> kept = created;
    created->SetServices(Services());
    int exited = 0;
    created->Exited.Add([&exited] { ++exited; });
    // The second round is what proves the reuse: the same object is shown, filled and closed again
    // without being created anew.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        kept->Show();
        kept->UpdateLevelData(PreLevelPopupData{PreLevelPopupTestsMakeLevel(3, {}), std::nullopt}, false);
        Wait(0.5);
        ASSERT_NE(kept->BackButton(), nullptr);
        // Checks the whole parent chain, since the button can be reached only if everything above
        // it is active too.
        ASSERT_TRUE(kept->BackButton()->GameObject()->ActiveInHierarchy());
        kept->BackButton()->PerformClick();
        Wait(0.5);
        ASSERT_NE(kept.Get(), nullptr) << "kept for the next level";
        EXPECT_FALSE(kept->IsOpen());
        // Each closing raises Exited once: the count is 1 after the first round and 2 after the
        // second.
        EXPECT_EQ(exited, showing);
    }
}

TEST_F(PreLevelPopupTest, TheFeatureAccessReportFollowsThePressEvenWhenTheLevelDidNotStart) {
    tweak->ShouldPlaySagaLevelsFromStartScreen = true;
    configuration->value.IsRecommendedFlockPowerEnabled = true;
    // The fake flock power is left at 0, so a recommendation of 900 makes each press on this score
    // level bring up the low-power popup.
    configuration->value.DefaultRecommendedFlockPower = 900;
    lowFlockPowerPopups->answer = BuildYourDeck::LowFlockPowerPopupAnswer::No;
    int started = 0;
    popup->StartLevelPressed = [&started] { ++started; };
    Fill(PreLevelPopupTestsMakeLevel(5, {Run::RunType::ScoreLevel}));
    Runtime::Task<void> pressed = popup->OnPlayButtonClick();
    ASSERT_TRUE(pressed.IsCompletedSuccessfully());
    EXPECT_EQ(started, 0);
    // The answer was No and nothing started, yet the access is reported: the report depends on the
    // press, not on the result of the checks.
    EXPECT_EQ(featureAccess->accessed, (std::vector<std::string>{"Saga"}));

    lowFlockPowerPopups->answer = BuildYourDeck::LowFlockPowerPopupAnswer::Yes;
    EXPECT_TRUE(popup->OnPlayButtonClick().IsCompletedSuccessfully());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(featureAccess->accessed.size(), 2u);

    // The flag is read at each press, so the popup is not refilled here. The count stays at 2
    // after a third press.
    tweak->ShouldPlaySagaLevelsFromStartScreen = false;
    EXPECT_TRUE(popup->OnPlayButtonClick().IsCompletedSuccessfully());
    EXPECT_EQ(featureAccess->accessed.size(), 2u) << "only when saga levels are played from the start screen";
}

TEST_F(PreLevelPopupTest, TheAdvisorWaitsItsDelayAndNeverSpeaksForAPopupGoneOrPressed) {
    Fill(PreLevelPopupTestsMakeLevel(6, {}));
    // The two waits lie on either side of the delay: 0.3 seconds is before 0.35, and 0.4 in total
    // is after it.
    Wait(0.3);
    EXPECT_FALSE(core->advisor->IsOnScreenOrEntering()) << "not before 0.35 s";
    Wait(0.1);
    EXPECT_TRUE(core->advisor->IsOnScreenOrEntering());
    EXPECT_EQ(core->advisor->CurrentText(), "Tip");

    // Sends the first line away, so the checks that follow start with the advisor off screen.
    popup->HideAdvisor();
    Fill(PreLevelPopupTestsMakeLevel(6, {}));
    // Pressed while the advisor is still waiting for its delay, so the press must cancel the
    // pending line and not only hide a visible one.
    EXPECT_TRUE(popup->OnPlayButtonClick().IsCompletedSuccessfully());
    Wait(0.5);
    EXPECT_FALSE(core->advisor->IsOnScreenOrEntering()) << "the press sends the advisor away for good";

    Fill(PreLevelPopupTestsMakeLevel(6, {}));
    // The pending line must die with the popup. From here on `popup` points to a destroyed object,
    // and only the advisor is looked at.
    Engine::Object::Destroy(popup->GameObject());
    Wait(0.5);
    EXPECT_FALSE(core->advisor->IsOnScreenOrEntering());
}

}  // namespace
}  // namespace Brask::Tezra::Saga
