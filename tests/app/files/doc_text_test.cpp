#include "app/files/doc_text.h"

#include "app_temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

TEST(DocText, LinesAreJoinedWhateverTheirEnds)
{
    struct Case {
        std::string file;
        std::string joined;
    };
    const Case cases[] = {
        {"<a>\r\n  <b>1</b>\r\n</a>\r\n", "<a>  <b>1</b></a>"},
        {"<a>\n  <b>1</b>\n</a>\n", "<a>  <b>1</b></a>"},
        {"\n\r\n<a>x</a>", "<a>x</a>"},
        {"<b>1\r2</b>\r\n", "<b>1\r2</b>"},  // a CR inside a line stays
        {"<b>x</b>\r", "<b>x</b>\r"},        // no line feed after it: not a line end
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joined_lines(c.file), c.joined) << c.file;
    EXPECT_EQ(with_crlf_lines("<a>\n<b/>\n"), "<a>\r\n<b/>\r\n");
}

TEST(DocText, ReadingAFile)
{
    AppTempFolder temp;
    const std::string path = temp / "a.kxj";
    std::ofstream(path, std::ios::binary) << "<tubrix>\r\n</tubrix>\r\n";
    std::string text = "old";
    EXPECT_EQ(read_doc_text(path.c_str(), text), DOC_TEXT_OK);
    EXPECT_EQ(text, "<tubrix></tubrix>");
    EXPECT_EQ(read_doc_text((temp / "none").c_str(), text), DOC_TEXT_CANNOT_OPEN);
    EXPECT_EQ(read_doc_text(temp.path().c_str(), text), DOC_TEXT_NOT_A_FILE);

    // A file far larger than any the program writes is not taken in.
    {
        std::ofstream big(path, std::ios::binary);
        const std::string block(1 << 20, 'x');
        for (std::size_t written = 0; written <= DOC_TEXT_MAX; written += block.size())
            big << block;
    }
    EXPECT_EQ(read_doc_text(path.c_str(), text), DOC_TEXT_TOO_LARGE);
    EXPECT_TRUE(text.empty());
}

TEST(DocText, OnlyARegularFileIsReadAndAnythingElseIsRefusedAtOnce)
{
    AppTempFolder temp;
    const std::string fifo = temp / "pipe.kxj";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/null"), std::string("/dev/zero")}) {
        auto reading = std::async(std::launch::async, [path] {
            std::string text;
            return read_doc_text(path.c_str(), text);
        });
        // A reader blocked on the FIFO uses no CPU: a wide wall bound, which
        // a refusal at once never comes near however busy the machine.
        if (reading.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
            ADD_FAILURE() << path << " still being read after 120 s";
            // A writer releases a reader waiting on the FIFO.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        EXPECT_EQ(reading.get(), DOC_TEXT_NOT_A_FILE) << path;
    }
}
