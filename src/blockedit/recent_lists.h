#pragma once
// frmLists: the two recent-values lists the property dialogs offer in their
// combo boxes, for as long as the program runs: recent variable names and
// values, and recent sub-program names. Entries keep their insertion order;
// no entry is empty and none is held twice (compared exactly, with case).
#include <QStringList>

class QComboBox;

class frmLists {
public:
    frmLists();

    QStringList ListBox_vars_vals;
    QStringList ListBox_functions;

    // Fills the combo box's list from a recent list; the text the combo box
    // shows stays as it was (its own entries are gone).
    void fillCombo_var_val(QComboBox &combo) const;
    void fillCombo_func(QComboBox &combo) const;
    // Remembers a text at the end of a list unless it is empty, already
    // there or longer than the screen shows whole (platform/shown_text.h).
    void addRecentVarVal(const QString &text);
    void addRecentFunc(const QString &text);

private:
    static void fill(QComboBox &combo, const QStringList &list);
    static void add(QStringList &list, const QString &text);
};
