/*
 * Runs the popup shown for a new star rank: a presenter decides what to show and when to close,
 * and the popup class carries that out on its scene objects. Init posts the clan milestone, looks
 * up the reward, sets up the view and starts a coroutine that polls m_userTapped. A tap sets that
 * flag and disables the OK button; the coroutine then hands the reward out, waits for m_collecting
 * to drop and closes the popup. The coroutine and the reward callbacks may outlast the presenter,
 * so they share the m_alive flag, which the destructor clears.
 */
#include "saga/screens/StarRankUpgradePopup.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/content/Templates.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "game/run/setup/EnergyRules.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "rewards/core/IReward.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Exception.h"
#include "saga/ports/social/ClanHubMessages.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Brask::Tezra::Saga {

using Rewards::RewardModels::RewardType;
using StartScreen::OutInput;

// The two early returns also keep the modulo defined: a remainder by 0 is undefined in C++, and so
// is the smallest int32_t by -1. With a modulus of 5, rank 10 leaves 0 and counts, while rank 12
// leaves 2 and does not.
bool IsStarRankMilestone(int32_t rank, int32_t modulus) {
    if (modulus == -1) return true;
    if (modulus == 0) return rank == 0;
    return rank % modulus == 0;
}

// The result indexes m_gachaButtonTemplates, so the order of that scene list has to match these
// numbers.
int32_t GachaButtonTemplateIndex(RewardType type) {
    switch (type) {
        case RewardType::FreeGacha:
            return 0;
        case RewardType::PremiumGacha:
            return 1;
        case RewardType::LegendaryGacha:
            return 2;
        default:
            return -1;
    }
}

// Each lambda that needs a service captures its shared pointer, so the service stays alive as long
// as any copy of this struct does. A service that is not registered leaves its member empty, and
// the presenter tests for that before use.
StarRankUpgradeServices StarRankUpgradeServices::FromServiceLocator() {
    StarRankUpgradeServices services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    services.Clan = ::ServiceLocator<Social::IClanHubMilestones>::Service();
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        services.HubMessageStarRankModulus = [gameData] {
            // Read on each call, so a later change of the tweak data is seen. Without tweak data
            // the default of a freshly built configuration applies.
            auto tweak = gameData->TweakData();
            return tweak ? tweak->HubMessageStarRankModulus
                         : Configuration::TweakDataConfiguration{}.HubMessageStarRankModulus;
        };
    }
    if (auto player = ::ServiceLocator<Player::PlayerController>::Service()) {
        services.RewardForRank = [player](int32_t rank) { return player->GetStarRankRewardForRank(rank); };
    }
    // Looks the UI core up on each call instead of capturing it, so the bar is found even if the
    // core is registered after this struct is built. The pointer returned is not owned.
    services.StarBar = []() -> Profile::IInfoBarView* {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
        return info != nullptr ? info->StarLevelBar() : nullptr;
    };
    services.ResetStarsGained = [] { Code::System::LocallySavedStarsGainedRepository().Set(0); };
    // With Localize left empty, Text returns the key itself, so labels show the key instead of
    // nothing.
    if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
        services.Localize = [localization](const std::string& key) { return localization->Get(key); };
    }
    return services;
}

StarRankUpgradePresenter::StarRankUpgradePresenter(IStarRankUpgradePopupView& view, StarRankUpgradeServices services)
    : m_view(view), m_services(std::move(services)) {}

// The flag is cleared first, so that whatever the steps below set off already finds the presenter
// marked as gone.
StarRankUpgradePresenter::~StarRankUpgradePresenter() {
    *m_alive = false;
    if (m_inputHandler && m_services.Events)
        m_services.Events->RemoveHandler<StartScreen::OnOutInputEvent>(*m_inputHandler);
    Engine::GameObject* object = m_inputObject.Get();
    // Also sweeps out entries whose object no longer exists. If the view never gave an input
    // object, the pointer is null and just those dead entries go.
    std::erase_if(OutInput::PopUpStack, [object](const Engine::Ref<Engine::GameObject>& entry) {
        return entry.Get() == nullptr || entry.Get() == object;
    });
    RemoveStarBarDependency();
}

