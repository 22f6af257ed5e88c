/*
 * Runs the bracket tournament's overlays: a host finds the content whose type matches the context
 * it is given, starts that content's Show as a coroutine and waits for it. The concrete contents
 * cast the context to their own kind, fill their widgets or hand out a reward from it, and hide
 * themselves last, so the end of Show means the overlay is gone. The context is kept in a member
 * because the later steps, and in one case Hide, read it. Texts, numbers, rewards, icons and
 * sounds come through a bundle of services looked up on first use, where a missing service means a
 * plain fallback or a skipped step.
 */
#include "competitive/bracket/BracketTournamentOverlays.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardExtensions.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/text/Format.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/AnimationHelpers.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

// Routines name their texts through constants: string literals in coroutine bodies trip the compiler.
const std::string kNoHandout = "[GUIRewardFlowOverlayContent] The reward cannot be handed out.";
const std::string kNoBar = "Progress bar animation is null";
const std::string kRewardBarSound = "Interface/Popup/BracketTournament/RewardBar";

// Null-tolerant like the two label helpers below, so a widget left unassigned skips its own step
// and the rest of the overlay still plays.
void BracketTournamentOverlaysSetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetLabel(Engine::Widgets::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetLabelActive(Engine::Widgets::Label* label, bool active) {
    if (label) label->GameObject()->SetActive(active);
}

// Gives null both for a null context and for one of another kind, and logs either case. The
// callers then end their routine before switching their object on, so nothing half-filled is
// shown.
template <class Context>
std::shared_ptr<Context> As(const std::shared_ptr<GUIBracketOverlayContentBase::IOverlayContext>& context,
                            const char* content) {
    auto typed = std::dynamic_pointer_cast<Context>(context);
    if (!typed) Engine::Debug::LogError(std::string("[") + content + "] Shown without its own context.");
    return typed;
}

// Null when no factory is available; callers have to check before using the result.
Rewards::RewardPtr CreateBracketReward(BracketOverlayServices& services,
                                       const GameServer::Common::Models::Rewards::Reward& model) {
    if (!services.RewardFactory) return nullptr;
    return services.RewardFactory->CreateReward(model.Type, model.Quantity, RewardSource::BracketTournament);
}

}  // namespace

// ---- services ----

BracketOverlayServices BracketOverlayServices::FromServiceLocator() {
    // Whatever the locator does not have is left empty here, and each user tests for that before
    // calling.
    BracketOverlayServices services;
    if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
        // The lambda holds its own copy of the pointer, because it runs long after this function's
        // locals are gone.
        services.Text = [localization](const std::string& key) { return localization->Get(key); };
    }
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    if (locale) services.Number = [locale](int32_t value) { return locale->ConvertNumberToString(value); };
    services.RewardFactory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    services.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    auto containers = ::ServiceLocator<Rewards::UI::IRewardContainerFactory>::Service();
    // Building an icon needs the locale as well as the container factory, so without either one
    // CreateRewardIcon stays empty and the reward bar shows no icon.
    if (containers && locale) {
        services.CreateRewardIcon = [containers, locale](const Rewards::RewardPtr& reward,
                                                         Engine::Transform* parent) -> Engine::GameObject* {
            const Rewards::RewardDisplayContext display(std::nullopt, false, false, "",
                                                        RewardSource::BracketTournament);
            auto container = containers->Create(reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArt,
                                                false, 0, *locale, display, "");
            if (!container || !container->Transform()) return nullptr;
            container->Transform()->SetParent(parent, false);
            return container->Transform()->GameObject();
        };
    }
    services.PostSound = [](const std::string& eventName) { Audio::AudioManagerPort::PostEvent(eventName); };
    return services;
}

