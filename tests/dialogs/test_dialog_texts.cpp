// Every property dialog keeps what a block holds and what the user types,
// byte for byte, when it is driven as a user drives it: shown and active,
// keys typed into its boxes, Tab from box to box and OK or Exit clicked with
// the mouse, so that every focus-out handler runs.
#include "blockedit/edit_tables.h"
#include "blockedit/timer_dialogs.h"
#include "controls/cut_text_box.h"
#include "device_dialog_fixture.h"
#include "editor/creation_defaults.h"
#include "model/flowchart_file.h"
#include "platform/shown_text.h"
#include "platform/ui.h"
#include "support/shown_bounds.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>

namespace {

// ---- The dialogs, from the three tables ----

// Every form name the creation, edit and duplication tables name.
QStringList formsOfTheTables()
{
    QStringList forms;
    const auto add = [&forms](const char *form) {
        if (form && !forms.contains(QLatin1String(form)))
            forms << QString::fromLatin1(form);
    };
    for (const CreationRow &row : creationDefaults())
        add(row.dialog);
    for (const EditRow &row : editDispatch())
        add(row.form);
    for (const DuplicateRow &row : duplicateTable())
        add(row.form);
    return forms;
}

// Every block type Edit opens a dialog for.
std::vector<QString> editedTypes()
{
    std::vector<QString> types;
    for (const EditRow &row : editDispatch()) {
        if (row.form && (row.kind == EditKind::Dialog || row.kind == EditKind::NeedsBoard)) {
            for (const char *t : row.types)
                types.push_back(QString::fromLatin1(t));
        }
    }
    return types;
}

// A block type Edit opens a dialog for, with the parameters its blocks hold
// fixed (the rest get the texts under test): a preset the dialog checks on
// OK, or a pin without which a box is never shown.
struct DialogCase {
    QString type;
    std::map<int, QString> fixed;
    QString suffix; // of the test's name, for a second case of a type
};

void PrintTo(const DialogCase &c, std::ostream *os)
{
    *os << '"' << c.type.toStdString() << '"';
    for (const auto &[i, text] : c.fixed)
        *os << " zParam" << i << "=\"" << text.toStdString() << '"';
}

std::vector<DialogCase> dialogCases()
{
    std::vector<DialogCase> cases;
    for (const QString &type : editedTypes()) {
        DialogCase c{type, {}, {}};
        if (type == u"TON")
            c.fixed = {{2, QStringLiteral("2.5")}}; // the preset must read as a number
        cases.push_back(c);
    }
    // The pin tables show the label box of the block's own pin only.
    cases.push_back({QStringLiteral("ArDIO-ON"), {{1, QStringLiteral("6")}}, QStringLiteral("pin6")});
    cases.push_back({QStringLiteral("ArDIO-OFF"), {{1, QStringLiteral("10")}}, QStringLiteral("pin10")});
    cases.push_back({QStringLiteral("aINP"), {{2, QStringLiteral("PIN2")}}, QStringLiteral("PIN2")});
    return cases;
}

// ---- Texts ----

// A short text of its own for each parameter, listed nowhere.
QString marker(int i)
{
    return QStringLiteral("qM%1x").arg(QChar(u'a' + i));
}

QString swapCase(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return out;
}

bool hasLetters(const QString &text)
{
    for (QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

// A mixed-case text of exactly `length` characters, different for each i.
QString longText(int i, int length)
{
    const QString unit = QStringLiteral("Temperature_celsius_%1_").arg(QChar(u'A' + i));
    QString t;
    t.reserve(length);
    while (t.size() < length)
        t += unit;
    t.truncate(length);
    return t;
}

enum class TextSet { CaseTwin, OverLimit, Huge };

const char *setName(TextSet set)
{
    switch (set) {
    case TextSet::CaseTwin: return "case twin";
    case TextSet::OverLimit: return "over the limit";
    case TextSet::Huge: return "40000 characters";
    }
    return "";
}

// ---- What a dialog shows ----

// The boxes a user types into, with their texts: one-line boxes, editable
// combo boxes, multi-line boxes.
struct Box {
    QWidget *widget; // valid only while the dialog is shown
    QString text;
    QStringList items; // a combo box's list
    bool enabled = true;
};

QLineEdit *typingLine(QWidget *w)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(w);
}

std::vector<Box> boxesOf(QWidget &dialog)
{
    std::vector<Box> boxes;
    for (QComboBox *combo : dialog.findChildren<QComboBox *>()) {
        if (!combo->isEditable())
            continue;
        QStringList items;
        for (int k = 0; k < combo->count(); ++k)
            items << combo->itemText(k);
        boxes.push_back({combo, combo->currentText(), items, combo->isEnabled()});
    }
    for (QLineEdit *line : dialog.findChildren<QLineEdit *>()) {
        if (!qobject_cast<QComboBox *>(line->parentWidget()))
            boxes.push_back({line, line->text(), {}, line->isEnabled()});
    }
    for (MultiLineTextBox *text : dialog.findChildren<MultiLineTextBox *>())
        boxes.push_back({text, text->text(), {}, text->isEnabled()});
    return boxes;
}

// ---- The user ----

// Tab from the box that has the focus through every control once: each box
// the focus leaves runs its focus-out code, nothing is typed.
void tabThrough(QWidget &dialog)
{
    const int stops = static_cast<int>(dialog.findChildren<QWidget *>().size());
    for (int k = 0; k < stops; ++k) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != &dialog)
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

// OK clicked with the mouse; a dialog that refuses stays open and is left
// with Exit (or its close key).
void clickOk(PropertyDialog &d)
{
    clickWidget(d.cmdOK);
    if (d.isVisible()) {
        if (d.Command1)
            clickWidget(d.Command1);
        else
            QTest::keyClick(&d, Qt::Key_Escape);
    }
}

void clickExit(PropertyDialog &d)
{
    if (d.Command1)
        clickWidget(d.Command1);
    else
        QTest::keyClick(&d, Qt::Key_Escape);
}

// Selects all of a box's text with the mouse and keys and types over it.
void typeInto(QWidget *box, const QString &text)
{
    QWidget *target = box;
    if (QLineEdit *line = typingLine(box))
        target = line;
    clickWidget(target);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, text);
}

struct DialogTextsTest : DeviceDialogTest, ::testing::WithParamInterface<DialogCase> {
    QString type() const { return GetParam().type; }

    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        w().mBoardConnected = true; // the robot arm's dialog opens only then
        state.gRobotHomed = true;   // and places a new block only once the arm is homed
    }

