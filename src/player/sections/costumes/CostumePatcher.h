#pragma once
// The costume feature's patch of a freshly read player document.

class PlayerData;

namespace Brask::Tezra::Costumes {

class ICostumePatcher {
public:
    virtual ~ICostumePatcher() = default;
    // Brings the document's costume data up to date, in place.
    virtual void Patch(PlayerData& document) = 0;
};

}  // namespace Brask::Tezra::Costumes
