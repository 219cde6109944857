// The desktop shell: per-user folders, opening a document or web page,
// association change notices, and files dropped on a window.
#pragma once

#include "platform/wintypes.h"
#include "platform/win_kernel.h"

using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_APPDATA = 0x001a;
constexpr int CSIDL_LOCAL_APPDATA = 0x001c;
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;

// CSIDL_LOCAL_APPDATA: $XDG_DATA_HOME, else ~/.local/share. CSIDL_APPDATA:
// $XDG_CONFIG_HOME, else ~/.config. CSIDL_PERSONAL: the documents folder the
// desktop names in user-dirs.dirs, else the home folder. With
// CSIDL_FLAG_CREATE a missing folder is made (E_FAIL when it cannot be).
// `path` has room for MAX_PATH bytes.
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_NOASSOC = 31;

// Verb "open" (or none) hands the file or URL to the desktop's opener,
// without any command interpreter in between; parameters and folder are
// not used. A result above 32 is success; SE_ERR_FNF for a local file that
// does not exist, SE_ERR_NOASSOC for another verb or an opener that failed.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, int show);

constexpr LONG SHCNE_ASSOCCHANGED = 0x08000000;
constexpr UINT SHCNF_IDLIST = 0x0000;

// SHCNE_ASSOCCHANGED publishes the file types of the classes hive to the
// desktop (a shared-mime-info package and a desktop entry per type under the
// per-user data folder, then the desktop's own database tools).
void SHChangeNotify(LONG event, UINT flags, const void* item1, const void* item2);

// Dropped files. A window that accepts them gets WM_DROPFILES (posted) with
// the drop in wParam; the drop lives until DragFinish. Only local files are
// passed on, in the order they were dropped.
constexpr UINT WM_DROPFILES = 0x0301;
void DragAcceptFiles(HWND window, BOOL accept);
// index 0xFFFFFFFF: the number of files. A null buffer: the length of that
// path. Otherwise the path, cut to the capacity; returns the bytes copied.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT capacity);
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);
