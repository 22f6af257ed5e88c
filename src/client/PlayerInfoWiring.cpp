/*
 * Builds the player info panel and binds it to the rest of the client through small functions that
 * look up their service when called. The factory creates the panel, gives the star, energy and
 * wallet bars their sources, and hands the panel its own services last, in one Configure call. The
 * functions hold the UI core weakly and the panel through an engine reference, so they can outlive
 * both and then answer with zero, false or nothing. For a run, the initializer has the UI core
 * create the panel and then sets the click answer of the gems bar's button.
 */
#include "client/PlayerInfoWiring.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "player/config/FeatureUnlockConfiguration.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "rewards/screens/HandoutServices.h"
#include "progression/spell_info_bar/SpellInfoBar.h"
#include "saga/map_events/pig_fight/PigFightController.h"
#include "saga/map_events/pig_fight/PigFightProgressBar.h"
#include "saga/map_events/pig_thief/PigThiefController.h"
#include "saga/map_events/pig_thief/PigThiefProgressBar.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveController.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveProgressBar.h"
#include "saga/screens/EnergyController.h"
#include "saga/screens/StarRankUpgradePopup.h"
#include "runtime/Exception.h"
#include "server/model/common/CommonsConfig.h"
#include "profile/info_bars/GUICounterBar.h"
#include "profile_screens/info_bars/PlayerInfoPanel.h"
#include "bootstrap/commons/tick/FrameAwaiter.h"
#include "bootstrap/commons/tick/TaskTimeWaiter.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "player/document/Wallet.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "profile_screens/energy_popups/OutOfEnergyPopupOpener.h"

