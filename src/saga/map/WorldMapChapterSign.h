#pragma once
// A chapter's sign on the map and its text in the UI layer: the chapter's setting name and its
// name (the configured override when there is one), kept over the sign's text location. The text
// waits for the splash to give way to the map: it fades in over 0.75 s of real time once the splash
// has completed, and shows at once when it was skipped. Chapter 5 has a second text, made the same
// way and visible from the start.
//
// Main thread only. The texts live as long as their sign.

#include <functional>
#include <memory>
#include <optional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/ports/level/LevelFwd.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace Engine::Widgets {
class Label;
class Widget;
}  // namespace Engine::Widgets

namespace Brask::Tezra::GameStates {
struct SplashToWorlMapAnimationEvent;
}

namespace Brask::Tezra::Saga {

class IChapterNameOverridesProvider;

class GUIWorldMapChapterSignText : public KXBehaviour {
public:
    static constexpr float FadeDuration = 0.75f;

    void Init(std::shared_ptr<const ChapterDefinition> chapterDefinition, Engine::Transform* target,
              std::shared_ptr<const IChapterNameOverridesProvider> chapterNameOverridesProvider);
    Engine::Routine FadeUpAlpha();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_chapterName", s.m_chapterName);
        v("m_chapterType", s.m_chapterType);
        v("m_locator", s.m_locator);
    }

    Engine::Ref<Engine::Widgets::Label> m_chapterName;
    Engine::Ref<Engine::Widgets::Label> m_chapterType;
    Engine::Ref<Engine::Widgets::Widget> m_locator;
};

class WorldMapChapterSign : public KXBehaviour {
public:
    // Where the texts go and the bus the splash is heard on; members left empty are taken from the
    // service locator.
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::function<Engine::Transform*()> UIRoot;
    };

    // Listens to the bus of `services` instead of the service locator's.
    void SetServices(Services services);
    // Without a definition the sign hides itself.
    void Init(std::shared_ptr<const ChapterDefinition> chapterDefinition,
              std::shared_ptr<const IChapterNameOverridesProvider> chapterNameOverridesProvider);

    GUIWorldMapChapterSignText* SignText() const { return m_signText.Get(); }
    GUIWorldMapChapterSignText* SignText2() const { return m_signText2.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_chapterSignTextTemplate", s.m_chapterSignTextTemplate);
        v("m_chapterSignTextLocation", s.m_chapterSignTextLocation);
    }

    Engine::Ref<GUIWorldMapChapterSignText> m_chapterSignTextTemplate;
    Engine::Ref<Engine::Transform> m_chapterSignTextLocation;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RegisterHandler();
    void RemoveHandler();
    void OnSplash(const GameStates::SplashToWorlMapAnimationEvent& event);
    GUIWorldMapChapterSignText* SpawnText();

    Services m_services;
    std::optional<GameStates::EventHandlerKey> m_splashKey;
    Engine::Ref<GUIWorldMapChapterSignText> m_signText;
    Engine::Ref<GUIWorldMapChapterSignText> m_signText2;
    std::shared_ptr<const ChapterDefinition> m_chapterDefinition;
    std::shared_ptr<const IChapterNameOverridesProvider> m_chapterNameOverridesProvider;
};

}  // namespace Brask::Tezra::Saga