// Fills only the gaps: a service that was set before the lookup wins over the located one. The
// argument is taken by value so that its members can be moved out.
void BracketOverlayServices::FillFrom(BracketOverlayServices located) {
    if (!Text) Text = std::move(located.Text);
    if (!Number) Number = std::move(located.Number);
    if (!RewardFactory) RewardFactory = std::move(located.RewardFactory);
    if (!RewardSystem) RewardSystem = std::move(located.RewardSystem);
    if (!CreateRewardIcon) CreateRewardIcon = std::move(located.CreateRewardIcon);
    if (!PostSound) PostSound = std::move(located.PostSound);
}

// ---- content base ----

BracketOverlayServices& GUIBracketOverlayContentBase::Services() {
    if (!m_resolved) {
        // The lookup happens once, at the first call. A service registered after that moment is
        // not picked up by this content.
        m_resolved = true;
        m_services.FillFrom(BracketOverlayServices::FromServiceLocator());
    }
    return m_services;
}

std::string GUIBracketOverlayContentBase::Text(const std::string& key) {
    // Without localization the key itself is shown, which keeps the label readable as an
    // identifier instead of blank.
    return Services().Text ? Services().Text(key) : key;
}

std::string GUIBracketOverlayContentBase::Number(int32_t value) {
    return Services().Number ? Services().Number(value) : std::to_string(value);
}

// Default for contents that need no data: it ignores the context and yields once before switching
// the object on. The overrides below do not call it and switch their objects on themselves where
// they need to.
Engine::Routine GUIBracketOverlayContentBase::Show(std::shared_ptr<IOverlayContext>) {
    co_yield nullptr;
    GameObject()->SetActive(true);
}

void GUIBracketOverlayContentBase::Hide() { GameObject()->SetActive(false); }

// ---- reward bar ----

BracketOverlayServices& GUIBracketRewardProgressBar::Services() {
    // The bar is not an overlay content, so it resolves and keeps a bundle of its own under the
    // same once-only rule.
    if (!m_resolved) {
        m_resolved = true;
        m_services.FillFrom(BracketOverlayServices::FromServiceLocator());
    }
    return m_services;
}

void GUIBracketRewardProgressBar::Init(int32_t currentValue, int32_t totalValue, int32_t filledSteps,
                                       int32_t totalSteps, const RewardModel& rewardModel) {
    // Kept for Animate, which divides by it; Init therefore has to run before Animate.
    m_totalSteps = totalSteps;
    InitReward(rewardModel);
    if (Engine::Widgets::Label* amount = m_amount.Get()) {
        auto number = [this](int32_t value) {
            return Services().Number ? Services().Number(value) : std::to_string(value);
        };
        amount->SetText(number(currentValue) + "/" + number(totalValue));
    }
    if (UI::Components::AnimatedProgressBar* bar = m_progressBar.Get()) {
        // The casts come before the division: 2 filled steps of 5 give 0.4, where integer division
        // would give 0. A total of zero or less shows an empty bar instead of dividing by zero.
        bar->SetAmount(totalSteps > 0 ? static_cast<float>(filledSteps) / static_cast<float>(totalSteps) : 0.0F, false,
                       0.0F);
    }
}

void GUIBracketRewardProgressBar::InitReward(const RewardModel& rewardModel) {
    Rewards::RewardPtr reward = CreateBracketReward(Services(), rewardModel);
    if (reward) CreateRewardContainer(reward);
}

// Adds an icon under the anchor and removes none; Reset is what empties the anchor between two
// uses.
void GUIBracketRewardProgressBar::CreateRewardContainer(const Rewards::RewardPtr& reward) {
    Engine::GameObject* anchor = m_rewardIcon.Get();
    if (!anchor || !Services().CreateRewardIcon) return;
    Engine::GameObject* icon = Services().CreateRewardIcon(reward, anchor->Transform());
    if (!icon) return;
    BracketRewardIconSettings settings;
    // The first entry for the reward's type decides the placement; a type without an entry gets
    // the default settings.
    auto found = std::find_if(
        m_iconSettings.begin(), m_iconSettings.end(),
        [&reward](const BracketRewardIconSettings& entry) { return entry.rewardType == reward->RewardType(); });
    if (found != m_iconSettings.end()) settings = *found;
    Engine::Transform* transform = icon->Transform();
    // The located icon service has already set this parent, but a service supplied from elsewhere
    // may not have. The parent comes first because scale, position and rotation below are relative
    // to it.
    transform->SetParent(anchor->Transform(), false);
    transform->SetLocalScale(settings.scale);
    transform->SetLocalPosition(settings.position);
    transform->SetLocalEulerAngles(settings.rotation);
}

