// Movable global memory for the printer records (DEVMODE, DEVNAMES) that the
// print dialogs hand out. The calls are the kernel area's (platform/win_kernel.h
// declares them with these very signatures); platform/print_global_memory_interim.cpp
// gives weak stand-ins so this area links on its own, and the kernel's own
// definitions take over wherever both are linked.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
