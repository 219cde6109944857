#include "platform/gdi/font_warm_up.h"

#include <QFont>
#include <QFontMetrics>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {
const char* const label = "Cut template 1:1, seam at 0 deg";

int widthOf(const QFont& font) { return QFontMetrics(font).horizontalAdvance(label); }
}  // namespace

// Text measured while the warm-up thread reads the font database is what a
// thread of its own, with engines of its own, measures afterwards.
TEST(FontWarmUp, TextMeasuredWhileItRunsMeasuresAsItDoesWithoutIt)
{
    QFont sans("Liberation Sans"), fallback("MS Sans Serif");
    sans.setPixelSize(13);
    fallback.setPixelSize(11);
    int during[2] = {};
    {
        tubrix_platform::FontWarmUp warmUp;
        warmUp.applicationMade();
        during[0] = widthOf(sans);
        during[1] = widthOf(fallback);
        warmUp.finish();
    }
    int apart[2] = {};
    std::unique_ptr<QThread> other(QThread::create([&] {
        apart[0] = widthOf(sans);
        apart[1] = widthOf(fallback);
    }));
    other->start();
    other->wait();
    EXPECT_GT(during[0], 0);
    EXPECT_EQ(during[0], apart[0]);
    EXPECT_EQ(during[1], apart[1]);
}

// A start that ends before there is an application object (or before it is
// announced) stops the thread instead of leaving it waiting.
TEST(FontWarmUp, FinishingBeforeTheApplicationIsAnnouncedStopsTheThread)
{
    tubrix_platform::FontWarmUp warmUp;
    warmUp.finish();
    warmUp.applicationMade();  // too late: nothing more runs
    warmUp.finish();
}
