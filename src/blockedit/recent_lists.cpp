#include "blockedit/recent_lists.h"

#include "platform/shown_text.h"

#include <QComboBox>

namespace {
// Indexes of the lists are 16-bit: no list grows past this.
constexpr int kMaxEntries = 32767;
} // namespace

frmLists::frmLists()
    : ListBox_functions{QStringLiteral("Fix"), QStringLiteral("FileDialog"), QStringLiteral("Clear"),
                        QStringLiteral("ExtractFileName"), QStringLiteral("End")}
{
}

void frmLists::fill(QComboBox &combo, const QStringList &list)
{
    const QString kept = combo.currentText();
    combo.clear();
    combo.addItems(list);
    combo.setCurrentIndex(-1);
    combo.setEditText(kept);
}

void frmLists::add(QStringList &list, const QString &text)
{
    // An entry is picked to be stored as the list shows it: a text longer
    // than a screen shows whole (a parameter shown cut) is no such entry.
    if (text.isEmpty() || !platform::isShownWhole(text) || list.contains(text, Qt::CaseSensitive) ||
        list.size() >= kMaxEntries)
        return;
    list.append(text);
}

void frmLists::fillCombo_var_val(QComboBox &combo) const
{
    fill(combo, ListBox_vars_vals);
}

void frmLists::fillCombo_func(QComboBox &combo) const
{
    fill(combo, ListBox_functions);
}

void frmLists::addRecentVarVal(const QString &text)
{
    add(ListBox_vars_vals, text);
}

void frmLists::addRecentFunc(const QString &text)
{
    add(ListBox_functions, text);
}