// The reward has to be looked up before InitRewardArt, which picks the layout from it, and before
// the coroutine starts, which hands it out.
void StarRankUpgradePresenter::Init(int32_t rank) {
    m_rank = rank;
    const int32_t modulus = m_services.HubMessageStarRankModulus
                                ? m_services.HubMessageStarRankModulus()
                                : Configuration::TweakDataConfiguration{}.HubMessageStarRankModulus;
    if (IsStarRankMilestone(rank, modulus)) {
        if (m_services.Clan) {
            m_services.Clan->PostStarRankMilestone(rank);
        } else {
            Engine::Debug::Log("[GUIStarRankUpgradePopup] No clan hub: the milestone of rank " + std::to_string(rank) +
                               " is not posted.");
        }
    }
    m_starBar = m_services.StarBar ? m_services.StarBar() : nullptr;
    // The bar is a raw pointer, so a reference to its object is kept beside it.
    // RemoveStarBarDependency uses that reference to tell whether the pointer may still be
    // followed.
    if (m_starBar != nullptr) {
        m_starBarObject = m_starBar->BarObject();
        m_starBar->AddDependency(this, true);
    }

    m_reward = m_services.RewardForRank ? m_services.RewardForRank(rank) : nullptr;
    // Starts empty because just the plain-art path of InitRewardArt writes an amount; a gacha or a
    // missing reward keeps it blank.
    m_view.SetRewardAmount("");
    InitRewardArt();
    m_view.SetOkButtonEnabled(true);

    if (Engine::Behaviour* host = m_view.RoutineHost()) host->StartCoroutine(WaitForRewardCollection());

    // The stored handler id stops a second call from registering twice, and the destructor needs
    // it to unregister.
    if (m_services.Events && !m_inputHandler) {
        m_inputHandler = m_services.Events->RegisterHandler<StartScreen::OnOutInputEvent>(
            [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
    }
    if (Engine::GameObject* object = m_view.InputObject()) {
        m_inputObject = object;
        OutInput::PopUpStack.emplace_back(object);
    }
}

// Picks one of three layouts: a gacha button, plain art with an amount, or the bird when there is
// no reward.
void StarRankUpgradePresenter::InitRewardArt() {
    if (m_reward) {
        const int32_t gachaTemplate = GachaButtonTemplateIndex(m_reward->RewardType());
        // A gacha whose button cannot be made shows as plain art with the OK button, so that the
        // popup can still be closed.
        const bool gacha =
            gachaTemplate >= 0 && m_view.SpawnGachaButton(gachaTemplate, [this] { return UserHasTouchedScreen(); });
        if (!gacha) {
            m_view.SpawnRewardArt(m_reward);
            // An amount of 3 reads "x 3".
            m_view.SetRewardAmount("x " + std::to_string(m_reward->Amount()));
            if (m_services.Events) m_services.Events->Send(GUIStarRankUpgradeRewardSpawnEventArgs{m_reward});
        }
        // Glow and OK button go together, opposite to the gacha button, which takes the tap itself
        // through the same UserHasTouchedScreen.
        m_view.SetRewardGlowActive(!gacha);
        m_view.SetOkButtonActive(!gacha);
        m_view.SetTapLabel(m_services.Text("Collect-Reward"));
    } else {
        m_view.ShowCheeringBird();
        m_view.SetTapLabel(m_services.Text("Hint-Tap-To-Cose"));
    }
    // Exactly one of the two containers is on, in line with the branch taken above.
    m_view.SetRewardContainerActive(m_reward != nullptr);
    m_view.SetBirdContainerActive(m_reward == nullptr);
}

// Common end of the OK button, the gacha button and the gamepad. It returns an operation that is
// already finished, since the slow work is done by the coroutine, which tracks an operation of its
// own.
std::shared_ptr<UI::UIOperation> StarRankUpgradePresenter::UserHasTouchedScreen() {
    if (!m_userTapped) {
        m_view.SetOkButtonEnabled(false);
        m_userTapped = true;
    }
    return std::make_shared<UI::FinishedOperation>();
}

// The handler hears every such input event, including those meant for a popup opened above this
// one, so the stack is checked before the button.
void StarRankUpgradePresenter::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    if (!OutInput::GetIsPop(m_inputObject.Get())) return;
    if (input.inputType == StartScreen::OutInputType::InputShortPressA) UserHasTouchedScreen();
}

// Works in three stages: wait for the tap, hand the reward out, close. The local copy of the
// shared flag stays readable after the presenter is gone, which a member would not.
Engine::Routine StarRankUpgradePresenter::WaitForRewardCollection() {
    auto alive = m_alive;
    // Happens before the wait for the tap, so the saved count is cleared even if the popup goes
    // away untapped.
    if (m_services.ResetStarsGained) m_services.ResetStarsGained();
    while (*alive && !m_userTapped) co_yield nullptr;
    if (!*alive) co_return;
    // From here on each way out has to mark this operation finished, because the coordinator may
    // be tracking it.
    auto operation = std::make_shared<UI::AsyncOperation>();
    // The operation keeps the popup's layer inert until the popup has gone.
    auto layer = m_view.Layer();
    if (auto coordinator = m_view.Coordinator(); coordinator && layer) coordinator->TrackOperation(*layer, operation);
    if (m_reward && m_services.RewardSystem) {
        // Set before GiveRewards is called. Set afterwards, it could overwrite a completion
        // callback that had already run, and the wait below would never end.
        m_collecting = true;
        Rewards::RewardCallbackData callbacks;
        // The flag is captured by value along with this, so a callback that arrives late can test
        // it before touching a member.
        callbacks.OnHandoutFlowCompleted = [this, alive] {
            if (*alive) m_collecting = false;
        };
        // Once the reward system starts to show the reward, the popup's own copy and its label are
        // taken away so that the reward is not seen twice.
        callbacks.OnVisualizeRewardIndex = [this, alive](int32_t) {
            if (!*alive) return;
            m_view.SetRewardContainerActive(false);
            m_view.SetTapLabel("");
        };
        Rewards::RewardList rewards{m_reward};
        Engine::Routine handout = m_services.RewardSystem->GiveRewards(
            std::move(rewards), Rewards::RewardModels::RewardSource::StarRankUpgrade, callbacks, RewardRenderQueue,
            nullptr, true);
        // A handout that fails still lets the popup close: the star count waits for it.
        std::exception_ptr failed;
        // Yields the handout as a nested routine. Its end alone is not enough: the loop further
        // down still waits for the completion callback to clear m_collecting.
        try {
            co_yield std::move(handout);
        } catch (...) {
            failed = std::current_exception();
        }
        if (failed) {
            Engine::Debug::LogError("[GUIStarRankUpgradePopup] The reward of rank " + std::to_string(m_rank) +
                                    " could not be handed out: " + Runtime::MessageOf(failed));
            if (*alive) m_collecting = false;
        }
        while (*alive && m_collecting) co_yield nullptr;
        // The presenter went away during the handout, so the view must not be touched and the
        // close is skipped.
        if (!*alive) {
            operation->MarkAsFinished();
            co_return;
        }
    } else if (m_reward) {
        Engine::Debug::LogError("[GUIStarRankUpgradePopup] No reward system: the reward of rank " +
                                std::to_string(m_rank) + " is not handed out.");
    }
    // Reached with a reward, without one, and when no reward system exists, so the popup closes in
    // all three cases.
    operation->MarkAsFinished();
    Runtime::Task<void> close = m_view.CloseAfterTween();
    while (*alive && !close.IsCompleted()) co_yield nullptr;
}

void StarRankUpgradePresenter::TearDown() { RemoveStarBarDependency(); }

// Clearing both members makes a second call harmless, which matters because TearDown and the
// destructor both come here.
void StarRankUpgradePresenter::RemoveStarBarDependency() {
    if (m_starBar != nullptr && m_starBarObject.Get() != nullptr) m_starBar->RemoveDependency(this, true);
    m_starBar = nullptr;
    m_starBarObject = nullptr;
}

// The presenter's Init comes last because it calls straight back into this object, for example to
// spawn the gacha button or start the coroutine.
void GUIStarRankUpgradePopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    // A context of another type leaves m_rank at the value from the scene fields.
    if (auto own = std::dynamic_pointer_cast<InitContext>(context)) m_rank = own->Rank;
    if (!m_servicesSet) m_services = StarRankUpgradeServices::FromServiceLocator();
    m_presenter = std::make_unique<StarRankUpgradePresenter>(*this, m_services);
    if (UI::GUI::Button* ok = m_okButton.Get()) {
        ok->SetClickDelegate(
            GetInteractionLayer(), [this] { return m_presenter->UserHasTouchedScreen(); }, GetUICoordinator());
    }
    m_presenter->Init(m_rank);
}

