#pragma once

namespace fort {

// How many path searches the units may still start in this tick. The scene
// restarts it at the start of every tick; a unit takes one before each
// search it starts by itself and waits for a later tick while none is left.
class PathBudget {
public:
    static constexpr int kSearchesPerTick = 3;

    void restart(int searches = kSearchesPerTick) { m_left = searches; }
    // Takes one search; false (and nothing taken) when none is left.
    bool take() {
        if (m_left <= 0) {
            return false;
        }
        --m_left;
        return true;
    }
    int left() const { return m_left; }

private:
    int m_left = kSearchesPerTick;
};

}  // namespace fort
