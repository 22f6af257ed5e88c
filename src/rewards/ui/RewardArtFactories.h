#pragma once
// Puts a reward, or a server reward quantity, into a reward container widget
// made by the reward art of the service locator (read at each call), and
// hangs it under a parent without keeping its world position.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/localization/ILocale.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ui/RewardGrid.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Rewards::UI {

class IRewardArtFactory {
public:
    virtual ~IRewardArtFactory() = default;
    virtual std::shared_ptr<IRewardContainer> Create(const RewardPtr& reward, Size size, RewardContainerType type,
                                                     Frameworks::Localization::ILocale& locale,
                                                     Engine::Transform* parent, int32_t renderQueue) = 0;
    virtual std::shared_ptr<IRewardContainer> Create(const RewardPtr& reward, Size size, RewardContainerType type,
                                                     Frameworks::Localization::ILocale& locale) = 0;
    // The quantity mapped to a reward by the reward mapper first.
    virtual std::shared_ptr<IRewardContainer> Create(const Mapping::RewardQuantity& reward,
                                                     RewardModels::RewardSource source, Size size,
                                                     RewardContainerType type,
                                                     Frameworks::Localization::ILocale& locale,
                                                     Engine::Transform* parent) = 0;
};

// Null when no reward art is registered or it made no widget.
std::shared_ptr<IRewardContainer> CreateRewardContainer(const RewardPtr& reward, Size size, RewardContainerType type,
                                                        int32_t renderQueue, Frameworks::Localization::ILocale& locale);

class RewardArtFactory final : public IRewardArtFactory {
public:
    explicit RewardArtFactory(std::shared_ptr<Mapping::RewardMapper> rewardMapper)
        : m_rewardMapper(std::move(rewardMapper)) {}
    std::shared_ptr<IRewardContainer> Create(const RewardPtr& reward, Size size, RewardContainerType type,
                                             Frameworks::Localization::ILocale& locale, Engine::Transform* parent,
                                             int32_t renderQueue) override;
    std::shared_ptr<IRewardContainer> Create(const RewardPtr& reward, Size size, RewardContainerType type,
                                             Frameworks::Localization::ILocale& locale) override;
    std::shared_ptr<IRewardContainer> Create(const Mapping::RewardQuantity& reward, RewardModels::RewardSource source,
                                             Size size, RewardContainerType type,
                                             Frameworks::Localization::ILocale& locale,
                                             Engine::Transform* parent) override;

private:
    std::shared_ptr<Mapping::RewardMapper> m_rewardMapper;
};

// Forwards to the reward art's container creation; the second form with no
// override amount and no label suffix.
class RewardContainerFactory final : public IRewardContainerFactory {
public:
    using Interfaces = std::tuple<IRewardContainerFactory>;

    std::shared_ptr<IRewardContainer> Create(const RewardPtr& reward, Size size, RewardContainerType type,
                                             int32_t renderQueue, Frameworks::Localization::ILocale& locale) override {
        return CreateRewardContainer(reward, size, type, renderQueue, locale);
    }
    std::shared_ptr<IRewardContainer> Create(const RewardPtr& reward, Size size, RewardContainerType type,
                                             bool usePrefixForAmount, int32_t renderQueue,
                                             Frameworks::Localization::ILocale& locale,
                                             const RewardDisplayContext& displayContext,
                                             const std::string& overrideLabelText) override;
};

}  // namespace Brask::Tezra::Rewards::UI
