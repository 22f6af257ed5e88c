#pragma once
// The one-time tutorial of the run's paid actions (reloading the room, reshuffling the deck): the
// first time the action's popup opens, a tutorial overlay points a tapping hand at the action's
// button while the advisor explains it; once the player has used the action the tutorial counts as
// shown ("hasSeen" + the action's name, kept among the player's tutorial flags) and never comes
// again. The same flags decide whether the free-usage badge of these actions shows.
//
// The builder is what the game's in-run popups find in the service locator
// (game/ports/shell/InGameActionTutorial.h); TutorialScreenInstaller puts it there.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "commons/persistence/IRepository.h"
#include "engine/scene/Ref.h"
#include "game/ports/shell/InGameActionTutorial.h"
#include "player/config/TuningRecords.h"
#include "ui/ports/shell/TutorialPointer.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
namespace Tutorials {
class GUITutorialScreen;
}
}  // namespace Brask::Tezra::StartScreen

namespace Brask::Tezra::Tutorials {

using Flags = Commons::Repositories::IRepository<bool>;

class IInGameActionTutorialDataRepository {
public:
    virtual ~IInGameActionTutorialDataRepository() = default;
    virtual bool HasSeenTutorial(InGameAction action) = 0;
    virtual void SetSeenTutorial(InGameAction action) = 0;
};

class InGameActionTutorialDataRepository final : public IInGameActionTutorialDataRepository {
public:
    static constexpr const char* HAS_SEEN_TUTORIAL_PREFIX = "hasSeen";

    explicit InGameActionTutorialDataRepository(std::shared_ptr<Flags> boolRepository)
        : m_boolRepository(std::move(boolRepository)) {}
    // "hasSeen" followed by the action's name.
    static std::string Key(InGameAction action);
    bool HasSeenTutorial(InGameAction action) override;
    void SetSeenTutorial(InGameAction action) override;

private:
    std::shared_ptr<Flags> m_boolRepository;
};

class IInGameActionTutorialController {
public:
    virtual ~IInGameActionTutorialController() = default;
    virtual bool ShouldShowFreeUsage(Configuration::FreeUsageFeature feature) = 0;
    virtual void SetPopupBeenViewed(InGameAction action) = 0;
    virtual bool HasPopupBeenViewed(InGameAction action) = 0;
};

class InGameActionTutorialController final : public IInGameActionTutorialController {
public:
    explicit InGameActionTutorialController(std::shared_ptr<IInGameActionTutorialDataRepository> dataRepository)
        : m_dataRepository(std::move(dataRepository)) {}
    // For the shuffle and reload features: their tutorial has not been seen; any other: false.
    bool ShouldShowFreeUsage(Configuration::FreeUsageFeature feature) override;
    void SetPopupBeenViewed(InGameAction action) override;
    bool HasPopupBeenViewed(InGameAction action) override;

private:
    std::shared_ptr<IInGameActionTutorialDataRepository> m_dataRepository;
};

class IInGameActionTutorialScreenView {
public:
    virtual ~IInGameActionTutorialScreenView() = default;
    virtual void Dispose() = 0;
    virtual bool IsActive() const = 0;
    virtual void Init(bool blockInteraction) = 0;
    virtual void AllowCloseTutorialAfterUserTap(bool allowed) = 0;
    virtual void SetExited(std::function<void()> exited) = 0;
    virtual void SetClose(std::function<void()> close) = 0;
    virtual void PlacePointerAtTransform(Engine::Transform* transform, float pointerAngle,
                                         StartScreen::PointerAnimationState state) = 0;
    virtual void HidePointer() = 0;
};

// Over a tutorial overlay made by `createScreen` (by default from its template under the UI root).
class InGameActionTutorialScreenView final : public IInGameActionTutorialScreenView {
public:
    using ScreenCreator = std::function<StartScreen::Tutorials::GUITutorialScreen*()>;

    explicit InGameActionTutorialScreenView(ScreenCreator createScreen = {});
    void Dispose() override;
    bool IsActive() const override;
    void Init(bool blockInteraction) override;
    void AllowCloseTutorialAfterUserTap(bool allowed) override;
    void SetExited(std::function<void()> exited) override;
    void SetClose(std::function<void()> close) override;
    void PlacePointerAtTransform(Engine::Transform* transform, float pointerAngle,
                                 StartScreen::PointerAnimationState state) override;
    void HidePointer() override;

    StartScreen::Tutorials::GUITutorialScreen* Screen() const { return m_tutorialHighlightPopup.Get(); }

private:
    Engine::Ref<StartScreen::Tutorials::GUITutorialScreen> m_tutorialHighlightPopup;
    ScreenCreator m_objectCreator;
};

class InGameActionTutorialPresenter final : public IInGameActionTutorialPresenter,
                                            public std::enable_shared_from_this<InGameActionTutorialPresenter> {
public:
    static constexpr float ADVISOR_SECONDS = 4.0f;
    static constexpr float POINTER_ANGLE = 25.0f;
    static constexpr const char* kAdvisorCharacter = "DarEzid";

    InGameActionTutorialPresenter(std::shared_ptr<IInGameActionTutorialScreenView> view,
                                  IInGameActionTutorialListener* listener,
                                  std::shared_ptr<IInGameActionTutorialController> controller,
                                  std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryPresenter,
                                  std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                  std::string advisorText, InGameAction action);

    bool HasShownTutorial() const override;
    void StartTutorial() override;
    void FinishTutorial() override;
    bool IsShowingTutorial() const override;
    void SetTutorialShown() override;

private:
    void OnExited();

    std::shared_ptr<IInGameActionTutorialScreenView> m_inGameActionTutorialView;
    IInGameActionTutorialListener* m_listener;
    std::shared_ptr<IInGameActionTutorialController> m_actionTutorialController;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisoryPresenter;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::string m_advisorText;
    InGameAction m_inGameAction;
};

// Builds each popup's presenter over the services the service locator holds at that moment (the
// advisory bird, the localisation, the director's tutorial flags); tests give their own.
class InGameActionTutorialPresenterBuilder final : public IInGameActionTutorialPresenterBuilder {
public:
    struct Services {
        std::function<std::shared_ptr<StartScreen::IAdvisoryBirdPresenter>()> advisor;
        std::shared_ptr<Flags> flags;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization;
        InGameActionTutorialScreenView::ScreenCreator createScreen;
    };

    InGameActionTutorialPresenterBuilder() = default;
    explicit InGameActionTutorialPresenterBuilder(Services services) : m_services(std::move(services)) {}

    std::shared_ptr<IInGameActionTutorialPresenter> BuildPresenter(IInGameActionTutorialListener* listener,
                                                                   std::string advisorTextKey,
                                                                   InGameAction action) override;

private:
    std::optional<Services> m_services;
};

}  // namespace Brask::Tezra::Tutorials