// Drops just the star bar dependency. The presenter itself, with its input handler and stack
// entry, lives on until OnDestroy.
void GUIStarRankUpgradePopup::TearDown() {
    if (m_presenter) m_presenter->TearDown();
    GUIFullscreenPopup::TearDown();
}

// Returns true only once a button with a click delegate exists, because the caller hides the OK
// button on true and the popup could then not be tapped closed.
bool GUIStarRankUpgradePopup::SpawnGachaButton(int32_t templateIndex,
                                               std::function<std::shared_ptr<UI::UIOperation>()> onTap) {
    Engine::GameObject* container = m_rewardContainer.Get();
    // With two templates listed, index 2 is refused, and so is an entry that is present but blank.
    if (templateIndex < 0 || static_cast<size_t>(templateIndex) >= m_gachaButtonTemplates.size() ||
        m_gachaButtonTemplates[static_cast<size_t>(templateIndex)].empty()) {
        Engine::Debug::LogError("[GUIStarRankUpgradePopup] No gacha button template " + std::to_string(templateIndex));
        return false;
    }
    Engine::GameObject* copy = nullptr;
    try {
        // Without a reward container the copy goes under the popup's own transform.
        copy = Engine::Templates::Instantiate(m_gachaButtonTemplates[static_cast<size_t>(templateIndex)],
                                              container ? container->Transform() : Transform());
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[GUIStarRankUpgradePopup] The gacha button could not be made: " + error.Message());
        return false;
    }
    if (copy == nullptr) return false;
    auto* button = copy->GetComponentInChildren<UI::GUI::Button>();
    if (button == nullptr) {
        Engine::Debug::LogError("[GUIStarRankUpgradePopup] The gacha button template " + std::to_string(templateIndex) +
                                " holds no button.");
        // The caller falls back to plain art on false, so a copy without a button must not stay
        // behind beside it.
        Engine::Object::Destroy(copy);
        return false;
    }
    button->SetClickDelegate(GetInteractionLayer(), std::move(onTap), GetUICoordinator());
    // Switched on explicitly, so the button does not depend on the state its collider was stored
    // with in the template.
    if (auto* collider = copy->GetComponentInChildren<Engine::Collider>(true)) collider->SetEnabled(true);
    return true;
}

