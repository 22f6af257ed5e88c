/*
 * Plays the opening of one gacha reward as a table of cards: the box opens, the cards are dealt,
 * the player picks one, the others are turned, and a further table may be offered for gems.
 * Initialize builds the table; Visualize opens the box and waits for m_hasCompletedSelection,
 * which a refused repick, an exhausted table or a close sets. A pick runs from OnCardPressed
 * through a TurnOver routine to AfterPick, which ends the table or lays out the next. The view can
 * be destroyed while a routine waits, so routines test a Ref to it before using members again.
 */
#include "rewards/screens/gacha/GUIGachaRewardVisualization.h"

#include <algorithm>
#include <utility>

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "commons/assets/IAssetLoader.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Input.h"
#include "player/account/WalletExtensions.h"
#include "player/config/GachaDataConfiguration.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/account/Wallets.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/Wallet.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/gacha/GachaRewards.h"
#include "rewards/ports/flock/BirdServices.h"
#include "rewards/ports/game/TimeScaleState.h"
#include "rewards/ports/player/RewardPlayerServices.h"
#include "rewards/ports/tower_of_fortune/RezidEdUrereruAudioActions.h"
#include "rewards/screens/GachaScreenEvents.h"
#include "rewards/ui/FeathersConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICore.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::Rewards::Screens {

namespace {

using GameServer::Common::Models::Rewards::RewardRarity;
using RewardModels::RewardSource;
using RezidEdUrereru::GachaCardContent;
using RezidEdUrereru::GUIMadnessCard;
using Tezra::UI::AsyncOperation;
using Tezra::UI::UIOperation;

// Timings are in seconds, except kTableTapTimeScale, which is a factor. Some are waited out in
// scaled time and some in real time, so a tap speed-up shortens only the scaled ones.
constexpr float kTableOpeningSeconds = 1.1f;
constexpr float kTableTapTimeScale = 2.0f;
constexpr float kTableMoveSeconds = 0.4f;
constexpr float kTableBetweenCardsSeconds = 0.03f;
constexpr float kTableAfterTurnSeconds = 2.5f;
constexpr float kTableReplacementSeconds = 1.0f;
constexpr float kTablePileMoveSeconds = 0.2f;
constexpr float kTableDealScaleSeconds = 0.25f;
constexpr float kTableSmokeStep = 0.05f;

// An aliasing shared_ptr with an empty owner: it carries the pointer but no control block, so
// dropping it never deletes the layer.
std::shared_ptr<Tezra::UI::UIInteractionLayer> TableBorrowLayer(Tezra::UI::UIInteractionLayer* layer) {
    // The screen owns its layer and outlives its visualizations.
    return std::shared_ptr<Tezra::UI::UIInteractionLayer>(std::shared_ptr<void>(), layer);
}

// A copy of the template's shared prototype; none, logged, when it cannot be read.
Engine::GameObject* TableInstantiateTemplate(const std::string& path, Engine::Transform* parent) {
    // A null prototype also gives null, but without a log line; callers just test the returned
    // pointer.
    try {
        Engine::GameObject* prototype = Engine::Templates::Prototype(path);
        return prototype != nullptr ? Engine::Object::Instantiate(prototype, parent) : nullptr;
    } catch (const std::exception& error) {
        Engine::Debug::LogError("The gacha table cannot build '" + path + "': " + error.what());
        return nullptr;
    }
}

// The tier is cast without a range check, so the tier numbers in the gacha content have to match
// the values of RewardRarity.
RewardRarity TableRarityOf(int32_t tier) { return static_cast<RewardRarity>(tier); }

// Null when the card has no button object or that object lacks the component; callers then leave
// the button alone.
Tezra::UI::GUI::Button* TableCardButton(GUIMadnessCard& card) {
    Engine::GameObject* button = card.Button();
    return button != nullptr ? button->GetComponent<Tezra::UI::GUI::Button>() : nullptr;
}

void TableSetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void TableSendCardAudio(GameStates::IEventManager* events, const std::string& name) {
    if (events != nullptr) events->Send(RezidEdUrereru::RezidEdUrereruAudioActionsEventArgs{name, false, 0.0f});
}

}  // namespace

// The tap speed-up of an opening: held while it lasts, ended once whatever ends it first.
class GUIGachaRewardVisualization::SpeedUp {
public:
    // The port may be null: Request then does nothing and Active stays false, so End never reaches
    // the port.
    explicit SpeedUp(std::shared_ptr<Game::IHandoutTimeScaleState> port) : m_port(std::move(port)) {}
    ~SpeedUp() { End(); }
    // A copy would end the same speed-up a second time.
    SpeedUp(const SpeedUp&) = delete;
    SpeedUp& operator=(const SpeedUp&) = delete;

    // Further requests pass the scale on but still leave a single end due: three taps during one
    // opening make three requests and one end.
    void Request(float scale) {
        if (!m_port) return;
        m_port->RequestCardDealSpeedUp(scale);
        m_active = true;
    }
    // The flag makes repeated calls harmless to the port: OnDisable, Reset, the end-of-deal
    // routine and the destructor may call this in any order, and the port is told once per
    // speed-up.
    void End() {
        if (!m_active) return;
        m_active = false;
        m_port->EndCardDealSpeedUp();
    }
    bool Active() const noexcept { return m_active; }

private:
    std::shared_ptr<Game::IHandoutTimeScaleState> m_port;
    bool m_active = false;
};

// Defaulted here, below SpeedUp, where that type is complete: destroying the object that m_speedUp
// owns needs its full definition.
GUIGachaRewardVisualization::GUIGachaRewardVisualization() = default;

GUIGachaRewardVisualization::~GUIGachaRewardVisualization() = default;

void GUIGachaRewardVisualization::Awake() {
    m_eventManagerAdapter = ::ServiceLocator<GameStates::IEventManager>::Service();
    ReadSupportedCardCounts();
}

