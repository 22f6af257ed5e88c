/*
 * Drives the info bars at the top of the screen. Configure and Awake settle which bars exist, Init
 * initialises them and publishes the resource bars, and Update then watches for the moment the
 * player enters or leaves a menu without popups. On such a change it adds or removes this panel's
 * dependency on the shared bars and refreshes buttons and saga-event bars. The vertical layout is
 * updated each frame, except after a failed run. Services are optional callables, tested before
 * use, so a missing one merely skips its step.
 */
#include "profile_screens/info_bars/PlayerInfoPanel.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::ProfileScreens::InfoBars {

using Profile::InfoBars::GUIInfoBar;
using UI::Components::IAnimatedInventoryBarPresenter;
using UI::Components::IResourceInventoryBarProvider;

// The plain assignment copies the ids and sizes the destination, which the loop relies on for
// indexing. Each bar reference is then copied again through the clone map, replacing the one that
// still points at the source's bar.
void CopyField(std::vector<ResourceInventoryBarReference>& destination,
               const std::vector<ResourceInventoryBarReference>& source, const Engine::Detail::CloneMap& map) {
    destination = source;
    for (size_t i = 0; i < source.size(); ++i)
        Engine::Detail::CopyField(destination[i].inventoryBarView, source[i].inventoryBarView, map);
}

// The service locator's resource bar provider while a panel provides the bars: it answers through
// the panel while the panel lives, and null for a resource the panel has no bar for.
class PlayerInfoPanel::ResourceBarsHandle final : public IResourceInventoryBarProvider {
public:
    explicit ResourceBarsHandle(PlayerInfoPanel* panel) : m_panel(panel) {}

    std::shared_ptr<IAnimatedInventoryBarPresenter> Get(const std::string& resourceId) override {
        const PlayerInfoPanel* panel = m_panel.Get();
        if (panel == nullptr) return nullptr;
        // Find is used rather than Get because Get throws for an unknown id, while callers of the
        // handle expect null.
        std::shared_ptr<IAnimatedInventoryBarPresenter> presenter = panel->Find(resourceId);
        if (!presenter)
            Engine::Debug::LogWarning("[GUIPlayerInfo] No inventory bar for the resource " + resourceId +
                                      ": its amount is not shown.");
        return presenter;
    }

private:
    // A Ref and not a raw pointer, since callers may hold the handle longer than the panel lives.
    Engine::Ref<PlayerInfoPanel> m_panel;
};

// Replaces both records whole. Awake only fills what is null or empty at that time, so a bar left
// null by a later call stays null.
void PlayerInfoPanel::Configure(Bars bars, Services services) {
    m_bars = std::move(bars);
    m_services = std::move(services);
    // One empty slot per saga-event bar: three bars give three slots. Update uses the same index
    // for both vectors, so their sizes must stay equal.
    m_sagaEventPresenters.assign(m_services.sagaEventBars.size(), nullptr);
}

// Scene references fill only the gaps, so bars given to Configure win. The spell and resource
// lists are taken whole or not at all: a list with even one entry is left as it is. The vertical
// controller has no scene reference and comes from Configure alone.
void PlayerInfoPanel::Awake() {
    if (m_bars.energy == nullptr) m_bars.energy = m_energyBar.Get();
    if (m_bars.gems == nullptr) m_bars.gems = m_gemsBar.Get();
    if (m_bars.tickets == nullptr) m_bars.tickets = m_ticketsBar.Get();
    if (m_bars.starLevel == nullptr) m_bars.starLevel = m_starLevelBar.Get();
    if (m_bars.pearls == nullptr) m_bars.pearls = m_pearlsBar.Get();
    if (m_bars.food == nullptr) m_bars.food = m_foodBar.Get();
    if (m_bars.freeBirdToken == nullptr) m_bars.freeBirdToken = m_freeBirdTokenBar.Get();
    if (m_bars.tofExpressTicket == nullptr) m_bars.tofExpressTicket = m_tofExpressTicketBar.Get();
    if (m_bars.tofEntryTickets == nullptr) m_bars.tofEntryTickets = m_tofEntryTicketsBar.Get();
    if (m_bars.sagaEnergy == nullptr) m_bars.sagaEnergy = m_sagaEnergyBar.Get();
    if (m_bars.spellBars.empty())
        for (const Engine::Ref<GUIInfoBar>& bar : m_spellInfoBars) m_bars.spellBars.push_back(bar.Get());
    if (m_bars.resourceBars.empty())
        for (const ResourceInventoryBarReference& reference : m_resourceInventoryBarReferences)
            m_bars.resourceBars.push_back({reference.resourceId, reference.inventoryBarView.Get()});
}

