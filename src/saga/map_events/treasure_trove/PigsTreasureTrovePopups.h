/*
 * Declares the view, presenter and factory of five popups. In each family a factory's Create
 * yields a presenter already tied to its view, and the presenter's ShowAsync starts the showing.
 * The presenters share a base that holds the showing's completion, so WaitUntilCloseAsync works
 * alike for all five, while the views share a base that holds the link to the popup side. Views
 * carry scene-bound references and little logic, and texts and amounts reach them through the
 * presenters. A presenter refers to its view without owning it, so the view can disappear while
 * the presenter still exists.
 */
#pragma once
// The pigs' treasure trove's popups: the intro (also the progress bar's info page), matchmaking
// (the field of competitors fills up), the first-time explanation, the win popup (the player among
// the competitors who share the treasure) and the lose popup (caught by the guards or out of
// time). Each is a factory that has the popup stack build the view hidden, a presenter made for
// one showing and a view that forwards to its widgets.
//
// A showing's completion source completes when the popup has closed, and with false when its view
// is destroyed first, so no wait outlives the popup.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/DateTime.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine {
// Forward declarations are enough because this header only names these types inside references and
// smart pointers. Code that calls into them has to include their full headers.
class GameObject;
class Transform;
namespace Widgets {
class Label;
class ProgressBar;
}  // namespace Widgets
}  // namespace Engine
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Rewards::UI {
class IRewardContainerFactory;
}
namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::Saga::TreasureTrove {

class BlockRewardView;
class PigsTreasureTroveAnalytics;
class PigsTreasureTroveCompetitorsAssets;
class PigsTreasureTroveController;
class PigsTreasureTroveRewardProvider;

// What every popup view of the family does with its popup side.
class TreasureTrovePopupView : public KXBehaviour, public UI::IPopupViewInitializableOf<> {
public:
    // Keeps only the address, so the popup side must outlive every use made of it through this
    // view.
    void Initialize(UI::IPopupView& popupView) override { m_popupView = &popupView; }
    UI::IPopupView* PopupView() const { return m_popupView; }
    // The popup's opening; false at once without a popup side.
    Runtime::Task<bool> ShowAsync();
    Runtime::Task<void> BackAfterTweenAsync();
    // Binds a button's click to the popup's interaction layer.
    void BindButton(UI::GUI::Button* button, std::function<Runtime::Task<void>()> onClick);

private:
    // Not owned, and null until Initialize has run; callers of PopupView() have to allow for null.
    UI::IPopupView* m_popupView = nullptr;
};

// One showing's completion, ended with false when the view goes first.
class TreasureTrovePopupPresenter {
public:
    // The result is void, so a waiter learns that the showing is over but not whether the popup
    // closed or its view was destroyed. The bool that tells the two apart stays in m_completion,
    // open to derived presenters only.
    Runtime::Task<void> WaitUntilCloseAsync();

protected:
    explicit TreasureTrovePopupPresenter(TreasureTrovePopupView& view);
    // A new source, bound to the view's destruction.
    void BeginShowing();
    // Takes the value the waiters' source ends with: true for a popup that has closed, false for
    // one whose view went first.
    void Complete(bool closed);
    // Awaits the popup's closing animation, then completes with true.
    Runtime::Task<void> CloseAsync();

    // A reference that can be tested, not ownership: the scene may destroy the view while a
    // showing is still awaited. Each derived presenter keeps a second reference, m_view, to the
    // same view under its own type.
    Engine::Ref<TreasureTrovePopupView> m_viewBase;
    // Optional because a presenter exists before its first showing does. BeginShowing therefore
    // has to come before anything that completes or awaits this source.
    std::optional<Runtime::TaskCompletionSource<bool>> m_completion;

private:
    // Held as a member so that the link to the view's destruction, made in BeginShowing, outlasts
    // that call and covers the whole showing.
    Runtime::CancellationTokenRegistration m_destroyed;
};

// The two buttons correspond to the two values of IntroPopupPresenter::Layout. The fields are
// public because the presenter, a separate class, fills and binds them.
class IntroPopupView : public TreasureTrovePopupView {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        // The strings are the names under which a visitor sees the fields. Renaming a member
        // without its string keeps the old name for the visitor, and a new scene reference needs a
        // line here as well as a field. Self is deduced, so one list serves const and mutable
        // views.
        v("m_reward", s.m_reward);
        v("m_timeLabelView", s.m_timeLabelView);
        v("m_descriptionLabel", s.m_descriptionLabel);
        v("m_buttonOk", s.m_buttonOk);
        v("m_buttonClose", s.m_buttonClose);
    }

    Engine::Ref<BlockRewardView> m_reward;
    Engine::Ref<UI::Components::TimeLabelView> m_timeLabelView;
    Engine::Ref<Engine::Widgets::Label> m_descriptionLabel;
    Engine::Ref<UI::GUI::Button> m_buttonOk;
    Engine::Ref<UI::GUI::Button> m_buttonClose;
};