// Finds the bounds to which OnCardPressed clamps the card count. Layouts for 2, 3 and 4 cards give
// the bounds 2 and 4; with no layouts the earlier bounds stay.
void GUIGachaRewardVisualization::ReadSupportedCardCounts() {
    const auto& layouts = m_cardContainerConfiguration.gachaCardContainers;
    if (layouts.empty()) return;
    const auto [smallest, largest] = std::minmax_element(
        layouts.begin(), layouts.end(), [](const auto& a, const auto& b) { return a.numberOfCards < b.numberOfCards; });
    m_minimumNumberOfCardsSupported = smallest->numberOfCards;
    m_maximumNumberOfCardsSupported = largest->numberOfCards;
}

// The test of m_backHandler prevents a second registration. The handler captures this, so
// OnDisable has to remove it while the object still exists.
void GUIGachaRewardVisualization::OnEnable() {
    if (m_eventManagerAdapter && !m_backHandler) {
        m_backHandler = m_eventManagerAdapter->RegisterHandler<GameStates::AndroidBackButtonPressedEventArgs>(
            [this](const GameStates::AndroidBackButtonPressedEventArgs& args) { OnAndroidBackButtonPressed(args); });
    }
}

void GUIGachaRewardVisualization::OnDisable() {
    // Switched off mid-deal, the table's routines end with it: the end of the deal would never
    // give the time scale back.
    if (m_speedUp) m_speedUp->End();
    if (m_eventManagerAdapter && m_backHandler) {
        m_eventManagerAdapter->RemoveHandler<GameStates::AndroidBackButtonPressedEventArgs>(*m_backHandler);
    }
    // Cleared even when there is no event manager, so that the next OnEnable can register again.
    m_backHandler.reset();
}

void GUIGachaRewardVisualization::OnDestroy() {
    // A table closed mid-deal gives the time scale back.
    m_speedUp.reset();
    UI::GUIRewardVisualization::OnDestroy();
}

bool GUIGachaRewardVisualization::IsSpeedingUp() const noexcept { return m_speedUp && m_speedUp->Active(); }

// A service set in m_services wins over the one in the service locator. The time scale, food, card
// factory and player are looked up in the same way elsewhere in the class.
std::shared_ptr<Player::IGameDataProvider> GUIGachaRewardVisualization::GameData() const {
    return m_services.GameData ? m_services.GameData : ::ServiceLocator<Player::IGameDataProvider>::Service();
}

// False when the game data or its gacha configuration is missing, which selects the timed opening
// and turn-over without taps.
bool GUIGachaRewardVisualization::ReactToTaps() const {
    auto data = GameData();
    auto gacha = data ? data->GachaData() : nullptr;
    return gacha ? gacha->ReactToTapWhenOpening : false;
}

// The checks run in order: without tweak data a repick is allowed; the general switch can refuse
// it; then a reward that names its source is refused if that source is on the blocked list. A
// reward without source info passes. It reads m_reward, so the table must have been initialized.
bool GUIGachaRewardVisualization::RepicksAllowed() const {
    auto data = GameData();
    auto tweak = data ? data->TweakData() : nullptr;
    if (!tweak) return true;
    if (!tweak->AllowGachaCardRepick) return false;
    const auto& info = m_reward->RewardSourceInfo();
    if (!info) return true;
    const auto& blocked = tweak->BlockedGachaRepickSources;
    return std::find(blocked.begin(), blocked.end(), info->Source()) == blocked.end();
}

void GUIGachaRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward,
                                             int32_t renderQueue) {
    // Checked before Reset, so a reward of the wrong kind throws without disturbing the table on
    // show.
    auto gacha = std::dynamic_pointer_cast<Gacha::IGachaReward>(reward);
    if (!gacha) throw Runtime::InvalidCastException();
    // What the previous chest left.
    Reset();
    ReadSupportedCardCounts();
    // A second try, for the case that the locator held no event manager when Awake ran.
    if (!m_eventManagerAdapter) m_eventManagerAdapter = ::ServiceLocator<GameStates::IEventManager>::Service();

    // With neither an injected provider nor an asset loader the member keeps its value, possibly
    // null, and the code that uses it tests for that.
    if (m_services.FeatherBonus) {
        m_featherBonusConfigurationProvider = m_services.FeatherBonus;
    } else if (auto loader = ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::Service()) {
        m_featherBonusConfigurationProvider = UI::FeatherBonusConfigurationProviderFactory(loader).Create();
    }
    // Both members refer to the same object, once through each interface. The cast above made its
    // own pointer, so moving one does not empty the other.
    m_rewardHolder = std::move(reward);
    m_reward = std::move(gacha);
    m_renderQueue = renderQueue;
    m_layer = layer;
    m_hasCompletedSelection = false;
    m_fastForward = false;
    // The port may be missing in both places; the SpeedUp then exists but taps have no effect on
    // time.
    m_speedUp = std::make_unique<SpeedUp>(
        m_services.TimeScale ? m_services.TimeScale : ::ServiceLocator<Game::IHandoutTimeScaleState>::Service());
    if (Engine::Transform* middle = m_middleSlot.Get()) middle->SetLocalScale(Engine::Vector3(2.0f, 2.0f, 2.0f));
    auto food = m_services.Food ? m_services.Food : ::ServiceLocator<IGachaOpeningFood>::Service();
    m_foodDrop = food ? food->FoodDrop() : nullptr;

    const GachaType type = m_reward->GachaType();
    // BlackBox and Custom chests get no box. Another type without a template is logged and goes
    // on. Either way m_gachaBoxRoot stays empty after Reset, which OpenBox takes as the sign to
    // deal at once.
    if (type != GachaType::BlackBox && type != GachaType::Custom) {
        auto entry = std::find_if(m_gachaTemplates.begin(), m_gachaTemplates.end(),
                                  [type](const GachaTemplatePair& pair) { return pair.Type == type; });
        if (entry == m_gachaTemplates.end()) {
            Engine::Debug::LogError("No gacha box template for " + Runtime::EnumToString(type) +
                                    "; it opens without one.");
        } else {
            Engine::Transform* parent = m_gachaContainer.Get() != nullptr ? m_gachaContainer->Transform() : Transform();
            Engine::GameObject* box = TableInstantiateTemplate(entry->Template, parent);
            m_gachaBoxRoot = Engine::Ref<Engine::GameObject>(box);
            m_gachaBoxAnimator = Engine::Ref<Engine::Animator>(
                box != nullptr ? box->GetComponentInChildren<Engine::Animator>(true) : nullptr);
        }
    }

    auto data = GameData();
    auto gachaData = data ? data->GachaData() : nullptr;
    // The configuration is keyed by the enum's name. Without a card count there is no table to lay
    // out, so a missing configuration or key throws instead of falling back to a default.
    const std::string key = Runtime::EnumToString(type);
    if (!gachaData || !gachaData->NumberOfCards.contains(key))
        throw Runtime::KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
    m_numberOfCardsLeft = gachaData->NumberOfCards.at(key);
    CreateCards(m_numberOfCardsLeft);
    // The cards exist from here on but stay hidden until OpenBox activates the container, after
    // the box has had its time.
    if (GachaCardContainer* container = m_cardContainer.Get()) container->GameObject()->SetActive(false);
    isSelect = false;
    // Preselects the first card, so one card is enlarged and shows its A button when the table
    // appears. With no cards made, this does nothing.
    OnCardSelect(0);

    // The click handlers need a layer. Without one the table is still built and can be visualized,
    // but the close and repick buttons get no handler here.
    if (layer == nullptr) return;
    // The handlers hold a Ref instead of this: a click after the table is destroyed then returns
    // an operation that is already finished, and no dead object is touched.
    Engine::Ref<GUIGachaRewardVisualization> self(this);
    if (Tezra::UI::GUI::Button* close = m_closeButton.Get())
        close->SetClickDelegate(TableBorrowLayer(layer), [self] {
            GUIGachaRewardVisualization* table = self.Get();
            return table != nullptr ? table->OnCloseButtonPressed()
                                    : std::shared_ptr<UIOperation>(std::make_shared<Tezra::UI::FinishedOperation>());
        });
    if (Tezra::UI::GUI::Button* repick = m_repickButton.Get())
        repick->SetClickDelegate(TableBorrowLayer(layer), [self] {
            GUIGachaRewardVisualization* table = self.Get();
            return table != nullptr ? table->OnRepickButtonPressed()
                                    : std::shared_ptr<UIOperation>(std::make_shared<Tezra::UI::FinishedOperation>());
        });
}

