// ShellExecuteA "open": the desktop opener through Qt (which starts it with
// an argument list, never through a command interpreter).
#include "platform/win_shell.h"
#include "platform/system/internal_shell_record.h"
#include "platform/system/internal_shell_text.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tubrix_platform::shellarea;

namespace {
HINSTANCE result(int code)
{
    return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code));
}

bool hasScheme(const std::string& target, const char* scheme)
{
    return strncasecmp(target.c_str(), scheme, std::strlen(scheme)) == 0;
}

// A local target: "file:" URLs and plain paths, backslashes taken as
// separators, relative paths against the current folder.
std::string localPath(std::string target)
{
    if (hasScheme(target, "file:")) {
        target = nativePath(target.c_str() + 5);
        // The leading slashes (all of them when there is nothing else) become one.
        target.replace(0, target.find_first_not_of('/'), 1, '/');
    } else {
        target = nativePath(target.c_str());
    }
    if (!target.empty() && target.front() != '/') {
        char folder[4096];
        if (getcwd(folder, sizeof folder))
            target = std::string(folder) + "/" + target;
    }
    return target;
}
}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, int)
{
    if (!file || !*file)
        return result(SE_ERR_FNF);
    if (verb && *verb && strcasecmp(verb, "open") != 0)
        return result(SE_ERR_NOASSOC);
    std::string target = file;
    QUrl url;
    if (hasScheme(target, "http:") || hasScheme(target, "https:") || hasScheme(target, "mailto:")) {
        url = QUrl(QString::fromUtf8(target.c_str()));
    } else {
        target = localPath(target);
        struct stat info;
        if (stat(target.c_str(), &info) != 0)
            return result(SE_ERR_FNF);
        url = QUrl::fromLocalFile(QString::fromUtf8(target.c_str()));
    }
    if (shellSilenced())
        return result(42);
    if (shellRecording()) {
        ShellCall call;
        call.kind = "ShellExecute";
        call.verb = verb ? verb : "";
        call.target = target;
        recordShellCall(std::move(call));
        return result(42);
    }
    return result(QDesktopServices::openUrl(url) ? 42 : SE_ERR_NOASSOC);
}
