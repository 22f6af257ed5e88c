/*
 * Checks how a leaderboard row and a pet sprite turn their data into colours, fonts and reward
 * art. Bare widgets replace the scene, and a fake art service, registered with the ServiceLocator
 * for the length of each test, records the sizes requested of it and hands back empty objects. The
 * row tests push data in with SetData, call SetBackgroundColor or RefreshReward to apply it, and
 * only then read the widgets. Each row test reuses one row throughout, so later expectations
 * depend on what the earlier steps left behind.
 */
#include "events/content/jetpack_run/JetpackRunLeaderboardElements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/core/IReward.h"
#include "rewards/screens/HandoutServices.h"

namespace Brask::Tezra::Events::JetpackRun::Testing {
namespace {

const Engine::Color kJetpackRunElementsRed{1.0f, 0.0f, 0.0f, 1.0f};
const Engine::Color kJetpackRunElementsGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Engine::Color kJetpackRunElementsBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Handed to SceneFields, which calls it with the name and a reference for each wired field. The
// field's type picks the overload and the name is ignored, so a second sprite or colour list in
// the controller would receive the same value.
struct JetpackRunLeaderboardElementsTestsColours {
    Engine::Widgets::Sprite* sprite;
    void operator()(const char*, Engine::Ref<Engine::Widgets::Sprite>& field) { field = sprite; }
    void operator()(const char*, std::vector<Engine::Color>& field) {
        // Three entries make 1 to 3 the levels inside the list, with level 1 taking the first
        // entry.
        field = {kJetpackRunElementsRed, kJetpackRunElementsGreen, kJetpackRunElementsBlue};
    }
};

class JetpackRunLeaderboardElementsTestsArt final : public Rewards::Screens::IRewardArt {
public:
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size, Rewards::RewardContainerType,
                                                       int32_t, const std::string&) override {
        // Records nothing and yields no art, so a row that went through this overload would fail
        // both the container and the size checks.
        return nullptr;
    }
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size size,
                                                       Rewards::RewardContainerType, bool, int32_t, const std::string&,
                                                       const Rewards::RewardDisplayContext&, const std::string&,
                                                       std::optional<int32_t>, const std::string&) override {
        // One entry per request, which lets the tests count how often art was built as well as
        // check its size.
        sizes.push_back(size);
        // A new object for each call, so comparing container pointers tells kept art from rebuilt
        // art.
        return Engine::GameObject::Create("Art");
    }
    std::vector<Rewards::Size> sizes;
};

class JetpackRunLeaderboardElementsTest : public EngineTests::EngineTest {
protected:
    // The art member's default initialiser has already run when this body executes, so a live
    // service is registered.
    JetpackRunLeaderboardElementsTest() { ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(art); }
    // The locator outlives the fixture, so the fake is taken out again before another test can
    // pick it up.
    ~JetpackRunLeaderboardElementsTest() override {
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(nullptr);
    }
    std::shared_ptr<JetpackRunLeaderboardElementsTestsArt> art =
        std::make_shared<JetpackRunLeaderboardElementsTestsArt>();
};

TEST_F(JetpackRunLeaderboardElementsTest, ThePetSpriteTakesItsLevelsColourAndTheFirstOutsideTheList) {
    auto* controller = MakeWith<GUIJetpackRunHatchlingSpriteController>("Pet");
    auto* sprite = controller->GameObject()->AddComponent<Engine::Widgets::Sprite>();
    JetpackRunLeaderboardElementsTestsColours wire{sprite};
    GUIJetpackRunHatchlingSpriteController::SceneFields(wire, *controller);
    struct Case {
        int32_t level;
        Engine::Color colour;
    };
    // Level 0 comes straight after level 3 has left the sprite blue, so its red must be set anew
    // and cannot be left over. Level 4 covers the other end, one past the last entry.
    for (const Case c :
         {Case{1, kJetpackRunElementsRed}, Case{3, kJetpackRunElementsBlue}, Case{0, kJetpackRunElementsRed},
          Case{4, kJetpackRunElementsRed}, Case{2, kJetpackRunElementsGreen}}) {
        controller->Init(c.level);
        EXPECT_EQ(sprite->Color(), c.colour) << c.level;
    }
}