// The Refs are emptied along with the destroy call, so code that runs before a new layout is made
// finds none instead of the old one.
void GUIGachaRewardVisualization::DestroyLayout() {
    if (GachaCardContainer* container = m_cardContainer.Get()) Engine::Object::Destroy(container->GameObject());
    m_cardContainer = Engine::Ref<GachaCardContainer>();
    m_gachaAnimator = Engine::Ref<Engine::Animator>();
}

// The index is captured when the table is built and goes to OnCardPressed on a click, so it
// belongs to that table alone; CreateCards binds its new cards afresh. Without a button or a layer
// the card is shown but cannot be clicked.
void GUIGachaRewardVisualization::BindCard(const std::shared_ptr<GUIMadnessCard>& card, int32_t index) {
    Tezra::UI::GUI::Button* button = TableCardButton(*card);
    if (button == nullptr || m_layer == nullptr) return;
    Engine::Ref<GUIGachaRewardVisualization> self(this);
    button->SetClickDelegate(TableBorrowLayer(m_layer), [self, index] {
        GUIGachaRewardVisualization* table = self.Get();
        return table != nullptr ? table->OnCardPressed(index)
                                : std::shared_ptr<UIOperation>(std::make_shared<Tezra::UI::FinishedOperation>());
    });
}

// Rebuilds the table from nothing: the old layout and cards are destroyed, a layout for the count
// is copied under this view, and a card is requested for each of its slots. It serves the first
// deal, the table shown after a pick and the repick. m_reward must be set, since its type decides
// the card backs. A card that must outlive the rebuild has to leave both m_cards and the old
// layout first.
void GUIGachaRewardVisualization::CreateCards(int32_t numberOfCards) {
    DestroyLayout();
    for (const auto& card : m_cards) {
        if (card && card->GameObject() != nullptr) Engine::Object::Destroy(card->GameObject());
    }
    m_cards.clear();
    GachaCardContainer* layout = GachaCardContainerProvider::Get(m_cardContainerConfiguration, numberOfCards);
    Engine::GameObject* made = Engine::Object::Instantiate(layout->GameObject(), Transform());
    made->SetActive(true);
    auto* container = made->GetComponent<GachaCardContainer>();
    m_cardContainer = Engine::Ref<GachaCardContainer>(container);
    m_gachaAnimator = Engine::Ref<Engine::Animator>(container != nullptr ? container->Animator() : nullptr);
    // Holds the deal animation back until OpenBox enables the animator. Tables built after a pick
    // or a repick leave it off and rely on the slots growing in.
    if (Engine::Animator* animator = m_gachaAnimator.Get()) animator->SetEnabled(false);

    Engine::Vector3 position = Engine::Vector3::Zero();
    // The four-card layout keeps its template's position, moved 200 to the right; the others sit
    // at the origin. A template at (-50, 10, 0) puts the copy at (150, 10, 0).
    if (numberOfCards == 4) {
        position = layout->Transform()->LocalPosition();
        position.x += 200.0f;
    }
    made->Transform()->SetLocalPosition(position);
    if (container == nullptr) return;

    auto factory =
        m_services.Cards ? m_services.Cards : ::ServiceLocator<RezidEdUrereru::IGUIMadnessCardFactory>::Service();
    if (!factory) {
        Engine::Debug::LogError("The gacha table has no card factory; no card is dealt.");
        return;
    }
    // Only a Custom chest that holds a feather bonus, with a colour provider at hand, gets a
    // coloured back. Otherwise the empty optional is passed to Init.
    std::optional<Engine::Color> backColor;
    if (m_reward->GachaType() == GachaType::Custom && m_featherBonusConfigurationProvider) {
        if (auto* bonus = dynamic_cast<Gacha::FeatherBonusGachaReward*>(m_reward.get()))
            backColor = UI::FeatherBonusConfiguration::ToColor(
                m_featherBonusConfigurationProvider->Get(bonus->BirdType()).CardBackColor);
    }
    const auto& slots = container->NormalCardTransforms();
    for (size_t i = 0; i < slots.size(); ++i) {
        std::shared_ptr<GUIMadnessCard> card = factory->Create(slots[i].Get());
        if (!card) continue;
        const auto index = static_cast<int32_t>(i);
        // Cards start 100 above the view's render queue and lie 7 steps apart: with m_renderQueue
        // at 3000, cards 0, 1 and 2 get 3100, 3107 and 3114, so a later card draws over an earlier
        // one.
        card->Init(m_renderQueue + 7 * index + 100, backColor);
        BindCard(card, index);
        card->CaptureScale();
        TableSetActive(card->GameObject(), true);
        card->ResetAndShowBack();
        card->ScaleUpBack(1.1f);
        m_cards.push_back(std::move(card));
    }
    // The slot grows, not the card, which leaves the card's own scale free for OnCardSelect and
    // LiftPicked. The slot's scale is read first as the tween's target, because it is then set to
    // zero by hand so that it does not show at full size before the tween's first step. Ignoring
    // the time scale keeps the growth at 0.25 real seconds during a speed-up.
    for (const auto& slot : slots) {
        Engine::Transform* transform = slot.Get();
        if (transform == nullptr) continue;
        const Engine::Vector3 own = transform->LocalScale();
        Engine::ScaleTween* grow = Engine::ScaleTween::Begin(transform->GameObject(), kTableDealScaleSeconds, own);
        grow->SetFrom(Engine::Vector3::Zero());
        grow->SetIgnoreTimeScale(true);
        transform->SetLocalScale(Engine::Vector3::Zero());
    }
}