namespace Brask::Tezra::Client {

using ProfileScreens::InfoBars::PlayerInfoPanel;

namespace {

// Takes a snapshot of the popup stack for the panel. When the core or its stack is gone, the view
// is returned as it was constructed.
PlayerInfoPanel::PopupStackView ReadPopupStack(const std::weak_ptr<const UI::UICore>& weakCore) {
    PlayerInfoPanel::PopupStackView view;
    const std::shared_ptr<const UI::UICore> core = weakCore.lock();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) return view;
    view.count = static_cast<std::size_t>(stack->Count());
    // The count is tested first, so Peek is not called on an empty stack. One connecting popup
    // gives true; a connecting popup on top of another popup gives a count of 2 and so false.
    view.onlyPopupIsConnecting = view.count == 1 && dynamic_cast<UI::GUIConnectingPopup*>(stack->Peek()) != nullptr;
    return view;
}

// Shows the rank-up popup for `rank` on the core's popup stack; the answer tells whether it is
// still open (until its exit, or its object is gone). None when it cannot be shown (logged): the
// bar then counts on without waiting.
std::function<bool()> ShowRankUpPopup(const std::weak_ptr<const UI::UICore>& weakCore, int32_t rank) {
    // The strong pointer lasts for this call only; the function returned below captures the popup
    // and the flag but not the core.
    const std::shared_ptr<const UI::UICore> core = weakCore.lock();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    Saga::GUIStarRankUpgradePopup* popup = nullptr;
    if (stack != nullptr) {
        try {
            // Making the popup may throw. The error is logged and turned into an empty function
            // here, so the star bar sees the same answer as for a missing stack.
            popup = stack->Show<Saga::GUIStarRankUpgradePopup>(
                std::make_shared<Saga::GUIStarRankUpgradePopup::InitContext>(rank));
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError("The rank-up popup of rank " + std::to_string(rank) +
                                    " cannot be made: " + error.Message());
            return nullptr;
        }
    }
    // Reached with null both when there was no stack and when Show gave no popup, which is why the
    // message names both causes.
    if (popup == nullptr) {
        Engine::Debug::LogError("No rank-up popup for rank " + std::to_string(rank) + ": no popup stack or template");
        return nullptr;
    }
    // The flag lives on the heap because the exit handler and the returned function both need it,
    // and either one may outlast the other.
    auto exited = std::make_shared<bool>(false);
    popup->Exited.Add([exited] { *exited = true; }, true);
    // Two signs end the wait: the flag set by the exit handler, and the engine reference turning
    // null. The second covers a popup destroyed without raising its exit, which would otherwise
    // leave the bar waiting forever.
    return [exited, open = Engine::Ref<Saga::GUIStarRankUpgradePopup>(popup)] {
        return !*exited && open.Get() != nullptr;
    };
}

// The player's star rank rule, read through the player controller at each use (the panel may
// outlive a container), and the rank-up popup on the core's popup stack.
Profile::InfoBars::GUIStarLevelBar::Services StarLevelBarServices(const std::weak_ptr<const UI::UICore>& weakCore) {
    Profile::InfoBars::GUIStarLevelBar::Services services;
    // Captures a copy of the weak pointer, so the service can be kept by the bar without keeping
    // the UI core alive.
    services.showRankUpPopup = [weakCore](int32_t rank) { return ShowRankUpPopup(weakCore, rank); };
    services.starsRequiredForRank = [](int32_t rank) {
        const auto player = ::ServiceLocator<Player::PlayerController>::Service();
        // Without a player controller the rank, its required stars and the star total all read 0,
        // so the bar has numbers to work with in every case.
        return player ? player->GetTotalStarsRequiredForStarRank(rank) : 0;
    };
    services.currentRank = [] {
        const auto player = ::ServiceLocator<Player::PlayerController>::Service();
        return player ? player->CalculateCurrentStarRank() : 0;
    };
    services.totalStars = [] {
        const auto player = ::ServiceLocator<Player::PlayerController>::Service();
        const auto progress = player ? player->GetProgress() : nullptr;
        // The star total is recalculated from the progress at each call, so this read costs more
        // than fetching a stored number.
        return progress ? progress->RecalculateAndGetTotalStarCount() : 0;
    };
    services.showNextStarRankReward = [] {
        const auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        const auto master = gameData ? gameData->GameMasterData() : nullptr;
        // The feature unlock part may be absent even when the master data is there, so it is
        // checked before its flag is read; any gap means the next reward is not shown.
        return master && master->FeatureUnlockConfiguration &&
               master->FeatureUnlockConfiguration->ShowNextStarRankReward;
    };
    services.rewardForRank = [](int32_t rank) -> Rewards::RewardPtr {
        const auto player = ::ServiceLocator<Player::PlayerController>::Service();
        return player ? player->GetStarRankRewardForRank(rank) : nullptr;
    };
    services.buildRewardContainer = [](const Rewards::RewardPtr& reward, bool gacha) -> Engine::GameObject* {
        const auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
        // A null container is a possible answer, so the bar has to cope with having no reward art.
        if (!art) return nullptr;
        const Rewards::RewardDisplayContext display(std::nullopt, false, false, "",
                                                    Rewards::RewardModels::RewardSource::StarRankUpgrade);
        // The flag picks the container type: a gacha reward gets plain art, any other reward gets
        // art with a header number. Size and reward source are the same for both.
        return art->CreateContainerWithAmountLabel(
            reward, Rewards::Size::Small,
            gacha ? Rewards::RewardContainerType::WithArt : Rewards::RewardContainerType::WithArtAndHeaderNumber, false,
            0, "", display, "", std::nullopt, "");
    };
    return services;
}

// Pairs the i-th spell bar with the i-th identifier, each with a presenter over the player's spells,
// and lists it in a new controller under that identifier, which the panel keeps; none without the
// event manager.
std::shared_ptr<Progression::ISpellInfoBarController> BuildSpellBars(
    const std::vector<std::string>& spellIds, const std::vector<Profile::InfoBars::GUIInfoBar*>& bars) {
    const auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
    const auto playerData = ::ServiceLocator<Player::PlayerDataController>::Service();
    // The event manager is required, as each presenter is built with it. Player data is optional:
    // without it the presenters are built with a null spell collection.
    if (!events) return nullptr;
    auto built = std::make_shared<Progression::SpellInfoBarController>();
    // Stops at the shorter list. With 5 identifiers and 3 bars, the first 3 are paired and the
    // last 2 identifiers get no bar.
    for (size_t i = 0; i < spellIds.size() && i < bars.size(); ++i) {
        auto* view = dynamic_cast<Progression::SpellInfoBarView*>(bars[i]);
        // A null bar or one of another type is skipped together with its identifier, so the later
        // pairs keep their positions. If bar 1 is skipped, bar 2 still gets identifier 2.
        if (view == nullptr) continue;
        view->Initialize(spellIds[i], std::make_shared<Progression::SpellInfoBarPresenter>(
                                          playerData ? playerData->GetSpellCollection() : nullptr, events));
        built->AddSpellBar(spellIds[i], view);
    }
    return built;
}

// The saga map events' progress bars, made under the panel on its layer when first needed: the pig
// thief's, the pigs' treasure trove's and the pig fight's, each from its registered template.
std::vector<PlayerInfoPanel::SagaEventBar> SagaEventBars(Engine::Ref<PlayerInfoPanel> panel) {
    PlayerInfoPanel::SagaEventBar thief;
    // Looked up at each question, so the answer follows a controller that is registered, replaced
    // or switched later on.
    thief.isEnabled = [] {
        const auto controller = ::ServiceLocator<Saga::PigThiefController>::Service();
        return controller && controller->IsEnabled();
    };
    // Holds the panel through an engine reference because the bar is made later, when the panel
    // may be gone. An empty function tells the caller that no bar was made, so it must be tested
    // before it is called.
    thief.create = [panel]() -> std::function<void(bool, bool)> {
        PlayerInfoPanel* made = panel.Get();
        auto bar = made ? Saga::PigThiefProgressBarFactory().Create(made->Transform(), made->Layer()) : nullptr;
        if (!bar) return nullptr;
        // The returned function is the panel's only handle to the bar. Its second flag is accepted
        // to fit the signature and has no effect for these bars.
        return [bar](bool enable, bool) { bar->SetEnabled(enable); };
    };
    PlayerInfoPanel::SagaEventBar trove;
    trove.isEnabled = [] {
        const auto controller = ::ServiceLocator<Saga::TreasureTrove::PigsTreasureTroveController>::Service();
        return controller && controller->IsEnabled();
    };
    trove.create = [panel]() -> std::function<void(bool, bool)> {
        PlayerInfoPanel* made = panel.Get();
        auto bar =
            made ? Saga::TreasureTrove::PigsTreasureTroveProgressBarFactory().Create(made->Transform(), made->Layer())
                 : nullptr;
        if (!bar) return nullptr;
        return [bar](bool enable, bool) { bar->SetEnabled(enable); };
    };
    PlayerInfoPanel::SagaEventBar fight;
    fight.isEnabled = [] {
        const auto controller = ::ServiceLocator<Saga::PigFightController>::Service();
        return controller && controller->IsEnabled();
    };
    fight.create = [panel]() -> std::function<void(bool, bool)> {
        PlayerInfoPanel* made = panel.Get();
        auto bar =
            made ? Saga::PigFight::PigFightProgressBarFactory().Create(made->Transform(), made->Layer()) : nullptr;
        if (!bar) return nullptr;
        return [bar](bool enable, bool) { bar->SetEnabled(enable); };
    };
    // The order is thief, trove, fight.
    return {std::move(thief), std::move(trove), std::move(fight)};
}

// The lives and their maximum, read through the player controller at each use; the get-more
// button answers on the core's global layer and opens the out-of-energy popup of the bar's kind.
Profile::InfoBars::GUIEnergyBar::Services EnergyBarServices(const std::weak_ptr<const UI::UICore>& weakCore) {
    // The four amounts are functions, read anew each time; a missing controller, progress or
    // configuration gives 0.
    Profile::InfoBars::GUIEnergyBar::Services services;
    services.currentEnergy = [] {
        const auto player = ::ServiceLocator<Player::PlayerController>::Service();
        return player ? player->GetCurrentAmountOfEnergy() : 0;
    };
    services.maxEnergy = [] {
        const auto player = ::ServiceLocator<Player::PlayerController>::Service();
        return player ? player->GetMaxAmountOfEnergy() : 0;
    };
    services.currentDailyChallengeEnergy = [] {
        const auto player = ::ServiceLocator<Player::PlayerController>::Service();
        const auto progress = player ? player->GetProgress() : nullptr;
        return progress ? progress->DailyChallengeEnergy : 0;
    };
    services.maxDailyChallengeEnergy = [] {
        const auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        const auto daily = gameData ? gameData->DailyChallengeConfiguration() : nullptr;
        return daily ? daily->MaxDailyChallengeEnergy : 0;
    };
    // Unlike the amounts, the coordinator is fetched once, here. If the core is already gone, the
    // field keeps its initial value.
    if (const auto core = weakCore.lock()) services.coordinator = core->Coordinator();
    services.openOutOfEnergyPopup = [](Profile::InfoBars::EnergyType kind) {
        Profile::EnergyPopups::OutOfEnergyPopupOpener().OpenFor(kind);
    };
    return services;
}

// The counter bars show the player's wallet, read through the player controller at each use.
template <class Bar>
void BindWalletAmount(Profile::InfoBars::GUIInfoBar* bar, int32_t (Player::Wallet::*amount)() const) {
    // The cast gives null both for a missing bar and for a bar of another type, so either is left
    // without a wallet source and callers need no check of their own.
    auto* counter = dynamic_cast<Bar*>(bar);
    if (counter == nullptr) return;
    // One template serves every wallet bar: the caller passes the wallet getter as a member
    // pointer, and the function keeps that pointer, not the wallet. A wallet replaced later is
    // therefore still read correctly.
    counter->SetServices({[amount] {
        const auto player = ::ServiceLocator<Player::PlayerController>::Service();
        const auto wallet = player ? player->GetWallet() : nullptr;
        return wallet ? ((*wallet).*amount)() : 0;
    }});
}

// A generic resource bar as its presenter sees it: calls reach the bar while it lives. The bar goes
// with the panel, while a count it was asked for may still run (the screen that started it ended):
// that count then ends without touching the bar.
class LiveResourceBarView final : public UI::Components::IAnimatedInventoryBarView {
public:
    explicit LiveResourceBarView(Profile::InfoBars::GUIInfoBar& bar) : m_bar(&bar) {}

