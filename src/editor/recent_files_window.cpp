/*
 * Builds a modal list from the given entries and returns the one pressed. Each row carries two
 * texts: the displayable form and, as item data, the untouched entry, which is what the caller
 * gets. Presses come in through an event filter rather than a list signal, so the button going
 * down is enough to choose.
 */
#include "editor/recent_files_window.h"

#include "controls/themed_combo_box.h"
#include "controls/xp_button.h"
#include "platform/shown_text.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

MRF::MRF(const QStringList &entries, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MRF"));
    setWindowTitle(QStringLiteral("Most recent Tarnwicks"));
    ThemedComboBox1 = new ThemedComboBox(this);
    auto *layout = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // The file holds whatever was written into it: a row shows what a
    // screen can show of its line, and a press chooses the whole line.
    for (const QString &entry : entries) {
        auto *item = new QListWidgetItem(platform::shownText(entry), List1);
        item->setToolTip(item->text());
        // The shown text may differ from the entry, so List1_MouseDown reads the choice back from
        // here and not from the row's text.
        item->setData(Qt::UserRole, entry);
    }
    // An item view receives its mouse events on the viewport; a filter on List1 itself would miss
    // the presses.
    List1->viewport()->installEventFilter(this);
    layout->addWidget(List1);
    Command1 = new XpBs(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setCaption(QStringLiteral("Exit"));
    Command1->setFixedSize(90, 26);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &XpBs::click, this, &QDialog::reject);
    resize(520, 260);
}

void MRF::List1_MouseDown(int row)
{
    // A press below the last row gives an invalid index with row -1, which leaves the window open.
    if (row < 0 || row >= List1->count())
        return;
    mChosen = List1->item(row)->data(Qt::UserRole).toString();
    accept();
}

bool MRF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        List1_MouseDown(List1->indexAt(mouse->position().toPoint()).row());
    }
    return QDialog::eventFilter(watched, event);
}

QString MRF::choose(const QStringList &entries, QWidget *owner)
{
    MRF window(entries, owner);
    // The result code is not needed: mChosen stays empty unless a row was pressed.
    window.exec();
    return window.chosen();
}
