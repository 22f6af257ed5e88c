/*
 * Turns one content template into a paged popup and wraps that popup for a presenter. The factory
 * builds a fresh context and hands it to the injected creation callback, which must return an
 * initialised popup. Init checks the context, copies the template, counts its pages and only then
 * moves them out of the copy. The page tracker is shared between the factory and the popup, so
 * page turns recorded here can be read by other holders of that tracker. The view keeps an engine
 * reference instead of owning the popup, and its calls do nothing once that reference is empty.
 */
#include "social/info_popup/GUIEventMoreInfoPopup.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/SerializableType.h"
#include "ui/toolkit/GUIPageIndicator.h"

namespace Brask::Tezra::Social {

void GUIEventMoreInfoPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                 std::shared_ptr<UI::UICoordinator> coordinator) {
    // A refused context leaves no hidden popup behind: whoever made this one (the popup stack, off
    // its stack) gets the exception, not the object, so the popup goes at the end of the frame.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    // Both checks run before the base Init, so a refused context never reaches the base class or
    // the tracker.
    if (!own) {
        Engine::Object::Destroy(GameObject());
        throw Runtime::InvalidCastException();
    }
    const auto index = static_cast<size_t>(own->Type);
    // The enum value is used directly as an index. With three templates, values 0 to 2 pass if
    // their slot is filled, while 3, a negative value or an empty slot is refused.
    if (static_cast<int32_t>(own->Type) < 0 || index >= m_contentTemplates.size() ||
        m_contentTemplates[index].Get() == nullptr) {
        Engine::Object::Destroy(GameObject());
        throw Runtime::ArgumentOutOfRangeException("EventType");
    }

    UI::GUIPopup::Init(context, popupStack, coordinator);
    m_pageTracker = own->PageTracker;
    if (Engine::Widgets::ScrollView* scrollView = m_scrollView.Get())
        scrollView->SetInteractionLayer(GetInteractionLayer());
    if (Engine::Widgets::Label* header = m_header.Get()) {
        // The fallback is installed only when SetLocalize has supplied nothing, so it must be set
        // before Init to affect the header. Without a localisation service the key itself becomes
        // the text.
        if (!m_localize) {
            m_localize = [](const std::string& key) {
                auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
                return localization ? localization->Get(key) : key;
            };
        }
        header->SetText(m_localize(own->HeaderLocaString));
    }

    Engine::GameObject* content = Engine::Object::Instantiate(m_contentTemplates[index].Get(), m_eventQuarantine.Get());
    m_currentInfoContent = content;
    // Without a copy there are no pages: the indicator, the tracker's total and the subscription
    // are left untouched.
    if (content == nullptr) return;
    content->Transform()->SetLocalPosition(Engine::Vector3::Zero());
    content->Transform()->SetLocalScale(Engine::Vector3::One());
    // Must be read before the loop below empties the copy; afterwards the count would be 0.
    const int32_t pages = content->Transform()->ChildCount();

    if (UI::Toolkit::GUIPageIndicator* indicator = m_indicator.Get()) {
        indicator->Init(GetInteractionLayer(), pages, 0, GetUICoordinator());
        // The callback captures a bare this, so the subscription must not outlive the popup.
        // OnDestroy drops it.
        m_pageChanged = indicator->OnPageChanged().Subscribe([this](int32_t page) {
            if (m_pageTracker) m_pageTracker->PageVisited(page);
        });
    }
    // Set outside the indicator block, so the tracker learns the total even when no indicator is
    // assigned.
    if (m_pageTracker) m_pageTracker->SetTotalPages(pages);

    // Child 0 is taken each time because reparenting removes it from the copy. Pages A, B, C leave
    // as A, then B, then C, which keeps their order; an index counting upwards would skip B.
    if (Engine::Transform* parent = m_contentParent.Get()) {
        while (content->Transform()->ChildCount() > 0) content->Transform()->GetChild(0)->SetParent(parent, false);
    }
    // The search is on the copy's own object, which stays behind when its pages move. Only the
    // first matching component is initialised, and it may receive a null context.
    for (Engine::Component* component : content->GetComponents<Engine::Component>()) {
        if (auto* specific = dynamic_cast<ISpecificEventInfoContent*>(component)) {
            specific->Init(own->SpecificContext);
            break;
        }
    }
    // Runs after the pages have arrived, so that the layout includes them.
    if (Engine::Widgets::Grid* grid = m_contentGrid.Get()) grid->Reposition();
}