Engine::Routine GUIGachaRewardVisualization::Visualize() {
    Engine::Ref<GUIGachaRewardVisualization> self(this);
    // Both texts belong to the feather bonus: ShowFeatherBonus turns them on again, and for other
    // chests they stay hidden.
    if (Engine::Widgets::Label* header = m_headerText.Get()) header->GameObject()->SetActive(false);
    if (Engine::Widgets::Label* top = m_topMessageText.Get()) top->GameObject()->SetActive(false);
    // OpenBox runs to its end before the wait for a selection begins, but the deal animation it
    // starts may still be playing by then.
    co_yield OpenBox();
    if (self.Get() == nullptr || !m_reward) co_return;
    // Without cards (no factory) nothing could be picked: the table ends rather than wait forever.
    if (m_cards.empty()) m_hasCompletedSelection = true;
    if (m_reward->GachaType() == GachaType::Custom) ShowFeatherBonus();
    while (self.Get() != nullptr && !m_hasCompletedSelection) co_yield nullptr;
    if (self.Get() == nullptr) co_return;
    // Leaves an empty view behind for the next reward and ends a speed-up that is still held.
    Reset();
}

Engine::Routine GUIGachaRewardVisualization::OpenBox() {
    Engine::Ref<GUIGachaRewardVisualization> self(this);
    const GachaType type = m_reward->GachaType();
    const bool hasBox = m_gachaBoxRoot.Get() != nullptr;
    if (hasBox) {
        if (Engine::Animator* box = m_gachaBoxAnimator.Get())
            box->Play(type == GachaType::Epic ? "GachaOpenLegendaryStay" : "GachaOpen 0");
        if (m_eventManagerAdapter)
            m_eventManagerAdapter->Send(OnGachaOpenAudioEventArgs(type, RewardSource::MailBox, false));
    }
    const bool reactToTaps = ReactToTaps();
    // Without a box there is nothing to watch open: the cards are dealt at once.
    if (hasBox && reactToTaps) {
        // Counted in unscaled time because a tap changes the time scale: the wait is about 1.1
        // real seconds with or without taps. A tap speeds up only what runs on scaled time.
        float waited = 0.0f;
        while (waited < kTableOpeningSeconds) {
            if (Engine::Input::GetMouseButtonDown(0) && m_speedUp) m_speedUp->Request(kTableTapTimeScale);
            co_yield nullptr;
            if (self.Get() == nullptr) co_return;
            waited += Engine::Time::UnscaledDeltaTime();
        }
    } else if (hasBox) {
        co_yield Engine::WaitForSecondsRealtime{kTableOpeningSeconds};
        if (self.Get() == nullptr) co_return;
    }

    // CreateCards left the animator disabled and Initialize hid the container; releasing both is
    // what starts the deal.
    if (Engine::Animator* animator = m_gachaAnimator.Get()) animator->SetEnabled(true);
    if (GachaCardContainer* container = m_cardContainer.Get()) container->GameObject()->SetActive(true);
    // The speed-up has to outlast this routine, since the deal is only starting. A separate
    // routine ends it, and is needed only if a tap asked for one.
    if (reactToTaps && IsSpeedingUp()) StartCoroutine(EndSpeedUpWhenDealt());
    StartCoroutine(PostDealSound());
}

Engine::Routine GUIGachaRewardVisualization::EndSpeedUpWhenDealt() {
    Engine::Ref<GUIGachaRewardVisualization> self(this);
    while (true) {
        // Read anew each frame, because the layout can go away during the wait. With no animator
        // left there is nothing to wait for, and the speed-up ends at once.
        Engine::Animator* animator = m_gachaAnimator.Get();
        if (animator == nullptr || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f) break;
        co_yield nullptr;
        if (self.Get() == nullptr) co_return;
    }
    if (m_speedUp) m_speedUp->End();
}

// The wait is in scaled time, so the sound keeps pace with a sped-up deal: at a time scale of 2
// the 0.5 seconds last 0.25 real seconds. No member is used afterwards, so no Ref is needed.
Engine::Routine GUIGachaRewardVisualization::PostDealSound() {
    co_yield Engine::WaitForSeconds{0.5f};
    Audio::AudioManagerPort::PostEvent("Interface/CardsDeal");
}

