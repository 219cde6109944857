// How a module library hands its own resources (thumbnails, pictures, button
// bitmaps, dialogs) to the layer. A library may export a function of this
// shape under the name in `TUBRIX_RESOURCE_EXPORT`; LoadLibraryA calls it
// once, right after loading, with the library's instance and a sink. Each
// resource given to the sink is then found by the Load* calls under that
// instance, until FreeLibrary drops them. The library needs no symbol of the
// host for this: the sink is passed in.
#pragma once

#include "platform/resource_registry.h"

extern "C" {
// `kind` is a `tubrix_platform::ResourceKind` as int; `data` is the table of
// that kind and must live as long as the library is loaded.
using TubrixResourceSink = void (*)(HINSTANCE instance, int kind, LPCSTR nameOrOrdinal, const void* data);
using TubrixResourceExport = void (*)(HINSTANCE self, TubrixResourceSink sink);
}

#define TUBRIX_RESOURCE_EXPORT "TubrixRegisterResources"
