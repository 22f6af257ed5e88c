// The bird headers first: inside this namespace, "Run::" names the class once Run.h is read.
#include "game/birds/BirdComponents.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/run/Run.h"

#include <algorithm>

#include "bootstrap/haptics/DestructibleHapticsController.h"
#include "bootstrap/ports/backend/IdfaServices.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/birds/BirdComponents.h"
#include "game/birds/RunRecords.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/deck/dealers/RedrawCardsEventArgs.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/Slingshot.h"
#include "game/level/SlingshotEvents.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/orchestration/getbirdback/GetBirdBack.h"
#include "game/orchestration/pause/FastForwardController.h"
#include "game/orchestration/pause/PauseController.h"
#include "game/orchestration/room/DestructibleBlockHighlighter.h"
#include "game/orchestration/room/RoomPhysicsHelpers.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/score/ScoreVisualsManager.h"
#include "game/orchestration/utilities/ComponentLoadedEventArgs.h"
#include "game/ports/events/DailyChallengeFailureMarks.h"
#include "game/ports/pet/RunPackPetServices.h"
#include "game/run/Destructible.h"
#include "game/run/DestructibleCollectiveUpdater.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/IRoom.h"
#include "game/run/Room.h"
#include "game/run/RoomEvents.h"
#include "game/run/RunEvents.h"
#include "game/run/RunHand.h"
#include "game/run/RunInfo.h"
#include "game/run/RunPackHandler.h"
#include "game/run/RunProgress.h"
#include "game/run/RunStats.h"
#include "game/run/ScoreEvents.h"
#include "game/run/SlowmotionController.h"
#include "game/run/setup/CardDealerChoice.h"
#include "game/screens/RunScreenContracts.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"

namespace Brask::Tezra::Run {

namespace {

// The function-local static is built on first use, so a resolver can be installed at any point of
// program start-up without depending on initialization order between source files.
HandResolver& Resolver() {
    static HandResolver resolver;
    return resolver;
}

// The run as the run states drive it; forwards to the component while it lives.
class RunStateRunAdapter final : public IRunStateRun {
public:
    explicit RunStateRunAdapter(Tezra::Run::Run& run) : m_run(&run), m_life(&run) {}

    Runtime::EventSource<GameStates::RunFinishedEventType>& End() override { return Live().End(); }
    void Initialize(std::shared_ptr<StartRunInfo> info) override { Live().Initialize(std::move(info)); }
    void ReInitialize(std::shared_ptr<StartRunInfo> info) override { Live().ReInitialize(std::move(info)); }
    // The enum is written with its full namespace because the method of the same name hides it
    // inside the class; the other qualified types here have the same reason.
    Tezra::Run::RunState RunState() const override { return Live().RunState(); }
    void SetRunState(Tezra::Run::RunState state) override { Live().SetRunState(state); }
    Tezra::Run::RunType RunType() const override { return Live().RunType(); }
    const std::shared_ptr<Tezra::Run::RunProgress>& RunProgress() const override { return Live().RunProgressPtr(); }
    Cardgame::ICardDealer* CardDealer() const override { return Live().CardDealer(); }
    GameStates::Metadata& MetaData() override { return Live().MetaData(); }
    const std::string& PrioritizedExtraCardIdentifier() const override {
        return Live().PrioritizedExtraCardIdentifier();
    }
    bool ReloadingRoomInProgress() const override { return Live().ReloadingRoomInProgress(); }
    void SetReloadingRoomInProgress(bool value) override { Live().SetReloadingRoomInProgress(value); }
    void SetAquilorInProgress(bool value) override { Live().SetAquilorInProgress(value); }
    void SetAllowedToPauseAccordingToRunState(bool allowed) override {
        Live().SetAllowedToPauseAccordingToRunState(allowed);
    }
    void SetHand(Hand* hand) override { Live().SetHand(hand); }
    void SetCurrentRoom(IRunStateRoom* room) override {
        Live().SetCurrentRoom(room != nullptr ? room->Room() : static_cast<IRoom*>(nullptr));
    }
    bool IsAtFirstRoom() const override { return Live().IsAtFirstRoom(); }
    bool IsAtLastRoom() const override { return Live().IsAtLastRoom(); }
    void ScheduleCompleteRun(float delay) override { Live().ScheduleCompleteRun(delay); }
    bool ShouldPauseOnSuspend() const override { return Live().ShouldPauseOnSuspend(); }
    void DeactivateFastForward() override { Live().DeactivateFastForward(); }
    void ResetTimeScaleManipulations() override { Live().ResetTimeScaleManipulations(); }
    void DidGiveUpFromPauseMenu() override { Live().DidGiveUpFromPauseMenu(); }
    void OverrideBirdBackCostumes(std::optional<std::string> setId) override {
        Live().OverrideBirdBackCostumes(setId.value_or(""));
    }
    Engine::GameObject* RunObject() const override { return Live().GameObject(); }
    // Null when there is no camera or when the camera found by the run does not implement
    // IRunCamera, so callers must test the result.
    IRunCamera* Camera() const override { return dynamic_cast<IRunCamera*>(Live().GameCamera()); }
    IGetBirdBack* GetBirdBack() const override { return Live().GetBirdBackComponent(); }
    // The one accessor that answers null for a destroyed run instead of throwing; use it to find
    // out whether the run still exists.
    IRun* AsRun() const override { return m_life.Get() != nullptr ? m_run : nullptr; }

private:
    // Throws instead of returning a dangling reference. The raw pointer is dereferenced only after
    // the engine reference has confirmed that the component is alive.
    Tezra::Run::Run& Live() const {
        if (m_life.Get() == nullptr) throw Runtime::InvalidOperationException("The run has been destroyed");
        return *m_run;
    }

