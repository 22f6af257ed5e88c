/*
 * Exercises the gate that opens or closes game features by the consents a player holds, and the
 * code that reads its answers: the disabled list, the analytics fields and the mailbox rules.
 * GateFixture joins one access controller to a configuration, a consent adapter and a logger that
 * the test keeps hold of. A test changes those fakes between calls and asks again, so the checks
 * build on each other and their order matters. The mailbox popup flow and its badge are tested
 * apart from the gate, with a fake that the test closes by hand.
 */
#include <gtest/gtest.h>

#include "backend/compliance/Consent.h"
#include "backend/compliance/FeatureAccess.h"
#include "backend/compliance/Mailbox.h"
#include "backend/compliance/PlayerAgeAnalytics.h"
#include "backend/compliance/PlayerAgePopups.h"
#include "backend/config/FeatureConsentsConfiguration.h"
#include "backend/compliance/StrategyFactory.h"
#include "backend/tests/ComplianceFakes.h"
#include "player/config/GameMasterData.h"
#include "player/config/GameMasterDataSections.h"
#include "runtime/Exception.h"

namespace ComplianceTests {
namespace {

using namespace Brask::Tezra::Backend::Compliance;
using Brask::Tezra::Backend::FeatureConsentsConfiguration;
using NotificationAction = Brask::Tezra::GameServer::Common::Models::Configs::NotificationAction;
using Vantor::ConsentsFev;

// Hands out a copy on each call, so a test's edit to value shows at the next read and a reader
// cannot change the test's table.
class ConfigurationProvider final : public IFeatureConsentsConfigurationProvider {
public:
    FeatureConsentsConfiguration GetConfiguration() override { return value; }
    FeatureConsentsConfiguration value;
};

// Members are initialised in declaration order: access takes the three fakes above it and disabled
// takes access, so moving one of them up would pass an empty pointer.
struct GateFixture {
    std::shared_ptr<ConfigurationProvider> configuration = std::make_shared<ConfigurationProvider>();
    std::shared_ptr<FakeConsentsAdapter> adapter = std::make_shared<FakeConsentsAdapter>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<FeatureAccessController> access =
        std::make_shared<FeatureAccessController>(configuration, adapter, logger);
    std::shared_ptr<DisabledFeaturesController> disabled = std::make_shared<DisabledFeaturesController>(access);
};

TEST(AgeGateTests, FeaturesOpenOnlyWithEveryConsentFeatureTheyNeed) {
    GateFixture f;
    // Clans is open with nothing eligible, and the adapter's record stays empty: a feature that
    // requires no consent is decided without asking the platform.
    EXPECT_TRUE(f.access->HasAccess(ClanFeatureAccess::Clans));
    EXPECT_TRUE(f.adapter->asked.empty());
    f.adapter->eligible[ConsentsFev::TextChat] = true;
    // Chat needs TextChat and TextInput together, so one of the two leaves it closed.
    EXPECT_FALSE(f.access->HasAccess(ClanFeatureAccess::Chat));
    f.adapter->eligible[ConsentsFev::TextInput] = true;
    EXPECT_TRUE(f.access->HasAccess(ClanFeatureAccess::Chat));
    EXPECT_FALSE(f.access->HasAccess(ShopFeatureAccess::Shop));

    // An unknown feature is refused and logged. The log holds this one entry, which also shows
    // that the ordinary refusals above wrote no error.
    EXPECT_FALSE(f.access->HasAccess("Nope"));
    EXPECT_EQ(f.logger->ErrorsAndExceptions(),
              std::vector<std::string>{"Player age consent: feature ID is not configured Nope"});

    // Switching the check off opens even the unknown ID, and does so before any lookup complains:
    // the log still has the single error from above.
    f.configuration->value.EnablePlayerAgeCheck = false;
    f.adapter->eligible.clear();
    EXPECT_TRUE(f.access->HasAccess("Nope"));
    EXPECT_TRUE(f.access->HasAccess(ClanFeatureAccess::Chat));
    EXPECT_TRUE(f.disabled->Get().empty());
    EXPECT_EQ(f.logger->ErrorsAndExceptions().size(), 1u);
}

TEST(AgeGateTests, AGivenTableReplacesTheBuiltInOneWhole) {
    using Brask::Tezra::Player::GameMasterData;
    // The built-in table has 14 entries. Each document below names one feature and must leave a
    // table of size 1, which a merge with the defaults would not give.
    EXPECT_EQ(FeatureConsentsConfiguration().RequiredConsents.size(), 14u);
    // Consents may be written by name or by number: "TextChat" and 9 read as the same value, and
    // 10 reads as TextInput.
    const std::vector<std::pair<const char*, std::vector<ConsentsFev>>> cases = {
        {R"({"FeatureConsentsConfiguration": {"RequiredConsents": {"Clans": ["TextChat"]}, "EnablePlayerAgeCheck": false}})",
         {ConsentsFev::TextChat}},
        {R"({"FeatureConsentsConfiguration": {"RequiredConsents": {"Clans": [9, 10]}}})",
         {ConsentsFev::TextChat, ConsentsFev::TextInput}},
    };
    for (const auto& c : cases) {
        auto document = GameMasterData::FromJson(c.first);
        ASSERT_TRUE(document) << c.first;
        const FeatureConsentsConfiguration& read = *document->FeatureConsentsConfiguration;
        ASSERT_EQ(read.RequiredConsents.size(), 1u) << c.first;
        EXPECT_EQ(read.RequiredConsents.at("Clans"), c.second) << c.first;
        // Neither document mentions this flag, so true is the default that survives a partial
        // section.
        EXPECT_TRUE(read.ShouldAskForConfirmation);
    }
    EXPECT_FALSE(GameMasterData::FromJson(cases[0].first)->FeatureConsentsConfiguration->EnablePlayerAgeCheck);
}

class Strategy final : public Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "asset"; }
    std::string ButtonTextKey() const override { return "button"; }
    std::string DescriptionTextKey() const override { return "description"; }
    // Looks at the adapter held by the base class. The test sets nothing itself, so a non-null
    // pointer can come only from creation through the factory.
    bool HasLocalization() const { return m_localizationAdapter != nullptr; }
};

