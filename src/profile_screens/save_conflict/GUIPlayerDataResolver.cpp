/*
 * Runs the popup that puts two copies of the player document side by side, with a fallback for
 * when it cannot open. PlayerDataResolverPopup::Show wraps the outcome and the callback in a
 * context and asks the popup stack for the template. Init wires the buttons and fills both columns
 * from the mismatch pairs. A click ends in Choose, which answers the merge through the context's
 * callback and closes the popup. When no popup came up, Show itself gives the answer, with the
 * device copy selected.
 */
#include "profile_screens/save_conflict/GUIPlayerDataResolver.h"

#include <exception>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "player/document/PlayerData.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Profile {

using Player::Storage::PlayerDataHeuristicEntry;

// ---- a row

void GUIPlayerDataDiffElement::Init(const std::string& entryId, const std::string& text) {
    // An entry id without an icon still gets its text, because the label is set outside this
    // search.
    for (const DiffIconEntry& entry : m_diffIcons) {
        if (entry.Id != entryId) continue;
        if (Engine::Widgets::Sprite* icon = m_icon.Get()) icon->SetSpriteName(entry.SpriteId);
        break;
    }
    if (Engine::Widgets::Label* label = m_label.Get()) label->SetText(text);
}

// ---- the popup

void GUIPlayerDataResolver::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                 std::shared_ptr<UI::UICoordinator> coordinator) {
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own) throw Runtime::InvalidCastException();
    // Set before the base Init, which receives the same context object; the button is switched off
    // once more after it.
    own->HideBackButton = true;
    UI::GUIPopup::Init(context, popupStack, coordinator);
    if (UI::GUI::Button* back = BackButton()) back->GameObject()->SetActive(false);
    m_context = std::move(own);
    // Choose takes one answer per Init, so the flag is cleared along with the new context.
    m_chosen = false;
    if (UI::GUI::Button* local = m_localButton.Get())
        local->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnLocalButtonClicked(); }, coordinator);
    if (UI::GUI::Button* cloud = m_cloudButton.Get())
        cloud->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnCloudButtonClicked(); }, coordinator);
    // EntriesA belongs to the local copy and EntriesB to the cloud copy. Each column gets its own
    // side first and the other side second.
    const auto& pairs = m_context->Outcome.MismatchPairs;
    FillColumn(m_localGrid.Get(), pairs.EntriesA, pairs.EntriesB, true);
    FillColumn(m_cloudGrid.Get(), pairs.EntriesB, pairs.EntriesA, false);
    if (m_context->ShowDebugInformation) ShowDebugInformation();
    else HideDebugInformation();
}

// Adds rows from `own` and then from `other` until the column is full, so the column's own entries
// win the space. With 1 own and 3 other entries and a limit of 2, it lists the own entry and the
// first of the others. `localTexts` picks the message written for this column, also for entries
// that come from the other side.
void GUIPlayerDataResolver::FillColumn(Engine::Widgets::Grid* grid, const std::vector<PlayerDataHeuristicEntry>& own,
                                       const std::vector<PlayerDataHeuristicEntry>& other, bool localTexts) {
    // A missing grid drops only its own column; the buttons are already wired by then, so a choice
    // stays possible.
    if (grid == nullptr) return;
    GUIPlayerDataDiffElement* rowTemplate = m_rowTemplate.Get();
    if (rowTemplate == nullptr) {
        Engine::Debug::LogError("[GUIPlayerDataResolver] No row template: the differences are not listed.");
        return;
    }
    int32_t rows = 0;
    for (const std::vector<PlayerDataHeuristicEntry>* list : {&own, &other}) {
        for (const PlayerDataHeuristicEntry& entry : *list) {
            // This leaves only the inner loop. `rows` is not reset, so when the first list has
            // filled the column, the second stops here at its first entry.
            if (rows >= MAX_ROWS_PER_COLUMN) break;
            auto* row = Engine::Object::Instantiate(rowTemplate, grid->Transform(), false);
            // A row that could not be created is not counted, so a later entry can take its place.
            if (row == nullptr) continue;
            row->GameObject()->SetActive(true);
            row->Init(entry.Id, localTexts ? entry.MessageA : entry.MessageB);
            ++rows;
        }
    }
    // One layout pass after the last row, once all the children exist.
    grid->Reposition();
}

// Works on partial documents: without data or metadata the entries and the date keep their default
// values, and without a wallet the gems read 0.
std::string GUIPlayerDataResolver::DebugValues(const PlayerData* data) {
    const PlayerDataMetadata* metadata = data != nullptr ? data->Metadata.get() : nullptr;
    const PlayerDataMetadata::PlayerDataEntry local =
        metadata ? metadata->Local() : PlayerDataMetadata::PlayerDataEntry{};
    const PlayerDataMetadata::PlayerDataEntry seen =
        metadata ? metadata->LastSeenRemote() : PlayerDataMetadata::PlayerDataEntry{};
    const Runtime::DateTime saved = metadata ? metadata->LastSaveDate() : Runtime::DateTime{};
    const int32_t gems = data != nullptr && data->Wallet ? data->Wallet->Gems : 0;
    return "Seq: " + std::to_string(local.SequenceNumber) + "\nSecret: " + std::to_string(local.Secret) +
           "\nLastSeen.Seq: " + std::to_string(seen.SequenceNumber) +
           "\nLastSeen.Secret: " + std::to_string(seen.Secret) + "\nTimestamp: " + saved.ToString("yyyMMdd hh:mm:ss") +
           "\nGems: " + std::to_string(gems);
}

