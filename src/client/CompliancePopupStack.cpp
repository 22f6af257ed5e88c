/*
 * Turns a requested view type into a compliance view bound to its own hidden dialog.
 * CreateAndInitView picks a builder from a table; the builder hands Bind a function that collects
 * the dialog's widgets and constructs the view over them. Bind gets the dialog from CreatePopup,
 * makes the popup side, runs that function, initialises the view and last hooks up the dialog's
 * destruction. A Runtime::Exception raised while making or binding comes back as an
 * InvalidOperationException naming the view type. The caller receives one pointer that owns view
 * and popup side together.
 */
#include "client/CompliancePopupStack.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/PaymentServicesActViews.h"
#include "backend/compliance/PersonalisedAds.h"
#include "backend/compliance/PlayerAgePopups.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "client/CompliancePopupAdapters.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Bootstrap {

namespace {

using Backend::Compliance::PersonalisedAdsView;
using Backend::Compliance::PlayerAgeConfirmationPopupView;
using Backend::Compliance::PlayerAgePopupView;
using Backend::Compliance::PlayerAgeSliderPopupView;
using Compliance::PaymentServicesAct::UI::PsaGemInfoView;
using Compliance::PaymentServicesAct::UI::Spending::ConfirmationView;

// A view with the popup side it was handed: the side lives as long as the view, and a popup
// never shown goes with them.
template <class TView>
struct BoundView {
    // Shared because some views take a shared_ptr to it in Initialize; the others get a plain
    // reference and rely on this member to keep the side alive.
    std::shared_ptr<ConsentPopupSide> side;
    std::unique_ptr<TView> view;

    // The view goes first because it may still hold a plain reference to the side. Release is an
    // explicit call since a shared side can outlast this holder. The side is null if the holder
    // goes before Bind has set it.
    ~BoundView() {
        view.reset();
        if (side) side->Release();
    }
    // The requires test is settled at compile time: for a view type without OnDestroy the body is
    // empty, so renaming that method in a view would drop the notification without a build error.
    void PopupDestroyed() {
        if constexpr (requires(TView & v) { v.OnDestroy(); }) {
            if (view) view->OnDestroy();
        }
    }
};

// A slash in the path steps into a child: "Buy/Label" is the label under "Buy".
std::shared_ptr<LabelWidget> Label(const UI::CompliancePopup& popup, const std::string& path) {
    return std::make_shared<LabelWidget>(popup.Widget<Engine::Widgets::Label>(path, "label"));
}

// The popup is non-const here because the button widget is handed the popup as well as the button.
std::shared_ptr<ButtonWidget> Button(UI::CompliancePopup& popup, const std::string& path) {
    return std::make_shared<ButtonWidget>(popup.Widget<UI::GUI::Button>(path, "button"), popup);
}

// Wraps the child's whole game object, so no particular component is asked for at the path.
std::shared_ptr<ObjectWidget> Object(const UI::CompliancePopup& popup, const std::string& path) {
    return std::make_shared<ObjectWidget>(*popup.Child(path).GameObject());
}

}  // namespace

CompliancePopupStack::CompliancePopupStack(Services services) : m_services(std::move(services)) {}

std::shared_ptr<void> CompliancePopupStack::CreateAndInitView(const Runtime::TypeInfo& viewType) {
    using Builder = std::shared_ptr<void> (CompliancePopupStack::*)(const Runtime::TypeInfo&) const;
    // Holds the type by reference, not by copy, because the lookup below compares addresses.
    struct Entry {
        const Runtime::TypeInfo& type;
        Builder build;
    };
    // A new view needs a row here and a builder. The row's type must be the view type its builder
    // binds: the result is a shared_ptr<void>, so the compiler cannot notice a mismatch.
    const Entry entries[] = {
        {Runtime::TypeOf<ConfirmationView>(), &CompliancePopupStack::SpendingConfirmation},
        {Runtime::TypeOf<PsaGemInfoView>(), &CompliancePopupStack::GemInfo},
        {Runtime::TypeOf<PlayerAgeConfirmationPopupView>(), &CompliancePopupStack::AgeConfirmation},
        {Runtime::TypeOf<PlayerAgeSliderPopupView>(), &CompliancePopupStack::AgeSlider},
        {Runtime::TypeOf<PlayerAgePopupView>(), &CompliancePopupStack::AgeList},
        {Runtime::TypeOf<PersonalisedAdsView>(), &CompliancePopupStack::PersonalisedAds},
    };
    for (const Entry& entry : entries) {
        // Matches by identity of the TypeInfo object, so the request must name the exact view
        // type; asking for a base class of a listed view ends in the exception below.
        if (&entry.type == &viewType) return (this->*entry.build)(viewType);
    }
    throw Runtime::ArgumentException("The compliance popup stack cannot make a view of type " + viewType.FullName() +
                                     ".");
}

