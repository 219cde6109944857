// The user's own folders as the desktop names them: the lines
// XDG_<NAME>_DIR="..." of user-dirs.dirs in the per-user configuration
// folder. The file is read as data, never run: only a quoted "$HOME/..."
// or "/..." counts, a backslash takes the character after it as it stands.
#pragma once

#include <string>

namespace tubrix_platform::shellarea {

// The folder the last well-formed XDG_<name>_DIR line of `text` names
// (name as "DOCUMENTS"), without a trailing slash; empty when no line does.
std::string userDirIn(const std::string& text, const std::string& name, const std::string& home);

// The folder of `name` from $XDG_CONFIG_HOME/user-dirs.dirs (else
// ~/.config/user-dirs.dirs); the home folder when the file or its line is
// missing. Empty without a home folder.
std::string userDir(const std::string& name);

// Makes the folder and the folders above it that are missing. False when
// it cannot be made (or something other than a folder stands there).
bool makeUserFolder(const std::string& folder);

}  // namespace tubrix_platform::shellarea
