// The bootcamp's frame-convert popup from its shipped template on a real UI core, opened by the
// reward overlay's season presentation through its default opener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeRewardOverlay.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeFrameConvertPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/orchestration/events/EventManager.h"
#include "player/controller/InventoryChange.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using ScoreTournament::GUIDailyScoreChallengeFrameConvertPopup;
using ScoreTournament::GUIDailyScoreChallengeRewardOverlay;

// Registers the core under its IUICore interface once it is initialized, and empties both locator
// slots on destruction so that no later test picks up this core or its coordinator.
class DailyScoreChallengeFrameConvertTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    DailyScoreChallengeFrameConvertTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    ~DailyScoreChallengeFrameConvertTemplateTest() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }
    // Searches the stack on each call and gives null when the popup is not there, so it can still
    // be asked after the popup has closed, when a pointer kept from earlier may dangle.
    GUIDailyScoreChallengeFrameConvertPopup* Shown() {
        return core->GetFullScreenPopupStack()->Find<GUIDailyScoreChallengeFrameConvertPopup>();
    }
    // Makes the end of a routine visible from outside. The yield hands over the inner routine, and
    // the flag is set only when this wrapper is resumed after it. The flag is written through a
    // pointer, so it must outlive the coroutine.
    static Engine::Routine Watch(Engine::Routine routine, bool* ended) {
        co_yield std::move(routine);
        *ended = true;
    }

    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(DailyScoreChallengeFrameConvertTemplateTest, TheSeasonRewardShowsThePopupFromItsTemplateUntilItsOkButton) {
    Engine::GameObject* object = Engine::GameObject::Create("RewardOverlay");
    auto* overlay = object->AddComponent<GUIDailyScoreChallengeRewardOverlay>();
    GUIDailyScoreChallengeRewardOverlay::Services services;
    services.LocalPlayerId = [] { return std::string("me"); };
    services.LastSeason = [] { return 11; };
    auto bus = std::make_shared<GameStates::EventManager>();
    // Gets one entry per inventory event, telling whether the popup was up at that moment.
    // Comparing it with {true} checks count and order at once: a second event would add an entry,
    // and one raised before the popup opened would record false.
    std::vector<bool> shownWhenReported;
    bus->RegisterHandler<Player::InventoryChangeEventArgs>(
        [&](const Player::InventoryChangeEventArgs&) { shownWhenReported.push_back(Shown() != nullptr); });
    services.Events = bus;
    overlay->SetServices(services);
    GUIDailyScoreChallengeRewardOverlay::SeasonReward reward;
    // The two amounts differ so that the label check below, which expects 250, would notice the
    // experience being shown in place of the coins.
    reward.TotalXp = 4000;
    reward.EagleCoins = 250;
    bool ended = false;
    overlay->StartCoroutine(Watch(overlay->ClaimSeasonRewards(reward), &ended));
    Frames(5);

    GUIDailyScoreChallengeFrameConvertPopup* popup = Shown();
    ASSERT_NE(popup, nullptr) << "the default opener shows the shipped template";
    ASSERT_NE(popup->m_amountLabel.Get(), nullptr);
    EXPECT_EQ(popup->m_amountLabel->Text(), "250");
    ASSERT_NE(popup->m_photoOrAvatar.Get(), nullptr);
    EXPECT_NE(popup->m_photoOrAvatar->GetComponent<Profile::GUIPhotoOrAvatarWidget>(), nullptr);
    // The log is inherited from the test base and collects messages from the whole test, not just
    // from the popup.
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "No photo-or-avatar widget"));
    EXPECT_FALSE(ended) << "the season presentation waits for the popup";
    EXPECT_EQ(shownWhenReported, std::vector<bool>{true}) << "the coins are reported while the popup shows";

    ASSERT_NE(popup->m_okButton.Get(), nullptr);
    // Up to here ended has stayed false. The click has to both take the popup off the stack and
    // let the waiting presentation run to its end within five frames.
    popup->m_okButton->PerformClick();
    Frames(5);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(ended);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << "the template and its references load";
    // The overlay was handed a bus whose handler refers to locals of this test, so it is destroyed
    // before they go out of scope.
    Engine::Object::Destroy(object);
    Frame();
}

}  // namespace
}  // namespace Brask::Tezra
