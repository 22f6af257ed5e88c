#pragma once
// The checks the hat-shop tutorial makes before it points at a bird's hat card: that the hat's popup is
// there and that the bird's card was found. Each logs what is missing and answers whether it was
// there; neither raises. Holds the UI core and the bird of the card.
//
// Main thread only.

#include <memory>
#include <string>

namespace Engine {
class Object;
}
namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::HatShop::Ftue {

class FtueCorrectCardProvider {
public:
    FtueCorrectCardProvider(std::shared_ptr<::Brask::Tezra::UI::IUICore> uiCore, std::string birdId);

    // Logs "popup is null" when there is no popup (a handle that reads empty gives none).
    bool ValidatePopup(const Engine::Object* popup);
    // Logs "cannot find card for bird: " + the bird id when there is no card.
    bool ValidateCard(const Engine::Object* card, const std::string& birdId);

    const std::string& BirdId() const { return m_birdId; }

private:
    std::shared_ptr<::Brask::Tezra::UI::IUICore> m_uiCore;
    std::string m_birdId;
};

}  // namespace Brask::Tezra::HatShop::Ftue
