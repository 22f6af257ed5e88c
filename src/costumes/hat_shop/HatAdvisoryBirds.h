#pragma once
// The advisory birds of the hat cards: when the player taps a card that cannot simply be bought or
// worn, the advisor jumps in with a short line that says why, or where the hat can be found. The
// factory picks one bird from the card's model; the caller then calls Show with the tapped card's
// index in its row and the hat.
//
// The lines are spoken by the UI core's advisor for 3 s as "DarEzid", on the left for a card index
// above 3 and on the right otherwise. The advisor has a cooldown of its own: a line that arrives
// during it is dropped, so a quick second tap may show nothing. Without a UI core or an advisor
// nothing is shown.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Cards::Advice {
class ILockedBirdAdvisor;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Backend::UIPorts {
class IOfflineModeChecker;
}

namespace Brask::Tezra::HatShop::CostumePurchase {

struct CostumeModel;
class IHatsInEventShopProvider;

constexpr float kHatAdvisorSeconds = 3.0f;
constexpr const char* kHatAdvisorCharacter = "DarEzid";

class IHatAdvisoryBird {
public:
    virtual ~IHatAdvisoryBird() = default;
    virtual void Show(int32_t cardIndex, const Costumes::CostumePartId& part) = 0;
};

class HatAdvisoryBirdBase : public IHatAdvisoryBird {
public:
    HatAdvisoryBirdBase(std::shared_ptr<UI::IUICore> uiCore,
                        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

protected:
    // The text of the key, 3 s, on the left for a card index above 3, else on the right.
    void ShowAdvisoryBird(int32_t cardIndex, const std::string& localizationKey);

    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

// How the hat's bird is unlocked, always on the right.
class HatAdvisoryBirdLocked final : public HatAdvisoryBirdBase {
public:
    HatAdvisoryBirdLocked(std::shared_ptr<UI::IUICore> uiCore,
                          std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                          std::shared_ptr<Cards::Advice::ILockedBirdAdvisor> lockedBirdAdvisor);
    void Show(int32_t cardIndex, const Costumes::CostumePartId& part) override;

private:
    std::shared_ptr<Cards::Advice::ILockedBirdAdvisor> m_lockedBirdAdvisor;
};

// "No-Connection-Window-Message" through the widget toolkit's texts, always on the right.
class HatAdvisoryBirdNotConnected final : public HatAdvisoryBirdBase {
public:
    HatAdvisoryBirdNotConnected(std::shared_ptr<UI::IUICore> uiCore,
                                std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    void Show(int32_t cardIndex, const Costumes::CostumePartId& part) override;
    static constexpr const char* kMessageKey = "No-Connection-Window-Message";
};

// Says nothing.
class HatAdvisoryBirdEmpty final : public IHatAdvisoryBird {
public:
    void Show(int32_t, const Costumes::CostumePartId&) override {}
};

// A bird that says one fixed line.
class HatAdvisoryBirdWithKey : public HatAdvisoryBirdBase {
public:
    void Show(int32_t cardIndex, const Costumes::CostumePartId& part) override;

protected:
    HatAdvisoryBirdWithKey(std::shared_ptr<UI::IUICore> uiCore,
                           std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                           std::string localizationKey);

private:
    std::string m_localizationKey;
};

class HatAdvisoryBirdUnavailable final : public HatAdvisoryBirdWithKey {
public:
    HatAdvisoryBirdUnavailable(std::shared_ptr<UI::IUICore> uiCore,
                               std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
        : HatAdvisoryBirdWithKey(std::move(uiCore), std::move(localization), kKey) {}
    static constexpr const char* kKey = "AgeGate-Message1";
};

class HatAdvisoryBirdAdvisoryGacha final : public HatAdvisoryBirdWithKey {
public:
    HatAdvisoryBirdAdvisoryGacha(std::shared_ptr<UI::IUICore> uiCore,
                                 std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
        : HatAdvisoryBirdWithKey(std::move(uiCore), std::move(localization), kKey) {}
    static constexpr const char* kKey = "Gacha-Hat-Not-Owned";
};

class HatAdvisoryBirdArenaShop final : public HatAdvisoryBirdWithKey {
public:
    HatAdvisoryBirdArenaShop(std::shared_ptr<UI::IUICore> uiCore,
                             std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
        : HatAdvisoryBirdWithKey(std::move(uiCore), std::move(localization), kKey) {}
    static constexpr const char* kKey = "Arena-Shop-Hat-Not-Owned";
};

class HatAdvisoryBirdAqb final : public HatAdvisoryBirdWithKey {
public:
    HatAdvisoryBirdAqb(std::shared_ptr<UI::IUICore> uiCore,
                       std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
        : HatAdvisoryBirdWithKey(std::move(uiCore), std::move(localization), kKey) {}
    static constexpr const char* kKey = "Vaunty-Hat-Not-Owned-Advisory-Bird";
};

class HatAdvisoryBirdSaga final : public HatAdvisoryBirdWithKey {
public:
    HatAdvisoryBirdSaga(std::shared_ptr<UI::IUICore> uiCore,
                        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
        : HatAdvisoryBirdWithKey(std::move(uiCore), std::move(localization), kKey) {}
    static constexpr const char* kKey = "Saga-Hat-Not-Owned-Advisory-Bird";
};

// "Find-Hat-In-Event-Shop" while the event shop sells the hat, else the bird's own line.
class HatAdvisoryBirdEventShopAware : public HatAdvisoryBirdBase {
public:
    void Show(int32_t cardIndex, const Costumes::CostumePartId& part) override;
    // The current event-shop list is read whole and searched for the hat.
    std::string GetAdvisorLocaKey(const Costumes::CostumePartId& part);
    static constexpr const char* kEventShopKey = "Find-Hat-In-Event-Shop";

protected:
    HatAdvisoryBirdEventShopAware(std::shared_ptr<UI::IUICore> uiCore,
                                  std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                  std::shared_ptr<IHatsInEventShopProvider> eventShopHats, std::string ownKey);

private:
    std::shared_ptr<IHatsInEventShopProvider> m_eventShopHats;
    std::string m_ownKey;
};

class HatAdvisoryBirdTof final : public HatAdvisoryBirdEventShopAware {
public:
    HatAdvisoryBirdTof(std::shared_ptr<UI::IUICore> uiCore,
                       std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                       std::shared_ptr<IHatsInEventShopProvider> eventShopHats)
        : HatAdvisoryBirdEventShopAware(std::move(uiCore), std::move(localization), std::move(eventShopHats), kKey) {}
    static constexpr const char* kKey = "Seasonal-Hat-Event-Advisory";
};

class HatAdvisoryBirdAdventure final : public HatAdvisoryBirdEventShopAware {
public:
    HatAdvisoryBirdAdventure(std::shared_ptr<UI::IUICore> uiCore,
                             std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                             std::shared_ptr<IHatsInEventShopProvider> eventShopHats)
        : HatAdvisoryBirdEventShopAware(std::move(uiCore), std::move(localization), std::move(eventShopHats), kKey) {}
    static constexpr const char* kKey = "Hat-Event-Adventure-Advisory-Bird";
};

// Picks the advisory bird of a tapped card, first rule that applies: a locked bird; the connection
// advisor; nothing for an owned hat; the unavailable line; a gacha hat (ahead of every other
// source); nothing for any state but AvailableOutsideShop; then by place: arena shop, bootcamp,
// Tower of Fortune, adventure, saga; else nothing.
class CardClickAdvisoryBirdFactory final {
public:
    // ArgumentNullException naming the first collaborator missing.
    CardClickAdvisoryBirdFactory(std::shared_ptr<UI::IUICore> uiCore,
                                 std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                 std::shared_ptr<IHatsInEventShopProvider> eventShopHats,
                                 std::shared_ptr<Cards::Advice::ILockedBirdAdvisor> lockedBirdAdvisor,
                                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                 std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offlineMode);

    std::shared_ptr<IHatAdvisoryBird> Create(const CostumeModel& model);
    // Never in offline mode; otherwise while the clock is not synchronised with the server.
    bool ShouldShowConnectionAdvisor();

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<IHatsInEventShopProvider> m_eventShopHats;
    std::shared_ptr<Cards::Advice::ILockedBirdAdvisor> m_lockedBirdAdvisor;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> m_offlineMode;
};

}  // namespace Brask::Tezra::HatShop::CostumePurchase