    void AddDependency(UI::DependencyOwner owner, bool animate) override {
        if (auto* bar = Bar()) bar->AddDependency(std::move(owner), animate);
    }
    void RemoveDependency(UI::DependencyOwner owner, bool animate) override {
        if (auto* bar = Bar()) bar->RemoveDependency(std::move(owner), animate);
    }
    bool HasDependency(const UI::DependencyOwner& owner) const override {
        const auto* bar = Bar();
        // A gone bar has no dependencies, so the answer is false.
        return bar != nullptr && bar->HasDependency(owner);
    }
    void ToggleAllDependencies(bool isEnabled, bool animate) override {
        if (auto* bar = Bar()) bar->ToggleAllDependencies(isEnabled, animate);
    }
    void SetAmount(int32_t amount) override {
        if (auto* bar = Bar()) bar->SetAmount(amount);
    }
    Runtime::Task<> SetAmountWithAnimation(int32_t amount) override {
        // With the bar gone there is nothing to await and the task completes without animating, so
        // a presenter awaiting it can go on.
        if (auto* bar = Bar()) co_await bar->SetAmountWithAnimation(amount);
    }
    void EmitParticles(Engine::Vector3 startingPosition, int32_t amount) override {
        if (auto* bar = Bar()) bar->EmitParticles(startingPosition, amount);
    }
    // A gone bar counts as in, so a count waiting for it to slide in goes on.
    bool IsFullyVisible() const override {
        const auto* bar = Bar();
        return bar == nullptr || bar->IsFullyVisible();
    }

private:
    // Every call goes through this check, so a caller must fetch the bar anew and not store the
    // pointer. The cast from the info bar to the animated view was already tested before this
    // object was made, so null here means that the bar has been destroyed.
    UI::Components::IAnimatedInventoryBarView* Bar() const {
        return dynamic_cast<UI::Components::IAnimatedInventoryBarView*>(m_bar.Get());
    }

