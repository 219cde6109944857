/*
 * Publishes the file types registered under the classes hive to a freedesktop desktop. From an
 * extension key, publishAssociations follows the default value to the type's key, turns its open
 * command into an Exec line and writes a MIME package and a desktop entry below the data folder.
 * Once the files are there it rebuilds the two databases and then makes each entry the default for
 * its type. An extension without a usable type or command, or whose files cannot be written, is
 * skipped and the rest go on.
 */
#include "platform/system/internal_shell_association.h"
#include "platform/system/internal_registry_store.h"
#include "platform/system/internal_shell_record.h"

#include <cctype>
#include <sys/stat.h>

namespace tubrix_platform::shellarea {

namespace {
// The default value of a key as text (up to its first NUL), or empty.
std::string defaultText(const RegistryKey* key)
{
    if (!key)
        return std::string();
    auto it = key->values.find("");
    if (it == key->values.end())
        return std::string();
    const auto& data = it->second.data;
    std::string text(data.begin(), data.end());
    return text.substr(0, text.find('\0'));
}

const RegistryKey* subkey(const RegistryKey* key, const std::string& path)
{
    for (const std::string& level : keyLevels(path)) {
        // Tested at each level, so a null start or a missing level gives null and callers can
        // chain lookups unchecked.
        if (!key)
            return nullptr;
        auto it = key->subkeys.find(foldedName(level));
        key = it == key->subkeys.end() ? nullptr : it->second.get();
    }
    return key;
}

std::string xmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A desktop-entry string value: no line breaks, backslash doubled.
std::string entryValue(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r')
            out += ' ';
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

// A program id becomes a file name below the data folder, so a slash, which would lead into
// another folder, is refused. The unsigned cast lets bytes from 0x80 up, as in UTF-8 names, pass.
bool validFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}
}  // namespace

std::vector<std::string> commandWords(const std::string& command)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : command) {
        if (c == '"') {
            // Quotes only switch the mode and are dropped, but they do start a word, so "" gives
            // an empty one. For example, "/opt/my app/run" "%1" gives the words /opt/my app/run
            // and %1.
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

std::string desktopExecLine(const std::string& command)
{
    std::vector<std::string> words = commandWords(command);
    if (words.empty())
        return std::string();
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty())
            line += ' ';
        // Only a whole word %1 becomes the file field; within a longer word its percent sign is
        // doubled below and stays literal.
        if (word == "%1") {
            line += "%f";
            continue;
        }
        // Inside double quotes the format reserves " ` $ and \ (escaped with
        // a backslash) and % (doubled); the string value then doubles every
        // backslash once more.
        std::string quoted = "\"";
        // For example, a$b becomes "a\$b" here and "a\\$b" in the returned line, and one backslash
        // ends up as four.
        for (char c : word) {
            if (c == '\n' || c == '\r' || c == '\0')
                return std::string();
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                quoted += '\\';
            if (c == '%')
                quoted += '%';
            quoted += c;
        }
        quoted += '"';
        line += entryValue(quoted);
    }
    return line;
}

std::string mimeTypeFor(const std::string& progId)
{
    std::string subtype;
    for (char c : progId) {
        unsigned char u = static_cast<unsigned char>(c);
        // For example, My File_1 gives application/x-my-file-1.
        subtype += std::isalnum(u) || c == '.' || c == '+' || c == '-' ? static_cast<char>(std::tolower(u)) : '-';
    }
    return "application/x-" + subtype;
}

int publishAssociations(const std::string& dataFolder)
{
    if (dataFolder.empty() || dataFolder.front() != '/')
        return 0;
    // A later call on the store may replace the keys being walked, so the loop must not look
    // anything up through the store.
    const RegistryKey& classes = RegistryStore::current().hive(Hive::ClassesRoot);
    int published = 0;
    std::vector<std::vector<std::string>> defaults;
    for (const auto& [folded, extensionKey] : classes.subkeys) {
        (void)folded;
        const std::string& name = extensionKey->name;
        if (name.size() < 2 || name[0] != '.')
            continue;
        std::string extension = name.substr(1);
        std::string progId = defaultText(extensionKey.get());
        const RegistryKey* typeKey = subkey(&classes, progId);
        if (progId.empty() || !validFileName(progId) || !validFileName(extension) || !typeKey)
            continue;
        std::string exec = desktopExecLine(defaultText(subkey(typeKey, "shell\\open\\command")));
        if (exec.empty())
            continue;
        std::string typeName = defaultText(typeKey);
        std::string icon = defaultText(subkey(typeKey, "DefaultIcon"));
        std::string mime = mimeTypeFor(progId);

        std::string package =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"" + xmlEscaped(mime) + "\">\n"
            "    <comment>" + xmlEscaped(typeName.empty() ? progId : typeName) + "</comment>\n"
            "    <glob pattern=\"*." + xmlEscaped(extension) + "\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n";
        std::string entry = "[Desktop Entry]\nType=Application\nName=" +
                            entryValue(typeName.empty() ? progId : typeName) + "\nExec=" + exec +
                            "\nMimeType=" + mime + ";\nNoDisplay=true\n";
        struct stat info;
        // The icon is named only when its text is the path of something that exists; a value with
        // an index, such as app.exe,0, normally fails this and is left out.
        if (!icon.empty() && stat(icon.c_str(), &info) == 0)
            entry += "Icon=" + entryValue(icon) + "\n";

        if (!writeFileAtomically(dataFolder + "/mime/packages/" + progId + ".xml", package) ||
            !writeFileAtomically(dataFolder + "/applications/" + progId + ".desktop", entry))
            continue;
        defaults.push_back({"xdg-mime", "default", progId + ".desktop", mime});
        ++published;
    }
    // The rebuilds come first so that the types and entries are known when xdg-mime names them.
    // Helper results are not looked at, so the returned count speaks only of files written.
    if (published > 0) {
        runHelper({"update-mime-database", dataFolder + "/mime"});
        runHelper({"update-desktop-database", dataFolder + "/applications"});
        for (const auto& command : defaults)
            runHelper(command);
    }
    return published;
}

}  // namespace tubrix_platform::shellarea
