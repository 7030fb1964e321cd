#pragma once
// The dialog fixture with this folder's dialogs installed, and helpers for
// blocks of a type with parameters and for the lamp pickers.
#include "blockedit/dialog_fixture.h"
#include "blockedit/lamp_options.h"
#include "dialogs/install_dialogs.h"

#include <initializer_list>
#include <optional>

struct DeviceDialogTest : DialogTest {
    BlockDialogs &install(frmMain &window) override { return installPropertyDialogs(window); }

    // A block of the type placed through the model, below the ones before,
    // with zParam1, zParam2, ... and its caption.
    BlockPtr placed(const QString &type, std::initializer_list<QString> params = {}, int width = 90)
    {
        const int n = state.theBlockCollection.count();
        const BlockPtr b = block(QStringLiteral("id%1").arg(n + 1), 100, 40 + 50 * n, type, width, 30);
        int i = 1;
        for (const QString &p : params)
            b->zParam[i++] = p;
        b->setCaptionToAction();
        return b;
    }
    // The copy a Duplicate of the source places with a click at `at` (by
    // default on empty canvas, below the copies before), after the script ran
    // on its dialog.
    BlockPtr duplicated(const BlockPtr &source, std::optional<QPointF> at = std::nullopt)
    {
        duplicate(source);
        const int before = state.theBlockCollection.count();
        click(at.value_or(QPointF(600, 40.0 + 50 * before)));
        if (state.theBlockCollection.count() == before)
            return nullptr;
        return state.theBlockCollection.Item(state.theBlockCollection.count());
    }
    const QStringList &recent() const { return host->lists.ListBox_vars_vals; }

    // Only option k's lamp is lit (-1: none is).
    static void expectOnlyLit(const LampOptions &options, int k)
    {
        EXPECT_EQ(options.chosen(), k);
        for (int i = 0; i < options.count(); ++i)
            EXPECT_EQ(options.isLit(i), i == k) << "lamp " << i;
    }
};
