#include "app/settings/file_association.h"

#include "app/common/product_identity.h"
#include "platform/win.h"

#include <cstring>

namespace {

constexpr const char* PROG_ID = "tubrix_file";
constexpr const char* OPEN_COMMAND_KEY = "tubrix_file\\shell\\open\\command";
constexpr const char* ICON_KEY = "tubrix_file\\DefaultIcon";

// Read into a buffer far larger than a path may be, so that one too long for
// the registration comes whole and is refused rather than cut.
std::string running_program_path()
{
    std::string path(32768, '\0');
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length < path.size() ? length : 0);
    return path;
}

// The default value of a classes key; false when the key or value is missing
// or does not fit into 260 characters.
bool read_default(const std::string& keyPath, char (&buffer)[MAX_PATH])
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    DWORD size = sizeof buffer;
    DWORD type = 0;
    LONG result = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return false;
    if (size == 0 || buffer[size - 1] != '\0') {
        if (size >= sizeof buffer)
            return false;  // no room for the terminator
        buffer[size] = '\0';
    }
    return true;
}

// Creates the key and sets its default value: 0 done, 1 key not made, 2 value not set.
int write_default(const std::string& keyPath, const std::string& text)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return 1;
    LONG result = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? 0 : 2;
}

// The program's folder up to and including its last '/', or failing that '\'.
std::string program_folder_of(const std::string& programPath)
{
    std::size_t cut = programPath.find_last_of('/');
    if (cut == std::string::npos)
        cut = programPath.find_last_of('\\');
    return cut == std::string::npos ? std::string() : programPath.substr(0, cut + 1);
}

}  // namespace

std::string association_command(const std::string& programPath)
{
    return "\"" + programPath + "\" \"%1\"";
}

int association_check(const char* extension)
{
    return association_check_for(extension, running_program_path());
}

int association_check_for(const char* extension, const std::string& programPath)
{
    char value[MAX_PATH] = {};
    if (!read_default(std::string(".") + (extension ? extension : ""), value))
        return 1;
    if (std::strcmp(value, PROG_ID) != 0)
        return 5;
    if (!read_default(OPEN_COMMAND_KEY, value))
        return 2;
    std::string command = value;
    if (command.size() <= 6)
        return 3;
    command.resize(command.size() - 5);  // the blank and "%1" in quotes
    if (command.size() >= 2 && command.front() == '"' && command.back() == '"')
        command = command.substr(1, command.size() - 2);
    return command == programPath ? 0 : 4;
}

int association_register(const char* extension)
{
    return association_register_for(extension, running_program_path());
}

int association_register_for(const char* extension, const std::string& programPath)
{
    // A cut path would name another file, and the check would then compare
    // against the same cut text and answer that all is well.
    if (programPath.size() > MAX_PATH - 1)
        return 3;
    const std::string& path = programPath;
    if (write_default(std::string(".") + (extension ? extension : ""), PROG_ID) != 0)
        return 1;
    if (write_default(PROG_ID, std::string(productName) + " Project File") != 0)
        return 2;
    if (write_default(OPEN_COMMAND_KEY, association_command(path)) != 0)
        return 3;
    if (write_default(ICON_KEY, program_folder_of(path) + "iconfile.ico") != 0)
        return 3;
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return 0;
}

int association_install(const char* extension)
{
    if (association_check(extension) == 0)
        return 0;
    return association_register(extension);
}
