#pragma once
// The editor's window with the real property dialogs installed. A dialog
// shown modally runs the next queued script (which works its controls and
// presses OK or Exit) in place of waiting for the user.
#include "blockedit/block_dialogs.h"
#include "blockedit/property_dialog.h"
#include "controls/xp_button.h"
#include "editor/editor_fixture.h"
#include "model/block.h"

#include <functional>

struct DialogTest : EditorTest {
    BlockDialogs *host = nullptr;
    std::deque<std::function<void(PropertyDialog &)>> scripts;
    QStringList shownForms; // dialogs shown, in order

    // Installs the dialogs under test; the device dialogs' tests add theirs.
    virtual BlockDialogs &install(frmMain &window) { return installBlockDialogs(window); }

    void SetUp() override
    {
        EditorTest::SetUp();
        host = &install(w());
        host->runModal = [this](PropertyDialog &d) {
            shownForms << d.formName();
            if (scripts.empty()) {
                ADD_FAILURE() << "no script for " << d.formName().toStdString();
                d.Command1_click();
                return;
            }
            auto script = std::move(scripts.front());
            scripts.pop_front();
            script(d);
        };
    }

    // Queues a script for the next dialog shown, which must be a T.
    template <class T>
    void onShow(std::function<void(T &)> script)
    {
        scripts.push_back([script](PropertyDialog &d) {
            auto *t = dynamic_cast<T *>(&d);
            if (!t) {
                ADD_FAILURE() << "unexpected dialog " << d.formName().toStdString();
                d.Command1_click();
                return;
            }
            script(*t);
        });
    }
    static void ok(PropertyDialog &d) { d.cmdOK->performClick(); }
    static void exit(PropertyDialog &d) { d.Command1->performClick(); }

    // Selects a block by clicking it.
    void select(const BlockPtr &b) { click(middle(b)); }
    void edit(const BlockPtr &b)
    {
        select(b);
        w().propertyDialogs().EditSelectedBlock(w());
    }
    void duplicate(const BlockPtr &b)
    {
        select(b);
        w().propertyDialogs().mnukil_Click(w());
    }
};

// Everything a dialog may change in a block, for byte-for-byte comparisons.
inline QStringList blockContents(const cBlock &b)
{
    QStringList all{b.zAction, b.sCaptionUp, b.sCaption, QString::number(b.shapeWidth())};
    for (int i = 1; i <= 15; ++i)
        all << b.zParam[i];
    return all;
}