    Tezra::Run::Run* m_run;
    Engine::Ref<Tezra::Run::Run> m_life;
};

// Null when no data provider is registered; callers need their own default for that case.
std::shared_ptr<Configuration::TweakDataConfiguration> Tweak() {
    auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
    return provider ? provider->TweakData() : nullptr;
}

// A completed room counts as started too. RunFailingCountdown relies on this to let a failure end
// after the room has finished.
bool IsRoomStarted(const IRoom* room) {
    return room != nullptr && (room->RoomState() == RoomState::Running || room->RoomState() == RoomState::Completed);
}

}  // namespace

// Install the resolver before a hand reaches Run::SetHand: the run stores the resolved pointer and
// does not resolve it again later.
void SetHandResolver(HandResolver resolver) { Resolver() = std::move(resolver); }

// Gives null both for a null hand and while no resolver is installed. A run without a resolved
// hand reports zero cards, is not out of cards and cannot fail through ShouldFail.
IRunHand* ResolveHand(Hand* hand) {
    if (hand == nullptr) return nullptr;
    return Resolver() ? Resolver()(hand) : nullptr;
}

Run::Run() = default;

// The bus outlives the run: no handler of it may stay behind, also after a destruction while the
// application quits.
Run::~Run() {
    RemoveBusHandlers();
    ReleaseSlowmotionStarter();
}

// Clears the service only while it still names this run's controller. If another run has
// registered its own starter in the meantime, the teardown of this one leaves that registration
// alone.
void Run::ReleaseSlowmotionStarter() {
    if (m_slowmotionController && ::ServiceLocator<ISlowmotionStarter>::Service() == m_slowmotionController)
        ::ServiceLocator<ISlowmotionStarter>::SetService(nullptr);
}

// The list is swapped for an empty one before the removers run, so a second call finds nothing to
// do. That matters because OnDestroy and the destructor both come through here.
void Run::RemoveBusHandlers() {
    for (auto& remove : std::exchange(m_removers, {})) remove();
}

// The run owns the object and SetUp replaces it, so a pointer kept across ReInitialize dangles.
// Null as long as no event bus was available.
IRunStats* Run::RunStats() const { return m_runStats.get(); }

bool Run::IsApplicationQuitting() const {
    return StartScreen::SingletonComponent<GameStates::Game>::IsApplicationQuitting();
}

// One-time creation: what is made here survives ReInitialize, while everything a fresh attempt
// must reset is made in SetUp. The bus has to be fetched first, as the controllers built here and
// in SetUp receive it.
void Run::Awake() {
    if (IsApplicationQuitting()) {
        // Marks a component that was never set up. Start, Update and OnDestroy test the flag,
        // because the bus, the adapter and the controllers are all still null.
        m_quitAtCreation = true;
        return;
    }
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    m_fastForwardController = std::make_unique<GameStates::FastForwardController>(m_eventManager);
    Engine::Application::SetTargetFrameRate(kTargetFrameRate);
    if (auto runInfo = ::ServiceLocator<RunInfo>::Service()) runInfo->SetCurrentRun(this);
    m_gameCamera = Engine::Object::FindObjectOfType<Tezra::Run::AbstractGameCamera>();
    m_getBirdBack = GameObject()->GetComponent<Tezra::Run::GetBirdBack>();
    DestructibleCollectiveUpdater::CreateInstance();
    auto hapticsPlayer = ::ServiceLocator<Frameworks::Haptics::HapticsPlayer>::Service();
    auto hapticsConfiguration = ::ServiceLocator<Frameworks::Haptics::HapticsPlayer::ConfigurationProvider>::Service();
    // Haptics are optional: both the player and its configuration must be registered, otherwise
    // the controller stays null and the places that use it skip it.
    if (hapticsPlayer && hapticsConfiguration) {
        m_hapticsController =
            std::make_unique<Frameworks::Haptics::DestructibleHapticsController>(hapticsPlayer, hapticsConfiguration);
    }
    if (Engine::GameObject* visualsTemplate = m_scoreVisualsTemplate.Get()) {
        Engine::GameObject* visuals = Engine::Object::Instantiate(visualsTemplate, KXBehaviour::Transform());
        m_scoreVisualsManager = visuals->GetComponentInChildren<Tezra::Run::ScoreVisualsManager>(true);
    }
    // Must exist before Start, which sends it over the bus. It is created once, so run states keep
    // a valid adapter across ReInitialize.
    m_runStateRun = std::make_shared<RunStateRunAdapter>(*this);
    SetUp();
}

// Builds the parts that belong to one attempt and subscribes the run's handlers. Assigning a new
// object constructs it before the old one is destroyed, so on a repeat call RemoveHandlers must
// have run first, or old and new parts would be registered on the bus at the same time.
void Run::SetUp() {
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> flockPower;
    if (auto factory = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service())
        flockPower = factory->CreateTotalFlockPowerCalculator();
    m_runProgress = std::make_shared<Tezra::Run::RunProgress>(std::move(flockPower));
    m_pauseController = std::make_unique<GameStates::PauseController>(m_eventManager);
    // Has to come before the assignment below: the service is recognized by comparing it with the
    // controller the member still holds.
    ReleaseSlowmotionStarter();
    m_slowmotionController = std::make_shared<Tezra::Run::SlowmotionController>(m_eventManager);
    ::ServiceLocator<ISlowmotionStarter>::SetService(m_slowmotionController);
    m_jointKiller = std::make_unique<Tezra::Run::JointKiller>(m_eventManager);
    // A test run gets its own pack handler, which needs none of the services for food, player data
    // and assets.
    if (IsTestRun()) {
        m_runPackHandler = std::make_unique<TestRunPackHandler>();
    } else {
        m_runPackHandler = std::make_unique<Tezra::Run::RunPackHandler>(
            ::ServiceLocator<Pet::IHatchlingRunFood>::Service(), ::ServiceLocator<Player::IGameDataProvider>::Service(),
            ::ServiceLocator<Pet::IRunFoodController>::Service(), m_eventManager,
            ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::Service());
    }
    m_destructibleBlockHighlighter =
        std::make_unique<DestructibleBlockHighlighter>(m_eventManager, m_woodMaterial, m_rockMaterial, m_iceMaterial);
    m_cardDealerProvider = std::make_unique<Cardgame::CardDealerProvider>(m_eventManager.get(), nullptr);
    m_metaData.clear();
    // RunStats takes the bus by reference, so it can be created only when there is one.
    if (m_eventManager) m_runStats = std::make_unique<Tezra::Run::RunStats>(*m_eventManager);
    // Lets the first room activation of the new attempt send RunStartedEventArgs again.
    m_isRunStarted = false;
    RegisterHandlers();
}

// The event type is deduced from the handler's parameter, so adding a handler takes one line in
// RegisterHandlers. The registered callback captures the raw run pointer; each registration
// therefore also stores a remover, which must be called before the run is gone.
template <class T>
void Run::Listen(void (Run::*handler)(const T&)) {
    if (!m_eventManager) return;
    const GameStates::EventHandlerKey key = m_eventManager->RegisterHandler<T>(
        std::function<void(const T&)>([this, handler](const T& e) { (this->*handler)(e); }));
    // The remover keeps its own copy of the bus pointer and the key, so it works without reading
    // any member of the run.
    auto bus = m_eventManager;
    m_removers.push_back([bus, key] { bus->RemoveHandler<T>(key); });
}

// Expects the pack handler and the progress that SetUp has just created; neither is tested for
// null here. The pack callbacks look up m_runProgress when they fire, so they reach the current
// progress object.
void Run::RegisterHandlers() {
    m_runPackHandler->RegisterHandlers();
    m_packConnections.push_back(m_runPackHandler->GiftSpawned().Subscribe([this] {
        if (m_runProgress) m_runProgress->IncrementMysteryBoxesSpawned();
    }));
    m_packConnections.push_back(m_runPackHandler->PackCollected().Subscribe([this](const std::string& packId) {
        if (m_runProgress) m_runProgress->AddGift(packId);
    }));
    m_packConnections.push_back(m_runPackHandler->FoodCollected().Subscribe([this](const PetFoodEntry& food) {
        if (m_runProgress) m_runProgress->FoodPickedup = food;
    }));
    m_runProgress->RegisterHandlers();
    Listen(&Run::OnRoomEvent);
    Listen(&Run::OnDestructibleDied);
    Listen(&Run::OnRedrawCards);
    Listen(&Run::OnGotBirdBack);
    Listen(&Run::OnFireSlingshot);
    Listen(&Run::OnRoomEventSequence);
    Listen(&Run::OnTutorialHighlight);
    Listen(&Run::OnShootableDied);
    Listen(&Run::OnRoomSnapshotEventReceived);
}

// Undoes RegisterHandlers and detaches the per-attempt parts without destroying them, so
// ResetTimeScaleManipulations can still use the slow-motion controller afterwards. Each part is
// tested for null. The fast-forward and haptics controllers are left alone, since SetUp does not
// rebuild them.
void Run::RemoveHandlers() {
    if (m_runPackHandler) m_runPackHandler->RemoveHandlers();
    m_packConnections.clear();
    if (m_runProgress) m_runProgress->RemoveHandlers();
    if (m_pauseController) m_pauseController->RemoveHandlers();
    if (m_slowmotionController) m_slowmotionController->RemoveHandlers();
    ReleaseSlowmotionStarter();
    if (m_jointKiller) m_jointKiller->RemoveHandlers();
    RemoveBusHandlers();
    if (m_destructibleBlockHighlighter) m_destructibleBlockHighlighter->Teardown();
    if (m_runStats) m_runStats->Dispose();
}

// Announces the adapter rather than the component, so that run states hold something that can tell
// when the run has died.
void Run::Start() {
    if (m_quitAtCreation || !m_eventManager) return;
    m_eventManager->Send(GameStates::ComponentLoadedEventArgs<IRunStateRun>(m_runStateRun));
}

// Needs SetUp to have run, because the progress and the card dealer provider come from there. The
// start info is stored first: NumRooms, used on the next line, reads the level definition out of
// it.
void Run::Initialize(std::shared_ptr<Tezra::Run::StartRunInfo> info) {
    m_startRunInfo = std::move(info);
    if (m_runProgress) m_runProgress->SetRoomCount(NumRooms());
    if (Tezra::Run::ScoreVisualsManager* visuals = m_scoreVisualsManager.Get()) visuals->Initialize();
    if (m_isCardRun && m_startRunInfo && m_cardDealerProvider) {
        m_cardDealer = m_cardDealerProvider->GetCardDealer(*m_startRunInfo);
    }
}

// Restarts on the same component. The order matters: old handlers leave the bus, the old
// slow-motion controller is stopped while the run still owns it, SetUp replaces the parts, and
// Initialize fills the new ones.
void Run::ReInitialize(std::shared_ptr<Tezra::Run::StartRunInfo> info) {
    RemoveHandlers();
    ResetTimeScaleManipulations();
    SetUp();
    Initialize(std::move(info));
}

// Zero until a start info with a level definition is present.
int32_t Run::NumRooms() const {
    return m_startRunInfo && m_startRunInfo->LevelDefinition ? m_startRunInfo->LevelDefinition->NumRooms() : 0;
}

Tezra::Run::RunType Run::RunType() const {
    return m_startRunInfo && m_startRunInfo->LevelDefinition ? m_startRunInfo->LevelDefinition->m_runType
                                                             : Tezra::Run::RunType::None;
}

// The cast yields null for a run that was not started with a StartEventRunInfo; the provider is
// then asked with null and has to choose the factory without event data.
IShootableFactory* Run::ShootableFactory() const {
    auto provider = ::ServiceLocator<IRunShootableFactoryProvider>::Service();
    if (!provider) return nullptr;
    return provider->Get(dynamic_cast<const GameStates::StartEventRunInfo*>(m_startRunInfo.get()));
}

bool Run::IsDifficultySpike() const {
    return m_startRunInfo && m_startRunInfo->LevelDefinition && m_startRunInfo->LevelDefinition->m_difficultySpikeFlag;
}

bool Run::IsTestRun() const {
    // The application root's flag; without a root the run is no test run.
    auto roots = Engine::Object::FindObjectsOfType<GameStates::Game>(true);
    return !roots.empty() && roots.front()->IsTestRun();
}

// The run does not own the hand. Passing null detaches it, which also switches off the
// out-of-cards check in ShouldFail.
void Run::SetHand(Hand* hand) { m_hand = ResolveHand(hand); }

int32_t Run::GetNumberOfCardsInHand() const { return m_hand != nullptr ? m_hand->NumberOfCardsInHand() : 0; }

bool Run::IsOutOfCards() const { return m_hand != nullptr && m_hand->IsOutOfCards(); }

void Run::ActivateFastForward() {
    if (m_fastForwardController) m_fastForwardController->ActivateFastForward();
}

bool Run::IsFastForwardActive() const { return m_fastForwardController && m_fastForwardController->IsActive(); }

// Clearing the countdown flag makes ShouldFail load the full time again when fast-forward is next
// active with an empty hand, instead of resuming a partly used countdown.
void Run::DeactivateFastForward() {
    if (m_fastForwardController) m_fastForwardController->DeactivateFastForward();
    m_fastForwardCountingDown = false;
}

void Run::ResetTimeScaleManipulations() {
    if (m_slowmotionController) m_slowmotionController->StopSlowmotion();
    DeactivateFastForward();
}

// The meter is asked first, and a free golden pig is spent only when it offers nothing. With 2
// free pigs and no meter pig, this call returns the template and leaves 1. A missing or disabled
// GetBirdBack returns null without spending any.
Engine::GameObject* Run::RequestPossibleEnforcedPigTemplate() {
    Tezra::Run::GetBirdBack* getBirdBack = m_getBirdBack.Get();
    if (getBirdBack == nullptr || getBirdBack->IsDisabled()) return nullptr;
    if (Engine::GameObject* pig = getBirdBack->RequestPossibleDestructoMeterPigTemplate()) return pig;
    if (m_freeGoldenPigs > 0) {
        --m_freeGoldenPigs;
        return getBirdBack->DestructoMeterPigTemplate();
    }
    return nullptr;
}

void Run::SetCurrentRoom(Room* room) { SetCurrentRoom(static_cast<IRoom*>(room)); }

// Rooms come in through an interface, and some are engine objects that can be destroyed while the
// run still points at them. For those an engine reference is kept beside the raw pointer, and the
// flag records that it must be consulted.
void Run::SetCurrentRoom(IRoom* room) {
    m_currentRoom = room;
    auto* object = dynamic_cast<Engine::Object*>(room);
    m_currentRoomIsObject = object != nullptr;
    m_currentRoomObject = object;
}

IRoom* Run::CurrentRoom() const {
    // A null reference alone is ambiguous: the room may have been destroyed or may never have been
    // an engine object. The flag separates the two, so a plain room is still returned.
    if (m_currentRoomIsObject && m_currentRoomObject.Get() == nullptr) return nullptr;
    return m_currentRoom;
}

bool Run::IsAtFirstRoom() const {
    IRoom* room = CurrentRoom();
    return room != nullptr && room->RoomIndex() == 0;
}

bool Run::IsAtLastRoom() const {
    IRoom* room = CurrentRoom();
    // Room indexes start at zero: in a level of 3 rooms, index 2 is the last, as 2 + 1 == 3.
    // Without a level definition the count is 0 and no room with a valid index matches.
    return room != nullptr && room->RoomIndex() + 1 == NumRooms();
}

// Pass a delay of zero or more. The countdowns treat a negative timer as already finished, so a
// negative delay would leave the run in this state without raising its end. The same holds for
// ScheduleFailRun.
void Run::ScheduleCompleteRun(float delay) {
    m_runState = Tezra::Run::RunState::Completing;
    m_runEndTimer = delay;
}

void Run::ScheduleFailRun(float delay) {
    m_runState = Tezra::Run::RunState::Failing;
    m_runEndTimer = delay;
}

bool Run::ShouldPauseOnSuspend() const {
    // A run that is already paused needs no second pause.
    if (m_pauseController && m_pauseController->IsPaused()) return false;
    IRoom* room = CurrentRoom();
    return room != nullptr && room->RoomState() == RoomState::Running && m_activeSequences == 0 &&
           m_allowedToPauseAccordingToRunState && !m_isShowingHints;
}

// A moving shootable does not hold the room open here, although it does hold back ShouldFail. The
// arena lock tested here is the one for the room; ShouldFail tests a separate lock for the run.
bool Run::IsRoomAllowedToComplete() const {
    return !m_isDestructibleMoving && !m_lockRoomRunning && !m_isLauncherLaunching &&
           !m_isRoomLockedFromEndingByPVPArena;
}

// Each report restarts the timer, so the flag falls only after a whole interval without movement.
// Monitors does the counting down. ShootableMoved and LockRoomRunning work the same way with their
// own timers.
void Run::DestructableMoved(Destructible*) {
    m_isDestructibleMoving = true;
    m_checkDestructibleMovingTimer = m_checkDestructibleMovingInterval;
}

void Run::ShootableMoved(Shootable*) {
    m_isShootableMoving = true;
    m_checkShootableMovingTimer = m_checkShootableMovingInterval;
}

void Run::LockRoomRunning(Tezra::Run::LockRoomRunning*) {
    m_lockRoomRunning = true;
    m_lockRoomRunningTimer = m_lockRoomRunningInterval;
}

void Run::LauncherLaunching(Launchable*, float launchDelay) {
    m_isLauncherLaunching = true;
    // Taking the larger value means that a later, shorter launch cannot cut an earlier wait short:
    // with 3 seconds left, a launch worth 2 leaves 3, and one worth 5 raises it to 5.
    m_launcherLaunchingTimer = std::max(m_launcherLaunchingTimer, m_launcherLaunchingInterval + launchDelay);
}

// Borrows the launcher's flag and timer, so a room event holds back completion and failure just as
// a launch does, and the longer of the two waits wins.
void Run::RoomEventOccuring(float delay) {
    m_isLauncherLaunching = true;
    m_launcherLaunchingTimer = std::max(m_launcherLaunchingTimer, delay);
}

void Run::OverrideBirdBackCostumes(const std::string& setId) {
    if (Tezra::Run::GetBirdBack* getBirdBack = m_getBirdBack.Get()) getBirdBack->OverrideBirdBackCostumes(setId);
}

void Run::DidGiveUpFromPauseMenu() {
    if (Tezra::Run::GetBirdBack* getBirdBack = m_getBirdBack.Get()) getBirdBack->Disable();
}

void Run::OverrideHatSet(const std::string& hatSetId) {
    if (m_hand != nullptr) m_hand->SetOverrideHatSet(hatSetId);
}

// Acts only on the four daily run types; pro selects which of the two failure marks is meant.
// Storage is written only if a mark was set and has now been cleared.
void Run::BailOutBeforeCrash() {
    const Tezra::Run::RunType type = RunType();
    const bool daily = type == Tezra::Run::RunType::Daily || type == Tezra::Run::RunType::DailyBoss;
    const bool pro = type == Tezra::Run::RunType::DailyPro || type == Tezra::Run::RunType::DailyProBoss;
    if (!daily && !pro) return;
    auto marks = ::ServiceLocator<Events::IDailyChallengeFailureMarks>::Service();
    if (!marks || !marks->IsLastLevelFailed(pro)) return;
    marks->ClearLastLevelFailed(pro);
    if (auto storage = ::ServiceLocator<Player::IPlayerDataStorageController>::Service()) storage->SaveToLocalStorage();
}

int32_t Run::FastForwardRunFailAfterSeconds() const {
    auto tweak = Tweak();
    return tweak ? tweak->FastForwardRunFailAfterSeconds : kDefaultFastForwardRunFailAfterSeconds;
}

// ---- every frame

void Run::Update() {
    // Highlighting, haptics and slow motion are updated before the state is looked at, so they
    // keep going while the run is failing or completing.
    if (m_quitAtCreation) return;
    const float dt = Engine::Time::DeltaTime();
    if (m_destructibleBlockHighlighter) m_destructibleBlockHighlighter->Update(dt);
    if (m_hapticsController) m_hapticsController->Update(dt);
    if (m_slowmotionController) m_slowmotionController->HandleSlowmotion(dt);
    if (m_runState == Tezra::Run::RunState::Failing) {
        RunFailingCountdown(dt);
        return;
    }
    if (m_runState == Tezra::Run::RunState::Completing) {
        RunCompletingCountdown(dt);
        return;
    }
    if (m_runState != Tezra::Run::RunState::Running) return;
    // Monitors still runs in the frame that schedules the failure; from the next frame on, the
    // Failing branch above takes over.
    if (ShouldFail(dt)) ScheduleFailRun(kFailingEndDelay);
    Monitors(dt);
}

// Answers true in the frame in which a wait runs out. There are two ways: a fixed countdown during
// fast-forward, which does not care whether things still move, and a short delay that starts once
// everything has settled and no bird is left in play.
bool Run::ShouldFail(float dt) {
    if (m_hand == nullptr) return false;
    // CurrentRoom() can be dereferenced here because IsAtLastRoom() is false when there is no
    // room.
    if (IsAtLastRoom() && CurrentRoom()->IsPrimaryObjectiveComplete()) return false;
    const bool outOfCards = m_hand->IsOutOfCards();
    if (outOfCards && IsFastForwardActive() && !m_isRunLockedFromEndingByPVPArena) {
        if (m_fastForwardCountingDown) {
            // Despite its name, the value holds the seconds remaining. If the limit were 10, the
            // first frame would load 10 without subtracting, and later frames would take off dt
            // until it drops below zero.
            if (m_timePassedFastForwarding > 0.0f) {
                m_timePassedFastForwarding -= dt;
                if (m_timePassedFastForwarding < 0.0f) {
                    // Reloaded before returning: a value left below zero would fail the test above
                    // and block any later countdown that did not pass through the loading branch.
                    m_timePassedFastForwarding = static_cast<float>(FastForwardRunFailAfterSeconds());
                    return true;
                }
            }
        } else {
            m_timePassedFastForwarding = static_cast<float>(FastForwardRunFailAfterSeconds());
            m_fastForwardCountingDown = true;
        }
    }
    if (!outOfCards || m_isDestructibleMoving || m_isShootableMoving || m_lockRoomRunning || m_isLauncherLaunching ||
        m_isRunLockedFromEndingByPVPArena) {
        return false;
    }
    // Second stage, reached on frames after the delay was armed below. It reports failure in the
    // frame where the value crosses zero; frames that returned earlier because something moved do
    // not use it up.
    if (m_delayToFail > 0.0f) {
        m_delayToFail -= dt;
        return m_delayToFail < 0.0f;
    }
    IRoom* room = CurrentRoom();
    Tezra::Run::Slingshot* slingshot = room != nullptr ? room->Slingshot() : nullptr;
    Shootable* fired = slingshot != nullptr ? slingshot->LastFiredShootable() : nullptr;
    const bool birdAttached = slingshot != nullptr && slingshot->AttachedShootable() != nullptr;
    // A fired shootable that has not died yet may still finish the room, so the delay is not armed
    // while one is under way or another sits on the slingshot.
    const bool birdUnderWay = fired != nullptr && !fired->IsDead();
    if (!birdAttached && !birdUnderWay) m_delayToFail = kFailDelay;
    return false;
}

// Lowers the flags raised by the movement, lock and launch reports once their timers run out. The
// first three timers are reloaded on expiry and keep cycling while nothing happens; the launcher
// timer simply stays at or below zero.
void Run::Monitors(float dt) {
    if (m_lockRoomRunningTimer > 0.0f) m_lockRoomRunningTimer -= dt;
    if (m_lockRoomRunningTimer <= 0.0f) {
        m_lockRoomRunning = false;
        m_lockRoomRunningTimer = m_lockRoomRunningInterval;
    }
    IRoom* room = CurrentRoom();
    const bool roomRunning = room != nullptr && room->RoomState() == RoomState::Running;
    if (m_checkDestructibleMovingTimer > 0.0f) m_checkDestructibleMovingTimer -= dt;
    if (m_checkDestructibleMovingTimer <= 0.0f) {
        m_isDestructibleMoving = false;
        m_checkDestructibleMovingTimer = m_checkDestructibleMovingInterval;
        // Firing the slingshot arms this event and sending it disarms it, so it goes out at most
        // once per shot. If both timers expire in the same frame, the shootable flag is still up
        // here, so this block stays silent and the one below sends.
        if (m_allowSendBodiesStoppedEvent && !m_isShootableMoving && roomRunning) {
            m_allowSendBodiesStoppedEvent = false;
            if (m_eventManager) m_eventManager->Send(BodiesStoppedMovingEventArgs{});
        }
    }
    if (m_checkShootableMovingTimer > 0.0f) m_checkShootableMovingTimer -= dt;
    if (m_checkShootableMovingTimer <= 0.0f) {
        m_isShootableMoving = false;
        m_checkShootableMovingTimer = m_checkShootableMovingInterval;
        if (m_allowSendBodiesStoppedEvent && !m_isDestructibleMoving && roomRunning) {
            m_allowSendBodiesStoppedEvent = false;
            if (m_eventManager) m_eventManager->Send(BodiesStoppedMovingEventArgs{});
        }
    }
    if (m_launcherLaunchingTimer > 0.0f) m_launcherLaunchingTimer -= dt;
    if (m_launcherLaunchingTimer <= 0.0f) m_isLauncherLaunching = false;
}

void Run::RunCompletingCountdown(float dt) {
    // The timer stays negative after the end was raised, which keeps later frames from raising it
    // again.
    if (m_runEndTimer < 0.0f) return;
    m_runEndTimer -= dt;
    if (m_runEndTimer < 0.0f) EndRun(GameStates::RunFinishedEventType::RunCompleted);
}

void Run::RunFailingCountdown(float dt) {
    if (m_runEndTimer < 0.0f) return;
    // The timer may cross zero only once the room has started. With 0.01 seconds left and a frame
    // of 0.02, it stays at 0.01 while the room is not yet running, and the run ends in the first
    // such frame after it starts.
    if (m_runEndTimer - dt > 0.0f || IsRoomStarted(CurrentRoom())) m_runEndTimer -= dt;
    if (m_runEndTimer < 0.0f) EndRun(GameStates::RunFinishedEventType::RunFailed);
}

void Run::EndRun(GameStates::RunFinishedEventType type) {
    // Fast-forward is switched off before listeners hear of the end, so they do not start their
    // work with it still active.
    DeactivateFastForward();
    m_end.Raise(type);
}

// ---- rooms and events

void Run::RoomCompleted(Room* room) { RoomCompleted(static_cast<IRoom*>(room)); }

void Run::RoomCompleted(IRoom* room) {
    // Ignores reports from a room that is no longer the current one, which could otherwise end the
    // run from an earlier room.
    if (room == nullptr || room != CurrentRoom()) return;
    if (m_eventManager) {
        m_eventManager->Send(
            GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomCompleted, room, m_startRunInfo));
        // Birds and spells count alike: one bird and one spell make 2 shots and send Birdie, a
        // single spell sends Strike. Zero shots or more than two send neither.
        const size_t shots = m_runProgress ? m_runProgress->BirdsUsedInRoom.size() +
                                                 static_cast<size_t>(m_runProgress->NumberOfSpellsUsedInRoom)
                                           : 0;
        if (shots == 1) m_eventManager->Send(FlairEventArgs{FlairType::Strike, 0.0f, Engine::Vector3()});
        if (shots == 2) m_eventManager->Send(FlairEventArgs{FlairType::Birdie, 0.0f, Engine::Vector3()});
    }
    if (!IsAtLastRoom()) return;
    const Tezra::Run::RunType type = RunType();
    // These two types finish through the failing path, so completing their last room ends the run
    // with RunFailed rather than RunCompleted.
    if (type == Tezra::Run::RunType::ScoreLevel || type == Tezra::Run::RunType::HuntLevel) {
        ScheduleFailRun(kFailingEndDelay);
    } else {
        ScheduleCompleteRun(kCompletingEndDelay);
    }
}

