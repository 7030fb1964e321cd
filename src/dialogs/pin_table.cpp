/*
 * Fills a grid that the caller owns: headings in row 0, pin k in row k + 1. Columns are number,
 * lamp, option button and label box, and callers must keep to that order.
 */
#include "dialogs/pin_table.h"

#include "blockedit/lamp_options.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

void addPinHeading(QGridLayout *table, QWidget *parent, const char *name, const char *text, int column)
{
    auto *l = new QLabel(TranslateText(QString::fromLatin1(text)), parent);
    l->setObjectName(QString::fromLatin1(name));
    // The font is copied, changed and set again, which keeps the family and size the label already
    // had.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // Column 1 spans two cells, so the next heading belongs in column 3.
    table->addWidget(l, 0, column, 1, column == 1 ? 2 : 1);
}

void addPinLabelHeadings(QGridLayout *table, QWidget *parent)
{
    addPinHeading(table, parent, "Label1", "PIN", 0);
    addPinHeading(table, parent, "Label4", "Clcik Here to select", 1);
    addPinHeading(table, parent, "Label3", "LABEL", 3);
}

QLabel *addPinRow(QGridLayout *table, QWidget *parent, LampOptions *options, int k, const QString &pin,
                  QLineEdit *labelBox)
{
    auto *number = new QLabel(pin, parent);
    number->setObjectName(QStringLiteral("Label2_%1").arg(k));
    table->addWidget(number, k + 1, 0);
    table->addWidget(options->lamp(k), k + 1, 1);
    table->addWidget(options->option(k), k + 1, 2);
    // Without a label box, column 3 stays empty in this row.
    if (labelBox)
        table->addWidget(labelBox, k + 1, 3);
    return number;
}
