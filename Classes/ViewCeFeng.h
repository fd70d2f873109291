#pragma once

// The hero-slot list of the hero windows. So far only what the request
// builders need: the list that is open, told when a card's slot changed.
class ViewCeFeng {
public:
    // The newest list becomes the open one until it is destroyed.
    ViewCeFeng();
    virtual ~ViewCeFeng();
    ViewCeFeng(const ViewCeFeng&) = delete;
    ViewCeFeng& operator=(const ViewCeFeng&) = delete;

    // The list on screen, or null.
    static ViewCeFeng* getOpen();

    // Refreshes the cell that shows the card with that bag id.
    virtual void updata(int bagId);
};