    // Queues what the user does in the next dialog shown (shown and active).
    void user(std::function<void(PropertyDialog &)> act)
    {
        scripts.push_back(std::move(act));
    }

    // Blocks and copies go into rows of their own, so that a click on the
    // canvas never meets another block however wide its caption made it.
    int cells = 0;
    QPointF nextCell()
    {
        const int k = cells++;
        return {20.0, 10.0 + 45 * k};
    }

    BlockPtr blockWith(const std::function<QString(int)> &text)
    {
        const QPointF at = nextCell();
        const BlockPtr b = block(QStringLiteral("t%1").arg(cells), at.x(), at.y(), type(), 90, 30);
        const std::map<int, QString> &fixed = GetParam().fixed;
        for (int i = 1; i <= 15; ++i)
            b->zParam[i] = fixed.count(i) ? fixed.at(i) : text(i);
        b->setCaptionToAction();
        return b;
    }

    // The copy a Duplicate of the source places in a row of its own (its
    // dialog run by the queued user), or null.
    BlockPtr copyOf(const BlockPtr &source) { return duplicated(source, nextCell() + QPointF(5, 5)); }

    bool duplicable() const
    {
        const DuplicateRow *row = findDuplicateRow(type());
        return row && row->form && !duplicateKeyword(*row, type()).isEmpty();
    }

