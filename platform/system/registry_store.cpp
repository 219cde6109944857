// The process's registry store: lookups that take in other instances'
// writes, changes merged into the shared file, and what to do with a file
// that cannot be read.
#include "platform/system/internal_registry_store.h"
#include "platform/win_registry.h"
#include "platform/win_window.h"
#include "platform/window/internal_window.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tubrix_platform::shellarea {

namespace {

RegistryKey* walk(RegistryKey* key, const std::vector<std::string>& levels)
{
    for (const std::string& level : levels) {
        auto it = key->subkeys.find(foldedName(level));
        if (it == key->subkeys.end())
            return nullptr;
        key = it->second.get();
    }
    return key;
}

RegistryKey& walkCreating(RegistryKey* key, const std::vector<std::string>& levels, bool* created)
{
    if (created)
        *created = false;
    for (const std::string& level : levels) {
        auto& slot = key->subkeys[foldedName(level)];
        if (created)
            *created = !slot;
        if (!slot) {
            slot = std::make_unique<RegistryKey>();
            slot->name = level;
        }
        key = slot.get();
    }
    return *key;
}

// The keys and values of from that into lacks; nothing of into changes.
// Without recursion, for a deep tree.
void fillInto(RegistryKey& into, const RegistryKey& from)
{
    std::vector<std::pair<RegistryKey*, const RegistryKey*>> stack{{&into, &from}};
    while (!stack.empty()) {
        auto [target, source] = stack.back();
        stack.pop_back();
        for (const auto& [folded, value] : source->values)
            target->values.emplace(folded, value);
        for (const auto& [folded, sub] : source->subkeys) {
            auto& slot = target->subkeys[folded];
            if (!slot) {
                slot = std::make_unique<RegistryKey>();
                slot->name = sub->name;
            }
            stack.push_back({slot.get(), sub.get()});
        }
    }
}

bool sameValue(const RegistryValue& a, const RegistryValue& b)
{
    return a.name == b.name && a.type == b.type && a.data == b.data;
}

std::string readFailure(int error)
{
    if (error == EACCES || error == EPERM)
        return "there is no permission to read it";
    return std::strerror(error);
}

}  // namespace

std::string defaultRegistryPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            return std::string();
        base = std::string(home) + "/.config";
    }
    return base + "/tubrix/registry";
}

RegistryStore& RegistryStore::current()
{
    // Ends after main has returned (or exit was called): what is pending is
    // written then.
    static RegistryStore store;
    return store;
}

RegistryStore::~RegistryStore()
{
    if (pending_.empty() || path_.empty() || fileUnusable_)
        return;
    if (!save())
        std::fprintf(stderr, "%s\n",
                     ("The settings could not be saved to " + path_ + "; the changes of this run are lost.").c_str());
}

void RegistryStore::ensureLoaded()
{
    if (loaded_)
        return;
    // Under the test harness the store starts in memory: tests never read or
    // write the settings of the machine they run on.
    if (headlessMode())
        useMemory();
    else
        useFile(defaultRegistryPath());
}

RegistryKey& RegistryStore::hive(Hive which)
{
    ensureLoaded();
    refresh();
    return tree_.root(which);
}

RegistryKey* RegistryStore::find(Hive which, const std::vector<std::string>& levels)
{
    return walk(&hive(which), levels);
}

bool RegistryStore::create(Hive which, const std::vector<std::string>& levels, bool& created)
{
    created = false;
    if (!keyWithinLimits(levels))
        return false;
    walkCreating(&hive(which), levels, &created);
    if (created)
        commit(Change{Change::CreateKey, which, levels, {}});
    return true;
}

void RegistryStore::setValue(Hive which, const std::vector<std::string>& levels, RegistryValue value)
{
    // Writing what is already there changes nothing, and so must not be
    // replayed over what another instance writes.
    if (RegistryKey* key = find(which, levels)) {
        auto it = key->values.find(foldedName(value.name));
        if (it != key->values.end() && sameValue(it->second, value))
            return;
    }
    commit(Change{Change::SetValue, which, levels, std::move(value)});
}

