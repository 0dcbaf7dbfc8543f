// The street of "Main Scene": placeholder until the scene tests are written.
#include "tests/content/StoreSceneFixture.h"
