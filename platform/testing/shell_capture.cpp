#include "platform/testing/shell_capture.h"

namespace tubrix_test {

ShellCapture::ShellCapture()
{
    tubrix_platform::shellarea::clearShellCalls();
    tubrix_platform::shellarea::setShellRecording(true);
}

ShellCapture::~ShellCapture()
{
    tubrix_platform::shellarea::setShellRecording(false);
    tubrix_platform::shellarea::clearShellCalls();
}

const std::vector<ShellCall>& ShellCapture::calls() const
{
    return tubrix_platform::shellarea::shellCalls();
}

std::vector<ShellCall> ShellCapture::callsOf(const std::string& kind) const
{
    std::vector<ShellCall> matching;
    for (const ShellCall& call : calls())
        if (call.kind == kind)
            matching.push_back(call);
    return matching;
}

}  // namespace tubrix_test
