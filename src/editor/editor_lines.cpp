// Lines between the previously selected and the selected block: connecting
// (with "YES" and "NO" out of decisions), captioning and deleting them, and
// deleting the selected block.
#include "editor/editor_controls.h"
#include "editor/main_window.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "platform/ui.h"

namespace {

const QString kTwoObjects = QStringLiteral("Two objects should be selected!");

bool joins(const cLine &line, const QString &a, const QString &b)
{
    return (line.sFrom == a && line.sTo == b) || (line.sFrom == b && line.sTo == a);
}

// The keys of the previously selected and the selected block; false (and
// the note in the message window) when either is missing.
bool selectedPair(ProgramState &state, QString &from, QString &to)
{
    const ShapeElement *f = state.canvas.shape(state.gPreviousShape);
    const ShapeElement *t = state.canvas.shape(state.gSelectedShape);
    if (state.gPreviousShape == -1 || state.gSelectedShape == -1 || !f || !t) {
        ShowMessage(state, kTwoObjects);
        return false;
    }
    from = f->tag;
    to = t->tag;
    return true;
}

} // namespace

bool frmMain::BlockHasYesLine(const cBlock &block) const
{
    const ShapeElement *e = block.element();
    const QString tag = e ? e->tag : block.TagID();
    const QString yes = TranslateText(QStringLiteral("YES"));
    for (const auto &line : mState.theLineCollection) {
        if (line->sFrom == tag && line->sCaption().toUpper() == yes)
            return true;
    }
    return false;
}

void frmMain::Connect_Line()
{
    QString from, to;
    if (!selectedPair(mState, from, to))
        return;
    for (const auto &line : mState.theLineCollection) {
        if (joins(*line, from, to)) {
            if (mShowConnectMessages)
                ShowMessage(mState, TranslateText(QStringLiteral("Already connected!")));
            return;
        }
    }
    const LinePtr line = mState.theLineCollection.AddLine(from, to, QString());
    if (!line)
        return;
    const BlockPtr source = mState.theBlockCollection.Item(from);
    if (source && source->zAction.left(3) == QLatin1String("IF_")) {
        line->setSCaption(TranslateText(BlockHasYesLine(*source) ? QStringLiteral("NO") : QStringLiteral("YES")));
        line->updateLine();
        mState.canvas.touch();
    }
    mState.gModified = true;
}

void frmMain::autoConnect()
{
    mShowConnectMessages = false;
    try {
        Connect_Line();
    } catch (...) {
        mShowConnectMessages = true;
        throw;
    }
    mShowConnectMessages = true;
}

void frmMain::delete_line()
{
    const int before = mState.theLineCollection.count();
    mState.theLineCollection.deleteLine(mState.gSelectedShape, mState.gPreviousShape);
    // A removed line is a change to save.
    if (mState.theLineCollection.count() != before)
        mState.gModified = true;
}

void frmMain::DeleteSelectedBlock()
{
    const int before = mState.theBlockCollection.count();
    mState.theBlockCollection.removeShape(mState.gSelectedShape);
    if (mState.theBlockCollection.count() != before)
        mState.gModified = true;
}

void frmMain::AddCaptionToSelectedLine()
{
    QString from, to;
    if (!selectedPair(mState, from, to))
        return;
    const std::optional<QString> answer =
        platform::ui().inputBox(QStringLiteral("Enter the caption"), platform::defaultTitle(), QString());
    // Cancel changes nothing; OK with an empty text clears the captions.
    if (!answer)
        return;
    bool joined = false;
    for (const auto &line : mState.theLineCollection)
        joined = joined || joins(*line, from, to);
    if (!joined)
        return;
    mState.theLineCollection.AddCaptionToLine(from, to, *answer);
    mState.gModified = true;
}