TEST(AgeGateTests, TheStrategyFactoryGivesEachStrategyItsLocalization) {
    auto first = StrategyFactory::Create<Strategy>();
    auto second = StrategyFactory::Create<Strategy>();
    // Two calls must give two objects, so that strategies do not share state.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->HasLocalization());
}

TEST(AgeGateTests, TheDisabledListFollowsTheRegistryAndAsksAnew) {
    GateFixture f;
    EXPECT_EQ(ListedFeatureIdentifiers(),
              (std::vector<std::string>{"AQB", "EventPickYourFlock", "EventAquilorBootcampCoinRush", "EventMiniMeta",
                                        "EventBracketTournament", "CostumeVauntyTier", "Clans", "CreateClan", "Chat",
                                        "HatchlingCustomName", "PlayerCustomName", "SignInThirdParty", "Arena"}));
    // With no consent eligible, six of the thirteen listed features are closed, and they keep the
    // order of the list above.
    const std::vector<std::string> closed = {"EventPickYourFlock",  "CreateClan",       "Chat",
                                             "HatchlingCustomName", "PlayerCustomName", "SignInThirdParty"};
    EXPECT_EQ(f.disabled->Get(), closed);  // Shop is closed too, but never listed
    // This consent opens exactly one feature, so the count drops from six to five. The same
    // controller gives the new answer, which rules out a list cached at the first call.
    f.adapter->eligible[ConsentsFev::Login3rdParty] = true;
    EXPECT_EQ(f.disabled->Get().size(), closed.size() - 1);
}

