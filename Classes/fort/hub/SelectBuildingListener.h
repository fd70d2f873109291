#pragma once

#include <functional>

namespace fort {

struct UserBuildingInfo;

// Told when a building of the map scene is selected or deselected; the
// registry lives in the map scene, which sets the removal mark when a
// listener is removed during a broadcast. A listener destroyed while still
// registered leaves the registry by itself, so the scene never calls a
// listener that is gone.
class SelectBuildingListener {
public:
    SelectBuildingListener() = default;
    virtual ~SelectBuildingListener() {
        if (m_forget) {
            m_forget(this);
        }
    }
    SelectBuildingListener(const SelectBuildingListener&) = delete;
    SelectBuildingListener& operator=(const SelectBuildingListener&) = delete;

    // The building's record, or null (deselection, or a building without one).
    virtual void onSelect(bool selected, UserBuildingInfo* building) = 0;

    bool isRemoved() const { return m_removed; }
    void setRemoved(bool removed) { m_removed = removed; }

    // Set by the registry on registration and cleared when it lets go: what
    // the destructor calls to leave it.
    void setForget(std::function<void(SelectBuildingListener*)> forget) { m_forget = std::move(forget); }

private:
    bool m_removed = false;
    std::function<void(SelectBuildingListener*)> m_forget;
};

}  // namespace fort
