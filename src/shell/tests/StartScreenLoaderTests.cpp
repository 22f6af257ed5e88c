/*
 * Runs a StartScreenLoader against a fake UI core and an event manager. Load shows a loading
 * screen and passes the core a callback, which the fake keeps in animationCompletes until the test
 * calls it. Only that call makes the loader raise the state change event, which the handler
 * registered here collects in requests. The last test covers the constructor's null checks.
 */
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
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::StartScreen {
namespace {

TEST(StartScreenLoaderTests, TheStartScreenIsRequestedWithAPlainEntryOnceTheLoadingScreenIsShown) {
    auto core = std::make_shared<UI::Testing::FakeUICore>();
    auto events = std::make_shared<GameStates::EventManager>();
    std::vector<GameStateChangeEventArgs> requests;
    events->RegisterHandler<GameStateChangeEventArgs>(std::function<void(const GameStateChangeEventArgs&)>(
        [&](const GameStateChangeEventArgs& e) { requests.push_back(e); }));
    StartScreenLoader loader(core, events);

    loader.Load();
    ASSERT_EQ(core->loadingScreens.size(), 1u);
    EXPECT_FALSE(core->loadingScreens[0].async) << "the loader shows the loading screen with a callback";
    EXPECT_EQ(core->loadingScreens[0].chapter, nullptr);
    EXPECT_FALSE(core->loadingScreens[0].isArena);
    EXPECT_FALSE(core->loadingScreens[0].animateProgress);
    EXPECT_TRUE(requests.empty()) << "nothing is requested before the loading screen is shown";

    // Calling the kept callback plays the part of the screen having appeared. The request is there
    // as soon as the call returns, so no frame has to be run.
    core->animationCompletes[0]();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestedState(), Code::System::GameState::StartScreen);
    // The cast gives null for state info of another type, and the assert then stops the test
    // before info is dereferenced.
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
    ASSERT_EQ(core->loadingScreens.size(), 2u);
    EXPECT_FALSE(core->loadingScreens[1].async) << "the second load shows the loading screen with a callback too";
    ASSERT_EQ(core->animationCompletes.size(), 2u);
    // Only the second callback is called here, so the count going from 1 to 2 belongs to the
    // second load alone.
    core->animationCompletes[1]();
    EXPECT_EQ(requests.size(), 2u);
}

TEST(StartScreenLoaderTests, ALoaderNeedsItsUICoreAndEventManager) {
    // Each construction passes one valid argument, so the exception can be put down to the other,
    // null one.
    EXPECT_THROW(StartScreenLoader(nullptr, std::make_shared<GameStates::EventManager>()),
                 Runtime::ArgumentNullException);
    EXPECT_THROW(StartScreenLoader(std::make_shared<UI::Testing::FakeUICore>(), nullptr),
                 Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
