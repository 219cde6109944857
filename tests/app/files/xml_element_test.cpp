/*
 * Pins down how XmlElement splits a text into tag name, attributes and content, including its
 * answers to malformed input. Attribute reading takes two steps that share valueCursor: attr()
 * looks for the name and sets the cursor, then attrValue() copies the value found there. Children
 * are fetched by index as pieces of text, each of which is parsed by making another XmlElement
 * from it. The large inputs near the end check that walking the children by rising index stays
 * linear.
 */
#include "app/files/xml_element.h"

#include "support/thread_cpu_time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

// "(none)" keeps a missing child apart from a child whose tag name is empty, which the reader can
// also produce.
std::string child_tag(const XmlElement& parent, int n)
{
    auto text = parent.child(n);
    return text ? XmlElement(*text).tagName : std::string("(none)");
}

}  // namespace

TEST(XmlElement, RootLineOfAJointFile)
{
    XmlElement root("<tubrix version=\"1.0\" numjoints=\"3\"><joint class=\"miter\"></joint></tubrix>");
    EXPECT_EQ(root.tagName, "tubrix");
    EXPECT_EQ(root.attributes, "version=\"1.0\" numjoints=\"3\"");
    EXPECT_EQ(root.content, "<joint class=\"miter\"></joint>");

    char buffer[32] = "untouched";
    ASSERT_TRUE(root.attr("version"));
    EXPECT_STREQ(root.attrValue(buffer, sizeof buffer), "1.0");
    ASSERT_TRUE(root.attr("numjoints"));
    EXPECT_STREQ(root.attrValue(buffer, sizeof buffer), "3");

    std::strcpy(buffer, "untouched");
    EXPECT_FALSE(root.attr("joints"));  // only ends another attribute's name
    EXPECT_EQ(root.valueCursor, XmlElement::NO_VALUE);
    // After a failed attr() the result is an empty string of its own and not the buffer, which is
    // why the old text is still there.
    EXPECT_STREQ(root.attrValue(buffer, sizeof buffer), "");
    EXPECT_STREQ(buffer, "untouched");
}

TEST(XmlElement, StartTagsWithoutAttributes)
{
    EXPECT_EQ(XmlElement("<settings><A>1</A></settings>").attributes, "");
    EXPECT_EQ(XmlElement("<settings/>").attributes, "");
    // A self-closing tag with attributes keeps its "/" in them.
    EXPECT_EQ(XmlElement("<br a=\"1\"/>").attributes, "a=\"1\"/");
}

// The end tag has to match the whole name, so "</Unit>" does not close "<Units>", and blanks and
// entities come through as written. The text with the NUL is passed with its length of 9, since a
// plain literal would already stop at that byte.
TEST(XmlElement, ContentIsExactlyBetweenTheTags)
{
    EXPECT_EQ(XmlElement("<Units>in</Units>").content, "in");
    EXPECT_EQ(XmlElement("<Units> in  </Units>").content, " in  ");
    EXPECT_EQ(XmlElement("<Name>a &amp; b &lt;</Name>").content, "a &amp; b &lt;");
    // No end tag: the content runs to the end of the text.
    EXPECT_EQ(XmlElement("<Units>in</Unit>x").content, "in</Unit>x");
    // A NUL byte ends the text.
    EXPECT_EQ(XmlElement(std::string_view("<a>x\0</a>", 9)).content, "x");
}

TEST(XmlElement, ChildrenByIndex)
{
    XmlElement joint("<joint class=\"miter\">  <MainOD>6</MainOD>\t <Theta>120</Theta>  </joint>");
    EXPECT_EQ(child_tag(joint, 0), "MainOD");
    EXPECT_EQ(child_tag(joint, 1), "Theta");
    EXPECT_FALSE(joint.child(2));
    EXPECT_FALSE(joint.child(7));
    EXPECT_FALSE(joint.child(-1));
    // Asking again, out of order, gives the same answers.
    EXPECT_EQ(child_tag(joint, 1), "Theta");
    EXPECT_EQ(child_tag(joint, 0), "MainOD");
    EXPECT_EQ(XmlElement(*joint.child(1)).content, "120");
}