// Moves the bar from where Init left it to the given step and ends when the bar's animation does.
// With 5 steps, going to step 3 sets the target to 0.6. Without a bar it logs, yields once and
// ends, so the calling flow carries on.
Engine::Routine GUIBracketRewardProgressBar::Animate(int32_t toStep) {
    UI::Components::AnimatedProgressBar* bar = m_progressBar.Get();
    if (!bar) {
        Engine::Debug::LogError(kNoBar);
        co_yield nullptr;
        co_return;
    }
    const float steps = static_cast<float>(m_totalSteps);
    bar->SetAmount(m_totalSteps > 0 ? static_cast<float>(toStep) / steps : 0.0F, true, 0.0F);
    if (Services().PostSound) Services().PostSound(kRewardBarSound);
    // Read after SetAmount, which is the call that sets the bar moving. If no animation is active
    // the routine ends at once.
    Engine::Coroutine running = bar->CurrentActiveAnimation();
    if (running) co_yield running;
}

// Returns the bar to empty for the next Init; the step total stays until Init replaces it.
void GUIBracketRewardProgressBar::Reset() {
    if (Engine::Widgets::Label* amount = m_amount.Get()) amount->SetText("");
    if (Engine::GameObject* anchor = m_rewardIcon.Get()) {
        std::vector<Engine::GameObject*> children;
        Engine::Transform* parent = anchor->Transform();
        // The children are listed before the first one is destroyed, so the loop does not depend
        // on when Destroy changes the child count.
        for (int32_t i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->GetChild(i)->GameObject());
        for (Engine::GameObject* child : children) Engine::Object::Destroy(child);
    }
    if (UI::Components::AnimatedProgressBar* bar = m_progressBar.Get()) bar->SetAmount(0.0F, false, 0.0F);
}

// ---- message ----

Engine::Routine GUIMessageBracketOverlayContent::Show(std::shared_ptr<IOverlayContext> context) {
    m_context = As<MessageOverlayContext>(context, "GUIMessageBracketOverlayContent");
    if (!m_context) co_return;
    GameObject()->SetActive(true);
    co_yield StartOverlayFlow();
}

// The animation decides how long the message stays up. An effect that is neither Losing nor
// Winning has none, so the flow goes straight on to Hide.
Engine::Routine GUIMessageBracketOverlayContent::StartOverlayFlow() {
    SetLabel(m_screenText.Get(), m_context->DisplayText);
    SetLabel(m_topText.Get(), m_context->TopText);
    SetLabel(m_downText.Get(), m_context->DownText);
    ActivateEffects(m_context->Effect, true);
    if (m_context->Effect == EffectType::Losing) {
        co_yield UI::AnimatorHelper::PlayAnimation(m_animator.Get(), m_loseAnimationName, true);
    } else if (m_context->Effect == EffectType::Winning) {
        co_yield UI::AnimatorHelper::PlayAnimation(m_animator.Get(), m_winAnimationName, true);
    }
    Hide();
}

// Switches every entry of the given type, so one effect may consist of several roots; a type
// without entries changes nothing.
void GUIMessageBracketOverlayContent::ActivateEffects(EffectType type, bool active) {
    for (DisplayEffect& effect : m_effectList) {
        if (effect.effectType == type) BracketTournamentOverlaysSetActive(effect.effectRoot.Get(), active);
    }
}

