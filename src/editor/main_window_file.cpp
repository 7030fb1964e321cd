// New, Save and Open as far as the start-up and the closing question need
// them. The file commands (recent files, Save As, the examples) build on
// these.
#include "editor/main_window.h"

#include "model/flowchart_file.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "platform/paths.h"
#include "platform/ui.h"

namespace {

const QString kFilter = QStringLiteral("Tarnwick Program (*.wkz)");

} // namespace

void frmMain::mnuNew_Click()
{
    try {
        if (!askToSaveChanges())
            return;
        const QString templatePath = platform::underDataRoot(QStringLiteral("System/NEW_TEMPLATE.wkz"));
        if (!FileExists(templatePath) || !load_FILE(mState, templatePath))
            applyFlowchart(mState, FlowchartData{});
        mState.gCurrentFile.clear();
        mState.gModified = false;
        mState.setCaption(QStringLiteral("Quellon 6 Build: 06223026 Version ") + mState.gVersion);
        mState.canvas.shp_Selector().visible = false;
        mState.canvas.touch();
    } catch (...) {
        // New never fails loudly; the caller goes on.
    }
}

bool frmMain::mnuSave_Click()
{
    QString path = mState.gCurrentFile;
    if (path.isEmpty()) {
        path = platform::ui().saveFileName(QStringLiteral("Save As"), mState.gCurrentDir, kFilter);
        if (path.isEmpty())
            return false;
        if (!path.endsWith(QStringLiteral(".wkz"), Qt::CaseInsensitive))
            path += QStringLiteral(".wkz");
    }
    if (!SAVE_FILE(mState, path))
        return false;
    mState.gCurrentFile = path;
    mState.gCurrentDir = GetDirPart(path);
    return true;
}

bool frmMain::openFlowchart(const QString &path)
{
    return load_FILE(mState, path);
}
