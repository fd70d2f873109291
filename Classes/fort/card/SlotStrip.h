#pragma once

namespace fort {

// What the hero-slot requests ask of the hero-slot strip on screen: the cell
// of a card whose slot changed is drawn again. A strip is the open one from
// its construction until it is destroyed (the newest wins); without one the
// requests change the cards alone. Main thread only.
class SlotStrip {
public:
    SlotStrip();
    virtual ~SlotStrip();
    SlotStrip(const SlotStrip&) = delete;
    SlotStrip& operator=(const SlotStrip&) = delete;

    // The strip on screen, or null.
    static SlotStrip* getOpen();

    // Draws again the cell that shows the card with that bag id.
    virtual void updata(int bagId) = 0;
};

}  // namespace fort