// Does nothing for a Custom chest whose reward is not a feather bonus. Texts and effect are
// independent: a missing label, template or particle system drops just that part.
void GUIGachaRewardVisualization::ShowFeatherBonus() {
    auto* bonus = dynamic_cast<Gacha::FeatherBonusGachaReward*>(m_reward.get());
    if (bonus == nullptr) return;
    using Frameworks::Localization::LocalizationStore;
    // The bird type itself is the fallback name when no bird service is registered.
    std::string birdName = bonus->BirdType();
    if (auto birds = ::ServiceLocator<Flock::IBirdLocalization>::Service())
        birdName = LocalizationStore::Get(birds->GetNameLocaKeyForBird(bonus->BirdType()), true);
    if (Engine::Widgets::Label* header = m_headerText.Get()) {
        header->SetText(LocalizationStore::Get("Feather-Bonus-Header", true));
        header->GameObject()->SetActive(true);
    }
    if (Engine::Widgets::Label* top = m_topMessageText.Get()) {
        top->SetText(LocalizationStore::Format("Feather-Bonus-Subheader", {Runtime::FormatArg(birdName)}));
        top->GameObject()->SetActive(true);
    }
    if (m_featherBonusEffectTemplate.empty()) return;
    Engine::GameObject* effect = TableInstantiateTemplate(
        m_featherBonusEffectTemplate,
        m_featherBonusEffectParent.Get() != nullptr ? m_featherBonusEffectParent.Get() : Transform());
    if (effect == nullptr) return;
    if (auto* queue = effect->GetComponentInChildren<Tezra::UI::SetRenderQueue>(true))
        queue->ChangeRenderQueue(FEATHER_BONUS_RENDER_QUEUE);
    if (auto* particles = effect->GetComponentInChildren<Engine::ParticleSystem>(true)) {
        if (m_featherBonusConfigurationProvider) {
            const UI::FeatherBonusConfiguration colours = m_featherBonusConfigurationProvider->Get(bonus->BirdType());
            // The engine's particles take one start colour: the middle of the two.
            const Engine::Color from = UI::FeatherBonusConfiguration::ToColor(colours.EffectColor0);
            const Engine::Color to = UI::FeatherBonusConfiguration::ToColor(colours.EffectColor1);
            particles->SetStartColor(Engine::Color::Lerp(from, to, 0.5f));
        }
        particles->Play();
    }
}

// Records the pick and starts the animation that shows it. An index outside the table, or a press
// without a reward, returns a finished operation and changes nothing. Otherwise the operation
// stays open until AfterPick marks it finished.
std::shared_ptr<UIOperation> GUIGachaRewardVisualization::OnCardPressed(int32_t index) {
    if (!m_reward || index < 0 || static_cast<size_t>(index) >= m_cards.size())
        return std::make_shared<Tezra::UI::FinishedOperation>();
    // Must come before the turn-over starts: both TurnOver routines read the pick from the end of
    // ConsumedContent and the other cards' rewards from Content.
    m_reward->OnUserPickCard(index);
    // The size of the next table, kept within the layouts that exist: with bounds 2 and 4 a table
    // of 4 goes to 3, then 2, and stays at 2. AfterPick closes the table when fewer rewards than
    // this remain.
    m_numberOfCardsLeft =
        std::clamp(m_numberOfCardsLeft - 1, m_minimumNumberOfCardsSupported, m_maximumNumberOfCardsSupported);
    TableSendCardAudio(m_eventManagerAdapter.get(), "CardFlip");
    auto operation = std::make_shared<AsyncOperation>();
    if (ReactToTaps()) StartCoroutine(TurnOverInteractive(index, operation));
    else StartCoroutine(TurnOver(index, operation));
    return operation;
}

// Makes the picked card stand out before it moves. The index is not checked here; OnCardPressed
// has done that.
std::shared_ptr<GUIMadnessCard> GUIGachaRewardVisualization::LiftPicked(int32_t index) {
    std::shared_ptr<GUIMadnessCard> picked = m_cards[static_cast<size_t>(index)];
    // Multiplies the scale the card already has: one enlarged to 1.2 by OnCardSelect goes to 1.44.
    if (Engine::GameObject* object = picked->GameObject())
        object->Transform()->SetLocalScale(object->Transform()->LocalScale() * 1.2f);
    // Neighbouring cards lie 7 steps apart, so 100 more lifts the picked one over the rest: on a
    // table of four, card 0 goes from 100 to 200 above the view's queue, while the last card is at
    // 121.
    picked->AddToRenderQueue(100);
    if (m_foodDrop) {
        // Only the first pick of an opening shows the food.
        picked->SetExtraFoodReward(m_foodDrop);
        m_foodDrop.reset();
    }
    return picked;
}

// The timed turn-over, used when taps are not reacted to. The picked card goes to the middle slot,
// the others go to the lowered slots one after another, and fixed pauses follow before AfterPick
// takes over.
Engine::Routine GUIGachaRewardVisualization::TurnOver(int32_t index, std::shared_ptr<AsyncOperation> operation) {
    Engine::Ref<GUIGachaRewardVisualization> self(this);
    std::shared_ptr<GUIMadnessCard> picked = LiftPicked(index);
    // OnUserPickCard has already run, so the last consumed entry is this pick. Its first part is
    // the tier and its second the reward.
    const Screens::GachaCard pick = m_reward->ConsumedContent().back();
    StartCoroutine(picked->Move(m_middleSlot.Get(), kTableMoveSeconds, nullptr, true, GachaCardContent{pick.second},
                                TableRarityOf(pick.first)));
    // The rewards in Content go to the unpicked cards in order, with a counter of their own: if
    // card 1 of four was picked, cards 0, 2 and 3 get entries 0, 1 and 2.
    const std::vector<Screens::GachaCard> content = m_reward->Content();
    size_t next = 0;
    // Iterates over a copy because the loop yields: Reset or CreateCards may change m_cards in
    // between, and the copied pointers keep the card objects alive.
    const std::vector<std::shared_ptr<GUIMadnessCard>> cards = m_cards;
    for (size_t j = 0; j < cards.size(); ++j) {
        if (static_cast<int32_t>(j) == index) continue;
        GachaCardContainer* container = m_cardContainer.Get();
        // Stops early when the rewards run out or the layout is gone; cards not reached are left
        // as they are.
        if (next >= content.size() || container == nullptr) break;
        const auto& lowered = container->LoweredCardTransforms();
        Engine::Transform* slot = j < lowered.size() ? lowered[j].Get() : nullptr;
        StartCoroutine(cards[j]->Move(slot, kTableMoveSeconds, nullptr, false, GachaCardContent{content[next].second},
                                      TableRarityOf(content[next].first)));
        ++next;
        co_yield Engine::WaitForSeconds{kTableBetweenCardsSeconds};
        if (self.Get() == nullptr) co_return;
    }
    TableSetActive(m_gachaBoxRoot.Get(), false);
    auto* costume = dynamic_cast<const Classes::CostumeReward*>(pick.second.get());
    // The card was sent off showing the costume itself. If that reward carries a replacement, the
    // card is switched to it and the routine waits out the second given to the switch.
    if (costume != nullptr && costume->ReplacementReward()) {
        StartCoroutine(picked->ReplaceDuplicateCostume(costume->ReplacementReward(), kTableReplacementSeconds));
        TableSendCardAudio(m_eventManagerAdapter.get(), "SwitchRewards");
        co_yield Engine::WaitForSecondsRealtime{kTableReplacementSeconds};
        if (self.Get() == nullptr) co_return;
    }
    co_yield Engine::WaitForSeconds{kTableAfterTurnSeconds};
    if (self.Get() == nullptr) co_return;
    co_yield AfterPick(picked, operation);
    if (self.Get() == nullptr) co_return;
    m_isSelect = true;
}