void GUIEventMoreInfoPopup::OnDestroy() {
    m_pageChanged = Runtime::Connection();
    UI::GUIPopup::OnDestroy();
    // The callback is moved out of the member before it runs, so a second pass through here finds
    // nothing to call.
    if (auto destroyed = std::exchange(m_onDestroyed, nullptr)) destroyed();
}

MoreInfoPopupView::MoreInfoPopupView(GUIEventMoreInfoPopup* popup) : m_popup(popup) {
    if (popup == nullptr) throw Runtime::ArgumentNullException("popup");
}

void MoreInfoPopupView::Show() {
    if (GUIEventMoreInfoPopup* popup = m_popup.Get()) popup->Show();
}

Runtime::Task<void> MoreInfoPopupView::BackAfterTweenAsync() {
    // The popup's own task is passed through, so a failure in its tween reaches the caller.
    if (GUIEventMoreInfoPopup* popup = m_popup.Get()) return popup->BackAfterTweenAsync();
    return Runtime::CompletedTask();
}

void MoreInfoPopupView::SetBackClicked(std::function<void()> onBackClicked) {
    GUIEventMoreInfoPopup* popup = m_popup.Get();
    if (popup == nullptr) return;
    // The delegate must return a task, so the plain callback runs first and a completed task
    // follows. An empty callback is accepted and leaves the click without effect.
    popup->SetBackClickAsyncDelegate([onBackClicked = std::move(onBackClicked)]() -> Runtime::Task<void> {
        if (onBackClicked) onBackClicked();
        return Runtime::CompletedTask();
    });
}

void MoreInfoPopupView::SetDestroyed(std::function<void()> onDestroyed) {
    // If the popup has already gone, the callback is dropped and not called late.
    if (GUIEventMoreInfoPopup* popup = m_popup.Get()) popup->SetDestroyed(std::move(onDestroyed));
}

MoreInfoPopupViewFactory::MoreInfoPopupViewFactory(CreatePopup createPopup,
                                                   std::shared_ptr<IInfoPopupPageTracker> pageTracker,
                                                   InfoPopupType popupType, std::string headerLocaKey)
    : m_createPopup(std::move(createPopup)),
      m_pageTracker(std::move(pageTracker)),
      m_popupType(popupType),
      m_headerLocaKey(std::move(headerLocaKey)) {
    if (!m_createPopup) throw Runtime::ArgumentNullException("createPopup");
}

// Each call makes a new context and popup, but the tracker is the same object every time, so views
// from one factory share their page record.
std::shared_ptr<IInfoPopupView> MoreInfoPopupViewFactory::CreateView() {
    auto context = std::make_shared<GUIEventMoreInfoPopup::InitContext>();
    context->Type = m_popupType;
    context->HeaderLocaString = m_headerLocaKey;
    context->PageTracker = m_pageTracker;
    GUIEventMoreInfoPopup* popup = m_createPopup(std::move(context));
    if (popup == nullptr) throw Runtime::InvalidOperationException("The more-info popup could not be created.");
    return std::make_shared<MoreInfoPopupView>(popup);
}

void RegisterMoreInfoPopupSceneComponents() {
    Engine::ComponentRegistry::Register<GUIEventMoreInfoPopup>("GUIEventMoreInfoPopup");
    (void)UI::TypeRef::Of<GUIEventMoreInfoPopup>();
}

}  // namespace Brask::Tezra::Social
