#pragma once
// BlockDialogs: the property dialogs of one main window. It keeps every
// dialog as a single instance, created on first use from its form name and
// kept hidden between uses, and answers the editor's three requests: the
// dialog of a new block, Edit of the selected block (the edit dispatch) and
// Duplicate of the selected block (the duplication table).
//
// Dialogs are registered by form name with a factory; a form name without
// one opens a stand-in that says the dialog is not built yet. The host is a
// child of the window and lives as long as it.
#include "blockedit/recent_lists.h"
#include "editor/property_dialogs.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>

class DialogHost;
class PropertyDialog;
class cBlock;

class BlockDialogs : public QObject, public PropertyDialogs {
    Q_OBJECT
public:
    // Registers the dialogs of block editing; installs nothing.
    explicit BlockDialogs(DialogHost &window);
    ~BlockDialogs() override;

    // The main window as the dialogs see it. The editor's requests below
    // name the window too; it is this one.
    DialogHost &window() const { return *mWindow; }

    // ---- The dialogs, by form name ----
    using Factory = std::function<PropertyDialog *(BlockDialogs &)>;
    void registerDialog(const QString &formName, Factory factory);
    // Registers the dialog class T, made as T(host).
    template <class T>
    void registerDialog(const QString &formName)
    {
        registerDialog(formName, [](BlockDialogs &host) -> PropertyDialog * { return new T(host); });
    }
    bool isBuilt(const QString &formName) const;
    // The loaded dialog, nullptr when it is not loaded.
    PropertyDialog *loaded(const QString &formName) const;
    // Loads the dialog when it is not loaded (Form_Load runs then).
    PropertyDialog &load(const QString &formName);
    template <class T>
    T &form(const QString &formName)
    {
        return dynamic_cast<T &>(load(formName));
    }
    void unload(const QString &formName);
    // Activates the dialog and shows it modally; unloads it afterwards when
    // it asked to be (Exit).
    void showModal(PropertyDialog &dialog);
    // How a dialog is shown modally: exec() by default; tests drive the
    // controls here instead.
    std::function<void(PropertyDialog &)> runModal;

    // The recent-values lists of all dialogs.
    frmLists lists;

    // ---- The editor's requests ----
    void toolArmed(frmMain &window, const QString &keyword) override;
    void showNewBlockDialog(frmMain &window, const CreationRow &row, const QString &keyword,
                            cBlock &block) override;
    void EditSelectedBlock(frmMain &window) override;
    void mnukil_Click(frmMain &window) override;

    // A failure inside a dialog: one line in the message window.
    void reportFailure(const QString &formName, const QString &what);

private:
    void openForEdit(const std::shared_ptr<cBlock> &block, const QString &formName);

    DialogHost *mWindow;
    std::map<QString, Factory> mFactories;
    std::map<QString, QPointer<PropertyDialog>> mLoaded;
};

// What a dialog may change in a block, kept to put it back after a failure.
struct BlockSnapshot {
    explicit BlockSnapshot(const cBlock &block);
    void restore(cBlock &block) const;

    QString zAction;
    std::array<QString, 16> zParam;
    QString sCaptionUp, sCaption;
    bool hasElement = false;
    double width = 0, height = 0;
};

// Creates the property dialogs of a window and installs them; they live as
// long as the window.
BlockDialogs &installBlockDialogs(DialogHost &window);