    Engine::Ref<Profile::InfoBars::GUIInfoBar> m_bar;
};

// A generic resource bar's presenter; the bar must be an animated inventory bar. Like the
// factory's, its frames are waited on the bar's own component and its seconds on the task clock.
std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> CreateResourcePresenter(
    Profile::InfoBars::GUIInfoBar& view) {
    // Tested up front so that a wrongly set up bar is reported by name once, instead of getting a
    // presenter whose calls would all silently do nothing.
    if (dynamic_cast<UI::Components::IAnimatedInventoryBarView*>(&view) == nullptr) {
        Engine::Debug::LogError("[GUIPlayerInfo] The resource bar " + view.GameObject()->Name() +
                                " is no animated inventory bar: it gets no presenter.");
        return nullptr;
    }
    // The presenter is given the wrapper and not the bar itself, because it is shared and may live
    // longer than the bar.
    return std::make_shared<UI::Components::AnimatedInventoryBarPresenter>(
        std::make_shared<LiveResourceBarView>(view), std::make_shared<Commons::Tick::FrameAwaiter>(&view, false),
        std::make_shared<Commons::Tick::TaskTimeWaiter>());
}

}  // namespace

Profile::PlayerInfoFactory MakePlayerInfoFactory(std::weak_ptr<const UI::UICore> core) {
    // The factory can be called repeatedly; each call creates its own panel and its own set of
    // services, sharing just the weak core.
    return [core = std::move(core)](Engine::Transform* parent) -> Profile::IGUIPlayerInfo* {
        PlayerInfoPanel* panel = UI::UI::Create<PlayerInfoPanel>(parent);
        // Nothing has been bound yet at this point, so a failed creation needs no clean-up.
        if (panel == nullptr) return nullptr;
        PlayerInfoPanel::Services services;
        services.popupStack = [core] { return ReadPopupStack(core); };
        services.spellIdentifiers = [] {
            std::vector<std::string> ids;
            // Takes each identifier by value, so moving it into the list cannot disturb the
            // collection it came from.
            for (std::string id : GameServer::Common::CommonsConfig::Spelldentifiers::All())
                ids.push_back(std::move(id));
            return ids;
        };
        services.buildSpellBars = BuildSpellBars;
        // The panel goes in as an engine reference: the panel itself will store these functions,
        // and a raw pointer in them could dangle once it is destroyed.
        services.sagaEventBars = SagaEventBars(Engine::Ref<PlayerInfoPanel>(panel));
        // The energy timer sends the ticks the energy bar shows.
        services.addEnergyTimer = [self = Engine::Ref<PlayerInfoPanel>(panel)] {
            // The timer component is added to the panel's own game object, and only when the panel
            // asks for it. A panel that is gone by then is left alone.
            if (PlayerInfoPanel* made = self.Get()) made->GameObject()->AddComponent<Saga::EnergyController>();
        };
        services.createResourcePresenter = CreateResourcePresenter;
        // These are the panel's bars as plain pointers, any of which may be null. They are given
        // their sources first, because the struct is moved away in the Configure call below and
        // must not be read after it.
        PlayerInfoPanel::Bars bars = panel->GetBars();
        if (bars.starLevel != nullptr) bars.starLevel->SetServices(StarLevelBarServices(core));
        if (bars.energy != nullptr) bars.energy->SetServices(EnergyBarServices(core));
        BindWalletAmount<Profile::InfoBars::GUIPearlsBar>(bars.pearls, &Player::Wallet::GetSecondaryCurrency);
        BindWalletAmount<Profile::InfoBars::GUIFreeBirdTokenBar>(bars.freeBirdToken,
                                                                 &Player::Wallet::GetFreeBirdTokens);
        BindWalletAmount<Profile::InfoBars::GUITOFExpressTicketBar>(bars.tofExpressTicket,
                                                                    &Player::Wallet::GetTOFExpressTickets);
        BindWalletAmount<Profile::InfoBars::GUITOFEntryTicketsBar>(bars.tofEntryTickets,
                                                                   &Player::Wallet::GetTOFEntryTickets);
        panel->Configure(std::move(bars), std::move(services));
        return panel;
    };
}

