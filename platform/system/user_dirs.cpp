// The user's folders from user-dirs.dirs, parsed here as plain text.
#include "platform/system/internal_user_dirs.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace tubrix_platform::shellarea {

namespace {

// The home folder when it is an absolute path, else empty.
std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::string(home) : std::string();
}

std::string withoutTrailingSlashes(std::string path)
{
    // The size check keeps the root: "/a//" becomes "/a", but "/" stays as it is.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The folder of one line, or empty when the line names none of `key`.
std::string folderOfLine(const std::string& line, const std::string& key, const std::string& home)
{
    std::size_t at = line.find_first_not_of(" \t");
    // Matching the start is enough, because the next character that is not a blank must be '='. A
    // longer name with the same beginning fails there, and a comment line fails here.
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0)
        return std::string();
    at = line.find_first_not_of(" \t", at + key.size());
    if (at == std::string::npos || line[at] != '=')
        return std::string();
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line[at] != '"')
        return std::string();
    std::string value;
    bool closed = false;
    for (++at; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') {
            closed = true;
            break;
        }
        // A backslash takes the next character as it is, so an escaped quote does not end the
        // value.
        if (c == '\\' && at + 1 < line.size())
            value += line[++at];
        else
            value += c;
    }
    if (!closed)
        return std::string();
    const std::string homeWord = "$HOME";
    // $HOME counts only as a whole first component. With home "/h/u", "$HOME/Music" gives
    // "/h/u/Music", while "$HOMEX/Music" falls through and is dropped because it does not start
    // with a slash.
    if (value.compare(0, homeWord.size(), homeWord) == 0 &&
        (value.size() == homeWord.size() || value[homeWord.size()] == '/')) {
        if (home.empty())
            return std::string();
        return withoutTrailingSlashes(home + value.substr(homeWord.size()));
    }
    if (!value.empty() && value[0] == '/')
        return withoutTrailingSlashes(value);
    return std::string();
}

}  // namespace

// The last line that yields a folder wins; a later line that is malformed or relative leaves the
// earlier result standing.
std::string userDirIn(const std::string& text, const std::string& name, const std::string& home)
{
    const std::string key = "XDG_" + name + "_DIR";
    std::string folder;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (std::string named = folderOfLine(line, key, home); !named.empty())
            folder = std::move(named);
    }
    return folder;
}

// A relative XDG_CONFIG_HOME is ignored in favour of .config in the home folder. When the file
// cannot be read or names no such folder, the home folder itself is the answer, which is empty if
// HOME is not absolute.
std::string userDir(const std::string& name)
{
    const std::string home = homeFolder();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base = config && config[0] == '/' ? std::string(config) : std::string();
    if (base.empty()) {
        if (home.empty())
            return std::string();
        base = home + "/.config";
    }
    std::ifstream in(base + "/user-dirs.dirs", std::ios::binary);
    std::string text;
    if (in) {
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    const std::string folder = userDirIn(text, name, home);
    return folder.empty() ? home : folder;
}

bool makeUserFolder(const std::string& folder)
{
    if (folder.empty() || folder[0] != '/')
        return false;
    // Creates the parents from the top down: "/a/b/c" makes "/a", then "/a/b", then the whole
    // path. The search starts at 1 to skip the root slash.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // mkdir also reports EEXIST for a plain file, so the type is checked here; stat follows links,
    // so a link to a folder passes.
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace tubrix_platform::shellarea
