// The store behind the registry calls: two hives of keys with values, kept
// in memory and, unless a test asked for a memory-only store, in one file
// that every instance of the program shares. Each change is written at
// once: under a lock the file is read again, this instance's changes not yet
// written are applied to what it holds, and the result replaces it whole and
// atomically, so two instances never undo each other's changes. Before a
// lookup the store takes in a file another instance has written since.
//
// A file that cannot be read, or only in part, is never overwritten: it is
// set aside under a name of its own (or, when that fails, left alone and
// the store kept in memory for the run), and the user is told once.
//
// A change whose write failed (the lock busy, a full disk) stays pending: it
// goes with the next write, and at the latest when the store ends (for the
// process's store, when the program exits). Until then only this
// instance's own changes are laid over each fresh read; what was kept of a
// file set aside only fills in what the fresh read lacks.
#pragma once

#include "platform/system/internal_registry_file.h"
#include "platform/system/internal_registry_format.h"
#include "platform/wintypes.h"

#include <memory>
#include <string>
#include <vector>

namespace tubrix_platform::shellarea {

class RegistryStore {
public:
    // A store of its own; the process uses current(), and tests may play two
    // instances of the program with two of these.
    RegistryStore() = default;
    // Writes what is still pending.
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;
    // The store of the process: file-backed at the configured location.
    static RegistryStore& current();

    RegistryKey& hive(Hive which);
    // Null when a level is missing.
    RegistryKey* find(Hive which, const std::vector<std::string>& levels);

    // Creates missing levels; `created` tells whether the last one is new.
    // False (nothing made) for a path beyond the limits.
    bool create(Hive which, const std::vector<std::string>& levels, bool& created);
    // Creates the key when it is missing.
    void setValue(Hive which, const std::vector<std::string>& levels, RegistryValue value);
    // ERROR_SUCCESS, or ERROR_FILE_NOT_FOUND when there is no such value.
    LONG deleteValue(Hive which, const std::vector<std::string>& levels, const std::string& name);
    // ERROR_SUCCESS; ERROR_FILE_NOT_FOUND; ERROR_ACCESS_DENIED for a key with subkeys.
    LONG deleteKey(Hive which, const std::vector<std::string>& levels);

    // Drops everything and keeps the store in memory only.
    void useMemory();
    // Reads the store from `path` (empty when the file does not exist) and
    // writes every later change back to it.
    void useFile(const std::string& path);
    const std::string& filePath() const { return path_; }

    // What the user is to be told about the store's file; empty when all is well.
    const std::string& notice() const { return notice_; }
    // What the user is to be told about settings that could not be saved;
    // empty while every write has gone to the file.
    const std::string& saveNotice() const { return saveNotice_; }
    // Shows each notice in a message box, once in the life of the store.
    void tellUser();

private:
    struct Change {
        enum Kind { CreateKey, SetValue, DeleteValue, DeleteKey, KeepTree } kind;
        Hive hive;
        std::vector<std::string> levels;
        RegistryValue value;  // SetValue; DeleteValue: the name only
        // KeepTree: every key and value of it that is not there.
        std::shared_ptr<const RegistryTree> kept = nullptr;
    };
    static void apply(RegistryTree& tree, const Change& change);
    void commit(Change change);
    void ensureLoaded();
    void refresh();
    void load();
    bool readFile(RegistryTree& into, FileIdentity& identity);
    bool setAside(const std::string& why, bool partly);
    // What could be read of a file set aside, as one change of this
    // instance, so that the next write keeps it.
    void keepAsChange(const RegistryTree& tree);
    void giveUpFile(const std::string& why);
    bool save();

    bool loaded_ = false;
    std::string path_;
    bool fileUnusable_ = false;  // never written again in this run
    FileIdentity known_;         // the file as last read or written
    RegistryTree tree_;
    std::vector<Change> pending_;  // made here, not yet in the file
    std::string notice_;
    bool told_ = false;
    std::string saveNotice_;
    bool saveTold_ = false;
};

// Default location: $XDG_CONFIG_HOME/tubrix/registry, else
// ~/.config/tubrix/registry.
std::string defaultRegistryPath();

}  // namespace tubrix_platform::shellarea
