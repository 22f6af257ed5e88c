#pragma once
// The records of costume parts: how one set's hat sits on one bird (CostumePartInfo, with its sub-parts). Their keys
// are the member names; the 3-vectors use the engine vectors' JSON form.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
// The vectors' JSON form, so that the records read from the manifest data.
#include "bootstrap/ports/level/LevelJson.h"
#include "player/sections/costumes/OwnedCostumePart.h"
#include "server/model/costumes/CostumeId.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Costumes {

// One sprite of a hat on a bird.
struct SubPart {
    std::string ParentName = "mainPropJoint";
    Engine::Vector3 Offset{0.0f, 0.0f, 0.0f};
    // Euler angles in degrees.
    Engine::Vector3 Rotation{0.0f, 180.0f, 0.0f};
    Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
    std::string SpriteOverride;
    int32_t SortingOrder = 0;
    std::string MaterialOverride;

    SubPart Clone() const { return *this; }
    // Same texts and order, the vectors within the tolerance of VectorsMatch.
    bool Compare(const SubPart& other) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ParentName", s.ParentName);
        v("Offset", s.Offset);
        v("Rotation", s.Rotation);
        v("Scale", s.Scale);
        v("SpriteOverride", s.SpriteOverride);
        v("SortingOrder", s.SortingOrder);
        v("MaterialOverride", s.MaterialOverride);
    }
};

struct CostumePartInfo {
    std::string BirdId;
    // Bones of the bird model hidden while the hat is worn.
    std::vector<std::string> BonesToHide;
    std::vector<SubPart> SubParts;
    Engine::Vector3 MannequinOffset{0.0f, 0.0f, 0.0f};
    Engine::Vector3 MannequinHatScale{0.0f, 0.0f, 0.0f};

    // A deep copy.
    CostumePartInfo Clone() const { return *this; }
    // Equal content: the texts ordinally, the vectors within the tolerance, the lists element by element.
    bool Compare(const CostumePartInfo& other) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdId", s.BirdId);
        v("BonesToHide", s.BonesToHide);
        v("SubParts", s.SubParts);
        v("MannequinOffset", s.MannequinOffset);
        v("MannequinHatScale", s.MannequinHatScale);
    }
};

// Whether the squared length of the difference is below 1e-10.
bool VectorsMatch(const Engine::Vector3& a, const Engine::Vector3& b);

}  // namespace Brask::Tezra::Costumes