// A given source has the last word: if it returns null this throws, without falling back to the UI
// core's stack.
UI::IFullScreenPopupStack& CompliancePopupStack::Stack(const Runtime::TypeInfo& viewType) const {
    UI::IFullScreenPopupStack* stack =
        m_services.fullScreenPopupStack ? m_services.fullScreenPopupStack() : UI::CurrentFullScreenPopupStack();
    if (stack == nullptr) {
        throw Runtime::InvalidOperationException("The popup of " + viewType.FullName() +
                                                 " needs the UI's popup stack; the UI core is not initialized.");
    }
    return *stack;
}

template <class TPopup>
TPopup& CompliancePopupStack::CreatePopup(const Runtime::TypeInfo& viewType) const {
    UI::IFullScreenPopupStack& stack = Stack(viewType);
    TPopup* popup = nullptr;
    try {
        // Both failures of this call are told apart: an exception means the template could not be
        // built, a null result that the popup was gone again by the time the call returned.
        popup = stack.CreateAndInitButDontShow<TPopup>();
    } catch (const Runtime::Exception& error) {
        throw Runtime::InvalidOperationException("The popup of " + viewType.FullName() +
                                                 " could not be made from its template: " + error.Message());
    }
    if (popup == nullptr) {
        throw Runtime::InvalidOperationException("The popup of " + viewType.FullName() +
                                                 " destroyed itself while it was made.");
    }
    return *popup;
}

// Make receives the new popup and returns a unique_ptr to the view. It runs inside the try below,
// so a missing widget or service found while collecting takes the same clean-up path as a failing
// Initialize.
template <class TView, class TPopup, class Make>
std::shared_ptr<void> CompliancePopupStack::Bind(const Runtime::TypeInfo& viewType, Make make) const {
    TPopup& popup = CreatePopup<TPopup>(viewType);
    auto bound = std::make_shared<BoundView<TView>>();
    bound->side = std::make_shared<ConsentPopupSide>(popup);
    try {
        bound->view = make(popup);
        // The view's base class decides how it gets the side: as a reference it does not own, or
        // as a share of the ownership.
        if constexpr (std::is_base_of_v<UI::Ports::IConsentPopupViewInitializable, TView>) {
            bound->view->Initialize(*bound->side);
        } else {
            bound->view->Initialize(bound->side);
        }
    } catch (const Runtime::Exception& error) {
        // This is the sole owner, so the reset destroys the view and releases the side at once,
        // while the popup they refer to is still there.
        bound.reset();
        popup.Discard();
        throw Runtime::InvalidOperationException("The popup of " + viewType.FullName() +
                                                 " could not be bound: " + error.Message());
    }
    // Set after Initialize has succeeded, so a popup discarded above never reports to a half-bound
    // view. The weak pointer keeps the dialog from prolonging the view's life, and the locked one
    // keeps the holder alive during the call even if OnDestroy leads the caller to drop its last
    // reference.
    popup.SetDestroyedHandler([weak = std::weak_ptr<BoundView<TView>>(bound)] {
        if (auto alive = weak.lock()) alive->PopupDestroyed();
    });
    // The aliasing constructor yields a pointer that addresses the view but counts references on
    // the holder, so dropping the last copy runs ~BoundView. The address is that of a TView, so a
    // receiver of the shared_ptr<void> must cast back to exactly that type.
    TView* view = bound->view.get();
    return std::shared_ptr<TView>(std::move(bound), view);
}

