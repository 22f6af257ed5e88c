/*
 * Takes one reward at a time from the smoke to a finished, hidden visualization. Init turns the
 * layout rows into prototypes and instances, Show opens the popup, and VisualizeReward then finds
 * or makes the visualization, initializes it and yields to its routine. The instances live in
 * m_bucket, where a weak component reference beside each interface pointer tells whether it still
 * exists. The highlight tween's end and the timer in Update together open the gate that
 * OnInputEvent checks. Init has to come before Show, and Show before VisualizeReward, which throws
 * while the screen is closed.
 */
#include "rewards/screens/GUIRewardVisualizationScreen.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/game/TimeScaleState.h"
#include "rewards/ports/player/RewardPlayerServices.h"
#include "rewards/screens/GUIEventTicketRewardVisualization.h"
#include "rewards/screens/GUIRainbowFeatherRewardVisualization.h"
#include "rewards/screens/GUISpellSpawner.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardPopups.h"
#include "rewards/screens/SparklesRewardVisualization.h"
#include "rewards/screens/gacha/GUIGachaRewardVisualization.h"
#include "rewards/ui/handout/CurrencyRewardVisualizationPresenter.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Rewards::Screens {

namespace {

using RewardModels::RewardType;
using StartScreen::OutInput;
using StartScreen::OutInputType;

// Real-time seconds after each smoke effect and once more before the sound: three effects take 4 x
// 0.05 = 0.2 s.
constexpr float kSmokeStep = 0.05f;
// Seconds that Update counts after the highlight tween ended before gamepad input is taken; bird
// key rewards use the shorter one.
constexpr float kBirdKeyGamepadDelay = 0.5f;
constexpr float kGamepadDelay = 2.0f;

// The kinds the currency visualization shows, with the presenter the screen builds for them.
bool IsCurrencyKind(RewardType type) {
    // A type listed here makes InitializeRewardVisualization require an
    // ICurrencyRewardVisualization and hand it a presenter; other types get the reward itself.
    switch (type) {
        case RewardType::HardCurrency:
        case RewardType::ArenaTicket:
        case RewardType::BirdKey:
        case RewardType::Food:
        case RewardType::FreeBirdToken:
        case RewardType::TOFExpressTicket:
        case RewardType::TOFEntryTicket:
        case RewardType::EventCurrency:
        case RewardType::ExtraBirdKey:
        case RewardType::SagaEnergy:
            return true;
        default:
            return false;
    }
}

// Without a registered time scale service the game counts as running at normal speed.
bool IsFastForwarding() {
    auto state = ::ServiceLocator<Game::IHandoutTimeScaleState>::Service();
    return state && state->IsFastForward();
}

}  // namespace

// What the reward system drives; forwards to the screen while it lives.
class GUIRewardVisualizationScreen::Handout final : public IRewardHandoutScreen {
public:
    // A plain pointer is enough: the screen owns this object through m_handout, so the two end
    // together.
    explicit Handout(GUIRewardVisualizationScreen* screen) : m_screen(screen) {}

    bool IsOpen() const override { return m_screen->IsOpen(); }
    void Show() override { m_screen->Show(); }
    Engine::Routine HideAfterTween() override {
        // The routine can outlast the screen, and this object with it, so after the first yield
        // the loop reads only its own locals. A null operation ends the wait at once.
        Engine::Ref<GUIRewardVisualizationScreen> screen(m_screen);
        std::shared_ptr<Tezra::UI::UIOperation> hiding = screen->HideAfterTween();
        while (hiding && !hiding->HasFinished() && screen.Get() != nullptr) co_yield nullptr;
    }
    void PrepareRenderQueue(int32_t renderQueue) override { m_screen->PrepareRenderQueue(renderQueue); }
    Engine::Routine VisualizeReward(RewardPtr reward, const RewardCallbackData* callbackData) override {
        return m_screen->VisualizeReward(std::move(reward), callbackData);
    }

private:
    GUIRewardVisualizationScreen* m_screen;
};

