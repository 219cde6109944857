#include "app/files/file_paths.h"

#include "platform/win_kernel.h"
#include "platform/win_shell.h"

#include <cstring>
#include <filesystem>
#include <system_error>

bool is_directory(const char* path)
{
    std::error_code error;
    return path && std::filesystem::is_directory(path, error);
}

bool file_exists(const char* path)
{
    std::error_code error;
    return path && std::filesystem::exists(path, error);
}

int path_append(char* path, const char* name)
{
    const std::size_t length = std::strlen(path);
    const std::size_t nameLength = std::strlen(name);
    if (length + nameLength + 1 > PATH_BUFFER_SIZE - 1)
        return 1;
    path[length] = '/';
    std::memcpy(path + length + 1, name, nameLength + 1);
    return 0;
}

int defaults_folder(char* buffer)
{
    buffer[0] = '\0';
    if (SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK)
        return 2;
    // The data folder of a fresh account may not exist yet; the desktop's
    // rule is to make it when something is to be stored there.
    if (!is_directory(buffer)) {
        std::error_code error;
        std::filesystem::create_directories(buffer, error);
        if (!is_directory(buffer))
            return 1;
    }
    for (const char* level : {"Quandrel", "TBX", "1.0", "defaults"}) {
        // A name that does not fit would leave the buffer on the parent folder.
        if (path_append(buffer, level) != 0)
            return 1;
        if (is_directory(buffer))
            continue;
        if (!CreateDirectoryA(buffer, nullptr) && GetLastError() != static_cast<DWORD>(ERROR_ALREADY_EXISTS))
            return 1;
        // A file of that name is no folder.
        if (!is_directory(buffer))
            return 1;
    }
    return 0;
}
