#pragma once
// The screen side of the daily reminder and the pass purchase popups, and the factories that make a
// presenter together with its view.
//
// Both views are components on their popup's object beside its popup frame (the IPopupView the
// popup stack hands them). Presenters hold them through adapters: a view that is gone reads as
// closed, and its calls do nothing. The adapters keep the click handlers; the buttons are bound to
// a copy of the handlers present when the view opens.
//
// The factories make the view hidden on the full-screen popup stack ("UI/SeasonPass/..." templates,
// mapped in the UI configuration) and build the presenter over it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/avatars/AvatarWidgets.h"
#include "season_pass/screens/DailyReminderPopup.h"
#include "season_pass/screens/PassPurchasePopup.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Tezra::SeasonPass::Screens {

// --- daily reminder ---

class DailyReminderView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    void Initialize(UI::IPopupView& popupView) override;

    // Binds the back action and the check mark to `close`, the go button to `go`, shows the form's
    // elements and opens the popup.
    Runtime::Task<void> Open(bool isSeasonOver, UI::ClickAsyncDelegate close, UI::ClickAsyncDelegate go);
    void ApplyRewardClaimed();
    void ApplySeasonTimerExpired();
    void SetSeasonTitleLabel(const std::string& text);
    void SetDecorationsAndBackground(const SeasonalSprites& sprites);
    // -1: the avatar's parent hides and the replacement shows. The avatar comes from the located
    // avatar configurations; an id they do not know leaves the widget as it is.
    void SetAvatarWidget(int32_t avatarId);
    void SetSparklePackIcon(const std::string& sprite);
    // The popup frame's animated back while the view is active in the scene, else Back at once.
    Runtime::Task<void> BackAfterTweenAsync();

    UI::Components::TimeLabelView* TimeLabel() const { return m_timeLabel.Get(); }
    bool IsSeasonOver() const noexcept { return m_isSeasonOver; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_titleLabel", s.m_titleLabel);
        v("m_inProgressSeasonLabels", s.m_inProgressSeasonLabels);
        v("m_seasonOverLabels", s.m_seasonOverLabels);
        v("m_bottomLabel", s.m_bottomLabel);
        v("m_timeLabel", s.m_timeLabel);
        v("m_avatarWidget", s.m_avatarWidget);
        v("m_avatarReplacement", s.m_avatarReplacement);
        v("m_sparklePackIcon", s.m_sparklePackIcon);
        v("m_seasonalBackground", s.m_seasonalBackground);
        v("m_seasonalLeftDecoration", s.m_seasonalLeftDecoration);
        v("m_seasonalRightDecoration", s.m_seasonalRightDecoration);
        v("m_goButton", s.m_goButton);
        v("m_checkMarkButton", s.m_checkMarkButton);
    }

    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    std::vector<Engine::Ref<Engine::GameObject>> m_inProgressSeasonLabels;
    std::vector<Engine::Ref<Engine::GameObject>> m_seasonOverLabels;
    Engine::Ref<Engine::GameObject> m_bottomLabel;
    Engine::Ref<UI::Components::TimeLabelView> m_timeLabel;
    Engine::Ref<Flock::Avatars::AvatarWidgetBase> m_avatarWidget;
    Engine::Ref<Engine::GameObject> m_avatarReplacement;
    Engine::Ref<Engine::Widgets::Sprite> m_sparklePackIcon;
    Engine::Ref<Engine::Widgets::Sprite> m_seasonalBackground;
    Engine::Ref<Engine::Widgets::Sprite> m_seasonalLeftDecoration;
    Engine::Ref<Engine::Widgets::Sprite> m_seasonalRightDecoration;
    Engine::Ref<UI::GUI::Button> m_goButton;
    Engine::Ref<UI::GUI::Button> m_checkMarkButton;

private:
    UI::IPopupView* m_popupView = nullptr;
    bool m_isSeasonOver = false;
};

