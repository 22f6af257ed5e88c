#pragma once
// A scrolling grid of reward containers with a separate gem total: gems are
// added to the total instead of getting a container of their own.
//
// Main thread only. The containers are children of the grid, made by the
// reward art (the one given, else the service locator's).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"

namespace Brask::Tezra::Rewards::Screens {

class IRewardArt;
class RewardContainer;

class GUIRewardList final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<Engine::GameObject> m_hardCurrencyDarkenIconObject;
    Engine::Ref<Engine::Widgets::Label> m_hardCurrencyLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_grid", s.m_grid);
        v("m_scrollView", s.m_scrollView);
        v("m_hardCurrencyDarkenIconObject", s.m_hardCurrencyDarkenIconObject);
        v("m_hardCurrencyLabel", s.m_hardCurrencyLabel);
    }

    void SetRewardArt(std::shared_ptr<IRewardArt> rewardArt) { m_rewardArt = std::move(rewardArt); }

    // Gems go to the total; any other reward gets a container appended to
    // the grid. From the third container on, the scroll view (when set)
    // springs to the grid's bottom.
    void AddReward(const RewardPtr& reward, Rewards::Size size, RewardContainerType containerType);
    // Gems set the total; a spell replaces the first spell container of its
    // identifier, anything else the first container of its type; no match
    // changes nothing. Labels are not written again (RefreshAmountLabels).
    void ReplaceExistingReward(const RewardPtr& reward);
    // Gems are subtracted from the total; any other reward's container (the
    // one holding that very reward) is destroyed.
    void RemoveReward(const RewardPtr& reward);
    void RefreshAmountLabels();
    // The total to 0 at once, then each container destroyed in list order,
    // 0.1 s (scaled) apart.
    Engine::Routine Clear();
    // The world position of the container holding that reward, else zero.
    Engine::Vector3 GetRewardPosition(const RewardPtr& reward) const;

    int32_t HardCurrencyValue() const { return m_hardCurrencyValue; }
    const std::vector<Engine::Ref<RewardContainer>>& RewardContainers() const { return m_rewardContainers; }

protected:
    void Start() override;

private:
    void RefreshHardCurrency();
    std::shared_ptr<IRewardArt> RewardArtService() const;

    std::shared_ptr<IRewardArt> m_rewardArt;
    std::vector<Engine::Ref<RewardContainer>> m_rewardContainers;
    int32_t m_hardCurrencyValue = 0;
};

}  // namespace Brask::Tezra::Rewards::Screens
