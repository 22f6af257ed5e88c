/*
 * Connects a presenter, which decides whether a selection may be confirmed, to a view made of a
 * scrolling list and two buttons. The view's Init binds its widgets and calls the presenter's
 * Initialize, which registers four handlers and then fills in the header and options. Drags and
 * centred rows flow from the view to the presenter, which answers by enabling or disabling the
 * confirm button. Confirming or closing completes the task from GetResultAsync, and destroying the
 * view terminates the presenter.
 */
#include "ui/popups/GenericOptionSelection.h"

#include <utility>

#include <algorithm>

#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::UI {

GenericOptionSelectionPresenter::GenericOptionSelectionPresenter(std::string header,
                                                                 std::vector<std::string> displayedOptions,
                                                                 bool isDefaultOptionValid)
    : m_header(std::move(header)),
      m_displayedOptions(std::move(displayedOptions)),
      m_isDefaultOptionValid(isDefaultOptionValid) {}

// With the default option not accepted, index 0 is invalid and index 3 is valid; with it accepted,
// both are. Before anything is selected the answer is false.
bool GenericOptionSelectionPresenter::IsCurrentSelectedOptionValid() const {
    if (!m_selectedOptionIndex) return false;
    return m_isDefaultOptionValid || *m_selectedOptionIndex != DEFAULT_OPTION_INDEX;
}

void GenericOptionSelectionPresenter::Initialize(IGenericOptionSelectionView& view) {
    m_view = &view;
    // Terminate removes handlers by position in this list, so the order here and the indices there
    // must change together.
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
    // GetResultAsync has to be called after this point: a task taken earlier belongs to the source
    // that was just cancelled.
    m_taskCompletionSource = Runtime::TaskCompletionSource<int32_t>();
}

void GenericOptionSelectionPresenter::SetSelectedOptionByIndex(int32_t index) {
    // An empty optional equals no index, so the very first selection always gets through.
    if (m_selectedOptionIndex == index) return;
    m_selectedOptionIndex = index;
    if (m_view) m_view->SetConfirmButtonEnabled(IsCurrentSelectedOptionValid());
}

void GenericOptionSelectionPresenter::ScrollingOptionsChanged(bool isScrolling) {
    // While the list moves, the centred row is undecided, so confirming is off; when it stops, the
    // button follows the validity of the stored selection.
    if (m_view) m_view->SetConfirmButtonEnabled(!isScrolling && IsCurrentSelectedOptionValid());
}

std::shared_ptr<UIOperation> GenericOptionSelectionPresenter::SelectedOptionConfirmed() {
    if (!IsCurrentSelectedOptionValid()) {
        // The message shows -1 when nothing has been selected yet.
        throw Runtime::InvalidOperationException(Runtime::Format(
            "Can't confirm the current selected option with index {0}", m_selectedOptionIndex.value_or(-1)));
    }
    // The Try form makes a later confirm or close harmless once the result is complete.
    m_taskCompletionSource.TrySetResult(*m_selectedOptionIndex);
    return std::make_shared<FinishedOperation>();
}

std::shared_ptr<UIOperation> GenericOptionSelectionPresenter::CloseRequested() {
    m_taskCompletionSource.TrySetCanceled();
    return std::make_shared<FinishedOperation>();
}

void GenericOptionSelectionPresenter::Terminate(IGenericOptionSelectionView& view) {
    // Calls for a view other than the current one are ignored, as is a second call, since m_view
    // is null by then.
    if (&view != m_view || m_tokens.size() != 4) return;
    view.RemoveSelectedOptionConfirmed(m_tokens[0]);
    view.RemoveSelectedOptionChanged(m_tokens[1]);
    view.RemoveIsScrollingOptionsChanged(m_tokens[2]);
    view.RemoveCloseRequested(m_tokens[3]);
    m_tokens.clear();
    m_view = nullptr;
    m_taskCompletionSource.TrySetCanceled();
}

