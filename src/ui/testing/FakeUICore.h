#pragma once
// The fake of IUICore for every module's tests: the getters answer the fields a test sets, and
// the loading screens and player-info bars asked for are recorded.
//
// ShowLoadingScreen keeps its callback for the test to run (or runs it at once with
// completesAnimationAtOnce); ShowLoadingScreenAsync ends with `loading` when the test has made
// one, at once otherwise. A loading screen shown turns loadingScreenShowing on.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::UI::Testing {

class FakeUICore : public IUICore {
public:
    // One request of either loading screen.
    struct LoadingScreen {
        std::shared_ptr<const Saga::ChapterDefinition> chapter;
        bool isArena = false;
        bool animateProgress = false;  // ShowLoadingScreen's; false for the async one
        bool async = false;            // asked through ShowLoadingScreenAsync
    };

    GUIAdvisorCharacter* Advisor() const override { return advisor.Get(); }
    Profile::IGUIPlayerInfo* PlayerInfo() const override { return playerInfo; }
    IFullScreenPopupStack* GetFullScreenPopupStack() const override { return popupStack; }
    const std::shared_ptr<UICoordinator>& Coordinator() const override { return coordinator; }
    Rewards::IGUIRewardVisualizationScreen* GetOrSpawnRewardVisualizationScreen() override {
        return rewardVisualizationScreen;
    }
    void CreatePlayerInfo(Profile::GUIPlayerInfoState state, std::shared_ptr<UIInteractionLayer> layer) override {
        createdPlayerInfos.emplace_back(state, std::move(layer));
    }
    void ShowLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition,
                           std::function<void()> animationCompleteCallback, bool isArena,
                           bool animateProgress) override {
        Record({std::move(chapterDefinition), isArena, animateProgress, false});
        if (completesAnimationAtOnce) {
            if (animationCompleteCallback) animationCompleteCallback();
        } else {
            animationCompletes.push_back(std::move(animationCompleteCallback));
        }
    }
    Runtime::Task<void> ShowLoadingScreenAsync(std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition,
                                               bool isArena) override {
        Record({std::move(chapterDefinition), isArena, false, true});
        return loading ? loading->Task() : Runtime::CompletedTask();
    }
    bool IsLoadingScreenShowing() const override { return loadingScreenShowing; }
    void DestroyPlayerInfo() override { ++destroyedPlayerInfos; }

    Engine::Ref<GUIAdvisorCharacter> advisor;  // null once destroyed
    Profile::IGUIPlayerInfo* playerInfo = nullptr;
    IFullScreenPopupStack* popupStack = nullptr;
    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    Rewards::IGUIRewardVisualizationScreen* rewardVisualizationScreen = nullptr;

    // Every loading screen asked for, in order.
    std::vector<LoadingScreen> loadingScreens;
    // Runs after each request is recorded.
    std::function<void(const LoadingScreen&)> onLoadingScreen;
    // ShowLoadingScreen's callbacks, in order, while completesAnimationAtOnce is off.
    std::vector<std::function<void()>> animationCompletes;
    bool completesAnimationAtOnce = false;
    // What ShowLoadingScreenAsync's task waits for, when made.
    std::optional<Runtime::TaskCompletionSource<void>> loading;
    bool loadingScreenShowing = false;

    std::vector<std::pair<Profile::GUIPlayerInfoState, std::shared_ptr<UIInteractionLayer>>> createdPlayerInfos;
    int destroyedPlayerInfos = 0;

private:
    void Record(LoadingScreen screen) {
        loadingScreens.push_back(std::move(screen));
        loadingScreenShowing = true;
        if (onLoadingScreen) onLoadingScreen(loadingScreens.back());
    }
};

}  // namespace Brask::Tezra::UI::Testing