    // Which parameters the dialog shows in which box, and which of them an
    // Edit then OK and a Duplicate then OK carry through unchanged, found
    // with short texts no box could change.
    struct Discovery {
        std::map<int, Box> shownIn;
        std::set<int> keptByEdit;
        std::set<int> keptByDuplicate;
    };
    Discovery discover()
    {
        Discovery found;
        const BlockPtr b = blockWith(marker);
        user([&found](PropertyDialog &d) {
            for (const Box &box : boxesOf(d)) {
                for (int i = 1; i <= 15; ++i) {
                    if (box.text == marker(i))
                        found.shownIn.emplace(i, box);
                }
            }
            tabThrough(d);
            clickOk(d);
        });
        edit(b);
        for (int i = 1; i <= 15; ++i) {
            if (b->zParam[i] == marker(i))
                found.keptByEdit.insert(i);
        }
        if (duplicable()) {
            const BlockPtr source = blockWith(marker);
            user([](PropertyDialog &d) {
                tabThrough(d);
                clickOk(d);
            });
            if (const BlockPtr copy = copyOf(source)) {
                for (int i = 1; i <= 15; ++i) {
                    if (copy->zParam[i] == marker(i))
                        found.keptByDuplicate.insert(i);
                }
            }
        }
        EXPECT_TRUE(scripts.empty());
        scripts.clear();
        return found;
    }

    // The text a parameter holds in a set. Case twins differ from a listed
    // entry only in letter case: from the box's own list when it has one
    // with letters, else from the recent lists, where the twins are put.
    QString hardText(const Discovery &found, TextSet set, int i)
    {
        switch (set) {
        case TextSet::CaseTwin: {
            const auto shown = found.shownIn.find(i);
            if (shown != found.shownIn.end() && !shown->second.items.isEmpty() &&
                hasLetters(shown->second.items.front()) && !host->lists.ListBox_vars_vals.contains(shown->second.items.front()))
                return swapCase(shown->second.items.front());
            const QString text = QStringLiteral("fIx_%1").arg(QChar(u'a' + i));
            for (const QString &twin : {swapCase(text), QStringLiteral("Fix_%1").arg(QChar(u'a' + i))}) {
                host->lists.addRecentVarVal(twin);
                host->lists.addRecentFunc(twin);
            }
            return text;
        }
        case TextSet::OverLimit: return longText(i, 17 + i); // beyond 16, the shortest limit
        case TextSet::Huge: return longText(i, 40000);
        }
        return {};
    }
};

// The block of the key as the saved flowchart file holds it.
BlockRecord savedRecord(ProgramState &state, const QString &key)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texts.wkz"));
    EXPECT_TRUE(SAVE_FILE(state, path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const FlowchartData data = parseFlowchart(file.readAll());
    for (const BlockRecord &record : data.blocks) {
        if (record.key == key)
            return record;
    }
    ADD_FAILURE() << "no block " << key.toStdString() << " in the file";
    return {};
}

} // namespace

TEST(DialogTextsTable, EveryDialogOfTheTablesIsOpenedByAnEditedType)
{
    QStringList edited;
    for (const QString &type : editedTypes())
        edited << QString::fromLatin1(findEditRow(type)->form);
    for (const QString &form : formsOfTheTables())
        EXPECT_TRUE(edited.contains(form)) << form.toStdString();
}