void GUIPlayerDataResolver::ShowDebugInformation() {
    const auto& outcome = m_context->Outcome;
    for (Engine::GameObject* window : {m_debugWindowLocal.Get(), m_debugWindowCloud.Get()})
        if (window != nullptr) window->SetActive(true);
    // Compares pointers, not contents: the local copy counts as selected only if it is the same
    // object. The first test keeps two null pointers from passing as a match.
    const bool localSelected = outcome.SelectedPlayerData && outcome.SelectedPlayerData == outcome.LocalPlayerData;
    if (Engine::GameObject* marker = m_debugAutoSelectedLocal.Get()) marker->SetActive(localSelected);
    if (Engine::GameObject* marker = m_debugAutoSelectedCloud.Get()) marker->SetActive(!localSelected);
    const std::string reason = Runtime::EnumToString(outcome.Source);
    for (Engine::Widgets::Label* label : {m_debugAutoReasonLocal.Get(), m_debugAutoReasonCloud.Get()})
        if (label != nullptr) label->SetText(reason);
    if (Engine::Widgets::Label* label = m_debugValuesLocal.Get())
        label->SetText(DebugValues(outcome.LocalPlayerData.get()));
    if (Engine::Widgets::Label* label = m_debugValuesCloud.Get())
        label->SetText(DebugValues(outcome.RemotePlayerData.get()));
}

// Switches the windows off explicitly, so the result does not depend on how the template was
// saved.
void GUIPlayerDataResolver::HideDebugInformation() {
    for (Engine::GameObject* window : {m_debugWindowLocal.Get(), m_debugWindowCloud.Get()})
        if (window != nullptr) window->SetActive(false);
}

std::shared_ptr<UI::UIOperation> GUIPlayerDataResolver::OnLocalButtonClicked() { return Choose(true); }

std::shared_ptr<UI::UIOperation> GUIPlayerDataResolver::OnCloudButtonClicked() { return Choose(false); }

// Shared end of both buttons. The callback runs before the popup starts to close, and the returned
// operation is that of the closing.
std::shared_ptr<UI::UIOperation> GUIPlayerDataResolver::Choose(bool local) {
    // A second click, or a click before Init has set a context, gets a finished operation and does
    // not reach the callback again.
    if (m_chosen || !m_context) return std::make_shared<UI::FinishedOperation>();
    m_chosen = true;
    // The selection is written to a copy; the outcome in the context stays as the merge chain
    // passed it.
    Player::Storage::PlayerDataMergeOutcome outcome = m_context->Outcome;
    outcome.SelectedPlayerData = local ? outcome.LocalPlayerData : outcome.RemotePlayerData;
    // Taken out of the context before the call, so the context no longer holds the callback or
    // what it captured. The explicit nullptr is needed because a moved-from std::function has an
    // unspecified state.
    Player::Storage::MergeDoneCallback callback = std::move(m_context->SelectionCallback);
    m_context->SelectionCallback = nullptr;
    if (callback) {
        try {
            callback(std::move(outcome));
        } catch (...) {
            // An exception from the callback is logged and goes no further, so the popup still
            // closes.
            Engine::Debug::LogException(std::current_exception());
        }
    } else {
        Engine::Debug::LogError("[GUIPlayerDataResolver] No selection callback to hand the chosen copy to.");
    }
    return BackAfterTween();
}

void GUIPlayerDataResolver::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {}

// ---- the merge chain's popup

PlayerDataResolverPopup::PlayerDataResolverPopup(std::function<UI::IFullScreenPopupStack*()> popupStack)
    : m_popupStack(std::move(popupStack)) {
    if (!m_popupStack) {
        // The service locator is asked at each Show and not at construction, so this object may be
        // created before the UI core is registered.
        m_popupStack = []() -> UI::IFullScreenPopupStack* {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            return core ? core->GetFullScreenPopupStack() : nullptr;
        };
    }
}

void PlayerDataResolverPopup::Show(Player::Storage::PlayerDataMergeOutcome outcome,
                                   Player::Storage::MergeDoneCallback onDone, bool showDebugInformation) {
    UI::IFullScreenPopupStack* stack = m_popupStack();
    GUIPlayerDataResolver* popup = nullptr;
    if (stack != nullptr) {
        try {
            // The context gets copies of `outcome` and `onDone`, because the fallback below needs
            // both if the popup does not come up.
            popup = stack->ShowTemplate<GUIPlayerDataResolver>(
                TEMPLATE, std::make_shared<GUIPlayerDataResolver::InitContext>(outcome, onDone, showDebugInformation));
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
            popup = nullptr;
        }
    }
    // From here on the popup owes the answer; calling `onDone` here too would answer the merge
    // twice.
    if (popup != nullptr) return;
    Engine::Debug::LogError(
        "[GUIPlayerDataResolver] The save-conflict popup could not be shown; the device copy is kept (" +
        Runtime::EnumToString(outcome.Source) + ").");
    // The fallback answers within this call, so a caller must expect `onDone` to run before Show
    // returns.
    outcome.SelectedPlayerData = outcome.LocalPlayerData;
    if (onDone) onDone(std::move(outcome));
}

void RegisterSaveConflictComponents() {
    Engine::ComponentRegistry::Register<GUIPlayerDataDiffElement>("GUIPlayerDataDiffElement");
    Engine::ComponentRegistry::Register<GUIPlayerDataResolver>("GUIPlayerDataResolver");
    (void)UI::TypeRef::Of<GUIPlayerDataResolver>();
}

}  // namespace Brask::Tezra::Profile
