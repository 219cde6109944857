// The application sets its locale from the environment; a decimal comma
// there must not reach the file, nor change how the reader reads one.
#include "dxf/drawing_load.h"
#include "dxf/dxf_drawing.h"

#include "dxf_file_check.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Prints a number and looks at the result, since snprintf follows LC_NUMERIC; this tests the
// effect of the locale, not its name.
bool usesDecimalComma()
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    return std::string(text) == "0,5";
}

// Switches LC_NUMERIC to German, built into the folder when the system has
// no such locale; answers false when neither works.
bool switchToGerman(const TempFolder& folder)
{
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && usesDecimalComma())
        return true;
    // The output folder bears the locale's own name, because the C library looks for that name
    // under LOCPATH.
    const std::string command = "localedef -i de_DE -f UTF-8 '" + folder.file("de_DE.UTF-8").string() +
                                "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return false;
    // Must be set before the next setlocale call, which searches there. The tests unset it again.
    setenv("LOCPATH", folder.path().c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && usesDecimalComma();
}

TEST(DxfLocale, RealsKeepTheDecimalPointUnderADecimalCommaLocale)
{
    TempFolder folder;
    const bool german = switchToGerman(folder);
    DxfDrawing dxf;
    dxf.create();
    dxf.addLine(0.2, -1.5, 1234.5678, 0);
    dxf.addSimpleText("x", 0, 0, 5.08, 0, 0);
    const auto path = folder.file("locale.dxf");
    // The result is only kept here. The locale is restored before any check can return early, so
    // later tests do not run under it.
    const int saved = dxf.save(path.c_str());
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    if (!german)
        GTEST_SKIP() << "no locale with a decimal comma could be made here";

    ASSERT_EQ(saved, 1);
    std::string error;
    const auto pairs = dxfcheck::readPairs(path, error);
    EXPECT_EQ(dxfcheck::checkStructure(pairs), "");
    const auto line = dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "LINE"));
    EXPECT_EQ(dxfcheck::valueOf(line, 10), "0.200000");
    EXPECT_EQ(dxfcheck::valueOf(line, 20), "-1.500000");
    EXPECT_EQ(dxfcheck::valueOf(line, 11), "1234.567800");
    EXPECT_EQ(dxfcheck::valueOf(dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "TEXT")), 40), "5.080000");
}

TEST(DxfLocale, RealsAreReadInTheCNotationUnderADecimalCommaLocale)
{
    TempFolder folder;
    const bool german = switchToGerman(folder);
    // Lines end in a lone LF and there is no EOF group; the load is still expected to succeed.
    const std::string file = "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0.5\n20\n-1234.25\n0\nENDSEC\n";
    DrawingHandle drawing = drawing_create();
    const int loaded = drawing_loadmemory(drawing, 0, file.data(), file.size());
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    if (!german) {
        // GTEST_SKIP returns from the test, so the drawing is destroyed first.
        drawing_destroy(drawing);
        GTEST_SKIP() << "no locale with a decimal comma could be made here";
    }
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(drawing->entities.count(), 1u);
    const auto& line = std::get<DxfLine>(drawing->entities.records[0].payload);
    // 0.5 and -1234.25 are exact in binary, so plain equality works. A reader that followed the
    // locale would stop at the point and get 0 and -1234.
    EXPECT_EQ(line.x1, 0.5);
    EXPECT_EQ(line.y1, -1234.25);
    drawing_destroy(drawing);
}

} // namespace
