/*
 * Shows the loyalty points popup and lends the presenter its scene objects.
 * LoyaltyInfoPopupLauncher::Show asks the full-screen stack for the popup and returns a task that
 * ends when the popup starts to close. GUILoyaltyInfo::Init makes the emblem and then the
 * presenter, Update ticks the presenter, and the presenter's drawing calls come back through a
 * thin view to the popup's own setters. Those setters skip scene objects that are not set.
 */
#include "store/shop/LoyaltyScreens.h"

#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Input.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "store/billing/LoyaltyProgramController.h"
#include "ui/components/AnimatedProgressBar.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::LoyaltyProgram::UI {

namespace {

namespace TezraUI = Brask::Tezra::UI;

// Never null: without a located service a new adapter is made for the call, so callers can use the
// result unchecked.
std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization() {
    if (auto located = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) return located;
    return std::make_shared<Frameworks::Localization::LocalizationAdapter>();
}

std::string Number(int32_t value) {
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    return locale ? locale->ConvertNumberToString(value) : std::to_string(value);
}

void SetText(const Engine::Ref<Engine::Widgets::Label>& label, std::string text) {
    if (Engine::Widgets::Label* target = label.Get()) target->SetText(std::move(text));
}

// An empty curve becomes an empty function, which makes the presenter use its own default. The
// lambda keeps a copy of the curve, so it does not depend on the component's field.
std::function<float(float)> Curve(const Engine::AnimationCurve& curve) {
    if (curve.Length() == 0) return {};
    return [curve](float t) { return curve.Evaluate(t); };
}

// The presenter's view over the popup, which owns the presenter (so the popup outlives it).
class LoyaltyInfoPopupView final : public ILoyaltyInfoView {
public:
    explicit LoyaltyInfoPopupView(GUILoyaltyInfo& popup) : m_popup(popup) {}
    void SetPointsGained(int32_t pointsGained) override { m_popup.SetPointsGained(pointsGained); }
    void InitEmblem(int32_t tierIndex, int32_t renderQueue) override { m_popup.InitEmblem(tierIndex, renderQueue); }
    void SetProgress(float fill) override { m_popup.SetProgress(fill); }
    void SetCounter(const std::string& text) override { m_popup.SetCounter(text); }
    void SetAnimatorSpeed(float speed) override { m_popup.SetAnimatorSpeed(speed); }
    void SetAnimatorTrigger(const std::string& trigger) override { m_popup.SetAnimatorTrigger(trigger); }
    void PlayAnimatorState(const std::string& state, float normalizedTime) override {
        m_popup.PlayAnimatorState(state, normalizedTime);
    }
    void SetPunchLine(int32_t tierNumber) override { m_popup.SetPunchLine(tierNumber); }
    void SetPunchLineStyle(int32_t letterSpacing, float alpha) override {
        m_popup.SetPunchLineStyle(letterSpacing, alpha);
    }
    void RestartLevelUpParticles() override { m_popup.RestartLevelUpParticles(); }
    void BackAfterTween() override { m_popup.BackAfterTween(); }

private:
    // Not owned. The presenter holds the sole reference to this view, so the view goes when
    // OnDestroy resets the presenter.
    GUILoyaltyInfo& m_popup;
};

}  // namespace

// ---- GUIEmblem

void CopyField(EmblemTierConfiguration& destination, const EmblemTierConfiguration& source,
               const Engine::Detail::CloneMap& map) {
    // The assignment comes first so that both rank lists have the same length and the loop can
    // index them together. It does not use the clone map, so the two object lists of each rank are
    // then copied again through it.
    destination = source;
    for (size_t i = 0; i < source.m_rankObjects.size(); ++i) {
        Engine::Detail::CopyField(destination.m_rankObjects[i].m_activeObjects, source.m_rankObjects[i].m_activeObjects,
                                  map);
        Engine::Detail::CopyField(destination.m_rankObjects[i].m_nonColoredActiveObjects,
                                  source.m_rankObjects[i].m_nonColoredActiveObjects, map);
    }
}

