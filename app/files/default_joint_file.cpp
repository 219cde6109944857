/*
 * Builds the path of a class's default joint file, checking the class key and folder length before
 * joining them, so a refused input yields an empty path.
 */
#include "app/files/default_joint_file.h"

#include "app/files/file_paths.h"

#include <cstring>

namespace {
// With the longest folder the path is 195 + 1 + 59 + 4 = 259 characters.
constexpr std::size_t CLASS_KEY_MAX = 59;
}

bool is_plain_class_key(const char* className)
{
    if (!className || !*className)
        return false;
    const std::size_t length = std::strlen(className);
    if (length > CLASS_KEY_MAX)
        return false;
    if (std::strcmp(className, ".") == 0 || std::strcmp(className, "..") == 0)
        return false;
    // The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, from counting as
    // control characters.
    for (const char* c = className; *c; ++c)
        if (*c == '/' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20)
            return false;
    // Two dots in a row are refused anywhere, so "a..b" fails too.
    return std::strstr(className, "..") == nullptr;
}

std::string default_joint_file(const std::string& defaultsFolder, const char* className)
{
    if (defaultsFolder.empty() || defaultsFolder.size() > DEFAULTS_FOLDER_MAX || !is_plain_class_key(className))
        return std::string();
    return defaultsFolder + "/" + className + ".kxj";
}

DefaultJointPath default_joint_path(const char* className, std::string& path)
{
    path.clear();
    char folder[PATH_BUFFER_SIZE] = {};
    if (defaults_folder(folder) != 0)
        return DEFAULT_PATH_NO_FOLDER;
    if (std::strlen(folder) > DEFAULTS_FOLDER_MAX) {
        path = folder;
        return DEFAULT_PATH_FOLDER_TOO_LONG;
    }
    path = default_joint_file(folder, className);
    return path.empty() ? DEFAULT_PATH_NOT_PLAIN : DEFAULT_PATH_READY;
}
