#pragma once
// The description of a customised popup: the texts and art of a campaign's
// popup. Stand-in of the UI framework (subsystem 3), which fills in its
// members; the branded-spell records hold three of them.

namespace Brask::Tezra::UI {

struct CustomisedPopupData {};

}  // namespace Brask::Tezra::UI
