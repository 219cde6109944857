// Publishing the classes hive's file types to a Linux desktop: for every
// ".ext" key whose ProgID has a shell\open\command, a shared-mime-info
// package and a desktop entry under the per-user data folder, then the
// desktop's database tools.
#pragma once

#include <string>
#include <vector>

namespace tubrix_platform::shellarea {

// Splits a Windows-style command line ("prog" "%1") into its words: a word
// in double quotes may hold blanks; the quotes are dropped.
std::vector<std::string> commandWords(const std::string& command);
// One Exec= value: each word quoted as the desktop-entry format asks, "%1"
// becoming the file field code. Empty when a word cannot be represented.
std::string desktopExecLine(const std::string& command);
// "application/x-" + the ProgID in the characters a MIME subtype allows.
std::string mimeTypeFor(const std::string& progId);

// Writes the files of every published type into `dataFolder` and runs the
// tools. Returns the number of types published.
int publishAssociations(const std::string& dataFolder);

}  // namespace tubrix_platform::shellarea
