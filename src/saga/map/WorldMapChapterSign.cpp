/*
 * Puts a chapter's type and name in the UI layer, anchored to a place on the world map, and
 * reveals them when the splash ends. Init on the sign spawns the text from a template and hides
 * it; the text's own Init fills the labels and attaches the anchor. A bus handler, registered by
 * Awake or SetServices, later turns the splash event into a fade or an immediate show. The sign
 * must be initialised before that event arrives, because an event that finds no text is dropped.
 */
#include "saga/map/WorldMapChapterSign.h"

#include <algorithm>
#include <string>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "engine/ui/widgets/WorldAnchor.h"
#include "game/orchestration/states/GameStateBase.h"
#include "runtime/Exception.h"
#include "saga/chapters/ChapterNameOverrides.h"
#include "saga/levels/ChapterNameResolver.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kWorldMapChapterSignLogTag = "[WorldMapChapterSign] ";
// The chapter whose sign carries a second text.
constexpr int32_t kChapterWithSecondText = 5;

}  // namespace

// Both labels depend on optional sources: without a localization adapter the type label is emptied
// and the name label shows the raw key. Unset widget references are skipped one by one, so a
// partly wired template still fills what it has.
void GUIWorldMapChapterSignText::Init(
    std::shared_ptr<const ChapterDefinition> chapterDefinition, Engine::Transform* target,
    std::shared_ptr<const IChapterNameOverridesProvider> chapterNameOverridesProvider) {
    if (!chapterDefinition) return;
    std::string nameKey = chapterDefinition->ChapterName;
    if (chapterNameOverridesProvider && chapterDefinition->ID) {
        std::string overridden;
        if (chapterNameOverridesProvider->TryGetChapterNameOverride(*chapterDefinition->ID, overridden)) {
            // The override replaces the key, not the final text, so it still goes through
            // localization below.
            nameKey = overridden;
        }
    }
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (Engine::Widgets::Label* type = m_chapterType.Get()) {
        std::string text;
        // A setting that cannot be resolved costs only the type label, which is then set to empty
        // text. The catch lets the name and the anchor below still be set up.
        try {
            if (localization) {
                text = ChapterNameResolver::GetLocalizedNameForSetting(chapterDefinition->Setting, *localization);
            }
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError(std::string(kWorldMapChapterSignLogTag) + error.Message());
        }
        type->SetText(text);
    }
    if (Engine::Widgets::Label* name = m_chapterName.Get()) {
        name->SetText(localization ? localization->Get(nameKey) : nameKey);
    }
    if (Engine::Widgets::Widget* locator = m_locator.Get()) {
        auto* anchor = locator->GetComponent<Engine::Widgets::WorldAnchor>();
        // An anchor already present on the locator is reused, so calling Init again retargets it
        // instead of adding a second one.
        if (anchor == nullptr) anchor = locator->GameObject()->AddComponent<Engine::Widgets::WorldAnchor>();
        anchor->SetTarget(target);
        anchor->SetHideWhenOffScreen(true);
    }
}

// The sign, not the text, runs this routine, so the text can be destroyed between two frames. The
// local reference lives in the coroutine frame and is tested after each resume before the alpha is
// set.
Engine::Routine GUIWorldMapChapterSignText::FadeUpAlpha() {
    Engine::Ref<Engine::Widgets::Widget> locator = m_locator;
    if (!locator) co_return;
    locator->SetAlpha(0.0f);
    float t = 0.0f;
    while (t < 1.0f) {
        // Unscaled time keeps the fade independent of the game's time scale. With a duration of
        // 0.75, a frame of 0.15 s adds 0.2, so five such frames complete it; the min stops a long
        // frame from passing 1.
        t = std::min(t + Engine::Time::UnscaledDeltaTime() / FadeDuration, 1.0f);
        if (!locator) co_return;
        locator->SetAlpha(t);
        co_yield nullptr;
    }
    if (locator) locator->SetAlpha(1.0f);
}

void WorldMapChapterSign::SetServices(Services services) {
    // The stored key belongs to the old bus, so the handler has to go before m_services is
    // replaced. An empty Events in the new services is filled again by RegisterHandler.
    RemoveHandler();
    m_services = std::move(services);
    RegisterHandler();
}

