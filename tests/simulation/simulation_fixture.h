#pragma once
// A simulation as the main window holds it, over a bare owner window, with
// its 1 ms timer held so that tests tick the scan themselves, and an
// interpreter with the board and LCD blocks for running single blocks.
#include "board/board_blocks.h"
#include "board/board_state.h"
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "simulation/seven_segment_panel.h"
#include "simulation/simulation.h"
#include "simulation/simulation_panel.h"
#include "support/flow_builder.h"
#include "support/printers.h"
#include "support/recording_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

struct SimulationTest : ::testing::Test {
    RecordingUi ui;
    ProgramState program;
    BoardState board;
    QWidget owner;
    std::unique_ptr<Simulation> simulation = std::make_unique<Simulation>(program, board, &owner);
    Interpreter run{program};
    FlowBuilder flow{program};

    SimulationTest()
    {
        simulation->scan.driveByHand();
        registerBoardBlocks(run.blocks(), board);
        simulation->registerBlocks(run.blocks());
    }

    SimulationState &sim() { return simulation->state; }
    void tick() { simulation->scan.Timer1_Timer(); }
    void choose(const QString &item) { simulation->projects.Combo1_Click(item); }
    template <class Panel> Panel *panel(const QString &item)
    {
        return static_cast<Panel *>(simulation->projects.panel(item));
    }
    // Lets deferred deletions of closed windows happen.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Runs one block as one step; the message window's text ("" when fine).
    QString step(const QString &type, std::initializer_list<QString> params)
    {
        const QString key = flow.block(type, params);
        const QString next = flow.block(QStringLiteral("STOP"));
        flow.line(key, next);
        program.messages.clear();
        run.gCurrentBlock = flow.item(key);
        run.timerRunner_Timer();
        return program.messages.text();
    }
    // INP of input k through a run; the value the variable takes.
    QString inp(int k)
    {
        const QString name = QStringLiteral("i%1").arg(k);
        EXPECT_EQ(step(QStringLiteral("INP"), {QString(), name}), QString());
        return run.getVar(name);
    }
};
