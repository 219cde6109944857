// Reads a written DXF file back without the writer's help: the raw lines,
// the group code / value pairs, and a structural check of the whole file.
#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace dxfcheck {

// The value stays the text found in the file, so checks can look at its notation and not just its
// number. Comparison covers both members, which lets callers test against a literal such as
// Pair{0, "EOF"}.
struct Pair {
    int code;
    std::string value;
    bool operator==(const Pair&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison, so it
// must stay in the namespace of Pair.
inline void PrintTo(const Pair& pair, std::ostream* os)
{
    *os << pair.code << " '" << pair.value << "'";
}

// Binary mode keeps each CR and LF as written, which splitLines depends on. A file that cannot be
// opened gives an empty string, and checkStructure then reports the missing EOF.
inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Splits at CR LF; any other line end (a lone CR or LF, or a last line with
// no end) is reported in error.
inline std::vector<std::string> splitLines(const std::string& bytes, std::string& error)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            error = "last line has no CR LF";
            return lines;
        }
        // compare stops at the end of the string, so a CR as the very last byte counts as a wrong
        // line end and nothing is read beyond it.
        if (bytes.compare(end, 2, "\r\n") != 0) {
            error = "line " + std::to_string(lines.size() + 1) + " does not end in CR LF";
            return lines;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Takes the lines two at a time, code then value. A code must be plain digits without padding or
// leading zeros, so " 10" and "010" are both refused. The first bad code ends the work and returns
// the pairs read so far.
inline std::vector<Pair> toPairs(const std::vector<std::string>& lines, std::string& error)
{
    static const std::regex code("0|[1-9][0-9]*");
    std::vector<Pair> pairs;
    // Sets the error but goes on: the complete pairs are still returned and the last single line
    // is dropped.
    if (lines.size() % 2 != 0)
        error = "odd number of lines";
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        if (!std::regex_match(lines[i], code)) {
            error = "line " + std::to_string(i + 1) + " is no group code: '" + lines[i] + "'";
            return pairs;
        }
        pairs.push_back({std::stoi(lines[i]), lines[i + 1]});
    }
    return pairs;
}

// Both steps write to the same error string, and neither clears it, so the caller passes in an
// empty one. A later message replaces an earlier one.
inline std::vector<Pair> readPairs(const std::filesystem::path& path, std::string& error)
{
    auto lines = splitLines(readBytes(path), error);
    return toPairs(lines, error);
}

inline bool isRealCode(int code)
{
    return (code >= 10 && code <= 59) || (code >= 140 && code <= 147);
}

inline bool isIntCode(int code)
{
    // 66 is in neither range, so checkStructure does not look at the form of its value.
    return (code >= 60 && code <= 79 && code != 66) || (code >= 170 && code <= 178);
}

// The checks every reader relies on: sections open and close in turn and
// each once, tables only in TABLES, blocks only in BLOCKS, no handles, reals
// in six-decimal C notation, integers as integers, "EOF" last.
inline std::string checkStructure(const std::vector<Pair>& pairs)
{
    // The answer is the first fault found, with its pair index where that helps, or an empty
    // string when the structure holds.
    static const std::regex real("-?[0-9]+\\.[0-9]{6}");
    static const std::regex integer("-?[0-9]+");
    if (pairs.empty() || pairs.back() != Pair{0, "EOF"})
        return "the file does not end with 0 EOF";
    // An empty name means that no section or table is open, so these strings serve as both state
    // and name.
    std::string section, table;
    bool inBlock = false;
    std::vector<std::string> seenSections;
    // The last pair is already known to be EOF and is left out, which also keeps every pairs[i +
    // 1] below in range.
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        const auto& [code, value] = pairs[i];
        const std::string where = " at pair " + std::to_string(i);
        if (code == 5)
            return "handle written" + where;
        // The short form "0.0" is accepted next to the six-decimal one.
        if (isRealCode(code) && !std::regex_match(value, real) && value != "0.0")
            return "real '" + value + "'" + where;
        if (isIntCode(code) && !std::regex_match(value, integer))
            return "integer '" + value + "'" + where;
        // From here on only 0 groups matter, since they alone open, close or start something.
        if (code != 0)
            continue;
        if (value == "EOF")
            return "EOF before the end" + where;
        if (value == "SECTION") {
            if (!section.empty())
                return "section inside a section" + where;
            if (pairs[i + 1].code != 2)
                return "section without a name" + where;
            section = pairs[i + 1].value;
            for (const auto& s : seenSections)
                if (s == section)
                    return "section " + section + " twice";
            seenSections.push_back(section);
        } else if (value == "ENDSEC") {
            // A section may not close over an open table or block.
            if (section.empty() || !table.empty() || inBlock)
                return "unbalanced ENDSEC" + where;
            // The name stays in seenSections, so opening the same section again is still caught.
            section.clear();
        } else if (section.empty()) {
            return "'" + value + "' outside a section" + where;
        } else if (value == "TABLE") {
            if (section != "TABLES" || !table.empty() || pairs[i + 1].code != 2)
                return "misplaced TABLE" + where;
            table = pairs[i + 1].value;
        } else if (value == "ENDTAB") {
            if (table.empty())
                return "unbalanced ENDTAB" + where;
            table.clear();
        } else if (value == "BLOCK") {
            if (section != "BLOCKS" || inBlock)
                return "misplaced BLOCK" + where;
            inBlock = true;
        } else if (value == "ENDBLK") {
            if (!inBlock)
                return "unbalanced ENDBLK" + where;
            inBlock = false;
        } else if (section == "TABLES") {
            // Records must carry the name of their table: a LAYER record inside table LTYPE fails.
            // Between tables the name is empty, so any record there fails too.
            if (value != table)
                return "record " + value + " in table " + table + where;
        } else if (section == "BLOCKS" && !inBlock) {
            return "entity outside a block" + where;
        } else if (section != "ENTITIES" && section != "BLOCKS") {
            // Sections other than TABLES, BLOCKS and ENTITIES may hold no 0 groups of their own.
            return "'" + value + "' in section " + section + where;
        }
    }
    // This covers open tables and blocks as well, because ENDSEC is refused while one of them is
    // open.
    if (!section.empty())
        return "section " + section + " not closed";
    return "";
}

// The pairs of the record that starts at `index`, up to the next 0 group.
inline std::vector<Pair> entityAt(const std::vector<Pair>& pairs, std::size_t index)
{
    // index must be below pairs.size(); the not-found answer of find is not a valid index here.
    std::vector<Pair> out{pairs[index]};
    for (std::size_t i = index + 1; i < pairs.size() && pairs[i].code != 0; ++i)
        out.push_back(pairs[i]);
    return out;
}

// Matches 0 groups only, so a name or text equal to the keyword is passed over. Answers
// pairs.size() when there is none; from lets a search go on after an earlier hit.
inline std::size_t find(const std::vector<Pair>& pairs, const std::string& keyword, std::size_t from = 0)
{
    for (std::size_t i = from; i < pairs.size(); ++i)
        if (pairs[i].code == 0 && pairs[i].value == keyword)
            return i;
    return pairs.size();
}

// The pairs inside the named section, without its SECTION and ENDSEC pairs.
inline std::vector<Pair> section(const std::vector<Pair>& pairs, const std::string& name)
{
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        if (pairs[i] == Pair{0, "SECTION"} && pairs[i + 1] == Pair{2, name}) {
            std::size_t end = i + 2;
            // Without an ENDSEC the section runs to the end of the pairs.
            while (end < pairs.size() && pairs[end] != Pair{0, "ENDSEC"})
                ++end;
            return std::vector<Pair>(pairs.begin() + static_cast<long>(i + 2), pairs.begin() + static_cast<long>(end));
        }
    }
    // A missing section and an empty one give the same result.
    return {};
}

inline bool hasCode(const std::vector<Pair>& entity, int code)
{
    for (const auto& p : entity)
        if (p.code == code)
            return true;
    return false;
}

// Answers the first match when a code repeats. The marker for a missing code differs from an empty
// value, which a pair may hold.
inline std::string valueOf(const std::vector<Pair>& entity, int code)
{
    for (const auto& p : entity)
        if (p.code == code)
            return p.value;
    return "<none>";
}

} // namespace dxfcheck
