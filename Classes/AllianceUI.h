#pragma once

// The clan window. So far only what the clan state needs of it: the window
// that is open, its state word and its three selector values, and its
// layout for them.
class AllianceUI {
public:
    enum State { kNoClan = 0, kMember = 1, kLeader = 2, kOtherClan = 3 };

    // The newest window becomes the open one until it is destroyed.
    AllianceUI();
    virtual ~AllianceUI();
    AllianceUI(const AllianceUI&) = delete;
    AllianceUI& operator=(const AllianceUI&) = delete;

    // The window on screen, or null.
    static AllianceUI* getOpen();

    // Lays the window out for its state word.
    virtual void init_refresh();

    int state = kNoClan;
    int clantype = 0;     // the join-type selector
    int mintrophies = 0;  // the minimum-trophies selector
    int clanflag = 0;     // the emblem selector
};
