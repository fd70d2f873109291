/*
 * Makes a table view cell, which starts out without an index.
 */
#include "engine/gui/TableViewCell.h"

#include "engine/base/Create.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return createInitialized<TableViewCell>();
}

}  // namespace engine