void GUIMessageBracketOverlayContent::Hide() {
    SetLabel(m_screenText.Get(), "");
    SetLabel(m_topText.Get(), "");
    SetLabel(m_downText.Get(), "");
    // There is no context before the first successful Show, and Hide may still be called then.
    // Only the effect named by the context is switched off, as it is the only one Show switched
    // on.
    if (m_context) ActivateEffects(m_context->Effect, false);
    GUIBracketOverlayContentBase::Hide();
}

// ---- end of round ----

Engine::Routine GUIEndRoundResultOverlayContent::Show(std::shared_ptr<IOverlayContext> context) {
    m_context = As<EndRoundResultOverlayContext>(context, "GUIEndRoundResultOverlayContent");
    if (!m_context) co_return;
    GameObject()->SetActive(true);
    // Set before the calls below, which all choose by it. Only Win counts as winning; any other
    // state takes the losing texts, avatar effects and animation.
    m_isLocalPlayerWinner = m_context->LocalPlayer.MatchResult() == BracketMatchState::Win;
    SetAvatars();
    SetTexts();
    MarkAsDefeated();
    co_yield UI::AnimatorHelper::PlayAnimation(
        m_animator.Get(), m_isLocalPlayerWinner ? m_endRoundWinAnimationName : m_endRoundLoseAnimationName, true);
    Hide();
}

// Both sides go through the same lambda, so the score text is built alike for each; an unassigned
// avatar is skipped.
void GUIEndRoundResultOverlayContent::SetAvatars() {
    auto set = [this](BracketTournamentAvatar* avatar, const BracketTournamentPlayerInMatch& side) {
        if (avatar) {
            avatar->SetPlayer(side.PublicPlayer(),
                              Runtime::Format(Text("Clan-Event-Battle-Highscore"), Number(side.MatchScore())));
        }
    };
    set(m_playerAvatar.Get(), m_context->LocalPlayer);
    set(m_opponentAvatar.Get(), m_context->RemotePlayer);
}

void GUIEndRoundResultOverlayContent::SetTexts() {
    // A player without a name is shown with an empty one.
    const std::string opponent = m_context->RemotePlayer.PublicPlayer().Name.value_or("");
    if (m_isLocalPlayerWinner) {
        SetLabel(m_titleLabel.Get(), Text("Brackets-Round-Won-Header"));
        // The winning text receives the opponent and then the round name, the losing text only the
        // opponent. Translations have to fit those arguments and their order.
        SetLabel(m_messageLabel.Get(), Runtime::Format(Text("Brackets-Round-Won"), opponent, m_context->RoundName));
    } else {
        SetLabel(m_titleLabel.Get(), Text("Brackets-Round-Lost-Header"));
        SetLabel(m_messageLabel.Get(), Runtime::Format(Text("Brackets-Round-Lost"), opponent));
    }
}

// The same two avatars serve every result, so stars, shine and glow are set explicitly on both
// sides, off as well as on. Otherwise a player who won one round and lost the next could keep the
// earlier effects.
void GUIEndRoundResultOverlayContent::MarkAsDefeated() {
    BracketTournamentAvatar* loser = m_isLocalPlayerWinner ? m_opponentAvatar.Get() : m_playerAvatar.Get();
    BracketTournamentAvatar* winner = m_isLocalPlayerWinner ? m_playerAvatar.Get() : m_opponentAvatar.Get();
    if (loser) {
        loser->SetAsDefeated();
        loser->SetDizzyStarsAnimationActivation(true);
        loser->SetShineActivation(false);
        loser->SetGlowEffectActivation(false);
    }
    if (winner) {
        winner->SetShineActivation(true);
        winner->SetGlowEffectActivation(true);
        winner->SetDizzyStarsAnimationActivation(false);
        winner->ActivateGlimmers();
    }
}

