// The Help menu: the manual beside the program, the maker's support page
// and the About dialog. Pages open through the desktop's opener, never
// through a command line.
#include "shell/frame_commands.h"

#include "app/common/frame_windows.h"
#include "app/common/product_identity.h"
#include "shell/frame_command_steps.h"
#include "shell/frame_window.h"
#include "platform/win.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr DWORD PROGRAM_PATH_SIZE = 4096;

// Opens the address; when the desktop could not, a box says where it is:
// a page of this machine by its file's path, which the user can open by hand.
void openPage(HWND frame, const std::string& address, const char* what)
{
    const auto opened = reinterpret_cast<std::intptr_t>(
        ShellExecuteA(frame, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (opened > 32)
        return;
    const std::string local = "file://";
    std::string where = address;
    if (where.compare(0, local.size(), local) == 0) {
        where.erase(0, local.size());
        if (where.size() > 2 && where[0] == '/' && where[2] == ':')
            where.erase(0, 1);  // "/C:/..." is "C:/..."
    }
    MessageBoxA(frame, ("The " + std::string(what) + " could not be opened. It is at:\n" + where).c_str(), "Error",
                MB_ICONINFORMATION);
}

}  // namespace

std::string manual_url(const std::string& programPath)
{
    const std::size_t cut = programPath.find_last_of("/\\");
    std::string folder = cut == std::string::npos ? std::string() : programPath.substr(0, cut);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    // "file:///" before a folder such as C:/..., "file://" before /home/...
    return (!folder.empty() && folder[0] != '/' ? "file:///" : "file://") + folder + "/docs/index.html";
}

std::string support_url()
{
    return product_webaddress() + "/support";
}

void command_manual(HWND frame)
{
    char program[PROGRAM_PATH_SIZE] = {};
    GetModuleFileNameA(nullptr, program, sizeof program);
    openPage(frame, manual_url(program), "manual");
}

void command_support(HWND frame)
{
    openPage(frame, support_url(), "support page");
}

void command_about(HWND frame)
{
    DialogBoxParamA(programInstance, "IDD_DLG_ABOUT", frame, about_dlgproc, 0);
    full_redraw();
}
