#pragma once
// Registers the in-run popups and the HUD's action widgets under the names
// their templates use, and makes the popups' type names known to the UI's
// template map, so that the popup stack finds their templates.

namespace Brask::Tezra::RunScreens {

void RegisterInRunSceneComponents();

}  // namespace Brask::Tezra::RunScreens
