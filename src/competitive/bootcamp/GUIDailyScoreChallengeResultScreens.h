#pragma once
// The daily score challenge's result screens after a bootcamp run (win, lose, and the score that
// came after the tournament's end), and the service that shows them for the post-run handler.
// The screens only present: every banner, counter and object appears after its own delay in real
// seconds, all routines running side by side; closing is the popup stack's.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/routines/Routine.h"
#include "game/ports/competitive/ScoreSubmission.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine
namespace Brask::Tezra::Run {
class GUIFlairBanner;
}
namespace Brask::Tezra::UI {
class AnimatedCounterLabel;
class IFullScreenPopupStack;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
class ILocale;
}  // namespace Brask::Tezra::Frameworks::Localization

namespace Brask::Tezra::ScoreTournament {

// What the three screens share: the banners, the score counter and the shown-by-delay objects.
class GUIDailyScoreChallengeResultScreen : public UI::GUIFullscreenPopup {
public:
    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        explicit InitContext(int32_t score, int32_t highScore = 0)
            : InitContextBase(nullptr, false, true), Score(score), HighScore(highScore) {}
        int32_t Score;
        int32_t HighScore;
    };

    // Left empty: the service locator's (the process's localisation when none is set).
    struct Services {
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // ArgumentException without a result context.
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void Show(std::function<void()> onDone = {}) override;

    // Real seconds the post-run handler lets the screen stand.
    float IdleTime() const noexcept { return m_idleTime; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("IdleTime", s.m_idleTime);
        v("m_titleFlair", s.m_titleFlair);
        v("m_scoreFlair", s.m_scoreFlair);
        v("m_scoreLabel", s.m_scoreLabel);
        v("m_particles", s.m_particles);
        v("m_bannersObject", s.m_bannersObject);
        v("m_scoreBoardObject", s.m_scoreBoardObject);
        v("m_mainArtObject", s.m_mainArtObject);
        v("m_delayBeforeTitleText", s.m_delayBeforeTitleText);
        v("m_delayBeforeScoreText", s.m_delayBeforeScoreText);
        v("m_delayBeforeBanners", s.m_delayBeforeBanners);
        v("m_delayBeforeScoreBoard", s.m_delayBeforeScoreBoard);
        v("m_delayBeforeMainArt", s.m_delayBeforeMainArt);
        v("m_delayBeforeScoreUpdates", s.m_delayBeforeScoreUpdates);
    }

protected:
    // The screen's own title key and routines beyond the shared ones.
    virtual const char* TitleKey() const = 0;
    virtual void StartOwnRoutines() = 0;

    // One step after `delay` real seconds.
    Engine::Routine After(float delay, std::function<void()> step);
    void ShowBanner(Engine::Ref<Run::GUIFlairBanner>& banner, const std::string& text);
    static void Activate(Engine::Ref<Engine::GameObject>& object);
    // "Clan-Event-Clan-Battle-Highscore", a space and the number in the locale's form.
    std::string HighScoreText(int32_t value);
    std::string Localize(const std::string& key);
    const InitContext& Context() const { return *m_context; }

    Engine::Ref<Run::GUIFlairBanner> m_titleFlair;
    Engine::Ref<Run::GUIFlairBanner> m_scoreFlair;
    Engine::Ref<UI::AnimatedCounterLabel> m_scoreLabel;
    std::vector<Engine::Ref<Engine::GameObject>> m_particles;
    Engine::Ref<Engine::GameObject> m_bannersObject;
    Engine::Ref<Engine::GameObject> m_scoreBoardObject;
    Engine::Ref<Engine::GameObject> m_mainArtObject;
    float m_idleTime = 3.0f;
    float m_delayBeforeTitleText = 0.0f;
    float m_delayBeforeScoreText = 0.0f;
    float m_delayBeforeBanners = 0.0f;
    float m_delayBeforeScoreBoard = 0.0f;
    float m_delayBeforeMainArt = 0.0f;
    float m_delayBeforeScoreUpdates = 0.0f;

private:
    Engine::Routine ShowScore();
    std::string Number(int32_t value);

    std::shared_ptr<InitContext> m_context;
    Services m_services;
};

class GUIDailyScoreChallengeWinScreen : public GUIDailyScoreChallengeResultScreen {
public:
    static constexpr const char* TemplatePath = "UI/DailyScoreChallenge/GUIDailyScoreChallengeWinScreen";

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIDailyScoreChallengeResultScreen::SceneFields(v, s);
        v("m_highScoreFlair", s.m_highScoreFlair);
        v("m_thrumpetsAnimator", s.m_thrumpetsAnimator);
        v("m_trumpetsObject", s.m_trumpetsObject);
        v("m_grassObject", s.m_grassObject);
        v("m_delayBeforeHighScoreText", s.m_delayBeforeHighScoreText);
        v("m_delayBeforeThrumpets", s.m_delayBeforeThrumpets);
        v("m_delayBeforeParticles", s.m_delayBeforeParticles);
        v("m_delayBeforeGrass", s.m_delayBeforeGrass);
    }

protected:
    const char* TitleKey() const override { return "Clan-Event-Clan-Battle-Awesome"; }
    void StartOwnRoutines() override;

