#pragma once
// Views of the window framework: windows and widgets whose behaviour lives in
// a presenter (see PresenterFactory.h).

#include "ui/windows/WindowInterfaces.h"

namespace Brask::Tezra::UI::Windows {

// Marks every view, window or widget, that has a presenter.
class IView {
public:
    virtual ~IView() = default;
};

class IWidgetView : public virtual IView, public virtual IWidget {};

}  // namespace Brask::Tezra::UI::Windows