GUIRewardVisualizationScreen::GUIRewardVisualizationScreen() : m_handout(std::make_unique<Handout>(this)) {}

// Defined here, where Handout is a complete type, because the unique_ptr member needs that to
// delete it.
GUIRewardVisualizationScreen::~GUIRewardVisualizationScreen() = default;

IRewardHandoutScreen& GUIRewardVisualizationScreen::HandoutScreen() noexcept { return *m_handout; }

void GUIRewardVisualizationScreen::Init(std::shared_ptr<InitContextBase> context,
                                        Tezra::UI::FullScreenPopupStack& popupStack) {
    Rewards::GUIRewardVisualizationScreen::Init(std::move(context), popupStack);
    if (Tezra::UI::GUI::Button* button = m_continueButton.Get())
        button->SetClickDelegate(
            GetInteractionLayer(), [this] { return ContinuePressed(); }, GetUICoordinator());
    // Without a panel the default stays 0, and that is what a negative value in PrepareRenderQueue
    // then restores.
    if (Engine::Widgets::Panel* panel = m_panel.Get()) m_defaultRenderQueue = panel->StartingRenderQueue();
    m_renderQueue = m_defaultRenderQueue;

    m_bucket.clear();
    // One slot per layout row, under the same index; an empty slot means its template has not been
    // read yet.
    m_prototypes.assign(m_rewardVisualization.size(), std::nullopt);
    // Rows without a template, or whose template lacks the contract, serve nothing.
    for (size_t row = 0; row < m_rewardVisualization.size(); ++row) {
        UI::IRewardHandoutVisualization* prototype = TemplateVisualization(row);
        if (prototype == nullptr) continue;
        prototype->SetSupportedRewards(m_rewardVisualization[row].Types);
        // Rows skipped here are made by FindVisualization when a reward first needs them.
        if (m_rewardVisualization[row].InstantiateAtStartup) Instantiate(row);
    }

    Transform()->SetPosition(Engine::Vector3(0.3f, 0.0f, 0.0f));
    if (Engine::PlayTween* highlight = m_highlightPlayTween.Get()) {
        // The screen's own callback is the tween's only one.
        highlight->AddOnFinished([this] { m_isAnimFinished = true; });
    }
}

void GUIRewardVisualizationScreen::Show(std::function<void()> onDone) {
    Rewards::GUIRewardVisualizationScreen::Show(std::move(onDone));
    TakeTheKeys();
    if (Engine::PlayTween* highlight = m_highlightPlayTween.Get()) highlight->Play(false);
}

void GUIRewardVisualizationScreen::Hide() {
    Rewards::GUIRewardVisualizationScreen::Hide();
    GiveTheKeysBack();
}

void GUIRewardVisualizationScreen::PrepareRenderQueue(int32_t renderQueue) {
    if (renderQueue < 0) renderQueue = m_defaultRenderQueue;
    // Kept besides being applied to the panel, because InitializeRewardVisualization passes it to
    // each visualization. With a default of 10, -1 stores 10 and 25 stores 25.
    m_renderQueue = renderQueue;
    if (Engine::Widgets::Panel* panel = m_panel.Get()) {
        panel->SetStartingRenderQueue(renderQueue);
        panel->SetDepth(renderQueue);
    }
}

// Returns the component on the shared prototype, not on a copy that can be shown. The row must be
// a valid index into m_rewardVisualization.
UI::IRewardHandoutVisualization* GUIRewardVisualizationScreen::TemplateVisualization(size_t row) {
    if (row >= m_prototypes.size()) m_prototypes.resize(m_rewardVisualization.size(), std::nullopt);
    const std::string& path = m_rewardVisualization[row].ContentTemplate;
    if (path.empty()) return nullptr;
    // A slot is read when it is empty or its object is null, so a template that failed to load is
    // tried, and logged, again on the next lookup.
    if (!m_prototypes[row].has_value() || m_prototypes[row]->Get() == nullptr) {
        Engine::GameObject* prototype = nullptr;
        try {
            prototype = Engine::Templates::Prototype(path);
        } catch (const std::exception& error) {
            // A broken row serves nothing; the next rows still do.
            Engine::Debug::LogError("The reward visualization template '" + path + "' cannot be read: " + error.what());
        }
        m_prototypes[row] = Engine::Ref<Engine::GameObject>(prototype);
    }
    Engine::GameObject* prototype = m_prototypes[row]->Get();
    return prototype != nullptr ? prototype->GetComponent<UI::IRewardHandoutVisualization>() : nullptr;
}

