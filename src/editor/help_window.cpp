#include "editor/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

bool isMarkdownHelpFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("md") || suffix == QLatin1String("markdown");
}

HelpWindow::HelpWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    resize(640, 560);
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
    if (!owner)
        return nullptr;
    for (HelpWindow *w : owner->findChildren<HelpWindow *>(Qt::FindDirectChildrenOnly))
        return w;
    return nullptr;
}

namespace {

// Over the middle of the owner, kept inside the screen's available area.
void placeOver(QWidget *window, const QWidget *owner)
{
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QSize size = window->size().boundedTo(area.size() - QSize(40, 60));
    window->resize(size);
    QPoint at = owner ? owner->frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2)
                      : area.center() - QPoint(size.width() / 2, size.height() / 2);
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height() - 30)));
    window->move(at);
}

} // namespace

HelpWindow *HelpWindow::open(QWidget *owner, const QString &path)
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
        placeOver(w, owner);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void HelpWindow::handOver(QWidget *from, QWidget *to)
{
    HelpWindow *w = of(from);
    if (!w || !to)
        return;
    const bool shown = w->isVisible();
    const QRect place = w->geometry();
    w->setParent(to, Qt::Window);
    w->setGeometry(place);
    if (shown)
        w->show();
}
