/*
 * Fills the mini-meta event popup from its event: title, objective, time left and the icon of the
 * tracked metric. Init validates the context and sets everything once; after that, OnTimeTick,
 * OnLeaderboardEntriesChanged and OnEventFinished update the popup as the event goes on. Texts
 * take one path: KeyFor picks a key from the tracked field and bird, and Localize turns it into
 * text, or returns the key itself when there is no localization adapter. When the event ends, an
 * overlay shows the final place, with or without a reward.
 */
#include "events/content/mini_meta/GUIMiniMetaEventPopup.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/content/leaderboards/GUIEventLeaderboard.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Events::MiniMeta {

namespace {

using MiniMetaPopupField = GameServer::Common::Models::Events::LeaderboardField;

// Maps a metric to the word placed into its text key. The map is built on first use and lives
// until the program ends, so returning a reference is fine.
const std::unordered_map<MiniMetaPopupField, std::string>& MiniMetaPopupLeaderboardKeys() {
    static const std::unordered_map<MiniMetaPopupField, std::string> keys = {
        {MiniMetaPopupField::BirdFlung, "BirdsFlung"}, {MiniMetaPopupField::FeathersCollected, "Feathers"},
        {MiniMetaPopupField::PigsPopped, "Pigs"},      {MiniMetaPopupField::SpellsUsed, "Spells"},
        {MiniMetaPopupField::StarsCollected, "Stars"}, {MiniMetaPopupField::BlackPearlsCollected, "BlackPearls"},
    };
    return keys;
}

// Maps a bird id to the name used inside text keys. The values are parts of keys, not texts for
// the player, so a changed spelling looks up a different key.
const std::unordered_map<std::string, std::string>& MiniMetaPopupFeatherNames() {
    static const std::unordered_map<std::string, std::string> names = {
        {"DarEzid", "Duv"},       {"VudariZizu", "Yellow"}, {"ZoruDevu", "Blue"},       {"RadirEvar", "Black"},
        {"PurpleBird", "Purple"}, {"DazizOvev", "White"},   {"BrumbleBird", "Brumble"}, {"PinkBird", "Pink"},
        {"GreenBird", "Green"},   {"OrangeBird", "Orange"}, {"SnortleyBird", "Snot"},
    };
    return names;
}

}  // namespace

void GUIMiniMetaEventPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                 std::shared_ptr<UI::UICoordinator> coordinator) {
    // A null context and one of another type both end in the cast exception. All checks come
    // before the base Init, so a bad context leaves the popup untouched.
    auto own = std::dynamic_pointer_cast<GUIMiniMetaEventPopupInitContext>(context);
    if (!own) throw Runtime::InvalidCastException();
    if (!own->EventConfiguration) throw Runtime::ArgumentNullException("EventConfiguration");
    if (!own->ServerTime) throw Runtime::ArgumentNullException("ServerTime");
    // An adapter that is already set is kept. This has to precede the first OnTimeTick below,
    // which already needs localized text.
    if (!m_localization) m_localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    UI::GUIPopup::Init(context, popupStack, coordinator);

    const MiniMetaEvent& event = own->EventConfiguration;
    // The countdown ends when the grace period starts, not at the end date. With an end at 18:00,
    // two hours of grace and the time at 15:00, one hour is left; from 16:00 on the event shows as
    // completed. Calling the tick here fills the label without waiting for the next one.
    OnTimeTick(event->EndDate - event->GracePeriod - own->ServerTime->Now());

    // Without a configuration or leaderboard this default board stays in use, so the texts and the
    // icon follow its default field instead of dereferencing null.
    GameServer::Common::Models::Events::LocalLeaderboardConfiguration board;
    if (const auto configuration = event->Configuration(); configuration && configuration->Leaderboard())
        board = *configuration->Leaderboard();
    if (Engine::Widgets::Label* name = m_eventName.Get())
        name->SetText(GetTitle(board.TrackedField, board.TrackedFieldId));
    if (Engine::Widgets::Label* objective = m_eventObjective.Get())
        objective->SetText(GetDescription(board.TrackedField, board.TrackedFieldId));
    // The field's numeric value is the index of its icon, so the icon list has to follow the order
    // of the enum. A value outside the list matches no index and hides all icons.
    const auto shown = static_cast<size_t>(board.TrackedField);
    for (size_t i = 0; i < m_rewardIcons.size(); ++i)
        if (Engine::GameObject* icon = m_rewardIcons[i].Get()) icon->SetActive(i == shown);

    // Set after the base Init, since the delegate is given the popup's interaction layer and
    // coordinator.
    if (UI::GUI::Button* button = m_returnButton.Get())
        button->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnBackButtonClicked(); }, GetUICoordinator());
}

