/*
 * Runs the result screens that follow a score challenge run and opens them on the popup stack. A
 * ShowScreen call packs score and high score into one context and hands it to the stack with the
 * screen's template. The common screen takes its services and context in Init, which has to come
 * before Show, because the texts and the counter read them without a further check. Show then
 * starts a set of independent delayed steps, and StartOwnRoutines adds those of the particular
 * screen. The screens differ in these extra steps, while title, score, banners, score board and
 * main art are common to them.
 */
#include "competitive/bootcamp/GUIDailyScoreChallengeResultScreens.h"

#include <string>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/widgets/CounterLabels.h"
#include "ui/widgets/GUIFlairBanner.h"

namespace Brask::Tezra::ScoreTournament {

// Services that are already set win over the located ones, so a caller can supply its own before
// Init.
void GUIDailyScoreChallengeResultScreen::Init(std::shared_ptr<InitContextBase> context,
                                              UI::FullScreenPopupStack& popupStack) {
    auto resultContext = std::dynamic_pointer_cast<InitContext>(context);
    // The cast yields null for a null context as well as for one of another type, so both throw
    // here, before the base Init runs or a member changes.
    if (!resultContext)
        throw Runtime::ArgumentException("The daily score challenge's result screen needs its context", "context");
    UI::GUIFullscreenPopup::Init(context, popupStack);
    m_context = std::move(resultContext);
    if (!m_services.Localization)
        m_services.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    // Localize dereferences this service unchecked, so a default adapter fills the gap when none
    // is located. The locale gets no such default, since Number copes without one.
    if (!m_services.Localization)
        m_services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    if (!m_services.Locale) m_services.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    // The particle objects start inactive, so that a later step can switch them on at its own
    // moment.
    for (auto& particle : m_particles)
        if (Engine::GameObject* object = particle.Get()) object->SetActive(false);
}

// The steps run side by side and their delays all count from this call, not from one another. With
// a title delay of 0.5 and a banner delay of 2, the banners come 2 seconds after Show, not 2.5.
void GUIDailyScoreChallengeResultScreen::Show(std::function<void()> onDone) {
    UI::GUIFullscreenPopup::Show(std::move(onDone));
    // Without a context the popup itself has still been shown by the base, but no step starts, as
    // ShowScore would dereference null.
    if (!m_context) return;
    StartCoroutine(After(m_delayBeforeTitleText, [this] { ShowBanner(m_titleFlair, Localize(TitleKey())); }));
    StartCoroutine(ShowScore());
    StartOwnRoutines();
    StartCoroutine(After(m_delayBeforeBanners, [this] { Activate(m_bannersObject); }));
    StartCoroutine(After(m_delayBeforeScoreBoard, [this] { Activate(m_scoreBoardObject); }));
    StartCoroutine(After(m_delayBeforeMainArt, [this] { Activate(m_mainArtObject); }));
}

// Both parameters are taken by value because the coroutine outlives the call: its frame keeps the
// copies until the delay is over, where references to the caller's temporaries would dangle.
Engine::Routine GUIDailyScoreChallengeResultScreen::After(float delay, std::function<void()> step) {
    co_yield Engine::WaitForSecondsRealtime(delay);
    step();
}

// The 0 banner first, then the counter counts up to the score. A zero second delay adds no frame,
// so with no delays both steps land on the first frame.
Engine::Routine GUIDailyScoreChallengeResultScreen::ShowScore() {
    co_yield Engine::WaitForSecondsRealtime(m_delayBeforeScoreText);
    ShowBanner(m_scoreFlair, Number(0));
    // This delay counts from the 0 banner: with 1 second before the text and 0.5 before the
    // update, the counter starts about 1.5 seconds after Show.
    if (m_delayBeforeScoreUpdates > 0.0f) co_yield Engine::WaitForSecondsRealtime(m_delayBeforeScoreUpdates);
    if (UI::AnimatedCounterLabel* label = m_scoreLabel.Get()) label->SetAmount(m_context->Score, true);
}

void GUIDailyScoreChallengeResultScreen::ShowBanner(Engine::Ref<Run::GUIFlairBanner>& banner, const std::string& text) {
    if (Run::GUIFlairBanner* flair = banner.Get()) flair->Show(text);
}

void GUIDailyScoreChallengeResultScreen::Activate(Engine::Ref<Engine::GameObject>& object) {
    if (Engine::GameObject* shown = object.Get()) shown->SetActive(true);
}

std::string GUIDailyScoreChallengeResultScreen::Number(int32_t value) {
    // Without a locale the plain digits are used, so 12500 becomes "12500" with no grouping.
    return m_services.Locale ? m_services.Locale->ConvertNumberToString(value) : std::to_string(value);
}

std::string GUIDailyScoreChallengeResultScreen::HighScoreText(int32_t value) {
    return Localize("Clan-Event-Clan-Battle-Highscore") + " " + Number(value);
}

std::string GUIDailyScoreChallengeResultScreen::Localize(const std::string& key) {
    return m_services.Localization->Get(key);
}

void GUIDailyScoreChallengeWinScreen::StartOwnRoutines() {
    // The win is the new high score: the run's own score.
    StartCoroutine(
        After(m_delayBeforeHighScoreText, [this] { ShowBanner(m_highScoreFlair, HighScoreText(Context().Score)); }));
    StartCoroutine(After(m_delayBeforeThrumpets, [this] {
        Activate(m_trumpetsObject);
        if (Engine::Animator* animator = m_thrumpetsAnimator.Get()) animator->SetEnabled(true);
    }));
    // Undoes the deactivation done in Init, one object at a time; empty references are skipped by
    // Activate.
    StartCoroutine(After(m_delayBeforeParticles, [this] {
        for (auto& particle : m_particles) Activate(particle);
    }));
}

// The base goes first so that a wrong context throws before the label is touched. The counter is
// then put to 0 without the animated flag that ShowScore passes, giving the later count a defined
// start.
void GUIDailyScoreChallengeLoseScreen::Init(std::shared_ptr<InitContextBase> context,
                                            UI::FullScreenPopupStack& popupStack) {
    GUIDailyScoreChallengeResultScreen::Init(std::move(context), popupStack);
    if (UI::AnimatedCounterLabel* label = m_scoreLabel.Get()) label->SetAmount(0, false);
}

void GUIDailyScoreChallengeLoseScreen::StartOwnRoutines() {
    StartCoroutine(After(m_delayBeforeSubTitleText, [this] {
        ShowBanner(m_subTitleFlair, Localize("Clan-Event-Clan-Battle-Not-New-Highscore"));
    }));
    // Unlike the win screen, this reads the context's separate high score, which the run did not
    // beat.
    StartCoroutine(After(m_delayBeforeHighScoreText,
                         [this] { ShowBanner(m_highScoreFlair, HighScoreText(Context().HighScore)); }));
    StartCoroutine(After(m_delayBeforeScoreBoardAnimation, [this] {
        if (Engine::Animator* animator = m_scoreBoardAnimator.Get()) animator->SetEnabled(true);
    }));
}

void GUIDailyScoreChallengeNonRegisteredScoreScreen::Show(std::function<void()> onDone) {
    GUIDailyScoreChallengeResultScreen::Show(std::move(onDone));
    Engine::Debug::Log("Time out screen activated");
}

void GUIDailyScoreChallengeNonRegisteredScoreScreen::StartOwnRoutines() {
    StartCoroutine(After(m_delayBeforeSubTitleText,
                         [this] { ShowBanner(m_subTitleFlair, Localize("Daily-Challenge-Ended-Message")); }));
    StartCoroutine(After(m_delayBeforeGrass, [this] { Activate(m_scoreObject); }));
}

DailyScoreChallengeScreens::DailyScoreChallengeScreens(std::function<UI::IFullScreenPopupStack*()> popupStack)
    : m_popupStack(std::move(popupStack)) {}

// Returns the screen's idle time, or nullopt when there is no stack or the stack gives back no
// screen, so a caller can tell a failed show from an idle time of 0.
template <class Screen>
std::optional<float> DailyScoreChallengeScreens::ShowScreen(int32_t score, int32_t highScore) {
    UI::IFullScreenPopupStack* stack = nullptr;
    // A supplied getter is final: if it returns null, the service locator is not tried as well.
    if (m_popupStack) {
        stack = m_popupStack();
    } else if (auto core = ::ServiceLocator<UI::IUICore>::Service()) {
        stack = core->GetFullScreenPopupStack();
    }
    if (stack == nullptr) return std::nullopt;
    auto context = std::make_shared<GUIDailyScoreChallengeResultScreen::InitContext>(score, highScore);
    Screen* screen = stack->ShowTemplate<Screen>(Screen::TemplatePath, context);
    if (screen == nullptr) return std::nullopt;
    return screen->IdleTime();
}

std::optional<float> DailyScoreChallengeScreens::ShowWinScreen(int32_t score) {
    // The high score is passed as 0 because the win screen prints the run's score in both places:
    // a score of 900 appears as score and as high score.
    return ShowScreen<GUIDailyScoreChallengeWinScreen>(score, 0);
}

std::optional<float> DailyScoreChallengeScreens::ShowLoseScreen(int32_t score, int32_t highScore) {
    return ShowScreen<GUIDailyScoreChallengeLoseScreen>(score, highScore);
}

std::optional<float> DailyScoreChallengeScreens::ShowNonRegisteredScoreScreen(int32_t score, int32_t highScore) {
    return ShowScreen<GUIDailyScoreChallengeNonRegisteredScoreScreen>(score, highScore);
}

void RegisterDailyScoreChallengeResultScreenComponents() {
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeWinScreen>("GUIDailyScoreChallengeWinScreen");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeLoseScreen>("GUIDailyScoreChallengeLoseScreen");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeNonRegisteredScoreScreen>(
        "GUIDailyScoreChallengeNonRegisteredScoreScreen");
}

}  // namespace Brask::Tezra::ScoreTournament
