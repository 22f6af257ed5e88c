#pragma once
// The parts of a popup's template as the account screens' state models hold them: what a label
// shows, whether a part is shown, and what a button's press does. A screen draws them; the popup
// fills them and binds its buttons' presses in its Init.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Brask::Tezra::UI {
class UIOperation;
}

namespace Brask::Tezra::Player::Account {

struct LabelPart {
    std::string Text;
    bool Active = true;
};

// A part that is only shown or hidden (a layout, a speech bubble).
struct ObjectPart {
    bool Active = true;
};

class ButtonPart {
public:
    using Handler = std::function<std::shared_ptr<UI::UIOperation>()>;

    bool Active = true;

    void SetOnClick(Handler onClick) { m_onClick = std::move(onClick); }
    // The press's operation (null when there is nothing to wait for); nothing while the button is
    // hidden or unbound.
    std::shared_ptr<UI::UIOperation> Click() const {
        if (!Active || !m_onClick) return nullptr;
        return m_onClick();
    }

private:
    Handler m_onClick;
};

}  // namespace Brask::Tezra::Player::Account
