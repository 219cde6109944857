// The read handle: line ends of every producer, long lines cut, blanks
// before group codes, the end of the file as group 0, and going back to a
// mark across the 32 KB buffer, from a file and from memory alike.
#include "dxf/dxf_read_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

struct Read {
    int code;
    std::string value;
    bool operator==(const Read&) const = default;
};

std::vector<Read> allPairs(DxfFileHandle* file)
{
    std::vector<Read> pairs;
    int code = 0;
    std::string value;
    while (dxffile_getgroup(file, code, value))
        pairs.push_back({code, value});
    return pairs;
}

std::vector<Read> pairsOf(const std::string& bytes)
{
    DxfFileHandle* file = dxffile_openmemory(bytes.data(), bytes.size());
    auto pairs = allPairs(file);
    EXPECT_EQ(dxffile_close(file), 1);
    return pairs;
}

TEST(DxfReadFile, EveryLineEndSeparatesThePairs)
{
    const std::vector<Read> expected{{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(end[0] == '\r' && end[1] ? "CR LF" : end[0] == '\r' ? "CR" : "LF");
        std::string bytes;
        for (const char* line : {"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC"})
            bytes += std::string(line) + end;
        EXPECT_EQ(pairsOf(bytes), expected);
    }
    // Mixed, and a last line without an end.
    EXPECT_EQ(pairsOf("0\nSECTION\r\n  2\rENTITIES\n0\r\nENDSEC"), expected);
}

TEST(DxfReadFile, CodesAllowBlanksAndIgnoreWhatFollowsTheDigits)
{
    EXPECT_EQ(pairsOf("  10\n1.5\n 8 \nLayer\n62xyz\n3\nabc\nvalue\n"),
              (std::vector<Read>{{10, "1.5"}, {8, "Layer"}, {62, "3"}, {0, "value"}}));
}

TEST(DxfReadFile, LongLinesAreCutAndTheirRestSkipped)
{
    const std::string longCode = "1" + std::string(40, '0');
    const std::string longValue(3000, 'x');
    const auto pairs = pairsOf(longCode + "\n" + longValue + "\n8\nnext\n");
    ASSERT_EQ(pairs.size(), 2u);
    // 31 characters of the code line: "1" and 30 zeros, far beyond 32 bits.
    EXPECT_EQ(pairs[0].code, 2147483647);
    EXPECT_EQ(pairs[0].value, std::string(2047, 'x'));
    EXPECT_EQ(pairs[1], (Read{8, "next"}));
}

TEST(DxfReadFile, TheEndReadsAsGroupZeroWithNoValue)
{
    const std::string bytes = "0\nEOF\n";
    DxfFileHandle* file = dxffile_openmemory(bytes.data(), bytes.size());
    int code = -1;
    std::string value;
    EXPECT_EQ(dxffile_getgroup(file, code, value), 1);
    EXPECT_EQ(dxffile_eof(file), 1);
    for (int i = 0; i < 2; ++i) {
        code = 7;
        value = "old";
        EXPECT_EQ(dxffile_getgroup(file, code, value), 0);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(value, "");
    }
    EXPECT_EQ(dxffile_findgroup(file, 0, "SECTION"), 0);
    dxffile_close(file);

    // A code line that is the last line has an empty value.
    EXPECT_EQ(pairsOf("0\nSECTION\n2"), (std::vector<Read>{{0, "SECTION"}, {2, ""}}));
}

// Pairs spread over several buffers: a search back and forth through them
// gives the same pairs from a file and from memory.
TEST(DxfReadFile, MarkAndRestoreWorkAcrossBufferRefills)
{
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "999\ncomment " + std::to_string(i) + "\n";
    bytes += "0\nSECTION\n2\nENTITIES\n";
    ASSERT_GT(bytes.size(), 3 * DXF_READ_BUFFER_SIZE);

    TempFolder folder;
    const auto path = folder.file("big.dxf");
    std::ofstream(path, std::ios::binary) << bytes;
    DxfFileHandle* fromFile = dxffile_openread(path.c_str());
    DxfFileHandle* fromMemory = dxffile_openmemory(bytes.data(), bytes.size());
    ASSERT_NE(fromFile, nullptr);
    for (DxfFileHandle* file : {fromFile, fromMemory}) {
        EXPECT_EQ(file->fileLength, bytes.size());
        EXPECT_EQ(dxffile_findgroup(file, 0, "TABLE"), 0);
        EXPECT_EQ(file->readPos, 0u); // back at the start after a failed search
        ASSERT_EQ(dxffile_findgroup(file, 0, "SECTION"), 1);
        int code = 0;
        std::string value;
        dxffile_getgroup(file, code, value);
        EXPECT_EQ(value, "ENTITIES");
        file->mark = 0;
        dxffile_restore(file);
        dxffile_getgroup(file, code, value);
        EXPECT_EQ(Read(code, value), (Read{999, "comment 0"}));
        EXPECT_EQ(dxffile_takegroup(file, 0, "SECTION"), 0);
        EXPECT_EQ(dxffile_takegroup(file, 999, "comment 1"), 1);
        EXPECT_EQ(dxffile_close(file), 1);
    }
}

TEST(DxfReadFile, FileThatCannotBeOpenedGivesNoHandle)
{
    EXPECT_EQ(dxffile_openread("/nowhere/in.dxf"), nullptr);
    EXPECT_EQ(dxffile_openread(nullptr), nullptr);
    EXPECT_EQ(dxffile_openmemory(nullptr, 3), nullptr);
    DxfFileHandle* empty = dxffile_openmemory(nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(allPairs(empty).empty());
    EXPECT_EQ(dxffile_close(empty), 1);
}

} // namespace
