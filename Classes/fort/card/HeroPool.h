#pragma once

namespace fort {

// The stored hero-experience pool (CardMgr::m_totalexp) and the hero hall,
// the building whose level sizes it.
namespace hero_pool {

constexpr int kHallKind = 306;
constexpr int kHallLevels = 7;
// The size at the hall's top level.
constexpr int kTopCapacity = 3800;

// The pool's size at a hall level: 500, 800, 1200, 1700, 2300, 3000, 3800
// for levels 1 to 7; 0 at any other level (no hall). It is shown, nothing
// limits the pool by it.
int capacity(int hallLevel);

}  // namespace hero_pool

}  // namespace fort
