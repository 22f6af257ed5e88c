#pragma once
// Registers the gacha shop's scene components by name for their templates.

namespace Brask::Tezra::Gacha::UI {

void RegisterGachaShopComponents();

}  // namespace Brask::Tezra::Gacha::UI
