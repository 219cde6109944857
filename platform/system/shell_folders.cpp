// SHGetFolderPathA on the XDG base folders and the user's documents folder.
#include "platform/win_shell.h"
#include "platform/system/internal_shell_text.h"
#include "platform/system/internal_user_dirs.h"

#include <cstdlib>
#include <string>

namespace {
// An XDG variable counts only when it holds an absolute path.
std::string xdgFolder(const char* variable, const char* fallbackBelowHome)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return std::string();
    return std::string(home) + fallbackBelowHome;
}
}  // namespace

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, LPSTR path)
{
    if (!path)
        return E_INVALIDARG;
    path[0] = '\0';
    std::string result;
    switch (folder & 0xFF) {
    case CSIDL_LOCAL_APPDATA: result = xdgFolder("XDG_DATA_HOME", "/.local/share"); break;
    case CSIDL_APPDATA: result = xdgFolder("XDG_CONFIG_HOME", "/.config"); break;
    case CSIDL_PERSONAL: result = tubrix_platform::shellarea::userDir("DOCUMENTS"); break;
    default: return E_INVALIDARG;
    }
    // A path that does not fit is a failure, not a truncated folder name.
    if (result.empty() || result.size() >= MAX_PATH)
        return E_FAIL;
    if ((folder & CSIDL_FLAG_CREATE) && !tubrix_platform::shellarea::makeUserFolder(result))
        return E_FAIL;
    tubrix_platform::shellarea::copyToBuffer(result, path, MAX_PATH);
    return S_OK;
}
