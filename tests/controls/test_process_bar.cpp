/*
 * Drives cProcessbar and the free function DrawProgressBar, then reads back pixels, bar lengths
 * and saved values. The setters other than setMax redraw the bar and raise ProcessChange, so a
 * test sets a state, lets the last setter draw it, and samples surface() on both sides of the
 * expected edge. The fixture keeps the raised values in order. DrawProgressBar needs no widget: it
 * paints straight into an image that the test supplies.
 */
#include "controls/gdi_bars.h"
#include "controls/process_bar.h"
#include "platform/win_color.h"
#include "support/printers.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

// At 200 pixels wide and the default maximum of 100, one step of Value is 2 pixels of bar. The
// signal is connected after the resize, so raised starts with what the test itself causes.
struct ProcessBar : ::testing::Test {
    cProcessbar bar;
    std::vector<int> raised;

    void SetUp() override
    {
        bar.resize(200, 20);
        QObject::connect(&bar, &cProcessbar::ProcessChange, [this](int v) { raised.push_back(v); });
    }
};

QColor pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

TEST_F(ProcessBar, ValueIsClampedOnlyWhileMaxIsPositive)
{
    bar.setValue(-5);
    EXPECT_EQ(bar.Value(), 0);
    bar.setValue(150);
    EXPECT_EQ(bar.Value(), 100);
    bar.setMax(0);
    bar.setValue(150);
    EXPECT_EQ(bar.Value(), 150);
    EXPECT_EQ(bar.barLength(), 0) << "a maximum of 0 draws no bar";
    EXPECT_EQ(bar.shownText(), QStringLiteral("150%"));
    EXPECT_EQ(pixel(bar.surface(), 2, 10), QColor(255, 255, 255));
}

// barLength() tells what the last redraw gave: 80 of 100 over 200 pixels is 160, and it stays 160
// after setMax(40). setShowText then redraws with the stored maximum, and 80 * 200 / 40 gives 400.
TEST_F(ProcessBar, MaxOnlyStoresAndShowsAtTheNextRedraw)
{
    bar.setValue(80);
    raised.clear();
    bar.setMax(40);
    EXPECT_EQ(bar.Value(), 80) << "Value is not clamped again";
    EXPECT_TRUE(raised.empty()) << "Max does not redraw";
    EXPECT_EQ(bar.barLength(), 160);
    bar.setShowText(false);
    EXPECT_EQ(bar.barLength(), 400) << "80 of 40 runs past the edge and shows full";
    EXPECT_EQ(pixel(bar.surface(), 198, 10), QColor(0, 0, 255));
    EXPECT_EQ(bar.shownText(), QString());
}

TEST_F(ProcessBar, BarLengthAlongEitherOrientation)
{
    struct Row {
        int width, height, orientation, value;
        int length;
        QPoint inside, outside; // a bar pixel and a background pixel
    };
    // The edge is checked to the pixel: 33 of 100 over 200 pixels is 66, so columns 0 to 65 are
    // bar and 66 is background. 1 of 100 over 150 pixels is 1.5 and comes out as 1, the fraction
    // dropped.
    const Row rows[] = {
        {200, 20, 0, 33, 66, {65, 10}, {66, 10}},
        {150, 20, 0, 1, 1, {0, 10}, {1, 10}},
        {20, 200, 1, 25, 50, {10, 49}, {10, 50}}, // grows down from the top
    };
    for (const Row &r : rows) {
        bar.setShowText(false);
        // Style 0 draws no outline, which could otherwise cover column 0, sampled by the second
        // row.
        bar.setBorderStyle(0);
        bar.resize(r.width, r.height);
        bar.setOrientation(r.orientation);
        bar.setValue(r.value);
        EXPECT_EQ(bar.barLength(), r.length) << r.value;
        EXPECT_EQ(pixel(bar.surface(), r.inside.x(), r.inside.y()), QColor(0, 0, 255)) << r.value;
        EXPECT_EQ(pixel(bar.surface(), r.outside.x(), r.outside.y()), QColor(255, 255, 255)) << r.value;
    }
}

