// A module library for the loader's tests: two entry points and resources
// of its own, handed over through the layer's resource export.
#include "platform/module_resources.h"

#include <cstring>

namespace {
const char thumbnail[] = "thumbnail of the sample module";
const char picture[] = "named picture";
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
    sink(self, static_cast<int>(tubrix_platform::ResourceKind::Bitmap), MAKEINTRESOURCE(105), thumbnail);
    sink(self, static_cast<int>(tubrix_platform::ResourceKind::Bitmap), "IDB_PICTURE", picture);
}
