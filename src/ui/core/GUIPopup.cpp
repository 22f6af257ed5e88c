/*
 * Builds a dialog popup out of separately templated parts (container, background, button layout,
 * text layout) and takes it from opening to destruction. The Init overloads lead to Setup, which
 * assembles the parts first and then wires the interaction layer, the tween controller and the
 * back button to what was assembled. Show puts the popup on the stack before its open animation,
 * while the tweened closes animate first and leave the stack in their end action. Back hides,
 * takes the popup out of its container and destroys it. Buttons and labels are addressed by string
 * ids, and click handlers are bound to the layer Setup creates, so they are added after Init.
 */
#include "ui/core/GUIPopup.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/content/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"

namespace Brask::Tezra::UI {

namespace {

// Callers test the result before sending, so a popup still opens and closes when no event manager
// is registered; only its sound and closed events are dropped.
std::shared_ptr<GameStates::IEventManager> GUIPopupEvents() {
    return ::ServiceLocator<GameStates::IEventManager>::Service();
}

// The two lists are parallel: the key at index i belongs to the id at index i. The first match
// wins, and ids beyond the shorter list have no key: with three ids and two keys, the third id
// gives nullopt.
std::optional<std::string> KeyOf(const std::vector<std::string>& ids, const std::vector<std::string>& keys,
                                 const std::string& id) {
    const size_t count = std::min(ids.size(), keys.size());
    for (size_t i = 0; i < count; ++i) {
        if (ids[i] == id) return keys[i];
    }
    return std::nullopt;
}

// The template's T built under `parent`; null for an empty path.
template <class T>
T* Build(const std::string& path, Engine::Transform* parent) {
    // An empty path marks a part the popup does without, so code using the parts has to allow for
    // null.
    if (path.empty()) return nullptr;
    return Engine::Templates::InstantiateComponent<T>(path, parent);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again: "a" to "aa" turns "aba" into "aabaa" and stops. The searched text
    // must not be empty, since an empty string is found at every position and the loop would not
    // end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// ---- layouts

Engine::Widgets::Panel* GUIPopupContainer::Panel() const { return GetComponent<Engine::Widgets::Panel>(); }

std::vector<GUIButtonLayout::GUIButton> GUIButtonLayout::Buttons() const {
    std::vector<GUIButton> buttons;
    // The ids decide how many entries there are. A missing button or label becomes null in its
    // entry, and buttons or labels beyond the last id are left out.
    for (size_t i = 0; i < m_ids.size(); ++i) {
        buttons.push_back({m_ids[i], i < m_buttons.size() ? m_buttons[i].Get() : nullptr,
                           i < m_texts.size() ? m_texts[i].Get() : nullptr});
    }
    return buttons;
}

void GUIButtonLayout::GUIButton::SetActive(bool value) const {
    if (Button != nullptr) Button->GameObject()->SetActive(value);
}

void GUIButtonLayout::GUIButton::SetEnabled(bool value) const {
    if (Button != nullptr) Button->SetEnabled(value);
}

// The entry is a copy from a list built for this call, but its pointers lead to the live button
// and label, so calling SetActive or SetEnabled on it does change the screen. With duplicate ids
// the first one is returned.
std::optional<GUIButtonLayout::GUIButton> GUIButtonLayout::operator[](const std::string& id) const {
    for (const GUIButton& button : Buttons()) {
        if (button.Id == id) return button;
    }
    return std::nullopt;
}

std::vector<GUITextLayout::GUIText> GUITextLayout::Texts() const {
    std::vector<GUIText> texts;
    for (size_t i = 0; i < m_ids.size(); ++i) {
        GUIText text{m_ids[i], i < m_texts.size() ? m_texts[i].Get() : nullptr, {}};
        // Formats are kept by id rather than by index, so a text without one gets an empty
        // function, which Assemble tests before calling.
        for (const auto& [id, format] : m_formats) {
            if (id == text.Id) {
                text.Format = format;
                break;
            }
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

std::optional<GUITextLayout::GUIText> GUITextLayout::operator[](const std::string& id) const {
    for (const GUIText& text : Texts()) {
        if (text.Id == id) return text;
    }
    return std::nullopt;
}

// An id the layout doesn't have is ignored, and a second format for an id replaces the first. The
// label itself isn't touched here: the format takes effect when Assemble writes the text.
void GUITextLayout::SetTextFormat(const std::string& id, std::function<std::string(const std::string&)> format) {
    if (std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end()) return;
    std::erase_if(m_formats, [&id](const auto& entry) { return entry.first == id; });
    m_formats.emplace_back(id, std::move(format));
}

// ---- GUIPopup

void GUIPopup::Init(std::shared_ptr<GUIFullscreenPopup::InitContextBase> context, FullScreenPopupStack& popupStack) {
    // The cast gives null both for a context of another type and for a null one, so this overload
    // throws on a null context, while the typed overloads let Setup create a default.
    auto popupContext = std::dynamic_pointer_cast<InitContextBase>(context);
    if (!popupContext) {
        throw Runtime::InvalidCastException("The context of " + PopupClassName(*this) +
                                            " must be a GUIPopup::InitContextBase.");
    }
    Init(std::move(popupContext), popupStack, GetUICoordinator());
}

void GUIPopup::Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack,
                    std::shared_ptr<UICoordinator> coordinator) {
    Setup(std::move(context), popupStack, std::move(coordinator));
}

void GUIPopup::Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack,
                    std::shared_ptr<UICoordinator> coordinator, const std::string& overrideBackground,
                    const std::string& overrideButtonLayout) {
    // An empty override keeps the path the popup already has. The paths must be set before Setup,
    // because Assemble builds from them, and they have no effect on a part that already exists.
    if (!overrideBackground.empty()) m_popupBackgroundTemplate = overrideBackground;
    if (!overrideButtonLayout.empty()) m_buttonLayoutTemplate = overrideButtonLayout;
    Setup(std::move(context), popupStack, std::move(coordinator));
}

// The order matters. Assemble comes first because the container supplies the tween and the panel,
// and the button layout supplies the Back button. The layer must be stored before SetupBackButton,
// which binds the click to it.
void GUIPopup::Setup(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack,
                     std::shared_ptr<UICoordinator> coordinator) {
    if (!context) context = std::make_shared<InitContextBase>();
    Assemble();
    SetBlockInteraction(true);
    SetUICoordinator(coordinator);
    auto layer = std::make_shared<UIInteractionLayer>(PopupClassName(*this));
    SetLayerAndStack(layer, popupStack);
    GUIPopupContainer* container = m_popupContainer.Get();
    if (container != nullptr) {
        // The container carries the animation: its transform tween and end pose too.
        m_tweenController.SetTweenTransform(container->TweenController().TweenTransform());
        m_tweenController.SetOptionalEndTransform(container->TweenController().OptionalEndTransform());
    }
    // Without a container there is no open tween, so the controller runs the end actions of Show
    // and Hide at once.
    m_tweenController.Init(this, layer, container != nullptr ? container->OpenTween() : nullptr, coordinator);
    if (context->PopupOrigin.Get() != nullptr) m_tweenController.SetOrigin(context->PopupOrigin.Get());
    if (container != nullptr) {
        // One number serves as both render queue and depth. It is the panel's resting value:
        // opening may raise the popup above others already showing, and closing takes that raise
        // back.
        if (Engine::Widgets::Panel* panel = container->Panel()) {
            panel->SetStartingRenderQueue(m_renderQueue);
            panel->SetDepth(m_renderQueue);
        }
    }
    // The handler returns the close operation, so the click that started the close can track it
    // until the animation ends.
    SetupBackButton(context->HideBackButton, [this] { return BackAfterTween(); });
}

// As with the other three parts, an existing instance is kept, so assembling again doesn't build a
// second one.
void GUIPopup::CreateContainer(Engine::Transform* parent) {
    if (m_popupContainer.Get() == nullptr)
        m_popupContainer = Build<GUIPopupContainer>(m_popupContainerTemplate, parent);
}

void GUIPopup::CreateBackground(Engine::Transform* popupParent) {
    if (m_popupBackgroundInstance.Get() == nullptr)
        m_popupBackgroundInstance = Build<GUIPopupBackground>(m_popupBackgroundTemplate, popupParent);
}

void GUIPopup::CreateButtonLayout(Engine::Transform* popupParent) {
    if (m_buttonLayout.Get() == nullptr) m_buttonLayout = Build<GUIButtonLayout>(m_buttonLayoutTemplate, popupParent);
}

void GUIPopup::CreateTextLayout(Engine::Transform* popupParent) {
    if (m_textLayout.Get() == nullptr) m_textLayout = Build<GUITextLayout>(m_textLayoutTemplate, popupParent);
}

void GUIPopup::Assemble() {
    // Read before the popup is moved below: the container is built beside the popup, under this
    // same parent, and the popup then goes inside it.
    Engine::Transform* parent = Transform()->Parent();
    CreateContainer(parent);
    GUIPopupContainer* container = m_popupContainer.Get();
    // The parts go under the container's popup parent if it has one, otherwise directly under the
    // container, and without a container beside the popup.
    Engine::Transform* popupParent = container != nullptr && container->PopupParent() != nullptr
                                         ? container->PopupParent()
                                         : (container != nullptr ? container->Transform() : parent);
    CreateBackground(popupParent);
    CreateButtonLayout(popupParent);
    CreateTextLayout(popupParent);
    if (container != nullptr) {
        Transform()->SetParent(popupParent, false);
        // Its widgets bound to the panel they were made under (the UI root's): they draw and take
        // presses on the container's panel from now on, at the popup's render queue.
        for (auto* widget : GameObject()->GetComponentsInChildren<Engine::Widgets::Widget>(true))
            widget->ParentHasChanged();
        // The container takes the popup's name with the marker swapped: "GUIErrorPopup(Clone)"
        // gives "GUIErrorPopup(Container)". A name without the marker is used unchanged.
        std::string name = GameObject()->Name();
        ReplaceAll(name, "(Clone)", "(Container)");
        container->GameObject()->SetName(name);
    }

    // One angle is drawn and given to the background, buttons, texts and popup alike, so that they
    // lean together; separate draws would set them askew to each other. Outside play mode, and in
    // the editor, the angle stays 0.
    m_tilt = 0.0f;
    if (m_allowRandomRotation && Engine::Application::IsPlaying() && !Engine::Application::IsEditor())
        m_tilt = Engine::Random::Range(-RANDOM_ROTATION_MAX, RANDOM_ROTATION_MAX);
    const Engine::Quaternion tilt = Engine::Quaternion::Euler({0.0f, 0.0f, m_tilt});
    if (GUIPopupBackground* background = m_popupBackgroundInstance.Get()) background->Transform()->SetRotation(tilt);
    if (GUIButtonLayout* buttons = m_buttonLayout.Get()) buttons->Transform()->SetRotation(tilt);
    if (GUITextLayout* texts = m_textLayout.Get()) texts->Transform()->SetRotation(tilt);
    Transform()->SetRotation(tilt);

    if (GUIButtonLayout* buttons = m_buttonLayout.Get()) {
        for (const auto& entry : buttons->Buttons()) {
            // An id without a key, or with an empty one, leaves the label showing the text it
            // already has.
            std::optional<std::string> key = GetButtonText(entry.Id);
            if (key && !key->empty() && entry.Text != nullptr)
                entry.Text->SetText(Engine::Widgets::Localization::Get(*key));
        }
    }
    if (GUITextLayout* texts = m_textLayout.Get()) {
        for (const auto& entry : texts->Texts()) {
            std::optional<std::string> key = GetLabelText(entry.Id);
            if (!key || key->empty() || entry.Text == nullptr) continue;
            std::string text = Engine::Widgets::Localization::Get(*key);
            // The format receives the localised text, not the key.
            entry.Text->SetText(entry.Format ? entry.Format(text) : text);
        }
    }
}

// Returns the localisation key, not the text to show; Assemble looks the key up.
std::optional<std::string> GUIPopup::GetButtonText(const std::string& buttonId) const {
    return KeyOf(m_buttonKeyIds, m_buttonKeys, buttonId);
}

std::optional<std::string> GUIPopup::GetLabelText(const std::string& textId) const {
    return KeyOf(m_textKeyIds, m_textKeys, textId);
}

std::optional<std::string> GUIPopup::GetDynamicContentText(const std::string& id) const {
    return KeyOf(m_dynamicContentTextKeyIds, m_dynamicContentTextKeys, id);
}

void GUIPopup::SetupBackButton(bool hideBackButton, ClickDelegate handler) {
    std::optional<GUIButtonLayout::GUIButton> back;
    // A "Back" entry in the button layout takes precedence over a back button the popup already
    // had.
    if (GUIButtonLayout* buttons = m_buttonLayout.Get()) back = (*buttons)["Back"];
    if (back && back->Button != nullptr) m_backButton = back->Button;
    GUI::Button* button = m_backButton.Get();
    if (button == nullptr) return;
    button->SetClickDelegate(GetInteractionLayer(), std::move(handler), GetUICoordinator());
    // The click handler is bound before hiding, so a button shown later through
    // SetBackButtonActive already works.
    if (hideBackButton && back && back->Button != nullptr) back->Button->GameObject()->SetActive(false);
}

// The parts are built under the container, so a search from the popup's own object would miss
// their panels when the popup is raised.
Engine::GameObject* GUIPopup::PanelRoot() const {
    GUIPopupContainer* container = m_popupContainer.Get();
    return container != nullptr ? container->GameObject() : GameObject();
}

void GUIPopup::Show(std::function<void()> onDone) {
    GUIPopupContainer* container = m_popupContainer.Get();
    if (container != nullptr) container->GameObject()->SetActive(true);
    GameObject()->SetActive(true);
    // Show on an open popup only makes the objects active again; its onDone is not called.
    if (IsOpen()) return;
    OpenOnStack();
    if (auto events = GUIPopupEvents())
        events->Send(
            PopupAudioEventArgs{container != nullptr ? container->Sound() : PopupSound::Default, true, "popup show"});
    // Set before the animation starts, because without an animation the end action runs inside the
    // next call and must find the popup open.
    SetOpen(true);
    m_tweenController.Show([this, onDone = std::move(onDone)] {
        SettleShowWaiters(true);
        if (onDone) onDone();
    });
    EventSystemExtensions::SetInteraction(false);
}

// With a container, switching it off hides the popup and the parts below it, which is why Show
// activates both objects. Exited and the closed event go out on every call, whatever CloseOnStack
// returns.
void GUIPopup::Hide() {
    GUIPopupContainer* container = m_popupContainer.Get();
    (container != nullptr ? container->GameObject() : GameObject())->SetActive(false);
    CloseOnStack();
    InvokeExited();
    if (auto events = GUIPopupEvents())
        events->Send(PopupClosedEvent(m_analyticsPopupId, m_analyticsPopupState, m_analyticsLastEventID));
}

// The sound event goes out as the close starts, but the popup stays open and on the stack until
// the animation ends and the end action calls Hide or Back.
std::shared_ptr<UIOperation> GUIPopup::CloseAfterTween(std::function<void()> endAction) {
    GUIPopupContainer* container = m_popupContainer.Get();
    if (auto events = GUIPopupEvents())
        events->Send(
            PopupAudioEventArgs{container != nullptr ? container->Sound() : PopupSound::Default, false, "popup hide"});
    return m_tweenController.Hide(std::move(endAction));
}

std::shared_ptr<UIOperation> GUIPopup::BackAfterTween() {
    return CloseAfterTween([this] { Back(); });
}

// Unlike BackAfterTween, this keeps the popup and its container, so it can be shown again.
std::shared_ptr<UIOperation> GUIPopup::HideAfterTween() {
    return CloseAfterTween([this] { Hide(); });
}

void GUIPopup::Back() {
    Hide();
    TearDown();
    Engine::Object::Destroy(GameObject());
}

void GUIPopup::TearDown() { Disassemble(); }

void GUIPopup::Disassemble() {
    GUIPopupContainer* container = m_popupContainer.Get();
    // When the reference is empty, the container is looked for among the popup's parents; if none
    // is found there is nothing to undo, so a repeated call does no harm.
    if (container == nullptr) container = GetComponentInParent<GUIPopupContainer>(true);
    if (container == nullptr) return;
    // The popup must leave the container before the container is destroyed, or it would be
    // destroyed along with it. Back destroys the popup's own object afterwards.
    Transform()->SetParent(container->Transform()->Parent(), false);
    Engine::Object::Destroy(container->GameObject());
    m_popupContainer = nullptr;
}

void GUIPopup::SetOrigin(Engine::Transform* origin) { m_tweenController.SetOrigin(origin); }

// Call after Init, since the layout and the layer come from Setup. An unknown id, or an entry
// without a button, is silently ignored.
void GUIPopup::AddButtonClickHandler(ClickDelegate handler, const std::string& buttonId) {
    GUIButtonLayout* buttons = m_buttonLayout.Get();
    if (buttons == nullptr) return;
    if (auto entry = (*buttons)[buttonId]; entry && entry->Button != nullptr)
        entry->Button->SetClickDelegate(GetInteractionLayer(), std::move(handler), GetUICoordinator());
}

void GUIPopup::AddAsyncButtonClickHandler(ClickAsyncDelegate handler, const std::string& buttonId) {
    GUIButtonLayout* buttons = m_buttonLayout.Get();
    if (buttons == nullptr) return;
    if (auto entry = (*buttons)[buttonId]; entry && entry->Button != nullptr)
        entry->Button->SetClickAsyncDelegate(GetInteractionLayer(), std::move(handler), GetUICoordinator());
}

void GUIPopup::SetButtonActive(const std::string& buttonId, bool value) {
    GUIButtonLayout* buttons = m_buttonLayout.Get();
    if (buttons == nullptr) return;
    if (auto entry = (*buttons)[buttonId]) entry->SetActive(value);
}

void GUIPopup::SetTextFormat(const std::string& textId, std::function<std::string(const std::string&)> format) {
    if (GUITextLayout* texts = m_textLayout.Get()) texts->SetTextFormat(textId, std::move(format));
}

// Call after Init: Setup chooses the back button and binds the closing handler to it, so a handler
// set earlier would be followed by that one.
void GUIPopup::SetBackClickAsyncDelegate(ClickAsyncDelegate handler) {
    if (GUI::Button* back = m_backButton.Get())
        back->SetClickAsyncDelegate(GetInteractionLayer(), std::move(handler), GetUICoordinator());
}

// Acts on whichever back button Setup settled on, the layout's or the popup's own, and does
// nothing when there is neither.
void GUIPopup::SetBackButtonActive(bool active) {
    if (GUI::Button* back = m_backButton.Get()) back->GameObject()->SetActive(active);
}

void GUIPopup::SetBackButtonEnabled(bool enable) {
    if (GUI::Button* back = m_backButton.Get()) back->SetEnabled(enable);
}

}  // namespace Brask::Tezra::UI