// The tap-driven counterpart of TurnOver. It collects the moves as tasks so that it can wait for
// all of them, and a tap or a timeout ends the pause.
Engine::Routine GUIGachaRewardVisualization::TurnOverInteractive(int32_t index,
                                                                 std::shared_ptr<AsyncOperation> operation) {
    Engine::Ref<GUIGachaRewardVisualization> self(this);
    m_isSelect = true;
    std::shared_ptr<GUIMadnessCard> picked = LiftPicked(index);
    const Screens::GachaCard pick = m_reward->ConsumedContent().back();
    std::vector<Runtime::Task<void>> moves;
    moves.push_back(picked->MoveAsync(m_middleSlot.Get(), kTableMoveSeconds, nullptr, true,
                                      GachaCardContent{pick.second}, TableRarityOf(pick.first)));
    const std::vector<Screens::GachaCard> content = m_reward->Content();
    size_t next = 0;
    const std::vector<std::shared_ptr<GUIMadnessCard>> cards = m_cards;
    for (size_t j = 0; j < cards.size(); ++j) {
        if (static_cast<int32_t>(j) == index) continue;
        GachaCardContainer* container = m_cardContainer.Get();
        if (next >= content.size() || container == nullptr) break;
        const auto& lowered = container->LoweredCardTransforms();
        Engine::Transform* slot = j < lowered.size() ? lowered[j].Get() : nullptr;
        moves.push_back(cards[j]->MoveAsync(slot, kTableMoveSeconds, nullptr, false,
                                            GachaCardContent{content[next].second},
                                            TableRarityOf(content[next].first)));
        ++next;
        // Real time, so the cards set off about 0.03 seconds apart whatever the time scale is.
        co_yield Engine::WaitForSecondsRealtime{kTableBetweenCardsSeconds};
        if (self.Get() == nullptr) co_return;
    }
    TableSetActive(m_gachaBoxRoot.Get(), false);
    bool replacementShown = false;
    auto* costume = dynamic_cast<const Classes::CostumeReward*>(pick.second.get());
    if (costume != nullptr && costume->ReplacementReward()) {
        TableSendCardAudio(m_eventManagerAdapter.get(), "SwitchRewards");
        Runtime::Task<bool> replacing = picked->ReplaceDuplicateCostumeAsync(costume->ReplacementReward(), 0.5f, true);
        // The task is polled once per frame so that the view can be tested after each yield; if
        // the view is gone, the routine stops without touching it.
        while (!replacing.IsCompleted()) {
            co_yield nullptr;
            if (self.Get() == nullptr) co_return;
        }
        // The result is read only after success is known. A failed switch therefore counts as not
        // shown and gets the full timeout below.
        replacementShown = replacing.IsCompletedSuccessfully() && replacing.Result();
    }
    // A replacement has already kept the card on show for a while, so 0.3 seconds are allowed
    // after it instead of 2.5.
    const float tapTimeout = replacementShown ? 0.3f : kTableAfterTurnSeconds;
    // The tap wait comes from the concrete UICore. If the locator has no such core, tap stays
    // empty and the loop below counts unscaled time up to the same timeout.
    auto core = std::dynamic_pointer_cast<Tezra::UI::UICore>(::ServiceLocator<Tezra::UI::IUICore>::Service());
    std::optional<Runtime::Task<bool>> tap;
    if (core) tap = core->WaitForTapAsync(tapTimeout);
    float waited = 0.0f;
    // Leaves only when the moves and the tap wait are both complete: a tap after 0.1 seconds still
    // waits for cards that need 0.4. A faulted move counts as completed too, so it cannot hold the
    // loop forever.
    for (;;) {
        const bool moved = std::all_of(moves.begin(), moves.end(), [](const auto& task) { return task.IsCompleted(); });
        const bool tapped = tap ? tap->IsCompleted() : waited >= tapTimeout;
        if (moved && tapped) break;
        co_yield nullptr;
        if (self.Get() == nullptr) co_return;
        waited += Engine::Time::UnscaledDeltaTime();
    }
    // A move that failed is logged and the table goes on, since the reward was already consumed
    // when the card was pressed.
    for (const auto& task : moves) {
        if (task.IsFaulted()) Engine::Debug::LogError("A card of the gacha table failed to turn over.");
    }
    picked->HideRevealEffect();
    co_yield AfterPick(picked, operation);
}

