#pragma once

// The widget kit's shared state: whether the current touch has turned into a
// drag inside a list. Dialogs set it when a list cell's touch has travelled
// more than 20 view pixels and clear it when a touch begins; a held button
// does not repeat while it is set, and a screen may read it to ignore a
// press that ended a list drag.
class UIMgr {
public:
    static UIMgr& getSingleton();
    UIMgr(const UIMgr&) = delete;
    UIMgr& operator=(const UIMgr&) = delete;

    bool dragFlag = false;

private:
    UIMgr() = default;
};