// globalRankIndex counts the ranks of all tiers from 0: divided by the number of ranks, the
// quotient picks the tier's colour and the remainder the rank's objects. With 3 ranks a tier,
// index 4 gives tier 1 and rank 1, and the label reads 5.
void GUIEmblem::Init(int32_t globalRankIndex, int32_t renderQueue, Engine::Vector3 emblemScale) {
    if (Engine::Transform* container = EmblemContainer.Get()) container->SetLocalScale(emblemScale);
    if (auto* panel = GetComponent<Engine::Widgets::Panel>()) panel->SetStartingRenderQueue(renderQueue);
    m_currentLevel = globalRankIndex;
    SetText(m_level, std::to_string(globalRankIndex + 1));

    // The children are switched off first, because Init runs again on the same emblem after a
    // level-up and the previous rank's objects would otherwise stay visible.
    if (Engine::Transform* parent = m_tweakObjectsParent.Get()) {
        for (int32_t i = 0; i < parent->ChildCount(); ++i) parent->GetChild(i)->GameObject()->SetActive(false);
    }
    const auto tiers = static_cast<int32_t>(m_configuration.m_tiers.size());
    const auto ranks = static_cast<int32_t>(m_configuration.m_rankObjects.size());
    // An index outside the configuration ends here, with the label set and nothing switched on.
    // The zero tests also keep the divisions below from dividing by zero.
    if (tiers == 0 || ranks == 0 || globalRankIndex < 0 || globalRankIndex >= tiers * ranks) return;

    m_color = m_configuration.m_tiers[globalRankIndex / ranks];
    const TierData& rank = m_configuration.m_rankObjects[globalRankIndex % ranks];
    for (const auto& object : rank.m_activeObjects) {
        Engine::GameObject* shown = object.Get();
        if (shown == nullptr) continue;
        shown->SetActive(true);
        Engine::Transform* transform = shown->Transform();
        // The tint goes to widgets on the direct children; a widget on the shown object itself
        // keeps its colour.
        for (int32_t i = 0; i < transform->ChildCount(); ++i) {
            if (auto* widget = transform->GetChild(i)->GameObject()->GetComponent<Engine::Widgets::Widget>())
                widget->SetColor(m_color);
        }
    }
    for (const auto& object : rank.m_nonColoredActiveObjects) {
        if (Engine::GameObject* shown = object.Get()) shown->SetActive(true);
    }
}

// ---- GUILoyaltyInfo

void GUILoyaltyInfo::Init(std::shared_ptr<TezraUI::GUIPopup::InitContextBase> context,
                          TezraUI::FullScreenPopupStack& popupStack,
                          std::shared_ptr<TezraUI::UICoordinator> coordinator) {
    // The cast gives null both for another context type and for a null context, so either ends in
    // the exception. Both checks come before the base Init, so a bad context leaves the popup
    // untouched.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own)
        throw Runtime::InvalidCastException("The context of GUILoyaltyInfo must be a GUILoyaltyInfo::InitContext.");
    if (!own->Controller) throw Runtime::ArgumentNullException("controller");
    TezraUI::GUIPopup::Init(context, popupStack, std::move(coordinator));

    SetText(m_headerLabel, Localization()->Get(ILoyaltyInfoView::HeaderKey));
    if (GUIEmblem* emblemTemplate = m_emblemTemplate.Get()) {
        if (m_emblem.Get() != nullptr) Engine::Object::Destroy(m_emblem->GameObject());
        GUIEmblem* emblem = Engine::Object::Instantiate(emblemTemplate, m_emblemContainer.Get(), false);
        emblem->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        emblem->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        emblem->GameObject()->SetActive(true);
        m_emblem = emblem;
    }
    if (TezraUI::GUI::Button* skip = m_skipButton.Get()) {
        skip->SetClickDelegate(
            GetInteractionLayer(), [this] { return Skip(); }, GetUICoordinator());
    }

    LoyaltyInfoSettings settings;
    settings.AnimationTime = m_animationTime;
    settings.LevelUpAnimationTime = m_levelUpAnimationTime;
    settings.LevelUpReturnAnimationTime = m_levelUpReturnAnimationTime;
    settings.SpeedUpFactor = m_speedUpFactor;
    settings.RenderQueue = GetRenderQueue();
    settings.AnimationCurve = Curve(m_animationCurve);
    settings.PunchSpacingCurve = Curve(m_punchSpacingCurve);
    settings.PunchAlphaCurve = Curve(m_punchAlphaCurve);
    // The presenter is made last because its constructor already draws: it calls SetPointsGained
    // and, when there are tiers, InitEmblem, SetProgress and SetCounter on this popup. Without
    // m_emblem in place by then, the first InitEmblem would be lost.
    auto view = std::make_shared<LoyaltyInfoPopupView>(*this);
    m_presenter = std::make_unique<LoyaltyInfoPresenter>(std::move(view), own->Controller, own->EventManager,
                                                         std::move(settings), own->PointsGained);
}

std::shared_ptr<TezraUI::UIOperation> GUILoyaltyInfo::Skip() {
    if (m_presenter) m_presenter->Skip();
    return std::make_shared<TezraUI::FinishedOperation>();
}

void GUILoyaltyInfo::Update() {
    // Unscaled time keeps the popup running at its own pace when the game slows or stops its time
    // scale.
    if (m_presenter) m_presenter->Tick(Engine::Time::UnscaledDeltaTime(), Engine::Input::GetMouseButtonDown(0));
}

void GUILoyaltyInfo::SetPointsGained(int32_t pointsGained) {
    auto localization = Localization();
    SetText(m_pointsMessageLabel, Runtime::Format(localization->Get(ILoyaltyInfoView::EarnedKey), Number(pointsGained),
                                                  localization->Get(ILoyaltyInfoView::HeaderKey)));
}

void GUILoyaltyInfo::InitEmblem(int32_t tierIndex, int32_t renderQueue) {
    if (GUIEmblem* emblem = m_emblem.Get()) emblem->Init(tierIndex, renderQueue, {1.0f, 1.0f, 1.0f});
}