class DailyReminderViewAdapter final : public IDailyReminderView {
public:
    explicit DailyReminderViewAdapter(Engine::Ref<DailyReminderView> view) : m_view(std::move(view)) {}

    ClickHandlerList& CloseButtonClicked() override { return m_close; }
    ClickHandlerList& GoButtonClicked() override { return m_go; }
    void ApplyRewardClaimed() override;
    void ApplySeasonTimerExpired() override;
    Runtime::Task<void> InitializeAsync(bool isSeasonOver) override;
    void SetSeasonTitleLabel(const std::string& text) override;
    void SetDecorationsAndBackground(const SeasonalSprites& sprites) override;
    void SetAvatarWidget(int32_t avatarId) override;
    void SetSparklePackIcon(const std::string& sprite) override;
    Runtime::Task<void> BackAfterTweenAsync() override;

    DailyReminderView* View() const { return m_view.Get(); }

private:
    Engine::Ref<DailyReminderView> m_view;
    ClickHandlerList m_close;
    ClickHandlerList m_go;
};

// Makes one daily reminder presenter and its view per call.
class DailyReminderPopupFactory {
public:
    struct Services {
        std::shared_ptr<UI::IPopupStack> PopupStack;
        // Builds the presenter's services but the view and its time label.
        std::function<DailyReminderPresenter::Services()> PresenterServices;
        // One over the located server time when empty.
        std::shared_ptr<UI::Components::TimeLabelPresenterFactory> TimeLabels;
    };

    // ArgumentNullException naming the first missing service.
    explicit DailyReminderPopupFactory(Services services);
    // The popup stack of the UI core, the container's services and then the service locator's (these
    // read at each Create).
    static std::shared_ptr<DailyReminderPopupFactory> FromContainer(Runtime::DI::IObjectResolver& resolver);

    // InvalidOperationException when the popup stack makes no view or the view has no time label.
    std::pair<std::shared_ptr<DailyReminderPresenter>, std::shared_ptr<DailyReminderViewAdapter>> Create();

private:
    Services m_services;
};

// --- pass purchase ---

struct RewardComponent {
    Engine::Ref<Engine::GameObject> iconObject;
    Engine::Ref<Engine::Widgets::Label> amountLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("iconObject", s.iconObject);
        v("amountLabel", s.amountLabel);
    }
};

class PassPurchaseView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    void Initialize(UI::IPopupView& popupView) override;

    struct Content {
        SeasonalLocalizationKeys Texts;
        PassPurchaseOfferText Offer;
        int32_t SeasonalAvatarId = -1;
        std::string SparklePackIcon;
        Tezra::Rewards::RewardList HighlightedRewards;
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    };
    struct Handlers {
        UI::ClickAsyncDelegate Purchase;
        UI::ClickAsyncDelegate Close;
        UI::ClickAsyncDelegate Info;
    };
    // Binds the buttons, fills the popup and opens it.
    Runtime::Task<void> Open(Content content, Handlers handlers);
    // -1: the avatar's parent hides and the replacement shows.
    void SetAvatarWidget(int32_t avatarId);
    // The hat highlight when a reward is a costume; one slot per reward, the extra slots' icons hidden;
    // amounts in the short thousands format.
    void SetRewards(const Tezra::Rewards::RewardList& rewards, bool hasCostumes,
                    Frameworks::Localization::ILocale* locale,
                    Frameworks::Localization::ILocalizationAdapter* localization);
    static bool HasCostumes(const Tezra::Rewards::RewardList& rewards);
    void SetSparkleTrailFX(Engine::GameObject* trailTemplate);
    Runtime::Task<void> BackAfterTweenAsync();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_headerLabel", s.m_headerLabel);
        v("m_subHeaderLabel", s.m_subHeaderLabel);
        v("m_priceLabel", s.m_priceLabel);
        v("m_offerValueLabel", s.m_offerValueLabel);
        v("m_purchaseButton", s.m_purchaseButton);
        v("m_infoButton", s.m_infoButton);
        v("m_sparklePackIcon", s.m_sparklePackIcon);
        v("m_avatarWidget", s.m_avatarWidget);
        v("m_avatarReplacement", s.m_avatarReplacement);
        v("m_avatartParent", s.m_avatartParent);
        v("m_sparklesFxParent", s.m_sparklesFxParent);
        v("m_rewardComponents", s.m_rewardComponents);
        v("m_highlightWithHat", s.m_highlightWithHat);
        v("m_highlightWithoutHat", s.m_highlightWithoutHat);
    }

    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_subHeaderLabel;
    Engine::Ref<Engine::Widgets::Label> m_priceLabel;
    Engine::Ref<Engine::Widgets::Label> m_offerValueLabel;
    Engine::Ref<UI::GUI::Button> m_purchaseButton;
    Engine::Ref<UI::GUI::Button> m_infoButton;
    Engine::Ref<Engine::Widgets::Sprite> m_sparklePackIcon;
    Engine::Ref<Flock::Avatars::AvatarWidgetBase> m_avatarWidget;
    Engine::Ref<Engine::GameObject> m_avatarReplacement;
    Engine::Ref<Engine::GameObject> m_avatartParent;
    Engine::Ref<Engine::Transform> m_sparklesFxParent;
    std::vector<RewardComponent> m_rewardComponents;
    Engine::Ref<Engine::GameObject> m_highlightWithHat;
    Engine::Ref<Engine::GameObject> m_highlightWithoutHat;