// Decides what follows a pick: end the table, or put the card on its pile and show the remaining
// rewards with the repick panel.
Engine::Routine GUIGachaRewardVisualization::AfterPick(std::shared_ptr<GUIMadnessCard> picked,
                                                       std::shared_ptr<AsyncOperation> operation) {
    Engine::Ref<GUIGachaRewardVisualization> self(this);
    // Finished first, so that each way out below, including the early returns, has already
    // released whoever waits on the press.
    operation->MarkAsFinished();
    if (!RepicksAllowed()) {
        // Visualize polls this flag and does the clearing itself, so nothing is destroyed here.
        m_hasCompletedSelection = true;
        co_return;
    }
    // The picked card has to leave m_cards before CreateCards runs, because that destroys the
    // cards still in the list.
    m_cards.erase(std::remove(m_cards.begin(), m_cards.end(), picked), m_cards.end());
    // Piles fill in the order of the picks: one consumed card means slot 0, three mean slot 2. The
    // max keeps an empty list from turning -1 into a huge size_t. With more picks than slots, pile
    // is null and the card is not moved to one.
    const auto consumed = static_cast<int32_t>(m_reward->ConsumedContent().size());
    const size_t pileSlot = static_cast<size_t>(std::max(consumed - 1, 0));
    Engine::Transform* pile = pileSlot < pickedCardTransforms.size() ? pickedCardTransforms[pileSlot].Get() : nullptr;
    if (Engine::GameObject* object = picked->GameObject(); object != nullptr && pile != nullptr) {
        // The card was created under a slot of the current layout, so giving it the pile as parent
        // takes it out before that layout is destroyed. The tween then brings it to the pile's
        // origin.
        object->Transform()->SetParent(pile, true);
        // Later picks draw over earlier ones: 10, 20, 30 above the view's queue for the first
        // three.
        picked->SetRenderQueue(m_renderQueue + 10 * consumed);
        Engine::PositionTween::Begin(object, kTablePileMoveSeconds, Engine::Vector3::Zero());
    }

    const std::vector<Screens::GachaCard> content = m_reward->Content();
    // The count was clamped to the smallest layout, so the rewards may no longer fill it: with a
    // smallest table of 3 and two rewards left, 2 < 3 and the table closes.
    if (m_cards.empty() || static_cast<int32_t>(content.size()) < m_numberOfCardsLeft) {
        if (!m_cards.empty())
            Engine::Debug::Log("The gacha holds fewer rewards than the smallest card table; the table closes.");
        co_yield CompleteAfter(0.5f);
        co_return;
    }
    // The card stays visible on its pile, so its button is switched off to keep it from being
    // picked again.
    if (Tezra::UI::GUI::Button* button = TableCardButton(*picked)) button->SetEnabled(false, true);
    if (Engine::AlphaTween* label = m_rewardsLabelTween.Get()) label->PlayForward();
    CreateCards(m_numberOfCardsLeft);
    // The new table has not been picked from yet, so the guard against a second pick is lifted.
    isSelect = false;
    // This table only shows what is left: each card gets its reward through a Move of zero seconds
    // to its own place, with its button off. A repick replaces it with cards whose buttons work.
    for (size_t k = 0; k < m_cards.size() && k < content.size(); ++k) {
        if (Tezra::UI::GUI::Button* button = TableCardButton(*m_cards[k])) button->SetEnabled(false, true);
        StartCoroutine(m_cards[k]->Move(
            m_cards[k]->GameObject() != nullptr ? m_cards[k]->GameObject()->Transform() : nullptr, 0.0f, nullptr, false,
            GachaCardContent{content[k].second}, TableRarityOf(content[k].first)));
    }
    TableSetActive(m_repickButtonsParent.Get(), true);
    if (Tezra::UI::GUI::Button* repick = m_repickButton.Get()) repick->GameObject()->SetActive(false);
}

// Ends the table after a pause in real time, so the last card stays on show equally long at any
// time scale.
Engine::Routine GUIGachaRewardVisualization::CompleteAfter(float realSeconds) {
    Engine::Ref<GUIGachaRewardVisualization> self(this);
    co_yield Engine::WaitForSecondsRealtime{realSeconds};
    if (self.Get() == nullptr) co_return;
    m_hasCompletedSelection = true;
}

// Called when a repick starts and when the table is closed, so the gems bar drops this view as a
// dependant either way. The core, the player info and the bar may each be missing.
void GUIGachaRewardVisualization::RemoveFromGemsBar() {
    auto core = ::ServiceLocator<Tezra::UI::IUICore>::Service();
    Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
    if (info != nullptr && info->GemsBar() != nullptr) info->GemsBar()->RemoveDependency(this, true);
}

// Asks for confirmation, then takes one of three ways: enough gems start Repick, too few open the
// gem shop, and with no way to open the shop the press is logged and ends. The operation is
// finished here or handed on to whatever runs next, so the button is not left waiting.
std::shared_ptr<UIOperation> GUIGachaRewardVisualization::OnRepickButtonPressed() {
    auto operation = std::make_shared<AsyncOperation>();
    if (!m_reward) {
        operation->MarkAsFinished();
        return operation;
    }
    // Read once and captured, so the confirmation and the wallet check use the same number.
    const int32_t cost = m_reward->CurrentRepickCost();
    Engine::Ref<GUIGachaRewardVisualization> self(this);
    // May run much later, when the player confirms, so it holds a Ref to the table; if the table
    // is gone, all that remains is to finish the operation.
    auto accepted = [self, operation, cost] {
        GUIGachaRewardVisualization* table = self.Get();
        if (table == nullptr) {
            operation->MarkAsFinished();
            return;
        }
        auto player = table->m_services.Player ? table->m_services.Player
                                               : ::ServiceLocator<Player::IRewardPlayerController>::Service();
        auto wallet = player ? player->GetWallet() : nullptr;
        // The balance is checked after the confirmation, as it may have changed while that was
        // open. An exact balance is enough: at a cost of 20, 20 gems start the repick and 19 lead
        // to the shop.
        if (wallet && wallet->GetGems() >= cost) {
            table->StartCoroutine(table->Repick(operation));
        } else if (table->m_services.OpenGemShop) {
            table->m_services.OpenGemShop(operation);
        } else {
            Engine::Debug::LogError("The gacha repick cannot open the gem shop; no gems are taken.");
            operation->MarkAsFinished();
        }
    };
    std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandler> handler = m_services.Confirmation;
    if (!handler) {
        if (auto factory = ::ServiceLocator<Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory>::Service())
            handler = factory->Create();
    }
    // With no handler injected and no factory registered, the accepted step runs at once.
    if (handler) {
        handler->ShowConfirmation(operation, std::make_shared<UI::GachaRePickStrategy>(), cost, accepted, cost > 0);
    } else {
        accepted();
    }
    return operation;
}

