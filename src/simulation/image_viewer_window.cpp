/*
 * Shows the display state's picture stretched over the window with its caption on top. The
 * viewerChanged signal leads to showContent, which updates the label and repaints Image1; the
 * picture itself is read from the display state at each paint, so no copy is held here.
 * Form_Resize lays out both children and runs on resize, on show and on a changed caption. The
 * open flag is true from the end of construction until closing.
 */
#include "simulation/image_viewer_window.h"

#include "controls/window_placement.h"

#include "platform/shown_text.h"
#include "simulation/display_state.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr QSize kClient(501, 343);
constexpr int kCaptionGap = 7; // 100 twips

// Image1: the picture stretched to the control's size.
class StretchedPicture : public QWidget {
public:
    StretchedPicture(const DisplayState &displays, QWidget *parent) : QWidget(parent), mDisplays(displays) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QImage &picture = mDisplays.viewerPicture();
        // With no picture loaded nothing is painted, and the window's own background shows.
        if (picture.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), picture);
    }

private:
    const DisplayState &mDisplays;
};

} // namespace

ImageViewer::ImageViewer(DisplayState &displays, QWidget *owner)
    : QWidget(owner, kOwnedWindowFlags | Qt::WindowMinMaxButtonsHint),
      mDisplays(displays)
{
    setObjectName(QStringLiteral("ImageViewer"));
    setWindowTitle(QStringLiteral("ImageViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (owner)
        setWindowIcon(owner->windowIcon());
    resize(kClient);

    Image1 = new StretchedPicture(mDisplays, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font;
    font.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Arial")});
    font.setPointSize(12);
    Label1->setFont(font);
    Label1->setAlignment(Qt::AlignCenter);
    // The label lies over the picture, so it needs its own ground to keep the text readable.
    Label1->setAutoFillBackground(true);

    // The load: nothing shown yet.
    mDisplays.clearViewer();
    // Connected after the clearing, so the direct call below is what brings the children to their
    // first state.
    connect(&mDisplays, &DisplayState::viewerChanged, this, &ImageViewer::showContent);
    showContent();
    mDisplays.mImageViewerOpen = true;
}

ImageViewer::~ImageViewer() = default;

void ImageViewer::closeEvent(QCloseEvent *event)
{
    mDisplays.mImageViewerOpen = false;
    QWidget::closeEvent(event);
}

void ImageViewer::showContent()
{
    // The caption is the block's parameter as typed, of any length: the
    // label shows it as the screen does (the display state keeps it whole).
    const QString caption = platform::shownText(mDisplays.viewerCaption());
    // An unchanged caption needs no new layout; the picture may still have changed, so Image1 is
    // repainted either way.
    if (Label1->text() != caption) {
        Label1->setText(caption);
        Label1->setVisible(!caption.isEmpty());
        Form_Resize();
    }
    Image1->update();
}

void ImageViewer::Form_Resize()
{
    Image1->setGeometry(rect());
    Label1->adjustSize();
    // A caption wider than the window is limited to its width: 600 pixels in a 501 pixel window
    // becomes 501, placed at x = 0.
    const int width = std::min(Label1->width(), std::max(0, this->width()));
    Label1->resize(width, Label1->height());
    // In a window 343 high, a label of 20 pixels gets y = 343 - 27 = 316, leaving the gap of 7
    // below it.
    Label1->move((this->width() - Label1->width()) / 2, Image1->height() - (Label1->height() + kCaptionGap));
    Label1->raise();
}

void ImageViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void ImageViewer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Resize();
}
