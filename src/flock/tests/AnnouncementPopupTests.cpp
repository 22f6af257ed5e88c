/*
 * Exercises the transmog and hat evolution announcements without a running game. The fixture
 * registers a UI coordinator for the life of each test, and popups are put together by hand from
 * freshly made buttons and labels. A test asks an action or a presenter to announce something,
 * clicks the OK button where confirming matters, then reads the flag map and the popup's state.
 * The flags are the shared state: confirming writes them, and the transmog condition reads them
 * back.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "flock/costumes/AnnouncementPopups.h"
#include "player/config/TweakDataConfiguration.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Flock {
namespace {

using GameServer::Common::Models::Costumes::CostumeTierId;

// Flags held in memory, where a key that was never set reads as false. GetValue uses find and not
// operator[], because operator[] would add the missing key, and the test that compares the whole
// map would then see flags nobody set.
class RecordingFlags final : public DirectorFlags {
public:
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    bool GetValue(const std::string& key) override {
        auto found = values.find(key);
        return found != values.end() && found->second;
    }
    std::map<std::string, bool> values;
};

class AnnouncementPopupTest : public EngineTests::EngineTest {
protected:
    // Member initializers run before this body, so the coordinator already exists when it is
    // registered. The destructor body runs before members are destroyed, so the locator is cleared
    // while the coordinator is still alive.
    AnnouncementPopupTest() { ::ServiceLocator<UI::UICoordinator>::SetService(coordinator); }
    ~AnnouncementPopupTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // Builds a popup with its widgets, localization and coordinator in place before Init runs, and
    // leaves it closed. It reads the fixture's stack and coordinator, so the popup must not be
    // used after the test ends.
    GUIHatEvolutionAnnouncementPopup* MakeHatPopup() {
        auto* popup = MakeWith<GUIHatEvolutionAnnouncementPopup>("GUIHatEvolutionAnnouncementPopup");
        popup->m_okButton = Make("OK")->AddComponent<UI::GUI::Button>();
        popup->m_header = Make("Header")->AddComponent<Engine::Widgets::Label>();
        popup->m_topMessage = Make("Top")->AddComponent<Engine::Widgets::Label>();
        popup->m_bottomMessage = Make("Bottom")->AddComponent<Engine::Widgets::Label>();
        popup->m_mannequins.push_back({Engine::Ref<Engine::GameObject>(Make("Mannequin")), {}});
        popup->SetLocalization(localization);
        popup->SetUICoordinator(coordinator);
        popup->Init(std::make_shared<UI::GUIPopup::InitContextBase>(), *stack, coordinator);
        return popup;
    }

    // The tier is captured by value because the lambdas outlive this call. The set name is built
    // from the id, so "Crowns" becomes "Name of Crowns", and a text showing it proves that the
    // name was looked up.
    HatEvolutionCostumes Costumes(CostumeTierId tier) {
        HatEvolutionCostumes costumes;
        costumes.TierOf = [tier](const std::string&) { return tier; };
        costumes.SetName = [](const std::string& setId) { return "Name of " + setId; };
        costumes.MannequinBird = [](const std::string&) { return std::string("DazizOvev"); };
        return costumes;
    }

    // Must stay above the stack, whose initializer takes it: members are initialized in the order
    // of their declaration.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<RecordingFlags> flags = std::make_shared<RecordingFlags>();
};

TEST_F(AnnouncementPopupTest, TheTransmogAnnouncementShowsOnlyBeforeItsEndDateAndUntilConfirmed) {
    // The untouched configuration gives no announcement on 2026-12-30, while the next test expects
    // one from it on 2019-01-01. Its default end date must therefore lie between the two.
    auto defaults = std::make_shared<Configuration::TweakDataConfiguration>();
    auto later = std::make_shared<Configuration::TweakDataConfiguration>();
    later->TransmogAnnouncementEndDate = Runtime::DateTime(2030, 1, 1);
    const Runtime::DateTime now(2026, 12, 30);
    struct Case {
        std::shared_ptr<Configuration::TweakDataConfiguration> tweaks;
        bool seen;
        bool shows;
    };
    for (const Case& c : {Case{defaults, false, false}, Case{later, false, true}, Case{later, true, false}}) {
        // The flag map is shared by the three rounds, so each round writes its own value instead
        // of keeping the one before.
        flags->values[kHasSeenTransmogAnnouncement] = c.seen;
        // Only CheckCondition is called here, so no function for making the popup is passed.
        ActionTransmogAnnouncement action(
            flags, c.tweaks, [now] { return now; }, nullptr);
        EXPECT_EQ(action.CheckCondition(), c.shows) << "seen " << c.seen;
    }
}

TEST_F(AnnouncementPopupTest, ConfirmingTheTransmogAnnouncementRemembersItAndClosesThePopup) {
    GUITransmogAnnouncementPopup* shown = nullptr;
    // The lambda stores the popup it makes in `shown`, captured by reference, so that the test can
    // click its button while the action is still waiting.
    ActionTransmogAnnouncement action(
        flags, std::make_shared<Configuration::TweakDataConfiguration>(), [] { return Runtime::DateTime(2019, 1, 1); },
        [this, &shown](std::shared_ptr<GUITransmogAnnouncementPopup::InitContext> context) {
            shown = MakeWith<GUITransmogAnnouncementPopup>("GUITransmogAnnouncementPopup");
            shown->m_okButton = Make("OK")->AddComponent<UI::GUI::Button>();
            shown->SetDirector(flags);
            shown->SetUICoordinator(coordinator);
            shown->Init(context, *stack, coordinator);
            shown->Show();
            return shown;
        });
    ASSERT_TRUE(action.CheckCondition());
    // Runs up to the wait for the player before it returns, so `shown` is already set on the next
    // line while the task stays open.
    Runtime::Task<void> run = action.Execute();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(run.IsCompleted());
    shown->m_okButton->PerformClick();
    // The click alone is not taken as the end: two frames run before the task and the flag are
    // checked.
    loop.RunFrames(2, kFrame);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_TRUE(flags->GetValue(kHasSeenTransmogAnnouncement));
    // The date is the same as when the condition held above, so only the stored flag can have
    // changed the answer.
    EXPECT_FALSE(action.CheckCondition());
}

TEST_F(AnnouncementPopupTest, TheHatEvolutionTextsFollowTheSetsTier) {
    // The only text in the table; the other keys are expected back unchanged. For the Vaunty tier
    // the placeholder takes the set's name, which gives "Upgrade your Name of Crowns!" as the top
    // message.
    localization->texts["VauntyHats-Upgrades-Announcement-Header"] = "Upgrade your {0}!";
    struct Case {
        CostumeTierId tier;
        std::string header, top, bottom;
    };
    for (const Case& c : {Case{CostumeTierId::Vaunty, "VauntyHats-Upgradeable-text", "Upgrade your Name of Crowns!",
                               "VauntyHats-Upgrades-Announcement-SubHeader"},
                          Case{CostumeTierId::Legendary, "Hat-Upgrade-Announcement-Title",
                               "Hat-Upgrade-Announcement-Subtitle", "Hat-Upgrade-Announcement-BottomText"}}) {
        GUIHatEvolutionAnnouncementPopup* popup = MakeHatPopup();
        HatEvolutionAnnouncementPresenter presenter(popup, flags, Costumes(c.tier));
        presenter.Show("Crowns");
        EXPECT_EQ(popup->m_header->Text(), c.header);
        EXPECT_EQ(popup->m_topMessage->Text(), c.top);
        EXPECT_EQ(popup->m_bottomMessage->Text(), c.bottom);
        EXPECT_FALSE(popup->m_mannequins[0].staticMannequin->ActiveSelf()) << "every mannequin is hidden";
        EXPECT_TRUE(popup->IsOpen());
    }
}

TEST_F(AnnouncementPopupTest, ConfirmingTheHatEvolutionSetsOnlyTheFlagOfThatSet) {
    GUIHatEvolutionAnnouncementPopup* popup = MakeHatPopup();
    HatEvolutionAnnouncementPresenter presenter(popup, flags, Costumes(CostumeTierId::Rare));
    presenter.Show("Crowns");
    popup->m_okButton->PerformClick();
    // Comparing the whole map also catches a flag written for another set, even one written as
    // false. The key ends with the set id, here "Crowns".
    EXPECT_EQ(flags->values, (std::map<std::string, bool>{{"hasSeenHatEvolutionAnnouncement_Crowns", true}}));
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(AnnouncementPopupTest, TheHatEvolutionActionNeverHoldsAndMakesItsPopupWithoutShowingIt) {
    GUIHatEvolutionAnnouncementPopup* made = nullptr;
    ActionHatEvolutionAnnouncement action(flags, Costumes(CostumeTierId::Vaunty), [this, &made] {
        made = MakeHatPopup();
        return made;
    });
    // No flag is set at this point, so the false answer does not come from the announcement having
    // been seen.
    EXPECT_FALSE(action.CheckCondition());
    // Unlike the transmog action, this one has no player to wait for: its task is done on return,
    // with a presenter made and the popup still closed.
    Runtime::Task<void> run = action.Execute();
    EXPECT_TRUE(run.IsCompleted());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(action.Presenter(), nullptr);
    EXPECT_FALSE(made->IsOpen());
}

}  // namespace
}  // namespace Brask::Tezra::Flock
