/*
 * Fills the modifiers popup from the repository's enabled list, shows it, and reports its opening
 * and closing through the event manager. The factory must run first: it creates the hidden view,
 * then the presenter, and links the two. TryShowPopup pushes texts and images through the view
 * interface and hands back a task that stays open while the popup is up. Closing runs the other
 * way, from the view's TearDown or OnDestroy through NotifyClosed to the presenter's PopupClosed,
 * which completes that task.
 */
#include "game/birds/modifiers/GameplayModifiersPopup.h"

#include "backend/config/PlatformHelpers.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "game/birds/TemplateAssets.h"
#include "runtime/Enum.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::GameplayModifiers {

namespace Analytics {

std::string ModifiersStringParser::Parse(const std::vector<GameplayModifierType>& modifiers) const {
    std::string text;
    for (GameplayModifierType type : modifiers) {
        // The comma goes in only once there is text before it, so a single modifier has no
        // separator and an empty list gives an empty string.
        if (!text.empty()) text += ",";
        text += ToString(type);
    }
    return text;
}

GameplayModifiersAnalytics::GameplayModifiersAnalytics(
    std::shared_ptr<GameStates::IEventManager> eventManager,
    std::shared_ptr<Repositories::IGameplayModifiersRepository> repository)
    : m_eventManager(std::move(eventManager)), m_repository(std::move(repository)) {}

void GameplayModifiersAnalytics::PopupShown(const std::vector<GameplayModifierType>& modifiers) {
    m_eventManager->Send(Tezra::UI::PopupShownEvent(kPopupId, m_stringParser.Parse(modifiers), ""));
}

void GameplayModifiersAnalytics::AddToPlayerState(std::unordered_map<std::string, std::string>& playerState) {
    auto enabled = m_repository->GetEnabledModifiers();
    // Without enabled modifiers the map is left as it is, so an entry already stored under this
    // key stays; otherwise that entry is overwritten.
    if (enabled && !enabled->empty()) playerState[kPlayerStateKey] = m_stringParser.Parse(*enabled);
}

void GameplayModifiersAnalytics::PopupClosed(const std::vector<GameplayModifierType>& modifiers) {
    m_eventManager->Send(Tezra::UI::PopupClosedEvent(kPopupId, m_stringParser.Parse(modifiers), ""));
}

}  // namespace Analytics

namespace UI {

GameplayModifiersPresenter::GameplayModifiersPresenter(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization, IGameplayModifiersView* view,
    std::shared_ptr<Analytics::IGameplayModifiersAnalytics> analytics,
    std::shared_ptr<Repositories::IGameplayModifiersRepository> repository)
    : m_localization(std::move(localization)),
      m_view(view),
      m_analytics(std::move(analytics)),
      m_repository(std::move(repository)) {}

std::string GameplayModifiersPresenter::Key(GameplayModifierType type, const char* part) const {
    // The type named LowGravity with the part DESC gives "GameplayModifiers-LowGravity-Desc".
    return std::string(GAMEPLAY_MODIFIERS) + "-" + ToString(type) + "-" + part;
}

Runtime::Task<bool> GameplayModifiersPresenter::TryShowPopup() {
    auto enabled = m_repository->GetEnabledModifiers();
    // m_view is null after PopupClosed, so a view that has already closed gives false here instead
    // of being called through a stale pointer.
    if (!enabled || enabled->empty() || m_view == nullptr) return Runtime::FromResult(false);
    // The copy makes the close event report the same modifiers as the shown event, even if the
    // repository's list changes while the popup is open.
    m_enabledModifiers = *enabled;
    const auto count = static_cast<int32_t>(m_enabledModifiers.size());
    // A single modifier brings its own title; two or more share one fixed title, whatever they
    // are.
    m_view->SetTitle(
        m_localization->Get(count == 1 ? Key(m_enabledModifiers.front(), TITLE) : std::string(LOCAKEY_DOUBLE_TROUBLE)));
    m_view->SetBottomMessage(m_localization->Get(LOCAKEY_BOTTOM_MESSAGE));
    m_view->SetModifiersVisibility(count);
    for (int32_t i = 0; i < count; ++i) {
        const GameplayModifierType type = m_enabledModifiers[static_cast<size_t>(i)];
        m_view->SetModifierDescription(count, i, m_localization->Get(Key(type, DESC)));
        m_view->SetModifierImage(count, i, std::string(RESOURCES_PATH) + ToString(type));
    }
    // The completion source must exist before Show. PopupClosed neither reports nor completes
    // anything while it is empty, so a view that closed during Show would otherwise leave the
    // caller waiting.
    m_taskCompletion.emplace();
    Runtime::Task<bool> closed = m_taskCompletion->Task();
    m_view->Show();
    m_analytics->PopupShown(m_enabledModifiers);
    return closed;
}

void GameplayModifiersPresenter::PopupClosed() {
    // A repeated call stops here, which keeps the close event and the task result to one each.
    if (m_closed) return;
    m_closed = true;
    m_view = nullptr;
    if (!m_taskCompletion) return;  // closed before it was shown
    // The event is sent before the task completes, so code waiting on the task continues after the
    // close has been reported.
    m_analytics->PopupClosed(m_enabledModifiers);
    m_taskCompletion->TrySetResult(true);
}

std::shared_ptr<GameplayModifiersPresenter> GameplayModifiersViewFactory::Create() {
    auto uiCore = ::ServiceLocator<Tezra::UI::IUICore>::Service();
    Tezra::UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) return nullptr;
    // The view stays hidden at this point because its texts, layout and images are only filled in
    // later, by TryShowPopup.
    auto* view = stack->CreateAndInitButDontShow<Views::GameplayModifiersView>();
    if (view == nullptr) return nullptr;
    auto analytics = std::make_shared<Analytics::GameplayModifiersAnalytics>(
        std::make_shared<Commons::Vantor::EventManagerAdapter>(::ServiceLocator<GameStates::IEventManager>::Service()),
        ::ServiceLocator<Repositories::IGameplayModifiersRepository>::Service());
    auto presenter = std::make_shared<GameplayModifiersPresenter>(
        std::make_shared<Frameworks::Localization::LocalizationAdapter>(), view, std::move(analytics),
        ::ServiceLocator<Repositories::IGameplayModifiersRepository>::Service());
    // The view owns the presenter while the presenter keeps only a raw pointer back, so the two
    // form no ownership cycle. Without this link, closing the view would never reach the presenter
    // and its task would stay open.
    view->SetPresenter(presenter);
    return presenter;
}

}  // namespace UI

