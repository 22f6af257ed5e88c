/*
 * Shows how a played level ended: a result screen with win or lose animation and texts, an info
 * button for one kind of event, and a bootcamp room reward popup. GameplayEventResultScreens finds
 * a popup stack, builds the context and has the stack show the template. The screen's Init checks
 * and stores the context, fills in missing services and chooses the bird; Show relies on all of
 * that, then plays the state and starts a coroutine that writes the banners after a delay. The
 * info handler works apart from this, with its own popup service.
 */
#include "events/content/gameplay/GUIGameplayEventResultScreen.h"

#include "events/content/bootcamp/GUIBootcampRoomRewardPopup.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/loading/CostumeLoading.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "events/content/gameplay/GUIGameplayCompletionScreen.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/GUIFlairBanner.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Brask::Tezra::Events::Gameplay {

namespace ResultScreenModels = ::Brask::Tezra::GameServer::Common::Models::Events;

namespace {

constexpr int32_t kResultScreenRenderQueue = 4000;

// Finishes the operation when the more-info popup has closed, however its wait ends.
Runtime::Task<void> ResultScreenFinishWhenDone(Runtime::Task<void> shown,
                                               std::shared_ptr<UI::AsyncOperation> operation) {
    // Both handlers log and go on, so a failed popup still reaches the last line. If an exception
    // left here, the operation would stay unfinished for whoever waits on it.
    try {
        co_await shown;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The hat adventure's information popup failed: ") + error.what());
    } catch (...) {
        Engine::Debug::LogError("The hat adventure's information popup failed.");
    }
    operation->MarkAsFinished();
}

}  // namespace

UI::VisualBirdFlock* GUIGameplayEventResultScreen::VisualBirdFlock() const { return m_birdFlock.Get(); }

void GUIGameplayEventResultScreen::Init(std::shared_ptr<InitContextBase> context,
                                        UI::FullScreenPopupStack& popupStack) {
    // The cast gives null for a missing context as well as for one of another type, and both are
    // refused before the base class or m_context is touched.
    auto resultContext = std::dynamic_pointer_cast<InitContext>(context);
    if (!resultContext)
        throw Runtime::ArgumentException("The gameplay event result screen needs its context", "context");
    UI::GUIFullscreenPopup::Init(context, popupStack);
    m_context = std::move(resultContext);
    // Services already in place are kept; only empty slots are filled. The costume loader may
    // still be null afterwards, which ShowBird allows for, whereas localization is set by the end,
    // as Show needs it.
    if (!m_services.CostumeLoader) m_services.CostumeLoader = ::ServiceLocator<Costumes::ICostumeLoader>::Service();
    if (!m_services.Localization)
        m_services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    ShowBird();
}

void GUIGameplayEventResultScreen::ShowBird() {
    const ResultScreenModels::GameplayEventConfiguration* event = m_context->Event.get();
    std::string setId;
    std::string bird = DefaultBird;
    // Kinds are tried in order and the first match decides, with the costume event ahead of the
    // others. A null event matches none and ends with DefaultBird and an empty set.
    if (const auto* costume = dynamic_cast<const ResultScreenModels::ICostumeEventConfiguration*>(event)) {
        if (m_services.CostumeLoader) {
            // The set identifier is taken only together with the bird from its line-up. Without a
            // loader both keep their defaults, so the flock does not get a hat set without its
            // matching bird.
            setId = costume->HatSetId();
            bird = m_services.CostumeLoader->GetLineUpConfiguration(setId).AdventureTab().BirdOnTiles;
        } else {
            Engine::Debug::LogWarning(
                "The gameplay event result screen has no costume loader; it shows the default "
                "bird for the costume event.");
        }
    } else if (const auto* single =
                   dynamic_cast<const ResultScreenModels::GameplaySingleBirdEventConfiguration*>(event)) {
        bird = single->BirdIdentifier;
    } else if (const auto* goldenPig =
                   dynamic_cast<const ResultScreenModels::GameplayGoldenPigEventConfiguration*>(event)) {
        bird = goldenPig->BirdIdentifier;
    }
    m_shownBird = bird;
    m_shownSet = setId;
    if (UI::VisualBirdFlock* flock = m_birdFlock.Get())
        flock->InitWithBird(kResultScreenRenderQueue, setId, bird, 1.0f, false);
    // Emptied first so that another bird does not leave the former animators in the list. The
    // search comes after the flock was set up with the new bird.
    m_birdAnimator.clear();
    if (Engine::GameObject* parent = m_birdParent.Get())
        for (Engine::Animator* animator : parent->GetComponentsInChildren<Engine::Animator>(true))
            m_birdAnimator.emplace_back(animator);
}

void GUIGameplayEventResultScreen::Show(std::function<void()> onDone) {
    UI::GUIFullscreenPopup::Show(std::move(onDone));
    // Without a successful Init there is no context and possibly no localization, so only the base
    // part of Show runs.
    if (!m_context) return;
    const bool won = m_context->CompletedLevel;
    // One word serves as the state name on the screen's animator and as the trigger on the birds'
    // animators, so a change here affects both.
    const char* state = won ? "Win" : "Lose";
    if (!won) Audio::AudioManagerPort::PostEvent("Interface/GameplayEventHub/LevelFail");
    if (Engine::Animator* animator = m_animator.Get()) animator->Play(state);
    for (const auto& bird : m_birdAnimator)
        if (Engine::Animator* animator = bird.Get()) animator->SetTrigger(state);

    const bool goldenPig =
        dynamic_cast<const ResultScreenModels::GameplayGoldenPigEventConfiguration*>(m_context->Event.get());
    auto& localization = *m_services.Localization;
    std::string title = localization.Get(won ? "Mini-Map-Win-Screen-Header" : "Clan-Event-Level-Failed");
    std::string info;
    // The golden pig texts are used as they are; the others are formatted with the level. A lost
    // ordinary event at level 12 takes the failed header and the Mini-Map-Loose description with
    // 12 as its format argument.
    if (goldenPig) info = localization.Get(won ? "GoldenPigChallenge-Complete-Text" : "GoldenPigChallenge-Fail-Text");
    else
        info = Runtime::Format(
            localization.Get(won ? "Mini-Map-Win-Screen-Description" : "Mini-Map-Loose-Screen-Description"),
            m_context->Level);
    StartCoroutine(WriteBanners(std::move(title), std::move(info), m_delayBeforeText));
}

