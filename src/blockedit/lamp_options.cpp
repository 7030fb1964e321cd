/*
 * Keeps a row of radio buttons and a row of lamp labels in step. Index k ties everything together:
 * it is the button's id in the group and its place in mOptions, mLamps and mLit, so the three
 * vectors must grow together. The radio buttons hold the real choice; mLit merely records what
 * each lamp last showed, and relight brings the lamps into line.
 */
#include "blockedit/lamp_options.h"
#include "controls/drawn_picture.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

LampOptions::LampOptions(QWidget *parent, const QStringList &captions, const QString &buttonName,
                         const QString &lampName, Lit litColour)
    : QObject(parent), mGroup(new QButtonGroup(this)), mLitColour(litColour)
{
    mGroup->setExclusive(true);
    for (int k = 0; k < captions.size(); ++k) {
        auto *option = new QRadioButton(captions.at(k), parent);
        option->setObjectName(QStringLiteral("%1_%2").arg(buttonName).arg(k));
        auto *lamp = new QLabel(parent);
        lamp->setObjectName(QStringLiteral("%1_%2").arg(lampName).arg(k));
        lamp->setPixmap(lampPicture(false, mLitColour));
        lamp->setFixedSize(18, 18);
        // Using k as the id lets chosen() return checkedId() directly, which is -1 while nothing
        // is checked.
        mGroup->addButton(option, k);
        mOptions.push_back(option);
        mLamps.push_back(lamp);
        mLit.push_back(false);
        // Choosing by code as well as by a click relights the lamps.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                relight();
        });
        // clicked is not emitted by setChecked, so choose() moves the lamps without emitting
        // optionClicked.
        connect(option, &QRadioButton::clicked, this, [this, k] { emit optionClicked(k); });
    }
}

int LampOptions::chosen() const
{
    return mGroup->checkedId();
}

void LampOptions::choose(int k)
{
    // The vectors are indexed without a bounds check below.
    if (k < 0 || k >= count())
        return;
    mOptions[k]->setChecked(true);
    relight();
}

void LampOptions::relight()
{
    for (int k = 0; k < count(); ++k) {
        const bool lit = mOptions[k]->isChecked();
        // Only lamps whose state changed are redrawn: going from option 1 to option 3 repaints
        // those two.
        if (lit != mLit[k] || mLamps[k]->pixmap().isNull()) {
            mLit[k] = lit;
            mLamps[k]->setPixmap(lampPicture(lit, mLitColour));
        }
    }
}

QPixmap LampOptions::lampPicture(bool lit, Lit litColour)
{
    const bool green = litColour == Lit::Green;
    // The circles share the centre (9, 9) of the 18 by 18 picture, the size fixed for the labels;
    // a lit lamp adds a small highlight up and to the left of it.
    return drawnPicture(QSize(18, 18), [&](QPainter &p) {
        p.setPen(QPen(QColor(70, 70, 70), 1.5));
        p.setBrush(QColor(190, 190, 190));
        p.drawEllipse(QRectF(1, 1, 16, 16));
        p.setPen(Qt::NoPen);
        const QColor centre = green ? QColor(20, 190, 40) : QColor(230, 20, 20);
        p.setBrush(lit ? centre : QColor(255, 255, 255));
        p.drawEllipse(QRectF(4.5, 4.5, 9, 9));
        if (lit) {
            p.setBrush(green ? QColor(170, 255, 180) : QColor(255, 170, 170));
            p.drawEllipse(QRectF(6.5, 6, 3, 3));
        }
    });
}
