#pragma once
// A toolkit label behind the label view interfaces. Once the label's object is destroyed the writes
// do nothing and Enabled() reads false. Main thread only.

#include <string>

#include "bootstrap/ports/ui/TimeLabelView.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Cancellation.h"

namespace Engine::Widgets {
class Label;
}

namespace Brask::Tezra::Commons::UI::Label {

class ILabelView {
public:
    virtual ~ILabelView() = default;
    virtual void SetText(std::string text) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

class LabelViewAdapter final : public ILabelView, public Tezra::UI::ITimeLabelView {
public:
    // Takes the label's destroy token now; ArgumentNullException without a label.
    explicit LabelViewAdapter(Engine::Widgets::Label* label);

    void SetText(std::string text) override;
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    Runtime::CancellationToken DestroyCancellationToken() const override { return m_labelDestroyCancellationToken; }

private:
    bool IsGone() const;

    Engine::Ref<Engine::Widgets::Label> m_label;
    Runtime::CancellationToken m_labelDestroyCancellationToken;
};

}  // namespace Brask::Tezra::Commons::UI::Label