// The template's widgets: "RewardTitle", "IconParent", "Price", "RewardQuantity" with its
// "Label", "Buy" with its "Label", and the notice link "NoticeLink" (a URL button); the dialog
// gives the not-enough colour and the icons by asset key.
std::shared_ptr<void> CompliancePopupStack::SpendingConfirmation(const Runtime::TypeInfo& viewType) const {
    // Copied to a local so that the link initialiser stored in the view keeps the provider alive
    // by itself and does not depend on this stack.
    auto noticeProvider = m_services.noticeProvider;
    return Bind<ConfirmationView, UI::PsaSpendingConfirmationPopup>(
        viewType, [noticeProvider](UI::PsaSpendingConfirmationPopup& popup) {
            ConfirmationView::Widgets widgets;
            widgets.notEnoughPriceColor = popup.NotEnoughPriceColor();
            std::vector<Compliance::PaymentServicesAct::UI::Spending::AssetMapper::ConfirmationAsset> icons;
            // The popup and the mapper use separate icon types, so the entries are copied field by
            // field before the mapper takes the finished list.
            for (const UI::PsaConfirmationIcon& icon : popup.ConfirmationAssets()) {
                Compliance::PaymentServicesAct::UI::Spending::AssetMapper::ConfirmationAsset asset;
                asset.Key = icon.Key;
                asset.Asset = icon.Asset;
                asset.Scale = icon.Scale;
                icons.push_back(std::move(asset));
            }
            widgets.assetMapper =
                Compliance::PaymentServicesAct::UI::Spending::AssetMapper::ConfirmationAssetMapper(std::move(icons));
            widgets.rewardTitleLabel = Label(popup, "RewardTitle");
            widgets.iconParent = std::make_shared<IconParentWidget>(popup.Child("IconParent"));
            widgets.priceLabel = Label(popup, "Price");
            widgets.rewardQuantityObject = Object(popup, "RewardQuantity");
            widgets.rewardQuantityLabel = Label(popup, "RewardQuantity/Label");
            widgets.buttonLabel = Label(popup, "Buy/Label");
            widgets.buyButton = Button(popup, "Buy");
            // The link initialiser runs later, when the dialog may be gone, so button and popup
            // are held as Refs that are asked again at that time, not as raw pointers.
            Engine::Ref<UI::GUI::UrlButton> link(&popup.Widget<UI::GUI::UrlButton>("NoticeLink", "URL button"));
            Engine::Ref<UI::CompliancePopup> owner(&popup);
            // The popup exists by now; throwing from inside this function lets Bind discard it and
            // add the view type to the message.
            if (!noticeProvider) {
                throw Runtime::InvalidOperationException(
                    "The spending confirmation's notice link needs the notice "
                    "provider; none is registered.");
            }
            // Nothing happens here yet: the view decides when to call this. It does nothing if the
            // button or the popup has been destroyed, and it asks the provider for the notice at
            // each call, so text and URL are those of that moment.
            widgets.initializeLinkButton = [link, owner, noticeProvider] {
                UI::GUI::UrlButton* button = link.Get();
                UI::CompliancePopup* popupNow = owner.Get();
                if (button == nullptr || popupNow == nullptr) return;
                button->Init(popupNow->GetInteractionLayer());
                const Compliance::PaymentServicesAct::PaymentServiceActNotice notice = noticeProvider->Get();
                button->SetLink(notice.LinkText, notice.Url);
            };
            return std::make_unique<ConfirmationView>(std::move(widgets));
        });
}

// "Free", "Paid" and "Total".
std::shared_ptr<void> CompliancePopupStack::GemInfo(const Runtime::TypeInfo& viewType) const {
    return Bind<PsaGemInfoView, UI::PsaGemInfoPopup>(viewType, [](UI::CompliancePopup& popup) {
        // The widgets are matched by position and share one type, so swapping "Free" and "Paid"
        // would still compile and put the amounts under the wrong captions.
        return std::make_unique<PsaGemInfoView>(
            PsaGemInfoView::Widgets{Label(popup, "Free"), Label(popup, "Paid"), Label(popup, "Total")});
    });
}

// "Yes", "Cancel" and "Message".
std::shared_ptr<void> CompliancePopupStack::AgeConfirmation(const Runtime::TypeInfo& viewType) const {
    auto localization = m_services.localization;
    // Checked before Bind, when no dialog has been built and there is nothing to discard.
    if (!localization) {
        throw Runtime::InvalidOperationException("The popup of " + viewType.FullName() +
                                                 " needs the localization adapter; none is registered.");
    }
    return Bind<PlayerAgeConfirmationPopupView, UI::PlayerAgeConfirmationPopup>(
        viewType, [localization](UI::CompliancePopup& popup) {
            // Positional again: "Yes" and "Cancel" have the same type, so their order here decides
            // which one confirms.
            return std::make_unique<PlayerAgeConfirmationPopupView>(
                PlayerAgeConfirmationPopupView::Widgets{Button(popup, "Yes"), Button(popup, "Cancel"),
                                                        Label(popup, "Message")},
                localization);
        });
}

