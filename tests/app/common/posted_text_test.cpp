/*
 * Checks that text packed into an LPARAM is a copy of its own, readable after the sender's string
 * is gone and until it is released.
 */
#include "app/common/posted_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(PostedText, CopyOutlivesTheSendersText)
{
    auto name = std::make_unique<std::string>("Miter 1");
    LPARAM posted = posted_text_copy(name->c_str());
    name.reset();  // the sending joint closed before the message arrived
    EXPECT_STREQ(posted_text(posted), "Miter 1");
    posted_text_release(posted);

    // A null source reads back as empty text and is released the same way.
    LPARAM empty = posted_text_copy(nullptr);
    EXPECT_STREQ(posted_text(empty), "");
    posted_text_release(empty);
}

}  // namespace
