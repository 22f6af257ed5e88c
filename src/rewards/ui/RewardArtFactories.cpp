/*
 * Wraps the widget that the reward art makes for a reward in an IRewardContainer and, where a
 * parent is given, places it there. The Create forms here end in CreateRewardContainer; the
 * quantity form first maps its input to a reward and then goes through the form with a parent. A
 * null container passes through these steps unchanged, so callers have to check for it.
 */
#include "rewards/ui/RewardArtFactories.h"

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "rewards/screens/HandoutServices.h"

namespace Brask::Tezra::Rewards::UI {

namespace {

// A container widget the reward art made.
class ArtContainer final : public IRewardContainer {
public:
    explicit ArtContainer(Engine::GameObject* widget) : m_widget(widget) {}
    // Null when the reference is empty; UnderParent tests for this before it moves the widget.
    Engine::Transform* Transform() override { return m_widget ? m_widget->Transform() : nullptr; }

private:
    Engine::Ref<Engine::GameObject> m_widget;
};

std::shared_ptr<IRewardContainer> UnderParent(std::shared_ptr<IRewardContainer> container, Engine::Transform* parent) {
    // A null container, or one without a transform, is handed back as it came instead of being an
    // error.
    if (container && container->Transform()) container->Transform()->SetParent(parent, false);
    return container;
}

}  // namespace

std::shared_ptr<IRewardContainer> CreateRewardContainer(const RewardPtr& reward, Size size, RewardContainerType type,
                                                        int32_t renderQueue,
                                                        Frameworks::Localization::ILocale& locale) {
    std::shared_ptr<Screens::IRewardArt> art = ServiceLocator<Screens::IRewardArt>::Service();
    if (!art) return nullptr;
    Engine::GameObject* widget =
        art->CreateContainerWithAmountLabel(reward, size, type, renderQueue, locale.CurrentLocale());
    // A null widget becomes a null container here, so a container that is returned starts out with
    // a widget.
    return widget ? std::make_shared<ArtContainer>(widget) : nullptr;
}

std::shared_ptr<IRewardContainer> RewardArtFactory::Create(const RewardPtr& reward, Size size, RewardContainerType type,
                                                           Frameworks::Localization::ILocale& locale,
                                                           Engine::Transform* parent, int32_t renderQueue) {
    return UnderParent(CreateRewardContainer(reward, size, type, renderQueue, locale), parent);
}

std::shared_ptr<IRewardContainer> RewardArtFactory::Create(const RewardPtr& reward, Size size, RewardContainerType type,
                                                           Frameworks::Localization::ILocale& locale) {
    // No SetParent on this path: the widget stays where the reward art put it, with render queue
    // 0.
    return CreateRewardContainer(reward, size, type, 0, locale);
}

std::shared_ptr<IRewardContainer> RewardArtFactory::Create(const Mapping::RewardQuantity& reward,
                                                           RewardModels::RewardSource source, Size size,
                                                           RewardContainerType type,
                                                           Frameworks::Localization::ILocale& locale,
                                                           Engine::Transform* parent) {
    // This form takes no render queue from its caller and passes 0.
    return Create(m_rewardMapper->Map(reward, source), size, type, locale, parent, 0);
}

}  // namespace Brask::Tezra::Rewards::UI
