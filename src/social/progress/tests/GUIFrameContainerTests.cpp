/*
 * Drives the profile frame component with hand-controlled art requests and a simulated frame loop.
 * The fixture builds a component whose services all come from the test, and records each art
 * request it makes. A test sets a frame, marks chosen requests as done and runs some frames, since
 * finished art is picked up only while the loop runs. It then checks the tier, the bar, the shown
 * object and the number of children in the container, which reveals frames left behind by earlier
 * loads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/config/PlatformHelpers.h"
#include "commons/assets/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "social/progress/FramesConfig.h"
#include "social/progress/GUIFrameContainer.h"
#include "flock/ports/social/FrameLevels.h"

namespace Brask::Tezra::Social {
namespace {

// An art request that finishes only when the test sets `done`, which lets tests choose the order
// in which loads arrive.
class GUIFrameContainerTestsFrameRequest final : public Commons::Vantor::AsyncAssetRequest {
public:
    explicit GUIFrameContainerTestsFrameRequest(int32_t level) : level(level) {}
    bool IsDone() const override { return done; }
    std::shared_ptr<void> Asset() const override {
        // The object name uses the level as it is and the asset name uses level + 1: level 2 gives
        // "Frame2" inside "frametier3". Tests recognise the art that was built by this name.
        const std::string text = R"({"name": "Frame)" + std::to_string(level) + R"("})";
        return ::Brask::Frameworks::Assets::Asset::Create("frametier" + std::to_string(level + 1),
                                                          std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string AssetKey() const override { return "frames/frametier" + std::to_string(level + 1); }

    int32_t level;
    bool done = false;
};

class GUIFrameContainerTestsSeason final : public Competitive::IScoreTournamentSeason {
public:
    // With the season fixed at 7, a last season of 7 is current and 6 is an old one.
    std::optional<int32_t> CurrentSeasonId() const override { return 7; }
};

class GUIFrameContainerTest : public EngineTests::EngineTest {
protected:
    // Builds a component of type T with its container and services in place before a test sets a
    // frame. Without `withBar` no bar is assigned, so Bar() must not be used on that component.
    template <class T>
    T* Prepare(bool withBar) {
        Engine::GameObject* object = Make("Frame");
        auto* frame = object->AddComponent<T>();
        frame->m_framesContainer = Make("Container")->Transform();
        if (withBar) frame->m_frameProgressBar = Make("Bar")->AddComponent<Engine::Widgets::ProgressBar>();
        GUIFrameContainer::Services services;
        services.Frames = [this]() -> const IFramesConfig* { return &config; };
        // Each call adds a new request, even for a level asked for before, so the size of
        // `requests` counts the loads and the index gives their order.
        services.RequestFrame = [this](int32_t level) {
            requests.push_back(std::make_shared<GUIFrameContainerTestsFrameRequest>(level));
            return requests.back();
        };
        services.LocalPlayerId = [] { return std::string("me"); };
        services.Season = std::make_shared<GUIFrameContainerTestsSeason>();
        frame->SetServices(std::move(services));
        return frame;
    }

    float Bar(GUIFrameContainer* frame) const { return frame->m_frameProgressBar->Value(); }

    FramesConfig config;
    std::vector<std::shared_ptr<GUIFrameContainerTestsFrameRequest>> requests;
};

TEST_F(GUIFrameContainerTest, TheTierAndBarFollowTheXpAndAnOldSeasonCountsOnlyForOthers) {
    struct Case {
        std::string player;
        int32_t xp;
        int32_t lastSeason;
        int32_t tier;
        float bar;
    };
    // 5000 XP with last season 1 still gives the top tier because "me" is the local player. In the
    // last row another player's 100 XP from season 6 counts as 0, giving tier 0 and an empty bar.
    const std::vector<Case> cases = {
        {"me", 0, 7, 0, 0.0f},        {"me", 24, 7, 0, 24.0f / 25.0f}, {"me", 25, 7, 1, 0.0f},
        {"me", 100, 7, 2, 0.125f},    {"me", 3395, 7, 10, 1.0f},       {"me", 5000, 1, 10, 1.0f},
        {"other", 100, 7, 2, 0.125f}, {"other", 100, 6, 0, 0.0f},
    };
    // One component serves all the rows, so each row also checks that the tier and bar of the row
    // before are replaced.
    GUIFrameContainer* frame = Prepare<GUIFrameContainer>(true);
    for (const Case& c : cases) {
        frame->SetFrame(c.player, c.xp, c.lastSeason, false);
        EXPECT_EQ(frame->CurrentLevel(), c.tier) << c.player << " " << c.xp;
        EXPECT_FLOAT_EQ(Bar(frame), c.bar) << c.player << " " << c.xp;
    }
    // Season 6 would reduce another player's XP to 0; the placeholder flag is what keeps 3395 and
    // so tier 10.
    frame->SetFrame("other", 3395, 6, true);
    EXPECT_EQ(frame->CurrentLevel(), 10) << "a placeholder keeps its XP";
}

TEST_F(GUIFrameContainerTest, TheArtOfTheTierIsBuiltOnceItsRequestIsDoneAndASecondSetReplacesIt) {
    GUIFrameContainer* frame = Prepare<GUIFrameContainer>(false);
    frame->SetFrame("me", 100, 7, false);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->level, 2);
    // Frames pass with the request still open, so a component that built the art too early would
    // be caught here.
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(frame->ShownFrame(), nullptr) << "nothing is shown before the art arrives";

    requests[0]->done = true;
    loop.RunFrames(2, kFrame);
    ASSERT_NE(frame->ShownFrame(), nullptr);
    EXPECT_EQ(frame->ShownFrame()->Name(), "Frame2");
    EXPECT_EQ(frame->m_framesContainer->ChildCount(), 1);

    // Sets the tier directly instead of through XP. The earlier frame has to be gone at once, not
    // only when the new art arrives.
    frame->SetFrameLevel(4);
    EXPECT_EQ(frame->ShownFrame(), nullptr);
    requests.back()->done = true;
    loop.RunFrames(2, kFrame);
    ASSERT_NE(frame->ShownFrame(), nullptr);
    EXPECT_EQ(frame->ShownFrame()->Name(), "Frame4");
    EXPECT_EQ(frame->m_framesContainer->ChildCount(), 1) << "the earlier frame was removed";
}

TEST_F(GUIFrameContainerTest, AnAnswerForAnEarlierTierArrivingLateIsNotShown) {
    GUIFrameContainer* frame = Prepare<GUIFrameContainer>(false);
    frame->SetFrame("me", 100, 7, false);
    // 600 XP is tier 4, so this replaces the load for tier 2 while that one is still pending.
    frame->SetFrame("me", 600, 7, false);
    ASSERT_EQ(requests.size(), 2u);
    // Only the outdated request finishes; its art must be dropped although nothing else is on show
    // yet.
    requests[0]->done = true;
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(frame->ShownFrame(), nullptr);
    requests[1]->done = true;
    loop.RunFrames(2, kFrame);
    ASSERT_NE(frame->ShownFrame(), nullptr);
    EXPECT_EQ(frame->ShownFrame()->Name(), "Frame4");
    EXPECT_EQ(frame->m_framesContainer->ChildCount(), 1);
}

TEST_F(GUIFrameContainerTest, ALoadRestartedByReEnablingIsStillStoppedByTheNextFrame) {
    GUIFrameContainer* frame = Prepare<GUIFrameContainer>(false);
    frame->SetFrame("me", 100, 7, false);
    frame->SetEnabled(false);
    // Enabling again starts a second load for tier 2, so requests 0 and 1 are both for the tier
    // that the next SetFrame replaces.
    frame->SetEnabled(true);
    ASSERT_EQ(requests.size(), 2u) << "enabling without a shown frame loads again";
    frame->SetFrame("me", 600, 7, false);
    ASSERT_EQ(requests.size(), 3u);
    // Both old requests finish together: if SetFrame had stopped only one of the two loads, the
    // other would now show "Frame2".
    requests[0]->done = true;
    requests[1]->done = true;
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(frame->ShownFrame(), nullptr) << "no load of the earlier tier is left running";
    requests[2]->done = true;
    loop.RunFrames(2, kFrame);
    ASSERT_NE(frame->ShownFrame(), nullptr);
    EXPECT_EQ(frame->ShownFrame()->Name(), "Frame4");
    EXPECT_EQ(frame->m_framesContainer->ChildCount(), 1);
}

TEST_F(GUIFrameContainerTest, AFrameSetWhileInactiveLoadsWhenEnabledAndAPlaceholderShowsItsXpAtStart) {
    GUIFrameContainer* frame = Prepare<GUIFrameContainer>(false);
    // While inactive, SetFrame only remembers the tier. The request follows on activation, at
    // level 3 for 300 XP.
    frame->GameObject()->SetActive(false);
    frame->SetFrame("me", 300, 7, false);
    EXPECT_TRUE(requests.empty());
    frame->GameObject()->SetActive(true);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->level, 3);

    GUIFramePlaceholder* placeholder = Prepare<GUIFramePlaceholder>(false);
    // Has to be set before the first frame runs, because the placeholder takes its XP at start
    // without a SetFrame call.
    placeholder->m_xp = 1200;
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(placeholder->CurrentLevel(), 6);
    // `requests` is shared by both components of this test, so the placeholder's load is the
    // second entry.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]->level, 6);
}

}  // namespace
}  // namespace Brask::Tezra::Social