// A child reaches to its own end tag, and the next one is looked for after that. As "</b>" is
// missing, b is still returned, but there is no place from which to look for c or d.
TEST(XmlElement, ChildWithoutEndTagHidesEveryLaterChild)
{
    XmlElement parent("<p><a>1</a><b>2<c>3</c><d>4</d></p>");
    EXPECT_EQ(child_tag(parent, 0), "a");
    EXPECT_EQ(child_tag(parent, 1), "b");
    EXPECT_FALSE(parent.child(2));
    EXPECT_FALSE(parent.child(3));
}

TEST(XmlElement, TextBetweenChildrenWithALessThanStartsAChild)
{
    XmlElement parent("<p>x < y<a>1</a></p>");
    // The child begins at "< y", where the blank directly after "<" leaves the tag name empty.
    EXPECT_EQ(child_tag(parent, 0), "");
    EXPECT_FALSE(parent.child(1));  // "</>" never comes
}

// These results are fixed on purpose: a change to the reader that alters one of them changes how
// existing files are read.
TEST(XmlElement, KnownQuirksOfTheSimpleReader)
{
    // A nested element of the same name cuts the outer content short.
    EXPECT_EQ(XmlElement("<a><a>x</a></a>").content, "<a>x");
    // A ">" inside an attribute value ends the start tag.
    XmlElement gt("<j class=\"a>b\">c</j>");
    EXPECT_EQ(gt.attributes, "class=\"a");
    EXPECT_EQ(gt.content, "b\">c");
    // Blanks around "=" and single quotes are not recognised.
    EXPECT_FALSE(XmlElement("<j class = \"a\"></j>").attr("class"));
    EXPECT_FALSE(XmlElement("<j class='a'></j>").attr("class"));
    // Names are compared with case, so "Class" does not answer to "class".
    EXPECT_FALSE(XmlElement("<j x=\"1\" Class=\"a\"></j>").attr("class"));
}

TEST(XmlElement, AttributeValueIsCutToTheBuffer)
{
    XmlElement e("<joint class=\"conebranch\" version=\"2.1\">");
    char small[5] = {};
    ASSERT_TRUE(e.attr("class"));
    // Five bytes hold four characters and the terminator, so "conebranch" becomes "cone".
    EXPECT_STREQ(e.attrValue(small, sizeof small), "cone");
    ASSERT_TRUE(e.attr("version"));
    EXPECT_STREQ(e.attrValue(small, sizeof small), "2.1");
    char none[1] = {'z'};
    // With size 0 there is no room even for a terminator, so nothing may be written.
    EXPECT_STREQ(e.attrValue(none, 0), "");
    EXPECT_EQ(none[0], 'z');
    // A value whose closing quote is missing has no value.
    XmlElement open("<j class=\"abc>x</j>");
    // attr() succeeds on the name and the opening quote alone; only attrValue() notices that the
    // closing quote is missing, and it then leaves the buffer as it was.
    ASSERT_TRUE(open.attr("class"));
    char buffer[8] = "keep";
    EXPECT_STREQ(open.attrValue(buffer, sizeof buffer), "");
    EXPECT_STREQ(buffer, "keep");
}

// A match needs a blank after the name: "<b x" is found and "<a>" is not. The result runs on from
// the match, hence the comparison of its first three characters only, and an empty name gives the
// whole content.
TEST(XmlElement, FindLooksForAStartTagWithAttributes)
{
    XmlElement e("<r><a>1</a><b x=\"2\">3</b></r>");
    ASSERT_TRUE(e.find("b"));
    EXPECT_EQ(e.find("b")->substr(0, 3), "<b ");
    EXPECT_FALSE(e.find("a"));
    EXPECT_EQ(*e.find(""), e.content);
}

TEST(XmlElement, MalformedTextGivesEmptyPieces)
{
    // The text is a string_view so that the last row can begin with a NUL byte; its length is 1 +
    // 8 = 9.
    struct Case {
        std::string_view text;
        const char* tag;
        const char* attributes;
        const char* content;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {"<", "", "", ""},
        {"<tubrix", "", "", ""},                       // no ">" at all
        {" <tubrix>x</tubrix>", "", "tubrix", "x</tubrix>"},  // not led by "<"
        {">", "", "", ""},
        {"<>", "", "", ""},
        {"</a>", "", "a", ""},
        {"<a\t\tb>c", "a", "\tb", "c"},
        {std::string_view("\0<a>b</a>", 9), "", "", ""},
    };
    for (const auto& c : cases) {
        XmlElement e(c.text);
        EXPECT_EQ(e.tagName, c.tag) << "text: " << c.text;
        EXPECT_EQ(e.attributes, c.attributes) << "text: " << c.text;
        EXPECT_EQ(e.content, c.content) << "text: " << c.text;
        EXPECT_FALSE(e.attr("version"));
    }
}

