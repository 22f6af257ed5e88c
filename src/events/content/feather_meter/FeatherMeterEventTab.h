#pragma once
// The feather-meter event's tab in the gameplay event hub: the offered bird, its meter while it is
// locked, and what the bonus feathers are worth in bird power. Showing the tab marks the player as
// taking part. The locked state is read once, at Initialize.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "events/content/popups/EventContent.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "ui/components/MappedItemList.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::Cards {
class ICardLevelCalculator;
}
namespace Brask::Tezra::Flock {
class BirdPowerLabelView;
class IBirdLocalization;
}  // namespace Brask::Tezra::Flock
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player {
class IGameCardAvailabilityEvaluator;
}
namespace Brask::Tezra::UI {
class BirdTokenSprite;
}

namespace Brask::Tezra::Events::FeatherMeter {

class FeatherMeterWidgetView;
class IFeatherMeterBonusRewardProvider;

// One bird the tab can show: its art and the header once it is unlocked.
struct FeatherMeterBirdInfoItem {
    UI::Components::MappedItem mappedBirdVisuals;
    std::string unlockedHeaderLocalizationKey;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("mappedBirdVisualsId", s.mappedBirdVisuals.Id);
        v("mappedBirdVisuals", s.mappedBirdVisuals.Item);
        v("unlockedHeaderLocalizationKey", s.unlockedHeaderLocalizationKey);
    }
};

class FeatherMeterSpeechBubbleView final : public KXBehaviour {
public:
    void SetDescription(const std::string& text);
    void SetFeathers(const std::string& birdId, int32_t amount);
    // The normal background, not the boosted one.
    void SetBirdPower(int32_t power);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_description", s.m_description);
        v("m_feathers", s.m_feathers);
        v("m_birdPowerLabelView", s.m_birdPowerLabelView);
    }

    Engine::Ref<Engine::Widgets::Label> m_description;
    Engine::Ref<UI::BirdTokenSprite> m_feathers;
    Engine::Ref<Flock::BirdPowerLabelView> m_birdPowerLabelView;
};

class IFeatherMeterEventTabView {
public:
    virtual ~IFeatherMeterEventTabView() = default;
    virtual void SetMessages(const std::string& header, const std::string& topMessage,
                             const std::string& bottomMessage) = 0;
    virtual void SetLockedState(bool isLocked) = 0;
    virtual void SetSpeechBubble(const std::string& description, const std::string& birdId, int32_t featherAmount,
                                 int32_t birdPower) = 0;
    // The bird's token with amount 0.
    virtual void SetFeathers(const std::string& birdId) = 0;
    virtual void SetLockedBirdVisual(Engine::GameObject* birdVisual) = 0;
    // The starting render queue of the popup the tab sits in.
    virtual int32_t GetRenderQueue() = 0;
};

class FeatherMeterEventTabView final : public Content::EventContent, public IFeatherMeterEventTabView {
public:
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              Content::IEventContentContainerView& popup) override;

    void SetMessages(const std::string& header, const std::string& topMessage,
                     const std::string& bottomMessage) override;
    void SetLockedState(bool isLocked) override;
    void SetSpeechBubble(const std::string& description, const std::string& birdId, int32_t featherAmount,
                         int32_t birdPower) override;
    void SetFeathers(const std::string& birdId) override;
    void SetLockedBirdVisual(Engine::GameObject* birdVisual) override;
    // 0 before Init.
    int32_t GetRenderQueue() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_headerMessage", s.m_headerMessage);
        v("m_topMessage", s.m_topMessage);
        v("m_bottomMessage", s.m_bottomMessage);
        v("m_lockedStateContainer", s.m_lockedStateContainer);
        v("m_unlockedStateContainer", s.m_unlockedStateContainer);
        v("m_speechBubbleView", s.m_speechBubbleView);
        v("m_feathersView", s.m_feathersView);
        v("m_birdItems", s.m_birdItems);
        v("m_lockedBirdContainer", s.m_lockedBirdContainer);
        v("m_meterWidgetView", s.m_meterWidgetView);
    }

    Engine::Ref<Engine::Widgets::Label> m_headerMessage;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessage;
    Engine::Ref<Engine::GameObject> m_lockedStateContainer;
    Engine::Ref<Engine::GameObject> m_unlockedStateContainer;
    Engine::Ref<FeatherMeterSpeechBubbleView> m_speechBubbleView;
    Engine::Ref<UI::BirdTokenSprite> m_feathersView;
    std::vector<FeatherMeterBirdInfoItem> m_birdItems;
    Engine::Ref<Engine::Transform> m_lockedBirdContainer;
    Engine::Ref<FeatherMeterWidgetView> m_meterWidgetView;

