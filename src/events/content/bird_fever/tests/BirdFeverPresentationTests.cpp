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
#include "ui/core/UIOperation.h"
#include "events/content/bird_fever/BirdFeverPresentation.h"
#include "events/content/bird_fever/GUIBirdFeverEventContent.h"
#include "events/content/bird_fever/tests/BirdFeverTestSupport.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "game/deck/birds/BirdHelpers.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::BirdFever::Testing {
namespace {

class FeverScreensBirdNames final : public Birds::IBirdLocalizationAdapter {
public:
    std::string GetPossessiveLocaKeyForBird(const std::string& birdId) override { return birdId + "'s"; }
    std::string GetNameLocaKeyForBird(const std::string& birdId) override { return "Name-" + birdId; }
    std::string GetBirdName(const std::string& birdId) override { return "Bird " + birdId; }
};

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
    void SetPower(int32_t index, int32_t normal, int32_t boosted) override { powers[index] = {normal, boosted}; }
    void SetTexture(int32_t index, std::shared_ptr<Engine::Texture2D> texture) override { textures[index] = texture; }
    void SetBirdSpriteDisabled(int32_t index) override { caged.push_back(index); }

    int32_t capacity;
    std::optional<bool> visible;
    std::map<int32_t, std::pair<int32_t, int32_t>> powers;
    std::map<int32_t, std::shared_ptr<Engine::Texture2D>> textures;
    std::vector<int32_t> caged;
};

struct FeverScreensFixture : FeverFixture {
    FeverScreensFixture() {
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
    BirdFeverLocalizationServices Localization() {
        return {std::make_shared<Frameworks::Localization::MultiplierLocalization>(localization),
                std::make_shared<FeverScreensBirdNames>(), localization};
    }
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
};

struct FeverScreensLabels final : IBirdFeverLabelsView {
    void SetHeader(const std::string& text) override { header = text; }
    void SetTopMessage(const std::string& text) override { top = text; }
    void SetDisclaimer(const std::string& text) override { disclaimer = text; }
    std::string header, top, disclaimer;
};

TEST(BirdFeverScreens, TheTextsFollowTheNumberOfBirdsAndOfLockedOnes) {
    FeverScreensFixture f;
    BirdFeverLocalizationFactory factory(f.Localization(), f.unlocked);
    f.AddFever(R"(["Red"])", 2);
    f.events.Update();

    FeverScreensLabels single;
    BirdFeverLabelsPresenter(f.service, factory.Create({"Red"}), single).Initialize();
    EXPECT_EQ(single.header, "Bird Red fever");
    EXPECT_EQ(single.top, "Bird Red is doubled");
    EXPECT_EQ(single.disclaimer, "Unlock Bird Red");

    const std::vector<std::string> birds{"A", "B", "C", "D", "E"};
    struct Case {
        std::set<std::string> unlocked;
        std::string disclaimer;
    };
    for (const Case& c :
         {Case{{"A", "B", "C", "D", "E"}, "General"}, Case{{"A", "C", "D", "E"}, "Unlock Bird B"},
          Case{{"A", "C", "E"}, "Unlock Bird B and Bird D"}, Case{{"A", "B"}, "General"}, Case{{"A"}, "General"}}) {
        f.unlocked->unlocked = c.unlocked;
        std::optional<TestSupport::ExpectLoggedErrors> expected;
        if (c.unlocked.size() == 1) expected.emplace("more than 3 birds locked");
        auto several = factory.Create(birds);
        EXPECT_EQ(several->GetHeader(), "Fever");
        EXPECT_EQ(several->GetTopMessage(3), "All tripled");
        EXPECT_EQ(several->GetDisclaimer(), c.disclaimer) << c.unlocked.size() << " unlocked";
    }
    try {
        factory.Create({});
        ADD_FAILURE() << "made texts for no bird";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "List of bird ids must contain at least 1 item");
    }
}

