// What the shell did, for tests: with recording on, ShellExecuteA and the
// helper programs of the association publisher are recorded instead of run
// (SHChangeNotify is always recorded).
#pragma once

#include "platform/wintypes.h"

#include <string>
#include <vector>

namespace tubrix_platform::shellarea {

struct ShellCall {
    std::string kind;               // "ShellExecute", "SHChangeNotify" or "run"
    std::string verb;               // ShellExecute: the verb as given ("" for none)
    std::string target;             // ShellExecute: the resolved file path or URL
    LONG event = 0;                 // SHChangeNotify
    UINT flags = 0;                 // SHChangeNotify
    std::vector<std::string> argv;  // run: the helper's argument list
};

bool shellRecording();
// Under the test harness (headless) and without a capture, the shell neither
// launches programs nor writes desktop files: a test never reaches the
// desktop of the machine it runs on by accident.
bool shellSilenced();
void setShellRecording(bool on);
void recordShellCall(ShellCall call);
const std::vector<ShellCall>& shellCalls();
void clearShellCalls();

// Runs a program found on PATH with an argument list (never through a
// command interpreter) and waits for it; or records it. False when it could
// not be started or failed.
bool runHelper(const std::vector<std::string>& argv);

// Writes a whole file through a temporary file and a rename, making the
// folders it needs; the file is flushed before the rename and its folder
// after it. False on failure (the old file, if any, is kept).
bool writeFileAtomically(const std::string& path, const std::string& text);

}  // namespace tubrix_platform::shellarea
