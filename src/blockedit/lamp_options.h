#pragma once
// A pin or channel picker: a group of option buttons, each with an indicator
// lamp beside it. Whenever an option is chosen (by a click or by code, as a
// pre-fill does) its lamp lights and every other lamp goes dark. At most one
// option is chosen; a fresh picker has none. The dialog places the buttons
// and lamps where its layout wants them. A lit lamp has a red centre unless
// the picker is made with another lit colour (the input pickers use green).
#include <QObject>
#include <QString>
#include <vector>

class QButtonGroup;
class QLabel;
class QPixmap;
class QRadioButton;
class QWidget;

class LampOptions : public QObject {
    Q_OBJECT
public:
    // The centre colour of a lit lamp.
    enum class Lit { Red, Green };

    // One option per caption, named <buttonName>_<k> and <lampName>_<k>.
    LampOptions(QWidget *parent, const QStringList &captions, const QString &buttonName,
                const QString &lampName, Lit litColour = Lit::Red);

    int count() const { return static_cast<int>(mOptions.size()); }
    QRadioButton *option(int k) const { return mOptions.at(k); }
    QLabel *lamp(int k) const { return mLamps.at(k); }

    // The chosen option's index, -1 for none.
    int chosen() const;
    // Chooses option k (lights its lamp); an index out of range does nothing.
    void choose(int k);
    bool isLit(int k) const { return mLit.at(k); }
    Lit litColour() const { return mLitColour; }

    // The lit and the dark indicator pictures (a round lamp with a red or
    // green centre, or a white one).
    static QPixmap lampPicture(bool lit, Lit litColour = Lit::Red);

signals:
    void optionClicked(int k);

private:
    void relight();

    QButtonGroup *mGroup;
    Lit mLitColour;
    std::vector<QRadioButton *> mOptions;
    std::vector<QLabel *> mLamps;
    std::vector<bool> mLit;
};
