/*
 * Announces a newly unlocked feature and then either closes over the saga map or leads to the
 * start screen. Init fills in missing services, turns the pickup's name into a feature and starts
 * one coroutine that shows the visuals, records the announcement, waits for a delay or a press and
 * picks the way out. The services must be resolved before that coroutine starts, because it runs
 * inside Init up to its first yield and uses the configurations without null checks.
 */
#include "saga/screens/GUIFeatureUnlockPopup.h"

#include <string>
#include <utility>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/persistence/PlayerPrefsObjectStore.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"
#include "player/config/FeatureUnlockConfiguration.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Enum.h"
#include "runtime/text/Format.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kLogTag = "[GUIFeatureUnlockPopup] ";
constexpr const char* kUnlockMessage = "Rank-Up-Unlock-Message";

}  // namespace

FeatureUnlockPopupServices FeatureUnlockPopupServices::Resolved() const {
    // Works on a copy and fills only empty fields, so whatever the owner supplied wins over the
    // service locator.
    FeatureUnlockPopupServices s = *this;
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.Localize) {
        if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
            // The captured shared pointer keeps the adapter alive as long as the function. Without
            // an adapter Localize stays empty, and the texts fall back to their keys.
            s.Localize = [localization](const std::string& key) { return localization->Get(key); };
        }
    }
    if (!s.PostSound) s.PostSound = [](const std::string& name) { Audio::AudioManagerPort::PostEvent(name); };
    if (!s.Tutorials) s.Tutorials = ::ServiceLocator<IFeatureUnlockTutorialController>::Service();
    if (!s.Preferences) s.Preferences = std::make_shared<Commons::Persistence::PlayerPrefsObjectStore>();
    // Each configuration is filled separately, so supplying one still lets the other come from the
    // game data.
    if (!s.FeatureUnlocks || !s.TweakData) {
        if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
            if (!s.TweakData) s.TweakData = gameData->TweakData();
            auto master = gameData->GameMasterData();
            if (!s.FeatureUnlocks && master) s.FeatureUnlocks = master->FeatureUnlockConfiguration;
        }
    }
    // Default-built configurations stand in when no source has any, which is why StaysOnSagaMap
    // and WaitBeforeClose can dereference both directly.
    if (!s.FeatureUnlocks) s.FeatureUnlocks = std::make_shared<const Player::FeatureUnlockConfiguration>();
    if (!s.TweakData) s.TweakData = std::make_shared<const Configuration::TweakDataConfiguration>();
    if (!s.FeaturePods) s.FeaturePods = ::ServiceLocator<FeaturePodLaunchService>::Service();
    if (!s.Performance) s.Performance = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service();
    if (!s.UICore) s.UICore = ::ServiceLocator<UI::IUICore>::Service();
    if (!s.PrimaryPointerDown) s.PrimaryPointerDown = [] { return Engine::Input::GetMouseButtonDown(0); };
    return s;
}

FeatureUnlockTexts FeatureUnlockTextsFor(FeatureUnlock::FeatureUnlock feature,
                                         const std::function<std::string(const std::string&)>& localize) {
    using FeatureUnlock::FeatureUnlock;
    auto text = [&localize](const std::string& key) { return localize ? localize(key) : key; };
    // Joins the unlock message and the feature's name. Without a localizer the Clans label reads
    // "Rank-Up-Unlock-Message Clan-Hub-Header".
    auto label = [&text](const std::string& featureName) {
        return Runtime::Format("{0} {1}", text(kUnlockMessage), featureName);
    };
    switch (feature) {
        case FeatureUnlock::RezidEdUrereru:
            // The one case that also sets JackpotText; the message's {0} placeholder, if it has
            // one, is filled with empty text.
            return {label(text("Tower-Of-Fortune-Title")),
                    Runtime::Format(text("Tower-Of-Fortune-Information-Message3"), std::string())};
        case FeatureUnlock::DailyChallenge:
            // Uses its text alone, without the unlock message in front.
            return {text("Daily-Challenge-Tutorial"), std::nullopt};
        case FeatureUnlock::AquilorsBootcamp:
            return {label(text("Score-Challenge-Header")), std::nullopt};
        case FeatureUnlock::Clans:
            return {label(text("Clan-Hub-Header")), std::nullopt};
        case FeatureUnlock::Hatchling:
            return {label(text("Hatchling-SagaMapUnlock")), std::nullopt};
        // These have no name text of their own and get the unlock message followed by a space and
        // nothing more.
        case FeatureUnlock::Arena:
        case FeatureUnlock::GuestBirds:
        case FeatureUnlock::BuildYourDeck:
            break;
    }
    return {label(std::string()), std::nullopt};
}

void GUIFeatureUnlockPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    UI::GUIFullscreenPopup::Init(context, popupStack);
    // Null when the context is of another type; the pickup name is then empty.
    m_context = std::dynamic_pointer_cast<InitContext>(context);
    m_services = m_services.Resolved();
    const std::string name = m_context ? m_context->Pickup.Value : std::string();
    const std::optional<FeatureUnlock::FeatureUnlock> feature = FeatureNamed(name);
    if (!feature) {
        // Nothing to announce: the popup closes at once so that whoever waits on it goes on.
        Engine::Debug::LogError(std::string(kLogTag) + "The pickup names no feature: \"" + name +
                                "\"; the unlock popup closes at once.");
        StartCoroutine(HideOnceShown());
        return;
    }
    StartCoroutine(ShowFeatureUnlockVisuals(*feature));
}

