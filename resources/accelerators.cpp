// The frame's accelerator table, spelt "MyAcclerators" as the loader asks.
// Ids from 0x8000 are the accelerator-only commands of the frame.
#include "platform/resource_registry.h"
#include "platform/win_menu.h"
#include "platform/win_window.h"
#include "resources/program_resources.h"

namespace {

// FVIRTKEY makes the second field a virtual-key code. For digits and capital letters that code
// equals the character, so '0' and 'R' can be written as they are.
constexpr BYTE CTRL = FVIRTKEY | FCONTROL;
constexpr BYTE SHIFT = FVIRTKEY | FSHIFT;
constexpr BYTE KEY = FVIRTKEY;

// The modifier is part of the match, so one key can carry two commands: F6 sends 2020 and Shift+F6
// sends 2038. Ctrl with a digit sends 0x8000 plus that digit, so Ctrl+7 gives 0x8007.
const AcceleratorResource acceleratorTable = {
    {CTRL, '0', 0x8000}, {CTRL, '1', 0x8001}, {CTRL, '2', 0x8002}, {CTRL, '3', 0x8003},
    {CTRL, '4', 0x8004}, {CTRL, '5', 0x8005}, {CTRL, '6', 0x8006}, {CTRL, '7', 0x8007},
    {CTRL, '8', 0x8008}, {CTRL, '9', 0x8009}, {CTRL, 'R', 0x800A}, {CTRL, 'W', 0x800B},
    {CTRL, 'E', 0x800C}, {CTRL, 'H', 0x800D}, {KEY, VK_F2, 0x800E}, {CTRL, 'P', 2008},
    {CTRL, 'I', 2022},   {CTRL, 'M', 2023},   {CTRL, 'S', 2001},   {CTRL, 'A', 2037},
    {CTRL, 'D', 2014},   {CTRL, 'N', 2000},   {CTRL, 'O', 2003},   {KEY, VK_F1, 2031},
    {KEY, VK_F6, 2020},  {KEY, VK_F8, 0x800F}, {KEY, VK_F9, 0x8010}, {KEY, VK_F10, 0x8011},
    {KEY, VK_F11, 0x8012}, {KEY, VK_F12, 0x8013}, {SHIFT, VK_F5, 0x8014}, {SHIFT, VK_F6, 2038},
    {KEY, VK_F5, 0x8016}, {CTRL, 'F', 0x8017}, {CTRL, 'T', 0x8018}, {CTRL, 'L', 0x8019},
};

}  // namespace

void resources_register_accelerators()
{
    using namespace tubrix_platform;
    // The table is passed by address; it has static storage, so the address stays valid.
    registerResource(nullptr, ResourceKind::Accelerators, ResourceId::of("MyAcclerators"), &acceleratorTable);
}
