#pragma once
// The text of the message window `frm_mBox` (its box `txtMessage`). The
// window shows this text; without a window it is simply kept, so headless
// runs and tests read what the user would have been told.
#include <QObject>
#include <QString>

class MessageLog : public QObject {
    Q_OBJECT
public:
    const QString &text() const { return mText; }
    // Appends the text and asks the window to show itself.
    void append(const QString &text)
    {
        mText += text;
        emit appended(text);
        emit showRequested();
    }
    void clear()
    {
        mText.clear();
        emit cleared();
    }

signals:
    void appended(const QString &text);
    void showRequested();
    void cleared();

private:
    QString mText;
};