// "Accept", the slider "AgeSlider" (a progress bar) with its "Age" label, "NotificationBadge",
// "Title", "Message" and "Years". The popup drives the intro every frame and places the thumb
// once it has become active.
std::shared_ptr<void> CompliancePopupStack::AgeSlider(const Runtime::TypeInfo& viewType) const {
    return Bind<PlayerAgeSliderPopupView, UI::PlayerAgeSliderPopup>(viewType, [](UI::CompliancePopup& popup) {
        PlayerAgeSliderPopupView::Widgets widgets;
        widgets.acceptButton = Button(popup, "Accept");
        widgets.ageSlider =
            std::make_shared<SliderWidget>(popup.Widget<Engine::Widgets::ProgressBar>("AgeSlider", "progress bar"));
        widgets.ageLabel = Label(popup, "AgeSlider/Age");
        widgets.notificationBadge = Object(popup, "NotificationBadge");
        widgets.title = Label(popup, "Title");
        widgets.message = Label(popup, "Message");
        widgets.yearsLabel = Label(popup, "Years");
        auto view = std::make_unique<PlayerAgeSliderPopupView>(std::move(widgets));
        // Returning the unique_ptr moves ownership but not the view, so this address stays good
        // for the handlers. They are installed before Bind calls Initialize.
        PlayerAgeSliderPopupView* raw = view.get();
        // The view's holder clears these before the view goes.
        popup.SetFrameHandler([raw](float seconds) { raw->Update(seconds); });
        popup.SetBecameActiveHandler([raw] { raw->OnBecameActive(); });
        return view;
    });
}

// "Accept" and the grid "Ages/Grid" (with its centring) whose rows are made from
// "UI/PlayerAgeRow".
std::shared_ptr<void> CompliancePopupStack::AgeList(const Runtime::TypeInfo& viewType) const {
    return Bind<PlayerAgePopupView, UI::PlayerAgeListPopup>(viewType, [](UI::CompliancePopup& popup) {
        // Both lookups use the same path because the grid and its centring are two components of
        // one object.
        auto grid = std::make_shared<AgeGridWidget>(
            popup.Widget<Engine::Widgets::Grid>("Ages/Grid", "grid"),
            popup.Widget<Engine::Widgets::CenterOnChild>("Ages/Grid", "centring"), "UI/PlayerAgeRow");
        return std::make_unique<PlayerAgePopupView>(PlayerAgePopupView::Widgets{Button(popup, "Accept"), grid});
    });
}

// "Title", "Body", and the buttons "Accept", "Decline", "Options" and "PrivacyNotice", each with
// its "Label". The view hears the application's focus changes through the popup.
std::shared_ptr<void> CompliancePopupStack::PersonalisedAds(const Runtime::TypeInfo& viewType) const {
    return Bind<PersonalisedAdsView, UI::PersonalisedAdsPopup>(viewType, [](UI::CompliancePopup& popup) {
        PersonalisedAdsView::Widgets widgets;
        widgets.m_declineButton = Button(popup, "Decline");
        widgets.m_acceptButton = Button(popup, "Accept");
        widgets.m_optionsButton = Button(popup, "Options");
        widgets.m_privacyNoticeButton = Button(popup, "PrivacyNotice");
        widgets.m_titleLabel = Label(popup, "Title");
        widgets.m_bodyLabel = Label(popup, "Body");
        widgets.m_acceptButtonLabel = Label(popup, "Accept/Label");
        widgets.m_declineButtonLabel = Label(popup, "Decline/Label");
        widgets.m_optionsButtonLabel = Label(popup, "Options/Label");
        widgets.m_privacyNoticeLabel = Label(popup, "PrivacyNotice/Label");
        auto view = std::make_unique<PersonalisedAdsView>(std::move(widgets));
        // Stays valid after the return below, which hands over ownership without moving the view
        // itself.
        PersonalisedAdsView* raw = view.get();
        // The view's holder clears this before the view goes.
        popup.SetFocusHandler([raw](bool hasFocus) { raw->OnApplicationFocus(hasFocus); });
        return view;
    });
}

void RegisterCompliancePopupStack(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<CompliancePopupStack>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The popup stack source is left empty, which makes Stack use the UI core's.
                CompliancePopupStack::Services services;
                // A service the container lacks stays null and does not stop the registration.
                // Without localization just the age confirmation fails, without the notice
                // provider just the spending confirmation; the other four dialogs need neither.
                resolver.TryResolve(services.localization);
                resolver.TryResolve(services.noticeProvider);
                return std::make_shared<CompliancePopupStack>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<UI::Ports::IPopupStack>();
}

}  // namespace Brask::Tezra::Bootstrap
