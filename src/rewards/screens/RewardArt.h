#pragma once
// The factory through which every screen shows a reward's art with its
// amount: it loads the reward's art template and a container template by
// their naming convention, builds both, lets the art's display setters adapt
// the art to the reward and initialises the RewardContainer that owns it.
// Also swaps a container's sprite for a stand-alone one.
//
// Art:       "RewardArt/RewardArt_<art id>_<size>" (a small spell's art id
//            comes from the spell table)
// Container: "RewardArt/RewardContainer<size><container type>"
//
// Main thread only. The objects it builds belong to the scene (the active
// one; callers reparent them).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "commons/assets/IAssetLoader.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardContainer.h"

namespace Engine {
class Sprite;
}

namespace Brask::Tezra::Rewards::UI {
class GameObjectTemplateAsset;
}

namespace Brask::Tezra::Rewards::Screens {

class RewardArt final : public IRewardArt {
public:
    using Interfaces = std::tuple<IRewardArt>;

    RewardArt(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
              RewardContainerServices containerServices)
        : m_assetLoader(std::move(assetLoader)), m_containerServices(std::move(containerServices)) {}

    // KeyNotFoundException for a small spell the spell table lacks.
    static std::string GetRewardAssetPath(const IReward& reward, Rewards::Size size);
    static std::string GetRewardContainerPath(Rewards::Size size, RewardContainerType containerType);

    // InvalidOperationException "Couldn't find reward art for reward type {0}.
    // Asset path was {1}" when there is no template at the path.
    std::shared_ptr<UI::GameObjectTemplateAsset> GetRewardArtTemplate(const IReward& reward, Rewards::Size size);
    // InvalidOperationException naming the path when there is none.
    std::shared_ptr<UI::GameObjectTemplateAsset> GetRewardContainerTemplate(Rewards::Size size,
                                                                            RewardContainerType containerType);

    // Builds the art and calls Init on each of its display setters, in the
    // order found.
    Engine::GameObject* CreateRewardArt(const RewardPtr& reward, Rewards::Size size, int32_t renderQueue,
                                        const RewardDisplayContext& context);

    // Builds the container of the template and the art, initialises the
    // container, and calls Show on each container display setter inside it.
    RewardContainer* CreateContainer(const RewardPtr& reward, Rewards::Size size, RewardContainerType containerType,
                                     bool usePrefix, int32_t renderQueue,
                                     std::shared_ptr<Frameworks::Localization::ILocale> locale,
                                     const RewardDisplayContext& context, const std::string& overrideLabelText,
                                     std::optional<int32_t> overrideAmount, const std::string& labelSuffix,
                                     const UI::GameObjectTemplateAsset& containerTemplate);

    // The container of `containerTemplate` with the container type Custom.
    RewardContainer* CreateContainerWithAmountLabel(
        const RewardPtr& reward, Rewards::Size size, const UI::GameObjectTemplateAsset& containerTemplate,
        bool usePrefix, int32_t renderQueue, std::shared_ptr<Frameworks::Localization::ILocale> locale,
        const RewardDisplayContext& context, const std::string& overrideLabelText,
        std::optional<int32_t> overrideAmount, const std::string& labelSuffix);

    // A copy of `containerTemplate` (switched on) with the container type Custom.
    RewardContainer* CreateContainerWithAmountLabel(
        const RewardPtr& reward, Rewards::Size size, const RewardContainer& containerTemplate, bool usePrefix,
        int32_t renderQueue, std::shared_ptr<Frameworks::Localization::ILocale> locale,
        const RewardDisplayContext& context, const std::string& overrideLabelText,
        std::optional<int32_t> overrideAmount, const std::string& labelSuffix);

    // IRewardArt: the container template of the size and type. The locale
    // name is not used: numbers are written in the services' locale. A
    // template the client lacks (the failures above) answers null with the
    // failure logged as a warning: the screens that ask show no art then.
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr reward, Rewards::Size size,
                                                       RewardContainerType containerType, int32_t renderQueue,
                                                       const std::string& locale) override;
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr reward, Rewards::Size size,
                                                       RewardContainerType containerType, bool usePrefixForAmount,
                                                       int32_t renderQueue, const std::string& locale,
                                                       const RewardDisplayContext& displayContext,
                                                       const std::string& overrideLabelText,
                                                       std::optional<int32_t> overrideAmount,
                                                       const std::string& labelSuffix) override;

    // Replaces the basic sprite widget of `child` by a 2D-sprite widget on the
    // same object that shows `sprite`, at the same depth and with both sides
    // the old widget's local width. Nothing for a null sprite or a child
    // without such a widget.
    static void InjectSpriteToContainer(std::shared_ptr<Engine::Sprite> sprite, Engine::Transform* child);

    // The display context of a plain container: no card, stars shown, no
    // next evolution, no forced tier, source Empty.
    static RewardDisplayContext DefaultDisplayContext();

private:
    // Initialises the container on `made` (destroyed, and the error raised, when it has none or
    // the art cannot be made).
    RewardContainer* InitContainer(Engine::GameObject* made, const std::string& templateName, const RewardPtr& reward,
                                   Rewards::Size size, RewardContainerType containerType, bool usePrefix,
                                   int32_t renderQueue, std::shared_ptr<Frameworks::Localization::ILocale> locale,
                                   const RewardDisplayContext& context, const std::string& overrideLabelText,
                                   std::optional<int32_t> overrideAmount, const std::string& labelSuffix);

    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    RewardContainerServices m_containerServices;
};

}  // namespace Brask::Tezra::Rewards::Screens
