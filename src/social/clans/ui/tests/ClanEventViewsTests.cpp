/*
 * Exercises the clan event views: the points texts, chest card, streak board, leaderboard and
 * member lines, chat lines and the battle event lobby. Each test builds a widget with just the
 * scene parts it needs, injects lambdas that record what the widget asks for, calls its methods by
 * hand and checks labels, colours and records. Where work is spread over time, the engine loop is
 * stepped by a fixed number of frames. Tests that publish a coordinator in the service locator
 * must clear it again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/core/IReward.h"
#include "commons/system/ServiceLocator.h"
#include "ui/tests/InfoBarFakes.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "social/clans/ui/ClanEventViews.h"

namespace Brask::Tezra::SocialTests {
namespace {

// Stands in for the localiser. The returned text shows which key was chosen and whether a number
// was put into it: "Clan-Event-Points" with 7 ends as "Clan-Event-Points(7)", while an unfilled
// text keeps its "({0})".
std::string Keyed(const std::string& key) { return key + "({0})"; }

TEST(ClanEventViews, PointsTextsAndChestProducts) {
    struct Case {
        int32_t points;
        bool contributed;
        const char* text;
    };
    // Only 1 takes the singular key here; 0 is plural like 7. A non-contributor gets "-" even with
    // 7 points, so the flag is decided before the number.
    for (const Case& c : std::vector<Case>{{1, true, "Clan-Event-Point(1)"},
                                           {0, true, "Clan-Event-Points(0)"},
                                           {7, true, "Clan-Event-Points(7)"},
                                           {7, false, "-"}})
        EXPECT_EQ(Social::ClanEventPointsText(c.points, c.contributed, &Keyed), c.text) << c.points;

    // ASSERT and not EXPECT, because the next line dereferences the result.
    ASSERT_TRUE(Social::ClanChestForProduct("clanchest.m"));
    EXPECT_STREQ(Social::ClanChestForProduct("clanchest.m")->TemplateName, "MediumClanChest");
    EXPECT_EQ(Social::ClanChestForProduct("clanchest.l")->Type, Social::ClanChestType::large);
    // An unknown product id gives an empty result, not a default chest.
    EXPECT_FALSE(Social::ClanChestForProduct("clanchest.xl"));
}

class ClanEventViewsTest : public EngineTests::EngineTest {};

TEST_F(ClanEventViewsTest, TheChestCardPausesAndResumesEveryTweenOnTheChest) {
    auto* card = MakeWith<Social::GUIClanChestCard>("Card");
    Engine::GameObject* chest = Make("Chest");
    // Two different tween types sit on the chest, so pausing must reach both and not just the
    // first or one particular kind.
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
    // The win and loss texts keep their "({0})" because no number goes into them; only the points
    // do. 2 takes the plural key, and -1 takes the singular one just as 1 does.
    EXPECT_EQ(board->m_scoreTop->Text(), "Clan-Event-Win({0}) = Clan-Event-Points(2)");
    EXPECT_EQ(board->m_scoreBot->Text(), "Clan-Event-Loss({0}) = Clan-Event-Point(-1)");
}

TEST_F(ClanEventViewsTest, ANonContributorsLinePlaysNoSound) {
    auto* line = MakeWith<Social::GUIClanEventLeaderboardElementBase>("Line");
    line->m_pointsLabel = MakeWith<Engine::Widgets::Label>("Points");
    std::vector<std::string> sounds;
    // The members are set by position: localiser, sound player, reward view maker. The maker can
    // be null because this line draws no reward.
    line->SetServices({&Keyed, [&sounds](const std::string& name) { sounds.push_back(name); }, nullptr});
    // The same 3 points are silent with the flag false and audible with it true, so the sound
    // depends on the contribution flag of the latest SetPoints and not on the number.
    line->SetPoints(3, false);
    line->OnClick();
    EXPECT_TRUE(sounds.empty());
    line->SetPoints(3, true);
    line->OnClick();
    EXPECT_EQ(sounds, std::vector<std::string>{"Menu/Button/Plop"});
}

// A member line with its scene parts; the reward view made for it is a sprite under a new object.
struct EventLine {
    Social::GUIClanEventElement* line = nullptr;
    Engine::Widgets::Sprite* first = nullptr;
    Engine::Widgets::Sprite* second = nullptr;
    Engine::Widgets::Label* recoloured = nullptr;
    Engine::Widgets::Sprite* background = nullptr;
    Engine::Widgets::Sprite* made = nullptr;
};

TEST_F(ClanEventViewsTest, AnEventLineIsColouredByWhoItShowsAndDrawsAClaimedRewardTakenAtOnce) {
    const Engine::Color taken = Engine::Color::Gray();
    // Builds a fresh line for each case, so colours left by one case cannot make the next one
    // pass. Every colour slot gets its own value, which lets the checks tell which slot a widget
    // was painted from.
    auto build = [&]() {
        EventLine parts;
        parts.line = MakeWith<Social::GUIClanEventElement>("Line");
        Social::GUIClanEventElement& line = *parts.line;
        line.m_pointsLabel = MakeWith<Engine::Widgets::Label>("Points");
        line.m_nameLabel = MakeWith<Engine::Widgets::Label>("Name");
        line.m_positionLabel = MakeWith<Engine::Widgets::Label>("Position");
        line.m_rewardLabel = MakeWith<Engine::Widgets::Label>("RewardAmount");
        line.m_rewardObject = Make("Reward");
        line.m_rewardContainerObject = Make("RewardParent");
        line.m_giveRewardParticle = Make("Particle");
        parts.recoloured = MakeWith<Engine::Widgets::Label>("Recoloured");
        line.m_labelsToRecolor = {parts.recoloured};
        parts.first = MakeWith<Engine::Widgets::Sprite>("First");
        parts.second = MakeWith<Engine::Widgets::Sprite>("Second");
        line.m_widgetsToRecolor1 = parts.first;
        line.m_widgetsToRecolor2 = parts.second;
        parts.background = MakeWith<Engine::Widgets::Sprite>("Background");
        line.m_positionBackground = parts.background;
        // Two tints only: position 1 takes the first, position 2 the second, and position 3 falls
        // beyond the list and leaves the background white.
        line.m_positionTints = {Engine::Color::Yellow(), Engine::Color::Cyan()};
        line.m_takenRewardColor = taken;
        line.m_playerColor1 = Engine::Color::Red();
        line.m_playerColor2 = Engine::Color::Green();
        line.m_playerLabelColor = Engine::Color::Blue();
        line.m_memberColor1 = Engine::Color::Magenta();
        line.m_memberColor2 = Engine::Color::Black();
        line.m_memberLabelColor = Engine::Color(0.1F, 0.2F, 0.3F);
        line.m_nonContributingColor1 = Engine::Color(0.4F, 0.4F, 0.4F);
        line.m_nonContributingColor2 = Engine::Color(0.6F, 0.6F, 0.6F);
        line.m_nonContributingFontColor = Engine::Color(0.7F, 0.1F, 0.1F);
        line.SetServices({&Keyed, [](const std::string&) {},
                          [&parts, this](const Rewards::RewardPtr&) {
                              parts.made = MakeWith<Engine::Widgets::Sprite>("Made");
                              return parts.made->GameObject();
                          }});
        return parts;
    };
    const Engine::Color white = Engine::Color::White();
    struct Case {
        const char* name;
        bool isPlayer, contributed, claimed;
        int32_t position;
        Engine::Color labels, first, second, font, background;
    };
    // The last five columns are the label colour, the two sprite colours, the font colour and the
    // position background. Not contributing changes the sprites and the font and drops the
    // position tint, even at position 1, but the recoloured labels keep the member colour.
    const std::vector<Case> cases{
        {"player", true, true, false, 1, Engine::Color::Blue(), Engine::Color::Red(), Engine::Color::Green(), white,
         Engine::Color::Yellow()},
        {"member", false, true, true, 2, Engine::Color(0.1F, 0.2F, 0.3F), Engine::Color::Magenta(),
         Engine::Color::Black(), white, Engine::Color::Cyan()},
        {"beyond the tints", false, true, false, 3, Engine::Color(0.1F, 0.2F, 0.3F), Engine::Color::Magenta(),
         Engine::Color::Black(), white, white},
        {"non-contributor", false, false, true, 1, Engine::Color(0.1F, 0.2F, 0.3F), Engine::Color(0.4F, 0.4F, 0.4F),
         Engine::Color(0.6F, 0.6F, 0.6F), Engine::Color(0.7F, 0.1F, 0.1F), white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLine parts = build();
        GameServer::Common::Models::Clans::ClanPlayer member;
        member.PlayerId = "p7";
        // The name carries colour markup on purpose, as a player could type it.
        member.Name = "[ff0000]Bob[-]";
        auto reward = std::make_shared<Rewards::BaseReward>(
            GameServer::Common::Models::Rewards::RewardType::HardCurrency, 25, "Gems", "", "gem");
        // The 4 is the points value. The layer, overlay and other scene arguments may be null here
        // because the line has no avatar button.
        parts.line->Init(nullptr, c.position, member, {}, 4, c.isPlayer, c.contributed, reward, c.claimed, nullptr,
                         nullptr);
        // StripSymbols removes real markup, so brackets that survive it prove the name is shown
        // literally. A zero-width space, bytes E2 80 8B, follows each opening bracket and breaks
        // the tag. The literal is split after \x8B because the following "ff" would otherwise be
        // read as part of the hex escape.
        EXPECT_EQ(Engine::Widgets::Label::StripSymbols(parts.line->m_nameLabel->Text()),
                  "[\xE2\x80\x8B"
                  "ff0000]Bob[\xE2\x80\x8B-]");
        EXPECT_EQ(parts.line->m_positionLabel->Text(), std::to_string(c.position));
        EXPECT_EQ(parts.line->m_rewardLabel->Text(), "+25");
        EXPECT_TRUE(parts.line->m_rewardObject->ActiveSelf());
        EXPECT_FALSE(parts.line->m_giveRewardParticle->ActiveSelf());
        ASSERT_NE(parts.made, nullptr);
        EXPECT_EQ(parts.made->Transform()->Parent(), parts.line->m_rewardContainerObject->Transform());
        EXPECT_EQ(parts.recoloured->Color(), c.labels);
        EXPECT_EQ(parts.first->Color(), c.first);
        EXPECT_EQ(parts.second->Color(), c.second);
        EXPECT_EQ(parts.line->m_pointsLabel->Color(), c.font);
        EXPECT_EQ(parts.line->m_nameLabel->Color(), c.font);
        EXPECT_EQ(parts.background->Color(), c.background);
        // A claimed reward is drawn in the taken colour by Init itself; an unclaimed one stays
        // white until GiveReward.
        EXPECT_EQ(parts.made->Color(), c.claimed ? taken : white);
        parts.line->GiveReward();
        EXPECT_EQ(parts.made->Color(), taken);
        // The particle starts with GiveReward only. Init left it inactive even for a claimed
        // reward.
        EXPECT_TRUE(parts.line->m_giveRewardParticle->ActiveSelf());

        parts.line->Init(nullptr, c.position, member, {}, 4, c.isPlayer, c.contributed, reward, c.claimed, nullptr,
                         nullptr);
        // The children are counted after a frame has run. Exactly one may remain, so the view made
        // by the first Init must be gone by then and not pile up beside the new one.
        loop.RunFrames(1, 0.1);
        EXPECT_EQ(parts.line->m_rewardContainerObject->Transform()->ChildCount(), 1)
            << "a line set up again shows only its new reward";
    }

    EventLine bumped = build();
    bumped.line->m_playerBumpTween = MakeWith<Engine::PlayTween>("Bump");
    bumped.line->PlayerBump();
    EXPECT_EQ(bumped.line->m_playerBumpTween->TweenGroup(), 31);

    EventLine none = build();
    // The claimed flag is true but there is no reward: the reward object is hidden and no view is
    // made, so the flag alone draws nothing.
    none.line->Init(nullptr, 1, {}, {}, 0, false, true, nullptr, true, nullptr, nullptr);
    EXPECT_FALSE(none.line->m_rewardObject->ActiveSelf());
    EXPECT_EQ(none.made, nullptr);
    // The contributor at position 1 in the table had a yellow background. This one, with no points
    // and no reward, stays white.
    EXPECT_EQ(none.background->Color(), white);
}

TEST_F(ClanEventViewsTest, AChatLineShowsTheMessageLiterallyAndRefreshesItsAgeEveryFiveSeconds) {
    auto* line = MakeWith<Social::GUIClanChatMessage>("Chat");
    line->m_message = MakeWith<Engine::Widgets::Label>("Message");
    line->m_timeStamp = MakeWith<Engine::Widgets::Label>("Time");
    int refreshes = 0;
    std::vector<Runtime::DateTime> sentTimes;
    // Records the time it is asked about and returns a numbered text, so the label shows which
    // refresh wrote it last.
    line->SetServices({[&](Runtime::DateTime sent) {
        sentTimes.push_back(sent);
        return "age " + std::to_string(++refreshes);
    }});
    Social::GUIClanChatMessage::ChatMessage message;
    message.PlayerId = "p1";
    message.Message = "[ff0000]hi[-]";
    // The time is in milliseconds since the Unix epoch: 86,400,000 is one whole day, hence 2
    // January 1970 UTC below.
    message.Time = 86'400'000;
    line->Init(message);
    EXPECT_EQ(Engine::Widgets::Label::StripSymbols(line->m_message->Text()),
              "[\xE2\x80\x8B"
              "ff0000]hi[\xE2\x80\x8B-]");
    loop.RunFrames(1, 0.1);
    EXPECT_EQ(refreshes, 1) << "the first refresh has no delay";
    EXPECT_EQ(sentTimes.front(), Runtime::DateTime(1970, 1, 2, Runtime::DateTimeKind::Utc));
    // 18 frames of 0.25 s add 4.5 s since the first refresh, still short of five. The next four
    // bring it to 5.5 s, which allows exactly one more refresh.
    loop.RunFrames(18, 0.25);
    EXPECT_EQ(refreshes, 1);
    loop.RunFrames(4, 0.25);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(line->m_timeStamp->Text(), "age 2");
}

TEST_F(ClanEventViewsTest, AnEventLinesAvatarOpensTheMembersProfileWithTheLinesClanOnlyWithAnOverlay) {
    // The coordinator is published and given the layer before a line binds its button to that
    // layer. It is taken out of the locator at the end so that later tests do not inherit it.
    auto coordinator = std::make_shared<UI::UICoordinator>();
    ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    auto layer = std::make_shared<UI::UIInteractionLayer>("ClansLobby");
    coordinator->PushLayer(layer);
    for (const bool withOverlay : {true, false}) {
        SCOPED_TRACE(withOverlay);
        auto* line = MakeWith<Social::GUIClanEventElement>("Line");
        line->m_avatarButton = MakeWith<UI::AnimatedButton>("AvatarButton");
        std::vector<std::string> opened;
        line->SetOpenProfile([&opened](const Social::GUIClanEventElement::ClanPlayer& member,
                                       const Social::GUIClanEventElement::Clan& clan, Engine::Transform*,
                                       Social::GUIClanOverlayHandler* overlay) -> std::shared_ptr<UI::UIOperation> {
            // Writes down the member, the clan and whether an overlay came along, so a single
            // string checks all that the line hands on: "p3 Crows overlay".
            opened.push_back(member.PlayerId.value_or("") + " " + clan.Name + (overlay ? " overlay" : ""));
            return std::make_shared<UI::FinishedOperation>();
        });
        line->SetServices({&Keyed, [](const std::string&) {}, nullptr});
        GameServer::Common::Models::Clans::ClanPlayer member;
        member.PlayerId = "p3";
        GameServer::Common::Models::Clans::Clan clan;
        clan.Name = "Crows";
        // The overlay is the only thing that differs between the two rounds. Without it the click
        // is still performed but no profile is opened.
        auto* overlay = withOverlay ? MakeWith<Social::GUIClanOverlayHandler>("Overlay") : nullptr;
        line->Init(layer, 2, member, clan, 5, false, true, nullptr, false, nullptr, overlay);
        line->m_avatarButton->PerformClick();
        EXPECT_EQ(opened, withOverlay ? std::vector<std::string>{"p3 Crows overlay"} : std::vector<std::string>{});
    }
    ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
}

TEST_F(ClanEventViewsTest, LeavingAnEventLobbyWithPayToPlayShownLetsTheGemsBarGoAndClaimingEnds) {
    for (const bool payToPlayShown : {true, false}) {
        SCOPED_TRACE(payToPlayShown);
        auto* bar = MakeWith<Profile::Testing::FakeGemsBar>("Gems");
        auto* getMore = MakeWith<UI::AnimatedButton>("GetMore");
        Profile::Testing::UseGetMoreButton(*bar, getMore);
        auto* overlay = MakeWith<Social::GUIClanOverlayHandler>("Overlay");
        auto* other = Make("Other");
        // Two owners hold the gems bar. Leaving the lobby may release the overlay's hold only; the
        // other one must survive in both rounds.
        bar->AddDependency(UI::DependencyOwner(overlay->GameObject()), false);
        bar->AddDependency(UI::DependencyOwner(other), false);
        auto* lobby = MakeWith<Social::GUIClanBattleEventLobby>("Battle");
        lobby->m_payPlayButton = MakeWith<UI::AnimatedButton>("PayToPlay");
        lobby->m_payPlayButton->GameObject()->SetActive(payToPlayShown);
        // std::in_place makes a present, default-built clan. An empty optional would stop Init
        // early, as the last test shows.
        std::optional<GameServer::Common::Models::Clans::Clan> clan{std::in_place};
        lobby->SetServices(
            {[clan] { return clan; }, [](const Online::DetailedErrorResponse&) {}, [bar] { return bar; }});
        auto context = std::make_shared<Social::GUIClanEventLobbyBase::Context>();
        context->ClanOverlayHandler = overlay;
        lobby->Init(context, nullptr);
        lobby->Exit();
        // With the pay button shown, Exit drops the overlay's dependency; with it hidden, the
        // dependency stays. The get-more button follows: it is inactive exactly when the
        // dependency was dropped.
        EXPECT_EQ(bar->HasDependency(UI::DependencyOwner(overlay->GameObject())), !payToPlayShown);
        EXPECT_TRUE(bar->HasDependency(UI::DependencyOwner(other)));
        EXPECT_EQ(getMore->GameObject()->ActiveSelf(), !payToPlayShown);

        std::shared_ptr<UI::AsyncOperation> claim = lobby->OnClaimPressed();
        // The claim gets one frame to finish; an operation left open would fail the check.
        loop.RunFrames(1, 0.1);
        EXPECT_TRUE(claim->HasFinished()) << "the claim leaves the lobby's layer free";
    }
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
        // Both rounds use the same three services, and the last one returns no gems bar, which
        // Init has to accept.
        lobby->SetServices({[clan] { return clan; },
                            [&errors](const Online::DetailedErrorResponse& error) {
                                errors.push_back(Runtime::EnumToString(error.errorCode) + " " + error.message);
                            },
                            [] { return static_cast<Profile::IGemsBarView*>(nullptr); }});
        // -1 means the overlay was never set. 0 cannot serve for that, as it is the value a
        // started lobby sets.
        int32_t anchors = -1;
        auto context = std::make_shared<Social::GUIClanEventLobbyBase::Context>();
        context->SetCustomOverlay = [&anchors](Social::ClanAnchor set) { anchors = static_cast<int32_t>(set); };
        lobby->Init(context, nullptr);
        // Without a clan one error goes out, the overlay is not touched and the lobby does not
        // count as started. The event type is known either way.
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
