// Menu bar 20 of the frame. The code finds New Joint, Open Recent and Window
// by position and File, Print and Options by text, so neither may move.
#include "platform/resource_registry.h"
#include "platform/win_menu.h"
#include "resources/program_resources.h"

namespace {

// An entry with no text, id, flags or rows of its own. It has to stay above the table that copies
// it, because objects in one file are initialised from top to bottom.
const MenuResourceItem separator{nullptr, 0, 0, {}};

// Popups carry MF_POPUP, id 0 and their own rows; the other rows carry a command id. Positions
// count from 0, so New Joint is 0 and Open Recent 2 within File, and Window is 3 on the bar.
const MenuResource frameMenu = {
    {"&File", 0, MF_POPUP,
     {{"&New Joint", 0, MF_POPUP, {{"&Select a Joint...\tCtrl+n", 2099, 0, {}}, separator}},
      {"&Open Joint/Project\tCtrl+o", 2003, 0, {}},
      {"Open &Recent", 0, MF_POPUP, {{"x", 2041, 0, {}}}},
      {"&Save Joint\tCtrl+s", 2001, 0, {}},
      {"Save Joint &As", 2002, 0, {}},
      {"Save &Project", 2009, 0, {}},
      {"&Close Joint", 2012, 0, {}},
      {"&Duplicate Joint\tCtrl+d", 2014, 0, {}},
      {"S&tore as Default", 2015, 0, {}},
      separator,
      {"P&rinter Setup", 2004, 0, {}},
      {"Pa&ge Setup", 2005, 0, {}},
      separator,
      {"E&xit", 2013, 0, {}}}},
    {"&Print", 0, MF_POPUP,
     {{"main", 3100, 0, {}},
      {"branch", 3101, 0, {}},
      {"&Report", 0, MF_POPUP, {{"Nothing", 3300, 0, {}}}},
      {"&Export DXF", 0, MF_POPUP, {{"Nothing", 3200, 0, {}}}}}},
    {"&Options", 0, MF_POPUP,
     {{"&Settings\tF6", 2020, 0, {}}, separator, {"&inches\tCtrl+i", 2022, 0, {}}, {"&mm\tCtrl+m", 2023, 0, {}}}},
    {"&Window", 0, MF_POPUP,
     {{"&Tile", 4001, 0, {}}, {"&Cascade", 4002, 0, {}}, {"Arrange &Icons", 4004, 0, {}}, {"Close &All", 4003, 0, {}}}},
    {"&Help", 0, MF_POPUP,
     {{"&Manual\tF1", 2031, 0, {}}, {"&Online Support", 2032, 0, {}}, {"&About", 2033, 0, {}}}},
};

}  // namespace

void resources_register_menu()
{
    using namespace tubrix_platform;
    // The table's address is handed over, and it stays valid because the table has static storage.
    registerResource(nullptr, ResourceKind::Menu, ResourceId::of(MAKEINTRESOURCE(20)), &frameMenu);
}