// Edit then Exit, Edit then OK untouched (the focus tabbed through every
// box), the saved file, and Duplicate then OK: every text the dialog carries
// stays byte for byte what the block held.
TEST_P(DialogTextsTest, StoredTextsSurviveEditDuplicateAndTheFile)
{
    const Discovery found = discover();
    for (TextSet set : {TextSet::CaseTwin, TextSet::OverLimit, TextSet::Huge}) {
        SCOPED_TRACE(setName(set));
        std::array<QString, 16> texts;
        for (int i = 1; i <= 15; ++i)
            texts[i] = hardText(found, set, i);
        const auto text = [&texts](int i) { return texts[i]; };

        // Exit: untouched.
        const BlockPtr b = blockWith(text);
        const QStringList before = blockContents(*b);
        user([](PropertyDialog &d) {
            tabThrough(d);
            clickExit(d);
        });
        edit(b);
        EXPECT_EQ(blockContents(*b), before) << "Exit changed the block";

        // Edit then OK.
        const std::array<QString, 16> held = b->zParam;
        user([](PropertyDialog &d) {
            tabThrough(d);
            clickOk(d);
        });
        edit(b);
        for (int i : found.keptByEdit)
            EXPECT_TRUE(b->zParam[i] == held[i]) << "Edit then OK changed zParam" << i << " to \""
                                                 << b->zParam[i].left(40).toStdString() << "\" ("
                                                 << b->zParam[i].size() << " characters)";
        EXPECT_EQ(b->zAction, type());

        // The saved file holds the same texts.
        const BlockRecord record = savedRecord(state, b->TagID());
        EXPECT_EQ(record.zAction, b->zAction);
        for (int i = 1; i <= 15; ++i)
            EXPECT_TRUE(record.zParam[i] == b->zParam[i]) << "the file's zParam" << i;

        // Duplicate then OK.
        if (duplicable()) {
            const BlockPtr source = blockWith(text);
            user([](PropertyDialog &d) {
                tabThrough(d);
                clickOk(d);
            });
            const BlockPtr copy = copyOf(source);
            if (copy) {
                for (int i : found.keptByDuplicate)
                    EXPECT_TRUE(copy->zParam[i] == source->zParam[i])
                        << "Duplicate then OK changed zParam" << i << " to \"" << copy->zParam[i].left(40).toStdString()
                        << "\" (" << copy->zParam[i].size() << " characters)";
            } else {
                EXPECT_FALSE(ui.boxes.empty()) << "the copy was lost without a word";
            }
        }
        EXPECT_TRUE(scripts.empty());
        scripts.clear();
    }
}

// Typed texts are stored as typed: a one-letter name while a longer listed
// name starts with it, and a lower-case text while its upper-case twin (or
// an entry of the box's own list in other letter case) is listed.
TEST_P(DialogTextsTest, TypedTextsAreStoredAsTyped)
{
    const Discovery found = discover();
    std::map<int, std::pair<QString, QString>> typed; // parameter -> one letter, case twin
    for (const auto &[i, box] : found.shownIn) {
        if (!found.keptByEdit.count(i) || !box.enabled)
            continue;
        QString longer = QStringLiteral("name");
        QString twin = QStringLiteral("hello");
        if (!box.items.isEmpty() && hasLetters(box.items.front())) {
            longer = box.items.front();
            twin = swapCase(box.items.front());
        } else {
            host->lists.addRecentVarVal(longer);
            host->lists.addRecentFunc(longer);
            for (const QString &listed : {QStringLiteral("Hello"), QStringLiteral("HELLO"), QStringLiteral("N")}) {
                host->lists.addRecentVarVal(listed);
                host->lists.addRecentFunc(listed);
            }
        }
        QString letter;
        for (QChar c : longer) {
            if (c.isLetter()) {
                letter = c.toLower();
                break;
            }
        }
        typed[i] = {letter, twin};
    }
    if (typed.empty())
        GTEST_SKIP() << "no box to type into";
    for (bool oneLetter : {true, false}) {
        SCOPED_TRACE(oneLetter ? "one letter" : "case twin");
        const BlockPtr b = blockWith(marker);
        user([&](PropertyDialog &d) {
            for (const auto &[i, texts] : typed) {
                QWidget *box = nullptr;
                for (const Box &shown : boxesOf(d)) {
                    if (shown.text == marker(i))
                        box = shown.widget;
                }
                if (!box || !box->isVisible())
                    continue;
                typeInto(box, oneLetter ? texts.first : texts.second);
            }
            clickOk(d);
        });
        edit(b);
        for (const auto &[i, texts] : typed) {
            if (b->zParam[i] == marker(i))
                continue; // a box the dialog does not show on this block's page or tab
            EXPECT_EQ(b->zParam[i], oneLetter ? texts.first : texts.second) << "zParam" << i;
        }
        EXPECT_TRUE(scripts.empty());
        scripts.clear();
    }
}