void GUILoyaltyInfo::SetProgress(float fill) {
    if (TezraUI::Components::AnimatedProgressBar* bar = m_progressBar.Get()) bar->SetAmount(fill, false, 0.0f);
}

void GUILoyaltyInfo::SetCounter(const std::string& text) { SetText(m_dislayedPointsStringCounter, text); }

void GUILoyaltyInfo::SetAnimatorSpeed(float speed) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetSpeed(speed);
}

void GUILoyaltyInfo::SetAnimatorTrigger(const std::string& trigger) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(trigger);
}

// The presenter sets the animator's speed to 0 for the level-up, so the pose moves by the
// normalised time given here each frame: 0.5 s into a 1 s level-up gives 0.5.
void GUILoyaltyInfo::PlayAnimatorState(const std::string& state, float normalizedTime) {
    if (Engine::Animator* animator = m_animator.Get()) animator->Play(state, -1, normalizedTime);
}

void GUILoyaltyInfo::SetPunchLine(int32_t tierNumber) {
    SetText(m_punchLine, Runtime::Format(Localization()->Get(ILoyaltyInfoView::UnlockTierKey), tierNumber));
    // Hidden until the presenter's next style call, so the new text does not flash at the alpha
    // left by the previous tier.
    if (Engine::Widgets::Label* line = m_punchLine.Get()) line->SetAlpha(0.0f);
}

void GUILoyaltyInfo::SetPunchLineStyle(int32_t letterSpacing, float alpha) {
    Engine::Widgets::Label* line = m_punchLine.Get();
    if (line == nullptr) return;
    line->SetSpacingX(letterSpacing);
    line->SetAlpha(alpha);
}

void GUILoyaltyInfo::RestartLevelUpParticles() {
    for (const auto& particles : m_levelUpParticles) {
        Engine::ParticleSystem* system = particles.Get();
        if (system == nullptr) continue;
        system->Stop();
        // Clear removes particles still alive from the previous level-up, so that the new burst
        // starts empty.
        system->Clear();
        system->Play();
    }
}

// The presenter goes first, since its view refers to this popup. The listener is moved out and
// called last, after the base teardown. Once the popup has begun to close, the cancel it asks for
// finds the task already completed and changes nothing.
void GUILoyaltyInfo::OnDestroy() {
    m_presenter.reset();
    TezraUI::GUIPopup::OnDestroy();
    if (auto destroyed = std::move(m_destroyed)) destroyed();
}

// ---- LoyaltyInfoPopupLauncher

LoyaltyInfoPopupLauncher::LoyaltyInfoPopupLauncher(std::shared_ptr<LoyaltyProgramController> controller,
                                                   std::shared_ptr<GameStates::IEventManager> eventManager,
                                                   std::shared_ptr<TezraUI::IUICore> uiCore)
    : m_controller(std::move(controller)), m_eventManager(std::move(eventManager)), m_uiCore(std::move(uiCore)) {
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
}

// A missing stack, an exception from ShowTemplate and a null popup all come back as a faulted
// task, so the caller meets them when it awaits. A UI core given to the constructor wins;
// otherwise the locator is asked at each call.
Runtime::Task<void> LoyaltyInfoPopupLauncher::Show(int32_t pointsGained) {
    std::shared_ptr<TezraUI::IUICore> uiCore = m_uiCore ? m_uiCore : ::ServiceLocator<TezraUI::IUICore>::Service();
    TezraUI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        return Runtime::FromException<void>(std::make_exception_ptr(
            Runtime::InvalidOperationException("No full-screen popup stack for the loyalty points popup")));
    }
    // The lambdas below capture copies, since Show returns before the popup closes. The copies
    // share one task, and the Try calls let the first outcome win, so Exited after ExitStarted
    // does nothing.
    Runtime::TaskCompletionSource<void> closing;
    auto context = std::make_shared<GUILoyaltyInfo::InitContext>(pointsGained, m_controller, m_eventManager);
    GUILoyaltyInfo* popup = nullptr;
    try {
        popup = stack->ShowTemplate<GUILoyaltyInfo>(TemplatePath, context);
    } catch (...) {
        return Runtime::FromException<void>(std::current_exception());
    }
    if (popup == nullptr) {
        return Runtime::FromException<void>(
            std::make_exception_ptr(Runtime::InvalidOperationException("The loyalty points popup could not be made")));
    }
    popup->ExitStarted.Add([closing]() mutable { closing.TrySetResult(); }, true);
    popup->Exited.Add([closing]() mutable { closing.TrySetResult(); }, true);
    // Destroyed before it began to close: the wait ends cancelled.
    popup->SetDestroyedListener([closing]() mutable { closing.TrySetCanceled(); });
    return closing.Task();
}

void RegisterLoyaltyScreenComponents() {
    Engine::ComponentRegistry::Register<GUIEmblem>("GUIEmblem");
    Engine::ComponentRegistry::Register<GUILoyaltyInfo>("GUILoyaltyInfo");
}

}  // namespace Brask::Tezra::LoyaltyProgram::UI
