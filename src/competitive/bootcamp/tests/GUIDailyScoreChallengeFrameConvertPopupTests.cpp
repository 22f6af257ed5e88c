/*
 * Checks the popup that turns a season's frame into coins: which frame it shows, the sound it
 * posts on opening, and the delayed count-up in the coin bar. The fixture wires fakes for the bar
 * and the picture to a real event bus, and tests advance time by running frames of the engine
 * loop. Handlers for the opening sound must be registered before the popup is opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "competitive/bootcamp/GUIDailyScoreChallengeFrameConvertPopup.h"
#include "engine/Time.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/ports/profile/PhotoOrAvatarWidget.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

// Keeps the start and end value of each animated update and completes at once, so a test can check
// both when the count-up began and its range.
class FrameConvertBar final : public UI::Components::IAnimatedInventoryBarPresenter {
public:
    void Show(bool, UI::DependencyOwner) override {}
    void Hide(bool, UI::DependencyOwner) override {}
    bool IsShown() const override { return true; }
    void Update(int32_t) override {}
    Runtime::Task<> UpdateWithAnimationAsync(int32_t from, int32_t to, Engine::Vector3) override {
        animations.push_back({from, to});
        return Runtime::CompletedTask();
    }
    std::vector<std::pair<int32_t, int32_t>> animations;
};

// A real component, so that GetComponent can find it on the picture's object, and at the same time
// the interface the popup talks to.
class FramePicture final : public Engine::Behaviour, public Profile::IPhotoOrAvatarWidget {
public:
    void SetPicture(const std::string&, int32_t, int32_t) override {}
    void SetFrame(const std::string& player, int32_t xp, int32_t season, bool placeholder) override {
        frames.push_back(player + " " + std::to_string(xp) + " " + std::to_string(season) +
                         (placeholder ? " placeholder" : ""));
    }
    void SetFrameLevel(int32_t) override {}
    // The qualified name is needed: an unqualified call would find this override again and recurse
    // without end.
    Engine::Transform* Transform() const override { return Engine::Behaviour::Transform(); }
    std::vector<std::string> frames;
};

class FrameConvertPopupTest : public EngineTests::EngineTest {
protected:
    // The time scale is global, so a test that pauses the game has to leave it running for the
    // next one, even after a failed assertion.
    ~FrameConvertPopupTest() override { Engine::Time::SetTimeScale(1.0f); }
    // With `defaultFrame` the SetFrame hook stays unset and a picture widget is supplied instead,
    // which exercises the popup's own way of setting the frame. Otherwise the hook records the
    // request.
    GUIDailyScoreChallengeFrameConvertPopup* Open(int32_t amount, bool defaultFrame = false) {
        auto* popup = MakeWith<GUIDailyScoreChallengeFrameConvertPopup>("FrameConvert");
        if (defaultFrame) popup->m_photoOrAvatar = MakeWith<FramePicture>("Picture")->GameObject();
        popup->m_amountLabel = MakeWith<Engine::Widgets::Label>("Amount");
        popup->m_effectContainer = Make("Effects");
        GUIDailyScoreChallengeFrameConvertPopup::Services services;
        services.Events = bus;
        services.Locale = std::make_shared<UI::Tests::PlainLocale>();
        if (!defaultFrame)
            services.SetFrame = [this](const FrameConvertRequest& request) {
                frames.push_back(request.PlayerId + " " + std::to_string(request.FrameXp) + " " +
                                 std::to_string(request.LastSeason));
            };
        services.EagleCoinBar = [this] { return bar; };
        services.EagleCoins = [] { return 500; };
        services.Close = [this] { ++closes; };
        popup->SetServices(std::move(services));
        auto context = std::make_shared<GUIDailyScoreChallengeFrameConvertPopup::InitContext>();
        context->Request = FrameConvertRequest{"me", 4000, 11, amount};
        popup->Setup(context);
        return popup;
    }
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<FrameConvertBar> bar = std::make_shared<FrameConvertBar>();
    std::vector<std::string> frames;
    int closes = 0;
};

// A frame lasts 0.02 s, so 190 frames end at 3.8 s, just short of the four seconds, and 20 more
// reach 4.2 s.
TEST_F(FrameConvertPopupTest, TheCoinBarCountsUpFourSecondsOfRealTimeAfterOpening) {
    std::vector<std::string> sounds;
    bus->RegisterHandler<DailyScoreChallengeRewardFlowAudioEventArgs>(
        [&](const DailyScoreChallengeRewardFlowAudioEventArgs& e) { sounds.push_back(e.EventName); });
    Engine::Time::SetTimeScale(0.0f);  // paused: real time still passes
    auto* popup = Open(120);
    EXPECT_EQ(frames, std::vector<std::string>{"me 4000 11"});
    EXPECT_EQ(popup->m_amountLabel->Text(), "120");
    EXPECT_EQ(sounds, std::vector<std::string>{"FrameToReward"});
    loop.RunFrames(190, kFrame);  // 3.8 s
    EXPECT_TRUE(bar->animations.empty());
    loop.RunFrames(20, kFrame);  // 4.2 s
    ASSERT_EQ(bar->animations.size(), 1u);
    // The balance of 500 already contains the 120 new coins, so the bar has to start at 500 - 120
    // = 380.
    EXPECT_EQ(bar->animations[0], (std::pair<int32_t, int32_t>{380, 500}));
    popup->OnOkPressed();
    EXPECT_FALSE(popup->m_effectContainer->ActiveSelf());
    EXPECT_EQ(closes, 1);
}

TEST_F(FrameConvertPopupTest, NoCoinsLeaveTheBarAlone) {
    Open(0);
    // 250 frames are 5 s, well past the moment at which a positive amount would have started the
    // bar.
    loop.RunFrames(250, kFrame);
    EXPECT_TRUE(bar->animations.empty());
}

TEST_F(FrameConvertPopupTest, ByDefaultThePhotoOrAvatarWidgetShowsTheSeasonsFrameNotAPlaceholder) {
    auto* popup = Open(0, true);
    auto* picture = popup->m_photoOrAvatar->GetComponent<FramePicture>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->frames, std::vector<std::string>{"me 4000 11"});
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