void GUIMiniMetaEventPopup::OnTimeTick(Runtime::TimeSpan remainingTime) {
    Engine::Widgets::Label* label = m_timeLeftLabel.Get();
    if (label == nullptr) return;
    // Exactly zero counts as completed too, so no "0 left" text appears.
    if (remainingTime <= Runtime::TimeSpan()) {
        label->SetText(Localize("Clan-Event-Completed"));
        return;
    }
    const std::string time = m_localization ? UI::GUIHelper::GetPrettyPrintedTime(remainingTime, *m_localization)
                                            : UI::GUIHelper::GetDesignedStringForOffer(remainingTime);
    label->SetText(Runtime::Format("{0} {1}", Localize("Early-Bird-Offer-Popup-Time"), time));
}

// Chooses between a bird text and a metric text. BirdFlung with "DarEzid" puts "Duv" into the
// flung pattern. The same field without an id quietly uses the metric's pattern with "BirdsFlung",
// and an unknown id does so after logging an error. For other metrics, such as StarsCollected, the
// id is ignored.
std::string GUIMiniMetaEventPopup::KeyFor(LeaderboardField trackedField, const std::string& fieldId, bool title) {
    const bool perBird =
        trackedField == LeaderboardField::BirdFlung || trackedField == LeaderboardField::FeathersCollected;
    if (perBird && !fieldId.empty()) {
        const auto& names = MiniMetaPopupFeatherNames();
        if (const auto found = names.find(fieldId); found != names.end()) {
            const bool flung = trackedField == LeaderboardField::BirdFlung;
            const char* pattern = flung ? (title ? FLUNG_TITLE_FORMATTER : FLUNG_DESCRIPTION_FORMATTER)
                                        : (title ? FEATHER_TITLE_FORMATTER : FEATHER_DESCRIPTION_FORMATTER);
            return Runtime::Format(pattern, found->second);
        }
        Engine::Debug::LogError("[GUIMiniMetaEventPopup] The bird " + fieldId +
                                " has no name in the mini-meta texts; the metric's plain text is shown.");
    }
    const auto& keys = MiniMetaPopupLeaderboardKeys();
    const auto found = keys.find(trackedField);
    // A field missing from the map gives an empty name, so the pattern is still filled and no
    // exception is thrown.
    const std::string name = found != keys.end() ? found->second : std::string();
    return Runtime::Format(title ? TITLE_FORMATTER : DESCRIPTION_FORMATTER, name);
}

std::string GUIMiniMetaEventPopup::GetTitleKey(LeaderboardField trackedField, const std::string& fieldId) {
    return KeyFor(trackedField, fieldId, true);
}

std::string GUIMiniMetaEventPopup::GetDescriptionKey(LeaderboardField trackedField, const std::string& fieldId) {
    return KeyFor(trackedField, fieldId, false);
}

std::string GUIMiniMetaEventPopup::GetTitle(LeaderboardField trackedField, const std::string& fieldId) const {
    return Localize(GetTitleKey(trackedField, fieldId));
}

std::string GUIMiniMetaEventPopup::GetDescription(LeaderboardField trackedField, const std::string& fieldId) const {
    return Localize(GetDescriptionKey(trackedField, fieldId));
}

std::string GUIMiniMetaEventPopup::Localize(const std::string& key) const {
    return m_localization ? m_localization->Get(key) : key;
}