void GUIGenericOptionSelectionItemView::Refresh(const std::shared_ptr<Widgets::BaseInfiniteElementData>& data) {
    auto option = std::dynamic_pointer_cast<GenericOptionSelectionItemData>(data);
    if (!option) return;
    if (Engine::Widgets::Label* text = m_itemText.Get()) text->SetText(option->OptionName);
    // OnCenter reports this index, so it has to be updated together with the text whenever the row
    // receives new data.
    Index = option->DataListIndex;
}

void GUIGenericOptionSelectionView::Init(std::shared_ptr<UIInteractionLayer> interactionLayer,
                                         std::shared_ptr<UICoordinator> uiCoordinator,
                                         std::shared_ptr<IGenericOptionSelectionPresenter> presenter) {
    if (GUI::AnimatedButton* confirm = m_confirmButton.Get()) {
        // The handler list is read at the click, not here, so the buttons can be bound before the
        // presenter registers its handlers.
        confirm->SetClickDelegate(
            interactionLayer, [this] { return Raise(m_selectedOptionConfirmed); }, uiCoordinator);
    }
    if (GUI::AnimatedButton* close = m_closeButton.Get()) {
        close->SetClickDelegate(
            interactionLayer, [this] { return Raise(m_closeRequested); }, uiCoordinator);
    }
    if (Widgets::IGridCenterAfterMomentum* centring = GridCenteredChild()) {
        centring->SetOnCenter([this](Engine::GameObject* centeredObject) { OnCenter(centeredObject); });
    }
    // Stored before Initialize calls back into this view, and kept so that OnDestroy can terminate
    // it. Without a presenter the list is never filled from here.
    m_presenter = std::move(presenter);
    if (m_presenter) m_presenter->Initialize(*this);
    if (Engine::Widgets::ScrollView* scrollView = m_scrollView.Get()) {
        m_dragStarted = scrollView->OnDragStarted().Subscribe([this] { RaiseIsScrolling(true); });
    }
}

Widgets::IGridCenterAfterMomentum* GUIGenericOptionSelectionView::GridCenteredChild() const {
    Engine::GameObject* object = m_gridCenteredChild.Get();
    return object != nullptr ? object->GetComponent<Widgets::IGridCenterAfterMomentum>() : nullptr;
}

template <class H>
int32_t GUIGenericOptionSelectionView::Add(Handlers<H>& handlers, H handler) {
    // One counter serves all four lists and is raised before use, so tokens start at 1. On a new
    // view the presenter's handlers get 1 to 4.
    handlers.emplace_back(++m_nextToken, std::move(handler));
    return m_nextToken;
}

template <class H>
void GUIGenericOptionSelectionView::Remove(Handlers<H>& handlers, int32_t token) {
    std::erase_if(handlers, [token](const auto& entry) { return entry.first == token; });
}

std::shared_ptr<UIOperation> GUIGenericOptionSelectionView::Raise(const Handlers<OperationHandler>& handlers) {
    std::shared_ptr<UIOperation> operation;
    // Iterating over a copy lets a handler add or remove handlers, for instance through Terminate,
    // without invalidating the loop.
    const Handlers<OperationHandler> running = handlers;
    for (const auto& [token, handler] : running) {
        if (handler) operation = handler();
    }
    return operation;
}

void GUIGenericOptionSelectionView::RaiseIsScrolling(bool isScrolling) {
    const auto running = m_isScrollingOptionsChanged;
    for (const auto& [token, handler] : running) {
        if (handler) handler(isScrolling);
    }
}

void GUIGenericOptionSelectionView::OnCenter(Engine::GameObject* centeredObject) {
    // The end of scrolling must be announced even if the selection has not changed. If option 3 is
    // dragged and settles on 3 again, the presenter ignores the repeated index, and only this call
    // turns the confirm button back on.
    RaiseIsScrolling(false);
    auto* row = centeredObject != nullptr ? centeredObject->GetComponent<GUIGenericOptionSelectionItemView>() : nullptr;
    // The previous selection stays in force when the centred object is not a row.
    if (row == nullptr) {
        Engine::Debug::LogWarning("The centred object is no option row");
        return;
    }
    const int32_t index = row->Index;
    const auto running = m_selectedOptionChanged;
    for (const auto& [token, handler] : running) {
        if (handler) handler(index);
    }
}

