// Combo boxes: the editable drop-down and the drop-down list.
#pragma once

#include "platform/wintypes.h"

// Styles (the kind is the low two bits).
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;

// Messages (the combo box range 0x0140-0x018F).
constexpr UINT CB_ADDSTRING = 0x0150;        // lParam text; sorted under CBS_SORT
constexpr UINT CB_INSERTSTRING = 0x0151;     // wParam index (-1: at the end, never sorted), lParam text
constexpr UINT CB_DELETESTRING = 0x0152;     // wParam index -> remaining count
constexpr UINT CB_RESETCONTENT = 0x0153;     // empties the list and the edit text
constexpr UINT CB_GETCOUNT = 0x0154;
constexpr UINT CB_GETCURSEL = 0x0155;        // CB_ERR when nothing is selected
constexpr UINT CB_SETCURSEL = 0x0156;        // wParam index (-1: none); no notification
constexpr UINT CB_GETLBTEXT = 0x0157;        // wParam index, lParam buffer (see below) -> length
constexpr UINT CB_GETLBTEXTLEN = 0x0158;
constexpr UINT CB_FINDSTRING = 0x0159;       // wParam start, lParam prefix -> index
constexpr UINT CB_FINDSTRINGEXACT = 0x015A;  // wParam start, lParam text -> index
constexpr UINT CB_SELECTSTRING = 0x015B;     // wParam start, lParam prefix -> index; no notification
constexpr UINT CB_SHOWDROPDOWN = 0x015C;     // wParam TRUE opens, FALSE closes the list
constexpr UINT CB_GETDROPPEDSTATE = 0x015D;

// CB_GETLBTEXT copies at most this many bytes, terminator included, cut on
// a character boundary: the message carries no buffer size, and every
// caller's buffer holds at least a path.
constexpr int CB_GETLBTEXT_LIMIT = 260;

constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;

// Notifications in the high word of WM_COMMAND's wParam.
constexpr WORD CBN_SELCHANGE = 1;   // the user changed the selection
constexpr WORD CBN_EDITCHANGE = 5;  // the user changed the edit text
constexpr WORD CBN_DROPDOWN = 7;    // the list is about to show