TEST(AgeGateTests, AnalyticsCarryTheAgeGateFields) {
    GateFixture f;
    auto analytics = std::make_shared<RecordingAnalytics>();
    // One recorder stands in for all three services, so events from different channels land in one
    // list in the order they were sent.
    Brask::Tezra::Analytics::AnalyticsServices services{analytics, analytics, analytics};
    PlayerAgePopupAnalytics popup(services, f.disabled);
    popup.SetPopupVersion(2);
    // One call sends two events, popup_shown and age_check_shown, so five popup calls and one
    // status call do not map one to one onto the indexes below.
    popup.SendPopupShown(false);
    popup.SendConfirmationPopupClosed(true, false);
    popup.SendUserAgeUpdated(true);
    popup.SendUserAgeUpdated(false, "boom");
    PlayerAgeStatusAnalytics(services).SendPlayerAgeStatus(PlayerAgeStatus::post_check);
    ASSERT_EQ(analytics->Names(),
              (std::vector<std::string>{"popup_shown", "age_check_shown", "confirmation_popup_closed",
                                        "user_experience_update", "user_experience_update", "user_experience_status"}));
    using Fields = Brask::Tezra::Analytics::AnalyticsFields;
    // Builds the expected fields from the player and session pair found on every event here plus
    // the event's own, so a missing shared field fails the comparison too.
    auto with = [](std::initializer_list<Fields::Entry> extra) {
        Fields fields{{"player", "p"}, {"session", "s"}};
        for (const auto& [key, value] : extra) fields.Add(key, value);
        return fields;
    };
    EXPECT_EQ(analytics->events[0].fields,
              with({{"context", "age_check"}, {"entry_point", "start_screen"}, {"details", "2"}}));
    EXPECT_EQ(analytics->events[1].fields, with({{"popup_version", "2"}}));
    // The first argument picks the entry point, true for tos and false for start_screen; the
    // second becomes the yes or no in details.
    EXPECT_EQ(analytics->events[2].fields, with({{"context", "age_check"}, {"entry_point", "tos"}, {"details", "no"}}));
    // On success details carries the closed features joined by commas, while the failed update
    // below carries the error message in the same field.
    EXPECT_EQ(analytics->events[3].fields,
              with({{"entry_point", "tos"},
                    {"status", "success"},
                    {"details",
                     "EventPickYourFlock,CreateClan,Chat,HatchlingCustomName,PlayerCustomName,SignInThirdParty"}}));
    EXPECT_EQ(analytics->events[4].fields,
              with({{"entry_point", "start_screen"}, {"status", "fail"}, {"details", "boom"}}));
    EXPECT_EQ(analytics->events[5].fields, with({{"context", "post_check"}}));

    // The player-state fields: no consent is found while the controller is not initialised.
    auto provider = std::make_shared<FakeProvider>();
    auto controller = std::make_shared<ConsentController>(
        std::make_shared<ConsentService>(provider, f.logger, std::make_shared<FakeLocale>()),
        std::make_shared<FakeSessionManager>());
    f.adapter->region = "DE";
    f.adapter->limited = true;
    PlayerAgeInfoAnalytics info(f.adapter, controller, f.disabled);
    // The stale value is there to show that AddFields overwrites an existing key instead of
    // keeping it.
    Fields data{{"age_check", "old"}};
    info.AddFields(data);
    EXPECT_EQ(data.at("age_check"), "False");
    EXPECT_EQ(data.at("game_experience"), "limited");
    EXPECT_EQ(data.at("age_check_region"), "DE");
    // Eighteen characters is the length of the first closed feature's name, so this checks the
    // start of the joined list without repeating all of it.
    EXPECT_EQ(data.at("disabled_features")->substr(0, 18), "EventPickYourFlock");
}

