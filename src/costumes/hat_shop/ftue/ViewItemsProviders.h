#pragma once
// The hat shop screen's widgets that the hat shop tutorials point at, dim around and wait on. The
// screen supplies them; a widget the screen does not have, or one destroyed since, reads null, and
// a step that needs it fails. The concrete providers hold their widgets by engine handle, so a
// provider never keeps a destroyed widget.
//
// Main thread only.

#include <string>

#include "engine/scene/Ref.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Engine {
class Transform;
namespace Widgets {
class Panel;
}
}  // namespace Engine
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::HatShop::Ftue {

// The intro: the panel to highlight, where the pointer points, the hat-set button the player must
// press, and a source the screen completes (true) when the hat's purchase popup has opened.
class IIntroViewItemsProvider {
public:
    virtual ~IIntroViewItemsProvider() = default;
    virtual Engine::Widgets::Panel* Panel() const = 0;
    virtual Engine::Transform* Transform() const = 0;
    virtual UI::GUI::Button* Button() const = 0;
    virtual Runtime::TaskCompletionSource<bool> PurchasePopupOpened() const = 0;
};

class IBuyHatViewItemsProvider {
public:
    virtual ~IBuyHatViewItemsProvider() = default;
    virtual UI::GUI::Button* BuyButton() const = 0;
    virtual UI::GUI::Button* CardButton() const = 0;
};

// The focused hat's card in the costume popup: the whole card and its equip button.
class IEquipHatViewItemsProvider {
public:
    virtual ~IEquipHatViewItemsProvider() = default;
    virtual UI::GUI::Button* WholeCardButton() const = 0;
    virtual UI::GUI::Button* EquipButton() const = 0;
};

class INewUserFinishViewItemsProvider {
public:
    virtual ~INewUserFinishViewItemsProvider() = default;
    virtual Engine::Widgets::Panel* Panel() const = 0;
};

// The intro's widgets for one hat set. Its purchase-popup source is its own: the screen completes it.
class IntroViewItemsProvider final : public IIntroViewItemsProvider {
public:
    IntroViewItemsProvider(std::string hatSetId, Engine::Widgets::Panel* panel, Engine::Transform* transform,
                           UI::GUI::Button* button = nullptr);

    const std::string& HatSetId() const noexcept { return m_hatSetId; }
    Engine::Widgets::Panel* Panel() const override;
    Engine::Transform* Transform() const override;
    UI::GUI::Button* Button() const override;
    Runtime::TaskCompletionSource<bool> PurchasePopupOpened() const override { return m_purchasePopupOpened; }

private:
    std::string m_hatSetId;
    Engine::Ref<Engine::Widgets::Panel> m_panel;
    Engine::Ref<Engine::Transform> m_transform;
    Engine::Ref<UI::GUI::Button> m_button;
    Runtime::TaskCompletionSource<bool> m_purchasePopupOpened;
};

class BuyHatViewItemsProvider final : public IBuyHatViewItemsProvider {
public:
    BuyHatViewItemsProvider(UI::GUI::Button* buyButton, UI::GUI::Button* cardButton);
    UI::GUI::Button* BuyButton() const override;
    UI::GUI::Button* CardButton() const override;

private:
    Engine::Ref<UI::GUI::Button> m_buyButton;
    Engine::Ref<UI::GUI::Button> m_cardButton;
};

class EquipHatViewItemsProvider final : public IEquipHatViewItemsProvider {
public:
    EquipHatViewItemsProvider(UI::GUI::Button* wholeCardButton, UI::GUI::Button* equipButton);
    UI::GUI::Button* WholeCardButton() const override;
    UI::GUI::Button* EquipButton() const override;

private:
    Engine::Ref<UI::GUI::Button> m_wholeCardButton;
    Engine::Ref<UI::GUI::Button> m_equipButton;
};

class NewUserFinishViewItemsProvider final : public INewUserFinishViewItemsProvider {
public:
    explicit NewUserFinishViewItemsProvider(Engine::Widgets::Panel* panel);
    Engine::Widgets::Panel* Panel() const override;

private:
    Engine::Ref<Engine::Widgets::Panel> m_panel;
};

}  // namespace Brask::Tezra::HatShop::Ftue
