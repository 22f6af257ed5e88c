#pragma once
// The search for blueprint records changed after a date: a record matches
// when it was created, or last modified, later than CreatedOrModifiedAfter.
// A new criteria holds the earliest date (zero ticks), so it matches every
// record.

#include "runtime/time/DateTime.h"

namespace Brask::Commons::Blueprints {

class IBlueprintCriteria {
public:
    virtual ~IBlueprintCriteria() = default;
    virtual Runtime::DateTime CreatedOrModifiedAfter() const = 0;
    virtual void SetCreatedOrModifiedAfter(Runtime::DateTime value) = 0;
};

class BlueprintCriteria : public IBlueprintCriteria {
public:
    BlueprintCriteria() = default;
    explicit BlueprintCriteria(Runtime::DateTime createdOrModifiedAfter)
        : m_createdOrModifiedAfter(createdOrModifiedAfter) {}

    Runtime::DateTime CreatedOrModifiedAfter() const override { return m_createdOrModifiedAfter; }
    void SetCreatedOrModifiedAfter(Runtime::DateTime value) override { m_createdOrModifiedAfter = value; }

private:
    Runtime::DateTime m_createdOrModifiedAfter;
};

}  // namespace Brask::Commons::Blueprints