// Copies the row's prototype under m_visualizationParent and records the copy in m_bucket. When no
// usable copy results, whatever was made is destroyed and InvalidProgramException is thrown.
UI::IRewardHandoutVisualization* GUIRewardVisualizationScreen::Instantiate(size_t row) {
    // Called for its side effect of filling m_prototypes[row]; the copy is made from the game
    // object there, not from the returned component.
    TemplateVisualization(row);
    Engine::GameObject* prototype = m_prototypes[row].has_value() ? m_prototypes[row]->Get() : nullptr;
    Engine::GameObject* made =
        prototype != nullptr ? Engine::Object::Instantiate(prototype, m_visualizationParent.Get()) : nullptr;
    auto* visualization = made != nullptr ? made->GetComponent<UI::IRewardHandoutVisualization>() : nullptr;
    if (visualization == nullptr) {
        if (made != nullptr) Engine::Object::Destroy(made);
        throw Mapping::InvalidProgramException("The reward visualization must implement IRewardHandoutVisualization!");
    }
    // Stays inactive until VisualizeReward chooses it.
    made->SetActive(false);
    // The copy is given its own row's types, since a prototype shared between rows holds those of
    // the row that asked last.
    visualization->SetSupportedRewards(m_rewardVisualization[row].Types);
    // The interface pointer cannot tell when its object is destroyed, so the same object is also
    // held as a component reference, which reads null from then on.
    m_bucket.push_back(
        {Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(visualization)), visualization});
    return visualization;
}

// Only compares addresses and never dereferences the argument, so a pointer kept after its object
// was destroyed can be passed in.
bool GUIRewardVisualizationScreen::IsAlive(const UI::IRewardHandoutVisualization* visualization) const {
    if (visualization == nullptr) return false;
    return std::any_of(m_bucket.begin(), m_bucket.end(), [visualization](const Made& made) {
        return made.visualization == visualization && made.component.Get() != nullptr;
    });
}

UI::IRewardHandoutVisualization* GUIRewardVisualizationScreen::FindVisualization(const IReward& reward) {
    // Live instances are asked first, in creation order, so table order decides only among rows
    // not yet made. If rows 0 and 2 were made at start and rows 1 and 2 both accept a reward, row
    // 2 gets it.
    for (const Made& made : m_bucket) {
        if (made.component.Get() != nullptr && made.visualization->CanResolve(reward)) return made.visualization;
    }
    for (size_t row = 0; row < m_rewardVisualization.size(); ++row) {
        UI::IRewardHandoutVisualization* prototype = TemplateVisualization(row);
        if (prototype == nullptr) continue;
        // Rows may share a template: ask it with this row's types.
        prototype->SetSupportedRewards(m_rewardVisualization[row].Types);
        // The prototype answers for the row, so no copy is made for rows that refuse. A row whose
        // earlier instance was destroyed is made again here.
        if (prototype->CanResolve(reward)) return Instantiate(row);
    }
    return nullptr;
}

std::vector<UI::IRewardHandoutVisualization*> GUIRewardVisualizationScreen::Visualizations() const {
    std::vector<UI::IRewardHandoutVisualization*> made;
    for (const Made& entry : m_bucket) {
        if (entry.component.Get() != nullptr) made.push_back(entry.visualization);
    }
    return made;
}

UI::IRewardHandoutVisualization* GUIRewardVisualizationScreen::CurrentVisualization() const {
    return IsAlive(m_currentNewVisualization) ? m_currentNewVisualization : nullptr;
}