void Run::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType != GameStates::GameRoomEventType::RoomActivated) return;
    m_runState = Tezra::Run::RunState::Running;
    // Later rooms activate as well, but the start of the run is announced just once per SetUp.
    if (!m_isRunStarted) {
        m_isRunStarted = true;
        if (m_eventManager) m_eventManager->Send(RunStartedEventArgs{m_startRunInfo});
    }
    m_slingshotFiredInRoom = false;
}

void Run::OnDestructibleDied(const DestructibleDiedEventArgs& args) {
    // Haptics are for destructibles that have a rigid body and did not die from falling; the score
    // below is counted either way.
    if (!args.DeathFromFalling && args.Sender != nullptr && args.Sender->CachedRigidbody2D.Get() != nullptr &&
        m_hapticsController) {
        m_hapticsController->AddDestruction();
    }
    if (m_runProgress) m_runProgress->ScoreDestruction(args.Sender);
}

void Run::OnRedrawCards(const Cardgame::RedrawCardsEventArgs&) {
    // A redraw rescues a failing run: once the state is Running again, Update no longer counts the
    // end timer, and a later schedule overwrites its old value. A run that is completing stays so.
    if (m_runState != Tezra::Run::RunState::Completing) m_runState = Tezra::Run::RunState::Running;
    DeactivateFastForward();
}

