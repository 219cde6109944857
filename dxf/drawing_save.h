// Writes a drawing as an ASCII DXF file: HEADER, TABLES, BLOCKS, ENTITIES, EOF.
#pragma once

#include "dxf/drawing_store.h"

#include <functional>

// Message number a window that shows the progress of a save or load
// receives, with the percentage as its wParam.
inline constexpr unsigned DXF_PROGRESS_MESSAGE = 0x401;

// Told the percentage of records written: 0 first, 100 last, and every
// whole percentage that is passed on the way.
using DxfProgress = std::function<void(int percent)>;

// Answers 1 when the whole file was written, 0 for a null drawing or path or
// when the file could not be opened, written or closed; then no file is left
// at the path (and a file that stood there before is kept unchanged).
int drawing_save(DrawingHandle drawing, const char* path, const DxfProgress& progress = {});
