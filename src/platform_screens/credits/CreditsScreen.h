#pragma once
// The credits screen: a full-screen popup that lists the credits by section,
// scrolls up by itself until the end of the list reaches mid-screen, pauses
// while the player holds the list, and shows a version line (app version,
// configuration group, player id, server environment).
//
// Every line gets a cheap placeholder; a name-and-title widget is lent from
// the pool to a placeholder only while the placeholder's renderer is visible
// (its "OnBecameVisible" / "OnBecameInvisible" notices) and goes back to the
// pool when it is not. The pool only grows.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/PointerHandler.h"
#include "platform_screens/credits/CreditsData.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine::Widgets {
class Grid;
class Label;
class ScrollView;
}  // namespace Engine::Widgets

namespace Brask::Tezra::Commons::Vantor {
class IClientVersionInformation;
}
namespace Brask::Tezra::Player {
class IPlayerController;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Online {
class IServerEnvironmentProvider;
}

namespace Brask::Tezra::PlatformScreens {

class GUICreditsNameAndTitle : public KXBehaviour {
public:
    // Without a title only the single-name label shows, with the name.
    void Init(const CreditsNameAndTitle& creditsName);
    // A pooled widget is inactive; a lent one active.
    void SetInPool(bool isInPool);
    bool InPool() const noexcept { return m_inPool; }

    Engine::Ref<Engine::Widgets::Label> m_name;
    Engine::Ref<Engine::Widgets::Label> m_title;
    Engine::Ref<Engine::Widgets::Label> m_onlyNameLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_name", s.m_name);
        v("m_title", s.m_title);
        v("m_onlyNameLabel", s.m_onlyNameLabel);
    }

private:
    bool m_inPool = false;
};

class CreditsLinePool : public KXBehaviour {
public:
    // Creates m_initialFill widgets, pooled.
    void Init();
    // The first pooled widget, now lent; a new one (as created) when none is pooled.
    GUICreditsNameAndTitle* FetchNameFromPool();
    void ReturnNameToPool(GUICreditsNameAndTitle* pooledNameAndTitle);
    const std::vector<Engine::Ref<GUICreditsNameAndTitle>>& Names() const noexcept { return m_guiCreditsNames; }

    Engine::Ref<GUICreditsNameAndTitle> m_template;
    int32_t m_initialFill = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_template", s.m_template);
        v("m_initialFill", s.m_initialFill);
    }

private:
    GUICreditsNameAndTitle* AddNewNameToPool();
    GUICreditsNameAndTitle* GetNameInPool() const;

    std::vector<Engine::Ref<GUICreditsNameAndTitle>> m_guiCreditsNames;
};

class GUICreditsLineProxy : public KXBehaviour {
public:
    GUICreditsLineProxy();
    void Init(CreditsNameAndTitle creditsName, CreditsLinePool* creditsNamePool);
    GUICreditsNameAndTitle* ActiveGuiObject() const { return m_activeGuiObject.Get(); }
    const CreditsNameAndTitle& CreditsName() const noexcept { return m_creditsName; }

protected:
    // A renderer starts out visible without a notice: a placeholder that is
    // already seen takes its widget at once.
    void Start() override;

private:
    void OnBecameVisible();
    void OnBecameInvisible();

    Engine::Ref<CreditsLinePool> m_creditsNamePool;
    CreditsNameAndTitle m_creditsName;
    Engine::Ref<GUICreditsNameAndTitle> m_activeGuiObject;
};

class GUICreditsSection : public KXBehaviour {
public:
    void Init(const CreditsSection& creditsSection, CreditsLinePool* creditsLinePool);
    void CreateName(const CreditsNameAndTitle& nameAndTitle, CreditsLinePool* creditsLinePool, int32_t index);

    Engine::Ref<GUICreditsLineProxy> m_placeholderTemplate;
    Engine::Ref<Engine::Widgets::Label> m_sectionName;
    Engine::Ref<Engine::Widgets::Grid> m_grid;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_placeholderTemplate", s.m_placeholderTemplate);
        v("m_sectionName", s.m_sectionName);
        v("m_grid", s.m_grid);
    }
};

class CreditsScrollingInput : public KXBehaviour, public Engine::Widgets::PointerHandler {
public:
    void OnPress(bool pressed) override;
    void OnDrag(Engine::Vector2 delta) override;
    bool Pressed() const noexcept { return m_pressed; }

    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    float m_scrollSpeed = 0.0f;
    Engine::Ref<Engine::Transform> m_creditsParent;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scrollView", s.m_scrollView);
        v("m_scrollSpeed", s.m_scrollSpeed);
        v("m_creditsParent", s.m_creditsParent);
    }

protected:
    void OnEnable() override { m_pressed = false; }
    void Update() override;

private:
    bool m_pressed = false;
};

class CreditsScreen : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* TEMPLATE = "UI/Credits/CreditsScreen";

    // What the version line reads; each one left empty comes from the
    // service locator.
    struct InitContext : InitContextBase {
        std::shared_ptr<Commons::Vantor::IClientVersionInformation> VersionInformation;
        std::shared_ptr<Player::IPlayerController> PlayerController;
        std::shared_ptr<Online::IServerEnvironmentProvider> ServerEnvironment;
        // Else the game data provider's.
        std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData;
    };

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void Show(std::function<void()> onDone = {}) override;
    void CreateGUISections();
    void CreateGUISection(const CreditsSection& section, int32_t index);
    // The configuration name up to its first "_"; "!" (the error logged)
    // without a configuration.
    std::string ExtractABGroupNumber() const;

    Engine::Ref<CreditsLinePool> m_pool;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<GUICreditsSection> m_sectionTemplate;
    Engine::Ref<Engine::Widgets::Grid> m_table;
    Engine::Ref<Engine::Widgets::Label> m_versionLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_pool", s.m_pool);
        v("m_scrollView", s.m_scrollView);
        v("m_sectionTemplate", s.m_sectionTemplate);
        v("m_table", s.m_table);
        v("m_versionLabel", s.m_versionLabel);
    }

private:
    std::shared_ptr<const Configuration::TweakDataConfiguration> m_tweakData;
};

// Registers the credits screen's components by their template names.
void RegisterCreditsComponents();

}  // namespace Brask::Tezra::PlatformScreens