void PlayerInfoPanel::OnDestroy() {
    // Only this panel's handle is taken out: a newer panel may provide the bars already.
    if (m_providerHandle && ::ServiceLocator<IResourceInventoryBarProvider>::Service() == m_providerHandle)
        ::ServiceLocator<IResourceInventoryBarProvider>::SetService(nullptr);
    // The locator may have released its share above; callers that kept the handle still hold
    // theirs, and it answers them null once the panel is gone.
    m_providerHandle.reset();
    KXBehaviour::OnDestroy();
}

void PlayerInfoPanel::RegisterAsResourceBarProvider() {
    // The handle is made once and reused, so a repeated Init publishes the same object and the
    // identity test in OnDestroy still matches.
    if (!m_providerHandle) m_providerHandle = std::make_shared<ResourceBarsHandle>(this);
    ::ServiceLocator<IResourceInventoryBarProvider>::SetService(m_providerHandle);
}

Profile::ISagaEnergyBarView* PlayerInfoPanel::SagaEnergyBarView() const {
    // Casting a null bar gives null, so an absent bar needs no test of its own here or in the two
    // getters below.
    return dynamic_cast<Profile::ISagaEnergyBarView*>(m_bars.sagaEnergy);
}

Profile::IGemsBarView* PlayerInfoPanel::GemsBar() const { return dynamic_cast<Profile::IGemsBarView*>(m_bars.gems); }

Profile::ITicketsBarView* PlayerInfoPanel::TicketsBar() const {
    return dynamic_cast<Profile::ITicketsBarView*>(m_bars.tickets);
}

void PlayerInfoPanel::Init(GUIPlayerInfoState state, std::shared_ptr<UI::UIInteractionLayer> layer) {
    m_layer = layer;
    // Read before anything else so that ResetToDefaultRenderQueue can restore the value found at
    // Init. Without a reader the default keeps its earlier value, 0 at first.
    if (m_services.readRenderQueue) m_defaultRenderQueue = m_services.readRenderQueue();
    m_mainMenuCutsceneIsPlaying = false;
    if (m_bars.energy != nullptr) m_bars.energy->Init(layer);
    // The gems bar is switched off here instead of being initialised with the layer like its
    // neighbours.
    if (m_bars.gems != nullptr) m_bars.gems->GameObject()->SetActive(false);
    for (GUIInfoBar* bar : {m_bars.tickets, m_bars.freeBirdToken, m_bars.tofExpressTicket})
        if (bar != nullptr) bar->Init(layer);
    if (m_bars.starLevel != nullptr) m_bars.starLevel->Init(state);
    for (GUIInfoBar* bar : {m_bars.pearls, m_bars.food, m_bars.tofEntryTickets})
        if (bar != nullptr) bar->Init(layer);
    if (m_bars.sagaEnergy != nullptr && m_services.sagaEnergyEnabled && m_services.sagaEnergyEnabled())
        m_bars.sagaEnergy->Init(layer);
    for (const ResourceBarReference& reference : m_bars.resourceBars) {
        if (reference.view == nullptr) continue;
        reference.view->Init(layer);
        if (!m_services.createResourcePresenter) continue;
        std::shared_ptr<IAnimatedInventoryBarPresenter> presenter = m_services.createResourcePresenter(*reference.view);
        // Only real presenters are stored, so Find answers null for a bar whose factory made none.
        // If two references share an id, the later one replaces the earlier.
        if (presenter) m_resourceInventoryBarPresenters[reference.resourceId] = std::move(presenter);
    }
    RegisterAsResourceBarProvider();
    const std::vector<std::string> spellIds =
        m_services.spellIdentifiers ? m_services.spellIdentifiers() : std::vector<std::string>{};
    // Spell bars are matched to ids by position, so the counts must agree: 5 ids with 4 bars
    // throws, and the steps below, SetInState included, do not run. Without an id source the list
    // is empty, which only a panel without spell bars passes.
    if (spellIds.size() != m_bars.spellBars.size())
        throw Runtime::ArgumentException("Number of spell info bars references in m_spellInfoBars must be equal to " +
                                         std::to_string(spellIds.size()));
    if (m_services.buildSpellBars) m_spellInfoBarController = m_services.buildSpellBars(spellIds, m_bars.spellBars);
    if (m_services.initEventCurrencyBar) m_services.initEventCurrencyBar();
    // Comes after the bars are initialised because it sets the gems button, the star level state
    // and the layout.
    SetInState(state);
    if (m_services.addEnergyTimer) m_services.addEnergyTimer();
}

