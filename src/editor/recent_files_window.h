#pragma once
// MRF, "Most recent Tarnwicks": the first lines of the recent-files file in a
// list; a press on an entry chooses it and closes the window, "Exit" closes
// it choosing nothing.
#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class ThemedComboBox;
class XpBs;

class MRF : public QDialog {
    Q_OBJECT
public:
    explicit MRF(const QStringList &entries, QWidget *parent = nullptr);

    // The chosen entry ("" for none: Exit, the close box or an empty entry).
    QString chosen() const { return mChosen; }

    // Shows the window modally over the owner and returns the choice.
    static QString choose(const QStringList &entries, QWidget *owner);

    QListWidget *List1 = nullptr; // the recent files, one a row
    XpBs *Command1 = nullptr; // "Exit"
    ThemedComboBox *ThemedComboBox1 = nullptr; // flat look of combo boxes (placed, not shown)

    // A mouse button pressed on a row: that row is chosen.
    void List1_MouseDown(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString mChosen;
};
