#include "platform/resource_registry.h"

#include <gtest/gtest.h>

using namespace tubrix_platform;

TEST(ResourceRegistry, FindsByOrdinalAndByNameIgnoringCase)
{
    static const int menu = 20, dialog = 1;
    HINSTANCE lib = reinterpret_cast<HINSTANCE>(0x1234);
    registerResource(nullptr, ResourceKind::Menu, ResourceId::of(MAKEINTRESOURCE(20)), &menu);
    registerResource(lib, ResourceKind::Dialog, ResourceId::of("IDD_DLG_MITER"), &dialog);

    EXPECT_EQ(findResource(nullptr, ResourceKind::Menu, MAKEINTRESOURCE(20)), &menu);
    EXPECT_EQ(findResource(lib, ResourceKind::Dialog, "idd_dlg_miter"), &dialog);
    // Another instance, another kind, or an unknown name finds nothing.
    EXPECT_EQ(findResource(nullptr, ResourceKind::Dialog, "IDD_DLG_MITER"), nullptr);
    EXPECT_EQ(findResource(lib, ResourceKind::Menu, "IDD_DLG_MITER"), nullptr);
    EXPECT_EQ(findResource(lib, ResourceKind::Dialog, "IDD_DLG_CONEINTERFERENCE"), nullptr);
    EXPECT_EQ(findResource(lib, ResourceKind::Dialog, nullptr), nullptr);

    unregisterInstance(lib);
    EXPECT_EQ(findResource(lib, ResourceKind::Dialog, "IDD_DLG_MITER"), nullptr);
    EXPECT_EQ(findResource(nullptr, ResourceKind::Menu, MAKEINTRESOURCE(20)), &menu);
}
