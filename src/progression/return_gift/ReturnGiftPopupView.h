#pragma once
// The returning-player gift popup: a dialog popup with a claim button and a set of layouts, each
// a row of reward slots; SetRewards shows the layout that fits the rewards and a medium reward
// container with its art and an "x" + amount label in each slot. The layout of exactly the
// reward count wins; failing that the first with at least that many slots, else the one with the
// most slots (rewards beyond its slots are granted but not shown, logged).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::Rewards::UI {
class IRewardContainer;
class IRewardContainerFactory;
}  // namespace Brask::Tezra::Rewards::UI

namespace Brask::Tezra::Progression::ReturnGift {

class IReturnGiftPopupView {
public:
    virtual ~IReturnGiftPopupView() = default;
    virtual void SetRewards(const Rewards::RewardList& rewards) = 0;
    virtual void SetButtonClaimListener(std::function<Runtime::Task<void>()> onClick) = 0;
    // True once open; false when the popup was hidden first.
    virtual Runtime::Task<bool> ShowAsync() = 0;
    // The close tween, then the popup is torn down and destroyed.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    // Closes and destroys the popup at once (a failed showing or claim).
    virtual void Close() = 0;
    // Called once when the view is destroyed, however that happens.
    virtual void SetDestroyedListener(std::function<void()> onDestroyed) = 0;
};

// One arrangement of reward slots.
class ReturnGiftPopupViewLayout : public KXBehaviour {
public:
    int32_t ItemsCount() const { return static_cast<int32_t>(items.size()); }
    // Parents the container under slot `index` with an identity local pose; an index without a
    // slot places nothing.
    void SetItem(int32_t index, Rewards::UI::IRewardContainer& rewardContainer);
    void SetActive(bool isActive);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("items", s.items);
    }

    std::vector<Engine::Ref<Engine::Transform>> items;
};

class ReturnGiftPopupView : public UI::GUIPopup, public IReturnGiftPopupView {
public:
    // The layout to show for `rewardCount` rewards among layouts of these slot counts, or -1 when
    // there is none.
    static int32_t ChooseLayout(const std::vector<int32_t>& slotCounts, int32_t rewardCount);

    // Where the reward containers come from; by default the reward art of the service locator's
    // locale.
    struct Services {
        std::shared_ptr<Rewards::UI::IRewardContainerFactory> Containers;
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void SetRewards(const Rewards::RewardList& rewards) override;
    void SetButtonClaimListener(std::function<Runtime::Task<void>()> onClick) override;
    Runtime::Task<bool> ShowAsync() override { return UI::GUIPopup::ShowAsync(); }
    Runtime::Task<void> BackAfterTweenAsync() override { return UI::GUIPopup::BackAfterTweenAsync(); }
    void Close() override { Back(); }
    void SetDestroyedListener(std::function<void()> onDestroyed) override { m_onDestroyed = std::move(onDestroyed); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("buttonClaim", s.buttonClaim);
        v("layouts", s.layouts);
    }

    Engine::Ref<UI::GUI::Button> buttonClaim;
    std::vector<Engine::Ref<ReturnGiftPopupViewLayout>> layouts;

protected:
    void OnDestroy() override;

private:
    Services ResolvedServices() const;

    Services m_services;
    std::function<void()> m_onDestroyed;
};

// Registers the popup and its layout by name for their template.
void RegisterReturnGiftComponents();

}  // namespace Brask::Tezra::Progression::ReturnGift