// Prefers the popup of this type found on the stack and falls back to this object when there is no
// stack or no match, so the button always gets an operation from BackAfterTween.
std::shared_ptr<UI::UIOperation> GUIMiniMetaEventPopup::OnBackButtonClicked() {
    std::shared_ptr<UI::FullScreenPopupStack> stack = PopupStack();
    GUIMiniMetaEventPopup* popup = stack ? stack->Find<GUIMiniMetaEventPopup>() : nullptr;
    if (popup == nullptr) popup = this;
    return popup->BackAfterTween();
}

// Sorts its own by-value list in ascending DataListIndex: 3, 1, 2 becomes 1, 2, 3, and equal
// indexes keep their order. The comparison dereferences the rows, so none of them may be null.
void GUIMiniMetaEventPopup::OnLeaderboardEntriesChanged(MiniMetaRows entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const MiniMetaRow& a, const MiniMetaRow& b) { return a->DataListIndex < b->DataListIndex; });
    if (Content::Leaderboards::GUIEventLeaderboard* panel = m_leaderboardPanel.Get())
        panel->Init(entries, GetInteractionLayer());
}

// Shows the final place once the event is over. The callback goes to the overlay when there is
// one, and is called directly when the template is missing, so that the reward is still handed
// out. With no position, or before the popup is set up, nothing is shown and the callback does not
// run.
void GUIMiniMetaEventPopup::OnEventFinished(const MiniMetaRow& position) {
    if (!position) return;
    std::shared_ptr<UI::UIInteractionLayer> layer = GetInteractionLayer();
    std::shared_ptr<UI::UICoordinator> coordinator = GetUICoordinator();
    if (!layer || !coordinator) {
        Engine::Debug::LogError("[GUIMiniMetaEventPopup] The final place cannot be shown: the popup is not set up.");
        return;
    }
    const int32_t place = position->DataListIndex;
    if (position->Reward) {
        auto* source = m_rewardOverlayTemplate.Get();
        if (source == nullptr) {
            Engine::Debug::LogError(
                "[GUIMiniMetaEventPopup] The popup has no reward overlay; the reward is handed out.");
            if (m_onOverlayShown) m_onOverlayShown();
            return;
        }
        auto* overlay = Engine::Object::Instantiate(source, Transform(), false);
        // The copy is switched on explicitly, so the template itself can stay inactive.
        overlay->GameObject()->SetActive(true);
        overlay->Init(position->Reward, place, *layer, *coordinator, m_onOverlayShown);
        return;
    }
    // Same pattern for a place without a reward: a missing template still runs the callback, so
    // whatever waits for it can go on.
    auto* source = m_finishedOverlayTemplate.Get();
    if (source == nullptr) {
        Engine::Debug::LogError("[GUIMiniMetaEventPopup] The popup has no finished overlay.");
        if (m_onOverlayShown) m_onOverlayShown();
        return;
    }
    auto* overlay = Engine::Object::Instantiate(source, Transform(), false);
    overlay->GameObject()->SetActive(true);
    overlay->Init(place, *layer, *coordinator, m_onOverlayShown);
}

// Registers the popup together with the leaderboard, entry and overlay components it works with.
// It has to run before any of them is looked up by name, and the strings must match the names used
// in that lookup.
void RegisterMiniMetaSceneComponents() {
    namespace MiniMetaBoard = ::Brask::Tezra::Events::Content::Leaderboards;
    Engine::ComponentRegistry::Register<GUIMiniMetaEventPopup>("GUIMiniMetaEventPopup");
    Engine::ComponentRegistry::Register<MiniMetaBoard::GUIEventLeaderboard>("GUIEventLeaderboard");
    Engine::ComponentRegistry::Register<MiniMetaBoard::GUIEventLeaderboardEntry>("GUIEventLeaderboardEntry");
    Engine::ComponentRegistry::Register<MiniMetaBoard::GUIEventLeaderboardRewardOverlay>(
        "GUIEventLeaderboardRewardOverlay");
    Engine::ComponentRegistry::Register<MiniMetaBoard::GUIEventLeaderboardFinishedOverlay>(
        "GUIEventLeaderboardFinishedOverlay");
    // The UI configuration maps the popup's type to its template.
    (void)::Brask::Tezra::UI::TypeRef::Of<GUIMiniMetaEventPopup>();
}

}  // namespace Brask::Tezra::Events::MiniMeta
