/*
 * Records a shell change notice while recording is on and, for association changes, publishes the
 * associations under the user's local application data folder; recording does not hold back that
 * second step, only silencing does.
 */
#include "platform/win_shell.h"
#include "platform/system/internal_shell_association.h"
#include "platform/system/internal_shell_record.h"

using namespace tubrix_platform::shellarea;

void SHChangeNotify(LONG event, UINT flags, const void*, const void*)
{
    if (shellRecording()) {
        ShellCall call;
        call.kind = "SHChangeNotify";
        call.event = event;
        call.flags = flags;
        recordShellCall(std::move(call));
    }
    if ((event & SHCNE_ASSOCCHANGED) && !shellSilenced()) {
        char folder[MAX_PATH];
        if (SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) == S_OK)
            publishAssociations(folder);
    }
}
