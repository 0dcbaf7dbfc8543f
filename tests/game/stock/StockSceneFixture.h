#pragma once
// The saved-store scene for play tests of the displays and boxes.
#include "tests/support/SavedStoreScene.h"

namespace tillwick::testing {

class StockScene : public SavedStoreScene {};

}  // namespace tillwick::testing
