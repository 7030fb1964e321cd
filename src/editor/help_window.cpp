#include "editor/help_window.h"

#include "controls/window_placement.h"

#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

bool isMarkdownHelpFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("md") || suffix == QLatin1String("markdown");
}

HelpWindow::HelpWindow(QWidget *owner)
    : QWidget(owner, kOwnedWindowFlags | Qt::WindowMinMaxButtonsHint)
{
    // A tool window of its owner: the desktop keeps it above the owner.
    setObjectName(QStringLiteral("HelpWindow"));
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    resize(560, 560);
}

bool HelpWindow::showFile(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly) || in.size() > kMaxBytes)
        return false;
    const QByteArray bytes = in.read(kMaxBytes + 1);
    if (in.error() != QFileDevice::NoError || bytes.size() > kMaxBytes)
        return false;
    mFile = path;
    browser->setMarkdown(QString::fromUtf8(bytes));
    // The first heading names the window ("Tarnwick user's guide").
    const QString title = browser->document()->begin().text().trimmed();
    setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
    return true;
}

HelpWindow *HelpWindow::of(QWidget *owner)
{
    return owner ? owner->findChild<HelpWindow *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

namespace {

// At the right end of `room`, or over the middle of the owner; kept inside
// the screen's available area.
void place(QWidget *window, const QWidget *owner, const QRect &room)
{
    const QRect area = placementArea(window);
    // Room for the window frame around the client area.
    const QSize frame = expectedFrameSize(window) - window->size();
    QSize size = window->size();
    QPoint at;
    if (!room.isEmpty()) {
        const QRect inside = room.intersected(area);
        size = size.boundedTo(inside.size() - frame).expandedTo(QSize(420, 300));
        at = QPoint(inside.right() - size.width() - frame.width(), inside.top());
    } else {
        size = size.boundedTo(area.size() - frame);
        const QPoint middle = owner ? owner->frameGeometry().center() : area.center();
        at = middle - QPoint(size.width() / 2, size.height() / 2);
    }
    window->resize(size);
    placeWindow(window, at);
}

} // namespace

HelpWindow *HelpWindow::open(QWidget *owner, const QString &path, const QRect &room)
{
    HelpWindow *w = of(owner);
    const bool made = !w;
    if (made)
        w = new HelpWindow(owner);
    if (!w->showFile(path)) {
        if (made)
            delete w;
        return nullptr;
    }
    if (made)
        place(w, owner, room);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void HelpWindow::handOver(QWidget *from, QWidget *to)
{
    HelpWindow *old = of(from);
    if (!old || !to || !old->isVisible())
        return;
    // A window of the new owner in the old one's place, made afresh so that
    // the desktop keeps it above its owner; the old one goes with the page.
    delete of(to);
    auto *w = new HelpWindow(to);
    if (!w->showFile(old->file())) {
        delete w;
        return;
    }
    w->resize(old->size());
    w->move(old->pos());
    const int scrolled = old->browser->verticalScrollBar()->value();
    w->show();
    w->browser->verticalScrollBar()->setValue(scrolled);
    old->close();
}
