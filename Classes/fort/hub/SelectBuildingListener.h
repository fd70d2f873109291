#pragma once

namespace fort {

struct UserBuildingInfo;

// Told when a building of the map scene is selected or deselected; the
// registry lives in the map scene, which sets the removal mark when a
// listener is removed during a broadcast.
class SelectBuildingListener {
public:
    SelectBuildingListener() = default;
    virtual ~SelectBuildingListener() = default;
    SelectBuildingListener(const SelectBuildingListener&) = delete;
    SelectBuildingListener& operator=(const SelectBuildingListener&) = delete;

    // The building's record, or null (deselection, or a building without one).
    virtual void onSelect(bool selected, UserBuildingInfo* building) = 0;

    bool isRemoved() const { return m_removed; }
    void setRemoved(bool removed) { m_removed = removed; }

private:
    bool m_removed = false;
};

}  // namespace fort
