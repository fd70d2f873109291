/*
 * Tracks the newest list in one static pointer; destroying an older list leaves a newer
 * registration alone.
 */
#include "ViewCeFeng.h"

namespace {

ViewCeFeng*& openList() {
    static ViewCeFeng* list = nullptr;
    return list;
}

}  // namespace

ViewCeFeng::ViewCeFeng() {
    openList() = this;
}

ViewCeFeng::~ViewCeFeng() {
    if (openList() == this) {
        openList() = nullptr;
    }
}

ViewCeFeng* ViewCeFeng::getOpen() {
    return openList();
}

void ViewCeFeng::updata(int) {}
