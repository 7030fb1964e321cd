// The custom controls repaint their whole face on every state change (a
// hover, a press, a focus change, every step of a dragged thumb), so one
// repaint must stay far below a frame: the dialogs' 81 x 27 XP-look button
// in its normal, focused-and-hovered and pressed faces, and a 232-pixel
// scroll bar while its value moves.
#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_custom_controls";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void BM_XPLookRedraw(benchmark::State &state)
{
    application();
    XpBs button;
    button.setCaption(QStringLiteral("OK"));
    button.setButtonStyle(3);
    button.resize(81, 27);
    if (state.range(0) >= 1) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(&button, &in);
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), QPointF(20, 10), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&button, &move);
    }
    if (state.range(0) == 2) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 10), QPointF(20, 10), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &press);
    }
    for (auto _ : state) {
        button.Refresh();
        benchmark::DoNotOptimize(button.face().constBits());
    }
    state.SetLabel(state.range(0) == 0 ? "normal" : state.range(0) == 1 ? "focused and hovered" : "pressed");
}
BENCHMARK(BM_XPLookRedraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_ScrollBarStep(benchmark::State &state)
{
    application();
    ctlTcrollBar bar;
    bar.resize(232, 16);
    bar.setMax(500);
    int value = 0;
    for (auto _ : state) {
        value = (value + 1) % 500;
        bar.setValue(value); // layout, repaint and Change
        benchmark::DoNotOptimize(bar.backBuffer().constBits());
    }
}
BENCHMARK(BM_ScrollBarStep)->Unit(benchmark::kMicrosecond);

} // namespace
