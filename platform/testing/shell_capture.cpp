#include "platform/testing/shell_capture.h"

namespace tubrix_platform::harness {

ShellCapture::ShellCapture()
{
    shellarea::clearShellCalls();
    shellarea::setShellRecording(true);
}

ShellCapture::~ShellCapture()
{
    shellarea::setShellRecording(false);
    shellarea::clearShellCalls();
}

const std::vector<ShellCall>& ShellCapture::calls() const
{
    return shellarea::shellCalls();
}

std::vector<ShellCall> ShellCapture::callsOf(const std::string& kind) const
{
    std::vector<ShellCall> matching;
    for (const ShellCall& call : calls())
        if (call.kind == kind)
            matching.push_back(call);
    return matching;
}

}  // namespace tubrix_platform::harness
