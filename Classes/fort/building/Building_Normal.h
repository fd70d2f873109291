#pragma once

#include "fort/building/Building.h"

namespace fort {

// The default class, for every building type the factory does not list.
class Building_Normal : public Building {
public:
    Building_Normal(PlayerScene* scene, const BuildingInfo& info);
};

}  // namespace fort
