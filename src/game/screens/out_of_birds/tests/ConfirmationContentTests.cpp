// The confirmation popups' content: the arena-points widget built from the shipped content and
// the speech bubble's text-then-show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/deck/tests/TextAssets.h"
#include "game/screens/out_of_birds/ConfirmationContent.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::RunScreens {
namespace {

// Publishes a text asset fake as the global asset loader for the length of one test and withdraws
// it afterwards, so the next test doesn't inherit it.
class ArenaConfirmationContentTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so assets already holds the loader when it is
    // published.
    ArenaConfirmationContentTest() { ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(assets); }
    ~ArenaConfirmationContentTest() override {
        ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<Run::Testing::TextAssets> assets = std::make_shared<Run::Testing::TextAssets>();
};

TEST_F(ArenaConfirmationContentTest, EachCallBuildsANewWidgetAndAMissingOneGivesNoneWithAnError) {
    // The JSON is the whole template; its name is expected back as the name of the built object.
    assets->texts[ArenaOutOfBirdsConfirmationContentProvider::WidgetPath] = R"({"name": "ArenaPointsRewardWidget"})";
    ArenaOutOfBirdsConfirmationContentProvider provider;
    Engine::GameObject* first = provider.GetArenaEntryObject();
    Engine::GameObject* second = provider.GetArenaEntryObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "each popup adds its own copy to its list";
    EXPECT_EQ(first->Name(), "ArenaPointsRewardWidget");
    EXPECT_EQ(assets->asked.front(), "NewArena/ArenaPointsRewardWidget");
    EXPECT_EQ(provider.ExpectedSkillRatingLoss(), -1);

    // With the texts gone, the third call has to fail. A provider that kept the template from the
    // earlier calls would still return a widget here.
    assets->texts.clear();
    ::TestSupport::ExpectLoggedErrors expected("could not be found");
    EXPECT_EQ(provider.GetArenaEntryObject(), nullptr);
}

// One object plays both the bubble and the heart icon, so calls through either interface land in
// one list and their order can be compared.
struct RecordingBubble final : ISpeechBubbleView, IHeartIconView {
    void SetText(const std::string& text) override { calls.push_back("text " + text); }
    void Show() override { calls.push_back("show"); }
    void SetHeartIconVisible(bool visible) override { calls.push_back(visible ? "heart on" : "heart off"); }
    void SetHeartText(const std::string& text) override { calls.push_back("heart " + text); }
    std::vector<std::string> calls;
};

TEST(DefaultSpeechBubblePresenterTest, TheTextIsInPlaceBeforeTheBubbleShows) {
    RecordingBubble bubble;
    DefaultSpeechBubblePresenter(bubble).Show("Are you sure?");
    EXPECT_EQ(bubble.calls, (std::vector<std::string>{"text Are you sure?", "show"}));
}

TEST(SagaSpeechBubblePresenterTest, TheBubbleAndHeartShowOnlyWithTheRewardsToLose) {
    auto configuration = std::make_shared<ConfirmationPopupConfiguration>();
    RecordingBubble bubble;
    SagaSpeechBubblePresenter(bubble, bubble, configuration).Show("You lose a heart");
    // The heart's label shows the loss as -1 and is set after the icon is switched on.
    EXPECT_EQ(bubble.calls, (std::vector<std::string>{"text You lose a heart", "show", "heart on", "heart -1"}));

    // With the flag off the presenter makes no call whatsoever: neither the text nor a "heart off"
    // reaches the view.
    configuration->RewardsToLoseEnabled = false;
    bubble.calls.clear();
    SagaSpeechBubblePresenter(bubble, bubble, configuration).Show("You lose a heart");
    EXPECT_TRUE(bubble.calls.empty());
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