// Both avatars are cleared whoever won, since winner and loser each received effects.
void GUIEndRoundResultOverlayContent::Hide() {
    if (BracketTournamentAvatar* avatar = m_playerAvatar.Get()) avatar->ClearExtras();
    if (BracketTournamentAvatar* avatar = m_opponentAvatar.Get()) avatar->ClearExtras();
    GUIBracketOverlayContentBase::Hide();
}

// ---- reward bar progression ----

Engine::Routine GUIRewardBarProgressionOverlayContent::Show(std::shared_ptr<IOverlayContext> context) {
    m_context = As<RewardBarProgressionOverlayContext>(context, "GUIRewardBarProgressionOverlayContent");
    if (!m_context) co_return;
    GameObject()->SetActive(true);
    GUIBracketRewardProgressBar* bar = m_progressBar.Get();
    if (bar) {
        // Hide resets the bar and switches it off, so each Show has to switch it on and fill it
        // again.
        bar->GameObject()->SetActive(true);
        // The bar starts at the step already earned; StartOverlayFlow later moves it to
        // NextEarnedStep. Going from step 2 to 3 of 5, it starts at 0.4 and ends at 0.6.
        bar->Init(m_context->CurrentEarned, m_context->MaxTotalReward, m_context->LatestEarnedStep,
                  m_context->TotalSteps, m_context->RewardModel);
    }
    SetLabelActive(m_message.Get(), true);
    if (Engine::Animator* animator = m_animator.Get()) animator->GameObject()->SetActive(true);
    // Created only to get its display name; nothing is handed out here. Without a factory the
    // message keeps the quantity and an empty name.
    Rewards::RewardPtr reward = CreateBracketReward(Services(), m_context->RewardModel);
    const std::string name = reward ? Rewards::RewardExtensions::GetRewardName(*reward) : std::string();
    SetLabel(m_message.Get(), Runtime::Format(Text("Brackets-Rewad2"), m_context->RewardModel.Quantity, name));
    co_yield StartOverlayFlow();
}

// The order is the show itself: start animation, idle, bar fill, a pause of m_showOverlayIdleTime
// seconds, end animation, then Hide. A missing bar drops only the fill.
Engine::Routine GUIRewardBarProgressionOverlayContent::StartOverlayFlow() {
    // Sets the title either way, so it appears for the tournament champion only.
    SetLabelActive(m_title.Get(), m_context->TournamentChampion);
    co_yield UI::AnimatorHelper::PlayAnimation(m_animator.Get(), m_startAnimationName, true);
    co_yield UI::AnimatorHelper::PlayAnimation(m_animator.Get(), m_idleAnimationName, false);
    BracketTournamentOverlaysSetActive(m_thumb.Get(), true);
    if (GUIBracketRewardProgressBar* bar = m_progressBar.Get()) co_yield bar->Animate(m_context->NextEarnedStep);
    co_yield Engine::WaitForSeconds(m_showOverlayIdleTime);
    co_yield UI::AnimatorHelper::PlayAnimation(m_animator.Get(), m_endAnimationName, true);
    Hide();
}

// Undoes what Show and the flow switched on, and resets the bar while its object is still active.
void GUIRewardBarProgressionOverlayContent::Hide() {
    if (GUIBracketRewardProgressBar* bar = m_progressBar.Get()) {
        bar->Reset();
        bar->GameObject()->SetActive(false);
    }
    SetLabelActive(m_title.Get(), false);
    SetLabelActive(m_message.Get(), false);
    BracketTournamentOverlaysSetActive(m_thumb.Get(), false);
    GUIBracketOverlayContentBase::Hide();
}

// ---- reward flow ----

Engine::Routine GUIRewardFlowOverlayContent::Show(std::shared_ptr<IOverlayContext> context) {
    // Unlike the other contents, this one does not switch its own object on; it only runs the
    // handout.
    m_context = As<RewardFlowOverlayContext>(context, "GUIRewardFlowOverlayContent");
    if (!m_context) co_return;
    co_yield RewardFlow();
}

