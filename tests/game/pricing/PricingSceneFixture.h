#pragma once
// The saved-store scene for play tests of prices and licences.
#include "tests/support/SavedStoreScene.h"

namespace tillwick::testing {

class PricingScene : public SavedStoreScene {};

}  // namespace tillwick::testing
