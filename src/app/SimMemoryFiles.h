#pragma once

#include "host/MemoryFiles.h"

namespace vellary::app {

// Files kept in memory, for rolls simulated without touching the disk.
using SimMemoryFiles = host::MemoryFiles;

}  // namespace vellary::app
