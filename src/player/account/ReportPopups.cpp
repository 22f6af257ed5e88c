/*
 * Runs the two dialogs of a report and turns each into an awaitable answer. The reason choice goes
 * through the UI's popup stack and gives back an index, or nothing when cancelled. The message
 * dialog is plain state: button presses go to the presenter, whose task ends the wait, and the
 * dialog is then closed. Views hold their presenter weakly and the list of made views is weak too,
 * so the presenter is what keeps its view alive.
 */
#include "player/account/ReportPopups.h"

#include <algorithm>

#include "engine/scene/Ref.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GenericOptionSelection.h"

namespace Brask::Tezra::Reporting {

namespace {

// The bytes of the first `limit` characters of UTF-8 text.
size_t PrefixOfCharacters(const std::string& text, int32_t limit) {
    // A negative limit means no limit, so the whole text is kept.
    if (limit < 0) return text.size();
    int32_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls on
        // a lead byte. With "aéb" (4 bytes) and limit 2, the count reaches 2 before the "b" at
        // index 3, and 3 is returned, keeping "aé" whole.
        if ((byte & 0xC0) == 0x80) continue;
        if (characters == limit) return i;
        ++characters;
    }
    return text.size();
}

}  // namespace

GUIPlayerReportingMessagePopup::~GUIPlayerReportingMessagePopup() { Close(); }

void GUIPlayerReportingMessagePopup::SetMessageInputLimit(int32_t limit) {
    m_messageInputLimit = limit;
    // Text already entered is cut as well, so a lowered limit holds at once and not just for the
    // next input.
    m_messageInput.resize(PrefixOfCharacters(m_messageInput, m_messageInputLimit));
}

void GUIPlayerReportingMessagePopup::SetMessageInput(const std::string& text) {
    m_messageInput = text.substr(0, PrefixOfCharacters(text, m_messageInputLimit));
}

void GUIPlayerReportingMessagePopup::PressConfirm() {
    if (!m_isOpen || !m_confirmEnabled) return;
    if (auto presenter = m_presenter.lock()) presenter->OnConfirm();
}

void GUIPlayerReportingMessagePopup::PressClose() {
    if (!m_isOpen) return;
    if (auto presenter = m_presenter.lock()) presenter->OnClose();
}

void GUIPlayerReportingMessagePopup::Open(std::shared_ptr<PlayerReportingMessagePresenter> presenter) {
    m_presenter = presenter;
    m_isOpen = true;
}

void GUIPlayerReportingMessagePopup::Close() {
    if (!m_isOpen) return;
    // Cleared before the presenter is told, because cancelling its wait can lead back to Close,
    // which then returns at once.
    m_isOpen = false;
    // A presenter that already answered keeps its answer.
    if (auto presenter = m_presenter.lock()) presenter->OnClose();
    m_presenter.reset();
}

UICoreReportPopups::UICoreReportPopups(std::shared_ptr<UI::IUICore> uiCore) : m_uiCore(std::move(uiCore)) {}

Runtime::Task<std::optional<int32_t>> UICoreReportPopups::ChooseOptionAsync(std::string header,
                                                                            std::vector<std::string> options) {
    UI::IFullScreenPopupStack* stack = m_uiCore != nullptr ? m_uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) throw Runtime::InvalidOperationException("The UI core is not initialized.");
    auto presenter = std::make_shared<UI::GenericOptionSelectionPresenter>(std::move(header), std::move(options),
                                                                           /*isDefaultOptionValid=*/false);
    auto context = std::make_shared<UI::GUIGenericOptionSelectionPopup::InitContext>();
    context->Presenter = presenter;
    Engine::Ref<UI::GUIGenericOptionSelectionPopup> popup(stack->Show<UI::GUIGenericOptionSelectionPopup>(context));
    // Checked before the first use, since the wait below would have no popup to answer it.
    if (popup.Get() == nullptr)
        throw Runtime::InvalidOperationException("The option-selection popup could not be created.");
    if (popup->View() == nullptr) {
        // Without its list view nothing could ever answer.
        Runtime::Task<void> closing = popup->BackAfterTweenAsync();
        co_await closing;
        throw Runtime::InvalidOperationException("The option-selection popup has no selection view.");
    }
    std::optional<int32_t> chosen;
    Runtime::Task<int32_t> result = presenter->GetResultAsync();
    try {
        chosen = co_await result;
    } catch (const Runtime::OperationCanceledException&) {
        chosen.reset();
    }
    // The popup may have been closed or destroyed during the wait, so the reference is read again
    // instead of trusting the earlier check.
    if (UI::GUIGenericOptionSelectionPopup* open = popup.Get(); open != nullptr && open->IsOpen()) {
        Runtime::Task<void> closing = open->BackAfterTweenAsync();
        co_await closing;
    }
    co_return chosen;
}

Runtime::Task<void> UICoreReportPopups::ShowMessagePopupAsync(
    std::shared_ptr<PlayerReportingMessagePresenter> presenter) {
    // Must come before MessageTask is taken: it replaces the presenter's source, and a task taken
    // earlier would end cancelled.
    presenter->Initialize();
    std::shared_ptr<GUIPlayerReportingMessagePopup> popup;
    for (const auto& made : m_madeViews) {
        auto view = made.lock();
        if (view != nullptr && view == presenter->View()) popup = view;
    }
    if (popup != nullptr) popup->Open(presenter);
    Runtime::Task<std::string> written = presenter->MessageTask();
    try {
        (void)co_await written;
    } catch (const Runtime::OperationCanceledException&) {
    }
    // After a confirm the source already holds its result, so the OnClose this triggers changes
    // nothing.
    if (popup != nullptr) popup->Close();
}

std::shared_ptr<GUIPlayerReportingMessagePopup> UICoreReportPopups::MakeMessageView() {
    // Entries of destroyed views are dropped here, which keeps the list from growing with each
    // report.
    std::erase_if(m_madeViews, [](const auto& made) { return made.expired(); });
    auto view = std::make_shared<GUIPlayerReportingMessagePopup>();
    m_madeViews.push_back(view);
    return view;
}

std::shared_ptr<GUIPlayerReportingMessagePopup> UICoreReportPopups::OpenMessagePopup() const {
    for (const auto& made : m_madeViews) {
        if (auto view = made.lock(); view != nullptr && view->IsOpen()) return view;
    }
    return nullptr;
}

}  // namespace Brask::Tezra::Reporting