Engine::Routine GUIGameplayEventResultScreen::WriteBanners(std::string title, std::string info, float delay) {
    // Title and info are parameters by value, so the coroutine owns them across the wait, after
    // Show has returned. The banners are looked up only afterwards, and one that has gone by then
    // is skipped.
    co_yield Engine::WaitForSecondsRealtime(delay);
    if (Run::GUIFlairBanner* banner = m_titleFlair.Get()) banner->Show(title);
    if (Run::GUIFlairBanner* banner = m_infoFlair.Get()) banner->Show(info);
}

void GUIGameplayEventInfoHandler::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer,
                                             std::shared_ptr<const ResultScreenModels::Event> event) {
    UI::GUI::Button* button = m_infoPopupButton.Get();
    if (button == nullptr) return;
    // A null event counts as not being the hat adventure, so the button is hidden and gets no
    // click delegate.
    const bool hatAdventure = event && event->Is<ResultScreenModels::GameplayTOFEvolutionEventConfiguration>();
    button->GameObject()->SetActive(hatAdventure);
    if (hatAdventure) button->SetClickDelegate(std::move(layer), [this] { return OnInfoPressed(); });
}

std::shared_ptr<UI::UIOperation> GUIGameplayEventInfoHandler::OnInfoPressed() {
    // Looked up on the first press and then kept; while the service is missing, each press tries
    // again.
    if (!m_moreInfo) m_moreInfo = ::ServiceLocator<Social::IMoreInfoPopups>::Service();
    if (!m_moreInfo) {
        Engine::Debug::LogError("There are no more-info popups; the hat adventure's information is not shown.");
        return std::make_shared<UI::FinishedOperation>();
    }
    Social::MoreInfoPopupRequest request;
    request.Type = Social::InfoPopupType::EvolutionEvent;
    request.HeaderKey = InfoHeader;
    // Shared with the helper, which marks it finished when the popup's task ends, with or without
    // an error.
    auto operation = std::make_shared<UI::AsyncOperation>();
    Runtime::Task<void> shown = m_moreInfo->ShowAsync(std::move(request));
    ResultScreenFinishWhenDone(std::move(shown), operation);
    return operation;
}

GameplayEventResultScreens::GameplayEventResultScreens(std::function<UI::IFullScreenPopupStack*()> popupStack)
    : m_popupStack(std::move(popupStack)) {}

std::optional<float> GameplayEventResultScreens::ShowGameplayEventResultScreen(
    int32_t level, bool completedLevel, std::shared_ptr<const ResultScreenModels::GameplayEventConfiguration> event) {
    UI::IFullScreenPopupStack* stack = nullptr;
    // A supplied function takes full precedence: if it returns null, the service is not tried and
    // no screen is shown.
    if (m_popupStack) {
        stack = m_popupStack();
    } else if (auto core = ::ServiceLocator<UI::IUICore>::Service()) {
        stack = core->GetFullScreenPopupStack();
    }
    // An empty result means that no screen came up; a value is the idle time of the screen that
    // did.
    if (stack == nullptr) return std::nullopt;
    auto context = std::make_shared<GUIGameplayEventResultScreen::InitContext>(level, completedLevel, std::move(event));
    GUIGameplayEventResultScreen* screen =
        stack->ShowTemplate<GUIGameplayEventResultScreen>(GUIGameplayEventResultScreen::TemplatePath, context);
    if (screen == nullptr) return std::nullopt;
    return screen->IdleTime();
}

std::shared_ptr<IBootcampRoomRewardPopup> GameplayEventResultScreens::ShowBootcampRoomRewardPopup(
    int32_t roomsCleared, int32_t coinsRewarded, std::optional<int32_t> coinRushMultiplier) {
    UI::IFullScreenPopupStack* stack = nullptr;
    if (m_popupStack) {
        stack = m_popupStack();
    } else if (auto core = ::ServiceLocator<UI::IUICore>::Service()) {
        stack = core->GetFullScreenPopupStack();
    }
    // A null stack is passed on here and not handled as in ShowGameplayEventResultScreen, so the
    // outcome in that case is up to the callee.
    return Bootcamp::ShowBootcampRoomRewardPopup(stack, roomsCleared, coinsRewarded, coinRushMultiplier);
}

void RegisterGameplayEventScreenComponents() {
    // The string is the key for each type and is independent of the class name: renaming a class
    // leaves the key as it was until the string is edited too.
    Engine::ComponentRegistry::Register<GUIGameplayEventResultScreen>("GUIGameplayEventResultScreen");
    Engine::ComponentRegistry::Register<GUIGameplayEventInfoHandler>("GUIGameplayEventInfoHandler");
    Engine::ComponentRegistry::Register<GUIGameplayCompletionScreen>("GUIGameplayCompletionScreen");
}

}  // namespace Brask::Tezra::Events::Gameplay
