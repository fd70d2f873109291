#pragma once

#include "engine/gui/TableView.h"

// A plain table view with a creation function; its touch handling is the
// table view's own.
class TableViewBase : public engine::TableView {
public:
    // The view of the size over the data source, with its extent from the
    // data source and no delegate.
    static TableViewBase* create(engine::TableViewDataSource* source, engine::Size viewSize);

    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
};
