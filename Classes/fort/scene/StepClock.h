#pragma once

namespace fort {

// The map scene's fixed logic steps: frame time is gathered and spent in
// steps of kStepMs, the rest carried to the next frame, so the simulation
// advances the same way whatever the frame rate (a 33 ms frame runs two
// steps and carries 1 ms).
class StepClock {
public:
    static constexpr int kStepMs = 16;
    // A frame never owes more than this many steps: a long stall (the
    // program stopped in a debugger, a machine asleep) is not replayed.
    static constexpr int kMaxStepsPerFrame = 64;

    // Adds a frame's time, run `speed` times as fast (a replay's speed; 1
    // and below run as 1), and returns how many whole steps it makes available.
    int addFrame(int ms, int speed = 1);
    int carriedMs() const { return m_carriedMs; }
    // Steps handed out since the clock began.
    int steps() const { return m_steps; }
    void reset();

private:
    int m_carriedMs = 0;
    int m_steps = 0;
};

}  // namespace fort
