#pragma once
// The golden pig challenge popup's widgets: the bird picture (tinted while the player does not own
// the bird), the reward slots, the free label or the tickets left with the gem cost, the countdown,
// the badge and the play button. Made by the popup stack from its object template; its presenter
// rules it.
//
// Play and back are tracked operations of the popup's interaction layer: while one runs, the
// other presses are refused, so one entry runs at a time. A bird the sprite list does not know
// keeps the picture it has, and rewards beyond the slots are not shown; both are logged. The
// last completion trigger is fired again whenever the view becomes active again.
//
// The view holds its presenter weakly (the caller keeps it while the popup shows) and disposes it
// when destroyed. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "events/core/gameplay/GoldenPigChallengePresenter.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine {
class Animator;
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
class Texture;
}  // namespace Engine::Widgets
namespace Brask::Tezra::Shop {
class GUIPriceLabel;
}
namespace Brask::Tezra::UI {
class IPopupView;
class ITimeLabelView;
class NotificationBadgeView;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Components {
class TimeLabelView;
}

namespace Brask::Tezra::Events::GoldenPig {

// One bird's picture: `Texture` names the texture asset.
struct BirdTexture {
    std::string BirdId;
    std::string CardId;
    std::string Texture;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("BirdId", s.BirdId);
        v("CardId", s.CardId);
        v("Texture", s.Texture);
    }
};

class GoldenPigChallengeView final : public KXBehaviour,
                                     public IGoldenPigChallengeView,
                                     public UI::IPopupViewInitializable {
public:
    static constexpr const char* TicketsFormat = "{0}/{1}";

    ~GoldenPigChallengeView() override;

    // The popup side of the same object; the popup stack calls it when it creates the view. Wires
    // play and back to the presenter.
    void Initialize(UI::IPopupView& popupView) override;
    void SetPresenter(std::shared_ptr<IGoldenPigChallengePresenter> presenter);
    UI::ITimeLabelView* GetTimeLabelView();
    UI::NotificationBadgeView* GetNotificationBadgeView();

    Runtime::Task<void> Show() override;
    Runtime::Task<void> Close() override;
    void SetRewards(const GoldenPigRewardWidgets& rewards) override;
    void SetPlayButton(bool isFree, int32_t entryTickets, int32_t maxEntryTickets, int32_t gemCost,
                       bool isButtonEnabled, std::shared_ptr<Player::IWallet> wallet) override;
    void SetCompletedEvent(bool animated) override;
    void SetBirdSprite(const std::string& birdId, bool isBirdUnlocked) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardsContainers", s.m_rewardsContainers);
        v("m_freeLabelContainer", s.m_freeLabelContainer);
        v("m_ticketsLabel", s.m_ticketsLabel);
        v("m_ticketsLabelContainer", s.m_ticketsLabelContainer);
        v("m_gemCostContainer", s.m_gemCostContainer);
        v("m_timeLabelView", s.m_timeLabelView);
        v("m_playButton", s.m_playButton);
        v("m_playButtonEnabledLook", s.m_playButtonEnabledLook);
        v("m_playButtonDisabledLook", s.m_playButtonDisabledLook);
        v("m_animator", s.m_animator);
        v("m_birdTexture", s.m_birdTexture);
        v("m_cagedColor", s.m_cagedColor);
        v("m_birdSprites", s.m_birdSprites);
        v("priceLabelContainer", s.priceLabelContainer);
        v("m_notificationBadgeView", s.m_notificationBadgeView);
    }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void FireCompletedAnimation();

    std::vector<Engine::Ref<Engine::Transform>> m_rewardsContainers;
    Engine::Ref<Engine::GameObject> m_freeLabelContainer;
    Engine::Ref<Engine::Widgets::Label> m_ticketsLabel;
    Engine::Ref<Engine::GameObject> m_ticketsLabelContainer;
    Engine::Ref<Engine::GameObject> m_gemCostContainer;
    Engine::Ref<UI::Components::TimeLabelView> m_timeLabelView;
    Engine::Ref<UI::GUI::Button> m_playButton;
    Engine::Ref<Engine::GameObject> m_playButtonEnabledLook;
    Engine::Ref<Engine::GameObject> m_playButtonDisabledLook;
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::Widgets::Texture> m_birdTexture;
    Engine::Color m_cagedColor{0.3f, 0.3f, 0.3f, 1.0f};
    std::vector<BirdTexture> m_birdSprites;
    Engine::Ref<Engine::GameObject> priceLabelContainer;
    Engine::Ref<UI::NotificationBadgeView> m_notificationBadgeView;

    UI::IPopupView* m_popupView = nullptr;
    std::weak_ptr<IGoldenPigChallengePresenter> m_presenter;
    std::string m_completedAnimation;
    Engine::Ref<Shop::GUIPriceLabel> m_priceLabel;
};

// Registers the popup with the component registry and the UI configuration's type table.
void RegisterGoldenPigChallengeSceneComponents();

}  // namespace Brask::Tezra::Events::GoldenPig
