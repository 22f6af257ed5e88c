/*
 * Runs two announcements, each split into an action that opens the popup, a presenter that handles
 * its OK button, and the popup itself. A click on OK sets the director flag first and then closes
 * the view after its tween. Collaborators left empty are filled from the service locator, some at
 * construction and some at Init or first use, so a caller can replace any one of them alone. The
 * transmog action waits for its popup to close. The hat-evolution action only prepares popup and
 * presenter, and the presenter's Show must then name the hat set, which decides both the texts and
 * the flag.
 */
#include "flock/costumes/AnnouncementPopups.h"

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/DateTimeProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Flock {

namespace {

using GameServer::Common::Models::Costumes::CostumeTierId;

std::shared_ptr<DirectorFlags> DirectorOfTheLocator() { return ::ServiceLocator<DirectorFlags>::Service(); }

// Null when no UI core is registered; both default popup makers below test for it and give back
// null in turn.
UI::IFullScreenPopupStack* PopupStack() {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    return core ? core->GetFullScreenPopupStack() : nullptr;
}

// Fills only the empty members, so all three can be called without a test afterwards. The
// controllers are looked up inside the lambdas, at each call, so one registered after construction
// is still found. Without an inventory the tier is Common, which leads to the ordinary wording.
HatEvolutionCostumes WithDefaults(HatEvolutionCostumes costumes) {
    if (!costumes.TierOf) {
        costumes.TierOf = [](const std::string& setId) {
            auto inventory = ::ServiceLocator<Costumes::ICostumeInventoryController>::Service();
            return inventory ? inventory->GetTierIdByCostumeName(setId) : CostumeTierId::Common;
        };
    }
    // Without a costume controller the raw set id stands in for the name.
    if (!costumes.SetName) {
        costumes.SetName = [](const std::string& setId) {
            auto controller = ::ServiceLocator<Costumes::ICostumeController>::Service();
            return controller ? controller->GetLocalizedSetName(setId, false) : setId;
        };
    }
    if (!costumes.MannequinBird) costumes.MannequinBird = [](const std::string&) { return std::string(); };
    return costumes;
}

}  // namespace

// --- transmog ---

void TransmogAnnouncementPresenter::Init(GUITransmogAnnouncementPopup* popup, std::shared_ptr<DirectorFlags> director) {
    m_view = popup;
    m_director = std::move(director);
}

std::shared_ptr<UI::UIOperation> TransmogAnnouncementPresenter::OnOkClicked() {
    // Without a director the popup still closes, but nothing is remembered.
    if (m_director) m_director->SetValue(kHasSeenTransmogAnnouncement, true);
    if (GUITransmogAnnouncementPopup* view = m_view.Get()) view->BackAfterTween();
    return std::make_shared<UI::FinishedOperation>();
}

void GUITransmogAnnouncementPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                        UI::FullScreenPopupStack& popupStack,
                                        std::shared_ptr<UI::UICoordinator> coordinator) {
    UI::GUIPopup::Init(context, popupStack, std::move(coordinator));
    // A context of another type leaves m_presenter as it was, which the test below catches if it
    // is still null.
    if (auto* values = dynamic_cast<InitContext*>(context.get())) m_presenter = values->Presenter;
    // A director given through SetDirector before Init takes precedence over the locator's.
    if (!m_director) m_director = DirectorOfTheLocator();
    if (!m_presenter) {
        Engine::Debug::LogError("The transmog announcement has no presenter: its OK button does nothing");
        return;
    }
    // The presenter gets its view and director before the button is bound, so the first click
    // already finds both.
    m_presenter->Init(this, m_director);
    // The delegate holds the presenter weakly, so the button does not prolong its life; a click
    // after it has gone yields a finished operation.
    std::weak_ptr<TransmogAnnouncementPresenter> presenter = m_presenter;
    if (auto* ok = m_okButton.Get()) {
        ok->SetClickDelegate(
            GetInteractionLayer(),
            [presenter]() -> std::shared_ptr<UI::UIOperation> {
                auto alive = presenter.lock();
                return alive ? alive->OnOkClicked() : std::make_shared<UI::FinishedOperation>();
            },
            GetUICoordinator());
    }
}