void Run::OnGotBirdBack(const GotBirdBackEventArgs& args) {
    // When no redrawn card is given, the bird back counts as not being a spell.
    if (m_runProgress) m_runProgress->IncrementTimesGotBirdBack(args.RedrawnCard && args.RedrawnCard->IsSpell());
    DeactivateFastForward();
}

void Run::OnFireSlingshot(const FireSlingshotEventArgs& args) {
    Shootable* shootable = args.Shootable;
    // A shot with no Bird component counts as a spell. Exempt shots skip this count but still arm
    // the bodies-stopped event and record the score below.
    if (!args.ExemptFromShootablesFiredCount && m_runProgress) {
        Bird* bird = shootable != nullptr ? shootable->GetComponent<Bird>() : nullptr;
        if (bird != nullptr) m_runProgress->IncrementBirdsUsed(bird->BirdId());
        else m_runProgress->IncrementSpellsUsed();
    }
    m_allowSendBodiesStoppedEvent = true;
    m_scoreWhenLastShootableFired = m_runProgress ? m_runProgress->GetTotalScore() : 0;
    // Only the first shot after a room activation is passed to TakeShootable; OnRoomEvent resets
    // the flag.
    if (!m_slingshotFiredInRoom) {
        m_slingshotFiredInRoom = true;
        if (m_runProgress) m_runProgress->TakeShootable(shootable);
    }
}

