#pragma once
// LayoutSwitcher: named arrangements ("layouts") of one set of scene objects.
// Each layout holds, for every participating LayoutPiece, a snapshot of its
// active state and local position, rotation and scale; switching to a layout
// writes back the properties each piece drives. The first layout is applied
// when the switcher is created. LayoutReference<T> picks, for the active
// layout, one of several objects (say, the label each layout has).
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::UI::Components {

class LayoutPiece;

struct LayoutPropertyData {
    bool IsActive = true;
    Engine::Vector3 LocalPosition;
    Engine::Quaternion LocalRotation = Engine::Quaternion::Identity();
    Engine::Vector3 LocalScale = Engine::Vector3::One();
};

struct LayoutPieceData {
    Engine::Ref<LayoutPiece> Piece;
    LayoutPropertyData Properties;
};

struct LayoutData {
    std::string LayoutName;
    std::vector<LayoutPieceData> Pieces;
};

class LayoutPiece : public Engine::Behaviour {
public:
    struct DriveProperties {
        bool IsActive = true;
        bool Position = true;
        bool Rotation = true;
        bool Scale = true;
    };

    DriveProperties& Drives() noexcept { return m_driveProperties; }
    // Writes the driven properties: active state, position, rotation, scale.
    void SetProperties(const LayoutPropertyData& data);
    // Stores each driven property that differs from `data`; whether any did.
    bool RecordProperties(LayoutPropertyData& data) const;

private:
    DriveProperties m_driveProperties;
};

class LayoutSwitcher : public Engine::Behaviour {
public:
    std::vector<LayoutData>& Layouts() noexcept { return m_layouts; }
    const std::string& ActiveLayout() const noexcept { return m_activeLayout; }

    // Takes `name` as the active layout (even when no layout has it) and
    // applies the first layout of that name.
    void SetLayout(const std::string& name);
    std::vector<std::string> GetLayoutNames() const;
    // The existing pieces of the first layout.
    std::vector<LayoutPiece*> GetPieces() const;
    bool RecordProperties(const LayoutPiece& piece);
    // False when the layout is missing or has no entry for the piece.
    bool RecordProperties(const LayoutPiece& piece, const std::string& layoutName);
    void RecordPropertiesToAllLayouts(const LayoutPiece& piece);

protected:
    void Awake() override;

private:
    std::vector<LayoutData> m_layouts;
    std::string m_activeLayout;
};

template <class T>
struct LayoutReferenceData {
    std::string LayoutName;
    T Reference{};
};

template <class T>
class LayoutReference {
public:
    void SetSwitcher(LayoutSwitcher* switcher) { m_layoutSwitcher = Engine::Ref<LayoutSwitcher>(switcher); }
    std::vector<LayoutReferenceData<T>>& References() noexcept { return m_references; }

    // The reference of the switcher's active layout; InvalidOperationException
    // "Undefined reference for layout: <name>" when it has none.
    const T& Value() const {
        std::string active = m_layoutSwitcher ? m_layoutSwitcher->ActiveLayout() : std::string();
        for (const LayoutReferenceData<T>& entry : m_references) {
            if (entry.LayoutName == active) return entry.Reference;
        }
        throw Runtime::InvalidOperationException("Undefined reference for layout: " + active);
    }

private:
    Engine::Ref<LayoutSwitcher> m_layoutSwitcher;
    std::vector<LayoutReferenceData<T>> m_references;
};

}  // namespace Brask::Tezra::UI::Components