// Parameters of 524 288 characters in one run, more than a box can show to
// edit: the dialog Edit opens shows every text within the bounds, and each
// box that shows a parameter cut is read-only while it does; typing into it
// changes nothing. OK keeps every parameter the dialog carries whole, byte
// for byte, in the saved file too, and so does Duplicate then OK; a text
// typed over a cut once all of it is selected is stored as typed.
TEST_P(DialogTextsTest, ParametersLongerThanAScreenShowsAreShownCutAndKeptWholeOnOk)
{
    const Discovery found = discover();
    std::array<QString, 16> floods, shownFloods;
    for (int i = 1; i <= 15; ++i) {
        floods[i] = longText(i, 524288);
        shownFloods[i] = platform::editableOneLineText(floods[i]);
    }
    const auto flood = [&floods](int i) { return floods[i]; };

    const BlockPtr b = blockWith(flood);
    QStringList overlong, editableCuts;
    user([&](PropertyDialog &d) {
        overlong = overlongTexts(&d);
        for (const Box &box : boxesOf(d)) {
            if (box.text.isEmpty() || !std::count(shownFloods.begin(), shownFloods.end(), box.text))
                continue;
            QWidget *typing = typingLine(box.widget) ? typingLine(box.widget) : box.widget;
            if (!cutTextBox::isGuarded(typing))
                editableCuts << typing->objectName();
            if (box.widget->isVisible() && box.enabled) {
                // Typed at the end of a cut: the read-only box takes nothing.
                clickWidget(typing);
                QTest::keyClick(typing, Qt::Key_End, Qt::ControlModifier);
                QTest::keyClicks(typing, QStringLiteral(" END"));
            }
        }
        tabThrough(d);
        clickOk(d);
    });
    edit(b);
    EXPECT_EQ(overlong, QStringList());
    EXPECT_EQ(editableCuts, QStringList()) << "boxes that show a cut and take typing";
    for (int i : found.keptByEdit)
        EXPECT_TRUE(b->zParam[i] == flood(i)) << "Edit then OK changed zParam" << i << " to \""
                                              << b->zParam[i].right(40).toStdString() << "\" ("
                                              << b->zParam[i].size() << " characters)";
    const BlockRecord record = savedRecord(state, b->TagID());
    for (int i = 1; i <= 15; ++i)
        EXPECT_TRUE(record.zParam[i] == b->zParam[i]) << "the file's zParam" << i;

    if (duplicable()) {
        const BlockPtr source = blockWith(flood);
        user([&overlong](PropertyDialog &d) {
            overlong = overlongTexts(&d);
            tabThrough(d);
            clickOk(d);
        });
        if (const BlockPtr copy = copyOf(source)) {
            EXPECT_EQ(overlong, QStringList());
            for (int i : found.keptByDuplicate)
                EXPECT_TRUE(copy->zParam[i] == flood(i)) << "Duplicate then OK changed zParam" << i << " ("
                                                         << copy->zParam[i].size() << " characters)";
        }
    }

    // Typed over what a box shows of a parameter.
    const BlockPtr typed = blockWith(flood);
    std::set<int> typedInto;
    user([&](PropertyDialog &d) {
        for (const auto &[i, box] : found.shownIn) {
            for (const Box &shown : boxesOf(d)) {
                if (shown.text == shownFloods[i] && shown.widget->isVisible() && shown.enabled) {
                    typeInto(shown.widget, QStringLiteral("t%1").arg(i));
                    typedInto.insert(i);
                    break;
                }
            }
        }
        clickOk(d);
    });
    edit(typed);
    for (int i : typedInto) {
        if (typed->zParam[i] == flood(i))
            continue; // a box that does not write this parameter on this block's page
        EXPECT_EQ(typed->zParam[i], QStringLiteral("t%1").arg(i)) << "zParam" << i;
    }
    EXPECT_TRUE(scripts.empty());
    scripts.clear();
}