ActionTransmogAnnouncement::ActionTransmogAnnouncement(
    std::shared_ptr<DirectorFlags> director, std::shared_ptr<const Configuration::TweakDataConfiguration> tweaks,
    std::function<Runtime::DateTime()> utcNow, PopupShower show)
    : m_director(std::move(director)),
      m_tweaks(std::move(tweaks)),
      m_utcNow(std::move(utcNow)),
      m_show(std::move(show)) {
    if (!m_director) m_director = DirectorOfTheLocator();
    // m_tweaks is never null after this block, which CheckCondition relies on. With no game data,
    // a default-constructed configuration supplies the end date.
    if (!m_tweaks) {
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        m_tweaks = gameData ? gameData->TweakData() : nullptr;
        if (!m_tweaks) m_tweaks = std::make_shared<const Configuration::TweakDataConfiguration>();
    }
    if (!m_utcNow) m_utcNow = [] { return ::Brask::Commons::System::DateTimeProvider::UtcNow(); };
    if (!m_show) {
        m_show =
            [](std::shared_ptr<GUITransmogAnnouncementPopup::InitContext> context) -> GUITransmogAnnouncementPopup* {
            UI::IFullScreenPopupStack* stack = PopupStack();
            if (stack == nullptr) return nullptr;
            // A Runtime::Exception from making the popup is logged and becomes null, which Execute
            // treats as not shown; other exception types pass through.
            try {
                return stack->Show<GUITransmogAnnouncementPopup>(std::move(context));
            } catch (const Runtime::Exception& error) {
                Engine::Debug::LogError("The GUITransmogAnnouncementPopup could not be made: " + error.Message());
                return nullptr;
            }
        };
    }
}

// The end date itself is excluded: with an end at 12:00:00 and no flag set, 11:59:59 gives true
// and 12:00:00 gives false. A missing director counts as not yet seen.
bool ActionTransmogAnnouncement::CheckCondition() {
    const bool seen = m_director && m_director->GetValue(kHasSeenTransmogAnnouncement);
    return m_utcNow() < m_tweaks->TransmogAnnouncementEndDate && !seen;
}

Runtime::Task<void> ActionTransmogAnnouncement::Execute() {
    auto presenter = std::make_shared<TransmogAnnouncementPresenter>();
    GUITransmogAnnouncementPopup* popup =
        m_show(std::make_shared<GUITransmogAnnouncementPopup::InitContext>(presenter));
    if (popup == nullptr) {
        Engine::Debug::LogError("The transmog announcement could not be shown");
        co_return;
    }
    // The coroutine stays suspended here until the popup closes, and does not use the popup
    // pointer after that.
    Runtime::Task<void> closed = popup->WaitUntilClosedAsync();
    co_await closed;
}

// --- hat evolution ---

std::string GUIHatEvolutionAnnouncementPopup::Text(const std::string& key) {
    // Looked up at the first text and then kept; while there is none, each call tries again and
    // returns the key itself.
    if (!m_localization) m_localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    return m_localization ? m_localization->Get(key) : key;
}

// The delegate captures a raw pointer, so the presenter must outlive the button's last click and
// stay at the same address.
void GUIHatEvolutionAnnouncementPopup::SetPresenter(HatEvolutionAnnouncementPresenter* presenter) {
    if (auto* ok = m_okButton.Get()) {
        ok->SetClickDelegate(
            GetInteractionLayer(), [presenter]() { return presenter->OnOkClicked(); }, GetUICoordinator());
    }
}

void GUIHatEvolutionAnnouncementPopup::SetTexts(const std::string& hatSetName, bool topTier) {
    if (auto* header = m_header.Get()) header->SetText(Text(topTier ? kTopTierHeaderKey : kHeaderKey));
    // Only the top-tier top message is a format that takes the set name; the ordinary wording
    // leaves hatSetName unused.
    if (auto* top = m_topMessage.Get())
        top->SetText(topTier ? Runtime::Format(Text(kTopTierTopMessageKey), hatSetName) : Text(kTopMessageKey));
    if (auto* bottom = m_bottomMessage.Get())
        bottom->SetText(Text(topTier ? kTopTierBottomMessageKey : kBottomMessageKey));
}