TEST_F(ProcessBar, EverySetterButMaxRaisesProcessChangeOnce)
{
    // setValue(10) has to come first: the signal carries the current Value, so the later setters
    // are expected to raise 10 as well.
    const std::vector<std::function<void()>> setters = {
        [&] { bar.setValue(10); },
        [&] { bar.setBackColor(0x00FF00); },
        [&] { bar.setFontProperty(QFont(QStringLiteral("Sans"), 12)); },
        [&] { bar.setBarColor(0x0000FF); },
        [&] { bar.setBorderColor(0); },
        [&] { bar.setTextColor(0xFFFFFF); },
        [&] { bar.setShowText(false); },
        [&] { bar.setBorderSize(2); },
        [&] { bar.setTextAlign(2); },
        [&] { bar.setBackTexture(QImage(4, 4, QImage::Format_RGB32)); },
        [&] { bar.setBarTexture(QImage(4, 4, QImage::Format_RGB32)); },
        [&] { bar.setBackStyle(1); },
        [&] { bar.setBarType(1); },
        [&] { bar.setOrientation(1); },
        [&] { bar.setBorderStyle(3); },
    };
    for (std::size_t i = 0; i < setters.size(); ++i) {
        raised.clear();
        setters[i]();
        EXPECT_EQ(raised, std::vector<int>{10}) << "setter " << i;
    }
    raised.clear();
    bar.setMax(50);
    EXPECT_TRUE(raised.empty());
}

TEST_F(ProcessBar, BorderOutlineAndNoBorder)
{
    bar.setShowText(false);
    bar.setBorderColor(RGB(255, 0, 0));
    bar.setBorderSize(2);
    // A border of 2 takes columns 0, 1, 198 and 199, so (198, 10) is red while row 2 is already
    // background.
    for (const QPoint pt : {QPoint(0, 0), QPoint(1, 1), QPoint(199, 19), QPoint(198, 10)})
        EXPECT_EQ(pixel(bar.surface(), pt.x(), pt.y()), QColor(255, 0, 0)) << pt.x() << "," << pt.y();
    EXPECT_EQ(pixel(bar.surface(), 100, 2), QColor(255, 255, 255));
    for (int style : {0, 8}) {
        bar.setBorderStyle(style);
        EXPECT_EQ(pixel(bar.surface(), 0, 0), QColor(255, 255, 255)) << style;
    }
}

TEST_F(ProcessBar, SavedPropertiesRoundTripAndDamagedValuesGiveDefaults)
{
    bar.setMax(10);
    bar.setValue(7);
    bar.setBarColor(RGB(1, 2, 3));
    bar.setOrientation(1);
    QVariantMap saved;
    for (const auto &[key, value] : bar.saveProperties())
        saved.insert(key, value);
    EXPECT_FALSE(saved.contains(QStringLiteral("ShowText"))) << "defaults are left out";

    cProcessbar copy;
    copy.loadProperties(saved);
    EXPECT_EQ(copy.Value(), 7);
    EXPECT_EQ(copy.Max(), 10);
    EXPECT_EQ(copy.BarColor(), RGB(1, 2, 3));
    EXPECT_EQ(copy.Orientation(), 1);

    // A saved Value above the saved Max comes back unclamped.
    cProcessbar damaged;
    // A stored value that cannot be read gives the default: text in place of the colour number
    // leaves 0xFF0000, which is blue because red sits in the low byte, and bytes that are no
    // picture leave a null image.
    damaged.loadProperties({{QStringLiteral("Value"), 150},
                            {QStringLiteral("Max"), 100},
                            {QStringLiteral("BarColor"), QStringLiteral("blue")},
                            {QStringLiteral("BarTexture"), QByteArray("not a picture")}});
    EXPECT_EQ(damaged.Value(), 150);
    EXPECT_EQ(damaged.BarColor(), 0xFF0000u);
    EXPECT_TRUE(damaged.BarTexture().isNull());
}

TEST(PlainBar, FillsByValueOverMaximum)
{
    struct Row {
        int value, maximum;
        int length; // -1: nothing but grey
    };
    // Lengths are value * 200 / maximum: 512 of 1024 gives 100, and 2000 of 1024 is held at 200.
    const Row rows[] = {
        {50, 0, 100},     // a maximum below 1 counts as 100
        {2000, 1024, 200}, // above the maximum: full
        {-3, 100, -1},
        {512, 1024, 100},
        {1, 400, 0}, // 0.5 rounds to even
    };
    for (const Row &r : rows) {
        QImage image(200, 10, QImage::Format_RGB32);
        image.fill(Qt::black);
        DrawProgressBar(image, r.value, r.maximum, RGB(0, 128, 0));
        // -1 and 0 are checked alike: pixel 0 must already be grey.
        const int length = r.length < 0 ? 0 : r.length;
        if (length > 0)
            EXPECT_EQ(image.pixelColor(length - 1, 5), QColor(0, 128, 0)) << r.value;
        if (length < 200)
            EXPECT_EQ(image.pixelColor(length, 5), QColor(224, 224, 224)) << r.value;
    }
    QImage empty;
    DrawProgressBar(empty, 1, 2, 0);
    ReleaseGdiPlus();
}
