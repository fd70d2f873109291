#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/image/Image.h"

namespace testing_support {

// Compares a rendered picture with a PNG kept under tests/ (the name is a
// path relative to that folder, e.g. "engine/render/golden/tree.png").
// On a mismatch the actual picture is written beside the build, under
// golden-actual/ with the same name, and the failure says where and what
// differs. With VELLUM_UPDATE_GOLDENS=1 in the environment the golden is
// written from the picture instead, and the check passes.
::testing::AssertionResult matchesGolden(const engine::Image& actual, const std::string& name);

}  // namespace testing_support
