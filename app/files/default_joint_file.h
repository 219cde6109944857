// The per-class default joint file in the defaults folder: the module's
// class key, ".", "kxj". Class keys come from module libraries, so a key is
// used only when it is a plain file name.
#pragma once

#include <string>

// Longest defaults folder path the commands use, so the whole path stays
// within 259 characters.
inline constexpr std::size_t DEFAULTS_FOLDER_MAX = 195;

// A non-empty name of at most 59 characters with no path separator, no
// control character, and neither "." nor "..".
bool is_plain_class_key(const char* className);
// folder + "/" + className + ".kxj"; empty when the class key is not plain or
// the folder is empty or longer than DEFAULTS_FOLDER_MAX.
std::string default_joint_file(const std::string& defaultsFolder, const char* className);

// Why a class has, or has not, a default joint file of its own.
enum DefaultJointPath : int {
    DEFAULT_PATH_READY = 0,       // path holds the file (which need not exist yet)
    DEFAULT_PATH_NO_FOLDER,       // the defaults folder cannot be found or made
    DEFAULT_PATH_FOLDER_TOO_LONG, // its path leaves no room for the file name; path holds the folder
    DEFAULT_PATH_NOT_PLAIN,       // the class key is no plain file name
};
// The default joint file of the class in the per-user defaults folder
// (made when missing); path is emptied unless the result says otherwise.
DefaultJointPath default_joint_path(const char* className, std::string& path);