private:
    UI::IPopupView* m_popupView = nullptr;
};

class PassPurchaseViewAdapter final : public IPassPurchaseView {
public:
    explicit PassPurchaseViewAdapter(Engine::Ref<PassPurchaseView> view) : m_view(std::move(view)) {}

    ClickHandlerList& PurchaseButtonClicked() override { return m_purchase; }
    ClickHandlerList& CloseButtonClicked() override { return m_close; }
    ClickHandlerList& InfoButtonClicked() override { return m_info; }
    Runtime::Task<void> InitializeAsync(
        SeasonalLocalizationKeys texts, PassPurchaseOfferText offer, int32_t seasonalAvatarId,
        std::string sparklePackIcon, Tezra::Rewards::RewardList highlightedRewards,
        std::shared_ptr<Frameworks::Localization::ILocale> locale,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void SetSparkleTrailFX(Engine::GameObject* trailTemplate) override;

    PassPurchaseView* View() const { return m_view.Get(); }

private:
    Engine::Ref<PassPurchaseView> m_view;
    ClickHandlerList m_purchase;
    ClickHandlerList m_close;
    ClickHandlerList m_info;
};

class IPassPurchasePopupFactory {
public:
    virtual ~IPassPurchasePopupFactory() = default;
    virtual std::shared_ptr<PassPurchasePresenter> Create(const std::string& entryPoint) = 0;
};

// Builds its services once; makes a view and a presenter per call.
class PassPurchasePopupFactory final : public IPassPurchasePopupFactory {
public:
    struct Services {
        std::shared_ptr<UI::IPopupStack> PopupStack;
        // Every presenter service but the view.
        PassPurchasePresenter::Services Presenter;
    };

    // ArgumentNullException without a popup stack; the presenter checks its own services.
    explicit PassPurchasePopupFactory(Services services);
    // Takes the container's services now. The maker builds a factory over the popup stack of the UI
    // core, those services or else the service locator's, and a new purchase controller over a new
    // purchase flow; InvalidOperationException naming a missing service.
    static std::function<std::shared_ptr<PassPurchasePopupFactory>()> MakerFromContainer(
        Runtime::DI::IObjectResolver& resolver);

    // InvalidOperationException when the popup stack makes no view.
    std::shared_ptr<PassPurchasePresenter> Create(const std::string& entryPoint) override;

private:
    Services m_services;
};

// The reminder popups' scene components.
void RegisterReminderPopupSceneComponents();

}  // namespace Brask::Tezra::SeasonPass::Screens