void GUIHatEvolutionAnnouncementPopup::SetMannequins(const std::string&, const std::string&) {
    for (MannequinHeads& mannequin : m_mannequins)
        if (Engine::GameObject* object = mannequin.staticMannequin.Get()) object->SetActive(false);
}

HatEvolutionAnnouncementPresenter::HatEvolutionAnnouncementPresenter(GUIHatEvolutionAnnouncementPopup* popup,
                                                                     std::shared_ptr<DirectorFlags> director,
                                                                     HatEvolutionCostumes costumes)
    : m_view(popup),
      m_director(director ? std::move(director) : DirectorOfTheLocator()),
      m_costumes(WithDefaults(std::move(costumes))) {
    // Done last, when the members the click handler reads are already set. A null popup is
    // accepted: Show then returns early.
    if (popup != nullptr) popup->SetPresenter(this);
}

void HatEvolutionAnnouncementPresenter::Show(const std::string& hatSetId) {
    // Stored before the view is tested, because OnOkClicked builds its flag key from it: "abc"
    // gives "hasSeenHatEvolutionAnnouncement_abc". A later Show replaces it.
    m_hatSetId = hatSetId;
    GUIHatEvolutionAnnouncementPopup* view = m_view.Get();
    if (view == nullptr) return;
    const CostumeTierId tier = m_costumes.TierOf(hatSetId);
    const std::string mannequinBird = m_costumes.MannequinBird(hatSetId);
    // Vaunty alone selects the top-tier wording; every other tier gets the ordinary one. Texts and
    // mannequins are set before the view is shown.
    view->SetTexts(m_costumes.SetName(hatSetId), tier == CostumeTierId::Vaunty);
    view->SetMannequins(hatSetId, mannequinBird);
    view->Show();
}

std::shared_ptr<UI::UIOperation> HatEvolutionAnnouncementPresenter::OnOkClicked() {
    if (m_director) m_director->SetValue(GetHasSeenAnnouncementKey(m_hatSetId), true);
    if (GUIHatEvolutionAnnouncementPopup* view = m_view.Get()) view->BackAfterTween();
    return std::make_shared<UI::FinishedOperation>();
}

ActionHatEvolutionAnnouncement::ActionHatEvolutionAnnouncement(std::shared_ptr<DirectorFlags> director,
                                                               HatEvolutionCostumes costumes, PopupMaker make)
    : m_director(std::move(director)), m_costumes(std::move(costumes)), m_make(std::move(make)) {
    if (!m_make) {
        m_make = []() -> GUIHatEvolutionAnnouncementPopup* {
            UI::IFullScreenPopupStack* stack = PopupStack();
            if (stack == nullptr) return nullptr;
            try {
                return stack->CreateAndInitButDontShow<GUIHatEvolutionAnnouncementPopup>(
                    std::make_shared<UI::GUIPopup::InitContextBase>());
            } catch (const Runtime::Exception& error) {
                Engine::Debug::LogError("The GUIHatEvolutionAnnouncementPopup could not be made: " + error.Message());
                return nullptr;
            }
        };
    }
}

Runtime::Task<void> ActionHatEvolutionAnnouncement::Execute() {
    GUIHatEvolutionAnnouncementPopup* popup = m_make();
    // The presenter is kept in a member because the popup's button refers to it only by raw
    // pointer. A null popup or director may be passed on, as the presenter's constructor handles
    // both.
    m_presenter = std::make_shared<HatEvolutionAnnouncementPresenter>(popup, m_director, m_costumes);
    co_return;
}

void RegisterAnnouncementSceneComponents() {
    Engine::ComponentRegistry::Register<GUITransmogAnnouncementPopup>("GUITransmogAnnouncementPopup");
    Engine::ComponentRegistry::Register<GUIHatEvolutionAnnouncementPopup>("GUIHatEvolutionAnnouncementPopup");
    (void)UI::TypeRef::Of<GUITransmogAnnouncementPopup>();
    (void)UI::TypeRef::Of<GUIHatEvolutionAnnouncementPopup>();
}

}  // namespace Brask::Tezra::Flock
