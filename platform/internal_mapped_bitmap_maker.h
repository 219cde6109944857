// CreateMappedBitmap loads a bitmap resource through the drawing area and
// replaces its colours. Making the new bitmap is the drawing area's job too:
// until it fills `mappedBitmapMaker`, the loaded bitmap is handed back
// unmapped.
#pragma once

#include "platform/wintypes.h"

#include <QImage>

#include <functional>

namespace tubrix_platform::shellarea {

std::function<HBITMAP(const QImage&)>& mappedBitmapMaker();

}  // namespace tubrix_platform::shellarea
