#include "support/window_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

bool waitForFrame(QWidget *window, int ms)
{
    if (!window)
        return false;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return window->isVisible();
    QElapsedTimer timer;
    timer.start();
    QRect last;
    int steady = 0;
    while (timer.elapsed() <= ms) {
        const QWindow *handle = window->windowHandle();
        const QRect frame = window->frameGeometry();
        const bool frameless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
        const bool framed = window->isVisible() && handle && handle->isExposed()
                            && (frameless || frame.size() != window->size());
        steady = framed && frame == last ? steady + 1 : 0;
        last = frame;
        if (steady >= 2)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return false;
}

namespace {

// The X Test extension's FakeInput request. Qt's xcb platform talks to the
// X server through libxcb, which has no binding of XTEST of its own (that
// is another library), so the request is laid out here as that binding
// lays it out and sent through libxcb's request call.
xcb_extension_t xtestExtension = {"XTEST", 0};
constexpr uint8_t kFakeInput = 2;

struct FakeInputRequest {
    uint8_t majorOpcode; // these three libxcb fills in
    uint8_t minorOpcode;
    uint16_t length;
    uint8_t type; // XCB_MOTION_NOTIFY, XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE
    uint8_t detail; // the button; for a motion, 0: to the point given
    uint8_t pad0[2];
    uint32_t time; // 0: now
    xcb_window_t root;
    uint8_t pad1[8];
    int16_t rootX;
    int16_t rootY;
    uint8_t pad2[7];
    uint8_t deviceId;
};
static_assert(sizeof(FakeInputRequest) == 36);

// The program's own connection to the X server, or null off xcb.
xcb_connection_t *programConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Sends one FakeInput and waits until the server has done it.
bool fakeInput(uint8_t type, uint8_t detail, const QPoint &at)
{
    xcb_connection_t *connection = programConnection();
    if (!connection)
        return false;
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(connection, &xtestExtension);
    if (!xtest || !xtest->present)
        return false;
    FakeInputRequest request{};
    request.type = type;
    request.detail = detail;
    request.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    request.rootX = static_cast<int16_t>(at.x());
    request.rootY = static_cast<int16_t>(at.y());
    static const xcb_protocol_request_t kind = {/*count*/ 2, &xtestExtension, kFakeInput, /*isvoid*/ 1};
    // libxcb writes the request's header into the two parts before the
    // first given.
    iovec parts[4];
    parts[2] = {&request, sizeof request};
    parts[3] = {nullptr, 0};
    const xcb_void_cookie_t cookie = {xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &kind)};
    xcb_generic_error_t *error = xcb_request_check(connection, cookie);
    free(error);
    return !error;
}

} // namespace

bool movePointerThroughServer(const QPoint &globalPos)
{
    return fakeInput(XCB_MOTION_NOTIFY, 0, globalPos);
}

bool clickThroughServer(const QPoint &globalPos)
{
    return movePointerThroughServer(globalPos) && fakeInput(XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1, globalPos)
           && fakeInput(XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1, globalPos);
}
