// The steps the settings store and the shell's records share when they
// write a file whole: the folders on its path, every byte written and on
// disk, and the folder's entry on disk after a rename.
#pragma once

#include <string>

namespace tubrix_platform::shellarea {

// Makes every folder of the path (mode 0755); true when they all exist.
bool makeFolders(const std::string& folder);

// Writes all of text to fd, going on after an interrupted write, then
// flushes it to disk. False on the first failure, with errno as it left it.
bool writeAllSynced(int fd, const std::string& text);

// Flushes a folder's entries (a rename is on disk only once its folder is).
void syncFolder(const std::string& folder);

}  // namespace tubrix_platform::shellarea
