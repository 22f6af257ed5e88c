#pragma once
// The popup beside a jetpack-run scene view as its view holds it: calls reach the popup while it
// lives and do nothing once the engine has destroyed it.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::UI {
class GUIPopup;
class IPopupView;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Events::JetpackRun {

std::shared_ptr<UI::IPopupView> MakeJetpackRunPopupHandle(UI::GUIPopup* popup);

}  // namespace Brask::Tezra::Events::JetpackRun