void PlayerInfoPanel::SetInState(GUIPlayerInfoState state) {
    // A new popup releases the shared bars at once instead of waiting for Update to notice the
    // popup stack.
    if (state == GUIPlayerInfoState::InNewPopup) SetDependenciesOnAllSharedBars(false, true);
    m_state = state;
    if (m_bars.gems != nullptr)
        m_bars.gems->SetGetMoreButtonActive(state == GUIPlayerInfoState::MainMenu ||
                                            state == GUIPlayerInfoState::StartScreen);
    if (m_bars.starLevel != nullptr) m_bars.starLevel->SetState(state);
    RunLayoutCheck();
}

void PlayerInfoPanel::SetMainMenuCutsceneIsPlaying(bool isPlaying) {
    m_mainMenuCutsceneIsPlaying = isPlaying;
    // Applied directly because Update touches the dependencies only when the menu condition flips.
    // The stored flag keeps a later flip from showing the bars during the cutscene.
    SetDependenciesOnAllSharedBars(!isPlaying, true);
}

// The two directions are not mirror images: showing adds a dependency on the star level bar alone,
// while hiding removes this panel's dependency from several bars. The panel's game object is the
// key, so add and remove must use the same owner.
void PlayerInfoPanel::SetDependenciesOnAllSharedBars(bool showBars, bool animate) {
    const Engine::Object* owner = GameObject();
    if (showBars) {
        if (m_bars.starLevel != nullptr) m_bars.starLevel->AddDependency(owner, animate);
        // The start screen shows no pearls bar, so it is disabled and its object deactivated.
        if (m_state == GUIPlayerInfoState::StartScreen && m_bars.pearls != nullptr) {
            m_bars.pearls->SetEnabled(false);
            m_bars.pearls->GameObject()->SetActive(false);
        }
        return;
    }
    if (m_bars.tickets != nullptr) m_bars.tickets->RemoveDependency(owner, animate);
    // At most one energy bar is released. With saga energy on it is the saga bar; with it off it
    // is the ordinary one, unless useWaitOnFail answers true, in which case neither is touched.
    if (m_services.sagaEnergyEnabled && m_services.sagaEnergyEnabled()) {
        if (m_bars.sagaEnergy != nullptr) m_bars.sagaEnergy->RemoveDependency(owner, animate);
    } else if (!(m_services.useWaitOnFail && m_services.useWaitOnFail())) {
        if (m_bars.energy != nullptr) m_bars.energy->RemoveDependency(owner, animate);
    }
    // The cast gives the braced list a single element type, which its deduction requires.
    for (GUIInfoBar* bar : {m_bars.gems, static_cast<GUIInfoBar*>(m_bars.starLevel), m_bars.pearls})
        if (bar != nullptr) bar->RemoveDependency(owner, animate);
}

