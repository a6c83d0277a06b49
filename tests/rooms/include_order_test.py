#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The rooms stand: no folder includes one above it, no file one above it in its folder.

Every include of a file of the tree is an arrow from the including unit (a file's path without
.h or .cpp, so a header and its source are one unit) to the included one, and from its folder to
the included file's folder. Either graph with a cycle has an arrow that runs back up, whatever
order the layers are drawn in; each cycle found is printed, one arrow of it per line with the
files whose includes make it.
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".cpp", ".h.in")
# Not rooms of the program: its tests, the shipped page and the folders without C++.
SKIPPED = {"tests", "dist", "node_modules", "packaging", "scripts", "cmake", "docs"}


def unit_of(path):
    text = path.as_posix()
    for suffix in SOURCE_SUFFIXES:
        if text.endswith(suffix):
            return text[: -len(suffix)]
    return text


def sources(root):
    for top in sorted(root.iterdir()):
        if not top.is_dir() or top.name in SKIPPED or top.name.startswith(("build", ".")):
            continue
        for path in sorted(top.rglob("*")):
            if path.is_file() and path.name.endswith(SOURCE_SUFFIXES):
                yield path.relative_to(root)


def arrows(root):
    """(from unit, to unit) -> the including files, for includes naming a file of the tree."""
    found = {}
    for rel in sources(root):
        for name in INCLUDE.findall((root / rel).read_text(encoding="utf-8", errors="replace")):
            target = Path(name)
            if not (root / target).is_file() or target.parts[0] in SKIPPED:
                continue
            edge = (unit_of(rel), unit_of(target))
            if edge[0] != edge[1]:
                found.setdefault(edge, []).append(rel.as_posix())
    return found


def cycles(edges):
    """The graph's strongly connected parts of more than one node, each sorted."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, parts = {}, {}, [], set(), []
    for start in sorted(graph):
        if start in index:
            continue
        # Tarjan's walk without recursion: (node, its remaining successors).
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = len(index)
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == node:
                        break
                if len(part) > 1:
                    parts.append(sorted(part))
    return parts


def report(title, parts, edges):
    for part in parts:
        print(f"{title}: {', '.join(part)} include one another in a circle:")
        members = set(part)
        for (a, b), files in sorted(edges.items()):
            if a in members and b in members:
                print(f"  {a} -> {b}  ({', '.join(sorted(set(files)))})")


def check(root):
    unit_edges = arrows(root)
    folder_edges = {}
    for (a, b), files in unit_edges.items():
        fa, fb = a.split("/")[0], b.split("/")[0]
        if fa != fb:
            folder_edges.setdefault((fa, fb), []).extend(files)
    inner = {e: f for e, f in unit_edges.items() if e[0].split("/")[0] == e[1].split("/")[0]}
    folder_cycles = cycles(folder_edges)
    file_cycles = cycles(inner)
    report("folders", folder_cycles, folder_edges)
    report("files", file_cycles, inner)
    return not folder_cycles and not file_cycles, len(unit_edges)


def main():
    # A circle of three is found: the check is not passing for want of looking.
    circle = {("a", "b"): [], ("b", "c"): [], ("c", "a"): [], ("c", "d"): []}
    if cycles(circle) != [["a", "b", "c"]]:
        print("the cycle finder misses a circle of three")
        return 1
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    ok, count = check(root)
    if count == 0:
        print(f"no includes read under {root}")
        return 1
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
