#!/usr/bin/env python3
"""Checks that the folders under src/ stay layered, read from their includes.

Every top-level folder of src/ is one library. A quoted include names a file
by its path under src/ ("board/board_link.h"); one without a folder that
exists there is a file of the including folder. From these lines the check
builds the graph of folders and fails, naming the include lines, when

  - two or more folders include each other, directly or round a longer ring
    (then no folder order exists in which every include points down);
  - a folder includes one it must stay below (FORBIDDEN: the board's
    protocol and port code knows nothing of the web services);
  - a file of a folder reaches a header it must not see, directly or through
    the headers it includes (KEPT_OUT: the property dialogs reach the main
    window through DialogHost, never through its own header).

On success it prints the folders from the lowest layer up.

    check_layering.py SRC_DIR     check a source tree (exit 1 on findings)
    check_layering.py --self-test check the check on small trees of its own
"""

import os
import re
import sys
import tempfile

# (from folder, to folder): the first must not include the second.
FORBIDDEN = [
    ("board", "internet"),
]

# (folders, header): no file of these folders may include the header, not
# even through other headers.
KEPT_OUT = [
    (("blockedit", "dialogs"), "editor/main_window.h"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def read_includes(src):
    """Maps every source file (path under src/) to its quoted includes,
    resolved to paths under src/, as (line number, path) pairs. Includes of
    files outside src/ are left out."""
    files = {}
    for root, _, names in os.walk(src):
        for name in names:
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.relpath(os.path.join(root, name), src).replace(os.sep, "/")
                files[path] = []
    for path in files:
        folder = os.path.dirname(path)
        with open(os.path.join(src, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                name = os.path.normpath(m.group(1)).replace(os.sep, "/")
                if name in files:
                    files[path].append((number, name))
                else:
                    beside = os.path.normpath(os.path.join(folder, m.group(1))).replace(os.sep, "/")
                    if beside in files:
                        files[path].append((number, beside))
    return files


def top(path):
    return path.split("/", 1)[0] if "/" in path else ""


def folder_edges(files):
    """(from folder, to folder) -> the include lines that make the edge."""
    edges = {}
    for path, includes in sorted(files.items()):
        for number, target in includes:
            a, b = top(path), top(target)
            if a != b:
                edges.setdefault((a, b), []).append(f"{path}:{number} includes {target}")
    return edges


def reached(graph, start):
    """Breadth first along graph (node -> the nodes it leads to): every node
    reached from start, mapped to the node it was first reached from."""
    came_from, queue = {}, [start]
    for node in queue:
        for target in graph.get(node, ()):
            if target not in came_from:
                came_from[target] = node
                queue.append(target)
    return came_from


def check(src):
    """Returns (findings, the folders from the lowest layer up)."""
    files = read_includes(src)
    nodes = {top(p) for p in files}
    edges = folder_edges(files)
    leads_to = {}
    for a, b in edges:
        leads_to.setdefault(a, set()).add(b)
    reach = {n: reached(leads_to, n) for n in nodes}
    findings = []
    # The folders on a ring: those that reach a folder that reaches them.
    rings = {tuple(sorted(m for m in reach[n] if n in reach[m])) for n in nodes if n in reach[n]}
    for ring in sorted(rings):
        lines = [f"folders include each other: {' <-> '.join(ring)}"]
        for (a, b), where in sorted(edges.items()):
            if a in ring and b in ring:
                lines += [f"    {w}" for w in where]
        findings.append("\n".join(lines))
    for a, b in FORBIDDEN:
        for w in edges.get((a, b), []):
            findings.append(f"{a}/ must not include {b}/: {w}")
    includes = {path: [target for _, target in found] for path, found in files.items()}
    for folders, header in KEPT_OUT:
        for path in sorted(p for p in files if top(p) in folders):
            came_from = reached(includes, path)
            if header in came_from:
                chain = [header]
                while chain[-1] != path:
                    chain.append(came_from[chain[-1]])
                findings.append(f"{top(path)}/ must not see {header}: {' -> '.join(reversed(chain))}")
    # Without rings a folder reaches fewer folders than each folder including it.
    return findings, sorted(nodes, key=lambda n: (len(reach[n]), n))


def self_test():
    """Small trees, each with the finding it must give ("" for none)."""
    cases = [
        ("clean layers", {
            "platform/p.h": [],
            "board/b.cpp": ["platform/p.h", "b.h"],
            "board/b.h": [],
            "internet/i.cpp": ["board/b.h"],
            "blockedit/d.cpp": ["editor/dialog_host.h"],
            "editor/dialog_host.h": [],
            "editor/main_window.h": ["editor/dialog_host.h"],
        }, ""),
        ("two folders include each other", {
            "board/b.cpp": ["internet/i.h"],
            "board/b.h": [],
            "internet/i.h": ["board/b.h"],
        }, "folders include each other: board <-> internet"),
        ("a ring of three", {
            "model/m.h": ["controls/c.h"],
            "controls/c.h": ["interpreter/i.h"],
            "interpreter/i.h": ["model/m.h"],
        }, "folders include each other: controls <-> interpreter <-> model"),
        ("the board reaching the web services", {
            "board/b.cpp": ["internet/i.h"],
            "internet/i.h": [],
        }, "board/ must not include internet/: board/b.cpp:1 includes internet/i.h"),
        ("a dialog including the main window", {
            "dialogs/rt2.cpp": ["editor/main_window.h"],
            "editor/main_window.h": [],
        }, "dialogs/ must not see editor/main_window.h: dialogs/rt2.cpp -> editor/main_window.h"),
        ("a dialog reaching the main window through a header", {
            "blockedit/d.cpp": ["blockedit/d.h"],
            "blockedit/d.h": ["editor/editor_controls.h"],
            "editor/editor_controls.h": ["editor/main_window.h"],
            "editor/main_window.h": [],
        }, "blockedit/ must not see editor/main_window.h: blockedit/d.cpp -> blockedit/d.h"
           " -> editor/editor_controls.h -> editor/main_window.h"),
        ("a commented-out include counts for nothing", {
            "board/b.cpp": ["// internet/i.h"],
            "internet/i.h": [],
        }, ""),
    ]
    failed = 0
    for name, tree, expected in cases:
        with tempfile.TemporaryDirectory() as src:
            for path, includes in tree.items():
                os.makedirs(os.path.join(src, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(src, path), "w", encoding="utf-8") as f:
                    for inc in includes:
                        if inc.startswith("// "):
                            f.write(f'// #include "{inc[3:]}"\n')
                        else:
                            f.write(f'#include "{inc}"\n')
            findings, _ = check(src)
        text = "\n".join(findings)
        ok = (not findings) if not expected else (expected in text)
        print(f"{'ok  ' if ok else 'FAIL'} {name}")
        if not ok:
            failed += 1
            print(f"     expected: {expected or 'no findings'}\n     got: {text or 'no findings'}")
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print(__doc__)
        return 2
    findings, order = check(argv[1])
    for f in findings:
        print(f)
    if findings:
        return 1
    print("Folders from the lowest layer up: " + ", ".join(order))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