private:
    Content::IEventContentContainerView* m_popup = nullptr;
};

class IFeatherMeterTabLocalizationProvider {
public:
    virtual ~IFeatherMeterTabLocalizationProvider() = default;
    virtual std::string GetHeader(bool isLocked) = 0;
    virtual std::string GetTopMessage(bool isLocked) = 0;
    virtual std::string GetBottomMessage(bool isLocked) = 0;
    virtual std::string GetSpeechBubbleDescription() = 0;
};

// Each text is its key formatted with the bird's localised name. The bird's name key comes from
// the bird localisation (the bird id itself without one).
class FeatherMeterTabLocalizationProvider final : public IFeatherMeterTabLocalizationProvider {
public:
    FeatherMeterTabLocalizationProvider(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                        std::vector<FeatherMeterBirdInfoItem> infoItems, std::string birdId,
                                        std::shared_ptr<Flock::IBirdLocalization> birdNames);
    // InvalidOperationException unless exactly one info item is the bird's, locked or not.
    std::string GetHeader(bool isLocked) override;
    std::string GetTopMessage(bool isLocked) override;
    std::string GetBottomMessage(bool isLocked) override;
    std::string GetSpeechBubbleDescription() override;

private:
    std::string FormatWithBirdName(const std::string& key);

    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::vector<FeatherMeterBirdInfoItem> m_infoItems;
    std::string m_birdId;
    std::shared_ptr<Flock::IBirdLocalization> m_birdNames;
};

class FeatherMeterEventTabPresenter {
public:
    struct Services {
        std::shared_ptr<IFeatherMeterEventController> Controller;
        std::shared_ptr<IFeatherMeterTabLocalizationProvider> Localization;
        std::shared_ptr<Player::IGameCardAvailabilityEvaluator> Cards;
        std::shared_ptr<IFeatherMeterBonusRewardProvider> BonusRewards;
        std::shared_ptr<Cards::ICardLevelCalculator> CardLevels;
        std::shared_ptr<UI::Components::IMappedItemListPresenter> BirdArt;
        std::shared_ptr<IFeatherMeterWidgetPresenter> Widget;
    };

    FeatherMeterEventTabPresenter(IFeatherMeterEventTabView& view, std::shared_ptr<const FeatherMeterEvent> event,
                                  Services services);

    // Marks the player as taking part, then fills the tab; the meter only while the bird is locked.
    void Initialize();
    // Plays the locked bird's animation again while locked.
    void Refresh();
    bool IsLockedState() const { return m_isLockedState; }

private:
    IFeatherMeterEventTabView& m_view;
    std::shared_ptr<const FeatherMeterEvent> m_event;
    Services m_services;
    bool m_isLockedState = false;
};

class FeatherMeterEventTabFactory {
public:
    explicit FeatherMeterEventTabFactory(std::shared_ptr<const FeatherMeterEvent> event);
    // The tab's view made from `viewTemplate` under `parent`, initialised in `popup`, and its
    // presenter over the service locator's services; not yet initialised. The view must outlive it.
    std::shared_ptr<FeatherMeterEventTabPresenter> Create(const std::string& viewTemplate, Engine::Transform* parent,
                                                          Content::IEventContentContainerView& popup);

private:
    std::shared_ptr<const FeatherMeterEvent> m_event;
};

// Registers the tab's scene components by name.
void RegisterFeatherMeterTabSceneComponents();

}  // namespace Brask::Tezra::Events::FeatherMeter