// A walk that turned quadratic would run for minutes on these.
TEST(XmlElement, HugeFlatAndDeeplyNestedTextsAreReadInFull)
{
    const tubrix_test::CpuStopwatch cpu;

    std::string flat = "<r>";
    for (int i = 0; i < 200000; ++i)
        flat += "<P>" + std::to_string(i) + "</P>";
    flat += "</r>";
    XmlElement root(flat);
    int count = 0;
    // Starting again from the first child on each call would take about 200000 * 200000 / 2 = 20
    // billion steps.
    while (auto c = root.child(count)) {
        // Checks the content at 0, 50000, 100000 and 150000 only, to keep the time on the walk
        // itself.
        if (count % 50000 == 0) {
            EXPECT_EQ(XmlElement(*c).content, std::to_string(count));
        }
        ++count;
    }
    EXPECT_EQ(count, 200000);

    // Nested openings of one name without end tags, and a deep tree.
    std::string opens = "<a>";
    for (int i = 0; i < 200000; ++i)
        opens += "<a><a ";
    EXPECT_EQ(XmlElement(opens).tagName, "a");
    // The names cycle from n0 to n6 and no tag is closed, so n1 takes up the rest of n0 and no
    // second child can follow.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<n" + std::to_string(i % 7) + ">";
    XmlElement d(deep);
    EXPECT_EQ(d.tagName, "n0");
    EXPECT_EQ(child_tag(d, 0), "n1");
    EXPECT_FALSE(d.child(1));

    EXPECT_LT(cpu.seconds(), tubrix_test::HANG_CPU_SECONDS);
}

// Every child of a file near the size cap built and read as the joint reader
// does: each child is looked at once, so the whole walk is linear (its time
// is a figure of tests/benchmarks/file_read_benchmark.cpp).
TEST(XmlElement, EveryChildOfASixteenMegabyteTextIsRead)
{
    std::string text = "<tubrix><joint class=\"miter\">";
    int made = 0;
    long long digits = 0;
    // The last child can pass the limit by at most 7 bytes and the two end tags add 17. That is 24
    // of the 32 bytes held back, so the text stays below 16 million. At 8 bytes a child, just
    // under two million are made.
    while (text.size() < 16u * 1000 * 1000 - 32) {
        const char name = static_cast<char>('A' + made % 26);
        text += std::string("<") + name + ">" + std::to_string(made % 10) + "</" + name + ">";
        digits += made % 10;
        ++made;
    }
    text += "</joint></tubrix>";
    ASSERT_GT(made, 1900000);

    // Started after the text is built, so only the reading is timed.
    const tubrix_test::CpuStopwatch cpu;
    const XmlElement root(text);
    const XmlElement joint(*root.child(0));
    long long sum = 0;
    int count = 0;
    for (;; ++count) {
        const auto child = joint.child(count);
        if (!child)
            break;
        const XmlElement param(*child);
        // Empty or non-numeric content makes stoll throw, which fails the test at the child that
        // was cut wrongly.
        sum += std::stoll(param.content);
    }
    EXPECT_LT(cpu.seconds(), tubrix_test::HANG_CPU_SECONDS);
    EXPECT_EQ(count, made);
    EXPECT_EQ(sum, digits);
}

TEST(XmlElement, RandomBytesNeverBreakTheReader)
{
    // The fixed seed gives the same texts in every run, so a failure can be repeated.
    std::mt19937 random(12345);
    const char alphabet[] = "<>/ \t=\"abjoint\0x";
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 64, ' ');
        for (auto& ch : text)
            ch = alphabet[random() % (sizeof alphabet - 1)];
        XmlElement e(text);
        // The result is ignored on purpose: attrValue() must return a terminated string of at most
        // 3 characters whether or not the name was found.
        e.attr("a");
        char buffer[4];
        const char* value = e.attrValue(buffer, sizeof buffer);
        EXPECT_LE(std::strlen(value), 3u);
        for (int i = 0; i < 8; ++i)
            if (auto c = e.child(i)) {
                EXPECT_EQ(c->front(), '<');
                EXPECT_LE(XmlElement(*c).content.size(), c->size());
            }
    }
}