// Takes the gems, covers the table with smoke and deals a new one. Analytics, payment and the
// wallet event come before the first yield, so losing the view during the smoke cannot leave them
// half done.
Engine::Routine GUIGachaRewardVisualization::Repick(std::shared_ptr<AsyncOperation> operation) {
    Engine::Ref<GUIGachaRewardVisualization> self(this);
    RemoveFromGemsBar();
    m_reward->SendAnalyticsForRepickState();
    auto player = m_services.Player ? m_services.Player : ::ServiceLocator<Player::IRewardPlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    // The concrete wallet goes through ConsumeGems; another implementation has the cost subtracted
    // through its getter and setter.
    if (auto* concrete = dynamic_cast<Player::Wallet*>(wallet.get())) {
        Player::ConsumeGems(*concrete, m_reward->CurrentRepickCost());
    } else if (wallet) {
        wallet->SetGems(wallet->GetGems() - m_reward->CurrentRepickCost());
    }
    // Sent after the payment, so both values are the reduced balance: 100 gems and a cost of 20
    // send 80 twice.
    if (m_eventManagerAdapter && wallet)
        m_eventManagerAdapter->Send(::Core::Player::Wallets::UpdateGemsVisually{
            wallet->GetGems(), wallet->GetGems(), ::Core::Player::Wallets::UpdateVisuallyMode::Absolute});
    TableSetActive(m_repickButtonsParent.Get(), false);
    // A copy, because the loop yields between puffs and must not iterate over a member that can go
    // away with the view.
    const std::vector<Engine::Ref<Engine::ParticleSystem>> smoke = m_smokeEffects;
    for (const auto& puff : smoke) {
        if (Engine::ParticleSystem* effect = puff.Get()) effect->Play();
        co_yield Engine::WaitForSecondsRealtime{kTableSmokeStep};
        // The operation outlives the table, so it has to be finished here as well; otherwise its
        // caller would wait forever.
        if (self.Get() == nullptr) {
            operation->MarkAsFinished();
            co_return;
        }
    }
    co_yield Engine::WaitForSecondsRealtime{kTableSmokeStep};
    if (self.Get() == nullptr) {
        operation->MarkAsFinished();
        co_return;
    }
    // Replaces the table of revealed rewards with one of the same size whose cards show their
    // backs and can be pressed.
    CreateCards(m_numberOfCardsLeft);
    Audio::AudioManagerPort::PostEvent("Interface/Smoke");
    // Keeps the operation open a little longer while the new slots grow in, which takes 0.25
    // seconds. Only the operation is used afterwards, so the view is not tested again.
    co_yield Engine::WaitForSecondsRealtime{0.3f};
    operation->MarkAsFinished();
}

// Only sets the flag; Visualize sees it when it next resumes and clears the table. The Android
// back button and a press of A after a pick come through here too.
std::shared_ptr<UIOperation> GUIGachaRewardVisualization::OnCloseButtonPressed() {
    RemoveFromGemsBar();
    m_hasCompletedSelection = true;
    return std::make_shared<Tezra::UI::FinishedOperation>();
}

// Back closes the table only while the repick panel is visible. During the opening or a turn-over
// it is ignored here.
void GUIGachaRewardVisualization::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    Engine::GameObject* panel = m_repickButtonsParent.Get();
    if (panel != nullptr && panel->ActiveInHierarchy()) OnCloseButtonPressed();
}

// Keeps one card enlarged with its A button shown and sets the others to normal size. An index
// outside the table returns early, so the earlier selection stays.
void GUIGachaRewardVisualization::OnCardSelect(int32_t index) {
    if (m_cards.empty() || index < 0 || static_cast<size_t>(index) >= m_cards.size()) return;
    for (size_t i = 0; i < m_cards.size(); ++i) {
        const bool selected = static_cast<int32_t>(i) == index;
        if (Engine::GameObject* card = m_cards[i]->GameObject())
            card->Transform()->SetLocalScale(selected ? Engine::Vector3(1.2f, 1.2f, 1.2f) : Engine::Vector3::One());
        TableSetActive(m_cards[i]->ButtonA(), selected);
    }
}

// Uses two flags with similar names. isSelect marks that a card of this table was taken, and is
// cleared in Initialize and AfterPick; m_isSelect turns the press into a close.
void GUIGachaRewardVisualization::OnInputShortPressA(int32_t index) {
    if (m_cards.empty()) return;
    if (m_isSelect) {
        OnCloseButtonPressed();
        return;
    }
    GachaCardContainer* container = m_cardContainer.Get();
    // An inactive container means the box is still opening, so a press then picks nothing.
    if (index < 0 || static_cast<size_t>(index) >= m_cards.size() || isSelect || container == nullptr ||
        !container->GameObject()->ActiveInHierarchy())
        return;
    // Set before the pick starts, so that a second press cannot take another card while the first
    // is turning.
    isSelect = true;
    OnCardPressed(index);
    for (const auto& card : m_cards) TableSetActive(card->ButtonA(), false);
}

// Empties the view at the start of Initialize and at the end of Visualize. It tests each object
// before destroying it, so it also works when nothing has been built or when it runs twice in a
// row.
void GUIGachaRewardVisualization::Reset() {
    if (m_speedUp) m_speedUp->End();
    DestroyLayout();
    for (const auto& card : m_cards) {
        if (card && card->GameObject() != nullptr) Engine::Object::Destroy(card->GameObject());
    }
    m_cards.clear();
    if (Engine::GameObject* box = m_gachaBoxRoot.Get()) Engine::Object::Destroy(box);
    m_gachaBoxRoot = Engine::Ref<Engine::GameObject>();
    m_gachaBoxAnimator = Engine::Ref<Engine::Animator>();
    // Picked cards have left m_cards and the layout, so the steps above do not reach them; they
    // are destroyed here as children of their piles.
    for (const auto& slot : pickedCardTransforms) {
        Engine::Transform* transform = slot.Get();
        if (transform == nullptr) continue;
        // Counts down so that the remaining indices stay valid even if a destroyed child leaves
        // the list at once.
        for (int32_t i = transform->ChildCount() - 1; i >= 0; --i)
            Engine::Object::Destroy(transform->GetChild(i)->GameObject());
    }
    if (Engine::Widgets::Label* label = m_rewardsLabel.Get()) label->SetAlpha(0.0f);
    TableSetActive(m_repickButtonsParent.Get(), false);
    m_isSelect = false;
    // Raised last, so listeners find the view already cleared.
    m_onReset.Raise();
}

}  // namespace Brask::Tezra::Rewards::Screens