// Without the art service or the container nothing is drawn, but the amount, the tap and the
// handout go on as usual.
void GUIStarRankUpgradePopup::SpawnRewardArt(const Rewards::RewardPtr& reward) {
    auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    Engine::GameObject* container = m_rewardContainer.Get();
    if (!art || container == nullptr) return;
    Rewards::RewardDisplayContext display(std::nullopt, false, false, "",
                                          Rewards::RewardModels::RewardSource::StarRankUpgrade);
    Engine::GameObject* made =
        art->CreateContainerWithAmountLabel(reward, Rewards::Size::Large, Rewards::RewardContainerType::WithArt, true,
                                            4005, "", display, "", std::nullopt, "");
    if (made == nullptr) return;
    // Parented first, because the position and scale set next are local to the container.
    made->Transform()->SetParent(container->Transform(), false);
    made->Transform()->SetLocalPosition(Engine::Vector3{0, 0, 0});
    made->Transform()->SetLocalScale(Engine::Vector3{1, 1, 1});
}

// Like the other setters here, it skips a scene reference that is unset or gone, so the presenter
// can call it without checking.
void GUIStarRankUpgradePopup::SetRewardAmount(const std::string& text) {
    if (auto* label = m_rewardAmount.Get()) label->SetText(text);
}

// Flock and container are looked up separately, so one still works when the other is missing.
void GUIStarRankUpgradePopup::ShowCheeringBird() {
    if (UI::VisualBirdFlock* flock = m_birdFlock.Get()) flock->InitWithBird(4000, "", "DarEzid", 1.0f, false);
    if (Engine::GameObject* birds = m_birdContainer.Get()) {
        birds->Transform()->SetLocalPosition(Engine::Vector3{0, 50, 0});
        if (auto* animator = birds->GetComponentInChildren<Engine::Animator>()) animator->SetTrigger("Win");
    }
}

void GUIStarRankUpgradePopup::SetTapLabel(const std::string& text) {
    if (auto* label = m_tapToOpenLabel.Get()) label->SetText(text);
}

// Acts on the button's whole game object, for the gacha layout; SetOkButtonEnabled acts on the
// button component, for the time after a tap.
void GUIStarRankUpgradePopup::SetOkButtonActive(bool active) {
    if (UI::GUI::Button* ok = m_okButton.Get()) ok->GameObject()->SetActive(active);
}

void GUIStarRankUpgradePopup::SetOkButtonEnabled(bool enabled) {
    if (UI::GUI::Button* ok = m_okButton.Get()) ok->SetEnabled(enabled);
}

void GUIStarRankUpgradePopup::SetRewardGlowActive(bool active) {
    if (Engine::GameObject* glow = m_rewardGlow.Get()) glow->SetActive(active);
}

void GUIStarRankUpgradePopup::SetRewardContainerActive(bool active) {
    if (Engine::GameObject* container = m_rewardContainer.Get()) container->SetActive(active);
}

void GUIStarRankUpgradePopup::SetBirdContainerActive(bool active) {
    if (Engine::GameObject* birds = m_birdContainer.Get()) birds->SetActive(active);
}

// The presenter goes before the base class cleans up, so its destructor can still unregister while
// this popup, which it refers to as its view, is intact.
void GUIStarRankUpgradePopup::OnDestroy() {
    m_presenter.reset();
    GUIFullscreenPopup::OnDestroy();
}

}  // namespace Brask::Tezra::Saga
