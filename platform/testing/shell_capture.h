// Tests: ShellExecuteA, SHChangeNotify and the desktop helper programs are
// recorded instead of run while a ShellCapture lives.
#pragma once

#include "platform/system/internal_shell_record.h"

#include <vector>

namespace tubrix_test {

using ShellCall = tubrix_platform::shellarea::ShellCall;

class ShellCapture {
public:
    ShellCapture();
    ~ShellCapture();
    ShellCapture(const ShellCapture&) = delete;
    ShellCapture& operator=(const ShellCapture&) = delete;

    const std::vector<ShellCall>& calls() const;
    // The calls of one kind ("ShellExecute", "SHChangeNotify", "run").
    std::vector<ShellCall> callsOf(const std::string& kind) const;
};

}  // namespace tubrix_test
