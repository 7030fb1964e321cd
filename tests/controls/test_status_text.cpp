// The status text for a narrow place: what it draws and its tooltip, for a
// short text and for one far longer than a screen shows.
#include "controls/status_text.h"
#include "support/printers.h"
#include "support/shown_bounds.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// The tooltip a widget shows when the pointer rests on it.
QString tooltipOf(QWidget *w)
{
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(w, &help);
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

struct StatusTextTest : ::testing::Test {
    QWidget window;
    StatusText *status = new StatusText(&window);
    QWidget *lamp = new QWidget(&window);

    void SetUp() override
    {
        window.resize(300, 60);
        status->setGeometry(20, 7, 180, 34);
        lamp->setGeometry(4, 17, 14, 14);
        status->shareTooltipWith(lamp);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

TEST_F(StatusTextTest, AShortTextShowsWholeAndIsItsOwnTooltip)
{
    status->setText(QStringLiteral("Connected"));
    EXPECT_TRUE(status->showsWholeText());
    EXPECT_EQ(status->shownCaption(), "Connected");
    EXPECT_EQ(tooltipOf(status), "Connected");
    EXPECT_EQ(tooltipOf(lamp), "Connected");
}

TEST_F(StatusTextTest, ALongTextIsDrawnCutAndItsTooltipIsBoundedButHoldsMore)
{
    // A caller that sets the label's text itself, however long: the label
    // draws one line cut short, the tooltip shows what a screen holds,
    // which is more than that line.
    const std::vector<LongText> rows = longTexts();
    for (const LongText &row : rows) {
        SCOPED_TRACE(row.what);
        status->setText(row.text);
        status->repaint();
        EXPECT_FALSE(status->showsWholeText());
        const QString caption = status->shownCaption();
        EXPECT_TRUE(withinShownBound(caption)) << caption.size();
        for (QWidget *w : {static_cast<QWidget *>(status), lamp}) {
            const QString tip = tooltipOf(w);
            EXPECT_TRUE(withinShownBound(tip)) << tip.size();
            EXPECT_TRUE(tip.startsWith(row.text.left(100)));
            EXPECT_GT(tip.size(), caption.size());
        }
    }
}