void PlayerInfoPanel::SetRenderQueue(int32_t queue) {
    if (m_services.writeRenderQueue) m_services.writeRenderQueue(queue);
}

void PlayerInfoPanel::ResetToDefaultRenderQueue() { SetRenderQueue(m_defaultRenderQueue); }

Engine::Vector3 PlayerInfoPanel::GetVerticalBasePosition() const {
    return m_bars.verticalController != nullptr ? m_bars.verticalController->GetBasePosition() : Engine::Vector3();
}

void PlayerInfoPanel::SetVerticalBasePosition(Engine::Vector3 position) {
    if (m_bars.verticalController != nullptr) m_bars.verticalController->SetBasePosition(position);
}

std::shared_ptr<IAnimatedInventoryBarPresenter> PlayerInfoPanel::Get(const std::string& resourceId) const {
    std::shared_ptr<IAnimatedInventoryBarPresenter> presenter = Find(resourceId);
    if (!presenter)
        throw Runtime::ArgumentException("Can't find inventory bar presenter for resource with id " + resourceId);
    return presenter;
}

// Looks up with find, so asking for an unknown id adds no entry to the map.
std::shared_ptr<IAnimatedInventoryBarPresenter> PlayerInfoPanel::Find(const std::string& resourceId) const {
    const auto found = m_resourceInventoryBarPresenters.find(resourceId);
    return found == m_resourceInventoryBarPresenters.end() ? nullptr : found->second;
}

bool PlayerInfoPanel::InMainMenuWithNoPopups() const {
    if (m_state != GUIPlayerInfoState::MainMenu && m_state != GUIPlayerInfoState::StartScreen) return false;
    const PopupStackView stack = m_services.popupStack ? m_services.popupStack() : PopupStackView{};
    // A lone connecting indicator does not count as a popup: count 0 passes, count 1 passes only
    // for that indicator, count 2 never does. Without a popupStack service the default view has
    // count 0 and passes.
    return stack.count == 0 || (stack.count == 1 && stack.onlyPopupIsConnecting);
}

void PlayerInfoPanel::Update() {
    const bool value = InMainMenuWithNoPopups();
    // The work below runs only when the condition flips. The stored value starts false, so the
    // first frame in the menu without popups counts as a flip; other frames just refresh the
    // layout.
    if (value == m_inMainMenuWithNoPopupsOpen) {
        RunLayoutCheck();
        return;
    }
    m_inMainMenuWithNoPopupsOpen = value;
    SetDependenciesOnAllSharedBars(value && !m_mainMenuCutsceneIsPlaying, true);
    if (m_bars.tickets != nullptr) m_bars.tickets->SetGetMoreButtonActive(m_state == GUIPlayerInfoState::ArenaScreen);
    if (m_bars.gems != nullptr) m_bars.gems->SetGetMoreButtonActive(value);
    const bool enable = m_state == GUIPlayerInfoState::MainMenu;
    for (std::size_t i = 0; i < m_services.sagaEventBars.size(); ++i) {
        const SagaEventBar& bar = m_services.sagaEventBars[i];
        if (!bar.isEnabled || !bar.isEnabled()) continue;
        // A presenter is first made when the state is MainMenu and is then reused.
        if (enable && !m_sagaEventPresenters[i] && bar.create) m_sagaEventPresenters[i] = bar.create();
        // Also called outside the main menu, so an existing presenter learns that it is off. A
        // popup over the main menu gives (true, false), the start screen without popups (false,
        // true), and a run without popups (false, false).
        if (m_sagaEventPresenters[i]) m_sagaEventPresenters[i](enable, value);
    }
    RunLayoutCheck();
}

void PlayerInfoPanel::RunLayoutCheck() {
    // After a failed run the bars keep their last vertical positions until the state changes.
    if (m_state == GUIPlayerInfoState::RunFailed) return;
    if (m_bars.verticalController != nullptr) m_bars.verticalController->UpdateBarsVerticalPositions();
}

}  // namespace Brask::Tezra::ProfileScreens::InfoBars