Engine::Routine GUIFeatureUnlockPopup::HideOnceShown() {
    // Lets Init return first, so that Hide acts on a popup the stack has had a frame to show.
    co_yield nullptr;
    Hide();
}

Engine::Routine GUIFeatureUnlockPopup::ShowFeatureUnlockVisuals(FeatureUnlock::FeatureUnlock type) {
    for (const auto& visual : m_featureVisuals) {
        // Every look is set, not just the matching one, so a look left active in the template is
        // switched off.
        if (FeatureUnlockVisual* look = visual.Get()) look->GameObject()->SetActive(look->UnlockType == type);
    }
    if (Engine::Widgets::Label* label = m_unlockLabel.Get()) label->GameObject()->SetActive(true);

    // Recorded before the wait, so the announcement counts as shown even if the popup goes away
    // early. The key ends in the enum's name, so renaming a value loses its record.
    if (m_services.Preferences) {
        m_services.Preferences->SetInt(
            std::string(ChapterScreenPickupPoint::HAS_UNLOCKED_SHOWN) + Runtime::EnumToString(type), 1);
    }

    const FeatureUnlockTexts texts = FeatureUnlockTextsFor(type, m_services.Localize);
    if (Engine::Widgets::Label* label = m_unlockLabel.Get()) label->SetText(texts.Label);
    // For other features the jackpot label keeps whatever text it had.
    if (texts.JackpotText) {
        if (Engine::Widgets::Label* jackpot = m_rezidEdUrereruJackpotText.Get()) jackpot->SetText(*texts.JackpotText);
    }

    if (m_services.PostSound && !m_soundId.empty()) m_services.PostSound(m_soundId);
    if (m_services.Tutorials) m_services.Tutorials->QueueTutorialForFeature(type);

    co_yield WaitBeforeClose();
    // A press in the frame the popup is made ends the wait inside Init, before the stack shows it.
    if (!IsOpen()) co_yield nullptr;

    if (StaysOnSagaMap(type)) {
        Hide();
    } else {
        BackToStartScreen(std::make_shared<UI::AsyncOperation>());
    }
}

bool GUIFeatureUnlockPopup::StaysOnSagaMap(FeatureUnlock::FeatureUnlock type) const {
    // Any one of three conditions is enough. With pods enabled, Hatchling stays on the map at
    // once; Clans is not valid as a pod, so the two configuration flags decide.
    const bool launchableFromMap = m_services.FeaturePods && m_services.FeaturePods->IsConfigEnabled() &&
                                   FeaturePodLaunchService::IsValidFromSagaMap(type);
    return launchableFromMap || m_services.FeatureUnlocks->StayOnSagaMapAfterUnlock ||
           m_services.TweakData->ShouldPlaySagaLevelsFromStartScreen;
}

Engine::Routine GUIFeatureUnlockPopup::WaitBeforeClose() {
    // Without the click setting the popup leaves by itself after the delay. Otherwise the pointer
    // is polled once a frame, the first time before any yield, so a press in the current frame
    // counts.
    if (!m_services.FeatureUnlocks->WaitForClickAfterUnlock) {
        co_yield Engine::WaitForSeconds(m_delayUntilReturnToStartScreen);
        co_return;
    }
    while (!(m_services.PrimaryPointerDown && m_services.PrimaryPointerDown())) co_yield nullptr;
}

void GUIFeatureUnlockPopup::BackToStartScreen(std::shared_ptr<UI::AsyncOperation> op) {
    std::shared_ptr<UI::UICoordinator> coordinator = GetUICoordinator();
    std::shared_ptr<UI::UIInteractionLayer> layer = GetInteractionLayer();
    // Tracking needs both the coordinator and the layer; without either, the operation is still
    // finished below.
    if (coordinator && layer) coordinator->TrackOperation(*layer, op);
    if (m_services.Performance) m_services.Performance->StartMeasure(MeasureName);
    std::shared_ptr<GameStates::IEventManager> events = m_services.Events;
    // Captures the operation and the event bus by value and not the popup, so it can run after the
    // popup is gone. The operation is finished before the state change is sent.
    auto toStartScreen = [op, events] {
        op->MarkAsFinished();
        if (events) events->Send(GameStateChangeEventArgs(Code::System::GameState::StartScreen, nullptr));
    };
    if (m_services.UICore) {
        m_services.UICore->ShowLoadingScreen(nullptr, toStartScreen, false, true);
    } else {
        Engine::Debug::LogError(std::string(kLogTag) + "No UI core for the loading screen; going to the start screen.");
        // Run directly, so that the player still leaves and the operation does not stay
        // unfinished.
        toStartScreen();
    }
    // Comes last because the routine that called this method is among those stopped; it has
    // nothing left to do after the call.
    StopAllCoroutines();
}

}  // namespace Brask::Tezra::Saga
