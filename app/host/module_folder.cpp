/*
 * Derives the program's folder from the running program's file path and builds module paths on it.
 * An unknown program path gives an empty folder, and module_library_path then refuses relative
 * paths.
 */
#include "app/host/module_folder.h"

#include "platform/win.h"

std::string program_folder()
{
    char path[4096] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // A length equal to the buffer size means truncation, treated as unknown.
    std::string program(path, length < sizeof path ? length : 0);
    std::size_t slash = program.find_last_of('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

std::string modules_folder()
{
    return program_folder() + "/modules";
}

std::string module_library_path(const char* path)
{
    if (!path || !*path)
        return std::string();
    if (path[0] == '/')
        return path;
    std::string folder = program_folder();
    if (folder.empty())
        return std::string();  // unknown program folder: load nothing
    return folder + "/" + path;
}