Engine::Routine GUIRewardFlowOverlayContent::RewardFlow() {
    BracketOverlayServices& services = Services();
    Rewards::RewardPtr reward = CreateBracketReward(services, m_context->RewardModel);
    // A failed handout is only logged. The routine still reaches Hide and ends normally, so
    // whoever waits for the overlay is not told of the failure.
    if (!reward || !services.RewardSystem) {
        Engine::Debug::LogError(kNoHandout);
    } else {
        Rewards::RewardList rewards{reward};
        Engine::Routine handout = services.RewardSystem->GiveRewards(
            std::move(rewards), RewardSource::BracketTournament, Rewards::RewardCallbackData(), -1, nullptr, true);
        // Waits for the whole handout, so the overlay does not count as finished while rewards are
        // still being given.
        co_yield std::move(handout);
    }
    Hide();
}

// ---- host ----

void GUIBracketTournamentOverlay::Awake() {
    // Contents start switched off, whatever state the scene was saved in; entries without a
    // content are skipped.
    for (BracketOverlayContent& entry : m_bracketOverlay) {
        if (GUIBracketOverlayContentBase* content = entry.Content.Get()) content->GameObject()->SetActive(false);
    }
}

Engine::Routine GUIBracketTournamentOverlay::Show(std::shared_ptr<IOverlayContext> context) {
    if (!context) co_return;
    // Read now because the context is moved into the content's Show further down.
    const BracketOverlayType type = context->OverlayType();
    // An entry without a content never matches, so the search goes on to a later entry of the same
    // type.
    auto found =
        std::find_if(m_bracketOverlay.begin(), m_bracketOverlay.end(),
                     [type](const BracketOverlayContent& entry) { return entry.Type == type && entry.Content; });
    if (found == m_bracketOverlay.end()) {
        // A missing overlay is logged and the routine completes, so the caller's sequence
        // continues without it.
        Engine::Debug::LogError(std::string("[GUIBracketTournamentOverlay] No overlay of type ") + ToString(type));
        co_return;
    }
    // The coroutine belongs to the host, since the content's own object is normally inactive when
    // its Show begins and is switched off again at its end.
    Engine::Coroutine running = StartCoroutine(found->Content->Show(std::move(context)));
    m_runningOverlay = running;
    if (running) co_yield running;
    // Cleared once the content is done; WaitForCurrentOverlay loops for as long as this handle is
    // set.
    m_runningOverlay = {};
}

// Lets other code wait for an overlay it did not start. It checks the handle again after each
// yield and ends at once when nothing is running.
Engine::Routine GUIBracketTournamentOverlay::WaitForCurrentOverlay() {
    while (m_runningOverlay) co_yield nullptr;
}

// The strings are keys written out by hand, not derived from the classes, so renaming a class
// leaves its key unchanged. A new content class needs its own line here.
void RegisterBracketOverlaySceneComponents() {
    Engine::ComponentRegistry::Register<GUIBracketTournamentOverlay>("GUIBracketTournamentOverlay");
    Engine::ComponentRegistry::Register<GUIBracketRewardProgressBar>("GUIBracketRewardProgressBar");
    Engine::ComponentRegistry::Register<GUIMessageBracketOverlayContent>("GUIMessageBracketOverlayContent");
    Engine::ComponentRegistry::Register<GUIEndRoundResultOverlayContent>("GUIEndRoundResultOverlayContent");
    Engine::ComponentRegistry::Register<GUIRewardBarProgressionOverlayContent>("GUIRewardBarProgressionOverlayContent");
    Engine::ComponentRegistry::Register<GUIRewardFlowOverlayContent>("GUIRewardFlowOverlayContent");
}

}  // namespace Brask::Tezra::Competitive::Bracket
