// GoogleTest main for every test executable: headless Qt application object,
// C number format (the program parses and prints numbers with the C runtime),
// and a clean window layer for every test.
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdlib>

namespace {
class LayerReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { tubrix_test::resetLayer(); }
};
}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    tubrix_test::startHeadless();
    ::testing::UnitTest::GetInstance()->listeners().Append(new LayerReset);
    int result = RUN_ALL_TESTS();
    tubrix_test::resetLayer();
    return result;
}