TEST(AgeGateTests, MailboxActionsFollowTheirFeaturesAndTheRestAreOpen) {
    GateFixture f;
    // These three features are open under the built-in table. Giving each a requirement makes a
    // refusal visible, and so shows that the actions below consult them.
    f.configuration->value.RequiredConsents["Clans"] = {ConsentsFev::TextChat};
    f.configuration->value.RequiredConsents["Arena"] = {ConsentsFev::TextChat};
    f.configuration->value.RequiredConsents["AQB"] = {ConsentsFev::TextChat};
    MailBoxAccessController mailbox(f.access);
    for (auto action : {NotificationAction::OpenArena, NotificationAction::OpenClans, NotificationAction::OpenClanEvent,
                        NotificationAction::OpenJoinClan, NotificationAction::OpenAquilorBootcamp})
        EXPECT_FALSE(mailbox.CanAccess(action)) << static_cast<int>(action);
    // OpenShop stays open although the Shop feature itself is closed in this state: the mailbox
    // does not gate that action.
    for (auto action : {NotificationAction::None, NotificationAction::OpenUrl, NotificationAction::OpenShop,
                        NotificationAction::OpenDailyQuests, NotificationAction::OpenToF, NotificationAction::OpenFeats,
                        NotificationAction::OpenGacha, NotificationAction::OpenDailyChallenge})
        EXPECT_TRUE(mailbox.CanAccess(action)) << static_cast<int>(action);
    f.adapter->eligible[ConsentsFev::TextChat] = true;
    EXPECT_TRUE(mailbox.CanAccess(NotificationAction::OpenJoinClan));
    // Caught by hand instead of with EXPECT_THROW so that the parameter name and the offending
    // number in the message can be checked as well.
    try {
        mailbox.CanAccess(static_cast<NotificationAction>(42));
        ADD_FAILURE() << "no throw";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "notificationAction");
        EXPECT_NE(std::string(error.Message()).find("42"), std::string::npos);
    }
}

// Plays both the controller and the popup stack. Showing a popup records its context and returns a
// task that stays pending until the test completes closed, which can happen once per object.
class FakeMailbox final : public Brask::Tezra::Mailbox::IMailboxController,
                          public Brask::Tezra::Mailbox::IMailboxPopupStack {
public:
    bool HasUnreadMessages() override { return unread; }
    Runtime::Task<void> ShowMailboxPopup(Brask::Tezra::Mailbox::MailboxPopupStartContext context) override {
        contexts.push_back(context);
        return closed.Task();
    }
    bool unread = false;
    std::vector<Brask::Tezra::Mailbox::MailboxPopupStartContext> contexts;
    Runtime::TaskCompletionSource<void> closed;
};

// Its answers are all empty; the flow test needs it just as an identity to find again in the
// popup's context.
class NoButtons final : public Brask::Tezra::StartScreen::IStartScreenButtonProvider {
public:
    bool HasAnyEventButtons() override { return false; }
    Engine::GameObject* DailyChallengeEventButton() override { return nullptr; }
    Engine::GameObject* DailyScoreEventButton() override { return nullptr; }
    Engine::GameObject* ClansButton() override { return nullptr; }
    Brask::Tezra::UI::ITutorialButton* GachasButton() override { return nullptr; }
    Brask::Tezra::UI::ITutorialButton* RezidEdUrereruButton() override { return nullptr; }
    Engine::GameObject* WorldMapButton() override { return nullptr; }
    bool IsClanButtonEnabled() override { return false; }
    bool IsArenaButtonEnabled() override { return false; }
};

TEST(AgeGateTests, TheMailboxFlowEndsWithItsPopupAndItsBadgeFollowsUnreadMessages) {
    auto mailbox = std::make_shared<FakeMailbox>();
    std::shared_ptr<Brask::Tezra::StartScreen::IStartScreenButtonProvider> buttons = std::make_shared<NoButtons>();
    MailboxPopupFlow flow(mailbox, buttons);
    // The popup is requested inside Run itself, before it returns, so its context can be read
    // without driving a loop.
    auto run = flow.Run();
    ASSERT_EQ(mailbox->contexts.size(), 1u);
    EXPECT_EQ(mailbox->contexts[0].StartScreenButtonProvider, buttons);
    EXPECT_FALSE(run.IsCompleted());
    // Completing the popup's task finishes the flow within this call.
    mailbox->closed.SetResult();
    EXPECT_TRUE(run.IsCompleted());

    MailboxBadgeResolver badge(mailbox);
    EXPECT_FALSE(badge.GetNotificationState().Result());
    // The same resolver must see the change, so it reads the unread state at each request.
    mailbox->unread = true;
    EXPECT_TRUE(badge.GetNotificationState().Result());
}

}  // namespace
}  // namespace ComplianceTests
