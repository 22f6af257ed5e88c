/*
 * Named layouts store property values for a set of pieces, and data flows both ways: applying a
 * layout writes the stored values to the pieces, and recording copies a piece's current state back
 * into a layout. In both directions a piece's own drive flags decide which properties take part.
 * The switcher finds layouts by name and remembers the last name applied as the default target for
 * recording.
 */
#include "ui/components/LayoutSwitcher.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::UI::Components {
namespace {

// Compared with a squared length, so vectors about 0.00001 apart or more count as different.
constexpr float kSameVector = 9.9999994e-11f;
// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// tolerates a turn of roughly 0.16 degrees.
constexpr float kSameRotation = 0.999999f;

bool Differs(Engine::Vector3 a, Engine::Vector3 b) { return (a - b).SqrMagnitude() >= kSameVector; }

}  // namespace

// Properties that are not driven keep their present values, so switching layouts does not reset
// them.
void LayoutPiece::SetProperties(const LayoutPropertyData& data) {
    if (m_driveProperties.IsActive) GameObject()->SetActive(data.IsActive);
    Engine::Transform* transform = Transform();
    if (m_driveProperties.Position) transform->SetLocalPosition(data.LocalPosition);
    if (m_driveProperties.Rotation) transform->SetLocalRotation(data.LocalRotation);
    if (m_driveProperties.Scale) transform->SetLocalScale(data.LocalScale);
}

// Writes only the values that moved beyond tolerance and reports whether there were any, so
// recording an unmoved piece leaves the data as it was. The object's own active flag is compared,
// not whether its parents are active.
bool LayoutPiece::RecordProperties(LayoutPropertyData& data) const {
    bool changed = false;
    const Engine::Transform* transform = Transform();
    if (m_driveProperties.IsActive && GameObject()->ActiveSelf() != data.IsActive) {
        data.IsActive = GameObject()->ActiveSelf();
        changed = true;
    }
    if (m_driveProperties.Position && Differs(transform->LocalPosition(), data.LocalPosition)) {
        data.LocalPosition = transform->LocalPosition();
        changed = true;
    }
    if (m_driveProperties.Rotation &&
        !(Engine::Quaternion::Dot(transform->LocalRotation(), data.LocalRotation) > kSameRotation)) {
        data.LocalRotation = transform->LocalRotation();
        changed = true;
    }
    if (m_driveProperties.Scale && Differs(transform->LocalScale(), data.LocalScale)) {
        data.LocalScale = transform->LocalScale();
        changed = true;
    }
    return changed;
}

void LayoutSwitcher::Awake() {
    // The first layout in the list is the starting one; with an empty list no piece is touched.
    if (!m_layouts.empty()) SetLayout(m_layouts.front().LayoutName);
}

void LayoutSwitcher::SetLayout(const std::string& name) {
    // The name is stored even if no layout has it; the pieces then stay put, and recording to the
    // active layout returns false.
    m_activeLayout = name;
    for (const LayoutData& layout : m_layouts) {
        if (layout.LayoutName != name) continue;
        for (const LayoutPieceData& entry : layout.Pieces) {
            if (LayoutPiece* piece = entry.Piece.Get()) piece->SetProperties(entry.Properties);
        }
        // Stops at the first match, so of two layouts with the same name the earlier one is
        // applied.
        return;
    }
}

std::vector<std::string> LayoutSwitcher::GetLayoutNames() const {
    std::vector<std::string> names;
    for (const LayoutData& layout : m_layouts) names.push_back(layout.LayoutName);
    return names;
}

std::vector<LayoutPiece*> LayoutSwitcher::GetPieces() const {
    std::vector<LayoutPiece*> pieces;
    if (m_layouts.empty()) return pieces;
    // Lists the pieces of the first layout alone, leaving out empty references; a piece found only
    // in later layouts does not appear.
    for (const LayoutPieceData& entry : m_layouts.front().Pieces) {
        if (LayoutPiece* piece = entry.Piece.Get()) pieces.push_back(piece);
    }
    return pieces;
}

bool LayoutSwitcher::RecordProperties(const LayoutPiece& piece) { return RecordProperties(piece, m_activeLayout); }

// Returns false when the layout is unknown, when it does not list the piece, and when nothing
// changed, so a caller cannot tell these apart. Pieces are matched by address.
bool LayoutSwitcher::RecordProperties(const LayoutPiece& piece, const std::string& layoutName) {
    for (LayoutData& layout : m_layouts) {
        if (layout.LayoutName != layoutName) continue;
        for (LayoutPieceData& entry : layout.Pieces) {
            if (entry.Piece.Get() == &piece) return piece.RecordProperties(entry.Properties);
        }
        return false;
    }
    return false;
}

void LayoutSwitcher::RecordPropertiesToAllLayouts(const LayoutPiece& piece) {
    // A layout that does not list the piece is passed over and not extended.
    for (const LayoutData& layout : m_layouts) RecordProperties(piece, layout.LayoutName);
}

}  // namespace Brask::Tezra::UI::Components