TEST_F(JetpackRunLeaderboardElementsTest, ARowTakesThePlayerOrOddEvenLookAndKeepsItsFirstRewardArt) {
    auto* name = Make("Name")->AddComponent<Engine::Widgets::Label>();
    auto* position = Make("Position")->AddComponent<Engine::Widgets::Label>();
    auto* score = Make("Score")->AddComponent<Engine::Widgets::Label>();
    auto* amount = Make("Amount")->AddComponent<Engine::Widgets::Label>();
    Engine::GameObject* holder = Make("Holder");
    auto* left = Make("Left")->AddComponent<Engine::Widgets::Sprite>();
    auto* right = Make("Right")->AddComponent<Engine::Widgets::Sprite>();
    // The left sprite has a different colour for each of the three cases, so its colour alone
    // shows which one the row chose. The right sprite's colours stay at their defaults and are not
    // checked.
    GUIJetpackRunLeaderboardElement::Look look;
    look.IsPlayerLeftColour = kJetpackRunElementsRed;
    look.OddPositionLeftColour = kJetpackRunElementsGreen;
    look.EvenPositionLeftColour = kJetpackRunElementsBlue;
    look.IsPlayerTextColour = kJetpackRunElementsRed;
    look.IsNotPlayerTextColour = kJetpackRunElementsBlue;
    // Four separate fonts, so a match identifies the exact slot: the position label draws on the
    // bitmap pair and the name label on the dynamic pair.
    look.IsPlayerFont = std::make_shared<Engine::Widgets::Font>("PlayerBitmap");
    look.IsNotPlayerFont = std::make_shared<Engine::Widgets::Font>("OtherBitmap");
    look.IsDynamicPlayerFont = std::make_shared<Engine::Widgets::Font>("PlayerDynamic");
    look.IsDynamicNotPlayerFont = std::make_shared<Engine::Widgets::Font>("OtherDynamic");

    Content::Leaderboards::LeaderboardElement element;
    element.Data.Position = 3;
    element.Data.Reward =
        std::make_shared<Rewards::BaseReward>(Rewards::RewardModels::RewardType::HardCurrency, 40, "Gems", "", "");
    GUIJetpackRunLeaderboardElement row({name, position, score, amount, holder, left, right}, look, element, true);

    // Position 3 is odd, yet the left sprite is expected red and not green: being the player's row
    // takes precedence over odd and even.
    row.SetBackgroundColor();
    EXPECT_EQ(left->Color(), kJetpackRunElementsRed);
    EXPECT_EQ(score->Color(), kJetpackRunElementsRed);
    EXPECT_EQ(position->GetFont(), look.IsPlayerFont);
    EXPECT_EQ(name->GetFont(), look.IsDynamicPlayerFont);

    // Odd and no longer the player's: the position keeps the player's bitmap font.
    auto data = element.Data;
    row.SetData(data, false);
    row.SetBackgroundColor();
    EXPECT_EQ(left->Color(), kJetpackRunElementsGreen);
    EXPECT_EQ(position->Color(), kJetpackRunElementsBlue);
    EXPECT_EQ(position->GetFont(), look.IsPlayerFont);
    EXPECT_EQ(name->GetFont(), look.IsDynamicNotPlayerFont);

    // An even position turns the left sprite from green to blue, and here the position label does
    // change to the other bitmap font, unlike on the odd row above.
    data.Position = 4;
    row.SetData(data, false);
    row.SetBackgroundColor();
    EXPECT_EQ(left->Color(), kJetpackRunElementsBlue);
    EXPECT_EQ(position->GetFont(), look.IsNotPlayerFont);

    row.RefreshReward();
    ASSERT_NE(row.RewardContainer(), nullptr);
    EXPECT_EQ(row.RewardContainer()->Transform()->Parent(), holder->Transform());
    EXPECT_EQ(art->sizes, std::vector<Rewards::Size>{Rewards::Size::Medium});
    EXPECT_EQ(amount->Text(), "40");
    Engine::GameObject* first = row.RewardContainer();
    // Nothing has changed since the last refresh, so the same container must remain and the
    // request count must stay at one.
    row.RefreshReward();
    EXPECT_EQ(row.RewardContainer(), first);
    EXPECT_EQ(art->sizes.size(), 1u);

    // Without a reward the row hides the holder and the amount label, so the art built earlier
    // does not show for a row that has none.
    data.Reward = nullptr;
    row.SetData(data, false);
    row.RefreshReward();
    EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_FALSE(amount->GameObject()->ActiveSelf());
}

// A board that reuses a row for another row's data shows the new reward: the same kind keeps its
// art with the new amount, another kind gets its own art.
TEST_F(JetpackRunLeaderboardElementsTest, AReusedRowShowsTheArtAndAmountOfItsNewReward) {
    using Rewards::RewardModels::RewardType;
    auto* amount = Make("Amount")->AddComponent<Engine::Widgets::Label>();
    Engine::GameObject* holder = Make("Holder");
    Content::Leaderboards::LeaderboardElement element;
    element.Data.Position = 1;
    element.Data.Reward = std::make_shared<Rewards::BaseReward>(RewardType::HardCurrency, 40, "Gems", "", "");
    // Only the amount label and the holder are supplied, so this test keeps to SetData and
    // RefreshReward and leaves out SetBackgroundColor, which works on the missing widgets.
    GUIJetpackRunLeaderboardElement row({nullptr, nullptr, nullptr, amount, holder, nullptr, nullptr}, {}, element,
                                        false);
    row.RefreshReward();
    // Held as a Ref because the object is destroyed later in the test: the Ref then tests false,
    // where a raw pointer would dangle.
    const Engine::Ref<Engine::GameObject> gemArt(row.RewardContainer());
    ASSERT_TRUE(gemArt);

    auto data = element.Data;
    // A different reward object of the same type, so keeping the art must depend on the kind of
    // reward and not on the pointer.
    data.Reward = std::make_shared<Rewards::BaseReward>(RewardType::HardCurrency, 60, "Gems", "", "");
    row.SetData(data, false);
    row.RefreshReward();
    EXPECT_EQ(row.RewardContainer(), gemArt.Get()) << "same kind: the art stays";
    EXPECT_EQ(amount->Text(), "60");

    data.Reward = std::make_shared<Rewards::BaseReward>(RewardType::RainbowFeathers, 5, "Feathers", "", "");
    row.SetData(data, false);
    row.RefreshReward();
    ASSERT_NE(row.RewardContainer(), nullptr);
    EXPECT_NE(row.RewardContainer(), gemArt.Get());
    EXPECT_EQ(row.RewardContainer()->Transform()->Parent(), holder->Transform());
    // One request for the gems and one for the feathers; the change from 40 to 60 gems added none.
    EXPECT_EQ(art->sizes.size(), 2u);
    EXPECT_EQ(amount->Text(), "5");
    // Replaced art is given one frame to disappear before the check.
    loop.Step(kFrame);
    EXPECT_FALSE(gemArt) << "the gem art is gone";
}

}  // namespace
}  // namespace Brask::Tezra::Events::JetpackRun::Testing