bool GUIRewardVisualizationScreen::InitializeRewardVisualization(UI::IRewardHandoutVisualization& visualization,
                                                                 const RewardPtr& reward) {
    // The reward must not be null; VisualizeReward has checked it. The flag set next picks the
    // gamepad delay in Update.
    const RewardType type = reward->RewardType();
    m_birdKeyReward = type == RewardType::BirdKey || type == RewardType::ExtraBirdKey;
    Tezra::UI::UIInteractionLayer* layer = GetInteractionLayer().get();
    if (!IsCurrencyKind(type)) {
        visualization.Initialize(layer, reward, m_renderQueue);
        return true;
    }
    // The layout table decides which visualization serves a type, so the pairing can only be
    // checked at run time. False makes the caller hide the visualization again.
    auto* currency = dynamic_cast<ICurrencyRewardVisualization*>(&visualization);
    if (currency == nullptr) {
        Engine::Debug::LogError("The reward visualization chosen for type " + Runtime::EnumToString(type) +
                                " is not the currency visualization; the reward is not shown.");
        return false;
    }
    // Built anew for each reward, with the services looked up at that moment.
    auto presenter = std::make_shared<UI::CurrencyRewardVisualizationPresenter>(
        reward, ::ServiceLocator<GameStates::IEventManager>::Service(),
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service(),
        ::ServiceLocator<Player::IRewardPlayerController>::Service());
    currency->Initialize(layer, std::move(presenter), m_renderQueue);
    return true;
}

// The reward is taken by value and so stays alive across the waits. The callback data is a plain
// pointer that is read again for a replacement costume, so it must outlive the whole routine.
Engine::Routine GUIRewardVisualizationScreen::VisualizeReward(RewardPtr reward,
                                                              const RewardCallbackData* callbackData) {
    if (!reward) throw Runtime::ArgumentNullException("reward");
    if (!IsOpen()) throw Runtime::InvalidOperationException("Open the screen before trying to handout the flow!");
    // The screen may be destroyed during any wait below; this reference is checked after each
    // yield, before a member is touched again.
    Engine::Ref<GUIRewardVisualizationScreen> self(this);

    // Missing data or a missing callback counts as no multiplier; a multiplier of 1 leaves the
    // highlight off, 2 turns it on.
    const bool multiplied =
        callbackData != nullptr && callbackData->GetRewardMultiplier && callbackData->GetRewardMultiplier(reward) > 1;
    if (Engine::GameObject* highlight = m_grxMultiplierHighlight.Get()) highlight->SetActive(multiplied);

    // Comes after the highlight is updated, so a highlight left from the previous reward is still
    // corrected. A replacement costume is skipped as well.
    if (IsFastForwarding()) co_return;

    // A copy, so that the loop does not iterate over a member of the screen while it waits.
    std::vector<Engine::Ref<Engine::ParticleSystem>> smoke = m_smokeEffects;
    for (const auto& effect : smoke) {
        if (Engine::ParticleSystem* puff = effect.Get()) puff->Play();
        co_yield Engine::WaitForSecondsRealtime{kSmokeStep};
        if (self.Get() == nullptr) co_return;
    }
    co_yield Engine::WaitForSecondsRealtime{kSmokeStep};
    if (self.Get() == nullptr) co_return;
    Audio::AudioManagerPort::PostEvent("Interface/Smoke");

    UI::IRewardHandoutVisualization* visualization = FindVisualization(*reward);
    if (visualization == nullptr) {
        Engine::Debug::LogError("Missing RewardVisualization for type " + Runtime::EnumToString(reward->RewardType()) +
                                ". Add a visualization that resolves it to the layout of the reward screen's "
                                "template.");
        co_return;
    }
    m_currentNewVisualization = visualization;
    // Unlike the current visualization this is not cleared at the end, so ContinuePressed still
    // has a target then.
    m_lastChosen = visualization;
    // Cleared before the tween plays: a tween already at its end may finish at once.
    m_isAnimFinished = false;
    m_canCardClick = false;
    m_timer = 0.0f;
    if (Engine::PlayTween* highlight = m_highlightPlayTween.Get()) highlight->Play(true);
    Engine::GameObject* shown = visualization->gameObject();
    shown->SetActive(true);
    // The object is already active at this point, so a refusal has to switch it off and drop it as
    // the current one.
    if (!InitializeRewardVisualization(*visualization, reward)) {
        shown->SetActive(false);
        m_currentNewVisualization = nullptr;
        co_return;
    }

    // Needs m_currentNewVisualization to be set, because the card table is found through it.
    ListenToGamepad();
    co_yield visualization->Visualize();
    if (self.Get() == nullptr) co_return;

    // Has to run before m_currentNewVisualization is cleared: the reset callback is removed
    // through the current card table.
    StopListeningToGamepad();
    m_isAnimFinished = false;
    m_canCardClick = false;
    // The visualization may have been destroyed during its own routine, even though the screen
    // survived.
    if (IsAlive(visualization)) visualization->gameObject()->SetActive(false);
    if (m_currentNewVisualization == visualization) m_currentNewVisualization = nullptr;

    if (auto* replacement = dynamic_cast<const Mapping::CostumeReplacementContext*>(reward.get())) {
        // The replacement goes through the whole sequence as a reward of its own, smoke and open
        // check included.
        if (replacement->To()) co_yield VisualizeReward(replacement->To(), callbackData);
    }
}

