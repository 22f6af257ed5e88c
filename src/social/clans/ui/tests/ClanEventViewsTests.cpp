#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"
#include "social/clans/ui/ClanEventViews.h"

namespace Brask::Tezra::SocialTests {
namespace {

std::string Keyed(const std::string& key) { return key + "({0})"; }

TEST(ClanEventViews, PointsTextsAndChestProducts) {
    struct Case {
        int32_t points;
        bool contributed;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{1, true, "Clan-Event-Point(1)"},
                                           {0, true, "Clan-Event-Points(0)"},
                                           {7, true, "Clan-Event-Points(7)"},
                                           {7, false, "-"}})
        EXPECT_EQ(Social::ClanEventPointsText(c.points, c.contributed, &Keyed), c.text) << c.points;

    ASSERT_TRUE(Social::ClanChestForProduct("clanchest.m"));
    EXPECT_STREQ(Social::ClanChestForProduct("clanchest.m")->TemplateName, "MediumClanChest");
    EXPECT_EQ(Social::ClanChestForProduct("clanchest.l")->Type, Social::ClanChestType::large);
    EXPECT_FALSE(Social::ClanChestForProduct("clanchest.xl"));
}

class ClanEventViewsTest : public EngineTests::EngineTest {};

TEST_F(ClanEventViewsTest, TheChestCardPausesAndResumesEveryTweenOnTheChest) {
    auto* card = MakeWith<Social::GUIClanChestCard>("Card");
    Engine::GameObject* chest = Make("Chest");
    auto* scale = chest->AddComponent<Engine::ScaleTween>();
    auto* spin = chest->AddComponent<Engine::RotationTween>();
    card->m_clanChest = chest;
    card->PauseAllTweens();
    EXPECT_FALSE(scale->Enabled());
    EXPECT_FALSE(spin->Enabled());
    card->UnpauseAllTweens();
    EXPECT_TRUE(scale->Enabled());
    EXPECT_TRUE(spin->Enabled());
}

TEST_F(ClanEventViewsTest, TheStreakBoardShowsAWinAsTwoAndALossAsMinusOne) {
    auto* board = MakeWith<Social::GUIClanMoreInfoStreakboard>("Board");
    board->m_header = MakeWith<Engine::Widgets::Label>("Header");
    board->m_scoreTop = MakeWith<Engine::Widgets::Label>("Top");
    board->m_scoreBot = MakeWith<Engine::Widgets::Label>("Bottom");
    board->SetLocalize(&Keyed);
    board->Setup();
    EXPECT_EQ(board->m_header->Text(), "Clan-Event-Streak(1)");
    EXPECT_EQ(board->m_scoreTop->Text(), "Clan-Event-Win({0}) = Clan-Event-Points(2)");
    EXPECT_EQ(board->m_scoreBot->Text(), "Clan-Event-Loss({0}) = Clan-Event-Point(-1)");
}

TEST_F(ClanEventViewsTest, ANonContributorsLinePlaysNoSound) {
    auto* line = MakeWith<Social::GUIClanEventLeaderboardElementBase>("Line");
    line->m_pointsLabel = MakeWith<Engine::Widgets::Label>("Points");
    std::vector<std::string> sounds;
    line->SetServices({&Keyed, [&sounds](const std::string& name) { sounds.push_back(name); }});
    line->SetPoints(3, false);
    line->OnClick();
    EXPECT_TRUE(sounds.empty());
    line->SetPoints(3, true);
    line->OnClick();
    EXPECT_EQ(sounds, std::vector<std::string>{"Menu/Button/Plop"});
}

TEST_F(ClanEventViewsTest, AChatLineShowsTheMessageLiterallyAndRefreshesItsAgeEveryFiveSeconds) {
    auto* line = MakeWith<Social::GUIClanChatMessage>("Chat");
    line->m_message = MakeWith<Engine::Widgets::Label>("Message");
    line->m_timeStamp = MakeWith<Engine::Widgets::Label>("Time");
    int refreshes = 0;
    std::vector<Runtime::DateTime> sentTimes;
    line->SetServices({[&](Runtime::DateTime sent) {
        sentTimes.push_back(sent);
        return "age " + std::to_string(++refreshes);
    }});
    Social::GUIClanChatMessage::ChatMessage message;
    message.PlayerId = "p1";
    message.Message = "[ff0000]hi[-]";
    message.Time = 86'400'000;
    line->Init(message);
    EXPECT_EQ(Engine::Widgets::Label::StripSymbols(line->m_message->Text()),
              "[\xE2\x80\x8B"
              "ff0000]hi[\xE2\x80\x8B-]");
    loop.RunFrames(1, 0.1);
    EXPECT_EQ(refreshes, 1) << "the first refresh has no delay";
    EXPECT_EQ(sentTimes.front(), Runtime::DateTime(1970, 1, 2, Runtime::DateTimeKind::Utc));
    loop.RunFrames(18, 0.25);
    EXPECT_EQ(refreshes, 1);
    loop.RunFrames(4, 0.25);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(line->m_timeStamp->Text(), "age 2");
}

TEST_F(ClanEventViewsTest, AnEventLobbyWithoutAClanHandsOnAKickedErrorAndGoesNoFurther) {
    for (const bool inClan : {false, true}) {
        SCOPED_TRACE(inClan);
        auto* lobby = MakeWith<Social::GUIClanBattleEventLobby>("Battle");
        std::vector<std::string> errors;
        std::optional<GameServer::Common::Models::Clans::Clan> clan;
        if (inClan) {
            clan.emplace();
            clan->Members.emplace_back();
            clan->Members.emplace_back();
        }
        lobby->SetServices({[clan] { return clan; },
                            [&errors](const Online::DetailedErrorResponse& error) {
                                errors.push_back(Runtime::EnumToString(error.errorCode) + " " + error.message);
                            }});
        int32_t anchors = -1;
        auto context = std::make_shared<Social::GUIClanEventLobbyBase::Context>();
        context->SetCustomOverlay = [&anchors](Social::ClanAnchor set) { anchors = static_cast<int32_t>(set); };
        lobby->Init(context, nullptr);
        EXPECT_EQ(lobby->Started(), inClan);
        EXPECT_EQ(lobby->EventType(), Social::GUIClanEventLobbyBase::ClanEventType::Battle);
        if (inClan) {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(anchors, 0);
            EXPECT_EQ(lobby->ClanMembers().size(), 2u);
        } else {
            EXPECT_EQ(errors, std::vector<std::string>{"PlayerNotInClan kicked"});
            EXPECT_EQ(anchors, -1);
        }
    }
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