LONG RegistryStore::deleteValue(Hive which, const std::vector<std::string>& levels, const std::string& name)
{
    RegistryKey* key = find(which, levels);
    if (!key || key->values.find(foldedName(name)) == key->values.end())
        return ERROR_FILE_NOT_FOUND;
    RegistryValue named;
    named.name = name;
    commit(Change{Change::DeleteValue, which, levels, std::move(named)});
    return ERROR_SUCCESS;
}

LONG RegistryStore::deleteKey(Hive which, const std::vector<std::string>& levels)
{
    RegistryKey* key = levels.empty() ? nullptr : find(which, levels);
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    if (!key->subkeys.empty())
        return ERROR_ACCESS_DENIED;
    commit(Change{Change::DeleteKey, which, levels, {}});
    return ERROR_SUCCESS;
}

void RegistryStore::apply(RegistryTree& tree, const Change& change)
{
    RegistryKey* root = &tree.root(change.hive);
    switch (change.kind) {
    case Change::CreateKey:
        walkCreating(root, change.levels, nullptr);
        break;
    case Change::SetValue:
        walkCreating(root, change.levels, nullptr).values[foldedName(change.value.name)] = change.value;
        break;
    case Change::DeleteValue:
        if (RegistryKey* key = walk(root, change.levels))
            key->values.erase(foldedName(change.value.name));
        break;
    case Change::KeepTree:
        // What another instance has written since is newer than what was
        // kept of the old file: the kept tree only fills in.
        for (Hive which : {Hive::CurrentUser, Hive::ClassesRoot})
            fillInto(tree.root(which), change.kept->root(which));
        break;
    case Change::DeleteKey: {
        std::vector<std::string> parentLevels = change.levels;
        parentLevels.pop_back();
        RegistryKey* parent = walk(root, parentLevels);
        if (!parent)
            break;
        auto it = parent->subkeys.find(foldedName(change.levels.back()));
        // Another instance may have given it subkeys since: a key with
        // subkeys is never deleted.
        if (it != parent->subkeys.end() && it->second->subkeys.empty())
            parent->subkeys.erase(it);
        break;
    }
    }
}

void RegistryStore::commit(Change change)
{
    apply(tree_, change);
    if (path_.empty() || fileUnusable_)
        return;
    pending_.push_back(std::move(change));
    save();
}

void RegistryStore::useMemory()
{
    loaded_ = true;
    path_.clear();
    fileUnusable_ = false;
    known_ = FileIdentity();
    tree_ = RegistryTree();
    pending_.clear();
    notice_.clear();
    told_ = false;
    saveNotice_.clear();
    saveTold_ = false;
}

void RegistryStore::useFile(const std::string& path)
{
    useMemory();
    path_ = path;
    if (!path_.empty())
        load();
}

void RegistryStore::refresh()
{
    if (path_.empty() || fileUnusable_ || identityOf(path_) == known_)
        return;
    load();
}

void RegistryStore::load()
{
    RegistryTree fresh;
    readFile(fresh, known_);
    for (const Change& change : pending_)
        apply(fresh, change);
    tree_ = std::move(fresh);
    // What was kept of a file set aside is written back at once: it must
    // not depend on a setting changing in this run to survive the next.
    if (!pending_.empty() && !fileUnusable_)
        save();
}