TEST(BirdFeverScreens, ACardShowsThePowerWithoutAndWithTheFeverAndALockedBirdIsCaged) {
    FeverScreensFixture f;
    f.AddFever(R"(["Red","Chuck"])", 3);
    f.events.Update();
    f.unlocked->unlocked = {"Red"};
    BirdFeverConfig config;
    auto redPicture = std::make_shared<Engine::Texture2D>(1, 1, "Red");
    config.SetTextures({{"Red", redPicture}});
    FeverScreensContainer one(1), two(2);

    TestSupport::ExpectLoggedErrors expected("Could not find texture for multi-bird-fever event Chuck");
    BirdFeverPowerPresenter(f.service, std::make_shared<FeverScreensPower>(), f.unlocked, config, {&one, &two})
        .Initialize();
    EXPECT_EQ(one.visible, false);
    EXPECT_EQ(two.visible, true);
    EXPECT_EQ(two.powers[0], (std::pair<int32_t, int32_t>{333, 1000}));
    EXPECT_EQ(two.powers[1], (std::pair<int32_t, int32_t>{1, 3}));
    EXPECT_EQ(two.caged, std::vector<int32_t>{1});
    EXPECT_EQ(two.textures[0], redPicture);
    EXPECT_EQ(two.textures.count(1), 1u);
    EXPECT_EQ(two.textures[1], nullptr) << "a bird without a picture leaves it empty";
}

TEST(BirdFeverScreens, MoreBirdsThanContainersAndAMultiplierOfOneStillShow) {
    FeverScreensFixture f;
    f.AddFever(R"(["A","B","C"])", 1);
    f.events.Update();
    f.unlocked->unlocked = {"A", "B", "C"};
    BirdFeverConfig config;
    config.SetTextures({{"A", nullptr}, {"B", nullptr}, {"C", nullptr}});
    FeverScreensContainer one(1), two(2);
    {
        TestSupport::ExpectLoggedErrors expected("the largest container shows the first 2");
        BirdFeverPowerPresenter(f.service, std::make_shared<FeverScreensPower>(), f.unlocked, config, {&one, &two})
            .Initialize();
    }
    EXPECT_EQ(two.visible, true);
    ASSERT_EQ(two.powers.size(), 2u);
    EXPECT_EQ(two.powers[0], (std::pair<int32_t, int32_t>{1000, 1000})) << "normal = boosted at x1";

    FeverScreensLabels labels;
    BirdFeverLocalizationFactory factory(f.Localization(), f.unlocked);
    size_t logged = 0;
    {
        EngineTests::LogCapture log;
        TestSupport::ExpectLoggedErrors expected("Multiplier must be greater than 1. Was 1");
        BirdFeverLabelsPresenter(f.service, factory.Create({"A", "B", "C"}), labels).Initialize();
        for (const auto& entry : log.Entries()) logged += entry.message.find("Was 1") != std::string::npos;
    }
    EXPECT_EQ(labels.top, "All x1");
    EXPECT_EQ(logged, 1u);
}

class FeverScreensPopup final : public Content::IEventContentContainerView {
public:
    const std::function<void()>& OnClose() const override { return m_none; }
    void SetOnClose(std::function<void()>) override {}
    const std::function<void()>& OnSwitchStates() const override { return m_none; }
    void SetOnSwitchStates(std::function<void()>) override {}
    void DisableBackButton() override {}
    std::shared_ptr<UI::UIOperation> BackAfterTween() override { return std::make_shared<UI::FinishedOperation>(); }
    Runtime::Task<void> BackAfterTweenAsync() override { return Runtime::CompletedTask(); }
    void RegisterCountdownLabel(Engine::Widgets::Label*) override {}
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return nullptr; }
    int32_t GetStartingRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UIOperation> CloseWithAnalytics() override { return std::make_shared<UI::FinishedOperation>(); }

private:
    std::function<void()> m_none;
};

class BirdFeverContentTest : public EngineTests::EngineTest {};

TEST_F(BirdFeverContentTest, AnInactiveFeverRefusesTheContent) {
    FeverScreensFixture f;
    f.events.Update();
    auto* content = MakeWith<GUIBirdFeverEventContent>("Fever");
    content->SetServices({f.service, f.unlocked, nullptr, f.Localization(), nullptr});
    GUIEventPopupInitContext context;
    FeverScreensPopup popup;
    try {
        content->Init(context, nullptr, popup);
        ADD_FAILURE() << "the content opened without a fever";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Don't spawn a pop-up if the guest bird fever event is not active!");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::BirdFever::Testing
