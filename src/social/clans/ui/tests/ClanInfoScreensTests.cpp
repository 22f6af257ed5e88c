/*
 * Exercises the clan info screen, the join, create and naming steps, and the region, age, rank and
 * badge popups, along with the pure rules for ages, badge rows and region order. Services and
 * contexts are lambdas that record into test variables, so the tests press buttons by calling the
 * handlers and compare the records. Operations carry much of the meaning: an unfinished one shows
 * that a press waits for a switch or a popup, a finished one that nothing is pending.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/TextInput.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/tasks/Task.h"
#include "social/clans/ui/ClanInfoScreens.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/tests/InfoBarFakes.h"
#include "ui/tests/NotificationBadgeFakes.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::SocialTests {
namespace {

using Social::ClanAnchor;
using Social::GUIClanInfoScreen;
using Role = GUIClanInfoScreen::RoleType;

// Holds what the info screen's services write to and read from. The lambdas read saveError and
// shownPopup at call time, so a test can change the outcome of a save or popup after the screen
// has been opened.
class ClanInfoScreenTest : public EngineTests::EngineTest {
protected:
    // The coordinator and layer come from in-class initialisers, so they exist before this body
    // publishes and pushes them.
    ClanInfoScreenTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        coordinator->PushLayer(layer);
    }
    // The locator is shared by the whole process, so the coordinator is taken out again after each
    // test.
    ~ClanInfoScreenTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // Differs from the label's own colour, so a test can tell a typed description from the prompt.
    static constexpr Engine::Color kTypedColour{0.2f, 0.4f, 0.6f, 1.0f};

    // Builds a screen with its parts and recording services, then runs Init on a clan with badge 3
    // and two members. The role may be empty, which stands for a player without one.
    GUIClanInfoScreen* Open(std::optional<Role> role, bool open, std::string description, std::string regionId) {
        auto* screen = MakeWith<GUIClanInfoScreen>("Info");
        screen->m_clanDescriptionLabel = MakeWith<Engine::Widgets::Label>("Description");
        screen->m_clanDescriptionInput = MakeWith<Engine::Widgets::TextInput>("Input");
        screen->m_clanDescriptionInput->SetActiveTextColor(kTypedColour);
        screen->m_regionLabel = MakeWith<Engine::Widgets::Label>("Region");
        screen->m_saveButton = MakeWith<UI::AnimatedButton>("Save");
        screen->m_clanTypeEditBox = Make("TypeBox");
        GUIClanInfoScreen::Services services;
        services.Role = [role] { return role; };
        services.RegionFor = [](const std::string& id) {
            GUIClanInfoScreen::Region region;
            // Knows only "EU"; any other id falls back to the "DEFAULT" region.
            region.Id = id == "EU" ? "EU" : "DEFAULT";
            return region;
        };
        // The angle brackets mark text that went through the localiser, so a raw key or a typed
        // text can be told from it.
        services.Localize = [](const std::string& key) { return "<" + key + ">"; };
        services.UpdateClan = [this](std::string description, int32_t banner, bool isOpen) {
            // One line per save, such as "New text|3|open": description, badge and clan type.
            saved.push_back(description + "|" + std::to_string(banner) + "|" + (isOpen ? "open" : "closed"));
            // The task is already complete, so a save runs to its end within the press and can be
            // checked straight after it. An empty saveError means success.
            return Runtime::FromResult(saveError);
        };
        services.HandleError = [this](const Online::DetailedErrorResponse& error) { errors.push_back(error.message); };
        services.ShowBadgePopup = [this](std::shared_ptr<Social::GUIClanSelectBadgePopup::InitContext> shown) {
            badgeContext = std::move(shown);
            return shownPopup;
        };
        services.ShowLeavePopup = [this](std::shared_ptr<Social::GUIClanLeaveClanPopup::InitContext> shown) {
            leaveContext = std::move(shown);
            return shownPopup;
        };
        screen->SetServices(std::move(services));
        auto context = std::make_shared<GUIClanInfoScreen::Context>();
        context->ClanData.AutoJoin = open;
        context->ClanData.Description = std::move(description);
        context->ClanData.RegionId = std::move(regionId);
        context->ClanData.Banner = 3;
        context->ClanData.MemberCount = 2;
        context->IsRegisteredToEvent = true;
        context->Layer = layer;
        context->SwitchScreen = [this](Social::ClanScreenType type, std::shared_ptr<Social::ClanBaseContext> given) {
            // The suffix shows whether a context was handed over, so an expected name without it
            // also checks that none was.
            switched.push_back(Runtime::EnumToString(type) + (given ? " with context" : ""));
            return std::make_shared<UI::AsyncOperation>();
        };
        context->SetCustomOverlay = [this](ClanAnchor anchors) { this->anchors = static_cast<int32_t>(anchors); };
        // Init comes last, after the services and the whole context are in place, because it reads
        // the role, region and clan data from them.
        screen->Init(context, coordinator);
        return screen;
    }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("ClansLobby");
    int32_t anchors = -1;
    std::vector<std::string> saved;
    std::vector<std::string> errors;
    std::optional<Online::DetailedErrorResponse> saveError;
    // Null makes the popup services behave as if the popup could not be shown.
    UI::GUIPopup* shownPopup = nullptr;
    std::shared_ptr<Social::GUIClanSelectBadgePopup::InitContext> badgeContext;
    std::shared_ptr<Social::GUIClanLeaveClanPopup::InitContext> leaveContext;
    std::vector<std::string> switched;
};

TEST_F(ClanInfoScreenTest, OnlyAMemberCannotEditAndManagersOfAClosedClanSeeTheRequests) {
    struct Case {
        std::optional<Role> role;
        bool open;
        bool canEdit;
        int32_t anchors;
    };
    // 15 is 7 with one more bit, 8, and is expected only for a leader or co-leader of a closed
    // clan. An open clan, a plain member or a missing role gives 7. A missing role can still edit;
    // only Member is barred.
    const std::vector<Case> cases = {
        {Role::Member, false, false, 7},   {Role::Leader, true, true, 7},  {Role::Leader, false, true, 15},
        {Role::CoLeader, false, true, 15}, {std::nullopt, false, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.role ? Runtime::EnumToString(*c.role) : "no role") << " open " << c.open);
        GUIClanInfoScreen* screen = Open(c.role, c.open, "Hello", "EU");
        EXPECT_EQ(screen->CanEdit(), c.canEdit);
        EXPECT_EQ(screen->m_clanTypeEditBox->ActiveSelf(), c.canEdit);
        EXPECT_EQ(screen->m_clanDescriptionInput->Interactable(), c.canEdit);
        EXPECT_EQ(anchors, c.anchors);
        // The input must carry the screen's own limit, so both are checked against 90.
        EXPECT_EQ(screen->DescriptionMaxSize(), 90);
        EXPECT_EQ(screen->m_clanDescriptionInput->CharacterLimit(), 90);
    }
}

TEST_F(ClanInfoScreenTest, AnUnknownRegionShowsTheDefaultAndTheSaveButton) {
    GUIClanInfoScreen* screen = Open(Role::Leader, true, "Hello", "MOON");
    EXPECT_EQ(screen->m_regionLabel->Text(), "<Region-Name-DEFAULT>");
    // Nothing was edited, yet the button appears: the region shown, DEFAULT, is not the clan's
    // stored "MOON". In the next test, with the known region "EU", the same call leaves the button
    // hidden.
    screen->OnChangesMade();
    EXPECT_TRUE(screen->m_saveButton->GameObject()->ActiveSelf());
}

TEST_F(ClanInfoScreenTest, AnEmptyDescriptionShowsThePromptButNeverSavesIt) {
    GUIClanInfoScreen* screen = Open(Role::Leader, false, "", "EU");
    EXPECT_EQ(screen->m_clanDescriptionLabel->Text(), "<Clan-Creation-Clan-Description>");
    EXPECT_NE(screen->m_clanDescriptionLabel->Color(), kTypedColour) << "the prompt keeps the label's own colour";
    // The label holds the prompt while the clan's description is empty. If the prompt were taken
    // for typed text, this call would already see a change.
    screen->OnChangesMade();
    EXPECT_FALSE(screen->m_saveButton->GameObject()->ActiveSelf()) << "an unchanged empty description is no change";

    // Switches the clan from closed to open, a real change that brings up the save button.
    screen->OnClanTypePressed();
    EXPECT_TRUE(screen->m_saveButton->GameObject()->ActiveSelf());
    EXPECT_TRUE(screen->OnSavePressed()->HasFinished());
    // Nothing stands before the first bar, so an empty description was sent.
    EXPECT_EQ(saved, std::vector<std::string>{"|3|open"}) << "the prompt is not saved";
    EXPECT_FALSE(screen->m_saveButton->GameObject()->ActiveSelf());
    // A leader of a closed clan starts with 15. The saved clan is open, so the anchors must be set
    // again to 7.
    EXPECT_EQ(anchors, 7);
    EXPECT_EQ(screen->ClanData().Description, "");
}

TEST_F(ClanInfoScreenTest, AFailedSaveReportsTheDescriptionKeyAndKeepsTheEdits) {
    GUIClanInfoScreen* screen = Open(Role::Leader, true, "Old", "EU");
    EXPECT_EQ(screen->m_clanDescriptionLabel->Color(), kTypedColour) << "a description shows in the typed colour";
    // Set after Open and still effective, since the service reads the member when the save runs.
    saveError = Online::DetailedErrorResponse{};
    saveError->message = "bad words";
    screen->m_clanDescriptionInput->SetValue("New text");
    // The test calls the change handler itself after setting the input's value.
    screen->OnChangeText();
    EXPECT_TRUE(screen->m_saveButton->GameObject()->ActiveSelf());
    EXPECT_TRUE(screen->OnSavePressed()->HasFinished());
    EXPECT_EQ(saved, std::vector<std::string>{"New text|3|open"});
    // The message "bad words" is replaced by the description key. The key arrives without angle
    // brackets, so the screen hands it on unlocalised.
    EXPECT_EQ(errors, std::vector<std::string>{"Clan-Creation-Clan-Description-Not-Allowed"});
    // After the failure the edit is still pending: the button stays, and the clan data keeps "Old"
    // so that the new text still counts as a change.
    EXPECT_TRUE(screen->m_saveButton->GameObject()->ActiveSelf());
    EXPECT_EQ(screen->ClanData().Description, "Old");
}

TEST_F(ClanInfoScreenTest, TheBadgeAndLeaveButtonsOpenTheirPopupsAndFinishWhenTheyHaveExited) {
    // Pressing the badge button with no popup to show logs an error with this text, which the test
    // has to announce beforehand.
    TestSupport::ExpectLoggedErrors expected("cannot be shown");
    for (const Role role : {Role::Leader, Role::CoLeader}) {
        SCOPED_TRACE(Runtime::EnumToString(role));
        // The fixture serves both roles, so what the first round recorded is cleared. Otherwise a
        // stale context could satisfy the ASSERTs of the second.
        badgeContext.reset();
        leaveContext.reset();
        switched.clear();
        shownPopup = nullptr;
        GUIClanInfoScreen* screen = Open(role, true, "Hello", "EU");
        EXPECT_TRUE(screen->OnBadgePressed()->HasFinished()) << "a popup that cannot be shown holds nothing up";

        shownPopup = MakeWith<Social::GUIClanSelectBadgePopup>("BadgePopup");
        int32_t earlierExitActions = 0;
        // An exit action added before the press must not run later: the screen replaces the action
        // instead of adding its own.
        shownPopup->Exited.Add([&earlierExitActions] { ++earlierExitActions; });
        std::shared_ptr<UI::UIOperation> badge = screen->OnBadgePressed();
        ASSERT_TRUE(badgeContext);
        EXPECT_EQ(badgeContext->BadgeId, 3);
        EXPECT_FALSE(badge->HasFinished());
        // Plays the popup's part by calling the callback with a new badge. This finishes the
        // callback's own operation, while the button's operation stays open until the popup has
        // exited.
        EXPECT_TRUE(badgeContext->DoneButtonPressed(8)->HasFinished());
        EXPECT_TRUE(screen->m_saveButton->GameObject()->ActiveSelf()) << "a new badge is a change";
        shownPopup->Exited.Raise();
        EXPECT_TRUE(badge->HasFinished());
        EXPECT_EQ(earlierExitActions, 0) << "the badge popup's exit action is replaced";
        EXPECT_TRUE(screen->OnSavePressed()->HasFinished());
        // Badge 8 now stands where the clan's 3 was; the description and type are unchanged.
        EXPECT_EQ(saved.back(), "Hello|8|open");

        shownPopup = MakeWith<Social::GUIClanLeaveClanPopup>("LeavePopup");
        std::shared_ptr<UI::UIOperation> leave = screen->OnLeavePressed();
        ASSERT_TRUE(leaveContext);
        // Co-leaders may leave too, but only Leader sets this flag.
        EXPECT_EQ(leaveContext->IsClanLeader, role == Role::Leader);
        EXPECT_EQ(leaveContext->MemberCount, 2);
        // Being registered to an event and an event having started are separate flags: the context
        // gives the first, and the second stays false here.
        EXPECT_TRUE(leaveContext->IsRegisteredToEvent);
        EXPECT_FALSE(leaveContext->HasAnyClanBattleEventStarted);
        EXPECT_FALSE(leave->HasFinished());
        // The callback switches screens at once and without a context, but the press is not
        // finished until the popup's exit is raised below.
        leaveContext->LeaveCallback();
        EXPECT_EQ(switched, std::vector<std::string>{"GUIClanJoinAndCreateScreen"});
        shownPopup->Exited.Raise();
        EXPECT_TRUE(leave->HasFinished());
    }
}

TEST(ClanChoices, AgesAndBadgeRowsFollowTheirRules) {
    // 0 is raised to 1, the lowest age, but there is no upper clamp: 61 stays 61, although the
    // list ends at "60+".
    for (const auto& [requested, selected] : std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}, {2, 2}, {61, 61}})
        EXPECT_EQ(Social::ClanAgeChoice::Selected(requested), selected) << requested;
    EXPECT_EQ(Social::ClanAgeChoice::Label(60), "60+");
    EXPECT_EQ(Social::ClanAgeChoice::Label(59), "59");
    // 11 badges in rows of four need three rows. They start at icons 1, 5 and 9, since badge ids
    // count from 1, and each row carries the rounded-up total of 12 rather than 11.
    const std::vector<Social::ClanBadgeRow> rows = Social::ClanBadgeRows(11);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row].DataListIndex, static_cast<int32_t>(row));
        EXPECT_EQ(rows[row].IconStartIndex, static_cast<int32_t>(4 * row + 1));
        EXPECT_EQ(rows[row].MaxNumberOfIcons, 12);
    }
}

TEST(ClanChoices, CountriesFollowTheLanguagesCollationRegionsTheirSortKeyAndAnyComesFirst) {
    using Region = Social::ClanRegionChoice::Region;
    auto make = [](std::string id, int32_t sortKey) {
        Region region;
        region.Id = std::move(id);
        region.SortKey = sortKey;
        return region;
    };
    // Localised names: the country ids are their names.
    auto localize = [](const std::string& key) {
        // For a region key the localised name is the bare id, so "Region-Name-Chad" gives "Chad".
        // Other keys keep their brackets, as "<Clan-Search-Any>" does.
        const std::string prefix = "Region-Name-";
        return key.rfind(prefix, 0) == 0 ? key.substr(prefix.size()) : "<" + key + ">";
    };
    // Keys 1 and 3 are regions and sort by number. The three countries share key 7, so only the
    // collation decides among them. The input order is shuffled so that leaving it alone would
    // fail.
    std::vector<Region> regions = {make("Zambia", 7), make("EU", 3), make("\xC3\x84gypten", 7), make("ASIA", 1),
                                   make("Chad", 7)};
    // Language 3 is "de-DE". The true asks for the extra entry that accepts any region.
    const std::vector<Region> items =
        Social::ClanRegionChoice::Items(regions, Social::ClanRegionChoice::LanguageCode(3), true, localize);
    std::vector<std::string> names;
    for (const Region& item : items) names.push_back(item.Name);
    // German collation puts the umlaut beside A, where a byte order would put it after Z.
    EXPECT_EQ(names, (std::vector<std::string>{"<Clan-Search-Any>", "ASIA", "EU", "\xC3\x84gypten", "Chad", "Zambia"}));
    EXPECT_EQ(items.front().Id, "ANY");
    // The any entry has the highest key, 100, and still comes first, so it is put at the front and
    // not sorted there.
    EXPECT_EQ(items.front().SortKey, 100);
    EXPECT_EQ(regions[0].Name, "Zambia") << "the caller's records are renamed too";
    EXPECT_STREQ(Social::ClanRegionChoice::LanguageCode(0), "en-US");
    EXPECT_STREQ(Social::ClanRegionChoice::LanguageCode(11), "zh-Hant");
    // An index outside the table falls back to the same code as 0.
    EXPECT_STREQ(Social::ClanRegionChoice::LanguageCode(42), "en-US");
}

// Keeps no state of its own. A test that needs a coordinator publishes it and clears it itself.
class JoinAndCreateTest : public EngineTests::EngineTest {};

using UI::Testing::CountingBadgePresenter;

// Runs with and without consent. Consent decides only whether the create button is visible;
// joining works in both rounds.
TEST_F(JoinAndCreateTest, OnlyTheFirstPressSwitchesAndCreateNeedsConsent) {
    for (const bool consent : {true, false}) {
        SCOPED_TRACE(consent);
        auto* screen = MakeWith<Social::GUIClanJoinAndCreateScreen>("JoinOrCreate");
        screen->m_createButton = MakeWith<UI::AnimatedButton>("Create");
        screen->m_grid = MakeWith<Engine::Widgets::Grid>("Buttons");
        auto* bar = MakeWith<Profile::Testing::FakeGemsBar>("Gems");
        auto* overlay = MakeWith<Social::GUIClanOverlayHandler>("Overlay");
        // The overlay's hold is all that keeps the gems bar up, so the bar disappears if Init
        // releases it.
        bar->AddDependency(UI::DependencyOwner(overlay->GameObject()), false);
        bool seen = false;
        screen->m_notificationBadge = MakeWith<UI::NotificationBadgeView>("Badge");
        auto presenter = std::make_shared<CountingBadgePresenter>();
        std::vector<std::pair<UI::NotificationBadgeType, UI::INotificationBadgeView*>> badges;
        // The services by position: the consent query, the setter for the seen flag, the gems bar
        // and the factory for the badge presenter.
        screen->SetServices({[consent] { return consent; }, [&seen](bool value) { seen = value; },
                             [bar] { return bar; },
                             [&](UI::NotificationBadgeType type, UI::INotificationBadgeView* view) {
                                 badges.emplace_back(type, view);
                                 return presenter;
                             }});
        std::vector<std::string> switches;
        int32_t anchors = -1;
        auto context = std::make_shared<Social::ClanBaseContext>();
        context->SwitchScreen = [&switches](Social::ClanScreenType type, std::shared_ptr<Social::ClanBaseContext>) {
            switches.push_back(Runtime::EnumToString(type));
            // This operation never finishes. That makes a press that really switches look
            // unfinished and an ignored one look finished.
            return std::make_shared<UI::AsyncOperation>();
        };
        context->SetCustomOverlay = [&anchors](ClanAnchor set) { anchors = static_cast<int32_t>(set); };
        context->ClanOverlayHandler = overlay;
        screen->Init(context, nullptr);
        EXPECT_EQ(anchors, 2);
        EXPECT_EQ(screen->m_createButton->GameObject()->ActiveSelf(), consent);
        EXPECT_TRUE(screen->m_grid->HideInactive()) << "a hidden create button leaves no gap";
        EXPECT_FALSE(bar->IsShown()) << "the gems bar no longer stays for the overlay";
        ASSERT_EQ(badges.size(), 1U);
        EXPECT_EQ(badges[0].first, UI::NotificationBadgeType::JoinClan);
        EXPECT_EQ(badges[0].second, screen->m_notificationBadge.Get());
        // Init makes one presenter for the join badge and updates it once.
        EXPECT_EQ(presenter->updates, 1);
        EXPECT_FALSE(screen->OnJoinPressed()->HasFinished()) << "the join waits for the switch";
        EXPECT_TRUE(seen);
        // The second join and the create press return finished operations and add no switch, so
        // the first press locks both buttons.
        EXPECT_TRUE(screen->OnJoinPressed()->HasFinished());
        EXPECT_TRUE(screen->OnCreatePressed()->HasFinished());
        EXPECT_EQ(switches, std::vector<std::string>{"GUIClanBrowser"});
    }
}

TEST_F(JoinAndCreateTest, TheNamingStepLeadsOnByItsOriginAndGivesBackTheAnchorsItFound) {
    for (const bool fromCreate : {true, false}) {
        SCOPED_TRACE(fromCreate);
        auto* screen = MakeWith<Social::GUIClanChooseName>("ChooseName");
        std::vector<std::string> steps;
        auto context = std::make_shared<Social::GUIClanChooseName::Context>();
        context->FromCreate = fromCreate;
        // 7 serves as a value the screen does not set itself, so finding it at the end proves that
        // it was given back.
        context->LastScreenAchors = static_cast<ClanAnchor>(7);
        context->SwitchScreen = [&steps](Social::ClanScreenType type, std::shared_ptr<Social::ClanBaseContext>) {
            steps.push_back("switch " + Runtime::EnumToString(type));
            return std::make_shared<UI::AsyncOperation>();
        };
        context->SetCustomOverlay = [&steps](ClanAnchor set) {
            steps.push_back("anchors " + std::to_string(static_cast<int32_t>(set)));
        };
        context->OverrideBackButton = [&steps](std::optional<Social::ClanScreenType> type,
                                               std::shared_ptr<Social::ClanBaseContext>) {
            // An absent type removes the back override; a present one names the screen to go back
            // to.
            steps.push_back(type ? "back to " + Runtime::EnumToString(*type) : "back cleared");
        };
        screen->Init(context, nullptr);
        // The switch operation never finishes here, yet the press has: the naming step does not
        // wait for the switch as joining does.
        EXPECT_TRUE(screen->OnDonePressed()->HasFinished());
        screen->Exit();
        // The order counts. The old back override is cleared before the new one is set, and the
        // anchors found at the start come back last, after the 0. Only the switch target depends
        // on FromCreate.
        EXPECT_EQ(steps, (std::vector<std::string>{"back cleared", "anchors 2", "back to GUIClanJoinAndCreateScreen",
                                                   fromCreate ? "switch GUIClanCreation" : "switch GUIClanBrowser",
                                                   "anchors 0", "anchors 7"}));
    }
}

TEST_F(JoinAndCreateTest, TheNamingStepMovesTheAvatarToHalfTheNamesWidthOnTheLeft) {
    auto* screen = MakeWith<Social::GUIClanChooseName>("ChooseName");
    screen->m_nameLabel = MakeWith<Engine::Widgets::Label>("Name");
    screen->m_nameLabel->SetWidth(120);
    screen->m_avatarIcon = MakeWith<Engine::PositionTween>("Avatar");
    // The old target has values on all three axes, so the check shows that y and z are reset and
    // not just x.
    screen->m_avatarIcon->SetTo(Engine::Vector3{5, 6, 7});
    screen->Show();
    // Half of the width 120 is 60, negative because the avatar goes to the left.
    EXPECT_EQ(screen->m_avatarIcon->To(), (Engine::Vector3{-60, 0, 0}));
}

TEST_F(JoinAndCreateTest, TheInputClearerEmptiesTheInputOnlyOnTheFirstClick) {
    Engine::GameObject* object = Make("Input");
    auto* input = object->AddComponent<Engine::Widgets::TextInput>();
    // The clearer is given no reference to the input; it works on the one that sits on the same
    // object.
    auto* clearer = object->AddComponent<Social::GUIClanInputClearer>();
    input->SetValue("Enter a name");
    // The first click removes the preset text. From then on the content is the player's own, so
    // the second click must leave "Crows" alone.
    clearer->OnClick();
    EXPECT_EQ(input->Value(), "");
    input->SetValue("Crows");
    clearer->OnClick();
    EXPECT_EQ(input->Value(), "Crows");
    EXPECT_TRUE(clearer->HasBeenEdited());
}

TEST_F(JoinAndCreateTest, TheRegionPopupListsTheAnyOptionFirstAndHandsOnTheCentredRegion) {
    auto make = [](std::string id, int32_t sortKey) {
        Social::ClanRegionChoice::Region region;
        region.Id = std::move(id);
        region.SortKey = sortKey;
        return region;
    };
    for (const bool withAny : {true, false}) {
        SCOPED_TRACE(withAny);
        auto* popup = MakeWith<Social::GUIClanRegionSelectionPopup>("Regions");
        popup->m_grid = MakeWith<Engine::Widgets::Grid>("Grid");
        popup->m_gridCenteredChild = MakeWith<UI::GUICenterAfterMomentum>("Centring");
        // One item is the pattern for all the entries. Its label sits on the same object, where
        // the checks below look for it through each grid child.
        auto* item = MakeWith<Social::GUIClanRegionItem>("Item");
        item->m_regionName = item->GameObject()->AddComponent<Engine::Widgets::Label>();
        popup->m_regionItem = item;
        int closes = 0;
        std::vector<std::string> chosen;
        popup->SetServices(
            {[&] {
                 // Handed over with the keys 7, 2 and 1, so the expected list NA, EU, SE shows
                 // that the popup sorts.
                 return std::vector<Social::ClanRegionChoice::Region>{make("SE", 7), make("EU", 2), make("NA", 1)};
             },
             [] { return 3; }, [](const std::string& key) { return "<" + key + ">"; }, [&closes] { ++closes; }});
        auto context = std::make_shared<Social::GUIClanRegionSelectionPopup::InitContext>();
        context->SelectedRegion = make("EU", 2);
        context->AddAnyOption = withAny;
        context->OkButtonPressed = [&chosen](const Social::ClanRegionChoice::Region& region) {
            chosen.push_back(region.Id);
            return std::shared_ptr<UI::UIOperation>(std::make_shared<UI::FinishedOperation>());
        };
        popup->Setup(context);
        // The entries and the centred selection are read only after two frames have run.
        loop.RunFrames(2, 0.1);
        EXPECT_EQ(popup->LanguageCode(), "de-DE");
        std::vector<std::string> shown;
        Engine::Transform* grid = popup->m_grid->Transform();
        for (int32_t i = 0; i < grid->ChildCount(); ++i)
            shown.push_back(
                grid->GetChild(i)->GameObject()->GetComponent<Social::GUIClanRegionItem>()->m_regionName->Text());
        std::vector<std::string> expected{"<Region-Name-NA>", "<Region-Name-EU>", "<Region-Name-SE>"};
        // The extra entry moves all the others down by one, so EU is third in this round and
        // second in the other. It must be selected in both.
        if (withAny) expected.insert(expected.begin(), "<Clan-Search-Any>");
        EXPECT_EQ(shown, expected);
        ASSERT_NE(popup->SelectedItem(), nullptr);
        EXPECT_EQ(popup->SelectedItem()->m_region.Id, "EU");

        popup->OnAndroidBackButtonPressed({});
        EXPECT_TRUE(chosen.empty()) << "the back key makes no choice";
        // Calls the centring callback by hand, as if the player had scrolled to the first entry:
        // the any option in one round, NA in the other.
        popup->m_gridCenteredChild->OnCenter()(grid->GetChild(0)->GameObject());
        EXPECT_TRUE(popup->OnOkPressed()->HasFinished());
        EXPECT_EQ(chosen, std::vector<std::string>{withAny ? "ANY" : "NA"});
        // One close from the back key and one from OK; only OK reported a region.
        EXPECT_EQ(closes, 2);
        popup->GameObject()->SetActive(false);
        // Disabling the popup takes its callback off the centring component, so later centring
        // cannot reach it.
        EXPECT_FALSE(popup->m_gridCenteredChild->OnCenter());
    }
}

TEST_F(JoinAndCreateTest, TheRankPopupShowsItsDescription) {
    auto* popup = MakeWith<Social::GUIClanRankInfo>("Ranks");
    popup->m_progressLabel = MakeWith<Engine::Widgets::Label>("Progress");
    popup->SetLocalize([](const std::string& key) { return "<" + key + ">"; });
    // Setup accepts a null context, because the text comes from the localiser alone.
    popup->Setup(nullptr);
    EXPECT_EQ(popup->m_progressLabel->Text(), "<Clan-Rank-Description>");
}

TEST_F(JoinAndCreateTest, TheAgePopupListsAgesUpToSixtyPlusAndHandsOnTheCentredOne) {
    struct Case {
        int32_t requested;
        std::optional<int32_t> centredAtStart;
    };
    // 0 is raised to 1 and centred. 61 has no entry in the list, so nothing is centred until the
    // player scrolls.
    for (const Case& c : std::vector<Case>{{0, 1}, {1, 1}, {25, 25}, {61, std::nullopt}}) {
        SCOPED_TRACE(c.requested);
        auto* popup = MakeWith<Social::GUIClanAgeSelectionPopup>("Ages");
        popup->m_okButton = MakeWith<UI::AnimatedButton>("Ok");
        popup->m_grid = MakeWith<Engine::Widgets::Grid>("Grid");
        popup->m_gridCenteredChild = MakeWith<UI::GUICenterAfterMomentum>("Centring");
        auto* element = MakeWith<Social::GUIClanAgeElement>("Age");
        element->m_ageName = element->GameObject()->AddComponent<Engine::Widgets::Label>();
        popup->m_ageElement = element;
        int closes = 0;
        popup->SetServices({[&closes] { ++closes; }});
        std::vector<int32_t> chosen;
        auto context = std::make_shared<Social::GUIClanAgeSelectionPopup::InitContext>();
        context->SelectedAge = c.requested;
        context->OkButtonPressed = [&chosen](int32_t age) -> std::shared_ptr<UI::UIOperation> {
            chosen.push_back(age);
            return std::make_shared<UI::FinishedOperation>();
        };
        popup->Setup(context);
        loop.RunFrames(2, 0.1);
        Engine::Transform* grid = popup->m_grid->Transform();
        // Ages 1 to 60 give 60 children, so index 59 holds age 60, the one labelled "60+".
        ASSERT_EQ(grid->ChildCount(), 60);
        auto* first = grid->GetChild(0)->GameObject()->GetComponent<Social::GUIClanAgeElement>();
        auto* last = grid->GetChild(59)->GameObject()->GetComponent<Social::GUIClanAgeElement>();
        EXPECT_EQ(first->m_ageName->Text(), "1");
        EXPECT_EQ(last->m_ageName->Text(), "60+");
        if (c.centredAtStart) {
            ASSERT_NE(popup->SelectedElement(), nullptr);
            EXPECT_EQ(popup->SelectedElement()->m_age, *c.centredAtStart);
        } else {
            EXPECT_EQ(popup->SelectedElement(), nullptr) << "an age above 60 centres on nothing";
        }

        // The block is tested first, while no close has been counted. After it is lifted, the back
        // key closes the popup once without a choice.
        popup->SetBlockAndroidBackButton(true);
        popup->OnAndroidBackButtonPressed({});
        EXPECT_EQ(closes, 0) << "a blocked back key does nothing";
        popup->SetBlockAndroidBackButton(false);
        popup->OnAndroidBackButtonPressed({});
        EXPECT_TRUE(chosen.empty()) << "the back key makes no choice";
        // Switched off by hand, so the check shows that centring an entry is what makes OK
        // available again.
        popup->m_okButton->SetEnabled(false);
        popup->m_gridCenteredChild->OnCenter()(last->GameObject());
        EXPECT_TRUE(popup->m_okButton->IsEnabled());
        EXPECT_TRUE(popup->OnOkPressed()->HasFinished());
        // The callback gets the number 60, not the label "60+".
        EXPECT_EQ(chosen, std::vector<int32_t>{60});
        EXPECT_EQ(closes, 2);
        popup->GameObject()->SetActive(false);
        EXPECT_FALSE(popup->m_gridCenteredChild->OnCenter()) << "no listening while disabled";
    }
}

TEST_F(JoinAndCreateTest, ABadgeButtonChoosesItsBadgeAndOnlyTheChosenOneIsScaled) {
    // Both buttons listen on this one bus, so a choice made on either reaches both.
    auto bus = std::make_shared<GameStates::EventManager>();
    auto layer = std::make_shared<UI::UIInteractionLayer>("Badges");
    auto coordinator = std::make_shared<UI::UICoordinator>();
    ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    coordinator->PushLayer(layer);
    std::vector<Social::GUIClanBadgeButton*> buttons;
    for (const int32_t id : {1, 2}) {
        auto* button = MakeWith<Social::GUIClanBadgeButton>("Badge" + std::to_string(id));
        // A scale of its own, with z at 1, so that going back to it cannot be mistaken for a reset
        // to one or for the chosen scale of 1.25 on all axes.
        button->Transform()->SetLocalScale(Engine::Vector3{0.5F, 0.5F, 1});
        button->SetEvents(bus);
        auto* icon = MakeWith<UI::AnimatedButton>("Icon" + std::to_string(id));
        // The fourth argument locks badge 2, which disables its icon. The last one is the scale of
        // the chosen badge.
        button->InitButton(id, layer, icon, id == 2, 1.25F);
        EXPECT_EQ(icon->IsEnabled(), id != 2) << "a locked badge cannot be pressed";
        buttons.push_back(button);
    }
    std::vector<int32_t> chosen;
    // Packs both ids into one number: a change from 1 to 1 is 101.
    bus->RegisterHandler<Social::ClanBadgeChangedEventArgs>(
        std::function<void(const Social::ClanBadgeChangedEventArgs&)>(
            [&chosen](const Social::ClanBadgeChangedEventArgs& args) { chosen.push_back(args.From * 100 + args.To); }));
    // The click only has to send the event. The scale then follows from the event's To id, which
    // is why the event sent by hand below works just as well, even for the locked badge.
    EXPECT_TRUE(buttons[0]->OnClick()->HasFinished());
    EXPECT_EQ(chosen, std::vector<int32_t>{101});
    EXPECT_EQ(buttons[0]->Transform()->LocalScale(), (Engine::Vector3{1.25F, 1.25F, 1.25F}));
    EXPECT_EQ(buttons[1]->Transform()->LocalScale(), (Engine::Vector3{0.5F, 0.5F, 1}));
    bus->Send(Social::ClanBadgeChangedEventArgs{1, 2});
    EXPECT_EQ(buttons[0]->Transform()->LocalScale(), (Engine::Vector3{0.5F, 0.5F, 1})) << "back to its own scale";
    EXPECT_EQ(buttons[1]->Transform()->LocalScale(), (Engine::Vector3{1.25F, 1.25F, 1.25F}));
    // The button goes away while registered on the bus. The next event must reach only the one
    // that is left, so a button has to stop listening when it is destroyed.
    Engine::Object::DestroyImmediate(buttons[1]->GameObject());
    bus->Send(Social::ClanBadgeChangedEventArgs{1, 1});
    EXPECT_EQ(buttons[0]->Transform()->LocalScale(), (Engine::Vector3{1.25F, 1.25F, 1.25F}));
    ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
}

TEST_F(JoinAndCreateTest, TheBadgePopupConfirmsOnlyAChosenBadgeAndReportsItOnce) {
    auto bus = std::make_shared<GameStates::EventManager>();
    auto* popup = MakeWith<Social::GUIClanSelectBadgePopup>("Badges");
    popup->m_doneButton = MakeWith<UI::AnimatedButton>("Done");
    // The same 11 badges as in the rows test, so again three rows starting at 1, 5 and 9.
    popup->m_numBadges = 11;
    int closes = 0;
    popup->SetServices({bus, [&closes] { ++closes; }});
    std::vector<int32_t> reported;
    auto context = std::make_shared<Social::GUIClanSelectBadgePopup::InitContext>();
    context->DoneButtonPressed = [&reported](int32_t id) -> std::shared_ptr<UI::UIOperation> {
        reported.push_back(id);
        return std::make_shared<UI::FinishedOperation>();
    };
    popup->Setup(context);
    EXPECT_EQ(popup->Rows().size(), 3u);
    ASSERT_EQ(popup->RowData().size(), 3u);
    for (size_t row = 0; row < 3; ++row) {
        // The list holds its rows by a base type, so the cast also checks that they are badge
        // rows.
        auto data = std::dynamic_pointer_cast<Social::BadgeIconsRowElementData>(popup->RowData()[row]);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->DataListIndex, static_cast<int32_t>(row));
        EXPECT_EQ(data->IconStartIndex, static_cast<int32_t>(4 * row + 1));
        EXPECT_EQ(data->MaxNumberOfIcons, 12);
    }
    EXPECT_FALSE(popup->m_doneButton->GameObject()->ActiveSelf()) << "no badge chosen yet";
    // Stands in for a badge button: the popup learns of the choice through the bus and takes the
    // To id, 9.
    bus->Send(Social::ClanBadgeChangedEventArgs{1, 9});
    EXPECT_TRUE(popup->m_doneButton->GameObject()->ActiveSelf());
    popup->OnDonePressed();
    // The second press closes again but must not report again, hence one report and two closes.
    popup->OnDonePressed();
    EXPECT_EQ(reported, std::vector<int32_t>{9});
    EXPECT_EQ(closes, 2);
    // After the tear-down the popup no longer follows the bus, so the event for badge 4 leaves the
    // chosen 9 in place.
    popup->TearDown();
    bus->Send(Social::ClanBadgeChangedEventArgs{1, 4});
    EXPECT_EQ(popup->BadgeId(), 9) << "no listening after the tear-down";
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
