// A module library for the loader's tests: two entry points and resources
// of its own, handed over through the layer's resource export.
#include "platform/module_resources.h"
#include "platform/resource_bitmap.h"

#include <cstdint>
#include <cstring>

namespace {
const std::uint32_t thumbnailPixels[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
tubrix_platform::BitmapResource thumbnail{nullptr, 0, 3, 2, thumbnailPixels};
const std::uint32_t picturePixels[] = {0x123456};
tubrix_platform::BitmapResource picture{nullptr, 0, 1, 1, picturePixels};
}  // namespace

extern "C" __attribute__((visibility("default"))) const char* Info(int, const char* key)
{
    return std::strcmp(key, "num") == 0 ? "2" : "";
}

extern "C" __attribute__((visibility("default"))) int Proc(int message)
{
    return message + 1;
}

extern "C" __attribute__((visibility("default"))) void TubrixRegisterResources(HINSTANCE self,
                                                                               TubrixResourceSink sink)
{
    sink(self, static_cast<int>(tubrix_platform::ResourceKind::Bitmap), MAKEINTRESOURCE(105), &thumbnail);
    sink(self, static_cast<int>(tubrix_platform::ResourceKind::Bitmap), "IDB_PICTURE", &picture);
}
