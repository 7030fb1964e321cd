// The lamp picker: the lit lamp follows the chosen option, in the picker's
// lit colour.
#include "blockedit/lamp_options.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Samples two pixels right of and below the middle of the lamp's pixmap. Integer halves are used,
// so a 16-pixel image is read at (10, 10); the image must be at least 5 pixels each way for the
// point to lie inside it.
QColor centreOf(const QLabel *lamp)
{
    const QImage image = lamp->pixmap().toImage();
    return image.pixelColor(image.width() / 2 + 2, image.height() / 2 + 2);
}

} // namespace

TEST(LampOptions, LitLampsAreRedByDefaultAndGreenWhenAsked)
{
    QWidget parent;
    LampOptions red(&parent, {"a", "b"}, "Red", "RedLamp");
    LampOptions green(&parent, {"a", "b"}, "Green", "GreenLamp", LampOptions::Lit::Green);
    EXPECT_EQ(red.litColour(), LampOptions::Lit::Red);
    EXPECT_EQ(centreOf(red.lamp(1)), QColor(255, 255, 255));
    EXPECT_EQ(centreOf(green.lamp(1)), QColor(255, 255, 255));

    // One picker is switched by choose(), the other by a click on its option, so both routes must
    // light a lamp.
    red.choose(1);
    green.option(1)->click();
    EXPECT_TRUE(green.isLit(1));
    EXPECT_FALSE(green.isLit(0));
    const QColor r = centreOf(red.lamp(1)), g = centreOf(green.lamp(1));
    EXPECT_GT(r.red(), 200);
    // White has 255 in each channel, so this upper bound catches a lamp that stayed unlit, which
    // the lower bound on red would let pass.
    EXPECT_LT(r.green(), 60);
    EXPECT_GT(g.green(), 150);
    EXPECT_LT(g.red(), 60);
    EXPECT_EQ(centreOf(green.lamp(0)), QColor(255, 255, 255));
}