void WorldMapChapterSign::Awake() { RegisterHandler(); }

void WorldMapChapterSign::OnDestroy() {
    // The texts are spawned under the UI root rather than under the sign, so destroying the sign's
    // object would not take them with it.
    for (auto* text : {&m_signText, &m_signText2}) {
        if (GUIWorldMapChapterSignText* t = text->Get()) Engine::Object::Destroy(t->GameObject());
    }
    RemoveHandler();
}

// Awake and SetServices both come here, in either order; the key makes a second call do nothing.
// The bus that was found is stored in m_services, so that RemoveHandler later addresses the same
// one.
void WorldMapChapterSign::RegisterHandler() {
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.Events || m_splashKey) return;
    // The handler captures this, which is why OnDestroy must remove it before the sign goes.
    m_splashKey = m_services.Events->RegisterHandler<GameStates::SplashToWorlMapAnimationEvent>(
        std::function<void(const GameStates::SplashToWorlMapAnimationEvent&)>(
            [this](const GameStates::SplashToWorlMapAnimationEvent& e) { OnSplash(e); }));
}

void WorldMapChapterSign::RemoveHandler() {
    if (m_services.Events && m_splashKey) {
        m_services.Events->RemoveHandler<GameStates::SplashToWorlMapAnimationEvent>(*m_splashKey);
    }
    m_splashKey.reset();
}

void WorldMapChapterSign::Init(std::shared_ptr<const ChapterDefinition> chapterDefinition,
                               std::shared_ptr<const IChapterNameOverridesProvider> chapterNameOverridesProvider) {
    if (!chapterDefinition) {
        GameObject()->SetActive(false);
        return;
    }
    // Both members must be set before SpawnText, which reads them to initialise each text.
    m_chapterDefinition = std::move(chapterDefinition);
    m_chapterNameOverridesProvider = std::move(chapterNameOverridesProvider);
    m_signText = SpawnText();
    if (m_chapterDefinition->ChapterNumber == kChapterWithSecondText) m_signText2 = SpawnText();
    // Hidden until OnSplash activates it. The second text is neither hidden here nor touched by
    // OnSplash.
    if (GUIWorldMapChapterSignText* text = m_signText.Get()) text->GameObject()->SetActive(false);
}

GUIWorldMapChapterSignText* WorldMapChapterSign::SpawnText() {
    GUIWorldMapChapterSignText* textTemplate = m_chapterSignTextTemplate.Get();
    if (textTemplate == nullptr) {
        Engine::Debug::LogError(std::string(kWorldMapChapterSignLogTag) +
                                "The sign has no text template; it shows no text.");
        return nullptr;
    }
    Engine::Transform* root = nullptr;
    // An injected root wins even when it returns null; the service locator is asked only when no
    // function was given.
    if (m_services.UIRoot) {
        root = m_services.UIRoot();
    } else if (auto provider = ::ServiceLocator<UI::IUIRootProvider>::Service()) {
        root = provider->UIRoot();
    }
    GUIWorldMapChapterSignText* text = Engine::Object::Instantiate(textTemplate, root, false);
    text->Transform()->SetLocalScale(Engine::Vector3::One());
    // Without a separate location the text is anchored to the sign itself.
    Engine::Transform* location = m_chapterSignTextLocation ? m_chapterSignTextLocation.Get() : Transform();
    text->Init(m_chapterDefinition, location, m_chapterNameOverridesProvider);
    return text;
}

void WorldMapChapterSign::OnSplash(const GameStates::SplashToWorlMapAnimationEvent& event) {
    GUIWorldMapChapterSignText* text = m_signText.Get();
    if (text == nullptr) return;
    if (event.Type == GameStates::SplashToWorlMapAnimationEventType::Completed) {
        // The object is activated before its fade starts. Event types other than Completed and
        // Skipped leave the text as it is.
        text->GameObject()->SetActive(true);
        StartCoroutine(text->FadeUpAlpha());
    } else if (event.Type == GameStates::SplashToWorlMapAnimationEventType::Skipped) {
        text->GameObject()->SetActive(true);
    }
}

}  // namespace Brask::Tezra::Saga