namespace UI::Views {

void GameplayModifiersView::SetPresenter(std::shared_ptr<GameplayModifiersPresenter> presenter) {
    m_presenter = std::move(presenter);
}

void GameplayModifiersView::SetTitle(const std::string& text) {
    if (Engine::Widgets::Label* label = m_title.Get()) label->SetText(text);
}

void GameplayModifiersView::SetBottomMessage(const std::string& text) {
    if (Engine::Widgets::Label* label = m_bottomMessage.Get()) label->SetText(text);
}

// The base class has to be named: a plain Show() would pick this same override and recurse without
// end.
void GameplayModifiersView::Show() { GUIFullscreenPopup::Show(); }

ModifiersView* GameplayModifiersView::Layout(int32_t count) const {
    if (count <= 0 || m_modifiersView.empty()) return nullptr;
    // Counts start at 1 and entries at 0. With three layouts, a count of 2 selects entry 1, and a
    // count of 5 is cut to 3 and selects entry 2.
    const size_t index = std::min(static_cast<size_t>(count), m_modifiersView.size()) - 1;
    return m_modifiersView[index].Get();
}

void GameplayModifiersView::SetModifiersVisibility(int32_t count) {
    // Every layout is switched off first, so at most one is active afterwards, whichever was on
    // before.
    for (const auto& layout : m_modifiersView) {
        if (layout) layout->GameObject()->SetActive(false);
    }
    if (count > static_cast<int32_t>(m_modifiersView.size())) {
        Engine::Debug::LogError("The gameplay modifiers popup has " + std::to_string(m_modifiersView.size()) +
                                " layouts for " + std::to_string(count) + " modifiers; the last one is shown");
    }
    if (ModifiersView* layout = Layout(count)) layout->GameObject()->SetActive(true);
}

void GameplayModifiersView::SetModifierDescription(int32_t count, int32_t index, const std::string& text) {
    ModifiersView* layout = Layout(count);
    // With more modifiers than layouts, the presenter still passes every index, and those beyond
    // the last layout's slots are dropped here.
    if (layout == nullptr || index < 0 || static_cast<size_t>(index) >= layout->m_texts.size()) return;
    if (Engine::Widgets::Label* label = layout->m_texts[static_cast<size_t>(index)].Get()) label->SetText(text);
}

void GameplayModifiersView::SetModifierImage(int32_t count, int32_t index, const std::string& templatePath) {
    ModifiersView* layout = Layout(count);
    if (layout == nullptr || index < 0 || static_cast<size_t>(index) >= layout->m_imageContainers.size()) return;
    Engine::Transform* container = layout->m_imageContainers[static_cast<size_t>(index)].Get();
    if (container == nullptr) return;
    // Going from the last child to the first keeps the remaining indexes valid even if a destroyed
    // child leaves the container at once. The new image is added only after this loop, which would
    // otherwise remove it too.
    for (int32_t i = container->ChildCount() - 1; i >= 0; --i)
        Engine::Object::Destroy(container->GetChild(i)->GameObject());
    Gameplay::InstantiateTemplateAsset(templatePath, container, "gameplay modifier image");
}

void GameplayModifiersView::NotifyClosed() {
    // The move empties m_presenter before the call, so an OnDestroy that follows TearDown finds
    // nothing to notify. The local pointer keeps the presenter alive until PopupClosed returns.
    if (auto presenter = std::move(m_presenter)) presenter->PopupClosed();
}

void GameplayModifiersView::TearDown() { NotifyClosed(); }

void GameplayModifiersView::OnDestroy() {
    NotifyClosed();
    GUIFullscreenPopup::OnDestroy();
}

}  // namespace UI::Views

}  // namespace Brask::Tezra::GameplayModifiers