INSTANTIATE_TEST_SUITE_P(EveryEditedType, DialogTextsTest, ::testing::ValuesIn(dialogCases()),
                         [](const ::testing::TestParamInfo<DialogCase> &info) {
                             QString name = info.param.type;
                             if (!info.param.suffix.isEmpty())
                                 name += u'_' + info.param.suffix;
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return name.toStdString();
                         });

// ---- The on-delay timer's preset, typed ----

// The preset check reads a number as the run reads it: "&H" and "&O" need
// digits of their base after them.
TEST_F(DeviceDialogTest, OnDelayPresetTypedIsCheckedByTheRunsNumberRule)
{
    const struct {
        const char *preset;
        bool accepted;
    } rows[] = {
        {"2.5", true}, {"&H1F", true}, {"&O17", true}, {"&HZZ", false}, {"&H", false},
        {"&O78", false}, {"&H1G", false}, {"", false}, {"abc", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.preset);
        const BlockPtr b = placed(QStringLiteral("TON"), {QStringLiteral("TM1"), QStringLiteral("3")});
        const QStringList before = blockContents(*b);
        ui.boxes.clear();
        bool stayedOpen = false;
        scripts.push_back([&](PropertyDialog &d) {
            auto &timer = dynamic_cast<frmRTimer &>(d);
            typeInto(timer.txtVarValue, QString::fromLatin1(row.preset));
            clickWidget(timer.cmdOK);
            stayedOpen = timer.isVisible();
            if (stayedOpen) {
                EXPECT_EQ(timer.txtVarValue->text(), "");
                clickWidget(timer.Command1);
            }
        });
        edit(b);
        EXPECT_TRUE(scripts.empty());
        scripts.clear();
        EXPECT_EQ(stayedOpen, !row.accepted);
        if (row.accepted) {
            EXPECT_EQ(b->zParam[2], QString::fromLatin1(row.preset));
            EXPECT_TRUE(ui.boxes.empty());
        } else {
            EXPECT_EQ(blockContents(*b), before);
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, "Please enter numbers value only.");
        }
    }
}

// ---- Message box titles ----

namespace {

// The title a real message box shows while the action runs (it is closed
// at once); "" when none was shown.
QString shownBoxTitle(const std::function<void()> &action)
{
    platform::QtUserInterface real;
    platform::UserInterface *before = &platform::ui();
    platform::setUi(&real);
    QString title;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            box->done(QMessageBox::Ok);
        }
    });
    poll.start();
    action();
    poll.stop();
    platform::setUi(before);
    return title;
}

} // namespace

// Boxes that name no title of their own carry the program's title, as the
// boxes that name it do.
TEST_F(DeviceDialogTest, MessageBoxesWithoutATitleOfTheirOwnCarryTheProgramsTitle)
{
    const struct {
        const char *type;
        QStringList params;
    } rows[] = {
        {"TRECEIVE", {QStringLiteral("   ")}},                        // no title of its own
        {"TON", {QStringLiteral("TM1"), QStringLiteral("&HZZ")}},    // names "Quellon 6"
        {"LCDPANEL", {QStringLiteral("seventeen letters")}},          // names "Quellon 6"
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.type);
        const BlockPtr b = placed(QString::fromLatin1(row.type));
        for (int i = 0; i < row.params.size(); ++i)
            b->zParam[i + 1] = row.params[i];
        QString title;
        scripts.push_back([&title](PropertyDialog &d) {
            title = shownBoxTitle([&d] { clickWidget(d.cmdOK); });
            clickWidget(d.Command1);
        });
        edit(b);
        EXPECT_TRUE(scripts.empty());
        scripts.clear();
        EXPECT_EQ(title, "Quellon 6");
    }
}

