#pragma once

namespace engine {

class Ref;

// Who a timer belongs to: an engine object, which the scheduler retains while
// one of its callbacks runs, or a plain key for services that are not engine
// objects (the key is usually the service's own address). Timers are found
// and removed by this identity.
class ScheduleTarget {
public:
    ScheduleTarget(Ref* object) : m_id(object), m_object(object) {}  // NOLINT: implicit like a pointer
    static ScheduleTarget key(const void* key) { return ScheduleTarget(key); }

    const void* id() const { return m_id; }
    // Null for a plain key.
    Ref* object() const { return m_object; }

    bool operator==(const ScheduleTarget& other) const { return m_id == other.m_id; }

private:
    explicit ScheduleTarget(const void* key) : m_id(key), m_object(nullptr) {}

    const void* m_id;
    Ref* m_object;
};

}  // namespace engine