int32_t GUIGenericOptionSelectionView::AddSelectedOptionConfirmed(OperationHandler handler) {
    return Add(m_selectedOptionConfirmed, std::move(handler));
}
void GUIGenericOptionSelectionView::RemoveSelectedOptionConfirmed(int32_t token) {
    Remove(m_selectedOptionConfirmed, token);
}
int32_t GUIGenericOptionSelectionView::AddCloseRequested(OperationHandler handler) {
    return Add(m_closeRequested, std::move(handler));
}
void GUIGenericOptionSelectionView::RemoveCloseRequested(int32_t token) { Remove(m_closeRequested, token); }
int32_t GUIGenericOptionSelectionView::AddSelectedOptionChanged(std::function<void(int32_t)> handler) {
    return Add(m_selectedOptionChanged, std::move(handler));
}
void GUIGenericOptionSelectionView::RemoveSelectedOptionChanged(int32_t token) {
    Remove(m_selectedOptionChanged, token);
}
int32_t GUIGenericOptionSelectionView::AddIsScrollingOptionsChanged(std::function<void(bool)> handler) {
    return Add(m_isScrollingOptionsChanged, std::move(handler));
}
void GUIGenericOptionSelectionView::RemoveIsScrollingOptionsChanged(int32_t token) {
    Remove(m_isScrollingOptionsChanged, token);
}

void GUIGenericOptionSelectionView::SetHeader(const std::string& header) {
    if (Engine::Widgets::Label* label = m_header.Get()) label->SetText(header);
}

void GUIGenericOptionSelectionView::SetOptions(const std::vector<std::string>& optionNames) {
    Widgets::InfiniteElementList options;
    options.reserve(optionNames.size());
    for (size_t i = 0; i < optionNames.size(); ++i) {
        auto option = std::make_shared<GenericOptionSelectionItemData>();
        option->OptionName = optionNames[i];
        // The position in optionNames becomes the index that is finally returned as the result, so
        // the order of the names matters.
        option->DataListIndex = static_cast<int32_t>(i);
        options.push_back(std::move(option));
    }
    Widgets::InfiniteListPopulator* list = m_listPopolator.Get();
    if (list == nullptr) return;
    list->DisableDragStartDuringInitialization();
    list->Init(options, 0, false);
}

void GUIGenericOptionSelectionView::SetConfirmButtonEnabled(bool isEnabled) {
    if (GUI::AnimatedButton* confirm = m_confirmButton.Get()) confirm->SetEnabled(isEnabled);
}

// Terminate removes the presenter's handlers while the view still exists and cancels a pending
// result. The centring callback and the drag subscription both capture this object, so they are
// released here too.
void GUIGenericOptionSelectionView::OnDestroy() {
    if (m_presenter) m_presenter->Terminate(*this);
    if (Widgets::IGridCenterAfterMomentum* centring = GridCenteredChild()) centring->SetOnCenter(nullptr);
    m_dragStarted.Disconnect();
}

void GUIGenericOptionSelectionPopup::Init(std::shared_ptr<GUIPopup::InitContextBase> context,
                                          FullScreenPopupStack& popupStack,
                                          std::shared_ptr<UICoordinator> coordinator) {
    GUIPopup::Init(context, popupStack, std::move(coordinator));
    auto selection = std::dynamic_pointer_cast<InitContext>(context);
    if (GUIGenericOptionSelectionView* view = m_genericSelectionView.Get()) {
        // With a context of another type the presenter is null; the view still binds its buttons,
        // but clicks find no handlers.
        view->Init(GetInteractionLayer(), GetUICoordinator(), selection ? selection->Presenter : nullptr);
    }
}

}  // namespace Brask::Tezra::UI
