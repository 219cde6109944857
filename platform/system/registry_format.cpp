// The store's text form: reading it within the limits, line by line, and
// writing it without recursion.
#include "platform/system/internal_registry_format.h"

#include <cctype>
#include <utility>

namespace tubrix_platform::shellarea {

namespace {

constexpr std::string_view FILE_HEADER = "tubrix registry 1";

const char* hiveName(Hive which)
{
    return which == Hive::ClassesRoot ? "HKEY_CLASSES_ROOT" : "HKEY_CURRENT_USER";
}

std::string encode(const std::string& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out = ":";
    out.reserve(bytes.size() + 1);
    for (unsigned char c : bytes) {
        if (c > 0x20 && c < 0x7F && c != '%') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// False for a field that is not one, or that ends inside an escape (a line
// cut short). A '%' before two characters that are no hex number is taken
// as itself: the writer never leaves one, so it can only be a hand's edit.
bool decode(std::string_view field, std::string& bytes)
{
    if (field.empty() || field[0] != ':')
        return false;
    bytes.clear();
    for (std::size_t i = 1; i < field.size(); ++i) {
        if (field[i] != '%') {
            bytes += field[i];
            continue;
        }
        if (i + 2 >= field.size())
            return false;
        const int high = hexDigit(field[i + 1]), low = hexDigit(field[i + 2]);
        if (high < 0 || low < 0) {
            bytes += '%';
            continue;
        }
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        if (at > start)
            fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

bool parseType(std::string_view text, DWORD& type)
{
    if (text.empty() || text.size() > 10)
        return false;
    unsigned long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 0xFFFFFFFFull)
        return false;
    type = static_cast<DWORD>(value);
    return true;
}

// The key a "K" line names, made in the tree; null when the line cannot be read.
RegistryKey* keyOfLine(const std::vector<std::string_view>& fields, RegistryTree& tree)
{
    std::string path;
    if (fields.size() != 2 || !decode(fields[1], path))
        return nullptr;
    std::vector<std::string> levels = keyLevels(path);
    if (levels.empty())
        return nullptr;
    Hive which;
    if (levels[0] == hiveName(Hive::ClassesRoot))
        which = Hive::ClassesRoot;
    else if (levels[0] == hiveName(Hive::CurrentUser))
        which = Hive::CurrentUser;
    else
        return nullptr;
    levels.erase(levels.begin());
    if (!keyWithinLimits(levels))
        return nullptr;
    RegistryKey* key = &tree.root(which);
    for (const std::string& level : levels) {
        auto& slot = key->subkeys[foldedName(level)];
        if (!slot) {
            slot = std::make_unique<RegistryKey>();
            slot->name = level;
        }
        key = slot.get();
    }
    return key;
}

bool readValueLine(const std::vector<std::string_view>& fields, RegistryKey& key)
{
    RegistryValue value;
    std::string data;
    if (fields.size() != 4 || !decode(fields[1], value.name) || !parseType(fields[2], value.type) ||
        !decode(fields[3], data) || !valueWithinLimits(value.name, data.size()))
        return false;
    value.data.assign(data.begin(), data.end());
    key.values[foldedName(value.name)] = std::move(value);
    return true;
}

}  // namespace

std::string foldedName(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return folded;
}

std::vector<std::string> keyLevels(const std::string& path)
{
    std::vector<std::string> levels;
    std::string level;
    for (char c : path) {
        if (c == '\\') {
            if (!level.empty())
                levels.push_back(level);
            level.clear();
        } else {
            level += c;
        }
    }
    if (!level.empty())
        levels.push_back(level);
    return levels;
}

bool keyWithinLimits(const std::vector<std::string>& levels)
{
    if (levels.size() > REGISTRY_DEPTH_MAX)
        return false;
    for (const std::string& level : levels)
        if (level.size() > REGISTRY_KEY_NAME_MAX)
            return false;
    return true;
}

bool valueWithinLimits(const std::string& name, std::size_t bytes)
{
    return name.size() <= REGISTRY_VALUE_NAME_MAX && bytes <= REGISTRY_VALUE_MAX;
}

RegistryRead parseRegistryText(std::string_view text, RegistryTree& tree)
{
    RegistryRead read;
    RegistryKey* key = nullptr;
    bool first = true;
    std::size_t at = 0;
    while (at < text.size() || first) {
        const std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) {
            first = false;
            if (line != FILE_HEADER)
                return read;  // not ours: nothing is taken from it
            read.ours = true;
            continue;
        }
        const std::vector<std::string_view> fields = fieldsOf(line);
        if (fields.empty())
            continue;
        if (fields[0] == "K") {
            key = keyOfLine(fields, tree);
            if (!key)
                ++read.damaged;  // and its values go with it
        } else if (!(fields[0] == "V" && key && readValueLine(fields, *key))) {
            ++read.damaged;
        }
    }
    return read;
}

std::string serializeRegistry(const RegistryTree& tree)
{
    std::string out(FILE_HEADER);
    out += '\n';
    // A "K" line makes every level of its path, so a key needs a line of its
    // own only when it holds values or has no subkeys: the keys between are
    // made by the lines of the keys below them. That keeps the text as long
    // as the paths that must be written, never the square of a deep path.
    struct Level {
        const RegistryKey* key;
        std::size_t pathLength;  // of `path` with this key's name
        std::map<std::string, std::unique_ptr<RegistryKey>>::const_iterator next;
    };
    std::string path;
    auto writeKey = [&](const RegistryKey& key) {
        out += "K ";
        out += encode(path);
        out += '\n';
        for (const auto& [folded, value] : key.values) {
            (void)folded;
            out += "V ";
            out += encode(value.name);
            out += ' ';
            out += std::to_string(value.type);
            out += ' ';
            out += encode(std::string(value.data.begin(), value.data.end()));
            out += '\n';
        }
    };
    for (Hive which : {Hive::CurrentUser, Hive::ClassesRoot}) {
        // Depth first with a stack of its own and one path that grows and
        // shrinks: a deep tree neither runs the call stack out nor holds a
        // copy of its path per key.
        const RegistryKey& root = tree.root(which);
        path = hiveName(which);
        writeKey(root);
        std::vector<Level> stack{{&root, path.size(), root.subkeys.begin()}};
        while (!stack.empty()) {
            Level& top = stack.back();
            if (top.next == top.key->subkeys.end()) {
                stack.pop_back();
                continue;
            }
            const RegistryKey& sub = *top.next->second;
            ++top.next;
            path.resize(top.pathLength);
            path += '\\';
            path += sub.name;
            if (!sub.values.empty() || sub.subkeys.empty())
                writeKey(sub);
            stack.push_back({&sub, path.size(), sub.subkeys.begin()});
        }
    }
    return out;
}

}  // namespace tubrix_platform::shellarea
