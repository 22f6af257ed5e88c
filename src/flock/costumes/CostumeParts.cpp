/*
 * Compares costume part records by content, from the part down to its sub-parts, with a small
 * tolerance for vectors.
 */
#include "flock/costumes/CostumeParts.h"

namespace Brask::Tezra::Costumes {

bool VectorsMatch(const Engine::Vector3& a, const Engine::Vector3& b) {
    const Engine::Vector3 difference(a.x - b.x, a.y - b.y, a.z - b.z);
    // The limit is on the squared length, so it means a distance of about 0.00001: 0.000005 apart
    // matches, 0.00002 does not.
    return difference.SqrMagnitude() < 1e-10f;
}

bool SubPart::Compare(const SubPart& other) const {
    return ParentName == other.ParentName && VectorsMatch(Offset, other.Offset) &&
           VectorsMatch(Rotation, other.Rotation) && VectorsMatch(Scale, other.Scale) &&
           SpriteOverride == other.SpriteOverride && SortingOrder == other.SortingOrder &&
           MaterialOverride == other.MaterialOverride;
}

bool CostumePartInfo::Compare(const CostumePartInfo& other) const {
    // The sub-part counts are compared here so that the loop below can index both lists; order
    // matters in both lists.
    if (BirdId != other.BirdId || !VectorsMatch(MannequinOffset, other.MannequinOffset) ||
        !VectorsMatch(MannequinHatScale, other.MannequinHatScale) || BonesToHide != other.BonesToHide ||
        SubParts.size() != other.SubParts.size())
        return false;
    for (size_t i = 0; i < SubParts.size(); ++i)
        if (!SubParts[i].Compare(other.SubParts[i])) return false;
    return true;
}

}  // namespace Brask::Tezra::Costumes
