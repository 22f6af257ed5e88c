#include "ui/popups/GenericOptionSelection.h"

#include <utility>

#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::UI {

GenericOptionSelectionPresenter::GenericOptionSelectionPresenter(std::string header,
                                                                 std::vector<std::string> displayedOptions,
                                                                 bool isDefaultOptionValid)
    : m_header(std::move(header)),
      m_displayedOptions(std::move(displayedOptions)),
      m_isDefaultOptionValid(isDefaultOptionValid) {}

bool GenericOptionSelectionPresenter::IsCurrentSelectedOptionValid() const {
    if (!m_selectedOptionIndex) return false;
    return m_isDefaultOptionValid || *m_selectedOptionIndex != DEFAULT_OPTION_INDEX;
}

void GenericOptionSelectionPresenter::Initialize(IGenericOptionSelectionView& view) {
    m_view = &view;
    m_tokens = {
        view.AddSelectedOptionConfirmed([this] { return SelectedOptionConfirmed(); }),
        view.AddSelectedOptionChanged([this](int32_t index) { SetSelectedOptionByIndex(index); }),
        view.AddIsScrollingOptionsChanged([this](bool scrolling) { ScrollingOptionsChanged(scrolling); }),
        view.AddCloseRequested([this] { return CloseRequested(); }),
    };
    SetSelectedOptionByIndex(DEFAULT_OPTION_INDEX);
    view.SetHeader(m_header);
    view.SetOptions(m_displayedOptions);
    // A result still pending from an earlier view is not left behind.
    m_taskCompletionSource.TrySetCanceled();
    m_taskCompletionSource = Runtime::TaskCompletionSource<int32_t>();
}

void GenericOptionSelectionPresenter::SetSelectedOptionByIndex(int32_t index) {
    if (m_selectedOptionIndex == index) return;
    m_selectedOptionIndex = index;
    if (m_view) m_view->SetConfirmButtonEnabled(IsCurrentSelectedOptionValid());
}

void GenericOptionSelectionPresenter::ScrollingOptionsChanged(bool isScrolling) {
    if (m_view) m_view->SetConfirmButtonEnabled(!isScrolling && IsCurrentSelectedOptionValid());
}

std::shared_ptr<UIOperation> GenericOptionSelectionPresenter::SelectedOptionConfirmed() {
    if (!IsCurrentSelectedOptionValid()) {
        throw Runtime::InvalidOperationException(Runtime::Format("Can't confirm the current selected option with index {0}",
                                                                 m_selectedOptionIndex.value_or(-1)));
    }
    m_taskCompletionSource.TrySetResult(*m_selectedOptionIndex);
    return std::make_shared<FinishedOperation>();
}

std::shared_ptr<UIOperation> GenericOptionSelectionPresenter::CloseRequested() {
    m_taskCompletionSource.TrySetCanceled();
    return std::make_shared<FinishedOperation>();
}

void GenericOptionSelectionPresenter::Terminate(IGenericOptionSelectionView& view) {
    if (&view != m_view || m_tokens.size() != 4) return;
    view.RemoveSelectedOptionConfirmed(m_tokens[0]);
    view.RemoveSelectedOptionChanged(m_tokens[1]);
    view.RemoveIsScrollingOptionsChanged(m_tokens[2]);
    view.RemoveCloseRequested(m_tokens[3]);
    m_tokens.clear();
    m_view = nullptr;
    m_taskCompletionSource.TrySetCanceled();
}

}  // namespace Brask::Tezra::UI
