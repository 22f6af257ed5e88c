#pragma once
// The UI core the costume screens' tests hand their presenters: it answers with what the test put in
// its fields (an advisor, a player info bar, a popup stack, a coordinator) and does nothing else.

#include <functional>
#include <memory>

#include "runtime/tasks/Task.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Costumes::Testing {

struct CostumesTestUICore : UI::IUICore {
    UI::GUIAdvisorCharacter* Advisor() const override { return advisor; }
    Profile::IGUIPlayerInfo* PlayerInfo() const override { return playerInfo; }
    UI::IFullScreenPopupStack* GetFullScreenPopupStack() const override { return stack.get(); }
    const std::shared_ptr<UI::UICoordinator>& Coordinator() const override { return coordinator; }
    Rewards::IGUIRewardVisualizationScreen* GetOrSpawnRewardVisualizationScreen() override { return nullptr; }
    void CreatePlayerInfo(Profile::GUIPlayerInfoState, std::shared_ptr<UI::UIInteractionLayer>) override {}
    void ShowLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition>, std::function<void()>, bool, bool) override {
    }
    Runtime::Task<void> ShowLoadingScreenAsync(std::shared_ptr<const Saga::ChapterDefinition>, bool) override {
        return Runtime::CompletedTask();
    }
    bool IsLoadingScreenShowing() const override { return false; }
    void DestroyPlayerInfo() override {}

    UI::GUIAdvisorCharacter* advisor = nullptr;
    Profile::IGUIPlayerInfo* playerInfo = nullptr;
    std::shared_ptr<UI::FullScreenPopupStack> stack;
    std::shared_ptr<UI::UICoordinator> coordinator;
};

}  // namespace Brask::Tezra::Costumes::Testing
