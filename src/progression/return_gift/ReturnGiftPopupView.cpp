/*
 * Lays the gift's rewards out in one of several prepared layouts and passes clicks and destruction
 * on to the presenter. SetRewards collects the slot counts, lets ChooseLayout pick, switches the
 * other layouts off and puts one reward container in each slot through SetItem. A problem on this
 * path is logged and costs only the display, because the presenter grants from its own list. The
 * listeners are set from outside, and OnDestroy fires the destroyed one.
 */
#include "progression/return_gift/ReturnGiftPopupView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/screens/RewardArt.h"
#include "rewards/ui/RewardArtFactories.h"
#include "rewards/ui/RewardGrid.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Progression::ReturnGift {

namespace {

constexpr const char* kLogTag = "[ReturnGiftPopupView] ";

}  // namespace

void ReturnGiftPopupViewLayout::SetItem(int32_t index, Rewards::UI::IRewardContainer& rewardContainer) {
    if (index < 0 || index >= ItemsCount()) return;
    Engine::Transform* slot = items[static_cast<size_t>(index)].Get();
    Engine::Transform* item = rewardContainer.Transform();
    if (slot == nullptr || item == nullptr) return;
    // Parenting comes first: the local position, scale and rotation set below are relative to the
    // parent, so they line the item up with its slot only once it hangs there.
    item->SetParent(slot, false);
    item->SetLocalPosition(Engine::Vector3::Zero());
    item->SetLocalScale(Engine::Vector3::One());
    item->SetLocalRotation(Engine::Quaternion::Identity());
}

void ReturnGiftPopupViewLayout::SetActive(bool isActive) { GameObject()->SetActive(isActive); }

// Tries an exact fit, then the first layout with room, then the largest. Slot counts {1, 3, 5}
// give index 1 for 3 rewards, index 1 for 2, and index 2 for 8. The second pass goes by list
// order, not by size: {5, 3} with 2 rewards gives index 0. An empty list gives -1.
int32_t ReturnGiftPopupView::ChooseLayout(const std::vector<int32_t>& slotCounts, int32_t rewardCount) {
    const int32_t count = static_cast<int32_t>(slotCounts.size());
    for (int32_t i = 0; i < count; ++i)
        if (slotCounts[static_cast<size_t>(i)] == rewardCount) return i;
    for (int32_t i = 0; i < count; ++i)
        if (slotCounts[static_cast<size_t>(i)] >= rewardCount) return i;
    int32_t most = -1;
    for (int32_t i = 0; i < count; ++i)
        if (most < 0 || slotCounts[static_cast<size_t>(i)] > slotCounts[static_cast<size_t>(most)]) most = i;
    return most;
}

// Fills the gaps in a copy and leaves m_services as it was, so an unset locale is looked up again
// at each call. Containers is always set in the result; Locale can still be null, which the caller
// tests.
ReturnGiftPopupView::Services ReturnGiftPopupView::ResolvedServices() const {
    Services services = m_services;
    if (!services.Containers) services.Containers = std::make_shared<Rewards::UI::RewardContainerFactory>();
    if (!services.Locale) services.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    return services;
}

void ReturnGiftPopupView::SetRewards(const Rewards::RewardList& rewards) {
    std::vector<int32_t> slotCounts;
    // An empty layout reference counts as -1 to keep the indexes aligned with layouts. It can
    // never fit, since a reward count is at least 0, and is chosen only when every reference is
    // empty; the null test further down catches that.
    for (const auto& layout : layouts) slotCounts.push_back(layout ? layout->ItemsCount() : -1);
    const int32_t rewardCount = static_cast<int32_t>(rewards.size());
    const int32_t chosen = ChooseLayout(slotCounts, rewardCount);
    // Runs over all layouts, so one left on by an earlier call goes off. With chosen at -1 every
    // layout is switched off.
    for (size_t i = 0; i < layouts.size(); ++i)
        if (ReturnGiftPopupViewLayout* layout = layouts[i].Get()) layout->SetActive(static_cast<int32_t>(i) == chosen);
    ReturnGiftPopupViewLayout* layout = chosen >= 0 ? layouts[static_cast<size_t>(chosen)].Get() : nullptr;
    if (layout == nullptr) {
        Engine::Debug::LogError(std::string(kLogTag) + "No layout to show " + std::to_string(rewardCount) +
                                " rewards in; they are granted unseen.");
        return;
    }
    if (layout->ItemsCount() < rewardCount) {
        Engine::Debug::LogWarning(std::string(kLogTag) + "The largest layout holds " +
                                  std::to_string(layout->ItemsCount()) + " of " + std::to_string(rewardCount) +
                                  " rewards; the rest are granted unseen.");
    }
    const Services services = ResolvedServices();
    if (!services.Locale) {
        Engine::Debug::LogError(std::string(kLogTag) + "No locale: the rewards are granted unseen.");
        return;
    }
    // Limits the loop to the slots there are: 8 rewards in a layout of 5 show the first 5.
    const int32_t shown = std::min(rewardCount, layout->ItemsCount());
    for (int32_t i = 0; i < shown; ++i) {
        const Rewards::RewardPtr& reward = rewards[static_cast<size_t>(i)];
        // Reward and slot share the index, so a null reward leaves its slot empty and the later
        // ones do not move up.
        if (!reward) continue;
        // The last argument is the side label: an amount of 25 reads "x25".
        std::shared_ptr<Rewards::UI::IRewardContainer> container = services.Containers->Create(
            reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndSideNumber, false, GetRenderQueue(),
            *services.Locale, Rewards::Screens::RewardArt::DefaultDisplayContext(),
            "x" + std::to_string(reward->Amount()));
        if (!container) {
            Engine::Debug::LogError(std::string(kLogTag) + "No container was made for reward " + std::to_string(i) +
                                    "; it is granted unseen.");
            continue;
        }
        layout->SetItem(i, *container);
    }
}

void ReturnGiftPopupView::SetButtonClaimListener(std::function<Runtime::Task<void>()> onClick) {
    // Without a claim button the listener is dropped and nothing is bound.
    if (UI::GUI::Button* button = buttonClaim.Get())
        button->SetClickAsyncDelegate(GetInteractionLayer(), std::move(onClick), GetUICoordinator());
}

void ReturnGiftPopupView::OnDestroy() {
    // Emptying the member first makes the callback run at most once. It runs before the base class
    // cleans up, so the presenter lets go of the view while the popup part still exists.
    if (std::function<void()> onDestroyed = std::exchange(m_onDestroyed, nullptr)) onDestroyed();
    UI::GUIPopup::OnDestroy();
}

void RegisterReturnGiftComponents() {
    // The registered names are literals of their own, so renaming a class in C++ does not change
    // them.
    Engine::ComponentRegistry::Register<ReturnGiftPopupView>("ReturnGift.ReturnGiftPopupView");
    Engine::ComponentRegistry::Register<ReturnGiftPopupViewLayout>("ReturnGift.ReturnGiftPopupViewLayout");
    (void)UI::TypeRef::Of<ReturnGiftPopupView>();
}

}  // namespace Brask::Tezra::Progression::ReturnGift
