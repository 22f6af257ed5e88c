/*
 * Connects the avatar selection popup to the game's services and drives one selection from opening
 * to closing. Init builds the rows, hands them to the list and wires the OK button. Taps on icons
 * then go to the AvatarSelection object owned here, whose result comes back through
 * SendAvatarChanged as an event. OK and the Android back button share the m_closing flag, so only
 * the first of them announces a result and starts the closing tween.
 */
#include "profile_screens/profile_setup/GUIAvatarSelectionPopup.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "flock/avatars/Avatars.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "saga/levels/LevelCatalogue.h"
#include "rewards/core/IReward.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "rewards/ports/events/EagleShop.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Profile {

// Fills only the services that are still empty, so injected ones are kept and repeated calls are
// harmless. Apart from Events, the defaults look up their source on each call instead of holding
// on to it.
void GUIAvatarSelectionPopup::ResolveServices() {
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.PlayerAvatarId) {
        m_services.PlayerAvatarId = [] {
            auto player = ::ServiceLocator<Player::PlayerController>::Service();
            return player ? player->AvatarId() : 0;
        };
    }
    if (!m_services.AvatarRewardIdentifiers) {
        m_services.AvatarRewardIdentifiers = [] {
            std::vector<std::string> identifiers;
            auto repository = Rewards::ReadOnlyRewardRepositoryFactory::Create();
            // Rewards that carry no identifier are passed over silently; malformed identifiers are
            // reported later, during parsing.
            for (const auto& reward : repository->GetRewardsOfType(Rewards::RewardModels::RewardType::Avatar)())
                if (auto* withId = dynamic_cast<const Rewards::IRewardWithIdentifier*>(reward.get()))
                    identifiers.push_back(withId->Identifier());
            return identifiers;
        };
    }
    if (!m_services.HasPurchasedAvatar) {
        m_services.HasPurchasedAvatar = [](int32_t id) {
            auto eagleShop = ::ServiceLocator<Events::IEagleShopDataProvider>::Service();
            // The shop is asked by the id in decimal text, such as "5003". With no shop provider,
            // the avatar counts as not owned.
            return eagleShop && eagleShop->HasPurchasedItem(std::to_string(id));
        };
    }
    if (!m_services.Advise) {
        m_services.Advise = [](const std::string& key, float seconds) {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
            if (UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr)
                advisor->SetText(localization ? localization->Get(key) : key, seconds,
                                 UI::GUIAdvisorCharacter::Side::Right, "DarEzid");
        };
    }
    if (!m_services.LevelsPerChapter) {
        m_services.LevelsPerChapter = [] {
            std::vector<int32_t> levels;
            auto catalogue = ::ServiceLocator<Saga::LevelCatalogue>::Service();
            if (!catalogue) return levels;
            for (const auto& chapter : catalogue->GetChapters()) {
                const Level::LevelProxyCollection* collection = chapter ? catalogue->GetLevels(*chapter) : nullptr;
                // A chapter without levels still adds a 0, which keeps positions in this list
                // equal to chapter indices. With sizes 10, 0 and 20, level 11 then correctly falls
                // in index 2.
                levels.push_back(collection ? static_cast<int32_t>(collection->Levels.size()) : 0);
            }
            return levels;
        };
    }
    if (!m_services.LastUnlockedLevel) {
        m_services.LastUnlockedLevel = [] {
            auto player = ::ServiceLocator<Player::PlayerController>::Service();
            std::shared_ptr<Player::PlayerProgress> progress = player ? player->GetProgress() : nullptr;
            // Without a player or progress the level is 0, which LatestChapterIndex maps to index
            // 0, so only the first chapter row is unlocked.
            return progress ? progress->LastLevelUnlocked() : 0;
        };
    }
    if (!m_services.ClearUnseenAvatars) {
        m_services.ClearUnseenAvatars = [] {
            auto provider = ::ServiceLocator<
                Commons::Persistence::IPersistentDataProvider<Rewards::Screens::PersistentRewardData>>::Service();
            if (std::shared_ptr<Rewards::Screens::PersistentRewardData> data = provider ? provider->Value() : nullptr)
                data->HasUnseenRewardedAvatars = false;
        };
    }
    if (!m_services.Log) m_services.Log = [](const std::string& line) { Engine::Debug::LogWarning(line); };
}