// A counter instead of a flag, since sequences can overlap: after two begin and one completes it
// is 1, and ShouldPauseOnSuspend still refuses. Each begin must be matched by a completion for it
// to return to 0.
void Run::OnRoomEventSequence(const RoomEventSequenceEventArgs& args) {
    DeactivateFastForward();
    if (args.Phase == RoomEventSequencePhase::SequenceBegan) ++m_activeSequences;
    else --m_activeSequences;
}

void Run::OnTutorialHighlight(const TutorialHighlightEventArgs& args) { m_isShowingHints = args.Hide; }

void Run::OnShootableDied(const ShootableDiedEventArgs& args) {
    // Replicas are left out, so only original shootables get an entry in the progress.
    if (args.Shootable != nullptr && !args.Shootable->IsReplica && m_runProgress) {
        m_runProgress->AddUsedShootableEntry(*args.Shootable);
    }
}

void Run::OnRoomSnapshotEventReceived(const GameStates::RoomSnapshotEventArgs& args) {
    using Action = GameStates::RoomSnapshotEventArgs::Action;
    if (args.EventAction == Action::TakePreConstruction) TakePreConstructionSnapshot();
    else if (args.EventAction == Action::RestorePreConstruction) RestorePreConstructionSnapshot();
}

void Run::OnDestroy() {
    if (m_quitAtCreation || IsApplicationQuitting()) {
        // Nothing else while the application quits: the run's handlers leave the bus and the run
        // information no longer names it.
        RemoveBusHandlers();
        // Another run may already have registered itself, so the entry is cleared only if it still
        // names this one.
        if (auto runInfo = ::ServiceLocator<RunInfo>::Service(); runInfo && runInfo->CurrentRun() == this) {
            runInfo->SetCurrentRun(nullptr);
        }
        return;
    }
    RemoveHandlers();
    // Works after RemoveHandlers because that call detaches the controllers but keeps them alive.
    // Time effects must not outlast the run.
    ResetTimeScaleManipulations();
    if (auto runInfo = ::ServiceLocator<RunInfo>::Service()) {
        // The cast selects the overload: a bare nullptr would fit both the Room and the IRoom
        // version, and the call would be ambiguous.
        SetCurrentRoom(static_cast<IRoom*>(nullptr));
        m_queuedRoom = nullptr;
        if (runInfo->CurrentRun() == this) runInfo->SetCurrentRun(nullptr);
    }
    m_getBirdBack = nullptr;
}

}  // namespace Brask::Tezra::Run
