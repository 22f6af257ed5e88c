#pragma once
// The spell bars of the player info panel, one per spell: a presenter per
// spell hears UpdateSpellsVisually for its spell, reads the count and makes
// the view slide in, count there and, unless an owner holds it, slide out
// m_hideDelay seconds of real time after the count. The controller finds a
// spell's bar by the spell id.
//
// Main thread only.

#include <map>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/account/Wallets.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "runtime/IDisposable.h"
#include "ui/core/SharedUITypes.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IReadOnlySpellCollection;
}

namespace Brask::Tezra::Progression {

using ::Core::Player::Wallets::UpdateSpellsVisually;

struct SpellInfoBarSpriteProvider {
    // InvalidOperationException "No sprite available for <id>" for a spell without one,
    // "Tried to get spell sprite from non-spell card <id>" for an id that is no spell.
    static std::string GetSpriteName(const std::string& spellId);
};

class ISpellInfoBarPresenter;

class ISpellInfoBarView : public virtual UI::IElementWithDependencies {
public:
    virtual void UpdateCurrencyAmount(int32_t value, bool animate, bool activate) = 0;
    virtual void Initialize(const std::string& spellId, std::shared_ptr<ISpellInfoBarPresenter> presenter) = 0;
};

class ISpellInfoBarPresenter : public Runtime::IDisposable {
public:
    virtual void Initialize(const std::string& spellId, ISpellInfoBarView* view) = 0;
};

class ISpellInfoBarController {
public:
    virtual ~ISpellInfoBarController() = default;
    virtual void AddSpellBar(const std::string& spellId, ISpellInfoBarView* view) = 0;
    virtual void AddDependency(const std::string& spellId, UI::DependencyOwner owner, bool animate) = 0;
    virtual void RemoveDependency(const std::string& spellId, UI::DependencyOwner owner, bool animate) = 0;
};

class SpellInfoBarController final : public ISpellInfoBarController {
public:
    // ArgumentException for a second bar of the same spell.
    void AddSpellBar(const std::string& spellId, ISpellInfoBarView* view) override;
    // ArgumentException "No associated currency info bar found for spell with ID: <id>".
    void AddDependency(const std::string& spellId, UI::DependencyOwner owner, bool animate) override;
    void RemoveDependency(const std::string& spellId, UI::DependencyOwner owner, bool animate) override;

private:
    ISpellInfoBarView& Bar(const std::string& spellId) const;
    std::map<std::string, ISpellInfoBarView*> m_spellBars;
};

class SpellInfoBarPresenter final : public ISpellInfoBarPresenter {
public:
    SpellInfoBarPresenter(std::shared_ptr<Player::IReadOnlySpellCollection> spellCollection,
                          std::shared_ptr<GameStates::IEventManager> eventManager);
    ~SpellInfoBarPresenter() override { Dispose(); }
    void Initialize(const std::string& spellId, ISpellInfoBarView* view) override;
    void Dispose() override;

private:
    void OnUpdateSpellsVisually(const UpdateSpellsVisually& e);
    int32_t Count() const;

    ISpellInfoBarView* m_view = nullptr;
    std::shared_ptr<Player::IReadOnlySpellCollection> m_spellCollection;
    std::shared_ptr<GameStates::IEventManager> m_eventManagerAdapter;
    std::string m_spellId;
    uint64_t m_handlerKey = 0;
    bool m_registered = false;
};

class SpellInfoBarView final : public Profile::InfoBars::GUIInfoBar, public ISpellInfoBarView {
public:
    void ConfigureView(Engine::Widgets::Sprite* spellSprite, float hideDelay) {
        m_spellSprite = Engine::Ref<Engine::Widgets::Sprite>(spellSprite);
        m_hideDelay = hideDelay;
    }
    void Initialize(const std::string& spellId, std::shared_ptr<ISpellInfoBarPresenter> presenter) override;
    void UpdateCurrencyAmount(int32_t value, bool animate, bool activate) override;
    void Hide(bool animate);

    void AddDependency(UI::DependencyOwner owner, bool animate) override {
        GUIInfoBar::AddDependency(std::move(owner), animate);
    }
    void RemoveDependency(UI::DependencyOwner owner, bool animate) override {
        GUIInfoBar::RemoveDependency(std::move(owner), animate);
    }
    bool HasDependency(const UI::DependencyOwner& owner) const override { return GUIInfoBar::HasDependency(owner); }
    void ToggleAllDependencies(bool isEnabled, bool animate) override {
        GUIInfoBar::ToggleAllDependencies(isEnabled, animate);
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIInfoBar::SceneFields(v, s);
        v("m_hideDelay", s.m_hideDelay);
        v("m_spellSprite", s.m_spellSprite);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Routine ShowThenUpdate(int32_t value, bool animate);

    float m_hideDelay = 0.0f;
    Engine::Ref<Engine::Widgets::Sprite> m_spellSprite;
    std::shared_ptr<ISpellInfoBarPresenter> m_presenter;
};

}  // namespace Brask::Tezra::Progression
