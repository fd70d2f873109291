/*
 * Creates a table view over a data source and hands touch begins and ends straight to the engine's
 * own handling.
 */
#include "ui/TableViewBase.h"

#include "engine/base/Create.h"

TableViewBase* TableViewBase::create(engine::TableViewDataSource* source, engine::Size viewSize) {
    return engine::createInitialized<TableViewBase>(source, viewSize);
}

bool TableViewBase::touchBegan(const engine::Touch& touch) {
    return engine::TableView::touchBegan(touch);
}

void TableViewBase::touchEnded(const engine::Touch& touch) {
    engine::TableView::touchEnded(touch);
}