// ---- Typing limits ----

// A limit stops typing, never a stored text: a longer one is shown whole,
// may be shortened but not lengthened, and an empty box takes no more than
// the limit.
TEST_F(DeviceDialogTest, TypingLimitsStopTypingButNeverCutAStoredText)
{
    const struct {
        const char *type;
        int param;
        const char *box;
        int limit;
    } rows[] = {
        {"DHT11", 1, "DHTTemp", 16},        {"BlynkREAD", 2, "bReadVar", 16}, {"ThingsBoardSEND", 2, "KeyName", 16},
        {"TELEGRAMREAD", 1, "tReadVar", 16}, {"IOT", 1, "cboxDIDName", 200},  {"GS", 1, "cboxDIDName", 300},
        {"BlynkWRITE", 1, "cboxTokenID", 300}, {"EMAIL", 1, "cboxDIDName", 200}, {"TELEGRAM", 1, "cboxToken", 200},
        {"TRECEIVE", 1, "cboxToken", 200},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.type);
        const QString stored = longText(0, row.limit + 3);
        const BlockPtr b = placed(QString::fromLatin1(row.type));
        b->zParam[row.param] = stored;
        scripts.push_back([&](PropertyDialog &d) {
            auto *box = d.findChild<QLineEdit *>(QString::fromLatin1(row.box));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), stored);
            clickWidget(box);
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, "xy");
            EXPECT_EQ(box->text(), stored) << "a stored text over the limit grew";
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, "yz");
            clickOk(d);
        });
        edit(b);
        EXPECT_EQ(b->zParam[row.param], stored.chopped(1) + "y");

        // Typed into the empty box of a fresh block.
        const BlockPtr fresh = placed(QString::fromLatin1(row.type));
        const QString typed = longText(1, row.limit + 4);
        scripts.push_back([&](PropertyDialog &d) {
            auto *box = d.findChild<QLineEdit *>(QString::fromLatin1(row.box));
            ASSERT_NE(box, nullptr);
            typeInto(box, typed);
            clickOk(d);
        });
        edit(fresh);
        EXPECT_EQ(fresh->zParam[row.param], typed.left(row.limit));

        // A stored text over the limit, cleared by the user: what is typed
        // then takes no more than the limit.
        const BlockPtr cleared = placed(QString::fromLatin1(row.type));
        cleared->zParam[row.param] = stored;
        scripts.push_back([&](PropertyDialog &d) {
            auto *box = d.findChild<QLineEdit *>(QString::fromLatin1(row.box));
            ASSERT_NE(box, nullptr);
            clickWidget(box);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, typed);
            clickOk(d);
        });
        edit(cleared);
        EXPECT_EQ(cleared->zParam[row.param], typed.left(row.limit));
        EXPECT_TRUE(scripts.empty());
        scripts.clear();
    }
}

// ---- The cases users met ----

