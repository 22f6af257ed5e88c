/*
 * Drives GUIFrameLevelingUp through gains of XP and checks its label, bar, popups, picture and
 * analytics. The fixture wires the component to recording fakes and a real UI coordinator, and
 * builds an upgrade popup whenever the levelling asks for one. A test then adds points, runs the
 * loop so that the transfer and the popups' time-outs can pass, and reads the records. An
 * interaction layer on the coordinator shows whether input is still blocked. Setup has to follow
 * SetServices, as it already reports to the analytics.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "flock/cards/CardLevellingUp.h"
#include "flock/cards/FrameLevelingUp.h"
#include "flock/tests/FlockTestSupport.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Flock {
namespace {

// XP table with one requirement per frame level, which must be in ascending order. GetFrameLevel
// counts the levels from 0, while GetXpReqByLevel counts them from 1.
class Frames final : public Social::IFramesConfig {
public:
    explicit Frames(std::vector<int32_t> requirements) : m_requirements(std::move(requirements)) {}
    // Takes the last requirement that the XP reaches: with {0, 100, 300}, 50 XP gives 0, 100 gives
    // 1 and 350 gives 2. XP below the first requirement, or an empty table, gives -1.
    int32_t GetFrameLevel(int32_t xp) const override {
        int32_t level = -1;
        for (size_t i = 0; i < m_requirements.size(); ++i)
            if (m_requirements[i] <= xp) level = static_cast<int32_t>(i);
        return level;
    }
    // Gives -1 when no level follows. 50 XP leads to 100, but 300 XP is level 2 of three, and 2 +
    // 1 reaches the maximum.
    int32_t GetNextFrameLevelXpRequirement(int32_t xp) const override {
        const int32_t level = GetFrameLevel(xp);
        if (level < 0 || level + 1 >= GetMaxFrameLevel()) return -1;
        return m_requirements[level + 1];
    }
    // The top level gives -1 as well, although it has a requirement: 150 XP gives 100, but 350 XP
    // gives -1 and not 300.
    int32_t GetLastFrameLevelXpRequirement(int32_t xp) const override {
        const int32_t level = GetFrameLevel(xp);
        if (level < 0 || level + 1 >= GetMaxFrameLevel()) return -1;
        return m_requirements[level];
    }
    int32_t GetMaxFrameLevel() const override { return static_cast<int32_t>(m_requirements.size()); }
    // Level 1 is the first entry, so the fixture's table gives 0, 100 and 300 for levels 1, 2 and
    // 3, and -1 outside that range.
    int32_t GetXpReqByLevel(int32_t level) const override {
        return level >= 1 && level <= GetMaxFrameLevel() ? m_requirements[level - 1] : -1;
    }
    std::string GetLocaKeyForFrameLevel(int32_t level) const override {
        return "Player-Frame-" + std::to_string(level);
    }

private:
    std::vector<int32_t> m_requirements;
};

class Analytics final : public Competitive::IAqbFrameAnalytics {
public:
    void FrameUpgraded(int32_t frameLevel) override { levels.push_back(frameLevel); }
    int32_t CurrentSeasonNumber() const override { return 7; }
    std::string PlayerId() const override { return "player-1"; }
    std::vector<int32_t> levels;
};

// The player's picture on the levelling's template.
class Picture final : public Engine::Behaviour, public Profile::IPhotoOrAvatarWidget {
public:
    void SetPicture(const std::string&, int32_t, int32_t) override {}
    // Joins the arguments into one string so that a single comparison covers them all, as in
    // player-1:50:7:picture, where 7 is the season of the analytics fake.
    void SetFrame(const std::string& playerId, int32_t frameXp, int32_t seasonNumber, bool placeholder) override {
        frames.push_back(playerId + ":" + std::to_string(frameXp) + ":" + std::to_string(seasonNumber) + ":" +
                         (placeholder ? "placeholder" : "picture"));
    }
    void SetFrameLevel(int32_t frameLevel) override { shownLevels.push_back(frameLevel); }
    Engine::Transform* Transform() const override { return Engine::Behaviour::Transform(); }
    std::vector<std::string> frames;
    std::vector<int32_t> shownLevels;
};

class FrameLevelingUpTest : public EngineTests::EngineTest {
protected:
    // The members declared further down are already built when this body runs, so the coordinator
    // can be registered and given its layer at once.
    FrameLevelingUpTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        layer = std::make_shared<UI::UIInteractionLayer>("Rewards");
        coordinator->PushLayer(layer);
        // Counts just the popup events with LevelUpClicked set. A popup that times out is expected
        // to send one too, without a press.
        events->RegisterHandler<CardTokenPopUpEvent>([this](const CardTokenPopUpEvent& e) {
            if (e.LevelUpClicked) ++okClicks;
        });
    }
    // The locator outlives the test, so its entry is cleared to keep this coordinator out of the
    // next one.
    ~FrameLevelingUpTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // Returns a levelling that shows the given XP and has gained nothing yet. Setup comes last
    // because it needs the widgets, the picture and the services in place.
    GUIFrameLevelingUp* Prepare(int32_t xpBefore) {
        auto* levelling = MakeWith<GUIFrameLevelingUp>("FrameLevelling");
        levelling->m_tokenTransferDuration = 0.5f;
        levelling->m_frameProgressBar = Make("Bar")->AddComponent<Engine::Widgets::ProgressBar>();
        levelling->m_xpInfoLabel = Make("Xp")->AddComponent<Engine::Widgets::Label>();
        GUIFrameLevelingUp::Services services;
        // Points at the fixture's own table, which stays valid for the whole test.
        services.Frames = [this]() -> const Social::IFramesConfig* { return &frames; };
        services.Analytics = analytics;
        picture = Make("Picture")->AddComponent<Picture>();
        levelling->m_frameContainer = picture;
        services.Events = events;
        services.ShowUpgradePopup = [this](std::shared_ptr<GUIFrameUpgradePopup::InitContext> context) {
            auto* popup = MakeWith<GUIFrameUpgradePopup>("GUIFrameUpgradePopup");
            popup->m_okButton = Make("OK")->AddComponent<UI::GUI::Button>();
            popup->m_frameLevelLabel = Make("Title")->AddComponent<Engine::Widgets::Label>();
            popup->SetServices({localization, events, [] { return nullptr; }, {}});
            popup->SetUICoordinator(coordinator);
            popup->Init(context, *stack);
            popup->Show();
            popups.push_back(popup);
            // The title is copied now because a popup that has timed out may be gone by the time
            // the test compares it.
            titles.push_back(popup->m_frameLevelLabel->Text());
            return popup;
        };
        levelling->SetServices(std::move(services));
        levelling->Setup(xpBefore);
        return levelling;
    }

    std::string Label(GUIFrameLevelingUp* levelling) const { return levelling->m_xpInfoLabel->Text(); }
    float Bar(GUIFrameLevelingUp* levelling) const { return levelling->m_frameProgressBar->Value(); }
    bool LayerFree() const { return coordinator->IsInteractionAllowed(layer.get(), nullptr); }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // Takes the coordinator, so it has to be declared after it.
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<Testing::TestBus> events = std::make_shared<Testing::TestBus>();
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    Picture* picture = nullptr;
    Frames frames{{0, 100, 300}};
    std::shared_ptr<UI::UIInteractionLayer> layer;
    std::vector<GUIFrameUpgradePopup*> popups;
    std::vector<std::string> titles;
    int okClicks = 0;
};

TEST_F(FrameLevelingUpTest, AGainAcrossTwoFrameLevelsShowsBothPopupsAndEndsOnAFullBar) {
    GUIFrameLevelingUp* levelling = Prepare(50);
    EXPECT_EQ(Label(levelling), "50/100");
    EXPECT_FLOAT_EQ(Bar(levelling), 0.5f);
    EXPECT_EQ(analytics->levels, (std::vector<int32_t>{1})) << "the frame level of the XP before the reward";
    EXPECT_EQ(picture->frames, (std::vector<std::string>{"player-1:50:7:picture"}));

    // 50 + 300 = 350 XP passes both 100 and 300, so two popups are due, one after the other.
    levelling->AddPoints(300, layer);
    EXPECT_TRUE(levelling->FrameIsLevellingUp());
    loop.RunFrames(30, kFrame);
    ASSERT_EQ(popups.size(), 1u);
    // The count waits at the requirement just reached while the first popup is open.
    EXPECT_EQ(levelling->CurrentAmountOfXp(), 100);
    EXPECT_FALSE(LayerFree());

    loop.RunFrames(900, kFrame);  // the time-outs close both popups
    EXPECT_EQ(titles, (std::vector<std::string>{"Player-Frame-2", "Player-Frame-3"}));
    // The picture is given levels counted from 0, one below the numbers in the popup titles.
    EXPECT_EQ(picture->shownLevels, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(okClicks, 2);
    EXPECT_EQ(levelling->CurrentAmountOfXp(), 350);
    EXPECT_EQ(levelling->DisplayedFrameLevel(), 3);
    EXPECT_FLOAT_EQ(Bar(levelling), 1.0f);
    EXPECT_EQ(Label(levelling), "50") << "the XP above the top level's requirement";
    EXPECT_FALSE(levelling->FrameIsLevellingUp());
    EXPECT_TRUE(LayerFree());
}

TEST_F(FrameLevelingUpTest, AtTheTopFrameLevelTheWholeGainIsCountedOnAFullBar) {
    GUIFrameLevelingUp* levelling = Prepare(320);
    // 320 + 80 = 400 XP, which is 100 above the top requirement of 300.
    levelling->AddPoints(80, layer);
    loop.RunFrames(40, kFrame);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(Label(levelling), "100");
    EXPECT_FLOAT_EQ(Bar(levelling), 1.0f);
    EXPECT_FALSE(levelling->FrameIsLevellingUp());
}

TEST_F(FrameLevelingUpTest, ShutdownWithThePopupOpenClosesItFreesTheLayerAndEndsTheLevellingUp) {
    GUIFrameLevelingUp* levelling = Prepare(50);
    levelling->AddPoints(300, layer);
    loop.RunFrames(30, kFrame);
    ASSERT_EQ(popups.size(), 1u);
    // Held through a Ref because shutting down may destroy the popup, which a raw pointer could
    // not tell.
    Engine::Ref<GUIFrameUpgradePopup> popup(popups[0]);
    levelling->Shutdown();
    loop.RunFrames(1, kFrame);
    EXPECT_TRUE(popup.Get() == nullptr || !popup->IsOpen());
    EXPECT_TRUE(LayerFree());
    EXPECT_FALSE(levelling->FrameIsLevellingUp()) << "a reward screen waiting on it must go on";
}

TEST_F(FrameLevelingUpTest, WithoutAFrameConfigurationTheAnalyticsCarriesMinusOne) {
    // Built by hand, because Prepare would supply a table. Without one there is no level to
    // report.
    auto* levelling = MakeWith<GUIFrameLevelingUp>("FrameLevelling");
    GUIFrameLevelingUp::Services services;
    services.Frames = []() -> const Social::IFramesConfig* { return nullptr; };
    services.Analytics = analytics;
    services.Events = events;
    levelling->SetServices(std::move(services));
    levelling->Setup(50);
    EXPECT_EQ(analytics->levels, (std::vector<int32_t>{-1}));
}

}  // namespace
}  // namespace Brask::Tezra::Flock
