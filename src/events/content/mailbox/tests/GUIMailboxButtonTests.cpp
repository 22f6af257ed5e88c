// The start screen's mailbox button keeps its badge in step with the start screen's bird-card badge
// while it lives, and stops following it once destroyed.
#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/content/mailbox/GUIMailboxButton.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "ui/core/NotificationBadges.h"
#include "ui/tests/NotificationBadgeFakes.h"

namespace Brask::Tezra::Mailbox {
namespace {

using GUIMailboxButtonTestsPresenter = UI::Testing::CountingBadgePresenter;

// Hands out one shared counting presenter, so the test can read how often the button's badge was
// updated.
class GUIMailboxButtonTestsBadges final : public StartScreen::INotificationBadgePresenterFactory {
public:
    std::shared_ptr<UI::INotificationBadgePresenter> CreatePresenter(UI::NotificationBadgeType type,
                                                                     UI::INotificationBadgeView*, std::any) override {
        // Checks the requested badge type at the moment of creation; a mismatch fails the test but
        // still returns the presenter, so the run goes on.
        EXPECT_EQ(type, UI::NotificationBadgeType::PiggyMail);
        return presenter;
    }
    std::shared_ptr<GUIMailboxButtonTestsPresenter> presenter = std::make_shared<GUIMailboxButtonTestsPresenter>();
};

class GUIMailboxButtonTest : public EngineTests::EngineTest {
protected:
    // Registers both fakes before the test body runs, so they are in place when the button is set
    // up.
    GUIMailboxButtonTest() {
        ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::SetService(badges);
        ::ServiceLocator<UI::INotificationBadgeVisibilityTracker>::SetService(visibility);
    }
    // The locator's entries outlive the fixture, so they are emptied here to keep these fakes out
    // of later tests.
    ~GUIMailboxButtonTest() override {
        ::ServiceLocator<UI::INotificationBadgeVisibilityTracker>::SetService(nullptr);
        ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::SetService(nullptr);
    }

    std::shared_ptr<GUIMailboxButtonTestsBadges> badges = std::make_shared<GUIMailboxButtonTestsBadges>();
    std::shared_ptr<UI::NotificationBadgeVisibilityTracker> visibility =
        std::make_shared<UI::NotificationBadgeVisibilityTracker>();
};

TEST_F(GUIMailboxButtonTest, TheBadgeFollowsTheBirdCardBadgeUntilTheButtonIsDestroyed) {
    Engine::GameObject* object = Make("MailboxButton");
    auto* button = object->AddComponent<GUIMailboxButton>();
    button->m_badgeView = object->AddComponent<UI::NotificationBadgeView>();
    button->SetServices(MailboxButtonServices{});
    button->Init(nullptr, nullptr);
    // Serves as the baseline: the checks below compare against it, so they count only the updates
    // caused by their own visibility change.
    const int afterInit = badges->presenter->updates;
    EXPECT_EQ(afterInit, 1) << "refreshed once when set up";

    visibility->SetVisibility(UI::NotificationBadgeType::StartScreenBirdCard, 1, true);
    EXPECT_EQ(badges->presenter->updates, afterInit + 1);
    // A different badge type is switched on to show that the button filters by type instead of
    // updating on any change.
    visibility->SetVisibility(UI::NotificationBadgeType::HatShop, 2, true);
    EXPECT_EQ(badges->presenter->updates, afterInit + 1) << "other badges are not followed";

    Engine::Object::DestroyImmediate(object);
    // The badge was switched on above, so switching it off is a real change that a remaining
    // subscription would react to. The presenter is still held by the fixture, so its count can be
    // read after the button has gone.
    visibility->SetVisibility(UI::NotificationBadgeType::StartScreenBirdCard, 1, false);
    EXPECT_EQ(badges->presenter->updates, afterInit + 1) << "a destroyed button follows nothing";
}

}  // namespace
}  // namespace Brask::Tezra::Mailbox
