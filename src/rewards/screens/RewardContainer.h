#pragma once
// The widget that shows one reward: it owns the reward's art (under its art
// proxy), the title label that shows the amount or name, and the label
// handlers that write that label. Made by RewardArt (RewardArt.h), which
// instantiates the container template and the art and then calls Init.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ui/ContainerLabelHandlers.h"
#include "rewards/ui/RewardGrid.h"
#include "rewards/ui/handout/CommonRewardVisualizations.h"

namespace Brask::Tezra::Events {
class IRunningEventsQuery;
}

namespace Brask::Tezra::Rewards::Screens {

// What a container needs to write its label and adapt its art; RewardArt
// hands over its own. Each may be null: no label handlers are made without a
// localisation adapter, and the running events are the service locator's
// without a query of their own.
struct RewardContainerServices {
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<Costumes::ICostumeController> CostumeController;
    std::shared_ptr<Frameworks::Localization::ILocale> Locale;
    std::shared_ptr<Events::IRunningEventsQuery> RunningEvents;
    // The signed-in player's frame around avatar art; the player controller's
    // when unset.
    std::function<UI::GUIAvatarRewardVisualization::PlayerFrame()> PlayerFrame;
};

class RewardContainer final : public Engine::Behaviour, public UI::IRewardContainer {
public:
    // Set in the template.
    Engine::Ref<Engine::Widgets::Label> m_title;
    Engine::Ref<Engine::Transform> m_artProxy;
    Engine::Ref<Engine::GameObject> m_infoButton;
    Engine::Ref<Engine::Transform> m_costumeProxy;
    Engine::Ref<Engine::Widgets::Label> m_flockPowerLabel;
    Engine::Ref<Engine::Widgets::Sprite> m_flockPowerSprite;
    Engine::Ref<Engine::GameObject> divider;
    bool m_useCostumeNameOnly = false;
    // Filled from the container's sprites on first use when left empty.
    std::vector<Engine::Ref<Engine::Widgets::BasicSprite>> m_rewardSprites;
    std::vector<Engine::Ref<Engine::Widgets::BasicSprite>> m_rewardGlowSprites;

    // Set by the factory before Init: the label's amount carries the "x" prefix.
    bool UsePrefix = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_title", s.m_title);
        v("m_artProxy", s.m_artProxy);
        v("m_infoButton", s.m_infoButton);
        v("m_costumeProxy", s.m_costumeProxy);
        v("m_flockPowerLabel", s.m_flockPowerLabel);
        v("m_flockPowerSprite", s.m_flockPowerSprite);
        v("divider", s.divider);
        v("m_useCostumeNameOnly", s.m_useCostumeNameOnly);
        v("m_rewardSprites", s.m_rewardSprites);
        v("m_rewardGlowSprites", s.m_rewardGlowSprites);
    }

    void SetServices(RewardContainerServices services) { m_services = std::move(services); }

    // Keeps the reward and its settings, builds the label handlers, adapts
    // the art to the reward (the feathers' bird at size Small, a chest's
    // opening animation), hangs the art under the art proxy (the costume
    // proxy for a costume when set) at the local origin and writes the label.
    // `locale` null: the services' locale.
    void Init(RewardPtr reward, Rewards::Size size, RewardContainerType containerType, Engine::GameObject* art,
              std::shared_ptr<Frameworks::Localization::ILocale> locale, std::string overrideLabelText,
              std::optional<int32_t> overrideAmount, std::string labelSuffix);

    // Nothing without a title. A HideParentContainerLabel among the
    // container's objects hides the title; otherwise the first handler that
    // can writes it, and with none the error is logged and the text stays.
    void RefreshLabels();

    const RewardPtr& Reward() const { return m_reward; }
    // The label is not written again; RefreshLabels does that.
    void SetReward(RewardPtr reward) { m_reward = std::move(reward); }
    Engine::GameObject* Art() const { return m_art.Get(); }
    Rewards::Size RewardArtSize() const { return m_rewardArtSize; }
    RewardContainerType ContainerType() const { return m_containerType; }
    // The art proxy, or the costume proxy for a costume reward when set.
    Engine::Transform* GetArtContainer(const IReward& reward) const;

    // Both call `onDone` when given and then deactivate the container when
    // asked; Give answers false.
    bool Give(std::function<void()> onDone, bool deactivate);
    void GiveReward(std::function<void()> onDone, bool deactivate);

    Engine::Transform* Transform() override;
    void HideText();
    void SetTitleTextSize(int32_t size);
    void SetTextColor(Engine::Color color);
    // The title's width and height stay as they are.
    void SetTextMaxLines(int32_t lines);
    void AddTextOffset(Engine::Vector2 offset);
    void SetRewardSpritesColor(Engine::Color color);
    void SetRewardGlowSpritesActive(bool active);
    void SetDividerActive(bool active);
    // Counts the title from `start` to `end` over `duration` seconds after
    // `delay` seconds (scaled time), in the locale's number form.
    void CountUpOverDuration(int32_t start, int32_t end, float duration, float delay);

private:
    void FillRewardSprites();
    void AdaptArt();

    RewardContainerServices m_services;
    RewardPtr m_reward;
    Rewards::Size m_rewardArtSize = Rewards::Size::Medium;
    Engine::Ref<Engine::GameObject> m_art;
    RewardContainerType m_containerType = RewardContainerType::Custom;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    std::string m_overrideLabelText;
    std::optional<int32_t> m_overrideAmount;
    std::string m_labelSuffix;
    std::vector<std::shared_ptr<UI::IRewardContainerLabelHandler>> m_labelHandlers;
};

}  // namespace Brask::Tezra::Rewards::Screens