void GUIRewardVisualizationScreen::TakeTheKeys() {
    Engine::GameObject* own = GameObject();
    // Both Show and ListenToGamepad come here. An entry already on the stack keeps its place, so a
    // panel opened above this screen stays on top.
    const bool owned = std::any_of(OutInput::PopUpStack.begin(), OutInput::PopUpStack.end(),
                                   [own](const Engine::Ref<Engine::GameObject>& entry) { return entry.Get() == own; });
    if (!owned) OutInput::PopUpStack.emplace_back(own);
}

void GUIRewardVisualizationScreen::GiveTheKeysBack() {
    Engine::GameObject* own = GameObject();
    // Removes the entry wherever it lies, leaving panels above it in place. A second call, as when
    // OnDestroy follows Hide, finds nothing to remove.
    std::erase_if(OutInput::PopUpStack,
                  [own](const Engine::Ref<Engine::GameObject>& entry) { return entry.Get() == own; });
}

void GUIRewardVisualizationScreen::ListenToGamepad() {
    // The entry taken at the opening, again when a new scene's key listener cleared the stack since.
    TakeTheKeys();
    // The handler id doubles as a guard: while it is set, no second handler is registered and no
    // key press is handled twice.
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service(); events && !m_inputHandler) {
        m_inputHandler = events->RegisterHandler<StartScreen::OnOutInputEvent>(
            [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
    }
    // When the table resets, the selection returns to card 0.
    if (IGamepadCardTable* table = CurrentCardTable())
        m_cardTableResetId = table->OnReset().Add([this] { SetIndex(); });
}

void GUIRewardVisualizationScreen::StopListeningToGamepad() {
    // The screen keeps its entry on the panel stack until it closes.
    if (m_inputHandler) {
        // Without the event service there is nothing to unregister from, and only the stored id is
        // dropped.
        if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service())
            events->RemoveHandler<StartScreen::OnOutInputEvent>(*m_inputHandler);
        m_inputHandler.reset();
    }
    // An id of 0 means no subscription. If the table is already gone, just the id is cleared.
    if (m_cardTableResetId != 0) {
        if (IGamepadCardTable* table = CurrentCardTable()) table->OnReset().Remove(m_cardTableResetId);
        m_cardTableResetId = 0;
    }
}

IGamepadCardTable* GUIRewardVisualizationScreen::CurrentCardTable() const {
    return dynamic_cast<IGamepadCardTable*>(CurrentVisualization());
}

std::shared_ptr<Tezra::UI::UIOperation> GUIRewardVisualizationScreen::ContinuePressed() {
    // The liveness check is needed because m_lastChosen can outlive its object.
    if (IsAlive(m_lastChosen)) m_lastChosen->SetFastForward(true);
    // Already finished, so the button has no operation to wait for.
    return std::make_shared<Tezra::UI::FinishedOperation>();
}