// Resolving comes first because the reward, avatar id and log services are called below without a
// check for empty.
std::vector<std::shared_ptr<UI::Widgets::BaseInfiniteElementData>> GUIAvatarSelectionPopup::BuildRows() {
    ResolveServices();
    const std::vector<int32_t> levels =
        m_services.LevelsPerChapter ? m_services.LevelsPerChapter() : std::vector<int32_t>();
    m_chapterCount = static_cast<int32_t>(levels.size());
    // Worked out over all chapters, before the row count is capped. The index can thus lie beyond
    // the last row shown, in which case every chapter row is unlocked.
    m_latestChapter = LatestChapterIndex(levels, m_services.LastUnlockedLevel ? m_services.LastUnlockedLevel() : 0);
    const std::vector<int32_t> special =
        ParseAvatarRewardIds(m_services.AvatarRewardIdentifiers(), [this](const std::string& identifier) {
            m_services.Log("Skipping an avatar reward whose identifier is not a number: \"" + identifier + "\"");
        });
    // An existing selection is reused, so building the rows again keeps the player's current
    // choice. The initial avatar is read just once, when the selection is created.
    if (!m_selection) {
        const int32_t initial = m_services.PlayerAvatarId();
        AvatarSelection::Services services;
        services.HasPurchasedAvatar = m_services.HasPurchasedAvatar;
        services.Advise = m_services.Advise;
        // Capturing this is sound because the popup owns the selection through m_selection.
        services.AvatarChanged = [this](int32_t avatarId, int32_t previous) { SendAvatarChanged(avatarId, previous); };
        m_selection = std::make_unique<AvatarSelection>(initial, m_selectedAvatarMarker.Get(), std::move(services));
    }
    // The smaller of the two counts applies, and AvatarSelection caps it again at kAvatarChapters.
    return m_selection->BuildRows(special, std::min(m_chapterCount, m_availableChaptersWithIcons), m_latestChapter,
                                  GetInteractionLayer());
}

void GUIAvatarSelectionPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                   std::shared_ptr<UI::UICoordinator> coordinator) {
    // The coordinator is copied here, not moved, because the OK button needs it at the end of this
    // method.
    UI::GUIPopup::Init(std::move(context), popupStack, coordinator);
    if (Engine::Widgets::Panel* dialog = m_dialogPanel.Get()) {
        dialog->SetDepth(GetRenderQueue() + 10);
        dialog->SetStartingRenderQueue(GetRenderQueue() + 10);
    }
    // The scroll view sits 40 above the dialog in both depth and render queue, so the list draws
    // over the dialog's background.
    if (Engine::Widgets::Panel* scroll = m_scrollViewPanel.Get()) {
        scroll->SetDepth(GetRenderQueue() + 50);
        scroll->SetStartingRenderQueue(GetRenderQueue() + 50);
    }
    // Must come before BuildRows, which would otherwise keep the selection of an earlier opening
    // with its old initial avatar. Rows from that opening call into the object destroyed here, and
    // the list receives new ones just below.
    m_selection.reset();
    const auto rows = BuildRows();
    if (UI::Widgets::InfiniteListPopulator* list = m_avatarViewPopulator.Get()) list->Init(rows, 0, false);
    // The unseen flag is cleared on opening, so it goes away even if the player backs out without
    // choosing.
    ClearAvatarNotification();
    if (UI::GUI::Button* ok = m_okButton.Get())
        ok->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnOkButtonPressed(); }, coordinator);
}

// Resolves the services itself, so it also works when called before Init.
void GUIAvatarSelectionPopup::ClearAvatarNotification() {
    ResolveServices();
    if (m_services.ClearUnseenAvatars) m_services.ClearUnseenAvatars();
}

void GUIAvatarSelectionPopup::SendAvatarChanged(int32_t avatarId, int32_t previousAvatarId) {
    if (m_services.Events)
        m_services.Events->Send(Flock::Avatars::PlayerAvatarChangedEvent{avatarId, previousAvatarId});
}

std::shared_ptr<UI::UIOperation> GUIAvatarSelectionPopup::OnOkButtonPressed() {
    // A second press while closing, or a press before Init has made a selection, gets an already
    // finished operation and sends nothing.
    if (m_closing || !m_selection) return std::make_shared<UI::FinishedOperation>();
    // Set before Confirm, because a listener reacting to the event could otherwise re-enter and
    // announce a second time.
    m_closing = true;
    m_selection->Confirm();
    return BackAfterTween();
}

// Unlike OK, this announces the initial avatar. After an OK press the flag makes it return early,
// so the confirmed choice is not overridden during the tween.
void GUIAvatarSelectionPopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    if (m_closing || !m_selection) return;
    m_closing = true;
    m_selection->Abandon();
    BackAfterTween();
}

void RegisterAvatarSelectionComponents() {
    Engine::ComponentRegistry::Register<GUIAvatarSelectionPopup>("GUIAvatarSelectionPopup");
    (void)UI::TypeRef::Of<GUIAvatarSelectionPopup>();
}

}  // namespace Brask::Tezra::Profile
