#include "shell/StartScreenLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::StartScreen {
namespace {

// Keeps the loading screen's completion so a test decides when the screen is shown.
class LoadingScreenCore final : public UI::IUICore {
public:
    UI::GUIAdvisorCharacter* Advisor() const override { return nullptr; }
    Profile::IGUIPlayerInfo* PlayerInfo() const override { return nullptr; }
    UI::IFullScreenPopupStack* GetFullScreenPopupStack() const override { return nullptr; }
    const std::shared_ptr<UI::UICoordinator>& Coordinator() const override { return m_coordinator; }
    Rewards::IGUIRewardVisualizationScreen* GetOrSpawnRewardVisualizationScreen() override { return nullptr; }
    void CreatePlayerInfo(Profile::GUIPlayerInfoState, std::shared_ptr<UI::UIInteractionLayer>) override {}
    void ShowLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition> chapter, std::function<void()> shown,
                           bool isArena, bool animateProgress) override {
        requests.push_back({chapter == nullptr, isArena, animateProgress});
        this->shown.push_back(std::move(shown));
    }
    Runtime::Task<void> ShowLoadingScreenAsync(std::shared_ptr<const Saga::ChapterDefinition>, bool) override {
        throw Runtime::NotSupportedException("not used by the loader");
    }
    bool IsLoadingScreenShowing() const override { return false; }
    void DestroyPlayerInfo() override {}

    struct Request {
        bool noChapter;
        bool isArena;
        bool animateProgress;
    };
    std::vector<Request> requests;
    std::vector<std::function<void()>> shown;

private:
    std::shared_ptr<UI::UICoordinator> m_coordinator;
};

TEST(StartScreenLoaderTests, TheStartScreenIsRequestedWithAPlainEntryOnceTheLoadingScreenIsShown) {
    auto core = std::make_shared<LoadingScreenCore>();
    auto events = std::make_shared<GameStates::EventManager>();
    std::vector<GameStateChangeEventArgs> requests;
    events->RegisterHandler<GameStateChangeEventArgs>(std::function<void(const GameStateChangeEventArgs&)>(
        [&](const GameStateChangeEventArgs& e) { requests.push_back(e); }));
    StartScreenLoader loader(core, events);

    loader.Load();
    ASSERT_EQ(core->requests.size(), 1u);
    EXPECT_TRUE(core->requests[0].noChapter);
    EXPECT_FALSE(core->requests[0].isArena);
    EXPECT_FALSE(core->requests[0].animateProgress);
    EXPECT_TRUE(requests.empty()) << "nothing is requested before the loading screen is shown";

    core->shown[0]();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestedState(), Code::System::GameState::StartScreen);
    auto info = std::dynamic_pointer_cast<const StartScreenStateInfo>(requests[0].StateInfo());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->EntryAction, StartScreenEntryAction::None);
    EXPECT_FALSE(info->CompletedLevel);
    EXPECT_EQ(info->LevelNumber, 0);
    EXPECT_FALSE(info->SkipCloudSync);
    EXPECT_EQ(info->EventId, Runtime::Guid());
    EXPECT_FALSE(info->SkipSessionRefresh);

    // A second load asks again and its completion requests again.
    loader.Load();
    ASSERT_EQ(core->shown.size(), 2u);
    core->shown[1]();
    EXPECT_EQ(requests.size(), 2u);
}

TEST(StartScreenLoaderTests, ALoaderNeedsItsUICoreAndEventManager) {
    EXPECT_THROW(StartScreenLoader(nullptr, std::make_shared<GameStates::EventManager>()),
                 Runtime::ArgumentNullException);
    EXPECT_THROW(StartScreenLoader(std::make_shared<LoadingScreenCore>(), nullptr), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
