# Precompiled headers. The Qt, standard library and (for the tests)
# GoogleTest headers that nearly every source includes are compiled once for
# the libraries and the program, and once for the test programs; every
# target then loads one of the two instead of parsing those headers again,
# which takes about half the compile time of a Qt source.
#
# GCC uses a precompiled header only if every macro defined on the command
# line when it was made is defined the same way where it is used (other
# macros may be added as long as the headers below do not test them). So
# each header is made on its own small target that links no more than
# every user does, and the users only reuse it (REUSE_FROM). When GCC
# refuses one it says so (-Winvalid-pch) and reads the headers as usual:
# slower, never wrong.
#
# ccache caches the header and the sources that use it when its sloppiness
# includes pch_defines,time_macros,include_file_mtime,include_file_ctime,
# which scripts/setup.sh sets.

set(TARNWICK_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional>
    <utility> <vector>
    <QByteArray> <QHash> <QList> <QObject> <QPointer> <QString> <QStringList>
    <QTimer> <QDir> <QFile> <QFileInfo>
    <QColor> <QFont> <QImage> <QMouseEvent> <QPainter> <QPainterPath> <QPixmap>
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
    <QHBoxLayout> <QLabel> <QLineEdit> <QMenu> <QPushButton> <QRadioButton>
    <QToolButton> <QVBoxLayout> <QWidget>)

# The test programs' own: the same and what nearly every test includes.
set(TARNWICK_TEST_PCH_HEADERS ${TARNWICK_PCH_HEADERS}
    <QElapsedTimer> <QSignalSpy> <QTemporaryDir> <QTest>
    <gmock/gmock.h> <gtest/gtest.h>)

# Qt's test library defines each test program's own source and build
# folders for QFINDTESTDATA. Its header tests them, so they would keep the
# test programs from sharing one header, and as absolute paths they would
# keep ccache from reusing the tests' objects in another build folder. The
# tests find their files through TARNWICK_SOURCE_DIR and temporary folders,
# so the two are not defined.
get_target_property(qt_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER qt_test_definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${qt_test_definitions}")

# ccache, where a precompiled header is used, hashes the header and not its
# text; -fpch-preprocess lets GCC's preprocessor name it in place of the text.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(TARNWICK_PCH_OPTIONS -fpch-preprocess)
endif()

# Gives every library and program built from the folder dir and the folders
# below it the precompiled header made by the target pch. In the fuzz build
# (clang, where only some libraries are built with the sanitisers) each
# library makes its own.
function(tarnwick_precompiled_headers_below dir pch)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        if(TARNWICK_FUZZ)
            # Clang keeps the time stamps of the headers in the header it
            # makes, which would keep ccache from reusing it.
            if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
                target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
            endif()
            target_precompile_headers(${target} PRIVATE ${TARNWICK_PCH_HEADERS})
        else()
            target_compile_options(${target} PRIVATE ${TARNWICK_PCH_OPTIONS})
            target_precompile_headers(${target} REUSE_FROM ${pch})
        endif()
    endforeach()
    get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(folder IN LISTS folders)
        tarnwick_precompiled_headers_below(${folder} ${pch})
    endforeach()
endfunction()

# Called once, at the end of the top-level list, when every target exists:
# the libraries, the program and the benchmarks use one header, everything
# built from tests/ (the test programs and what links the test support) the
# other; the fuzz targets use none.
function(tarnwick_precompiled_headers)
    tarnwick_precompiled_headers_below(${PROJECT_SOURCE_DIR}/src tarnwick_pch)
    if(NOT TARNWICK_FUZZ)
        tarnwick_precompiled_headers_below(${PROJECT_SOURCE_DIR}/tests tarnwick_pch_tests)
        if(benchmark_FOUND)
            tarnwick_precompiled_headers_below(${PROJECT_SOURCE_DIR}/bench tarnwick_pch)
        endif()
    endif()
endfunction()

if(NOT TARNWICK_FUZZ)
    set(pch_source ${CMAKE_CURRENT_BINARY_DIR}/pch_source.cpp)
    file(CONFIGURE OUTPUT ${pch_source} CONTENT "// The precompiled headers are made with this empty source.\n")
    add_library(tarnwick_pch OBJECT ${pch_source})
    target_link_libraries(tarnwick_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
    target_precompile_headers(tarnwick_pch PRIVATE ${TARNWICK_PCH_HEADERS})

    find_package(GTest REQUIRED)
    add_library(tarnwick_pch_tests OBJECT ${pch_source})
    target_link_libraries(tarnwick_pch_tests PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Test
        GTest::gtest GTest::gmock)
    target_precompile_headers(tarnwick_pch_tests PRIVATE ${TARNWICK_TEST_PCH_HEADERS})
endif()
