#include "ui/UIMgr.h"

UIMgr& UIMgr::getSingleton() {
    static UIMgr* const manager = new UIMgr();
    return *manager;
}
