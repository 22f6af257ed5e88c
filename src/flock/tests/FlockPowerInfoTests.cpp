/*
 * Checks the flock power page, the low-power label, the power badge and the launcher of the info
 * popup against small fakes. A deck repository holds plain ids and a power calculator shares it,
 * so the page's list and its total come from the same deck. The page fixture builds its templates
 * by hand, Build fills the page from the two fakes, and Grid turns the result into short strings
 * to compare. The launcher test needs no scene: it drives a fake popup service whose task the test
 * itself completes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "engine/tests/EngineTestSupport.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/power/FlockPowerInfo.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::Flock::Testing {
namespace {

using BuildYourDeck::FlockPowerInfo;
using BuildYourDeck::GUIFlockPowerInfo;
using BuildYourDeck::GUIFlockPowerInfoBird;

// The position in this list sets a bird's power, so reordering or inserting changes the numbers
// the tests expect.
const std::vector<std::string> kBirds{"DarEzid",   "ZoruDevu",    "VudariZizu", "DazizOvev", "PurpleBird",
                                      "RadirEvar", "BrumbleBird", "PinkBird",   "GreenBird"};

class FixedDeckRepository final : public BuildYourDeck::IReadOnlyDeckRepository {
public:
    BuildYourDeck::Deck Load() override {
        // A new deck is built from ids on each call, so a test changes the deck just by replacing
        // ids.
        BuildYourDeck::Deck deck;
        for (const auto& id : ids) deck.Cards.push_back({id, BuildYourDeck::CardType::Bird});
        return deck;
    }
    std::vector<std::string> ids;
};

// Bird i of kBirds has power 10 + i; the deck's total is the sum over the deck.
class Powers final : public ITotalFlockPowerCalculator {
public:
    explicit Powers(std::shared_ptr<FixedDeckRepository> deck) : m_deck(std::move(deck)) {}
    // Reads the ids at the time of the call, so the total follows a deck that was changed after
    // this object was made.
    int32_t Calculate() override { return Calculate(m_deck->ids); }
    int32_t Calculate(const std::vector<std::string>& ids) override {
        int32_t sum = 0;
        for (const auto& id : ids) sum += Calculate(id);
        return sum;
    }
    int32_t Calculate(const std::string& id) override {
        for (size_t i = 0; i < kBirds.size(); ++i)
            if (kBirds[i] == id) return 10 + static_cast<int32_t>(i);
        // Ids outside kBirds, such as OrangeBird, count as 1 and do not fail.
        return 1;
    }
    bool IsBirdPowerBoosted(const std::string& id) override { return boosted.count(id) > 0; }
    std::set<std::string> boosted;

private:
    std::shared_ptr<FixedDeckRepository> m_deck;
};

class FlockPowerPageTest : public EngineTests::EngineTest {
protected:
    FlockPowerPageTest() {
        UI::RegisterUISceneComponents();
        BuildYourDeck::RegisterFlockPowerSceneComponents();
        page = MakeWith<GUIFlockPowerInfo>("Page");
        page->playerFlockPower = Label("Total", page->GameObject());
        grid = Make("Grid");
        page->birdGrid = grid->Transform();
        Engine::GameObject* empty = Make("Empty");
        // The templates start switched off while Grid expects active children, so the page has to
        // turn on what it places. This one template has to yield several slots, up to six in the
        // tests.
        empty->SetActive(false);
        page->emptyBirdVisual = empty;
        for (size_t i = 0; i < kBirds.size(); ++i) {
            auto* bird = MakeWith<GUIFlockPowerInfoBird>(kBirds[i]);
            bird->label = Label("Power", bird->GameObject());
            Engine::GameObject* icon = Make("Icon");
            icon->Transform()->SetParent(bird->Transform());
            bird->flockPowerSprite = icon->AddComponent<Engine::Widgets::Sprite>();
            bird->GameObject()->SetActive(false);
            page->flockPowerBirdVisuals.push_back({kBirds[i], bird});
        }
    }

    Engine::Widgets::Label* Label(const std::string& name, Engine::GameObject* parent) {
        Engine::GameObject* object = Make(name);
        object->Transform()->SetParent(parent->Transform());
        return object->AddComponent<Engine::Widgets::Label>();
    }

    // The grid's children in creation order: a bird's power and icon, or "empty".
    std::vector<std::string> Grid() const {
        std::vector<std::string> entries;
        for (int32_t i = 0; i < grid->Transform()->ChildCount(); ++i) {
            Engine::GameObject* child = grid->Transform()->GetChild(i)->GameObject();
            EXPECT_TRUE(child->ActiveSelf());
            auto* bird = child->GetComponent<GUIFlockPowerInfoBird>();
            // Whatever carries no GUIFlockPowerInfoBird is reported as "empty"; a boosted ZoruDevu
            // reads "11 BirdPower_Icon_Boosted".
            entries.push_back(bird ? bird->label->Text() + " " + bird->flockPowerSprite->SpriteName() : "empty");
        }
        return entries;
    }

    void Build(std::vector<std::string> ids) {
        deck->ids = std::move(ids);
        page->Build(*deck, *powers);
    }

    GUIFlockPowerInfo* page = nullptr;
    Engine::GameObject* grid = nullptr;
    std::shared_ptr<FixedDeckRepository> deck = std::make_shared<FixedDeckRepository>();
    // Must stay below deck, which its initialiser uses: members are initialised in order of
    // declaration, so swapping the two would read deck before it exists.
    std::shared_ptr<Powers> powers = std::make_shared<Powers>(deck);
};

// Five birds and three empty slots fill the grid to eight. The boost changes ZoruDevu's icon but
// not its 11, so the total is 10 + 11 + 12 + 13 + 14 = 60.
TEST_F(FlockPowerPageTest, FiveDeckBirdsShowTheirPowersThenThreeEmptySlotsAndTheLabelsSumToTheTotal) {
    powers->boosted = {"ZoruDevu"};
    Build({"DarEzid", "ZoruDevu", "VudariZizu", "DazizOvev", "PurpleBird"});
    EXPECT_EQ(Grid(), (std::vector<std::string>{"10 BirdPower_Icon_Default", "11 BirdPower_Icon_Boosted",
                                                "12 BirdPower_Icon_Default", "13 BirdPower_Icon_Default",
                                                "14 BirdPower_Icon_Default", "empty", "empty", "empty"}));
    EXPECT_EQ(page->playerFlockPower->Text(), "60");
}

// Eight is a minimum and not a limit: nine birds give nine entries, from 10 to 18, which sum to 9
// * 14 = 126.
TEST_F(FlockPowerPageTest, ADeckOfNineShowsAllNineAndNoEmptySlot) {
    Build(kBirds);
    const std::vector<std::string> entries = Grid();
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries.back(), "18 BirdPower_Icon_Default");
    EXPECT_EQ(page->playerFlockPower->Text(), "126");
}

// Covers both ways to lack a template: birdA has an entry with a null one, OrangeBird has no
// entry. Empty slots are counted from the birds shown, 8 - 2 = 6, and not from the four in the
// deck, which would give 4.
TEST_F(FlockPowerPageTest, ABirdWithoutATemplateIsLeftOutWithAnErrorAndTheSlotsStillFillToEight) {
    page->flockPowerBirdVisuals.push_back({"birdA", nullptr});
    TestSupport::ExpectLoggedErrors expected("no template for bird");
    Build({"DarEzid", "birdA", "ZoruDevu", "OrangeBird"});
    EXPECT_EQ(Grid(), (std::vector<std::string>{"10 BirdPower_Icon_Default", "11 BirdPower_Icon_Default", "empty",
                                                "empty", "empty", "empty", "empty", "empty"}));
    EXPECT_EQ(expected.Count(), 2u) << "one for a bird whose entry has no template, one for a bird without entry";
}

TEST_F(FlockPowerPageTest, TheLabelWarnsInItsWarningColourAndGoesBackToWhite) {
    auto* info = MakeWith<FlockPowerInfo>("Info");
    info->m_label = Label("Value", info->GameObject());
    // Blue is neither the warning colour nor white, so a label that went back to its starting
    // colour would be told apart.
    info->m_label->SetColor(Engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    info->SetFlockPower(97);
    EXPECT_EQ(info->m_label->Text(), "97");
    info->SetLowFlockPowerWarning(true);
    EXPECT_EQ(info->m_label->Color(), Engine::Color(1.0f, 0.19f, 0.0f, 1.0f));
    info->SetLowFlockPowerWarning(false);
    EXPECT_EQ(info->m_label->Color(), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f)) << "white, not the label's own colour";
}

// The lookups answer differently: the spell name is one that no test expects, and bird with
// costume gives an empty name, so a badge that asks the wrong question shows a wrong sprite.
class Icons final : public UI::IBirdPowerIconSpriteProvider {
public:
    std::string GetSpriteNameForSpell() override { return "BirdPower_Icon_Base"; }
    std::string GetSpriteNameForBirdAndCostume(const std::string&, const std::string&) override { return {}; }
    std::string GetSpriteNameForCostume(const std::string& costumeId) override {
        return UI::BirdPowerIconSpriteHelper::GetSpriteName(costumeId == "PirateSet");
    }
};

TEST_F(FlockPowerPageTest, TheBadgeShowsTheValueWithTheIconOfItsSetOrFlag) {
    auto* badge = MakeWith<BuildYourDeck::GUIFlockpowerBadge>("Badge");
    badge->m_flockpowerLabel = Label("Value", badge->GameObject());
    Engine::GameObject* icon = Make("Icon");
    badge->m_flockpowerSprite = icon->AddComponent<Engine::Widgets::Sprite>();
    badge->SetIconProvider(std::make_shared<Icons>());
    badge->Deactivate();
    EXPECT_FALSE(badge->GameObject()->ActiveSelf());

    struct Case {
        std::string costume;
        std::string icon;
    } cases[] = {{"PirateSet", "BirdPower_Icon_Boosted"}, {"VikingSet", "BirdPower_Icon_Default"}};
    // The boosted set comes first, so the second round proves that the icon is replaced and not
    // just left from before.
    for (const Case& c : cases) {
        badge->Activate(c.costume, "x12");
        EXPECT_EQ(badge->m_flockpowerSprite->SpriteName(), c.icon) << c.costume;
        EXPECT_EQ(badge->m_flockpowerLabel->Text(), "x12");
        EXPECT_TRUE(badge->GameObject()->ActiveSelf());
    }
    badge->Activate(true, "7");
    EXPECT_EQ(badge->m_flockpowerSprite->SpriteName(), "BirdPower_Icon_Boosted");
    badge->SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_EQ(badge->Transform()->LocalScale(), (Engine::Vector3{2.0f, 2.0f, 1.0f}));
}

class MoreInfo final : public Social::IMoreInfoPopups {
public:
    // Each request is kept and gets the same task, which stays pending until the test sets closed.
    Runtime::Task<void> ShowAsync(Social::MoreInfoPopupRequest request) override {
        requests.push_back(request);
        return closed.Task();
    }
    std::vector<Social::MoreInfoPopupRequest> requests;
    Runtime::TaskCompletionSource<void> closed;
};

TEST(FlockPowerInfoLauncherTests, TheLauncherOpensTheFlockPowerPageWithItsAnalyticsAndEndsWhenItCloses) {
    auto popups = std::make_shared<MoreInfo>();
    auto launcher = BuildYourDeck::FlockPowerInfoPopupLauncherFactory::Create("Home_Profile", popups);
    Runtime::Task<void> launched = launcher->Launch(false);
    ASSERT_EQ(popups->requests.size(), 1u);
    // The reference points into requests, so no further popup may be shown while it is in use, as
    // a growing vector may move its entries.
    const Social::MoreInfoPopupRequest& request = popups->requests[0];
    EXPECT_EQ(static_cast<int32_t>(request.Type), 6);
    EXPECT_EQ(request.HeaderKey, "Flock-Power-Info-Header");
    EXPECT_EQ(request.AnalyticsName, "FlockPowerInfo");
    EXPECT_EQ(request.EntryPoint, "Home_Profile");
    EXPECT_FALSE(request.FirstTime);
    // The launch lasts as long as the popup: its task is pending until closed is set, and is then
    // complete at once, without a loop to run.
    EXPECT_FALSE(launched.IsCompleted());
    popups->closed.SetResult();
    EXPECT_TRUE(launched.IsCompletedSuccessfully());

    // With no popup service passed in, Create depends on a registered one, and its absence throws
    // at creation rather than at launch.
    EXPECT_THROW(BuildYourDeck::FlockPowerInfoPopupLauncherFactory::Create("Home_Deck"),
                 Runtime::InvalidOperationException)
        << "no more-info popups registered";
}

}  // namespace
}  // namespace Brask::Tezra::Flock::Testing
