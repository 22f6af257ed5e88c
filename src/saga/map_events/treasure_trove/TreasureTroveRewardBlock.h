#pragma once
// The pigs' treasure trove's reward block (the treasure as a reward widget whose amount shows in the
// block's colour) and the event's content for the run's out-of-birds popup and its give-up
// confirmation, handed out while an event run is under way.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "game/screens/OutOfBirdsOfferProviders.h"
#include "rewards/core/IReward.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Rewards::UI {
class IRewardContainer;
class IRewardContainerFactory;
}  // namespace Brask::Tezra::Rewards::UI

namespace Brask::Tezra::Saga::TreasureTrove {

class PigsTreasureTroveRewardProvider;

class BlockRewardView : public KXBehaviour {
public:
    Engine::Color RewardAmountColor() const { return m_rewardAmountColor; }
    // Places the container's widget under the reward parent with a local position of zero, a scale
    // of one and no rotation.
    void SetRewardContainer(const std::shared_ptr<Rewards::UI::IRewardContainer>& rewardContainer);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardParent", s.m_rewardParent);
        v("m_rewardAmountColor", s.m_rewardAmountColor);
    }

    Engine::Ref<Engine::Transform> m_rewardParent;
    Engine::Color m_rewardAmountColor = Engine::Color::White();
};

class BlockRewardHelper {
public:
    explicit BlockRewardHelper(std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory);

    // "[RRGGBB]x<amount>": the amount in the colour, in the widget toolkit's colour markup.
    static std::string AmountLabel(Engine::Color color, int32_t amount);
    // A medium container of the reward with its art and the amount label below, handed to the view.
    void AttachReward(BlockRewardView& view, const Rewards::RewardPtr& reward);

private:
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> m_rewardContainerFactory;
};

class BlockRewardPresenter {
public:
    BlockRewardPresenter(BlockRewardView& view, std::shared_ptr<Rewards::UI::IRewardContainerFactory> factory);
    void SetReward(const Rewards::RewardPtr& reward);

private:
    Engine::Ref<BlockRewardView> m_view;
    BlockRewardHelper m_helper;
};

// Its template carries the event's out-of-birds message.
class OutOfBirdsView : public KXBehaviour {
public:
    template <class V, class Self>
    static void SceneFields(V&, Self&) {}
};

class OutOfBirdsConfirmationView : public KXBehaviour {
public:
    BlockRewardView* RewardView() const { return m_reward.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_reward", s.m_reward);
    }

    Engine::Ref<BlockRewardView> m_reward;
};

class OutOfBirdsContentProvider final : public RunScreens::IOutOfBirdsCustomContentProvider {
public:
    // A new view from its template, at the scene root.
    Engine::GameObject* GetContent() override;
    bool ShouldShowDefaultContent() override { return false; }
    Engine::GameObject* GetRecordedStatObject() override { return nullptr; }
};

class OutOfBirdsConfirmationContentProvider final : public RunScreens::IOutOfBirdsCustomContentProvider {
public:
    OutOfBirdsConfirmationContentProvider(std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
                                          std::shared_ptr<PigsTreasureTroveRewardProvider> rewardProvider);

    // A new view from its template, with the whole treasure in its reward block when the saved event
    // has one.
    Engine::GameObject* GetContent() override;
    bool ShouldShowDefaultContent() override { return false; }
    Engine::GameObject* GetRecordedStatObject() override { return nullptr; }

private:
    BlockRewardHelper m_helper;
    std::shared_ptr<PigsTreasureTroveRewardProvider> m_rewardProvider;
};

}  // namespace Brask::Tezra::Saga::TreasureTrove
