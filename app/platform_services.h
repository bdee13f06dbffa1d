#pragma once

#include "engine/engine.h"

namespace velmora::app {

// The outside world the program is given: the real system in the window, test doubles in
// the tests.
using PlatformServices = engine::PlatformServices;

} // namespace velmora::app