void GUIRewardVisualizationScreen::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    // Input counts only once the highlight tween has ended, the delay in Update has passed and
    // this screen is the top of the panel stack.
    if (!m_isAnimFinished || !m_canCardClick || !OutInput::GetIsPop(GameObject())) return;
    IGamepadCardTable* table = CurrentCardTable();
    switch (input.inputType) {
        case OutInputType::InputShortPressA:
            // With a card table, A goes to the selected card; without one it acts as Continue.
            if (table != nullptr) {
                table->OnInputShortPressA(m_selectCardIndex);
            } else {
                ContinuePressed();
            }
            break;
        case OutInputType::InputShortPressLeft:
            // The index moves before the table is told, so the table receives the new card. It
            // stays within 0 and CardCount() - 1: with five cards, Left at 4 selects 3 and Right
            // at 4 does nothing.
            if (table != nullptr && !table->IsCardSelected() && m_selectCardIndex >= 1)
                table->OnCardSelect(--m_selectCardIndex);
            break;
        case OutInputType::InputShortPressRight:
            if (table != nullptr && !table->IsCardSelected() && m_selectCardIndex < table->CardCount() - 1)
                table->OnCardSelect(++m_selectCardIndex);
            break;
        default:
            break;
    }
}

void GUIRewardVisualizationScreen::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {}

void GUIRewardVisualizationScreen::Update() {
    // Time is counted only between the end of the tween and the moment input opens. With frames of
    // 0.25 s a bird key reward opens on the second frame, other rewards on the eighth.
    if (!m_isAnimFinished || m_canCardClick) return;
    m_timer += Engine::Time::DeltaTime();
    if (m_timer >= (m_birdKeyReward ? kBirdKeyGamepadDelay : kGamepadDelay)) {
        m_timer = 0.0f;
        m_canCardClick = true;
    }
}

void GUIRewardVisualizationScreen::OnDestroy() {
    // The input handler and the reset callback both capture this screen, so they are removed
    // before the base class tears it down.
    StopListeningToGamepad();
    GiveTheKeysBack();
    Rewards::GUIRewardVisualizationScreen::OnDestroy();
}

// Registers the screen, its visualizations, the popups and the card slot, each under its class
// name without the namespace.
void RegisterRewardScreenComponents() {
    Engine::ComponentRegistry::Register<GUIRewardVisualizationScreen>("GUIRewardVisualizationScreen");
    // The UI core pools the screen by its UI-side base, which the UI configuration maps to the template.
    (void)Tezra::UI::TypeRef::Of<Rewards::GUIRewardVisualizationScreen>();
    Engine::ComponentRegistry::Register<GUISpellSpawner>("GUISpellSpawner");
    Engine::ComponentRegistry::Register<GUIRainbowFeatherRewardVisualization>("GUIRainbowFeatherRewardVisualization");
    Engine::ComponentRegistry::Register<UI::GUIInfiniteHeartRewardVisualization>("GUIInfiniteHeartRewardVisualization");
    Engine::ComponentRegistry::Register<SparklesRewardVisualization>("SparklesRewardVisualization");
    Engine::ComponentRegistry::Register<GUIEventTicketRewardVisualization>("GUIEventTicketRewardVisualization");
    Engine::ComponentRegistry::Register<GUIGachaRewardVisualization>("GUIGachaRewardVisualization");
    Engine::ComponentRegistry::Register<GUIBonusRewardPopup>("GUIBonusRewardPopup");
    Engine::ComponentRegistry::Register<GUIOpenChestPopup>("GUIOpenChestPopup");
    Engine::ComponentRegistry::Register<GUIDailyGiftReceivedPopup>("GUIDailyGiftReceivedPopup");
    Engine::ComponentRegistry::Register<GUIGachaBundleCardSlot>("GUIGachaBundleCardSlot");
}

}  // namespace Brask::Tezra::Rewards::Screens