Profile::IGUIPlayerInfo* GameplayPlayerInfoInitializer::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (!m_core) return nullptr;
    // The panel has to be created before it is asked for on the next line; the layer is handed
    // over and is no longer held here.
    m_core->CreatePlayerInfo(Profile::GUIPlayerInfoState::InRun, std::move(layer));
    Profile::IGUIPlayerInfo* info = m_core->PlayerInfo();
    // Each step tolerates a null from the one before, so a panel without a gems bar or button is
    // still returned, merely without the click answer.
    Profile::IGemsBarView* gems = info != nullptr ? info->GemsBar() : nullptr;
    UI::GUI::Button* getMore = gems != nullptr ? gems->GetMoreButton() : nullptr;
    if (getMore != nullptr) {
        const std::shared_ptr<UI::UICoordinator>& coordinator = m_core->Coordinator();
        // The layer is read through the coordinator, so it is null when there is no coordinator.
        // Each click makes a new operation that is finished from the start, so nothing is left
        // waiting for it.
        getMore->SetClickDelegate(
            coordinator ? coordinator->GlobalLayer : nullptr,
            [] { return std::shared_ptr<UI::UIOperation>(std::make_shared<UI::FinishedOperation>()); }, coordinator);
    }
    return info;
}

// Does nothing without a core, matching Initialize, which creates nothing in that case.
void GameplayPlayerInfoInitializer::Destroy() {
    if (m_core) m_core->DestroyPlayerInfo();
}

}  // namespace Brask::Tezra::Client
