// The store's file on disk, as every instance of the program shares it:
// reading it safely, telling whether another instance replaced it, the lock
// held while one instance merges its changes in, setting a file that cannot
// be read aside, and clearing away temporaries of killed writes.
#pragma once

#include <string>

namespace tubrix_platform::shellarea {

// Enough of a file's status to see that it was replaced or rewritten.
struct FileIdentity {
    bool exists = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedNs = 0, changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity identityOf(const std::string& path);

enum class StoreFileRead {
    Missing,     // no file: a store that starts empty
    Read,        // text holds the file
    NotAFile,    // a folder, FIFO or device stands there
    TooLarge,    // beyond REGISTRY_FILE_MAX: not read at all
    Unreadable,  // it exists but cannot be read (error tells why)
};
// Never blocks on what stands at the path and never throws. `read` is the
// identity of the file the text came from (not existing when it is missing).
StoreFileRead readStoreFile(const std::string& path, std::string& text, int& error, FileIdentity& read);

// Held while one instance re-reads the store, applies its own changes and
// writes it: a lock on the folder that holds the store, which exists from
// then on. Waits a little for another instance, never for ever.
class StoreFolderLock {
public:
    explicit StoreFolderLock(const std::string& storePath);
    ~StoreFolderLock();
    StoreFolderLock(const StoreFolderLock&) = delete;
    StoreFolderLock& operator=(const StoreFolderLock&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// The file a store path stands for: a symbolic link is followed (relative
// links from the link's folder) to what it names, which need not exist yet;
// a path that is no link is itself. Empty for a loop of links.
std::string storeFileTarget(const std::string& path);

// Replaces the store's file whole and atomically with text: written beside
// the file the path stands for (through a link to its target, so the link
// stays), with the mode that file had (0644 less the umask for a new one),
// synced, then renamed over it. False with errno's reason in why when it
// could not be written (a full disk, no permission); the file is then as
// it was.
bool writeStoreFile(const std::string& path, const std::string& text, std::string& why);

// Moves the file at path to a new name beside it ("<name>.damaged", then
// "<name>.damaged.2", ...), never over another file. The new name, or empty
// when it could not be moved.
std::string setStoreFileAside(const std::string& path);

// Removes "<store>.tmp.<digits>" files of killed writes: regular files of
// this user that are empty or hold a store. Called under the folder lock,
// when no other instance is writing.
void removeStaleStoreTemporaries(const std::string& storePath);

}  // namespace tubrix_platform::shellarea
