#pragma once
// Forwards to the shared capture for the tests under tests/core/ui, which still include this path.
// Remove this file once they include "tests/support/LogCapture.h" themselves.
#include "tests/support/LogCapture.h"

using LogCapture = Testing::LogCapture;