    Engine::Ref<Run::GUIFlairBanner> m_highScoreFlair;
    Engine::Ref<Engine::Animator> m_thrumpetsAnimator;
    Engine::Ref<Engine::GameObject> m_trumpetsObject;
    // Read by nothing: kept for the scene.
    Engine::Ref<Engine::GameObject> m_grassObject;
    float m_delayBeforeHighScoreText = 0.0f;
    float m_delayBeforeThrumpets = 0.0f;
    float m_delayBeforeParticles = 0.0f;
    float m_delayBeforeGrass = 0.0f;
};

class GUIDailyScoreChallengeLoseScreen : public GUIDailyScoreChallengeResultScreen {
public:
    static constexpr const char* TemplatePath = "UI/DailyScoreChallenge/GUIDailyScoreChallengeLoseScreen";

    // Also sets the score counter to 0 at once.
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIDailyScoreChallengeResultScreen::SceneFields(v, s);
        v("m_subTitleFlair", s.m_subTitleFlair);
        v("m_highScoreFlair", s.m_highScoreFlair);
        v("m_scoreBoardAnimator", s.m_scoreBoardAnimator);
        v("m_delayBeforeSubTitleText", s.m_delayBeforeSubTitleText);
        v("m_delayBeforeHighScoreText", s.m_delayBeforeHighScoreText);
        v("m_delayBeforeScoreBoardAnimation", s.m_delayBeforeScoreBoardAnimation);
        v("m_delayBeforeGrass", s.m_delayBeforeGrass);
    }

protected:
    const char* TitleKey() const override { return "Clan-Event-Clan-Battle-Almost"; }
    void StartOwnRoutines() override;

    Engine::Ref<Run::GUIFlairBanner> m_subTitleFlair;
    Engine::Ref<Run::GUIFlairBanner> m_highScoreFlair;
    Engine::Ref<Engine::Animator> m_scoreBoardAnimator;
    float m_delayBeforeSubTitleText = 0.0f;
    float m_delayBeforeHighScoreText = 0.0f;
    float m_delayBeforeScoreBoardAnimation = 0.0f;
    // Read by nothing: kept for the scene.
    float m_delayBeforeGrass = 0.0f;
};

class GUIDailyScoreChallengeNonRegisteredScoreScreen : public GUIDailyScoreChallengeResultScreen {
public:
    static constexpr const char* TemplatePath = "UI/DailyScoreChallenge/GUIDailyScoreChallengeNonRegisteredScoreScreen";

    void Show(std::function<void()> onDone = {}) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIDailyScoreChallengeResultScreen::SceneFields(v, s);
        v("m_subTitleFlair", s.m_subTitleFlair);
        v("m_highScoreFlair", s.m_highScoreFlair);
        v("m_scoreBoardAnimator", s.m_scoreBoardAnimator);
        v("m_scoreObject", s.m_scoreObject);
        v("m_delayBeforeSubTitleText", s.m_delayBeforeSubTitleText);
        v("m_delayBeforeGrass", s.m_delayBeforeGrass);
    }

protected:
    const char* TitleKey() const override { return "Clan-Event-Clan-Battle-Almost"; }
    void StartOwnRoutines() override;

    Engine::Ref<Run::GUIFlairBanner> m_subTitleFlair;
    Engine::Ref<Run::GUIFlairBanner> m_highScoreFlair;
    Engine::Ref<Engine::Animator> m_scoreBoardAnimator;
    Engine::Ref<Engine::GameObject> m_scoreObject;
    float m_delayBeforeSubTitleText = 0.0f;
    float m_delayBeforeGrass = 0.0f;
};

// Shows the result screens from their templates on the full-screen popup stack.
class DailyScoreChallengeScreens final : public Competitive::IDailyScoreChallengeScreens {
public:
    // Null: the UI core's stack at each call.
    explicit DailyScoreChallengeScreens(std::function<UI::IFullScreenPopupStack*()> popupStack = {});

    std::optional<float> ShowWinScreen(int32_t score) override;
    std::optional<float> ShowLoseScreen(int32_t score, int32_t highScore) override;
    std::optional<float> ShowNonRegisteredScoreScreen(int32_t score, int32_t highScore) override;

private:
    template <class Screen>
    std::optional<float> ShowScreen(int32_t score, int32_t highScore);

    std::function<UI::IFullScreenPopupStack*()> m_popupStack;
};

// Registers the result screens' components that templates name.
void RegisterDailyScoreChallengeResultScreenComponents();

}  // namespace Brask::Tezra::ScoreTournament