// New blocks from the palette: the text typed into the box is stored, not a
// listed entry it completes to or matches in other letter case.
TEST_F(DeviceDialogTest, NewBlocksStoreWhatWasTypedBesideListedNames)
{
    const struct {
        const char *keyword;
        const char *box;
        int param;
        QStringList listed;
        const char *typed;
        const char *caption; // "" when not checked
    } rows[] = {
        {"DEFINITION", "cboxVarName", 1, {"name"}, "n", " SET n = 5  "},
        {"DEFINITION", "cboxVarName", 1, {"Counter"}, "counter", ""},
        {"ASSIGN", "txtVarValue", 2, {"Hello"}, "hello", ""},
        {"TON", "cboxVarName", 1, {}, "tm1", ""}, // "TM0".."TM9" are the box's own list
        {"FUNCTION", "cboxFunctionName", 1, {}, "fix", ""}, // "Fix" is listed from the start
        {"FUNCTION", "cboxFunctionName", 1, {}, "F", ""},
        {"SONAR", "cboxVarName", 1, {"distance", "D"}, "d", ""},
    };
    int n = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.keyword) + " " + row.typed);
        for (const QString &entry : row.listed)
            host->lists.addRecentVarVal(entry);
        scripts.push_back([&](PropertyDialog &d) {
            auto *box = d.findChild<QComboBox *>(QString::fromLatin1(row.box));
            ASSERT_NE(box, nullptr);
            typeInto(box, QString::fromLatin1(row.typed));
            if (QString::fromLatin1(row.keyword) == u"DEFINITION")
                typeInto(d.findChild<QComboBox *>(QStringLiteral("txtVarValue")), QStringLiteral("5"));
            if (QString::fromLatin1(row.keyword) == u"TON")
                typeInto(d.findChild<QLineEdit *>(QStringLiteral("txtVarValue")), QStringLiteral("2"));
            ok(d);
        });
        host->toolArmed(w(), QString::fromLatin1(row.keyword)); // as the palette arms it
        const BlockPtr b = create(QString::fromLatin1(row.keyword), {300, 20.0 + 45 * n++});
        EXPECT_TRUE(scripts.empty());
        scripts.clear();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->zParam[row.param], QString::fromLatin1(row.typed));
        if (*row.caption)
            EXPECT_EQ(b->sCaption, QString::fromLatin1(row.caption));
    }
}

// A FUNCTION block named "fix", opened with a double click and confirmed
// untouched, still says "fix", in the file too.
TEST_F(DeviceDialogTest, FunctionOpenedWithADoubleClickAndConfirmedKeepsItsName)
{
    const BlockPtr b = placed(QStringLiteral("FUNCTION"), {QStringLiteral("fix"), QStringLiteral("x"), QStringLiteral("y")});
    onShow<frmDlgFunction>([](frmDlgFunction &d) {
        EXPECT_TRUE(d.cboxFunctionName->hasFocus()); // the box the click on OK leaves
        ok(d);
    });
    doubleClick(middle(b));
    EXPECT_TRUE(scripts.empty());
    EXPECT_EQ(b->zParam[1], "fix");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fix.wkz"));
    ASSERT_TRUE(SAVE_FILE(state, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("\nfix\r\n") || bytes.contains("\nfix\n"));
    EXPECT_FALSE(bytes.contains("Fix"));
}

// The list stays there to pick from: an entry chosen with the mouse from the
// dropped-down list is stored as listed.
TEST_F(DeviceDialogTest, AnEntryPickedFromTheListIsStoredAsListed)
{
    onShow<frmDlgFunction>([](frmDlgFunction &d) {
        QComboBox *box = d.cboxFunctionName;
        clickWidget(box->lineEdit());
        QTest::keyClicks(box->lineEdit(), "e");
        box->showPopup();
        QAbstractItemView *list = box->view();
        ASSERT_TRUE(list->isVisible());
        const QModelIndex entry = box->model()->index(box->findText("ExtractFileName", Qt::MatchExactly), 0);
        ASSERT_TRUE(entry.isValid());
        list->scrollTo(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(box->currentText(), "ExtractFileName");
        ok(d);
    });
    host->toolArmed(w(), QStringLiteral("FUNCTION"));
    const BlockPtr b = create(QStringLiteral("FUNCTION"), {300, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zParam[1], "ExtractFileName");
}