// What the intro shows; the factory reads it from the controller and the reward provider.
struct IntroPopupContent {
    // The struct is passed and stored by value, so the end time and level count are those read
    // when the popup was made; a later change in the controller does not alter them.
    Runtime::DateTime EventEndTime;
    int32_t NumberOfLevel = 0;
    Rewards::RewardPtr Reward;
};

// Inherits enable_shared_from_this so that work which outlasts a call, such as a button's handler,
// can hold on to the presenter. This works only for an object owned by a shared_ptr, which the
// private constructor and Create ensure.
class IntroPopupPresenter final : public TreasureTrovePopupPresenter,
                                  public std::enable_shared_from_this<IntroPopupPresenter> {
public:
    static constexpr const char* DESCRIPTION_LOCALIZATION_KEY = "PigsTreasureTrove-EventPopup-Subtitle";
    // Chosen per showing, not per presenter. The progress bar's info button asks for
    // WithCloseButton.
    enum class Layout : int32_t { WithOkButton = 0, WithCloseButton = 1 };

    static std::shared_ptr<IntroPopupPresenter> Create(
        IntroPopupView& view, IntroPopupContent content,
        std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
        std::shared_ptr<PigsTreasureTroveAnalytics> analytics,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    ~IntroPopupPresenter();

    Runtime::Task<void> ShowAsync(Layout layout);

private:
    // The localization adapter and the server time are taken here but have no fields of their own,
    // unlike the other two services.
    IntroPopupPresenter(IntroPopupView& view, IntroPopupContent content,
                        std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
                        std::shared_ptr<PigsTreasureTroveAnalytics> analytics,
                        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    Runtime::Task<void> OnButtonClicked();

    Engine::Ref<IntroPopupView> m_view;
    // This presenter's own copy, which stays valid when the controller goes away before the popup
    // does.
    IntroPopupContent m_content;
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> m_rewardContainerFactory;
    std::shared_ptr<PigsTreasureTroveAnalytics> m_analytics;
    std::shared_ptr<UI::Components::TimeLabelPresenter> m_timeLabelPresenter;
};

class IntroPopupPresenterFactory {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<PigsTreasureTroveController>, std::shared_ptr<PigsTreasureTroveRewardProvider>,
                   std::shared_ptr<UI::IPopupStack>, std::shared_ptr<Rewards::UI::IRewardContainerFactory>,
                   std::shared_ptr<PigsTreasureTroveAnalytics>,
                   std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>,
                   std::shared_ptr<Commons::ServerTime::IServerTime>>;

    // The parameters stand in the same order as the types in Dependencies; a change to one list
    // needs the same change to the other.
    IntroPopupPresenterFactory(std::shared_ptr<PigsTreasureTroveController> controller,
                               std::shared_ptr<PigsTreasureTroveRewardProvider> rewardProvider,
                               std::shared_ptr<UI::IPopupStack> popupStack,
                               std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
                               std::shared_ptr<PigsTreasureTroveAnalytics> analytics,
                               std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                               std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    // Null (logged) when the popup cannot be made.
    std::shared_ptr<IntroPopupPresenter> Create();

private:
    // Weak: the controller owns the event presenter, whose progress bar keeps this factory.
    std::weak_ptr<PigsTreasureTroveController> m_controller;
    // These services are shared owners, unlike the controller above, so they live at least as long
    // as the factory.
    std::shared_ptr<PigsTreasureTroveRewardProvider> m_rewardProvider;
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> m_rewardContainerFactory;
    std::shared_ptr<PigsTreasureTroveAnalytics> m_analytics;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

// The ShowAsync declared here takes a player count and hides the base's ShowAsync without
// arguments. Code that wants the plain opening on this type must name it as
// TreasureTrovePopupView::ShowAsync.
class MatchmakingPopupView : public TreasureTrovePopupView {
public:
    // The spawn and final ranges do not meet: the smallest spawn radius, 170, is 20 more than the
    // largest final radius, 150. A competitor placed by these ranges thus ends nearer the centre
    // than it began, by 20 at least and by 180 (220 - 40) at most.
    static constexpr float m_spawnRadiusMin = 170.0f;
    static constexpr float m_spawnRadiusMax = 220.0f;
    static constexpr float m_finalRadiusMin = 40.0f;
    static constexpr float m_finalRadiusMax = 150.0f;
    static constexpr int32_t MaxDepth = 3;
    static constexpr float m_minScale = 0.5f;
    static constexpr float m_scaleVariation = 0.3f;
    static constexpr int32_t m_maxAnimatedPlayers = 25;
    // One second less than MatchMakingAnimationDuration. Timed from the same start, the last
    // competitor is in at 5 s and the full field stands until 6 s; raising this above 6 would lose
    // that pause.
    static constexpr float PlayersAppearingDuration = 5.0f;
    static constexpr float MatchMakingAnimationDuration = 6.0f;

    void SetDescription(const std::string& text);
    // Opens the popup, brings the competitors in while the field's count rises to
    // `numberOfPlayers`, and ends 6 s later.
    Runtime::Task<void> ShowAsync(int32_t numberOfPlayers);
    void SetProgress(float progress, int32_t numberOfPlayers);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        // Only scene references are listed. The radii, scales and durations above are compile-time
        // constants, so a scene cannot tune them.
        v("m_description", s.m_description);
        v("m_competitorsAssets", s.m_competitorsAssets);
        v("m_competitorsContainer", s.m_competitorsContainer);
        v("m_progressBar", s.m_progressBar);
        v("m_progressLabel", s.m_progressLabel);
    }

    Engine::Ref<Engine::Widgets::Label> m_description;
    Engine::Ref<PigsTreasureTroveCompetitorsAssets> m_competitorsAssets;
    Engine::Ref<Engine::Transform> m_competitorsContainer;
    Engine::Ref<Engine::Widgets::ProgressBar> m_progressBar;
    Engine::Ref<Engine::Widgets::Label> m_progressLabel;

private:
    void SpawnCompetitors(int32_t numberOfPlayers);
};

class MatchmakingPopupPresenter final : public TreasureTrovePopupPresenter,
                                        public std::enable_shared_from_this<MatchmakingPopupPresenter> {
public:
    // The same key as IntroPopupPresenter::DESCRIPTION_LOCALIZATION_KEY, so a change to that text,
    // or to its placeholders, shows in both popups.
    static constexpr const char* MatchmakingDescriptionLocale = "PigsTreasureTrove-EventPopup-Subtitle";

    // Public, where the other four presenters hide theirs behind a static Create. Whoever
    // constructs one must put it into a shared_ptr before anything calls shared_from_this, which
    // otherwise throws std::bad_weak_ptr.
    MatchmakingPopupPresenter(MatchmakingPopupView& view,
                              std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    // Ends when the popup has opened and its animation has run.
    Runtime::Task<void> ShowAsync(int32_t totalLevels, int32_t numberOfPlayers);
    // The view has no button field for the player to close it with, so the owner of the presenter
    // ends the showing through this call.
    Runtime::Task<void> WaitForMatchmakingAnimationAndClose();

private:
    Engine::Ref<MatchmakingPopupView> m_view;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

class MatchmakingPopupPresenterFactory {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<UI::IPopupStack>, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>>;
    MatchmakingPopupPresenterFactory(std::shared_ptr<UI::IPopupStack> popupStack,
                                     std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    std::shared_ptr<MatchmakingPopupPresenter> Create();

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

// The only button is the confirming one, so there is no layout to choose as in the intro.
class FtuePopupView : public TreasureTrovePopupView {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_content1Label", s.m_content1Label);
        v("m_buttonOk", s.m_buttonOk);
    }

    Engine::Ref<Engine::Widgets::Label> m_content1Label;
    Engine::Ref<UI::GUI::Button> m_buttonOk;
};

class FtuePopupPresenter final : public TreasureTrovePopupPresenter,
                                 public std::enable_shared_from_this<FtuePopupPresenter> {
public:
    // This presenter is given no localization adapter, so unlike the win popup's key this one
    // cannot be resolved through a member here.
    static constexpr const char* CONTENT_1_LOCALIZATION_KEY = "PigsTreasureTrove-FTUE-Content1";

    // The only way to get one, since the constructor is private; the result is owned by a
    // shared_ptr from the start, as shared_from_this requires.
    static std::shared_ptr<FtuePopupPresenter> Create(FtuePopupView& view);
    Runtime::Task<void> ShowAsync(int32_t competitorsAmount);

private:
    explicit FtuePopupPresenter(FtuePopupView& view);
    Engine::Ref<FtuePopupView> m_view;
};

class FtuePopupFactory {
public:
    using Dependencies = std::tuple<std::shared_ptr<UI::IPopupStack>>;
    explicit FtuePopupFactory(std::shared_ptr<UI::IPopupStack> popupStack);
    std::shared_ptr<FtuePopupPresenter> Create();

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
};

// The row of the win popup: the competitors left around the player's picture.
class WinPopupCompetitorsView : public KXBehaviour {
public:
    void SetCompetitorsAmount(int32_t n);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        // The two sizes are visited along with the references, so their values can differ from the
        // defaults given below.
        v("m_containerWidth", s.m_containerWidth);
        v("m_maxSpacing", s.m_maxSpacing);
        v("m_competitorsAssets", s.m_competitorsAssets);
        v("m_competitorsContainer", s.m_competitorsContainer);
        v("m_photoOrAvatarContainer", s.m_photoOrAvatarContainer);
    }

    // With the defaults, a row at full spacing has room for five gaps (500 / 100). A row with more
    // gaps than that fits the width only if it is set closer than m_maxSpacing.
    float m_containerWidth = 500.0f;
    float m_maxSpacing = 100.0f;
    Engine::Ref<PigsTreasureTroveCompetitorsAssets> m_competitorsAssets;
    Engine::Ref<Engine::Transform> m_competitorsContainer;
    // Separate from m_competitorsContainer, so the player's picture has its own place in the
    // hierarchy and is not one of the competitors' objects.
    Engine::Ref<Engine::Transform> m_photoOrAvatarContainer;
};

class WinPopupView : public TreasureTrovePopupView {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_buttonClaim", s.m_buttonClaim);
        v("m_description", s.m_description);
        v("m_competitors", s.m_competitors);
    }

    Engine::Ref<UI::GUI::Button> m_buttonClaim;
    Engine::Ref<Engine::Widgets::Label> m_description;
    Engine::Ref<WinPopupCompetitorsView> m_competitors;
};

// As in the intro, the private constructor and Create guarantee the shared ownership that
// shared_from_this needs.
class WinPopupPresenter final : public TreasureTrovePopupPresenter,
                                public std::enable_shared_from_this<WinPopupPresenter> {
public:
    static constexpr const char* PRIZE_DESCRIPTION_LOCALIZATION_KEY = "PigsTreasureTrove-WinPopup-Subtitle";

    static std::shared_ptr<WinPopupPresenter> Create(
        WinPopupView& view, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    // The count is given per showing and not kept as a member, so a second showing must be passed
    // its own number.
    Runtime::Task<void> ShowAsync(int32_t remainingPlayer);

private:
    WinPopupPresenter(WinPopupView& view, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    Engine::Ref<WinPopupView> m_view;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

class WinPopupPresenterFactory {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<UI::IPopupStack>, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>>;
    WinPopupPresenterFactory(std::shared_ptr<UI::IPopupStack> popupStack,
                             std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    std::shared_ptr<WinPopupPresenter> Create();

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

// The reason for losing; it selects between the two description keys of LosePopupPresenter, so a
// new value needs a new key and a case in DescriptionKey.
enum class LosePopupType : int32_t { CaughtByGuards = 0, TimeHasExpired = 1 };

class LosePopupView : public TreasureTrovePopupView {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_descriptionLabel", s.m_descriptionLabel);
        v("m_buttonOk", s.m_buttonOk);
    }

    Engine::Ref<Engine::Widgets::Label> m_descriptionLabel;
    Engine::Ref<UI::GUI::Button> m_buttonOk;
};

class LosePopupPresenter final : public TreasureTrovePopupPresenter,
                                 public std::enable_shared_from_this<LosePopupPresenter> {
public:
    // The key's suffix is one above the enum value: CaughtByGuards is 0 and goes with Subtitle1,
    // TimeHasExpired is 1 and goes with Subtitle2. The number therefore cannot be appended to a
    // common stem as it is.
    static constexpr const char* DESCRIPTION_CAUGHT_LOCALIZATION_KEY = "PigsTreasureTrove-LosePopup-Subtitle1";
    static constexpr const char* DESCRIPTION_TIME_OUT_LOCALIZATION_KEY = "PigsTreasureTrove-LosePopup-Subtitle2";
    // Static, so the text for a reason can be looked up without a presenter or an open popup.
    static const char* DescriptionKey(LosePopupType type);

    static std::shared_ptr<LosePopupPresenter> Create(LosePopupView& view);
    // ShowAsync takes no reason, so this has to be called first for the popup to open with the
    // right text. The presenter has no field for the type; the choice lives on only in what the
    // view shows.
    void SetType(LosePopupType popupType);
    Runtime::Task<void> ShowAsync();

private:
    explicit LosePopupPresenter(LosePopupView& view);
    Engine::Ref<LosePopupView> m_view;
};

class LosePopupPresenterFactory {
public:
    using Dependencies = std::tuple<std::shared_ptr<UI::IPopupStack>>;
    explicit LosePopupPresenterFactory(std::shared_ptr<UI::IPopupStack> popupStack);
    // The presenter comes without a reason set: the order for the caller is Create, SetType,
    // ShowAsync.
    std::shared_ptr<LosePopupPresenter> Create();

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
};

}  // namespace Brask::Tezra::Saga::TreasureTrove
