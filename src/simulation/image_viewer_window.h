#pragma once
// `ImageViewer`, the window "ImageViewer": the picture the ImageViewer
// block loaded, stretched over the whole client area (`Image1`), with the
// block's caption (`Label1`) centred 100 twips above the bottom edge, over
// the picture. Both come from the display state; the window's load clears
// them and sets the viewer's open flag, closing clears the flag and
// destroys the window. The owner keeps the one instance
// (Simulation::showImageViewer).
#include <QWidget>

class DisplayState;
class QLabel;

class ImageViewer : public QWidget {
    Q_OBJECT
public:
    ImageViewer(DisplayState &displays, QWidget *owner);
    ~ImageViewer() override;

    QWidget *Image1 = nullptr; // the stretched picture
    QLabel *Label1 = nullptr;  // the caption line

    // Activate and resize: the picture over the client area, the caption
    // centred above the bottom edge.
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showContent();

    DisplayState &mDisplays;
};