bool RegistryStore::readFile(RegistryTree& into, FileIdentity& identity)
{
    std::string text;
    int error = 0;
    // The identity of the very file read, so that one another instance puts
    // in its place a moment later is not mistaken for it.
    switch (readStoreFile(path_, text, error, identity)) {
    case StoreFileRead::Missing:
        return true;
    case StoreFileRead::Read:
        break;
    case StoreFileRead::NotAFile:
        giveUpFile("it is not a file");
        return false;
    case StoreFileRead::TooLarge:
    case StoreFileRead::Unreadable: {
        const bool kept = setAside(error ? readFailure(error)
                                         : "it is larger than the " + std::to_string(REGISTRY_FILE_MAX >> 20) +
                                               " MB a settings store may hold",
                                   false);
        identity = identityOf(path_);
        return kept;
    }
    }
    const RegistryRead read = parseRegistryText(text, into);
    bool kept = true;
    if (!read.ours) {
        into = RegistryTree();
        kept = setAside("it is not a settings store of this program", false);
    } else if (read.damaged > 0) {
        kept = setAside(std::to_string(read.damaged) + (read.damaged == 1 ? " line" : " lines") +
                            " of it could not be read",
                        true);
        if (kept)
            keepAsChange(into);  // the file that held them is gone from its place
    }
    if (!read.ours || read.damaged > 0)
        identity = identityOf(path_);
    return kept;
}

void RegistryStore::keepAsChange(const RegistryTree& tree)
{
    auto kept = std::make_shared<RegistryTree>();
    for (Hive which : {Hive::CurrentUser, Hive::ClassesRoot})
        fillInto(kept->root(which), tree.root(which));
    Change change{Change::KeepTree, Hive::CurrentUser, {}, {}, std::move(kept)};
    pending_.push_back(std::move(change));
}

bool RegistryStore::setAside(const std::string& why, bool partly)
{
    // A link stays a link: what it names is set aside.
    const std::string target = storeFileTarget(path_);
    const std::string aside = target.empty() ? std::string() : setStoreFileAside(target);
    if (aside.empty()) {
        giveUpFile(why);
        return false;
    }
    if (notice_.empty()) {
        notice_ = "The saved settings in " + path_ + " could not be read whole (" + why + ").\n" +
                  (partly ? "What could be read is in use; " : "The program starts from its defaults; ") +
                  "the file as it was is kept as " + aside + ".";
    }
    return true;
}

void RegistryStore::giveUpFile(const std::string& why)
{
    fileUnusable_ = true;
    if (notice_.empty()) {
        notice_ = "The saved settings in " + path_ + " could not be read (" + why +
                  ") and are left as they are.\nChanges to the settings last only until the program ends.";
    }
}

bool RegistryStore::save()
{
    StoreFolderLock lock(path_);
    if (!lock.held())
        return false;  // the changes stay pending for the next write
    removeStaleStoreTemporaries(path_);
    RegistryTree merged;
    FileIdentity ignored;
    const bool writable = readFile(merged, ignored);
    for (const Change& change : pending_)
        apply(merged, change);
    bool written = false;
    if (writable) {
        const std::string text = serializeRegistry(merged);
        std::string why;
        if (text.size() > REGISTRY_FILE_MAX)
            why = "they would be larger than the " + std::to_string(REGISTRY_FILE_MAX >> 20) +
                  " MB a settings store may hold";
        else if (const std::string target = storeFileTarget(path_); target != path_)
            removeStaleStoreTemporaries(target);  // beside the file a link names
        written = why.empty() && writeStoreFile(path_, text, why);
        if (!written && saveNotice_.empty())
            saveNotice_ = "The settings could not be saved to " + path_ + " (" + why +
                          ").\nChanges to the settings last only until the program ends, unless a later "
                          "save succeeds.";
    }
    if (written)
        pending_.clear();
    known_ = identityOf(path_);
    tree_ = std::move(merged);
    return written;
}

void RegistryStore::tellUser()
{
    if (!notice_.empty() && !told_) {
        told_ = true;
        MessageBoxA(nullptr, notice_.c_str(), "Settings", MB_OK | MB_ICONWARNING);
    }
    if (!saveNotice_.empty() && !saveTold_) {
        saveTold_ = true;
        MessageBoxA(nullptr, saveNotice_.c_str(), "Settings", MB_OK | MB_ICONWARNING);
    }
}

}  // namespace tubrix_platform::shellarea
