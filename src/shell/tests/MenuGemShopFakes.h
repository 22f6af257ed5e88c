#pragma once
// A gem shop that records where it was opened from and stays open until the test closes it, and a
// player info panel whose gems bar has a get-more button, for the screens that bind that button.

#include <memory>
#include <optional>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "engine/scene/GameObject.h"
#include "profile/info_bars/GUIGemsBar.h"
#include "profile_screens/info_bars/PlayerInfoPanel.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::ShellTesting {

class RecordingGemShop final : public Shop::IGemShopFactory {
public:
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        openedFrom.push_back(entryPoint);
        open.emplace();
        co_await open->Task();
    }
    void Close() {
        if (open) open->TrySetResult();
    }

    std::vector<Shop::IAPScreenEntryPointType> openedFrom;
    std::optional<Runtime::TaskCompletionSource<void>> open;
};

// Makes the panel below `parent`; `getMore` is set to the gems bar's button of the last one made.
inline Profile::PlayerInfoFactory PanelWithGemsButton(UI::GUI::Button*& getMore) {
    return [&getMore](Engine::Transform*) -> Profile::IGUIPlayerInfo* {
        auto* panel = Engine::GameObject::Create("panel")->AddComponent<ProfileScreens::InfoBars::PlayerInfoPanel>();
        auto* gems = Engine::GameObject::Create("gems")->AddComponent<Profile::InfoBars::GUIGemsBar>();
        getMore = Engine::GameObject::Create("get more")->AddComponent<UI::GUI::Button>();
        gems->Configure({.getMoreButton = getMore});
        ProfileScreens::InfoBars::PlayerInfoPanel::Bars bars;
        bars.gems = gems;
        panel->Configure(std::move(bars), {});
        return panel;
    };
}

}  // namespace Brask::Tezra::ShellTesting
